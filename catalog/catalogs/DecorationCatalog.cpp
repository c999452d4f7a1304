/*
 * Loads decoration catalogs, brings the old "DecoLibUnits" layout into the "Category"/"I" tree,
 * and finds articles by their composed id. Opening, decoding or reading from an archive is
 * followed by the same two steps in a fixed order: convert the tree, then build the reference list
 * from it. The references point at items inside the tree, so they have to be dropped before the
 * tree is. Material groups are resolved separately against the material kinds of this document or
 * of another one. One shared catalog is kept open and reloaded when a different path is asked for.
 */
#include "catalogs/DecorationCatalog.h"
#include "catalogs/KitchenCatalog.h"

#include "CArchive.h"
#include "archive/ArchiveDocuments.h"
#include "catalogs/CatalogPaths.h"
#include "param/ItemD.h"
#include "settings/Settings.h"
#include "text/NumberText.h"
#include "units/OrnelUnit.h"

#include <functional>

CBw7CatalogDQuote g_DecorationCatalog;

namespace
{
// The path of the last OpenDecorationCatalog, and whether there was one.
CString s_strLastDecorationPath;
// Needed beside the path because an empty path is also a possible request: without the flag, a
// first call with an empty path would look like a repeat of an earlier one.
bool s_bDecorationTried = false;
} // namespace

// Does nothing when the path equals the last one, ignoring case. The path is remembered before
// loading, so a failed load is not tried again for the same path until ResetDecorationCatalog runs
// or another path comes in between.
void OpenDecorationCatalog(const CString& path)
{
    if (s_bDecorationTried && path.CompareNoCase(s_strLastDecorationPath.Str().c_str()) == 0)
        return;
    s_strLastDecorationPath = path;
    s_bDecorationTried = true;
    g_DecorationCatalog.Clear();
    // The name stays inside the data folder: the archive reader refuses anything else.
    if (LoadArchiveXML(path, &g_DecorationCatalog, false))
        g_DecorationCatalog.ConvertOldLayout();
    // Runs after a failed load too, so the list always matches what the document now holds.
    g_DecorationCatalog.BuildReferenceList(&g_DecorationCatalog.GetReferenceList());
}

// Forgets the attempt as well as the content, so the next OpenDecorationCatalog reads the file
// again even for the same path.
void ResetDecorationCatalog()
{
    g_DecorationCatalog.Clear();
    s_strLastDecorationPath.Empty();
    s_bDecorationTried = false;
}

namespace
{
bool Is(const CString& a, const wchar_t* b)
{
    return EqualNoCase(a.Str(), b);
}

// The length test comes first, so a text shorter than the suffix is rejected before its tail is
// taken.
bool EndsWithNoCase(const CString& text, const wchar_t* suffix)
{
    const int length = static_cast<int>(std::wstring_view(suffix).size());
    return text.GetLength() >= length && Is(text.Right(length), suffix);
}

// The entries of level n below an old-layout entry: the "DRLevel" n items of the first item of
// its "DLLevel" n list.
const CXMLDataList* OldLevel(const CXMLItem* entry, int n)
{
    // The number is part of both names: for n = 3 the lists are "DLLevel3" and, inside its first
    // item, "DRLevel3". A missing link gives null, which the caller's loop treats as an empty
    // list.
    const CString number = IntToString(n);
    const CXMLDataList* lists = entry->FindChildList(CString(L"DLLevel") + number);
    const CXMLItem* first = lists ? lists->GetFirstItem() : nullptr;
    return first ? first->FindChildList(CString(L"DRLevel") + number) : nullptr;
}

// The items named inner of the first item of the entry's list named outer.
const CXMLDataList* FirstInner(const CXMLItem* entry, const wchar_t* outer, const wchar_t* inner)
{
    const CXMLDataList* lists = entry->FindChildList(outer);
    const CXMLItem* first = lists ? lists->GetFirstItem() : nullptr;
    return first ? first->FindChildList(inner) : nullptr;
}

// Copies the plain attribute and then its localized forms, both under the new name, so a text such
// as "Description" keeps its translations when it becomes "LongText".
void CopyNamed(CXMLItem* target, const CXMLItem* source, const wchar_t* from, const wchar_t* to)
{
    target->SetAttribute(to, source->GetAttribute(from));
    target->CopyLocalizedAttributes(source, from, to);
}

// Builds new-layout items from an old tree that it only reads. Items come from the catalog's
// CreateItem, so they get the class that belongs to their element name, but nothing is attached to
// the document's root here. The old tree must stay alive while the converter works.
class CConverter
{
public:
    CConverter(CBw7CatalogDQuote& catalog, CXMLDataList& references)
        : m_catalog(catalog), m_references(references)
    {
    }

    // Creates the item and appends it to the parent's list of the same element name; the returned
    // item is the one now in that list.
    CXMLItem* Add(CXMLItem* parent, const wchar_t* elementName)
    {
        CXMLItem* item = m_catalog.CreateItem(elementName);
        return AddItemToList(item, parent->GetChildList(elementName));
    }

    // Converts level n below oldEntry and recurses down to level 5. Levels 2 and 3 carry just
    // their names; levels 4 and 5 add their own data. level4 stays null until level 4 is reached,
    // and from there the old level 4 entry is passed down because the article ids start with its
    // reference.
    void Level(const CXMLItem* oldEntry, CXMLItem* parent, int n, const CXMLItem* level4)
    {
        const CXMLDataList* entries = OldLevel(oldEntry, n);
        for (POSITION pos = entries ? entries->GetHeadPosition() : nullptr; pos;)
        {
            const CXMLItem* old = entries->GetNext(pos);
            if (!old)
                continue;
            CXMLItem* item = Add(parent, L"I");
            CopyNamed(item, old, L"Name", L"Name");
            if (n == 4)
                Level4(old, item);
            else if (n == 5)
                Level5(old, item, level4);
            if (n < 5)
                Level(old, item, n + 1, n == 4 ? old : level4);
        }
    }

    // Level 4 is the model: its old "Reference" becomes "ID", which BuildReferenceList later reads
    // as the first part of the article ids.
    void Level4(const CXMLItem* old, CXMLItem* item)
    {
        item->SetAttribute(L"Photo", old->GetAttribute(L"Photo"));
        CopyNamed(item, old, L"Description", L"LongText");
        item->SetAttribute(L"ID", old->GetAttribute(L"Reference"));
        item->SetAttribute(L"DWG", old->GetAttribute(L"DWG"));
        item->SetAttribute(L"XPRM", old->GetAttribute(L"XML"));
        item->SetAttribute(L"Elevation", old->GetAttribute(L"Elevation"));
        const CString units = old->GetAttribute(L"Units");
        // The three dimensions become "Var" children with the unit appended to the number: X "60"
        // with Units "cm" gives Name "X", Type "InputX", Value "60cm".
        for (const wchar_t* axis : {L"X", L"Y", L"Z"})
        {
            CXMLItem* var = Add(item, L"Var");
            var->SetAttribute(L"Name", axis);
            var->SetAttribute(L"Type", CString(L"Input") + axis);
            var->SetAttribute(L"Value", old->GetAttribute(axis) + units);
        }
    }

    // Level 5 is the article. Its parts become "NI" children, its material groups become "G"
    // children, and a reference to the new item is added under the composed id.
    void Level5(const CXMLItem* old, CXMLItem* item, const CXMLItem* level4)
    {
        item->SetAttribute(L"Photo", old->GetAttribute(L"Photo"));
        CopyNamed(item, old, L"Description", L"LongText");
        item->SetAttribute(L"ID", old->GetAttribute(L"Reference"));
        item->SetAttribute(L"Price", old->GetAttribute(L"Price"));
        // Has to be carried over: BuildReferenceList composes the id again from the new tree and
        // needs this flag to get the same result.
        item->SetAttribute(L"UseLastLevel", old->GetAttribute(L"UseLastLevel"));
        const CXMLDataList* parts = FirstInner(old, L"DLMetaLevel5", L"DRMetaLevel5");
        for (POSITION pos = parts ? parts->GetHeadPosition() : nullptr; pos;)
        {
            const CXMLItem* part = parts->GetNext(pos);
            CXMLItem* copy = Add(item, L"NI");
            copy->SetAttribute(L"ID", part->GetAttribute(L"Reference"));
            copy->SetAttribute(L"Qty", part->GetAttribute(L"Qty"));
            CopyNamed(copy, part, L"Description", L"LongText");
        }
        const CXMLDataList* groups = FirstInner(old, L"DLGroups", L"DRGroups");
        for (POSITION pos = groups ? groups->GetHeadPosition() : nullptr; pos;)
        {
            const CXMLItem* group = groups->GetNext(pos);
            CXMLItem* copy = Add(item, L"G");
            for (const wchar_t* name : {L"Name", L"Layer", L"Material", L"Text"})
                copy->SetAttribute(name, group->GetAttribute(name));
        }
        // The article id is the level 4 reference, extended by the article's own when UseLastLevel
        // is "1". With "A10" and "-02" that gives "A10-02"; without the flag it stays "A10".
        CString id = level4 ? level4->GetAttribute(L"Reference") : CString();
        if (old->GetAttribute(L"UseLastLevel") == L"1")
            id += old->GetAttribute(L"Reference");
        // The cast relies on CreateItem making a CItemReference for "R".
        auto* reference =
            dynamic_cast<CCatalogGeneric::CItemReference*>(m_catalog.CreateItem(L"R"));
        reference->SetCatalogItem(item);
        reference->SetAttribute(L"ID", id);
        AddItemToList(reference, &m_references);
    }

    // Copies of the old material kinds and material sets under a new "Kinds"; null when the
    // old root has none.
    CXMLItem* Kinds(const CXMLItem* oldRoot)
    {
        const CXMLDataList* kindLists = oldRoot->FindChildList(L"DLMaterialKind");
        if (!kindLists)
            return nullptr;
        CXMLItem* kinds = m_catalog.CreateItem(L"Kinds");
        for (POSITION pos = kindLists->GetHeadPosition(); pos;)
        {
            const CXMLItem* list = kindLists->GetNext(pos);
            const CXMLDataList* oldKinds = list ? list->FindChildList(L"DRMaterialKind") : nullptr;
            for (POSITION at = oldKinds ? oldKinds->GetHeadPosition() : nullptr; at;)
                Kind(oldKinds->GetNext(at), kinds);
        }
        // Each old set list becomes a "SetKinds" of its own, while the materials from the several
        // holders of one set are joined into a single "SetMaterial" list.
        const CXMLDataList* setLists = oldRoot->FindChildList(L"DLSetMaterialKind");
        for (POSITION pos = setLists ? setLists->GetHeadPosition() : nullptr; pos;)
        {
            const CXMLItem* list = setLists->GetNext(pos);
            CXMLItem* setKinds = Add(kinds, L"SetKinds");
            const CXMLDataList* oldSets =
                list ? list->FindChildList(L"DRSetMaterialKind") : nullptr;
            for (POSITION at = oldSets ? oldSets->GetHeadPosition() : nullptr; at;)
            {
                const CXMLItem* oldSet = oldSets->GetNext(at);
                CXMLItem* setKind = Add(setKinds, L"SetKind");
                setKind->SetAttributes(oldSet);
                const CXMLDataList* holders = oldSet->FindChildList(L"DLSetMaterial");
                for (POSITION h = holders ? holders->GetHeadPosition() : nullptr; h;)
                {
                    const CXMLItem* holder = holders->GetNext(h);
                    CopyAll(holder, L"DRSetMaterial", setKind, L"SetMaterial");
                }
            }
        }
        return kinds;
    }

private:
    // Copies one material kind with its materials. The old holders between kind and material
    // disappear, so materials from several holders end up in one list in their old order.
    void Kind(const CXMLItem* old, CXMLItem* kinds)
    {
        if (!old)
            return;
        CXMLItem* kind = Add(kinds, L"Kind");
        // Must come before the name is set below, so that the element text wins over a "Name"
        // attribute copied here.
        kind->SetAttributes(old);
        // The kind's name is the old item's text; the reader keeps no element text, so a
        // "Name" attribute of the old item stands in when there is none.
        if (!old->GetText().IsEmpty())
            kind->SetAttribute(L"Name", old->GetText());
        const CXMLDataList* holders = old->FindChildList(L"DLMaterial");
        for (POSITION pos = holders ? holders->GetHeadPosition() : nullptr; pos;)
        {
            const CXMLItem* holder = holders->GetNext(pos);
            const bool hasNew = CopyAll(holder, L"DRMaterial", kind, L"Material");
            (void)hasNew;
            // Materials may be stored under either element name; those named "Material" follow the
            // "DRMaterial" ones of the same holder.
            CopyAll(holder, L"Material", kind, L"Material");
        }
    }

    // Copies the attributes of the holder's items, not their children, into new items named to. A
    // null holder or a missing list copies nothing and returns false.
    bool CopyAll(const CXMLItem* holder, const wchar_t* from, CXMLItem* target, const wchar_t* to)
    {
        const CXMLDataList* items = holder ? holder->FindChildList(from) : nullptr;
        for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
        {
            const CXMLItem* old = items->GetNext(pos);
            if (!old)
                continue;
            CXMLItem* copy = m_catalog.CreateItem(to);
            copy->SetAttributes(old);
            AddItemToList(copy, target->GetChildList(to));
        }
        return items && !items->IsEmpty();
    }

    CBw7CatalogDQuote& m_catalog;
    CXMLDataList& m_references;
};
} // namespace

// --- item classes --------------------------------------------------------------------------

CString CCatalogGeneric::CItemItem::GetDisplayName() const
{
    // Entries without a name in the current language or in general show their key "K" instead.
    const CString name = GetLocalizedAttribute(L"Name");
    return name.IsEmpty() ? GetAttribute(L"K") : name;
}

CCatalogGeneric::CItemVar::CItemVar()
{
    m_strClassTag = L"CCatalog::CItemVar";
}

// Compares by pointer, so an equal copy of the item is not a match. A null item finds nothing,
// which also keeps entries with no catalog item from matching it.
CXMLItem* CCatalogGeneric::CItemCategory::FindEntryOf(const CXMLItem* item) const
{
    for (POSITION pos = item ? m_entries.GetHeadPosition() : nullptr; pos;)
    {
        auto* entry = dynamic_cast<CItemReference*>(m_entries.GetNext(pos));
        if (entry && entry->GetCatalogItem() == item)
            return entry;
    }
    return nullptr;
}

// Searches again after each removal, so duplicate entries for the same item go too. The loop ends
// because every pass shortens the list.
void CCatalogGeneric::CItemCategory::RemoveEntriesOf(const CXMLItem* item)
{
    while (CXMLItem* entry = FindEntryOf(item))
        RemoveItemFromList(entry, &m_entries);
}

// --- CBw7CatalogCommon ----------------------------------------------------------------------

CBw7CatalogCommon::CBw7CatalogCommon() : m_nUnits(GetDrawingUnit())
{
    SetRootName(L"Catalog");
}

CBw7CatalogCommon::~CBw7CatalogCommon()
{
    // The qualified call goes straight to the base version; the flags that Clear resets no longer
    // matter at this point.
    CXMLFile::Clear();
}

void CBw7CatalogCommon::Clear()
{
    CXMLFileGenericNew::Clear();
    // The flag describes the groups just removed, so it must not carry over to the next document.
    m_bMaterialsResolved = false;
    m_bSecondFlag = false;
}

// Picks the class from the element name, ignoring case; names not listed become a plain CItemItem.
// Code that casts items to CItemReference, CXGroupsCommon or CXMaterial depends on this mapping,
// so a changed name or class here makes those casts give null. The new item belongs to no list
// yet; the caller has to add it to one.
CXMLItem* CBw7CatalogCommon::CreateItem(const CString& elementName)
{
    CXMLItem* item = nullptr;
    if (Is(elementName, L"R"))
        item = new CItemReference;
    else if (Is(elementName, L"G"))
        item = new CItemG;
    else if (Is(elementName, L"D"))
        item = new CItemD;
    else if (Is(elementName, L"Var"))
        item = new CItemVar;
    else if (Is(elementName, L"Kind"))
        item = new CItemKind;
    else if (Is(elementName, L"Material"))
        item = new CItemMaterial;
    else if (Is(elementName, L"Category"))
        item = new CItemCategory;
    else
        item = new CItemItem;
    item->SetElementName(elementName);
    item->SetDocument(this);
    return item;
}

int CBw7CatalogCommon::GetUnits()
{
    // The present value is passed in and the result is kept, so it is the starting value of the
    // next call.
    m_nUnits = ReadCatalogUnits(FindRoot(), m_nUnits);
    return m_nUnits;
}

// Returns the first category whose "K" equals kind. The name is used just for a new category; an
// existing one keeps its own. With create false a missing root or category gives null.
CXMLItem* CBw7CatalogCommon::FindOrCreateDecorationCategory(const CString& kind,
                                                            const CString& name, bool create)
{
    CXMLItem* root = create ? GetRoot() : FindRoot();
    if (!root)
        return nullptr;
    if (CXMLItem* found = FindItemByAttribute(root->FindChildList(L"Category"), L"K", kind))
        return found;
    if (!create)
        return nullptr;
    CXMLItem* category = AddItemToList(CreateItem(L"Category"), root->GetChildList(L"Category"));
    category->SetAttribute(L"K", kind);
    category->SetAttribute(L"Name", name);
    return category;
}

CXMLDataList* CBw7CatalogCommon::GetMaterialGroupList(bool create)
{
    CXMLItem* category =
        FindOrCreateDecorationCategory(L"MaterialCatalog", L"Material Catalog", create);
    if (!category)
        return nullptr;
    CXMLDataList* groups =
        create ? category->GetChildList(L"Groups") : category->FindChildList(L"Groups");
    // A new category has an empty "Groups" list; it gets its first item here, as the "G" list
    // hangs below that item and not below the category.
    if (groups && groups->IsEmpty() && create)
        AddItemToList(CreateItem(L"Groups"), groups);
    CXMLItem* first = groups ? groups->GetFirstItem() : nullptr;
    if (!first)
        return nullptr;
    return create ? first->GetChildList(L"G") : first->FindChildList(L"G");
}

// Gives the groups of the material catalog category their materials, looked up among the "Kinds"
// of a source document. The source is chosen for each group, and materials may be null.
void CBw7CatalogCommon::ResolveGroupMaterials(CCommonXMLMaterial* materials)
{
    CXMLDataList* groups = GetMaterialGroupList(false);
    for (POSITION pos = groups ? groups->GetHeadPosition() : nullptr; pos;)
    {
        auto* group = dynamic_cast<CXGroupsCommon*>(groups->GetNext(pos));
        if (!group)
            continue;
        // "HM" equal to "1" means the material comes from this catalog's own kinds; otherwise it
        // comes from the materials document. ApplyMaterial is told which of the two it was.
        const bool own = group->GetAttribute(L"HM") == L"1";
        CXMLFile* source = own ? static_cast<CXMLFile*>(this) : materials;
        CXMLItem* root = source ? source->FindRoot() : nullptr;
        const CXMLDataList* kindsList = root ? root->FindChildList(L"Kinds") : nullptr;
        const CXMLItem* kinds = kindsList ? kindsList->GetFirstItem() : nullptr;
        const CXMLDataList* kindItems = kinds ? kinds->FindChildList(L"Kind") : nullptr;
        if (!kindItems)
            break;
        const CString wanted = group->GetMaterial();
        for (POSITION k = kindItems->GetHeadPosition(); k;)
        {
            const CXMLItem* kind = kindItems->GetNext(k);
            const CXMLDataList* list = kind ? kind->FindChildList(L"Material") : nullptr;
            for (POSITION m = list ? list->GetHeadPosition() : nullptr; m;)
            {
                const auto* material = dynamic_cast<const CXMaterial*>(list->GetNext(m));
                // Either the reference or the name may match, ignoring case. The search goes on
                // after a match, so ApplyMaterial runs once for every matching material, in
                // document order.
                if (material && (Is(material->GetAttribute(L"Reference"), wanted) ||
                                 Is(material->GetAttribute(L"Name"), wanted)))
                    CXGroupsCommon::ApplyMaterial(own, material, group);
            }
        }
    }
    // Records that a non-empty group list was processed, not that a material was found for each
    // group.
    if (groups && !groups->IsEmpty())
        m_bMaterialsResolved = true;
}

// Unlike ResolveGroupMaterials, this takes one material per group from the given kinds and treats
// it as the catalog's own. Lookup groups are skipped, and a group without a match keeps what it
// had.
void ResolveDecorationMaterials(CXMLDataList* groups, const CXMLDataList* kinds)
{
    for (POSITION pos = groups ? groups->GetHeadPosition() : nullptr; pos;)
    {
        auto* group = dynamic_cast<CXGroupsCommon*>(groups->GetNext(pos));
        if (!group || group->IsLookup())
            continue;
        if (const CXMaterial* material = FindMaterialInKinds(group->GetMaterial(), kinds))
            CXGroupsCommon::ApplyMaterial(true, material, group);
    }
}

// --- CBw7CatalogDQuote ----------------------------------------------------------------------

CBw7CatalogDQuote::CBw7CatalogDQuote() = default;

CBw7CatalogDQuote::~CBw7CatalogDQuote()
{
    // Runs before the base destructor deletes the tree, so no reference outlives the item it
    // points to.
    m_references.RemoveAll();
}

void CBw7CatalogDQuote::Clear()
{
    // References first, for the same reason as in the destructor: they point into the tree that
    // the base version removes.
    m_references.RemoveAll();
    CBw7CatalogCommon::Clear();
}

// Adds ".bwd" unless the name already ends in ".bwd" or ".xml" in any case: "lamps" becomes
// "lamps.bwd", "Lamps.XML" stays. An empty name gives an empty path, which LoadByName takes as "no
// catalog".
CString GetDecorationCatalogPath(const CString& name)
{
    if (name.IsEmpty())
        return CString();
    CString file = name;
    if (!EndsWithNoCase(file, L".bwd") && !EndsWithNoCase(file, L".xml"))
        file += L".bwd";
    return GetCatalogFilePath(GetCatalogFolderPath(g_strDataFolder, CString()), file);
}

bool CBw7CatalogDQuote::LoadByName(const CString& name)
{
    const CString path = GetDecorationCatalogPath(name);
    if (path.IsEmpty())
    {
        // Without a name the previous catalog is dropped too, so its articles cannot be found any
        // more.
        Clear();
        return false;
    }
    return Open(path, false);
}

// Conversion and list building run whatever the result, so the references never describe an
// earlier document. Conversion returns at once when there is no root or the layout is already the
// new one.
bool CBw7CatalogDQuote::Open(const CString& path, bool showError)
{
    const bool result = CBw7CatalogCommon::Open(path, showError);
    ConvertOldLayout();
    BuildReferenceList(&m_references);
    return result;
}

bool CBw7CatalogDQuote::OpenEncoded(const CString& path)
{
    const bool result = CBw7CatalogCommon::OpenEncoded(path);
    ConvertOldLayout();
    BuildReferenceList(&m_references);
    return result;
}

void CBw7CatalogDQuote::SerializeXML(CArchive& archive)
{
    CBw7CatalogCommon::SerializeXML(archive);
    // Writing leaves the tree and the references alone; just reading replaces the content and
    // needs both steps.
    if (archive.IsLoading())
    {
        ConvertOldLayout();
        BuildReferenceList(&m_references);
    }
}

// Replaces an old-layout tree by a new one built beside it. The root name and the first level are
// checked before anything is changed, so a document that fails a check stays as it was.
void CBw7CatalogDQuote::ConvertOldLayout()
{
    CXMLItem* old = FindRoot();
    if (!old || !Is(old->GetElementName(), L"DecoLibUnits"))
        return;
    const CXMLDataList* level1Lists = old->FindChildList(L"DLLevel1");
    const CXMLItem* firstList = level1Lists ? level1Lists->GetFirstItem() : nullptr;
    const CXMLDataList* level1 = firstList ? firstList->FindChildList(L"DRLevel1") : nullptr;
    if (!level1)
        return;

    // The present references point into the tree about to be deleted; the converter fills the list
    // with references to the new items.
    m_references.RemoveAll();
    CXMLDataList built; // holds the new items until the old tree is gone
    CConverter converter(*this, m_references);
    CXMLItem* category = AddItemToList(CreateItem(L"Category"), &built);
    // One top entry holds the old level 1 entries, which puts them at the depth where
    // BuildReferenceList starts counting at 1.
    CXMLItem* top = converter.Add(category, L"I");
    top->SetAttribute(L"K", L"kOrnel");
    for (POSITION pos = level1->GetHeadPosition(); pos;)
    {
        const CXMLItem* entry = level1->GetNext(pos);
        if (!entry)
            continue;
        CXMLItem* item = converter.Add(top, L"I");
        item->SetAttribute(L"Photo", entry->GetAttribute(L"Photo"));
        CopyNamed(item, entry, L"ToolTip", L"Name");
        // Level 1 is handled by this loop, so the converter starts at 2, with no level 4 entry
        // known yet.
        converter.Level(entry, item, 2, nullptr);
    }
    CXMLItem* kinds = converter.Kinds(old);
    if (kinds)
        AddItemToList(kinds, &built);

    // The new items move out of the local list without being deleted.
    built.SetOwnsItems(false);
    // The old tree may go only now, as the converter was reading from it until here. The local
    // list has already given up ownership, so its destructor will not delete the items added to
    // the root below.
    GetRootHolder()->Clear();
    // Set before GetRoot so the new root gets this name. As it is no longer "DecoLibUnits", a
    // second call of this method changes nothing.
    SetRootName(L"Root");
    CXMLItem* root = GetRoot();
    AddItemToList(category, root->GetChildList(L"Category"));
    if (kinds)
        AddItemToList(kinds, root->GetChildList(L"Kinds"));
}

// Fills list with one "R" entry per article that has an id, replacing what it held. Just the first
// "Category" is walked. The new tree needs no trace of the old layout here, because the ids come
// from "ID" and "UseLastLevel" alone.
void CBw7CatalogDQuote::BuildReferenceList(CXMLDataList* list)
{
    if (!list)
        return;
    list->RemoveAll();
    CXMLItem* root = FindRoot();
    const CXMLDataList* categories = root ? root->FindChildList(L"Category") : nullptr;
    const CXMLItem* category = categories ? categories->GetFirstItem() : nullptr;
    const CXMLDataList* tops = category ? category->FindChildList(L"I") : nullptr;
    // Levels 1 to 5 below each top entry; the entries of level 5 are the articles.
    std::function<void(const CXMLDataList*, int, const CXMLItem*)> walk =
        [&](const CXMLDataList* items, int level, const CXMLItem* level4)
    {
        for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
        {
            CXMLItem* item = items->GetNext(pos);
            if (!item)
                continue;
            if (level < 5)
            {
                // Above level 5 the walk just descends. The level 4 item is remembered on the way,
                // so its id is at hand for the articles below it.
                walk(item->FindChildList(L"I"), level + 1, level == 4 ? item : level4);
                continue;
            }
            CString id = level4 ? level4->GetAttribute(L"ID") : CString();
            if (item->GetAttribute(L"UseLastLevel") == L"1")
                id += item->GetAttribute(L"ID");
            // An article without any id could not be looked up, so it gets no entry.
            if (id.IsEmpty())
                continue;
            auto* reference = dynamic_cast<CItemReference*>(CreateItem(L"R"));
            reference->SetCatalogItem(item);
            reference->SetAttribute(L"ID", id);
            AddItemToList(reference, list);
        }
    };
    for (POSITION pos = tops ? tops->GetHeadPosition() : nullptr; pos;)
    {
        if (const CXMLItem* top = tops->GetNext(pos))
            walk(top->FindChildList(L"I"), 1, nullptr);
    }
}

// Returns the article itself, not its reference entry, or null. Ids need not be unique: two
// articles under model "A10" without UseLastLevel both have the id "A10", and the first in
// document order wins. The pointer is valid until the tree is cleared, reloaded or converted.
CXMLItem* CBw7CatalogDQuote::FindReference(const CString& id) const
{
    for (POSITION pos = m_references.GetHeadPosition(); pos;)
    {
        const auto* entry = dynamic_cast<const CItemReference*>(m_references.GetNext(pos));
        if (entry && Is(entry->GetAttribute(L"ID"), id))
            return entry->GetCatalogItem();
    }
    return nullptr;
}

// Returns the entries below the first top entry, which in a converted catalog are the old level 1
// entries. A missing link on the way gives null.
CXMLDataList* CBw7CatalogDQuote::GetFirstGroupItems()
{
    CXMLItem* root = FindRoot();
    const CXMLDataList* categories = root ? root->FindChildList(L"Category") : nullptr;
    const CXMLItem* category = categories ? categories->GetFirstItem() : nullptr;
    const CXMLDataList* tops = category ? category->FindChildList(L"I") : nullptr;
    const CXMLItem* top = tops ? tops->GetFirstItem() : nullptr;
    return top ? top->FindChildList(L"I") : nullptr;
}

// Reads the first "Kinds" item, the place where ConvertOldLayout puts the converted kinds. Null
// means the catalog has no material kinds of its own.
CXMLDataList* CBw7CatalogDQuote::GetKindList()
{
    CXMLItem* root = FindRoot();
    const CXMLDataList* kinds = root ? root->FindChildList(L"Kinds") : nullptr;
    const CXMLItem* first = kinds ? kinds->GetFirstItem() : nullptr;
    return first ? first->FindChildList(L"Kind") : nullptr;
}
