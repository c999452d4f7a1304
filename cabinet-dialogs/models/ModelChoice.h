// What the model dialogs share: picture names for models, finishes and doors, completing a
// series' entries from the catalog, copying a finish's material groups into a cabinet table, and
// writing the chosen doors and handle into the table's door and handle TabVars. Free functions
// over the catalog, the table and plain items; none keeps state.
//
// Catalog layout they read: the "Models" category's "I" items are models, each model's "I"
// items its variants (finishes); a variant holds "Category" items of K "DoorCatalog" (door
// entries and door finish "Style"s), "CabinetCatalog" (carcase finish "Style"s) and
// "HandleCatalog" (handle kinds holding handles).
#pragma once

#include "CString.h"
#include "xml/XMLItemPointer.h"

class CBw7CatalogA;
class CCatalogs;
class CCommonXMLMaterial;
class CXMLDataList;
class CXMLItem;

using CTabVarView = CXMLItemPointerBase<CXMLItem>;

// "common/material/high/" + the material's texture ("A_41"), the material looked up by name in
// the catalog's kinds, then in the common materials; empty when neither holds it.
CString GetMaterialPicturePath(CBw7CatalogA* catalog, CCommonXMLMaterial* common,
                               const CString& material);

// The picture of the catalog's door entry (its "DoorCatalog" kind item of K = kind, its entry of
// that ID): "Catalog/<folder>/photos/door/" + the entry's "Photo", resolved in the archives.
// Empty when the kind or the entry is missing.
CString GetDoorPicturePath(CBw7CatalogA* catalog, const CString& folder, const CString& kind,
                           const CString& id);

// Gives every model the picture of its door and every variant and carcase finish the picture of
// its material, in memory only, so the thumbnail lists have something to show.
void AssignModelPhotos(CXMLDataList* models, CBw7CatalogA* catalog, CCommonXMLMaterial* common,
                       const CString& folder);

// Entries of the kind items without "Name" or "Photo" take them from the catalog item that the
// category's ("DoorCatalog" or "HandleCatalog") reference of the same "ID" stands for; a name is
// taken in every language the item has.
void CompleteNamesAndPhotos(CXMLDataList* kinds, CBw7CatalogA* catalog, const CString& category);

// Each source group's "Layer" and "Material" into the table group of that layer (appended when
// the table has none); the rest of an existing group is kept.
void CopyStyleGroups(const CXMLDataList* source, CXMLDataList* tableGroups, CBw7CatalogA* catalog);

// Appends the door entries to the door TabVar's "I" list (emptied by the caller), each as the
// catalog's door it names (a deep copy with its inherited Vars) when the catalog has it, with
// "bUse" "1", its kind, and the handle's "ID" as "IDH". An entry without an "ID" stands for its
// first "I" child; without one it is not written.
void WriteModelDoors(CTabVarView& doorTabVar, const CXMLDataList* entries, CBw7CatalogA* catalog,
                     const CXMLItem* handle);

// The handle TabVar's first item (made with K "kHandle" when there is none) takes the handle
// ID and is filled from the catalog's handles; the item and the TabVar take the door TabVar's
// "Path" and "File".
void WriteModelHandle(CTabVarView& handleTabVar, CTabVarView& doorTabVar, const CString& handleId,
                      CBw7CatalogA* catalog, CCatalogs* index);

// The five ids a model choice hands the host ("StyleID", "FrontNumberID", "FinishDoorID",
// "FinishCaseID", "HandleNumberID").
struct SModelIds
{
    CString style, frontNumber, finishDoor, finishCase, handleNumber;
};

class CXMLTabCabinet;

// What OK of a dialog that chose a series from a catalog writes (none owned; the door TabVar's
// "I" list has been emptied).
struct SSeriesChoice
{
    CTabVarView* doorTabVar = nullptr;
    CTabVarView* handleTabVar = nullptr;
    const CXMLDataList* doorEntries = nullptr; // the series' door entries, as chosen
    const CXMLDataList* doorList = nullptr;    // the variant's own door entries
    const CXMLItem* handle = nullptr;
    const CXMLItem* carcase = nullptr;
    const CXMLItem* variant = nullptr;
    CBw7CatalogA* catalog = nullptr;
    CCatalogs* index = nullptr;
    CXMLTabCabinet* table = nullptr;
};

// Writes the doors and the handle; then, when the table has material groups and a door list is
// given, empties the groups and makes them again from the series' door finish (the first "Style"
// of the door entries' "DoorCatalog" category), the handle's and the carcase finish's groups,
// completed from the catalog's materials, and sets the ids as found. False when the groups were
// not rebuilt (the dialog then closes at once).
bool WriteSeriesChoice(const SSeriesChoice& choice, SModelIds& ids);

// Small lookups the dialogs share.
// The variant's "Category" of that K; null when missing.
CXMLItem* FindVariantCategory(const CXMLItem* variant, const wchar_t* kind);
// The first child of that element name; null when none.
CXMLItem* FirstChildItem(const CXMLItem* owner, const wchar_t* elementName);
