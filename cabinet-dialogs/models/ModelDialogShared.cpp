/*
 * Carries a catalog choice between a combo, the TabVars of a dialog and its table.
 * FillModelCatalogs selects by the "Path" and "File" of the door TabVar, and TakeModelCatalog
 * writes that same pair, so a later fill can find the choice again. The other functions hand a
 * catalog to the table, a photo to its control and a labelled message to the user.
 */
#include "ModelDialogShared.h"

#include "PictureFiles.h"
#include "XComboBox.h"
#include "XPhoto.h"
#include "catalogs/CatalogPaths.h"
#include "catalogs/CatalogsIndex.h"
#include "labels/XLabels.h"
#include "services/MessageService.h"
#include "settings/Settings.h"
#include "table/TabCabinet.h"

void FillModelCatalogs(CXComboBox& combo, CCatalogs* index, const CTabVarView& doorTabVar)
{
    if (index)
        CXComboBox::SetItemListWhere(index->GetCatalogs(L"CabinetCatalog", L"kCabinet"), &combo,
                                     L"HS", L"1");
    const CString path = doorTabVar.GetAttribute("Path");
    const CString file = doorTabVar.GetAttribute("File");
    // A negative result means that no entry has this pair. An empty combo then gets -1, no
    // selection, because index 0 would name nothing.
    if (combo.SelectByAttributes(L"Path", path.Str().c_str(), L"File", file.Str().c_str(), false) <
        0)
        combo.SetCurSel(combo.GetCount() > 0 ? 0 : -1);
}

const CXMLItem* TakeModelCatalog(CComboBox& combo, CTabVarView& doorTabVar,
                                 CTabVarView& handleTabVar)
{
    const CXMLItem* entry = CXComboBox::GetItemAt(-1, &combo);
    if (!entry)
        return nullptr;
    // Tested before anything is written, so a refused catalog leaves both TabVars as they were.
    if (entry->GetAttribute(L"HS") != L"1")
    {
        ShowLibraryMessage(L"IDL_NO_MODELS");
        return nullptr;
    }
    // Both get the same pair, so door and handle name one catalog.
    for (CTabVarView* tabVar : {&doorTabVar, &handleTabVar})
    {
        tabVar->SetAttribute("File", entry->GetAttribute(L"File"));
        tabVar->SetAttribute("Path", entry->GetAttribute(L"Path"));
    }
    return entry;
}

void BindTableCatalog(CXMLTabCabinet* table, CCatalogs* index, const CString& path,
                      const CString& file, CBw7CatalogListA* cache)
{
    if (!table)
        return;
    table->SetCatalogsIndex(index);
    table->SetCatalog(path, file, g_strDataFolder, cache);
    if (table->GetCurrentCatalog())
        table->MergeCatalogGroups();
}

void ShowCatalogPhoto(CXPhoto& photo, const CString& catalogFolder, const wchar_t* folder,
                      const CXMLItem* item)
{
    const CString name =
        GetCatalogDataName(catalogFolder, CString(folder) + item->GetAttribute(L"Photo"));
    // The control would show the name of a picture that is not there; nothing is shown instead.
    bool found = false;
    // An empty name skips the lookup and leaves found false, which clears the picture.
    const CString path = name.IsEmpty() ? CString() : ResolveArchivePicture(name, found);
    photo.SetPicture(found ? path : CString());
}

void ShowLibraryMessage(const wchar_t* key)
{
    AfxMessageBox(theDlgLabelsGroup.GetLabel(key).Str().c_str(), MB_OK);
}
