// The appliance entry points: inserting a free-standing appliance and changing a placed one,
// both on the library's appliance table, whose first "Tab" is the appliance.
#include "OrvexExports.h"

#include "DlgTabInsertAppliance.h"
#include "DlgTabModifyAppliance.h"
#include "catalogs/CatalogCache.h"
#include "catalogs/CatalogsIndex.h"
#include "catalogs/VarLabels.h"
#include "exports/DialogExportFrame.h"
#include "LibraryData.h"
#include "table/TabCabinet.h"
#include "text/NumberText.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <cstdio>

namespace
{
// The appliance table takes the caller's text, with its variable labels bound.
void LoadApplianceTable(const CString& text)
{
    // Loading comes first because the two label steps work on the table's new content.
    g_ApplianceTable.LoadFromString(text);
    SetVarLabels(GetCatalogLabelTable(), g_ApplianceTable);
    PrepareTableLabels(&g_ApplianceTable);
}

// Null when the table has no tab list, when the list gives no first item, or when that item is of
// another class; both entry points test for it.
CXMLTabCabinet::CItemTab* FirstTab()
{
    const CXMLDataList* tabs = g_ApplianceTable.GetTabList(false);
    return tabs ? dynamic_cast<CXMLTabCabinet::CItemTab*>(tabs->GetFirstItem()) : nullptr;
}

// Why an entry point gave false without a dialog, for whoever reads the log.
void LogRefusal(const char* entryPoint, const char* reason)
{
    std::fprintf(stderr, "%s: %s\n", entryPoint, reason);
}
} // namespace

// The table text is both input and output: it is replaced only after OK, so a refusal or a
// cancelled dialog leaves the caller's text as it was.
bool DlgTabInsertAppliance(const CString& path, const CString& file, CString& table,
                           const CString& baseFolder)
{
    // The dialog picks the catalog itself, by kind: the caller's catalog and base folder are not
    // needed.
    (void)path;
    (void)file;
    (void)baseFolder;
    // Declared first and so destroyed last, after the dialog below.
    COrvexDialogFrame frame;
    EnsureMediaLevels();
    EnsureGridValues();
    EnsureCatalogsIndex();
    CXMLItem* level = FindMediaLevel(L"3");
    // Tested before loading, so this refusal leaves the shared table untouched too.
    if (!level)
    {
        LogRefusal("DlgTabInsertAppliance", "the appliance browser (media level 3) is missing");
        return false;
    }
    LoadApplianceTable(table);
    CXMLTabCabinet::CItemTab* tab = FirstTab();
    if (!tab)
        tab = g_ApplianceTable.GetApplianceTab();
    // Variables that came with the text are dropped for the new choice; DlgOrnelModAppliance keeps
    // them.
    tab->GetChildList(L"TabVar")->RemoveAll();

    CDlgTabInsertAppliance dialog;
    // The dialog works on the shared table itself, and the tab belongs to that table, so the table
    // must not be reloaded while the dialog is in use.
    dialog.m_pTab = tab;
    dialog.m_pTable = &g_ApplianceTable;
    dialog.m_pCatalogCache = &g_CatalogList;
    dialog.m_pCatalogs = &g_Catalogs;
    dialog.m_pGridLook = &g_GridValues;
    dialog.m_panel.m_pDescription = level;
    InsertionProtocol::GiveBaseInformation(
        dialog, InsertionProtocol::ReadBaseInformation(g_ApplianceTable));
    if (dialog.DoModal() != IDOK)
        return false;

    // Clearing comes before the writes below, so it cannot remove anything they add.
    g_ApplianceTable.ClearUIVars();
    InsertionProtocol::WriteResult(g_ApplianceTable, InsertionProtocol::ResultOf(dialog));
    g_ApplianceTable.MergeCatalogGroups();
    // The reference is read from the tab after the dialog has closed, so it is the one the tab
    // holds after OK.
    InsertionProtocol::WriteReference(g_ApplianceTable, tab->GetAttribute(L"Reference"));
    table = g_ApplianceTable.GetXML();
    return true;
}

// Unlike insertion, this needs a tab that is already there: it makes none, gives the dialog no
// base information and writes no insertion result or merged groups afterwards.
bool DlgOrnelModAppliance(CString& table)
{
    COrvexDialogFrame frame;
    EnsureMediaLevels();
    EnsureGridValues();
    EnsureCatalogsIndex();
    LoadApplianceTable(table);
    CXMLTabCabinet::CItemTab* tab = FirstTab();
    // The null test must stay first, as the category is read through the tab. Case is ignored in
    // the comparison.
    if (!tab || tab->GetAttribute(L"Category").CompareNoCase(L"ApplianceCatalog") != 0)
    {
        LogRefusal("DlgOrnelModAppliance", "the table's first tab is not an appliance");
        return false;
    }
    CXMLItem* level = FindMediaLevel(L"3");
    // By now the shared table already holds the caller's text, but the caller's own string is
    // still unchanged.
    if (!level)
    {
        LogRefusal("DlgOrnelModAppliance", "the appliance browser (media level 3) is missing");
        return false;
    }

    CDlgTabModifyAppliance dialog;
    dialog.m_pCatalogCache = &g_CatalogList;
    dialog.m_pTab = tab;
    dialog.m_pTable = &g_ApplianceTable;
    dialog.m_pCatalogs = &g_Catalogs;
    dialog.m_pGridLook = &g_GridValues;
    dialog.m_panel.m_pDescription = level;
    if (dialog.DoModal() != IDOK)
        return false;

    g_ApplianceTable.ClearUIVars();
    InsertionProtocol::WriteReference(g_ApplianceTable, tab->GetAttribute(L"Reference"));
    // Taken last, so that the text includes the cleared variables and the reference just written.
    table = g_ApplianceTable.GetXML();
    return true;
}
