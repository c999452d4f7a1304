/*
 * Hosts two panels in the same place, one for single doors and one for a whole series, and shows
 * the one that belongs to the current tab. The series panel edits m_working, a private copy filled
 * from the table's stored "Models" category or else from the catalog index. OnOK follows
 * m_bSeries: it applies one panel and then moves or removes the table's series data to suit. The
 * working copy has to be filled before the series panel is created.
 */
#include "DlgSelectInsertSeries.h"

#include "BuiltInIcons.h"
#include "InsertCabinetIds.h"
#include "catalogs/CatalogsIndex.h"
#include "labels/XLabels.h"
#include "table/TabCabinet.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <initializer_list>

namespace
{
// The "Models" category of the catalog's index entry; looked up only, never made.
const CXMLItem* FindIndexModels(CCatalogs* catalogs, const CXMLItem* tab)
{
    const CXMLItem* entry = catalogs->FindCatalog(tab->GetAttribute(L"Path"), tab->GetAttribute(L"File"));
    return entry ? FindItemByAttribute(entry->FindChildList(L"Category"), L"Kind", L"Models")
                 : nullptr;
}
} // namespace

CDlgSelectInsertSeries::CDlgSelectInsertSeries()
    : CDialog(IDD_DLG_SELECT_INSERT_SERIES), m_working(std::make_unique<CXMLItem>())
{
}

CDlgSelectInsertSeries::~CDlgSelectInsertSeries() = default;

void CDlgSelectInsertSeries::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_SERIES_TABS, m_tabs);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
}

BOOL CDlgSelectInsertSeries::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_btnOK.SetIconFromBits(BuiltInOkIcon());
    m_btnCancel.SetIconFromBits(BuiltInCancelIcon());
    m_tabs.InsertItem(0, theDlgLabelsGroup.GetLabel(L"IDL_DOORS").Str().c_str());

    // Both panels get the same pointers before either window is created.
    for (CSeriesPanel* panel : std::initializer_list<CSeriesPanel*>{&m_panelDoors, &m_panelSeries})
    {
        panel->m_pCatalogs = m_pCatalogs;
        panel->m_pCatalog = m_pCatalog;
        panel->m_pDoorList = m_pDoorList;
        panel->m_pTable = m_pTable;
    }
    m_panelDoors.m_pTab = m_pTab;
    m_panelDoors.CreateOverPlaceholder(IDC_SERIES_PANEL_PLACE, this, IDC_SERIES_PANEL_PLACE);
    // The panel keeps this pointer while the dialog fills the item further down. That works
    // because Assign changes the item's content and m_working itself is not replaced.
    m_panelSeries.m_pWorking = m_working.get();

    if (m_pCatalogs && m_pTab)
    {
        const CXMLItem* entry =
            m_pCatalogs->FindCatalog(m_pTab->GetAttribute(L"Path"), m_pTab->GetAttribute(L"File"));
        // A catalog without an index entry offers no series, just like one whose "HS" is not "1".
        const bool offersSeries = entry && entry->GetAttribute(L"HS").CompareNoCase(L"1") == 0;
        if (offersSeries)
            m_tabs.InsertItem(1, theDlgLabelsGroup.GetLabel(L"IDL_MODELS").Str().c_str());
        m_working->SetDocument(m_pCatalogs);
        const CXMLItem* stored = m_pTable ? m_pTable->FindModelsCategory() : nullptr;
        // A stored series counts only while the catalog still offers series. Otherwise the stored
        // category is passed over, the working copy comes from the index and the dialog opens on
        // the doors.
        if (stored && offersSeries)
        {
            m_working->Assign(stored);
            m_bSeries = true;
            m_tabs.SetCurSel(1);
        }
        else
        {
            // Without an index entry's series the working copy starts empty.
            if (const CXMLItem* models = FindIndexModels(m_pCatalogs, m_pTab))
                m_working->Assign(models);
            m_bSeries = false;
            m_tabs.SetCurSel(0);
        }
    }
    // Created only now, so the panel finds the working copy already filled.
    m_panelSeries.CreateOverPlaceholder(IDC_SERIES_PANEL_PLACE, this, IDC_SERIES_PANEL_PLACE);
    m_panelSeries.ShowWindow(SW_HIDE);
    ShowPanelOfTab();
    return TRUE;
}

void CDlgSelectInsertSeries::ShowPanelOfTab()
{
    // Index 1 exists only when the catalog offers series, so with the doors tab alone, or with no
    // selection (-1), the doors panel is shown.
    m_bSeries = m_tabs.GetCurSel() > 0;
    m_panelSeries.ShowWindow(m_bSeries ? SW_SHOW : SW_HIDE);
    m_panelDoors.ShowWindow(m_bSeries ? SW_HIDE : SW_SHOW);
}

void CDlgSelectInsertSeries::OnOK()
{
    if (m_bSeries)
    {
        // Has to come first: it produces the Door and Handle TabVars that the steps below move
        // into the tab, and it must finish with the working copy before that is assigned to the
        // table.
        m_panelSeries.Apply();
        if (m_pTable)
        {
            CXMLItem* models = m_pTable->GetModelsCategory();
            models->Assign(m_working.get());
            models->SetAttribute(L"Kind", L"");
        }
        if (m_pTab && m_pTable)
        {
            CXMLItem* doorTabVar = m_pTable->GetDoorTabVar();
            // The doors are handed from the table's top-level TabVar to the tab's own one. The
            // source is cleared only after the copy, so the doors are not kept in both places.
            m_pTable->GetDoorsTabVar(m_pTab)->Assign(doorTabVar);
            doorTabVar->Clear();
            CXMLItem* handleTabVar = m_pTable->GetHandleTabVar();
            CXMLItem* category = m_pTable->GetHandleCatalogCategory();
            if (handleTabVar && category)
            {
                CXMLDataList* items = category->GetChildList(L"I");
                items->DeleteAll();
                const CXMLDataList* handles = handleTabVar->FindChildList(L"I");
                // The category ends up with exactly one "I". Of three handles only the first is
                // copied; with no handle the new item stays blank.
                CXMLItem* copy = AddItemToList(items->CreateNamedItem(L"I"), items);
                if (const CXMLItem* first = handles ? handles->GetFirstItem() : nullptr)
                    copy->Assign(first);
                // Cleared last, since the item copied above belongs to this TabVar.
                handleTabVar->Clear();
            }
        }
    }
    else
    {
        m_panelDoors.Apply();
        // Choosing door by door drops the stored series, so it no longer brings up the series tab
        // at the next opening.
        if (m_pTable)
            RemoveItem(m_pTable->GetModelsCategory()) ;
    }
    CDialog::OnOK();
}

BOOL CDlgSelectInsertSeries::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // A tab change arrives as a notification after the new tab has become current, so
    // ShowPanelOfTab can simply ask for the selection.
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (static_cast<int>(wParam) == IDC_SERIES_TABS && header->code == TCN_SELCHANGE)
    {
        *result = 0;
        ShowPanelOfTab();
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}
