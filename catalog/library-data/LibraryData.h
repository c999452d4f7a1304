// The catalog library's process-wide data: the documents it loads once on first use and keeps,
// the materials cache, the two tables of the dialog entry points, and the openers the entry
// points share. Everything runs on the host's user-interface thread.
//
// Each load-once loader keeps its own flag: the catalogs index, grid look, media levels, doors
// and windows and tiles hold the result of their last attempt, so a file that failed is tried
// again on the next call; the common materials are tried until found; the Lib/Arch and user
// materials are tried once. No loader shows a message.
//
// Ownership: every document and cache here owns its content; the materials pointers point into
// the materials cache; catalogs belong to the catalog cache (g_CatalogList).
#pragma once

#include "CString.h"
#include "library/LibraryDocuments.h"
#include "materials/Materials.h"
#include "table/TabCabinet.h"

extern CXMLFileGrid g_GridValues;          // "data/gridvalues.xml"
extern CXMLMediaLevel g_MediaLevels;       // "data/MediaLevels.xml"
extern CXMLArqDoorsWindows g_DoorsWindows; // "lib/arch/doors/doors.xml"
extern CXMLTiles g_Tiles;                  // "lib/arch/tiles.xml"
extern CXMLDataList g_MaterialsCache; // CCommonXMLMaterialList::CItemList entries by "FileName"
extern CCommonXMLMaterial* g_CommonMaterials; // "common/materials.xml", null until loaded
extern CCommonXMLMaterial* g_ArchMaterials;   // "Lib/Arch/materials.xml", null when it failed
extern CCommonXMLMaterial* g_UserMaterials;   // "user/materials.xml", null when it failed
extern CXMLTabCabinet g_CabinetTable;
extern CXMLTabCabinet g_ApplianceTable;

void EnsureCatalogsIndex();
void EnsureGridValues();
void EnsureMediaLevels();
void EnsureDoorsWindows();
void EnsureCommonMaterials();
// The tiles, the common materials and, the first time only, the Lib/Arch and user materials.
void EnsureArchMaterials();

// The materials document of folder/name (".xml" added to a name without "."), read once
// (encoded form) and cached by that path; null when it cannot be read.
CCommonXMLMaterial* LoadMaterialsFile(const CString& name, const CString& folder);
CCommonXMLMaterial* FindMaterialsDocument(const CString& path);
void AddMaterialsDocument(CCommonXMLMaterialList::CItemList* entry);

// The kitchen catalog of that file in the catalog folder (the catalog's folder name under the
// data folder's "Catalog"), read once through the catalog cache; null when it cannot be read.
CBw7CatalogA* OpenCatalogFile(const CString& file, const CString& folder);

// The "MediaLevel" whose "IDML" is the identifier; null when none.
CXMLItem* FindMediaLevel(const CString& identifier);
void SetReferenceAttribute(CXMLItem* item, const CString& reference);

// Forgets every loaded document and cache (the library's unload, and tests).
void ResetLibraryData();

// How many times each loader read its file (tests tell a retry from a cached answer).
struct CLibraryLoadCounts
{
    int catalogsIndex = 0;
    int commonMaterials = 0;
    int archMaterials = 0;
    int userMaterials = 0;
};
const CLibraryLoadCounts& GetLibraryLoadCounts();
