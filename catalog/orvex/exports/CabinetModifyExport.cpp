// The cabinet modification entry point: the shared cabinet table takes the placed cabinet's
// text, its first cabinet tab is bound to its catalog and reference and made whole, the
// modification dialog runs on it, and after OK the changed table goes back.
#include "OrvexExports.h"

#include "CabinetTabDialogs.h"
#include "DlgTabCabinetModification.h"
#include "catalogs/CatalogCache.h"
#include "catalogs/CatalogQueries.h"
#include "catalogs/CatalogsIndex.h"
#include "catalogs/VarLabels.h"
#include "exports/DialogExportFrame.h"
#include "LibraryData.h"
#include "table/TabCabinet.h"
#include "table/TabCabinetBuild.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <cstdio>

namespace
{
bool Refuse(const char* reason)
{
    std::fprintf(stderr, "DlgOrnelModUnit: %s\n", reason);
    return false;
}
} // namespace

bool DlgOrnelModUnit(CString& table, const CString& baseFolder)
{
    COrvexDialogFrame frame;
    EnsureMediaLevels();
    EnsureGridValues();
    EnsureCatalogsIndex();
    // A text that does not parse leaves an empty table, whose cabinet tab names no catalog.
    if (!g_CabinetTable.LoadFromString(table))
        g_CabinetTable.LoadFromString(CString(L"<Root/>"));
    SetVarLabels(GetCatalogLabelTable(), g_CabinetTable);
    PrepareTableLabels(&g_CabinetTable);

    CXMLTabCabinet::CItemTab* tab = g_CabinetTable.GetFirstTab();
    tab->SetAttribute(L"Name", L"Cabinet");
    const CString path = tab->GetAttribute(L"Path");
    const CString file = tab->GetAttribute(L"File");
    g_CabinetTable.SetCatalog(path, file, baseFolder, &g_CatalogList);
    if (path.IsEmpty() || file.IsEmpty())
        g_CabinetTable.SetCurrentCatalog(nullptr);
    CBw7CatalogA* catalog = g_CabinetTable.GetCurrentCatalog();
    if (!catalog)
        return Refuse("the cabinet's catalog cannot be opened");
    CXMLItem* reference = FindItemByAttribute(catalog->GetCategoryReferences(L"CabinetCatalog"), L"ID",
                                              tab->GetAttribute(L"Reference"));
    if (!CatalogItemOf(reference))
        return Refuse("the catalog does not hold the cabinet's reference");
    g_CabinetTable.SetTabCatalog(catalog, tab);
    g_CabinetTable.SetTabReference(reference, tab);
    RebuildCabinetTab(g_CabinetTable, &g_Catalogs, tab);
    CXMLItem* cabinetVar = g_CabinetTable.GetCabinetTabVar(tab);
    g_CabinetTable.GatherItemVars(cabinetVar, false);
    g_CabinetTable.GatherItemMods(cabinetVar, false);
    g_CabinetTable.GatherItemOptions(cabinetVar, false);

    CDlgTabCabinetModification dialog;
    dialog.m_pTable = &g_CabinetTable;
    dialog.m_pCatalogs = &g_Catalogs;
    dialog.m_pGridValues = &g_GridValues;
    dialog.m_panelCabinet.m_pDescription = FindMediaLevel(L"1");
    dialog.m_panelAppliance.m_pDescription = FindMediaLevel(L"3");
    if (dialog.DoModal() != IDOK)
        return false;
    // OK without a change hands the table back as it came: the cabinet is rebuilt as it stands,
    // without what preparing and confirming would write into its table (its tab named after the
    // model, its use marked, the lists gathered from its item, a second cabinet tab).
    if (!dialog.ChangedOnOK())
        return true;

    if (g_CabinetTable.GetCurrentCatalog())
        g_CabinetTable.MergeCatalogGroups();
    table = g_CabinetTable.GetXML();
    return true;
}
