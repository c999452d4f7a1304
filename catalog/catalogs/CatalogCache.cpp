/*
 * Reads each catalog file once and gives later callers the same object, then offers a helper that
 * copies a molding entry into a buffer document. GetCatalog first looks up the exact request, then
 * the file path among the list's entries, and only then reads, labels and links the catalog. The
 * list's entries own the catalogs; m_requests is only a shortcut to them and is checked against
 * the list at each use.
 */
#include "catalogs/CatalogCache.h"

#include "archive/ArchiveDocuments.h"
#include "archive/ArchiveFileSystem.h"
#include "catalogs/CatalogPaths.h"
#include "catalogs/CatalogQueries.h"
#include "settings/Settings.h"

#include <memory>

CBw7CatalogListA g_CatalogList;

CBw7CatalogListA::CItemBw7CatalogListA::~CItemBw7CatalogListA()
{
    // The entry owns its catalog, so a pointer obtained from GetCatalog is valid only while the
    // entry exists.
    delete m_pCatalog;
}

CBw7CatalogListA::~CBw7CatalogListA()
{
    RemoveAll();
}

namespace
{
// A catalog of the data folder is read from the data archives first (mount order, names
// without regard to case), then from the data folder's own file; a catalog under another base
// folder only from that folder.
bool ReadCatalog(CBw7CatalogA& catalog, const CString& base, const CString& folderName,
                 const CString& file, const CString& path)
{
    // With the archives ready, path is not used here: the name inside the data decides, and an
    // empty name means failure.
    if (base == g_strDataFolder && IsArchiveFileSystemReady())
    {
        const CString name = GetCatalogDataName(folderName, GetCatalogFileName(file));
        return !name.IsEmpty() && LoadArchiveXML(name, &catalog, false);
    }
    return catalog.Open(path, false);
}
} // namespace

CBw7CatalogA* CBw7CatalogListA::GetCatalog(const CString& folderName, const CString& file,
                                           const CString& baseFolder)
{
    // The caller's folder wins, then the override folder, then the data folder. The resolved
    // folder goes into the request, so a changed override does not find an old answer.
    CString base = baseFolder;
    if (base.IsEmpty())
        base = m_strOverrideFolder.IsEmpty() ? g_strDataFolder : m_strOverrideFolder;
    // The line break keeps the parts apart: without it "ab" with "c" and "a" with "bc" would be
    // one request.
    const std::wstring request = base.Str() + L'\n' + folderName.Str() + L'\n' + file.Str();
    if (CBw7CatalogA* cached = FindRequested(request))
        return cached;
    const CString folderPath = GetCatalogFolderPath(base, folderName);
    const CString key = GetCatalogFilePath(folderPath, file);
    if (key.IsEmpty())
        return nullptr;
    if (CBw7CatalogA* cached = FindCatalog(folderPath, file))
    {
        // FindCatalog gives only the catalog, so its entry is searched for here; the new spelling
        // of the request is then remembered for next time.
        for (POSITION pos = GetHeadPosition(); pos;)
        {
            const auto* entry = dynamic_cast<const CItemBw7CatalogListA*>(GetNext(pos));
            if (entry && entry->GetCatalog() == cached)
                m_requests[request] = {entry, key};
        }
        return cached;
    }
    auto catalog = std::make_unique<CBw7CatalogA>();
    catalog->SetShowProgress(m_bShowProgress);
    // Counts attempts, failed ones included. A failure is not remembered, so the same request
    // reads again.
    ++m_nReads;
    if (!ReadCatalog(*catalog, base, folderName, file, key))
        return nullptr;
    SetVarLabels(GetCatalogLabelTable(), *catalog);
    catalog->CheckVarLabels();
    catalog->BuildCategoryReferences();
    auto* entry = new CItemBw7CatalogListA;
    entry->SetElementName(L"Catalog");
    entry->SetAttribute(L"FileName", key);
    // Ownership passes to the entry only now; on the earlier return the unique_ptr frees the
    // catalog.
    entry->SetCatalog(catalog.release());
    AddItemToList(entry, this);
    m_requests[request] = {entry, key};
    return entry->GetCatalog();
}

CBw7CatalogA* CBw7CatalogListA::FindRequested(const std::wstring& request) const
{
    const auto found = m_requests.find(request);
    if (found == m_requests.end())
        return nullptr;
    // Only an entry the list still holds counts: entries may have been removed since.
    for (POSITION pos = GetHeadPosition(); pos;)
    {
        const CXMLItem* entry = GetNext(pos);
        // The remembered entry may be gone, so its address is only compared, not followed, until
        // the list is seen to hold it. The file name is checked too, because a new entry can get
        // the address of a removed one.
        if (entry == found->second.entry &&
            EqualNoCase(entry->GetAttribute(L"FileName").Str(), found->second.key.Str()))
            return found->second.entry->GetCatalog();
    }
    return nullptr;
}

CBw7CatalogA* CBw7CatalogListA::FindCatalog(const CString& folderPath, const CString& file) const
{
    const CString key = GetCatalogFilePath(folderPath, file);
    if (key.IsEmpty())
        return nullptr;
    for (POSITION pos = GetHeadPosition(); pos;)
    {
        const auto* entry = dynamic_cast<const CItemBw7CatalogListA*>(GetNext(pos));
        if (entry && EqualNoCase(entry->GetAttribute(L"FileName").Str(), key.Str()))
            return entry->GetCatalog();
    }
    return nullptr;
}

CBw7CatalogBufferA::CBw7CatalogBufferA()
{
    SetRootName(L"RootBuffer");
}

// Returns null without a source item or a buffer. A molding that is not found only leaves Shape,
// GR and FA empty.
CXMLItem* BuildMoldingBufferItem(const CBw7CatalogA::CItemReference* entry,
                                 CBw7CatalogBufferA* buffer, CBw7CatalogA* catalog,
                                 const CXMLDataList* vars)
{
    const CXMLItem* source = entry ? entry->GetCatalogItem() : nullptr;
    if (!source || !buffer)
        return nullptr;
    CXMLItem* item = buffer->CreateItem(L"I");
    item->Assign(source);
    item->SetElementName(L"I");

    const CXMLItem* molding = FindReferencedItem(catalog, L"Molding", source->GetAttribute(L"IDM"));
    item->SetAttribute(L"Shape", molding ? molding->GetAttribute(L"Shape") : CString());
    // GR and FA may come from a parent of the molding; Shape is read from the molding itself.
    item->SetAttribute(L"GR", molding ? GetAttributeInherited(molding, L"GR") : CString());
    item->SetAttribute(L"FA", molding ? GetAttributeInherited(molding, L"FA") : CString());
    item->SetAttribute(L"Reference", entry->GetAttribute(L"ID"));
    item->SetAttribute(L"K", entry->GetAttribute(L"O"));

    item->GetChildList(L"Const")->RemoveAll();
    CXMLDataList* ownVars = item->GetChildList(L"Var");
    // The copied Vars are dropped and replaced by clones of vars; if vars is null the list stays
    // empty.
    ownVars->RemoveAll();
    for (POSITION pos = vars ? vars->GetHeadPosition() : nullptr; pos;)
    {
        if (const CXMLItem* var = vars->GetNext(pos))
            AddItemToList(var->CloneShallow(item), ownVars);
    }
    return item;
}
