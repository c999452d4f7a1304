// Item lists, child groups, copies and the ownership of items.
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"
#include "xml/XMLWriter.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace
{
// Counts live items so a test can see what was freed.
class CCountedItem : public CXMLItem
{
public:
    CCountedItem() { s_live.insert(this); }
    ~CCountedItem() override { s_live.erase(this); }
    static bool IsAlive(const CXMLItem* item) { return s_live.count(item) != 0; }

private:
    static inline std::set<const CXMLItem*> s_live;
};

// A document whose factory makes counted items, and "Label" items with a class tag.
class CTestDocument : public CXMLFileGenericNew
{
public:
    class CLabel : public CCountedItem
    {
    public:
        CLabel() { m_strClassTag = L"CItemLabel"; }
    };

    CXMLItem* CreateItem(const CString& elementName) override
    {
        CXMLItem* item = elementName.CompareNoCase(L"Label") == 0 ? new CLabel : new CCountedItem;
        item->SetElementName(elementName);
        item->SetDocument(this);
        return item;
    }
};

std::string ItemIds(const CXMLDataList* list)
{
    std::string ids;
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
        ids += ToUtf8(list->GetNext(pos)->GetAttribute(L"ID").Str());
    return ids;
}

std::string GroupNames(const CXMLItem* item)
{
    std::string names;
    const CXMLNodeList* groups = item->GetChildren();
    for (POSITION pos = groups ? groups->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLNodeItem* group = groups->GetNext(pos);
        names += ToUtf8(group->GetElementName().Str()) + ":" + ItemIds(group->GetList()) + ";";
    }
    return names;
}

CXMLItem* AddChild(CXMLItem* parent, const wchar_t* name, const wchar_t* id)
{
    CXMLItem* child = parent->CreateChild(name);
    child->SetAttribute(L"ID", id);
    return AddItemToList(child, parent->GetChildList(name));
}
} // namespace

TEST(XmlLists, ChildrenAreGroupedByFirstAppearance)
{
    CTestDocument doc;
    CXMLItem* root = doc.GetRoot();
    AddChild(root, L"A", L"1");
    AddChild(root, L"B", L"2");
    AddChild(root, L"a", L"3");
    EXPECT_EQ(GroupNames(root), "A:13;B:2;");
    CXMLDataList* walls = root->GetChildList(L"Wall");
    EXPECT_EQ(root->GetChildList(L"WALL"), walls);
    EXPECT_EQ(GroupNames(root), "A:13;B:2;Wall:;");
    EXPECT_EQ(root->FindChildList(L"none"), nullptr);
    EXPECT_EQ(root->GetChildNode(L"b", false)->GetElementName(), CString(L"B"));
    EXPECT_EQ(root->GetChildNode(L"C", false), nullptr);
    EXPECT_NE(root->GetChildNode(L"C", true), nullptr);
}

TEST(XmlLists, EmptyGroupsCountAsChildrenUntilCleared)
{
    CTestDocument doc;
    CXMLItem* root = doc.GetRoot();
    CXMLItem* child = AddChild(root, L"A", L"1");
    EXPECT_TRUE(RemoveItem(child));
    EXPECT_TRUE(root->HasChildren());
    CString xml;
    GetItemXML(root, xml);
    EXPECT_EQ(xml, CString(L"<Root >\r\n</Root>\r\n"));
    root->Clear();
    EXPECT_FALSE(root->HasChildren());
    EXPECT_NE(root->GetChildren(), nullptr);
}

TEST(XmlLists, MovingAndSwappingItems)
{
    struct Case
    {
        const char* name;
        void (*act)(CXMLDataList&, CXMLItem* items[3]);
        std::string order;
    };
    const std::vector<Case> cases = {
        {"move up the middle", [](CXMLDataList& l, CXMLItem* i[3]) { l.MoveUp(i[1]); }, "213"},
        {"move up the first", [](CXMLDataList& l, CXMLItem* i[3]) { l.MoveUp(i[0]); }, "123"},
        {"move down the last", [](CXMLDataList& l, CXMLItem* i[3]) { l.MoveDown(i[2]); }, "123"},
        {"move down the first", [](CXMLDataList& l, CXMLItem* i[3]) { l.MoveDown(i[0]); }, "213"},
        {"move a stranger",
         [](CXMLDataList& l, CXMLItem* [3])
         {
             CXMLItem x;
             l.MoveUp(&x);
         },
         "123"},
        {"swap ends", [](CXMLDataList& l, CXMLItem* i[3]) { SwapListItems(i[0], i[2], &l); },
         "321"},
        {"swap with null",
         [](CXMLDataList& l, CXMLItem* i[3]) { SwapListItems(i[0], nullptr, &l); }, "123"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CXMLDataList list;
        CXMLItem* items[3];
        for (int i = 0; i < 3; ++i)
        {
            items[i] = AddItemToList(new CXMLItem, &list);
            items[i]->SetAttribute(L"ID", std::to_wstring(i + 1).c_str());
        }
        c.act(list, items);
        EXPECT_EQ(ItemIds(&list), c.order);
    }
}

TEST(XmlLists, CreatingItemsThroughLists)
{
    CTestDocument doc;
    CXMLDataList loose;
    CXMLItem* plain = loose.CreateItem();
    EXPECT_EQ(plain->GetElementName(), CString(L"XMLItem"));
    EXPECT_EQ(plain->GetDocument(), nullptr);
    delete plain;
    CXMLDataList* labels = doc.GetRoot()->GetChildList(L"Label");
    CXMLItem* label = labels->CreateItem();
    EXPECT_TRUE(label->IsClass(L"citemlabel"));
    EXPECT_EQ(label->GetElementName(), CString(L"Label"));
    EXPECT_EQ(labels->GetOwnerItem(), doc.GetRoot());
    delete label;
    CXMLItem* named = labels->CreateNamedItem(L"Other");
    EXPECT_EQ(named->GetElementName(), CString(L"Other"));
    delete named;
}

TEST(XmlLists, FindingListsByClass)
{
    CTestDocument doc;
    CXMLItem* root = doc.GetRoot();
    CXMLItem* group = AddChild(root, L"Group", L"g");
    AddChild(root, L"Other", L"o");
    AddChild(group, L"Label", L"l");
    EXPECT_EQ(root->FindChildListOfClass(L"CItemLabel"), group->FindChildList(L"Label"));
    AddChild(root, L"Label", L"top");
    EXPECT_EQ(root->FindChildListOfClass(L"CItemLabel"), root->FindChildList(L"Label"));
    EXPECT_EQ(root->FindChildListOfClass(L"CItemGroup"), nullptr);
}

TEST(XmlLists, CopyItemListClonesIntoOwningAndSharesIntoOtherLists)
{
    CTestDocument doc;
    CXMLItem* root = doc.GetRoot();
    CXMLItem* first = AddChild(root, L"Door", L"1");
    AddChild(first, L"Part", L"p");
    AddChild(root, L"Door", L"2");
    CXMLDataList* source = root->FindChildList(L"Door");

    CXMLDataList owning;
    CopyItemList(source, &owning);
    EXPECT_EQ(ItemIds(&owning), "12");
    EXPECT_NE(owning.GetFirstItem(), first);
    EXPECT_EQ(GroupNames(owning.GetFirstItem()), "Part:p;");
    EXPECT_EQ(owning.GetFirstItem()->GetOwningList(), &owning);

    CXMLDataList selection;
    selection.SetOwnsItems(false);
    CopyItemList(source, &selection);
    EXPECT_EQ(selection.GetFirstItem(), first);
    EXPECT_EQ(first->GetParentList(), &selection);
    EXPECT_EQ(first->GetOwningList(), source);
    EXPECT_TRUE(IsOwnershipConsistent(root));

    // Leaving the selection puts the item back under the list that owns it.
    EXPECT_TRUE(RemoveItemFromList(first, &selection));
    EXPECT_TRUE(CCountedItem::IsAlive(first));
    EXPECT_EQ(first->GetParentList(), source);
    EXPECT_EQ(first->GetParentItem(), root);

    CopyItemList(nullptr, &owning);
    EXPECT_EQ(owning.GetCount(), 2);
}

TEST(XmlLists, AnItemIsNeverPutIntoASecondOwningList)
{
    CTestDocument doc;
    CXMLItem* root = doc.GetRoot();
    CXMLItem* door = AddChild(root, L"Door", L"1");
    {
        CXMLDataList other;
        CXMLItem* attached = AddItemToList(door, &other);
        EXPECT_NE(attached, door);
        EXPECT_EQ(attached->GetAttribute(L"ID"), CString(L"1"));
        EXPECT_EQ(other.GetFirstItem(), attached);
        EXPECT_EQ(door->GetParentList(), root->FindChildList(L"Door"));
    } // the other list frees only its copy
    EXPECT_TRUE(CCountedItem::IsAlive(door));
    EXPECT_TRUE(IsOwnershipConsistent(root));
}

TEST(XmlLists, ReleasingOwnershipLeavesItemsAlive)
{
    CTestDocument doc;
    CXMLItem* root = doc.GetRoot();
    CXMLItem* a = AddChild(root, L"A", L"1");
    {
        CXMLDataList shared;
        shared.SetOwnsItems(false);
        AddItemToList(a, &shared);
    }
    EXPECT_TRUE(CCountedItem::IsAlive(a));

    auto* moved = new CXMLDataList;
    CXMLItem* b = AddItemToList(doc.CreateItem(L"B"), moved);
    moved->SetOwnsItems(false);
    delete moved;
    ASSERT_TRUE(CCountedItem::IsAlive(b));
    // Released, it may join an owning list as itself.
    EXPECT_EQ(AddItemToList(b, root->GetChildList(L"B")), b);
    EXPECT_TRUE(IsOwnershipConsistent(root));

    CXMLItem* c = AddChild(root, L"C", L"3");
    EXPECT_TRUE(RemoveItem(c));
    EXPECT_FALSE(CCountedItem::IsAlive(c));
    EXPECT_FALSE(RemoveItem(c = doc.CreateItem(L"Loose")));
    delete c;
}

TEST(XmlLists, CloneLeavesOutGroupsOfCallersLists)
{
    CTestDocument doc;
    CXMLItem* root = doc.GetRoot();
    CXMLItem* item = AddChild(root, L"Cab", L"c");
    AddChild(item, L"Part", L"p");
    CXMLDataList callers;
    AddItemToList(doc.CreateItem(L"Ref"), &callers)->SetAttribute(L"ID", L"r");
    item->SetChildList(L"Ref", &callers);
    EXPECT_EQ(GroupNames(item), "Part:p;Ref:r;");

    CXMLItem* copy = item->Clone(root);
    EXPECT_EQ(GroupNames(copy), "Part:p;");
    EXPECT_EQ(copy->GetDocument(), &doc);
    delete copy;

    CXMLItem assigned;
    assigned.SetAttribute(L"Old", L"x");
    assigned.Assign(item);
    EXPECT_EQ(assigned.GetAttribute(L"Old"), CString());
    EXPECT_EQ(GroupNames(&assigned), "Part:p;");
    EXPECT_EQ(assigned.FindChildList(L"Part")->GetFirstItem()->GetParentItem(), &assigned);
    item->Clear(); // the group around the caller's list goes; the caller's list stays
    EXPECT_EQ(callers.GetCount(), 1);
}

TEST(XmlLists, FindingItemsByAttribute)
{
    CXMLDataList list;
    for (const wchar_t* id : {L"a", L"b", L"B"})
    {
        CXMLItem* item = AddItemToList(new CXMLItem, &list);
        item->SetAttribute(L"ID", id);
        item->SetAttribute(L"Name", (CString(L"n-") + id).GetString());
    }
    EXPECT_EQ(FindItemByAttribute(&list, L"id", L"b")->GetAttribute(L"Name"), CString(L"n-b"));
    EXPECT_EQ(FindItemByAttribute(&list, L"ID", L""), nullptr);
    EXPECT_EQ(FindItemByAttribute(nullptr, L"ID", L"a"), nullptr);
    EXPECT_EQ(GetListItemAttribute(&list, L"ID", L"B", L"Name"), CString(L"n-b"));
    EXPECT_EQ(GetListItemAttribute(&list, L"ID", L"z", L"Name"), CString());
}
