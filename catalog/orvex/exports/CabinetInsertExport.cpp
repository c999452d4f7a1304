// The cabinet insertion entry point: the shared cabinet table takes the caller's text, its
// catalog is opened and the table readied for a new choice, the insertion dialog runs on it,
// and after OK the table with the chosen cabinet and its protocol items goes back.
#include "OrvexExports.h"

#include "DlgTabInsertCabinet.h"
#include "catalogs/CatalogCache.h"
#include "catalogs/CatalogsIndex.h"
#include "catalogs/VarLabels.h"
#include "exports/DialogExportFrame.h"
#include "labels/XLabels.h"
#include "LibraryData.h"
#include "table/TabCabinet.h"
#include "text/NumberText.h"
#include "units/OrnelUnit.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

namespace
{
bool Is(const CString& a, const wchar_t* b)
{
    return a.CompareNoCase(b) == 0;
}

void EmptyList(CXMLItem* item, const wchar_t* name)
{
    if (CXMLDataList* list = item ? item->FindChildList(name) : nullptr)
        list->DeleteAll();
}

// The catalog of the table's first cabinet tab, else the index's default cabinet catalog, else
// the one the caller names.
void ChooseCatalog(CXMLTabCabinet& table, CString& path, CString& file)
{
    const CXMLItem* first = table.GetFirstTab();
    if (!first->GetAttribute(L"Path").IsEmpty() && !first->GetAttribute(L"File").IsEmpty())
    {
        path = first->GetAttribute(L"Path");
        file = first->GetAttribute(L"File");
    }
    else if (const CXMLItem* entry = g_Catalogs.FindDefaultByCategory(L"CabinetCatalog"))
    {
        path = entry->GetAttribute(L"Path");
        file = entry->GetAttribute(L"File");
    }
}

// The table readied for a new choice: no options, dialog categories or edited variables left
// from an earlier insertion.
void PrepareForChoice(CXMLTabCabinet& table)
{
    EmptyList(table.GetCabinetTabVar(table.InitFirstTab()), L"Option");
    EmptyList(table.GetCabinetTabVar(table.InitSecondTab()), L"Option");
    table.RemoveDialogCategories();
    if (CXMLDataList* handles = table.GetHandleCatalogItems())
        handles->DeleteAll();
    const CXMLDataList* tabs = table.GetTabList(false);
    for (POSITION pos = tabs ? tabs->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* tab = tabs->GetNext(pos);
        const CString category = tab->GetAttribute(L"Category");
        CXMLItem* tabVar = nullptr;
        if (Is(category, L"ApplianceCatalog"))
            tabVar = table.GetApplianceTabVar(tab);
        else if (Is(category, L"CabinetCatalog"))
            tabVar = table.GetCabinetTabVar(tab);
        if (!tabVar)
            continue;
        tabVar->SetAttribute(L"IsModified", L"");
        EmptyList(tabVar, L"Var");
    }
}
} // namespace

bool DlgTabInsertCabinet(const CString& path, const CString& file, CString& table,
                         const CString& baseFolder)
{
    COrvexDialogFrame frame;
    EnsureMediaLevels();
    EnsureGridValues();
    EnsureCatalogsIndex();

    // A text that does not parse starts an empty table: no tabs, so nothing to browse or
    // place (an empty text is a new table and gets its cabinet tabs).
    const bool parsed = table.IsEmpty() || g_CabinetTable.LoadFromString(table);
    if (!parsed || table.IsEmpty())
        g_CabinetTable.LoadFromString(CString(L"<Root/>"));
    SetVarLabels(GetCatalogLabelTable(), g_CabinetTable);
    PrepareTableLabels(&g_CabinetTable);

    if (parsed)
    {
        CString catalogPath = path;
        CString catalogFile = file;
        ChooseCatalog(g_CabinetTable, catalogPath, catalogFile);
        g_CabinetTable.SetCatalog(catalogPath, catalogFile, baseFolder, &g_CatalogList);
        PrepareForChoice(g_CabinetTable);
    }
    else
    {
        g_CabinetTable.SetCatalog(CString(), CString(), baseFolder, nullptr);
        g_CabinetTable.SetCurrentCatalog(nullptr);
    }

    CDlgTabInsertCabinet dialog;
    dialog.m_pTable = &g_CabinetTable;
    dialog.m_pCatalogs = &g_Catalogs;
    dialog.m_pGridValues = &g_GridValues;
    dialog.m_pLevelCabinet1 = FindMediaLevel(L"1");
    dialog.m_pLevelCabinet2 = FindMediaLevel(L"1");
    dialog.m_pLevelAppliance = FindMediaLevel(L"3");
    InsertionProtocol::GiveBaseInformation(dialog,
                                           InsertionProtocol::ReadBaseInformation(g_CabinetTable));
    if (dialog.DoModal() != IDOK)
        return false;

    g_CabinetTable.GetUIVarList(true)->DeleteAll();
    InsertionProtocol::WriteResult(g_CabinetTable, InsertionProtocol::ResultOf(dialog));
    if (g_CabinetTable.GetCurrentCatalog())
        g_CabinetTable.MergeCatalogGroups();
    InsertionProtocol::WriteWooden(g_CabinetTable, GetMeterToUnit());
    table = g_CabinetTable.GetXML();
    return true;
}
