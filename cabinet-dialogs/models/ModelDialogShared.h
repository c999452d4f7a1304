// What the two dialogs that choose a series from a catalog share: the catalogs offering models in
// a combo, the catalog binding of the table, a catalog photo in a picture control, and the
// library's messages.
#pragma once

#include "ModelChoice.h"

class CBw7CatalogListA;
class CComboBox;
class CXComboBox;
class CXMLTabCabinet;
class CXPhoto;

// Fills the combo with the index's kitchen catalogs that offer models ("HS" "1") and selects the
// one the door TabVar names, else the first (no notification).
void FillModelCatalogs(CXComboBox& combo, CCatalogs* index, const CTabVarView& doorTabVar);
// The catalog entry selected in the combo when it offers models: both TabVars take its "Path"
// and "File". A catalog without models is said ("IDL_NO_MODELS") and gives null, as does none.
const CXMLItem* TakeModelCatalog(CComboBox& combo, CTabVarView& doorTabVar,
                                 CTabVarView& handleTabVar);
// The table (if any) takes the index and the catalog (under the data folder, through the cache)
// and merges its groups when the catalog could be opened.
void BindTableCatalog(CXMLTabCabinet* table, CCatalogs* index, const CString& path,
                      const CString& file, CBw7CatalogListA* cache);
// Shows the item's "Photo" from the catalog's folder ("photos/door/", "photos/handle/"); a
// picture that is not there shows nothing.
void ShowCatalogPhoto(CXPhoto& photo, const CString& catalogFolder, const wchar_t* folder,
                      const CXMLItem* item);
// A message of the group "DlgLabels" with an OK button.
void ShowLibraryMessage(const wchar_t* key);
