/*
 * Keeps the index of catalogs as one document in which the "Catalog" entries are the source and
 * the root "Category" tree is derived from them. LoadIndex reads the document and RebuildDerived
 * turns the tree around, from catalog, category, kind to category, kind, catalogs, which is the
 * form GetCatalogs reads. Derived entries are left out on writing, so a saved index holds the
 * source and the "Default" entries but not the merged tree. After a change to a catalog's own
 * categories, RebuildDerived has to run before the merged tree shows it.
 */
#include "catalogs/CatalogsIndex.h"

#include "archive/ArchiveDocuments.h"

CCatalogs g_Catalogs;

namespace
{
using CItemItem = CCatalogs::CItemItem;

// A first match that is not of the index's item class gives null; the search does not go on to a
// later one.
CItemItem* Find(const CXMLDataList* list, const wchar_t* name, const CString& value)
{
    return dynamic_cast<CItemItem*>(FindItemByAttribute(list, name, value));
}

CItemItem* FindByPathFile(const CXMLDataList* list, const CString& path, const CString& file)
{
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
    {
        auto* item = dynamic_cast<CItemItem*>(list->GetNext(pos));
        if (item && EqualNoCase(item->GetAttribute(L"Path").Str(), path.Str()) &&
            EqualNoCase(item->GetAttribute(L"File").Str(), file.Str()))
            return item;
    }
    return nullptr;
}

// A new entry of the index's class carrying every attribute of the source.
CItemItem* CopyOf(CCatalogs& index, const CXMLItem* source, const wchar_t* elementName)
{
    // The cast relies on CreateItem below, which makes a CItemItem for whatever element name it is
    // given.
    auto* item = static_cast<CItemItem*>(index.CreateItem(elementName));
    // Attributes alone are taken, no children: a "Catalog" copy in the derived tree does not carry
    // its categories along.
    if (source)
        item->SetAttributes(source);
    return item;
}

// Adds a "Catalog" copy to the list unless one of the same Path and File is there.
void AddCatalogOnce(CCatalogs& index, CXMLDataList* list, const CXMLItem* catalog)
{
    const CString path = catalog->GetAttribute(L"Path");
    const CString file = catalog->GetAttribute(L"File");
    if (!FindByPathFile(list, path, file))
        AddItemToList(CopyOf(index, catalog, L"Catalog"), list);
}
} // namespace

void CCatalogs::CItemItem::WriteXMLString(CString& text)
{
    // Leaving out the base call drops the item from the output together with what that call would
    // write beneath it. The file and archive writers below follow the same rule, so the three
    // forms agree.
    if (!m_bDerived)
        CXMLItem::WriteXMLString(text);
}

void CCatalogs::CItemItem::WriteXMLFile(CFile& file)
{
    if (!m_bDerived)
        CXMLItem::WriteXMLFile(file);
}

void CCatalogs::CItemItem::WriteXMLArchive(CArchive& archive)
{
    if (!m_bDerived)
        CXMLItem::WriteXMLArchive(archive);
}

CCatalogs::CCatalogs()
{
    SetRootName(L"Catalogs");
}

CCatalogs::~CCatalogs()
{
    Clear();
}

CXMLItem* CCatalogs::CreateItem(const CString& elementName)
{
    auto* item = new CItemItem;
    item->SetElementName(elementName);
    item->SetDocument(this);
    return item;
}

bool CCatalogs::LoadIndex(const CString& name)
{
    const bool loaded = LoadArchiveXML(name, this, false);
    // Runs even when loading failed, so the derived tree matches whatever the document holds at
    // that point.
    RebuildDerived();
    return loaded;
}

void CCatalogs::RebuildDerived()
{
    // The derived tree is made afresh: entries of an earlier build, and root categories that a
    // file brought along for a kind some catalog offers, are dropped first, so a catalog
    // removed from the index never stays in the tree.
    CXMLItem* root = FindRoot();
    CXMLDataList* categories = root ? root->FindChildList(L"Category") : nullptr;
    const CXMLDataList* catalogs = root ? root->FindChildList(L"Catalog") : nullptr;
    auto isOffered = [catalogs](const CString& kind)
    {
        for (POSITION pos = catalogs ? catalogs->GetHeadPosition() : nullptr; pos;)
        {
            const CXMLItem* catalog = catalogs->GetNext(pos);
            if (catalog && FindItemByAttribute(catalog->FindChildList(L"Category"), L"Kind", kind))
                return true;
        }
        return false;
    };
    for (POSITION pos = categories ? categories->GetHeadPosition() : nullptr; pos;)
    {
        // GetNext moves pos on to the next node before this one is removed, so the walk survives
        // the removal.
        POSITION at = pos;
        auto* item = dynamic_cast<CItemItem*>(categories->GetNext(pos));
        // An entry that is neither derived nor of an offered kind stays: it came with the document
        // and no catalog would bring it back.
        if (item && (item->IsDerived() || isOffered(item->GetAttribute(L"Kind"))))
        {
            // The plain list removal unlinks the node, and the item is deleted separately on the
            // next line.
            categories->CTypedPtrList<CObList, CXMLItem*>::RemoveAt(at);
            delete item;
        }
    }
    // Kinds go first because that step copies all attributes of a new category. The second step
    // would create it with just "Kind" and "Name", and the first would then find it and add
    // nothing to them.
    MergeCatalogKinds();
    MergeCatalogCategories();
}

// Catalogs X and Y that both have category "Cabinet" with an "I" of kind "Base" end as one root
// category "Cabinet", one "Kind" entry "Base" and under it copies of X and Y.
void CCatalogs::MergeCatalogKinds()
{
    CXMLItem* root = FindRoot();
    if (!root)
        return;
    CXMLDataList* rootCategories = root->GetChildList(L"Category");
    const CXMLDataList* catalogs = root->FindChildList(L"Catalog");
    for (POSITION pos = catalogs ? catalogs->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* catalog = catalogs->GetNext(pos);
        const CXMLDataList* categories = catalog ? catalog->FindChildList(L"Category") : nullptr;
        for (POSITION at = categories ? categories->GetHeadPosition() : nullptr; at;)
        {
            const CXMLItem* category = categories->GetNext(at);
            const CXMLDataList* kinds = category ? category->FindChildList(L"I") : nullptr;
            // A category without "I" children has no kinds to merge; MergeCatalogCategories still
            // enters it in the tree.
            if (!kinds)
                continue;
            CItemItem* merged = FindCategory(category->GetAttribute(L"Kind"));
            if (!merged)
            {
                // The attributes come from the first catalog that offers the category; later
                // catalogs find the entry and add to it. The "Kind" entries below are made in the
                // same way.
                merged = CopyOf(*this, category, L"Category");
                AddItemToList(merged, rootCategories);
            }
            merged->SetDerived(true);
            CXMLDataList* mergedKinds = merged->GetChildList(L"Kind");
            for (POSITION k = kinds->GetHeadPosition(); k;)
            {
                const CXMLItem* kind = kinds->GetNext(k);
                if (!kind)
                    continue;
                CXMLItem* entry = Find(mergedKinds, L"Kind", kind->GetAttribute(L"Kind"));
                if (!entry)
                    entry = AddItemToList(CopyOf(*this, kind, L"Kind"), mergedKinds);
                AddCatalogOnce(*this, entry->GetChildList(L"Catalog"), catalog);
            }
        }
    }
}

void CCatalogs::MergeCatalogCategories()
{
    CXMLItem* root = FindRoot();
    ForEachChildItem(root ? root->FindChildList(L"Catalog") : nullptr, L"Category",
                     [&](const CXMLItem& catalog, const CXMLItem& category)
                     {
                         // "Name" is set on each call, so the last catalog offering a kind decides
                         // the category's name. The result is not null here, since the walk has
                         // items only when there is a root.
                         CItemItem* merged = FindOrCreateCategory(category.GetAttribute(L"Kind"),
                                                                  category.GetAttribute(L"Name"));
                         merged->SetDerived(true);
                         // This list hangs directly on the category and holds the catalogs
                         // offering it, whatever their kinds; the lists by kind sit one level
                         // deeper.
                         AddCatalogOnce(*this, merged->GetChildList(L"Catalog"), &catalog);
                     });
}

CCatalogs::CItemItem* CCatalogs::FindCategory(const CString& kind)
{
    CXMLItem* root = FindRoot();
    return root ? Find(root->FindChildList(L"Category"), L"Kind", kind) : nullptr;
}

CXMLDataList* CCatalogs::GetCatalogs(const CString& categoryKind, const CString& kind)
{
    CItemItem* category = FindCategory(categoryKind);
    CItemItem* entry = category ? Find(category->FindChildList(L"Kind"), L"Kind", kind) : nullptr;
    // The list is part of the derived tree, whose categories RebuildDerived deletes, so it must
    // not be kept across a rebuild. An unknown category or kind gives null.
    return entry ? entry->FindChildList(L"Catalog") : nullptr;
}

CCatalogs::CItemItem* CCatalogs::FindCatalog(const CString& path, const CString& file)
{
    CXMLItem* root = FindRoot();
    return root ? FindByPathFile(root->FindChildList(L"Catalog"), path, file) : nullptr;
}

CCatalogs::CItemItem* CCatalogs::FindOrCreateCatalogCategory(const CString& path,
                                                             const CString& file,
                                                             const CString& kind)
{
    CItemItem* catalog = FindCatalog(path, file);
    // The catalog itself is not created; it must already be in the index under this path and file.
    if (!catalog)
        return nullptr;
    CXMLDataList* categories = catalog->GetChildList(L"Category");
    if (CItemItem* found = Find(categories, L"Kind", kind))
        return found;
    // The new category goes under the catalog's own entry, the source side, and is not marked
    // derived, so it is written with the index.
    CItemItem* category = static_cast<CItemItem*>(CreateItem(L"Category"));
    category->SetAttribute(L"Kind", kind);
    return static_cast<CItemItem*>(AddItemToList(category, categories));
}

CCatalogs::CItemItem* CCatalogs::FindCatalogItem(const CString& path, const CString& file,
                                                 const CString& categoryKind, const CString& kind)
{
    CItemItem* catalog = FindCatalog(path, file);
    if (!catalog)
        return nullptr;
    // Searches the catalog's own categories and their "I" items, not the merged tree, so it finds
    // additions made since the last rebuild.
    CItemItem* category = Find(catalog->GetChildList(L"Category"), L"Kind", categoryKind);
    return category ? Find(category->GetChildList(L"I"), L"Kind", kind) : nullptr;
}

CCatalogs::CItemItem* CCatalogs::FindDefault(const CString& category, const CString& kind)
{
    CXMLItem* root = FindRoot();
    const CXMLDataList* defaults = root ? root->FindChildList(L"Default") : nullptr;
    for (POSITION pos = defaults ? defaults->GetHeadPosition() : nullptr; pos;)
    {
        auto* item = dynamic_cast<CItemItem*>(defaults->GetNext(pos));
        if (item && EqualNoCase(item->GetAttribute(L"Category").Str(), category.Str()) &&
            EqualNoCase(item->GetAttribute(L"Kind").Str(), kind.Str()))
            return item;
    }
    return nullptr;
}

CCatalogs::CItemItem* CCatalogs::FindDefaultByCategory(const CString& category)
{
    CXMLItem* root = FindRoot();
    return root ? Find(root->FindChildList(L"Default"), L"Category", category) : nullptr;
}

void CCatalogs::SetDefault(const CString& category, const CString& kind, const CString& path,
                           const CString& file, const CString& id)
{
    // Appliances have a default per kind, other categories a single one. Setting
    // "ApplianceCatalog" for kinds A and B leaves two entries; doing so for another category
    // leaves one, with its "Kind" changed from A to B.
    CItemItem* entry = EqualNoCase(category.Str(), L"ApplianceCatalog")
                           ? FindDefault(category, kind)
                           : FindDefaultByCategory(category);
    if (!entry)
    {
        CXMLItem* root = GetRoot();
        if (!root)
            return;
        entry = static_cast<CItemItem*>(
            AddItemToList(CreateItem(L"Default"), root->GetChildList(L"Default")));
    }
    entry->SetAttribute(L"Category", category);
    entry->SetAttribute(L"Kind", kind);
    entry->SetAttribute(L"Path", path);
    entry->SetAttribute(L"File", file);
    entry->SetAttribute(L"ID", id);
}

CCatalogs::CItemItem* CCatalogs::FindOrCreateCategory(const CString& kind, const CString& name)
{
    CXMLItem* root = GetRoot();
    if (!root)
        return nullptr;
    CXMLDataList* categories = root->GetChildList(L"Category");
    CItemItem* category = Find(categories, L"Kind", kind);
    if (!category)
    {
        category = static_cast<CItemItem*>(CreateItem(L"Category"));
        category->SetAttribute(L"Kind", kind);
        category = static_cast<CItemItem*>(AddItemToList(category, categories));
    }
    // Also replaces the name of a category that was already there. The derived mark is left to the
    // caller, as MergeCatalogCategories does.
    category->SetAttribute(L"Name", name);
    return category;
}
