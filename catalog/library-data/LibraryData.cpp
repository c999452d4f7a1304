/*
 * Holds the documents the catalog library shares and loads each on demand. An Ensure call checks
 * its flag, reads the file into its global document and stores the outcome, so callers run it
 * before they use that document. Materials take a longer path: LoadMaterialsFile looks in the
 * shared cache by path, reads the file on a miss and files the new document in the cache, which
 * the three material pointers then point into. ResetLibraryData empties the documents and caches
 * and clears the flags, so the next Ensure call loads afresh.
 */
#include "LibraryData.h"

#include "archive/ArchiveDocuments.h"
#include "catalogs/CatalogCache.h"
#include "catalogs/CatalogsIndex.h"
#include "catalogs/CatalogsOverlay.h"
#include "catalogs/DecorationCatalog.h"

#include <memory>

CXMLFileGrid g_GridValues;
CXMLMediaLevel g_MediaLevels;
CXMLArqDoorsWindows g_DoorsWindows;
CXMLTiles g_Tiles;
CXMLDataList g_MaterialsCache;
CCommonXMLMaterial* g_CommonMaterials = nullptr;
CCommonXMLMaterial* g_ArchMaterials = nullptr;
CCommonXMLMaterial* g_UserMaterials = nullptr;
CXMLTabCabinet g_CabinetTable;
CXMLTabCabinet g_ApplianceTable;

namespace
{
// A flag turns true on success, except archAndUserTried, which records only that the attempt was
// made.
struct CLoadFlags
{
    bool catalogsIndex = false;
    bool gridValues = false;
    bool mediaLevels = false;
    bool doorsWindows = false;
    bool tiles = false;
    bool commonMaterials = false;
    bool archAndUserTried = false;
};

CLoadFlags s_flags;
CLibraryLoadCounts s_counts;

bool Is(const CString& a, const CString& b)
{
    return EqualNoCase(a.Str(), b.Str());
}
} // namespace

void EnsureCatalogsIndex()
{
    if (s_flags.catalogsIndex)
        return;
    ++s_counts.catalogsIndex;
    // The derived tree is rebuilt on an empty index too, so it is always the index's own. The
    // user's overlay (defaults the user set) comes before the archives' copy.
    s_flags.catalogsIndex = LoadCatalogsIndexWithOverlay(g_Catalogs, L"data/Catalogs.xml");
}

void EnsureGridValues()
{
    if (!s_flags.gridValues)
        s_flags.gridValues = LoadArchiveXML(L"data/gridvalues.xml", &g_GridValues, false);
}

void EnsureMediaLevels()
{
    if (!s_flags.mediaLevels)
        s_flags.mediaLevels = LoadArchiveXML(L"data/MediaLevels.xml", &g_MediaLevels, false);
}

void EnsureDoorsWindows()
{
    if (!s_flags.doorsWindows)
        s_flags.doorsWindows = LoadArchiveEncodedXML(L"lib/arch/doors/doors.xml", &g_DoorsWindows);
}

void EnsureCommonMaterials()
{
    if (s_flags.commonMaterials)
        return;
    // Counted before the load, so a failed attempt counts too; a call answered by the flag does
    // not.
    ++s_counts.commonMaterials;
    g_CommonMaterials = LoadMaterialsFile(L"materials.xml", L"common");
    s_flags.commonMaterials = g_CommonMaterials != nullptr;
}

void EnsureArchMaterials()
{
    if (!s_flags.tiles)
        s_flags.tiles = LoadArchiveEncodedXML(L"lib/arch/tiles.xml", &g_Tiles);
    EnsureCommonMaterials();
    if (s_flags.archAndUserTried)
        return;
    // Set before the loads, so a file that fails leaves its pointer null and is not tried again
    // until ResetLibraryData.
    s_flags.archAndUserTried = true;
    ++s_counts.archMaterials;
    g_ArchMaterials = LoadMaterialsFile(L"materials.xml", L"Lib/Arch");
    ++s_counts.userMaterials;
    g_UserMaterials = LoadMaterialsFile(L"materials.xml", L"user");
}

CCommonXMLMaterial* FindMaterialsDocument(const CString& path)
{
    for (POSITION pos = g_MaterialsCache.GetHeadPosition(); pos;)
    {
        const auto* entry =
            dynamic_cast<const CCommonXMLMaterialList::CItemList*>(g_MaterialsCache.GetNext(pos));
        // Paths compare without regard to case, so "Lib/Arch/materials.xml" also finds an entry
        // filed as "lib/arch/materials.xml".
        if (entry && Is(entry->GetAttribute(L"FileName"), path))
            return entry->GetDocument();
    }
    return nullptr;
}

void AddMaterialsDocument(CCommonXMLMaterialList::CItemList* entry)
{
    AddItemToList(entry, &g_MaterialsCache);
}

CCommonXMLMaterial* LoadMaterialsFile(const CString& name, const CString& folder)
{
    CString path = folder + L"/" + name;
    // Only the name is searched for a dot: "materials" in "common" gives "common/materials.xml",
    // and a name that has one stays as it is.
    if (name.Find(L'.') < 0)
        path += L".xml";
    if (CCommonXMLMaterial* cached = FindMaterialsDocument(path))
        return cached;
    auto document = std::make_unique<CCommonXMLMaterial>();
    document->SetShowProgress(false);
    // On failure the unique_ptr frees the document and nothing enters the cache, so a later call
    // reads the file again.
    if (!LoadArchiveEncodedXML(path, document.get()))
        return nullptr;
    auto* entry = new CCommonXMLMaterialList::CItemList;
    entry->SetElementName(L"Materials");
    entry->SetAttribute(L"FileName", path);
    entry->SetMaterials(document.release());
    AddMaterialsDocument(entry);
    return entry->GetDocument();
}

CBw7CatalogA* OpenCatalogFile(const CString& file, const CString& folder)
{
    if (file.IsEmpty())
        return nullptr;
    g_CatalogList.SetShowProgress(false);
    return g_CatalogList.GetCatalog(folder, file);
}

CXMLItem* FindMediaLevel(const CString& identifier)
{
    return g_MediaLevels.FindLevel(identifier);
}

void SetReferenceAttribute(CXMLItem* item, const CString& reference)
{
    if (item)
        item->SetAttribute(L"Reference", reference);
}

void ResetLibraryData()
{
    // The tables let go of their current catalog before the catalog list is emptied, and the
    // material pointers are nulled before the cache they point into, so none is left dangling.
    g_CabinetTable.Clear();
    g_CabinetTable.SetCurrentCatalog(nullptr);
    g_ApplianceTable.Clear();
    g_ApplianceTable.SetCurrentCatalog(nullptr);
    g_CatalogList.RemoveAll();
    g_CommonMaterials = g_ArchMaterials = g_UserMaterials = nullptr;
    g_MaterialsCache.RemoveAll();
    g_Tiles.Clear();
    g_DoorsWindows.Clear();
    g_MediaLevels.Clear();
    g_GridValues.Clear();
    g_Catalogs.Clear();
    ResetDecorationCatalog();
    s_flags = CLoadFlags();
    s_counts = CLibraryLoadCounts();
}

const CLibraryLoadCounts& GetLibraryLoadCounts()
{
    return s_counts;
}
