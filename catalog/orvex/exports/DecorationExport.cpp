// The decoration insertion entry point: the decoration catalog read once per name (until the
// data folder changes), the table's decoration tab handed to the dialog, and the dialog's
// choice written back as the table's protocol items.
#include "OrvexExports.h"

#include "DlgOrnelInsert.h"
#include "catalogs/DecorationCatalog.h"
#include "exports/DialogExportFrame.h"
#include "library/LibraryText.h"
#include "LibraryData.h"
#include "table/TabCabinet.h"
#include "text/NumberText.h"
#include "units/OrnelUnit.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

namespace
{
// A free length in the catalog's unit when that is not the drawing unit (empty stays empty).
CString InCatalogUnit(const CString& limit)
{
    const int units = g_DecorationCatalog.GetUnits();
    if (limit.IsEmpty() || units == GetDrawingUnit())
        return limit;
    return FormatLengthInUnit(COrnelUnit(limit), units, 2);
}

// The tab's material groups, resolved in the catalog, joined to the table's material groups.
void MergeDecorationGroups(CXMLTabCabinet& table, CXMLItem* tab)
{
    CXMLDataList* groups = tab->FindChildList(L"G");
    ResolveDecorationMaterials(groups, g_DecorationCatalog.GetKindList());
    CXMLItem* category = table.GetMaterialCatalogCategory();
    if (!category || !groups)
        return;
    CXMLDataList* holders = category->GetChildList(L"Groups");
    if (CXMLItem* first = holders->GetFirstItem())
    {
        CXMLDataList* present = first->GetChildList(L"G");
        for (POSITION pos = groups->GetHeadPosition(); pos;)
        {
            const CXMLItem* group = groups->GetNext(pos);
            if (FindItemByAttribute(present, L"Layer", group->GetAttribute(L"Layer").Str().c_str()))
                continue;
            CXMLItem* added = g_DecorationCatalog.CreateItem(L"G");
            added->SetAttributes(group);
            AddItemToList(added, present);
        }
        return;
    }
    CXMLItem* holder = holders->CreateNamedItem(L"Groups");
    AddItemToList(holder, holders);
    for (POSITION pos = groups->GetHeadPosition(); pos;)
        AddItemToList(groups->GetNext(pos)->Clone(holder), holder->GetChildList(L"G"));
}
} // namespace

int DlgOrnelInsert(const CString& folder, const CString& file, CString& table, const bool& modify)
{
    COrvexDialogFrame frame;
    EnsureMediaLevels();
    OpenDecorationCatalog(folder + L"/" + file);

    CXMLTabCabinet cabinetTable;
    cabinetTable.LoadFromString(table);
    CXMLItem* tab = cabinetTable.FindOrCreateTab(L"Accesory", L"kOrnel", L"ORN", L"ORN");

    CDlgOrnelInsert dialog;
    dialog.m_strCatalogFolder = folder;
    dialog.m_pLayout = FindMediaLevel(L"Ornel");
    dialog.m_pCatalog = &g_DecorationCatalog;
    dialog.m_pTab = tab;
    InsertionProtocol::SBaseInformation base = InsertionProtocol::ReadBaseInformation(cabinetTable);
    base.limitLeft = InCatalogUnit(base.limitLeft);
    base.limitRight = InCatalogUnit(base.limitRight);
    InsertionProtocol::GiveBaseInformation(dialog, base);
    dialog.m_bPhotoStatus = InsertionProtocol::ReadPhotoStatus(cabinetTable);
    dialog.m_bModify = modify;
    if (dialog.DoModal() != IDOK)
        return 0;

    InsertionProtocol::WriteResult(cabinetTable, InsertionProtocol::ResultOf(dialog));
    if (CXMLItem* accessory =
            FindItemByAttribute(cabinetTable.GetTabList(false), L"Category", L"Accesory"))
        MergeDecorationGroups(cabinetTable, accessory);
    InsertionProtocol::WriteCatalogPath(cabinetTable, dialog.m_strCatalogFolder);
    table = cabinetTable.GetXML();
    return static_cast<int>(dialog.m_nStatus);
}
