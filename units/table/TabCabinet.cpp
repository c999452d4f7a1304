/*
 * Turns a table's text into a tree of items, and finds, makes or copies parts of it. Lookups below
 * the root start in GetTopList; with create off they leave the tree as it is, with it on they add
 * what they need on the way. New items come from CreateItem, which picks the class and ties the
 * item to its document, and get their attributes before AddItemToList puts them in a list. Copies
 * are made by CopyTableItem and CopyTableChildren calling each other inside an open arena. The
 * parse counter is shared by all tables of the process, hence atomic.
 */
#include "table/TabCabinet.h"

#include "param/ItemD.h"
#include "xml/XMLArena.h"
#include "xml/XMLLists.h"

#include <atomic>
#include <cstddef>

namespace
{
std::atomic<long> g_parses{0};
}

CXML3DTabCabinet::~CXML3DTabCabinet() = default;

bool CXML3DTabCabinet::LoadFromString(const CString& text)
{
    // Counted before parsing, so a text that fails to parse counts too. CopyTable and
    // CopyWholeTable don't raise the count, while one MergeMaterialGroupsByLayer adds two.
    ++g_parses;
    return CXMLFileGenericNew::LoadFromString(text);
}

long CXML3DTabCabinet::GetParseCount()
{
    return g_parses.load();
}

CXMLItem* CXML3DTabCabinet::CreateItem(const CString& elementName)
{
    CXMLItem* item = nullptr;
    if (EqualNoCase(elementName.Str(), L"D"))
        item = new CItemD;
    else
        item = new CItemItem;
    // The item is in no list yet; callers fill in its attributes and then pass it to
    // AddItemToList.
    item->SetDocument(this);
    item->SetElementName(elementName); // "d" stays "d"
    return item;
}

// A top-level child list of the root; without create nothing is made, not even the root.
CXMLDataList* CXML3DTabCabinet::GetTopList(const wchar_t* elementName, bool create)
{
    CXMLItem* root = create ? GetRoot() : FindRoot();
    if (!root)
        return nullptr;
    return create ? root->GetChildList(elementName) : root->FindChildList(elementName);
}

CXMLDataList* CXML3DTabCabinet::GetUIVarList(bool create)
{
    return GetTopList(L"UIVar", create);
}

CXMLItem* CXML3DTabCabinet::AddUIVar(const CString& name, const CString& value)
{
    CXMLDataList* list = GetUIVarList(true);
    if (!list)
        return nullptr;
    CXMLItem* item = CreateItem(CString(L"UIVar"));
    item->SetAttribute(L"Name", name.GetString());
    item->SetAttribute(L"Value", value.GetString());
    return AddItemToList(item, list);
}

// Since AddUIVar appends and this reads the first match, adding "X" as "1" and then "X" as "2"
// still reads "1". To change a value, change the existing item.
CString CXML3DTabCabinet::GetUIVar(const CString& name)
{
    return GetListItemAttribute(GetUIVarList(false), L"Name", name.GetString(), L"Value");
}

// Both attributes must match on the same "Tab". With create on and no such tab, the answer is
// still null, so callers have to test it either way.
CXMLItem* CXML3DTabCabinet::FindTab(const wchar_t* n1, const wchar_t* v1, const wchar_t* n2,
                                    const wchar_t* v2, bool create)
{
    return FindItemByTwoAttributes(GetTopList(L"Tab", create), n1, v1, n2, v2);
}

CXMLItem* CXML3DTabCabinet::GetFirstTab(bool create)
{
    return FindTab(L"Kind", L"kCabinet", L"Cabinet", L"1", create);
}

CXMLItem* CXML3DTabCabinet::GetSecondTab(bool create)
{
    return FindTab(L"Kind", L"kCabinet", L"Cabinet", L"2", create);
}

CXMLItem* CXML3DTabCabinet::GetApplianceTab(bool create)
{
    return FindTab(L"Category", L"ApplianceCatalog", L"Cabinet", L"0", create);
}

CXMLItem* CXML3DTabCabinet::GetApplianceCabinetTab(bool create)
{
    return FindTab(L"Category", L"ApplianceCatalog", L"Cabinet", L"1", create);
}

CXMLItem* CXML3DTabCabinet::GetApplianceSecondTab(bool create)
{
    return FindTab(L"Category", L"ApplianceCatalog", L"Cabinet", L"2", create);
}

CXMLItem* CXML3DTabCabinet::GetAccessoryTab(bool create)
{
    return FindItemByAttribute(GetTopList(L"Tab", create), L"Category", L"Accesory");
}

CXMLItem* CXML3DTabCabinet::FindTabByKind(const CString& kind, bool create)
{
    return FindItemByAttribute(GetTopList(L"Tab", create), L"Kind", kind.GetString());
}

CXMLItem* CXML3DTabCabinet::FindTabVar(bool create, const CString& kind)
{
    return FindItemByAttribute(GetTopList(L"TabVar", create), L"Kind", kind.GetString());
}

namespace
{
// The first item of list, made through the list owner's document when asked.
CXMLItem* FirstOrMade(CXMLDataList* list, CXMLFile* document, const wchar_t* elementName,
                      bool create)
{
    // The list is null when the level above was missing and create was off, which lets callers
    // pass on a lookup's result untested.
    if (!list)
        return nullptr;
    if (CXMLItem* first = list->GetFirstItem())
        return first;
    if (!create)
        return nullptr;
    // The document's factory gives the item the class its table expects; a plain item is the
    // fallback without a document, and that one has no name until the next line sets it.
    CXMLItem* item = document ? document->CreateItem(CString(elementName)) : new CXMLItem;
    item->SetElementName(CString(elementName));
    return AddItemToList(item, list);
}
} // namespace

// Walks from the "Category" list to the item with this "K" and on to its "I" list. With create off
// the walk ends with null at the first missing step; with it on, each missing step is made, so a
// second call finds the same category instead of adding another.
CXMLDataList* CXML3DTabCabinet::GetCategoryItems(const CString& key, bool create)
{
    CXMLDataList* categories = GetTopList(L"Category", create);
    if (!categories)
        return nullptr;
    CXMLItem* category = FindItemByAttribute(categories, L"K", key.GetString());
    if (!category)
    {
        if (!create)
            return nullptr;
        category = CreateItem(CString(L"Category"));
        category->SetAttribute(L"K", key.GetString());
        category = AddItemToList(category, categories);
    }
    return create ? category->GetChildList(L"I") : category->FindChildList(L"I");
}

CXMLDataList* CXML3DTabCabinet::GetMaterialGroups(bool create)
{
    CXMLDataList* categories = GetTopList(L"Category", create);
    if (!categories)
        return nullptr;
    CXMLItem* category = FindItemByAttribute(categories, L"K", L"MaterialCatalog");
    if (!category)
    {
        if (!create)
            return nullptr;
        category = CreateItem(CString(L"Category"));
        category->SetAttribute(L"K", L"MaterialCatalog");
        category = AddItemToList(category, categories);
    }
    CXMLDataList* groupsList =
        create ? category->GetChildList(L"Groups") : category->FindChildList(L"Groups");
    // "Groups" is an item of its own between the category and its "G" items, so a level more has
    // to be found or made here than in GetCategoryItems. Only the first "Groups" item is used.
    CXMLItem* groups = FirstOrMade(groupsList, this, L"Groups", create);
    if (!groups)
        return nullptr;
    return create ? groups->GetChildList(L"G") : groups->FindChildList(L"G");
}

CXMLItem* GetTabVar(const CXML3DTabCabinet::CView& tab, const CString& kind, bool create)
{
    CXMLDataList* list = tab.GetChildList("TabVar", create);
    if (!list)
        return nullptr;
    if (CXMLItem* found = FindItemByAttribute(list, L"Kind", kind.GetString()))
        return found;
    if (!create)
        return nullptr;
    // The item is made through the tab's own document. "Kind" has to be set, or the next call for
    // this kind would not find the item and would add another.
    CXMLItem* item = NewTableItem(tab, CString(L"TabVar"));
    item->SetAttribute(L"Kind", kind.GetString());
    return AddItemToList(item, list);
}

CXMLItem* GetFirstTabVarItem(const CXML3DTabCabinet::CView& tabVar, bool create)
{
    return FirstOrMade(tabVar.GetChildList("I", create), tabVar.GetDocument(), L"I", create);
}

CXMLItem* NewTableItem(const CXML3DTabCabinet::CView& view, const CString& elementName)
{
    CXMLFile* document = view.GetDocument();
    CXMLItem* item = document ? document->CreateItem(elementName) : new CXMLItem;
    item->SetElementName(elementName);
    return item;
}

CXMLItem* FindItemByTwoAttributes(const CXMLDataList* list, const wchar_t* name1,
                                  const wchar_t* value1, const wchar_t* name2,
                                  const wchar_t* value2)
{
    if (!list)
        return nullptr;
    // GetNext returns the item at pos and moves pos on, so the loop ends after the tail, when pos
    // becomes null.
    for (POSITION pos = list->GetHeadPosition(); pos;)
    {
        CXMLItem* item = list->GetNext(pos);
        if (item && item->MatchAttributes2(name1, value1, name2, value2))
            return item;
    }
    return nullptr;
}

namespace
{
// Copies of the children of source, group by group, under target, made by the table's own
// factory; groups named leftOut (when given) are left out.
void CopyTableChildren(CXML3DTabCabinet& table, const CXMLItem& source, CXMLItem& target,
                       const wchar_t* leftOut = nullptr);

// A copy of item as Clone makes it, made in the copy's own arena (open on this thread) with its
// attributes copied as they are stored (AppendCopiesOf): a value read from the project's text
// stays its bytes, not widened. The table's items take attributes without notices of their
// own, so nothing else differs.
CXMLItem* CopyTableItem(CXML3DTabCabinet& table, const CXMLItem& item)
{
    // The new item is made by the target table's factory, not the source's, so it belongs to the
    // copy's document and a "D" element gets its own class again.
    CXMLItem* copy = table.CreateItem(item.GetElementName());
    CXMLArena* arena = GetOpenArena();
    // Without an open arena, or when AppendCopiesOf declines, the attributes are set the ordinary
    // way; the copy then holds the same values, stored differently.
    if (!arena || !copy->AppendCopiesOf(item, *arena))
        copy->SetAttributes(&item);
    copy->SetText(item.GetText());
    // Goes down one level per call, so the recursion is as deep as the elements are nested.
    // leftOut isn't passed on: a group of that name is left out directly under the root but copied
    // further down.
    CopyTableChildren(table, item, *copy);
    return copy;
}

void CopyTableChildren(CXML3DTabCabinet& table, const CXMLItem& source, CXMLItem& target,
                       const wchar_t* leftOut)
{
    // GetChildren is not const, hence the cast; the source is only read here.
    CXMLNodeList* groups = const_cast<CXMLItem&>(source).GetChildren();
    for (POSITION g = groups ? groups->GetHeadPosition() : nullptr; g;)
    {
        const CXMLNodeItem* group = groups->GetNext(g);
        if (!group || (leftOut && group->GetElementName().CompareNoCase(leftOut) == 0))
            continue;
        const CXMLDataList* items = group->GetList();
        // Asked for before the items are looked at, so a group with an empty list is still set up
        // in the copy, and the groups keep their order.
        CXMLDataList* copies = target.GetChildList(group->GetElementName());
        for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
            if (const CXMLItem* item = items->GetNext(pos))
                AddItemToList(CopyTableItem(table, *item), copies);
    }
}
} // namespace

// The copy lies in one arena of its own, freed with it: it keeps nothing of the text root was
// read from alive (a project's whole text, when a unit copies its table out of it), and its
// items come from a few blocks instead of one allocation each. A unit's table takes about
// 30 KB: blocks of 8 KB leave little of the last one unused.
constexpr std::size_t kCopyBlockBytes = 8 * 1024;

std::unique_ptr<CXML3DTabCabinet> CopyTable(const CXMLItem* root, const wchar_t* leftOut)
{
    auto table = std::make_unique<CXML3DTabCabinet>();
    table->SetRootName(L"Root");
    if (root)
    {
        // Must be open before the copying starts, because CopyTableItem takes whatever arena is
        // open on this thread.
        CXMLNewArenaScope arena(kCopyBlockBytes);
        CopyTableChildren(*table, *root, *table->GetRoot(), leftOut);
    }
    return table;
}

std::unique_ptr<CXML3DTabCabinet> CopyWholeTable(CXML3DTabCabinet& table)
{
    auto copy = std::make_unique<CXML3DTabCabinet>();
    copy->SetStylesheet(table.GetStylesheet());
    const CXMLItem* root = table.FindRoot();
    // A table without a root passes on just its root name, and the copy gets no root made here
    // either.
    copy->SetRootName(root ? root->GetElementName() : table.GetRootName());
    if (root)
    {
        CXMLNewArenaScope arena(kCopyBlockBytes);
        CXMLItem& target = *copy->GetRoot();
        // CopyTableChildren copies what lies below the root, so the root's own attributes and text
        // are carried over separately.
        if (!target.AppendCopiesOf(*root, arena.GetArena()))
            target.SetAttributes(root);
        target.SetText(root->GetText());
        CopyTableChildren(*copy, *root, target);
    }
    return copy;
}

bool IsTableFlagOn(const CString& text)
{
    // An empty text counts as on, and so does "00"; callers needn't test for a missing flag first.
    return text != L"0";
}

CString MergeMaterialGroupsByLayer(const CString& table, const CString& groupsTable)
{
    CXML3DTabCabinet document, materials;
    document.LoadFromString(table);
    materials.LoadFromString(groupsTable);
    // Asked for with create on, so a table without a material category gets one to receive the new
    // groups.
    CXMLDataList* groups = document.GetMaterialGroups(true);
    const CXMLDataList* chosen = materials.GetMaterialGroups(false);
    for (POSITION pos = chosen ? chosen->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* group = chosen->GetNext(pos);
        // The search runs over the list being built: a table with layers A, B merged with B, C
        // ends as A, new B, new C. If the other table names a layer twice, its second group
        // removes the copy of its first, so the later one stays.
        if (CXMLItem* old = FindItemByAttribute(groups, L"Layer", group->GetAttribute(L"Layer")))
            RemoveItemFromList(old, groups);
        // Made by document, since the other table is dropped at the end of this function.
        // Attributes alone are copied, not text or children.
        CXMLItem* copy = document.CreateItem(CString(L"G"));
        copy->SetAttributes(group);
        AddItemToList(copy, groups);
    }
    return document.GetXML();
}
