// Item lists, child groups, copies and the ownership of items.
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"
#include "xml/XMLWriter.h"

#include "InjectedFaults.h"

#include <gtest/gtest.h>

#include <memory>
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
    // Compares the address and does not read through it, so it may be asked about an item already
    // deleted. A new counted item made at the same address would answer true, so ask before
    // creating more.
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
        // Class lookups go by this tag and not by the C++ type or the element name.
        CLabel() { m_strClassTag = L"CItemLabel"; }
    };

    // Picks the type from the element name without regard to case, then sets name and document.
    // The item is in no list yet, so the caller must attach it or delete it.
    CXMLItem* CreateItem(const CString& elementName) override
    {
        CXMLItem* item = elementName.CompareNoCase(L"Label") == 0 ? new CLabel : new CCountedItem;
        item->SetElementName(elementName);
        item->SetDocument(this);
        return item;
    }
};

// Joins the IDs in list order without a separator, so items 1 and 3 read as "13". A null list
// gives the same empty text as an empty one.
std::string ItemIds(const CXMLDataList* list)
{
    std::string ids;
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
        ids += ToUtf8(list->GetNext(pos)->GetAttribute(L"ID").Str());
    return ids;
}

// Writes each group as its name and the IDs of its items, in group order. A group without items
// still shows, as in "Wall:;", which lets a test see that asking for a list has made one.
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

// CreateChild does not put the item into the parent; the second step does, making the group if it
// is missing. The pointer returned is the attached item, which is the one to use afterwards.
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
    // The name differs from the first group's only in case, so the item joins that group, which
    // keeps its spelling A and its place before B.
    AddChild(root, L"a", L"3");
    EXPECT_EQ(GroupNames(root), "A:13;B:2;");
    CXMLDataList* walls = root->GetChildList(L"Wall");
    EXPECT_EQ(root->GetChildList(L"WALL"), walls);
    EXPECT_EQ(GroupNames(root), "A:13;B:2;Wall:;");
    // FindChildList only looks. GetChildList makes a missing group, which is why Wall is already
    // listed above.
    EXPECT_EQ(root->FindChildList(L"none"), nullptr);
    EXPECT_EQ(root->GetChildNode(L"b", false)->GetElementName(), CString(L"B"));
    EXPECT_EQ(root->GetChildNode(L"C", false), nullptr);
    EXPECT_NE(root->GetChildNode(L"C", true), nullptr);
    // A name object finds and makes groups as its text does.
    const CString part(L"Part");
    CXMLDataList* parts = root->GetChildList(part);
    EXPECT_EQ(root->GetChildList(CString(L"PART")), parts);
    EXPECT_EQ(root->GetChildList(L"part"), parts);
    EXPECT_EQ(root->GetChildList(CString(L"wall")), walls);
    EXPECT_EQ(GroupNames(root), "A:13;B:2;Wall:;C:;Part:;");
}

TEST(XmlLists, EmptyGroupsCountAsChildrenUntilCleared)
{
    CTestDocument doc;
    CXMLItem* root = doc.GetRoot();
    CXMLItem* child = AddChild(root, L"A", L"1");
    EXPECT_TRUE(RemoveItem(child));
    // Removing the item leaves its empty group behind. HasChildren still gives true, and the
    // element is written with an opening and a closing tag instead of the short form.
    EXPECT_TRUE(root->HasChildren());
    CString xml;
    GetItemXML(root, xml);
    EXPECT_EQ(xml, CString(L"<Root >\r\n</Root>\r\n"));
    root->Clear();
    EXPECT_FALSE(root->HasChildren());
    // After Clear the node list itself is still there, so a non-null GetChildren does not mean
    // that there are children; HasChildren tells that.
    EXPECT_NE(root->GetChildren(), nullptr);
}

TEST(XmlLists, MovingAndSwappingItems)
{
    struct Case
    {
        const char* name;
        // The lambdas capture nothing, so a plain function pointer can hold them. The items come
        // in their starting order: i[0] has ID 1 whatever the action does to the list.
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
             // This item is in no list, so the move has nothing to act on and must leave the order
             // alone.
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
            // IDs follow the starting order, so "213" means that the second item now comes first.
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
    // A list outside any item has no element name and no document to go by, so it makes a plain
    // item with the default name XMLItem.
    CXMLItem* plain = loose.CreateItem();
    EXPECT_EQ(plain->GetElementName(), CString(L"XMLItem"));
    EXPECT_EQ(plain->GetDocument(), nullptr);
    // CreateItem does not attach what it makes, so the list will not free it and the test has to.
    // The same goes for the label and the named item below.
    delete plain;
    CXMLDataList* labels = doc.GetRoot()->GetChildList(L"Label");
    // This list belongs to the document's Label group, so the item comes from the document's
    // factory under the group's name and has the label's class tag.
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
    // The root has no Label group yet, so the search goes down into Group. Once the root gets one
    // of its own, that nearer list is found, although its group stands behind Group and Other.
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

    // A list owns its items unless told otherwise, so copying into it makes clones, children
    // included. Sharing the pointers would have two lists free the same items.
    CXMLDataList owning;
    CopyItemList(source, &owning);
    EXPECT_EQ(ItemIds(&owning), "12");
    EXPECT_NE(owning.GetFirstItem(), first);
    EXPECT_EQ(GroupNames(owning.GetFirstItem()), "Part:p;");
    EXPECT_EQ(owning.GetFirstItem()->GetOwningList(), &owning);

    // Declared after doc and so destroyed before it, while the Door it still lists is alive.
    CXMLDataList selection;
    // Has to come before the copy, because this setting decides whether CopyItemList clones or
    // shares.
    selection.SetOwnsItems(false);
    CopyItemList(source, &selection);
    EXPECT_EQ(selection.GetFirstItem(), first);
    // The two links part here: the parent list is the one the item joined last, the owning list
    // the one that will free it.
    EXPECT_EQ(first->GetParentList(), &selection);
    EXPECT_EQ(first->GetOwningList(), source);
    EXPECT_TRUE(IsOwnershipConsistent(root));

    // Leaving the selection puts the item back under the list that owns it.
    EXPECT_TRUE(RemoveItemFromList(first, &selection));
    EXPECT_TRUE(CCountedItem::IsAlive(first));
    EXPECT_EQ(first->GetParentList(), source);
    EXPECT_EQ(first->GetParentItem(), root);

    // A null source does not empty the target; its two clones stay.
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
        // The root's list already owns door, so a clone goes into the other list and comes back as
        // the result. A caller that went on using door would be changing the wrong item.
        CXMLItem* attached = AddItemToList(door, &other);
        EXPECT_NE(attached, door);
        EXPECT_EQ(attached->GetAttribute(L"ID"), CString(L"1"));
        EXPECT_EQ(other.GetFirstItem(), attached);
        // The refused item keeps its old parent list too, so climbing from it still leads to the
        // root.
        EXPECT_EQ(door->GetParentList(), root->FindChildList(L"Door"));
    } // the other list frees only its copy
    EXPECT_TRUE(CCountedItem::IsAlive(door));
    EXPECT_TRUE(IsOwnershipConsistent(root));
}

TEST(XmlLists, AttachingAtTheHeadPutsTheItemFirstAndGivesItToAnOwningList)
{
    CTestDocument doc;
    CXMLItem* root = doc.GetRoot();
    AddChild(root, L"Var", L"2");
    CXMLDataList* vars = root->FindChildList(L"Var");
    CXMLItem* first = doc.CreateItem(L"Var");
    first->SetAttribute(L"ID", L"1");
    AttachAtHead(first, vars);
    EXPECT_EQ(ItemIds(vars), "12");
    EXPECT_EQ(first->GetParentList(), vars);
    EXPECT_EQ(first->GetOwningList(), vars);
    EXPECT_TRUE(IsOwnershipConsistent(root));

    // In no list yet, so the test owns it. Joining the view does not change that: its owning list
    // stays null, and it is deleted by hand at the end.
    CXMLItem* shared = doc.CreateItem(L"Var");
    {
        // The inner scope ends the view early, so that the check after it can see whether the item
        // outlived it.
        CXMLDataList view;
        view.SetOwnsItems(false);
        AttachAtHead(shared, &view);
        EXPECT_EQ(view.GetFirstItem(), shared);
        EXPECT_EQ(shared->GetOwningList(), nullptr);
    }
    EXPECT_TRUE(CCountedItem::IsAlive(shared)); // a list that does not own it left it alive
    delete shared;
}

TEST(XmlLists, ReleasingOwnershipLeavesItemsAlive)
{
    CTestDocument doc;
    CXMLItem* root = doc.GetRoot();
    CXMLItem* a = AddChild(root, L"A", L"1");
    {
        // The item is owned by the root's list; this one merely lists it and must go away without
        // freeing it.
        CXMLDataList shared;
        shared.SetOwnsItems(false);
        AddItemToList(a, &shared);
    }
    EXPECT_TRUE(CCountedItem::IsAlive(a));

    auto* moved = new CXMLDataList;
    CXMLItem* b = AddItemToList(doc.CreateItem(L"B"), moved);
    // Giving up ownership also releases items already in the list. From here on b has no owner: it
    // outlives the list, and it would leak if the test did not attach it again.
    moved->SetOwnsItems(false);
    delete moved;
    ASSERT_TRUE(CCountedItem::IsAlive(b));
    // Released, it may join an owning list as itself.
    EXPECT_EQ(AddItemToList(b, root->GetChildList(L"B")), b);
    EXPECT_TRUE(IsOwnershipConsistent(root));

    CXMLItem* c = AddChild(root, L"C", L"3");
    // For an item its list owns, RemoveItem deletes it, so c is dangling after this line and must
    // not be read.
    EXPECT_TRUE(RemoveItem(c));
    EXPECT_FALSE(CCountedItem::IsAlive(c));
    // An item in no list gives false and is left alive, so the test deletes it. The assignment
    // inside the call also replaces the dangling pointer.
    EXPECT_FALSE(RemoveItem(c = doc.CreateItem(L"Loose")));
    delete c;
}

TEST(XmlLists, CloneLeavesOutGroupsOfCallersLists)
{
    CTestDocument doc;
    CXMLItem* root = doc.GetRoot();
    CXMLItem* item = AddChild(root, L"Cab", L"c");
    AddChild(item, L"Part", L"p");
    // Destroyed before doc, as it is declared later. The Clear call at the end takes the group
    // that refers to it out of the tree before that happens.
    CXMLDataList callers;
    AddItemToList(doc.CreateItem(L"Ref"), &callers)->SetAttribute(L"ID", L"r");
    // Hangs the list into the item as a group without handing over its items, so "Ref" is found
    // like other groups but still belongs to the caller.
    item->SetChildList(L"Ref", &callers);
    EXPECT_EQ(GroupNames(item), "Part:p;Ref:r;");

    // The copy gets root's document but is put into no list, so the test has to delete it.
    CXMLItem* copy = item->Clone(root);
    EXPECT_EQ(GroupNames(copy), "Part:p;");
    EXPECT_EQ(copy->GetDocument(), &doc);
    delete copy;

    CXMLItem assigned;
    assigned.SetAttribute(L"Old", L"x");
    // Assign replaces and does not merge: the old attribute goes, and the copied children get the
    // target as their parent.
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
    // The IDs b and B are equal without regard to case, so a search for either stops at the first
    // of them, whose name is n-b.
    EXPECT_EQ(FindItemByAttribute(&list, L"id", L"b")->GetAttribute(L"Name"), CString(L"n-b"));
    // An empty value finds nothing, in the same way as MatchAttribute refuses one.
    EXPECT_EQ(FindItemByAttribute(&list, L"ID", L""), nullptr);
    EXPECT_EQ(FindItemByAttribute(nullptr, L"ID", L"a"), nullptr);
    EXPECT_EQ(GetListItemAttribute(&list, L"ID", L"B", L"Name"), CString(L"n-b"));
    EXPECT_EQ(GetListItemAttribute(&list, L"ID", L"z", L"Name"), CString());
}

TEST(XmlNodeList, ManyDistinctNamesKeepTheirOrderAndAreFoundWithoutCase)
{
    // 3,000 names, each met first in a scrambled order, then again in another case; two names
    // beyond ASCII that differ only in case.
    constexpr int kNames = 3000;
    std::vector<int> order;
    // 1237 has no factor in common with 3000, so each number below 3000 comes up once: 0, 1237,
    // 2474, 711 and so on.
    for (int i = 0; i < kNames; ++i)
        order.push_back(i * 1237 % kNames);
    std::string text = "<R>";
    for (const int n : order)
        text += "<E" + std::to_string(n) + " n=\"" + std::to_string(n) + "\"/>";
    for (const int n : order)
        text += "<e" + std::to_string(n) + " n=\"again\"/>";
    // The literals are split after the escapes because a hex escape takes in all hex digits that
    // follow, and the "a" of "ame" is one.
    text += "<\xC3\x91" "ame a=\"1\"/><\xC3\xB1" "ame a=\"2\"/></R>";
    CXMLFileGenericNew doc;
    ASSERT_TRUE(doc.LoadFromUTF8(text.c_str()));
    CXMLNodeList* groups = doc.FindRoot()->GetChildren();
    // One group for each number and one for the accented name. The second round of names in the
    // other case must add no groups.
    ASSERT_EQ(groups->GetCount(), kNames + 1);
    POSITION pos = groups->GetHeadPosition();
    for (const int n : order)
    {
        const CXMLNodeItem* group = groups->GetNext(pos);
        ASSERT_EQ(group->GetElementName(), CString(L"E" + std::to_wstring(n)));
        ASSERT_EQ(group->GetList()->GetCount(), 2);
        // The item met first stays first: it holds the number, while the one from the second round
        // holds "again".
        EXPECT_EQ(group->GetList()->GetFirstItem()->GetAttribute(L"n"),
                  CString(std::to_wstring(n)));
    }
    // The loop has moved past the numbered groups, so this is the last one, where both accented
    // spellings must have met.
    EXPECT_EQ(groups->GetNext(pos)->GetList()->GetCount(), 2);

    struct Lookup
    {
        const char* name;
        const wchar_t* asked;
        const wchar_t* found; // the group's own name, null for none
    };
    const Lookup lookups[] = {
        {"as written", L"E2999", L"E2999"},
        {"other case", L"e17", L"E17"},
        {"first name met", L"e0", L"E0"},
        {"accented capital", L"\u00F1AME", L"\u00D1ame"},
        {"missing", L"E3000", nullptr},
        {"prefix of a name", L"E", nullptr},
        {"empty", L"", nullptr},
    };
    for (const Lookup& l : lookups)
    {
        SCOPED_TRACE(l.name);
        const CXMLNodeItem* group = groups->FindGroup(l.asked);
        if (!l.found)
        {
            EXPECT_EQ(group, nullptr);
            continue;
        }
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GetElementName(), CString(l.found));
        // Both ways to look up a name must end at the same list.
        EXPECT_EQ(doc.FindRoot()->FindChildList(l.asked), group->GetList());
    }
    EXPECT_EQ(groups->FindGroup(nullptr), nullptr);
}

// A list long enough to keep an index answers as a walk with EqualNoCase would, also for
// letters beyond ASCII that fold to ASCII ones (long s to "S", dotless i to "I").
TEST(XmlNodeList, IndexedLookupsAgreeWithTheCaseFolding)
{
    std::string text = "<R><Size/><Item/><\xC3\x91" "ame/>";
    for (int i = 0; i < 20; ++i)
        text += "<A" + std::to_string(i) + "/>";
    text += "</R>";
    CXMLFileGenericNew doc;
    ASSERT_TRUE(doc.LoadFromUTF8(text.c_str()));
    const CXMLNodeList* groups = doc.FindRoot()->GetChildren();
    // The three names written out and the twenty numbered ones, all different even without regard
    // to case.
    ASSERT_EQ(groups->GetCount(), 23);
    const wchar_t* const asked[] = {L"\u017Fize", L"SIZE", L"\u0131tem", L"ITEM", L"\u00F1AME",
                                    L"a19",       L"A20",  L"Siz",       L"\u017F"};
    for (const wchar_t* name : asked)
    {
        SCOPED_TRACE(ToUtf8(name));
        // The plain walk is the yardstick: the first group whose name is equal, or null. The
        // lookup has to give the same pointer, also for names with no group, such as A20 or Siz.
        const CXMLNodeItem* walked = nullptr;
        for (POSITION pos = groups->GetHeadPosition(); pos && !walked;)
        {
            const CXMLNodeItem* group = groups->GetNext(pos);
            if (EqualNoCase(group->GetElementName().Str(), name))
                walked = group;
        }
        EXPECT_EQ(groups->FindGroup(name), walked);
    }
    // The loop above would pass as well if both ways missed the long s. This ties that spelling to
    // the group that Size finds.
    EXPECT_EQ(groups->FindGroup(L"\u017Fize"), groups->FindGroup(L"Size"));
}

TEST(XmlNodeList, LookupsFollowChangesOfTheGroups)
{
    struct Change
    {
        const char* name;
        void (*apply)(CXMLItem& root);
        const wchar_t* asked;
        int items; // of the group found, -1 for none
    };
    const Change changes[] = {
        {"group removed", [](CXMLItem& r)
         {
             // RemoveAt only unlinks the group, so deleting it is a step of its own. A lookup that
             // still remembered it would then return a freed pointer.
             CXMLNodeList* groups = r.GetChildren();
             CXMLNodeItem* group = groups->FindGroup(L"N5");
             groups->RemoveAt(groups->Find(group));
             delete group;
         },
         L"n5", -1},
        {"group removed then made again", [](CXMLItem& r)
         {
             CXMLNodeList* groups = r.GetChildren();
             CXMLNodeItem* group = groups->FindGroup(L"N5");
             groups->RemoveAt(groups->Find(group));
             delete group;
             // Makes a new group at the end and puts one item in. A count of 1 tells it from the
             // removed group, which had 2.
             r.GetChildList(L"n5")->AddTail(new CXMLItem);
         },
         L"N5", 1},
        {"first group taken off the head", [](CXMLItem& r)
         { delete r.GetChildren()->RemoveHead(); },
         L"N0", -1},
        {"last group taken off the tail", [](CXMLItem& r)
         { delete r.GetChildren()->RemoveTail(); },
         L"N19", -1},
        {"group put in front", [](CXMLItem& r)
         {
             auto* group = new CXMLNodeItem(L"Front");
             r.GetChildren()->AddHead(group);
             // The group was put in directly and not through the item, so its owner list is set by
             // hand.
             group->SetOwnerList(r.GetChildren());
         },
         L"front", 0},
        {"a caller's list put in", [](CXMLItem& r)
         {
             // Static because the root goes on referring to the list after the lambda has
             // returned.
             static CXMLDataList list;
             r.SetChildList(L"Callers", &list);
         },
         L"CALLERS", 0},
        {"all groups removed", [](CXMLItem& r) { r.GetChildren()->RemoveAll(); }, L"N1", -1},
        {"a group of a name met before, appended", [](CXMLItem& r)
         {
             // Now two groups have names equal but for case. The lookup must give the earlier one
             // with its 2 items, not this empty one.
             auto* group = new CXMLNodeItem(L"n3");
             r.GetChildren()->AddTail(group);
             group->SetOwnerList(r.GetChildren());
         },
         L"N3", 2}, // the first group of the name is found
    };
    for (const Change& c : changes)
    {
        SCOPED_TRACE(c.name);
        std::string text = "<R>";
        // Each name is written twice, so an untouched group holds 2 items. That sets it apart from
        // a new group with 0 or 1 and from a missing one, given as -1.
        for (int i = 0; i < 20; ++i)
            text += "<N" + std::to_string(i) + "/><N" + std::to_string(i) + "/>";
        text += "</R>";
        CXMLFileGenericNew doc;
        ASSERT_TRUE(doc.LoadFromUTF8(text.c_str()));
        CXMLItem& root = *doc.FindRoot();
        ASSERT_NE(root.FindChildList(L"n7"), nullptr); // the index is made
        c.apply(root);
        const CXMLDataList* list = root.FindChildList(c.asked);
        EXPECT_EQ(list ? list->GetCount() : -1, c.items);
        // Every group's name finds the first group of that name in list order.
        const CXMLNodeList* groups = root.GetChildren();
        // Checks the remaining names as well as the one asked for, since a change to one group
        // could also upset the lookup of others.
        for (POSITION pos = groups->GetHeadPosition(); pos;)
        {
            const CString& name = groups->GetNext(pos)->GetElementName();
            const CXMLNodeItem* first = nullptr;
            for (POSITION at = groups->GetHeadPosition(); at && !first;)
            {
                const CXMLNodeItem* group = groups->GetNext(at);
                if (group->GetElementName().CompareNoCase(name) == 0)
                    first = group;
            }
            EXPECT_EQ(groups->FindGroup(name), first) << ToUtf8(name.Str());
        }
    }
}

// Freeing a tree needs no memory: with none left to note a long list's items, its items are
// deleted one by one, nested lists too (a list's emptying that asked for memory ended the
// program from a destructor once an open had run out of it).
TEST(XmlLists, ATreeIsFreedWhenMemoryHasRunOut)
{
    // Held by pointer so that the tree can be freed at a chosen moment, while the failure is in
    // force.
    auto doc = std::make_unique<CTestDocument>();
    // Kept only as addresses to look up afterwards; the items are gone by then and must not be
    // read.
    std::vector<const CXMLItem*> items;
    for (int i = 0; i < 20; ++i)
    {
        CXMLItem* unit = AddChild(doc->GetRoot(), L"U", L"u");
        items.push_back(unit);
        for (int j = 0; j < 20; ++j)
            items.push_back(AddChild(unit, L"Var", L"v"));
    }
    {
        // Made once the tree is built, so that only the freeing meets it. Its scope ends before
        // the checks below.
        const CInjectedMemoryFailure failure(kListReleaseStep, 1000);
        doc.reset();
        // 21 is 1 for the root's list of 20 units plus 20 for the units' lists of 20 items each.
        // The Var items have no children and add nothing to the count.
        EXPECT_EQ(failure.GetUnused(), 1000 - 21) << "the root's list and each unit's";
    }
    // Covers 420 items, 20 units and 400 Var items, so one skipped when its list could not note it
    // would show up here.
    for (const CXMLItem* item : items)
        EXPECT_FALSE(CCountedItem::IsAlive(item));
}
