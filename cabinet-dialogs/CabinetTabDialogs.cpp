/*
 * Opens the modal side dialogs of a tab and sets up the controls around them. Each Run function
 * first has the table prepare the tab's data and returns before any dialog opens if something it
 * needs is missing. Measures are edited on a copy and written back on OK, while the doors and
 * mouldings dialogs get pointers to the table and the tab and their DoModal result is not looked
 * at. The smaller helpers fill the catalog combo box, the tool buttons and the photo folders, and
 * convert child positions to client coordinates.
 */
#include "CabinetTabDialogs.h"

#include "BuiltInIcons.h"
#include "DlgLevels.h"
#include "DlgMeasures.h"
#include "DlgSelectInsertSeries.h"
#include "DlgSelectMoldings.h"
#include "InsertCabinetPictures.h"
#include "InsertChoice.h"
#include "InsertionPictures.h"
#include "SXButton.h"
#include "XComboBox.h"
#include "catalogs/CatalogsIndex.h"
#include "labels/XLabels.h"
#include "catalogs/CatalogQueries.h"
#include "library/LibraryDocuments.h"
#include "settings/Settings.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

bool RunTabMeasures(CXMLTabCabinet* table, CCatalogs* catalogs, CXMLFileGrid* gridValues,
                    CXMLTabCabinet::CItemTab* tab)
{
    CString kind;
    if (!PrepareMeasuresTabVar(table, catalogs, tab, kind))
        return false;
    CXMLDataList* tabVars = tab->GetChildList(L"TabVar");
    CXMLDataList copies;
    // The dialog edits these clones, so its Cancel needs no undo on the tab's own list.
    for (POSITION pos = tabVars->GetHeadPosition(); pos;)
        AddItemToList(tabVars->GetNext(pos)->Clone(nullptr), &copies);
    CDlgMeasures measures;
    measures.m_strKind = kind;
    measures.m_pTabVars = &copies;
    // The grid look is optional: without it m_pStyle keeps the value the dialog gave it.
    if (gridValues)
        measures.m_pStyle = CXMLFileGrid::FindTable(gridValues, L"Measures");
    if (measures.DoModal() != IDOK)
        return false;
    // The old TabVars go first, then the edited ones are cloned again, because copies is local and
    // ends with this function. A TabVar pointer taken before this call must not be used after it.
    tabVars->DeleteAll();
    for (POSITION pos = copies.GetHeadPosition(); pos;)
        AddItemToList(copies.GetNext(pos)->Clone(tab), tabVars);
    return true;
}

void RunTabSeries(CXMLTabCabinet* table, CCatalogs* catalogs, CXMLTabCabinet::CItemTab* tab,
                  CDlgLevels* panel)
{
    // The level count is tested because the last level is found by count minus one: three levels
    // ask for level 2, and none would ask for level -1.
    if (!panel || !tab || !tab->GetCatalog() || panel->GetLevelCount() == 0)
        return;
    CXMLItem* selectedEntry = panel->GetLevelItem(panel->GetLevelCount() - 1, -1);
    // The dialog only gets a pointer to this list, so it has to live until DoModal returns.
    CXMLDataList doors;
    if (!selectedEntry || !PrepareDoorList(table, tab, selectedEntry, &doors))
        return;
    CDlgSelectInsertSeries series;
    series.m_pCatalogs = catalogs;
    series.m_pCatalog = tab->GetCatalog();
    series.m_pTable = table;
    series.m_pTab = tab;
    series.m_pDoorList = &doors;
    series.DoModal();
}

void RunTabMouldings(CXMLTabCabinet* table, CCatalogs* catalogs, CXMLTabCabinet::CItemTab* tab)
{
    // A null tab gives a null catalog, so the next test covers both.
    CBw7CatalogA* catalog = tab ? tab->GetCatalog() : nullptr;
    if (!catalog || !table)
        return;
    CXMLItem* mouldings = table->GetMoldingsTabVar(tab);
    CXMLDataList* items = table->GetMoldingItems(tab);
    if (!mouldings || !items)
        return;
    // Without a referenced cabinet item the accessory step is skipped, but the dialog still opens
    // with a null cabinet entry.
    const CXMLItem* cabinetItem = ReferencedCatalogItem(tab);
    if (cabinetItem)
        table->ApplyAccessoryUse(cabinetItem, catalog, mouldings, false);
    CDlgSelectMoldings dialog;
    dialog.m_pTab = tab;
    dialog.m_pTable = table;
    dialog.m_pCatalogs = catalogs;
    dialog.m_pItems = items;
    dialog.m_pCatalog = catalog;
    dialog.m_pCabinetEntry = cabinetItem;
    // With the data folder "C:\Data" and the Path "abc" this gives "C:\Data\catalog\abc".
    dialog.m_strPhotoFolder = g_strDataFolder + L"\\catalog\\" + tab->GetAttribute(L"Path");
    dialog.m_strCatalogPath = tab->GetAttribute(L"Path");
    dialog.m_strCatalogFile = tab->GetAttribute(L"File");
    dialog.m_pReferences = catalog->GetCategoryReferences(L"MoldingCatalog");
    dialog.DoModal();
}

CString ResolveEntryReference(CXMLItem* entry, CBw7CatalogA* catalog, bool left, const CString& width)
{
    CBw7CatalogA::CI view;
    view.Attach(entry);
    // The composed ID wins. The variant is read only when that ID is empty, and a null entry
    // returns the empty ID before its attributes are touched.
    const CString id = view.ResolveReferenceID(catalog, left, width);
    if (!id.IsEmpty() || !entry)
        return id;
    return view.GetVariantID(width, !entry->GetAttribute(L"RL").IsEmpty(), left);
}

void FillTabCatalogCombo(CXComboBox& combo, CCatalogs* catalogs, CXMLTabCabinet* table,
                         CXMLTabCabinet::CItemTab* tab)
{
    combo.SetItemList(catalogs->GetCatalogs(tab->GetAttribute(L"Category"), tab->GetAttribute(L"Kind")),
                      nullptr, true);
    // True only for an existing item whose Path and File both match one entry; the null test comes
    // first because item is read in the call.
    const auto select = [&combo](const CXMLItem* item)
    {
        return item && combo.SelectByAttributes(L"Path", item->GetAttribute(L"Path").Str().c_str(),
                                                L"File", item->GetAttribute(L"File").Str().c_str(),
                                                false) >= 0;
    };
    if (!tab->GetAttribute(L"Path").IsEmpty() && !tab->GetAttribute(L"File").IsEmpty())
    {
        const bool cabinet = tab->GetAttribute(L"Kind").CompareNoCase(L"kCabinet") == 0;
        // The TabVar is looked up only if the tab's own catalog is not in the list. If both miss,
        // the first entry is shown and the tab's attributes stay as they are.
        if (select(tab) ||
            select(cabinet ? table->GetCabinetTabVar(tab) : table->GetApplianceTabVar(tab)))
            return;
        combo.SetCurSel(combo.GetCount() > 0 ? 0 : -1);
        return;
    }
    combo.SetCurSel(combo.GetCount() > 0 ? 0 : -1);
    // Null when the list is empty, and then the tab is left without a catalog.
    if (const CXMLItem* first = CXComboBox::GetItemAt(0, &combo))
    {
        tab->SetAttribute(L"Path", first->GetAttribute(L"Path"));
        tab->SetAttribute(L"File", first->GetAttribute(L"File"));
        tab->SetAttribute(L"S", first->GetAttribute(L"S"));
        tab->SetAttribute(L"Units", L"");
    }
}

void SetUpToolButtons(CSXButton& measures, CSXButton& doors, CSXButton& mouldings)
{
    measures.SetTooltipText(theDlgLabelsGroup.GetLabel(L"IDL_MEASURES").Str().c_str());
    doors.SetTooltipText(theDlgLabelsGroup.GetLabel(L"IDL_DOORS").Str().c_str());
    mouldings.SetTooltipText(theDlgLabelsGroup.GetLabel(L"IDL_MOULDING").Str().c_str());
    measures.SetIconFromBits(MeasuresIcon());
    doors.SetIconFromBits(DoorsIcon());
    mouldings.SetIconFromBits(MouldingsIcon());
}

void ShowMeasuresPicture(CSXButton& measures, bool modified)
{
    measures.SetIconFromBits(modified ? MeasuresChangedIcon() : MeasuresIcon());
    // The icon may be set before the button has a window; only the repaint needs one.
    if (measures.GetSafeHwnd())
        measures.Invalidate();
}

CRect ChildRect(CWnd& parent, CWnd& child)
{
    CRect rect;
    child.GetWindowRect(&rect);
    // Converts both corners: with the client origin at screen (100, 200), a child at (110,
    // 220)-(160, 250) becomes (10, 20)-(60, 50).
    parent.ScreenToClient(&rect);
    return rect;
}

void MoveChild(CWnd& wnd, int left, int top, int width, int height)
{
    if (wnd.GetSafeHwnd())
        wnd.MoveWindow(left, top, width, height);
}

void SetTabPhotoFolders(CDlgLevels& panel, const CXMLTabCabinet& table,
                        const CXMLTabCabinet::CItemTab* tab)
{
    CString first = table.GetTabPhotoFolder(tab);
    // An empty folder stays empty; adding the backslash would turn it into the root of the drive.
    if (!first.IsEmpty())
        first += L"\\";
    panel.SetPhotoFolders(first, g_strDataFolder + L"\\Photos\\");
}

CXMLItem* CatalogItemOf(CXMLItem* reference)
{
    // The cast also yields null for a null reference, so one test is enough.
    auto* entry = dynamic_cast<CBw7CatalogA::CItemReference*>(reference);
    return entry ? entry->GetCatalogItem() : nullptr;
}
