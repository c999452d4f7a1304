/*
 * Browses cabinets and built-in appliances in three panels that share one area, and starts the
 * placement. A tab change leads through ShowCurrentTab to FillBrowser, which binds the tab's
 * catalog and reference, shows the panel that fits its category and announces the selection
 * through the search box. The m_pShown members and m_strShownKind record what the search box and
 * the panels hold, so they must change together with each refill. OnInitDialog creates the panels
 * before it binds the table, because FillBrowser shows and fills them.
 */
#include "DlgTabInsertCabinet.h"

#include "BoxFill.h"
#include "BuiltInIcons.h"
#include "CabinetTabDialogs.h"
#include "InsertCabinetIds.h"
#include "InsertCabinetPictures.h"
#include "InsertChoice.h"
#include "InsertionPictures.h"
#include "PanelIds.h"
#include "ScreenPlacement.h"
#include "catalogs/CatalogsIndex.h"
#include "catalogs/CatalogsOverlay.h"
#include "labels/XLabels.h"
#include "text/NumberText.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <algorithm>

namespace
{
// Ignores case, so "cabinetcatalog" also matches L"CabinetCatalog".
bool Is(const CString& a, const wchar_t* b)
{
    return a.CompareNoCase(b) == 0;
}

} // namespace

// A top of -1 marks that no place is remembered yet; OnInitDialog then leaves the dialog where it
// opened.
CRect CDlgTabInsertCabinet::s_rcWindow(-1, -1, -1, -1);

CDlgTabInsertCabinet::CDlgTabInsertCabinet() : CDlgTabCabinetBase(IDD_DLG_TAB_INSERT_CABINET) {}

CDlgTabInsertCabinet::~CDlgTabInsertCabinet() = default;

BOOL CDlgTabInsertCabinet::OnInitDialog()
{
    CDlgTabCabinetBase::OnInitDialog();
    // Registered before the table is bound, so a change during binding finds it in place. Up and
    // down go opposite to the flag: while a second cabinet is allowed they are disabled. The
    // lambda captures this, so it must not be called once the dialog is gone.
    m_tabs.GetState().SetSecondCabinetOffHandler(
        [this](bool secondAllowed)
        {
            EnablePlacement(true);
            m_pad.EnableUpDown(!secondAllowed);
        });
    m_comboCatalogs.ShowWindow(SW_HIDE);

    m_pad.m_bClickable = false;
    m_pad.CreateOverPlaceholder(IDC_INSERT_PAD_PLACE, this, IDC_INSERT_PAD_PLACE);
    m_distances.CreateOverPlaceholder(IDC_INSERT_DISTANCES_PLACE, this,
                                      IDC_INSERT_DISTANCES_PLACE);
    if (m_pad.m_btnUp.GetSafeHwnd())
    {
        m_pad.m_btnUp.ShowWindow(SW_HIDE);
        m_pad.m_btnDown.ShowWindow(SW_HIDE);
    }
    // Any photo status other than 0 gives the manual button the photo icon; the Invalidate that
    // follows makes the button repaint with it.
    if (m_pTable && ParseInteger(m_pTable->GetUIVar(InsertionProtocol::kPhotoStatus)) != 0)
        m_pad.m_btnManual.SetIconFromBits(PhotoModeIcon());
    if (m_pad.m_btnManual.GetSafeHwnd())
        m_pad.m_btnManual.Invalidate();
    m_pad.EnableControls(m_bHasBase);
    // The limits are written into controls of the distances panel, so its window has to be created
    // first.
    m_distances.SetDlgItemText(IDC_DIST_LEFT, m_strLimitLeft.Str().c_str());
    m_distances.SetDlgItemText(IDC_DIST_RIGHT, m_strLimitRight.Str().c_str());

    // Has to come before LayoutControls, which gives the panels their area, and before
    // ShowCurrentTab, which fills them.
    CreatePanels();

    if (s_rcWindow.top != -1)
        MoveToRemembered(*this, s_rcWindow);
    LayoutControls();

    BindTable(true);
    // When the second cabinet is on, its tab is visited first so that it gets its catalog,
    // reference and panel contents too; the dialog then opens on the first tab. Selecting a tab by
    // code sends no TCN_SELCHANGE, hence the direct calls of ShowCurrentTab.
    if (m_tabs.GetState().GetCount() > 1 && m_tabs.GetState().IsTabOn(1))
    {
        m_tabs.SetCurSel(1);
        ShowCurrentTab();
        m_tabs.SetCurSel(0);
    }
    else if (m_tabs.GetState().GetCount() > 0)
        m_tabs.SetCurSel(0);
    ShowCurrentTab();

    m_btnMouldings.ShowWindow(SW_SHOW);
    m_btnDoors.ShowWindow(SW_SHOW);
    m_btnMeasures.ShowWindow(SW_SHOW);
    return TRUE;
}

void CDlgTabInsertCabinet::SetUpHiddenPanel(CDlgChildLevels& panel, CChildCatalog& catalog,
                                            CXMLItem* layout, int ownId)
{
    // The callers pass one object twice, as its levels part and as its catalog part. The layout is
    // assigned ahead of SetUpPanel so that it is available during the set-up. The panel then stays
    // hidden until FillBrowser shows the one for the current tab.
    panel.m_pDescription = layout;
    SetUpPanel(panel, catalog, ownId);
    panel.ShowWindow(SW_HIDE);
}

void CDlgTabInsertCabinet::CreatePanels()
{
    // Numbers and the tab strip are handed over before the panels are set up. Each panel gets an
    // ID of its own, by which OnNotify tells their notifications apart.
    m_panelFirst.m_strPanelNumber = L"1";
    m_panelSecond.m_strPanelNumber = L"2";
    m_panelFirst.m_pTabs = &m_tabs;
    m_panelSecond.m_pTabs = &m_tabs;
    SetUpHiddenPanel(m_panelFirst, m_panelFirst, m_pLevelCabinet1, IDC_INSERT_PANEL_PLACE);
    SetUpHiddenPanel(m_panelSecond, m_panelSecond, m_pLevelCabinet2, IDC_INSERT_SECOND_PANEL);
    SetUpHiddenPanel(m_panelAppliance, m_panelAppliance, m_pLevelAppliance,
                     IDC_INSERT_APPLIANCE_PANEL);
}

void CDlgTabInsertCabinet::LayoutControls()
{
    // A size message may come before the controls are created; there is nothing to move then.
    if (!m_photo.GetSafeHwnd())
        return;
    // The client size: the window's size less its frame, whatever the frame is here.
    CRect client;
    GetClientRect(&client);
    const int w = client.Width();
    const int h = client.Height();
    // Runs first because the photo's rectangle is read right after it and decides how wide the tab
    // strip and the list area may be.
    PlacePhotoColumn(w, {&m_longText, &m_search, &m_distances});
    const CRect photo = ChildRect(*this, m_photo);
    const CRect cancel = ChildRect(*this, m_btnCancel);
    MoveChild(m_btnCancel, w - cancel.Width() - 8, h - cancel.Height() - 8, cancel.Width(),
           cancel.Height());
    const CRect pad = m_pad.GetSafeHwnd() ? ChildRect(*this, m_pad) : CRect();
    if (m_pad.GetSafeHwnd())
        MoveChild(m_pad, pad.left, h - cancel.Height() - pad.Height() - 10, pad.Width(),
               pad.Height());
    const CRect strip = ChildRect(*this, m_tabs);
    // This is a right edge, not a width: with a client width of 700, a strip starting at 8 and a
    // photo 200 wide it is 488, which makes the strip 480 wide.
    const int stripRight = w - strip.left - photo.Width() - 4;
    MoveChild(m_tabs, strip.left, strip.top, stripRight - strip.left, strip.Height());
    const CRect combo = ChildRect(*this, m_comboCatalogs);
    MoveChild(m_comboCatalogs, combo.left, combo.top, stripRight - combo.left, combo.Height());

    // The list area: from the first panel's place down to just above the pad.
    if (m_panelFirst.GetSafeHwnd())
    {
        const CRect list = ChildRect(*this, m_panelFirst);
        const int bottom = h - cancel.Height() - pad.Height() - 4;
        // The bottom never rises above the top: with the list at 120 and a computed bottom of 80
        // the area gets height 0 instead of a negative one.
        const CRect area(list.left, list.top, stripRight, std::max<int>(list.top, bottom));
        // The first panel was set up with the placeholder's ID, so the lookup may return the panel
        // itself, which the loop below moves anyway.
        if (CWnd* holder = GetDlgItem(IDC_INSERT_PANEL_PLACE); holder && holder != &m_panelFirst)
            holder->MoveWindow(&area);
        // All three get the same area, so changing tabs only needs showing and hiding. The casts
        // give the list one element type, as the panels are of different classes.
        for (CDlgChildLevels* panel : {static_cast<CDlgChildLevels*>(&m_panelFirst),
                                       static_cast<CDlgChildLevels*>(&m_panelSecond),
                                       static_cast<CDlgChildLevels*>(&m_panelAppliance)})
            if (panel->GetSafeHwnd())
                panel->MoveWindow(&area);
        m_panelFirst.LayoutPanel();
        m_panelSecond.LayoutPanel();
        m_panelAppliance.LayoutPanel();
    }
    MoveChild(m_btnCancel, w - cancel.Width() - 8, h - cancel.Height() - 8, cancel.Width(),
           cancel.Height());
    Invalidate();
}

void CDlgTabInsertCabinet::OnGetMinMaxInfo(MINMAXINFO* info)
{
    // Serves until the photo, pad and distances panel exist, since Windows asks for the limits
    // during creation already.
    info->ptMinTrackSize = {370, 400};
    if (m_photo.GetSafeHwnd() && m_distances.GetSafeHwnd() && m_pad.GetSafeHwnd())
    {
        const CRect distances = ChildRect(*this, m_distances);
        const CRect pad = ChildRect(*this, m_pad);
        const CRect cancel = ChildRect(*this, m_btnCancel);
        // With a distances panel 150 wide and a pad ending at 200 the width may not fall below
        // 374.
        info->ptMinTrackSize = {distances.Width() + pad.right + 24,
                                distances.bottom + cancel.Height() + 36};
    }
}

void CDlgTabInsertCabinet::ShowCurrentTab()
{
    if (ShowTabCatalogs())
        FillBrowser();
}

void CDlgTabInsertCabinet::FillBrowser()
{
    // Both tabs are asked for before the current one is read; for a cabinet the tab of the other
    // part is written to further down and has to exist by then.
    if (m_pTable)
    {
        m_pTable->GetFirstTab();
        m_pTable->GetSecondTab();
    }
    CXMLTabCabinet::CItemTab* tab = GetCurrentTab();
    if (!tab || !m_pTable)
        return;
    m_slide.SetFolder(m_pTable->GetTabPhotoFolder(tab));
    // Read before anything below can bind a reference, because the end of the method treats a tab
    // that came with one differently from a tab that has just received its default.
    const bool wasBound = tab->GetReference() != nullptr;
    CBw7CatalogA* catalog = EnsureTabCatalog(m_pTable, tab);

    const CString category = tab->GetAttribute(L"Category");
    const CString kind = tab->GetAttribute(L"Kind");
    CXMLDataList* groups = catalog ? catalog->GetCategoryGroupItems(category, kind) : nullptr;
    CXMLDataList* references = catalog ? catalog->GetCategoryReferences(category) : nullptr;

    // Anything but "1" counts as second, even a missing attribute. An appliance tab can therefore
    // be second as well, which is why the search box filter below tests the category too.
    const bool second = tab->GetAttribute(L"Cabinet") != L"1";
    if (!Is(category, L"CabinetCatalog"))
    {
        m_panelFirst.ShowWindow(SW_HIDE);
        m_panelSecond.ShowWindow(SW_HIDE);
        m_panelAppliance.ShowWindow(SW_SHOW);
        m_pActivePanel = &m_panelAppliance;
        m_panelAppliance.m_pCatalog = catalog;
    }
    else
    {
        m_panelAppliance.ShowWindow(SW_HIDE);
        CDlgChildCabinet& shown = second ? m_panelSecond : m_panelFirst;
        CDlgChildCabinet& hidden = second ? m_panelFirst : m_panelSecond;
        shown.ShowWindow(SW_SHOW);
        hidden.ShowWindow(SW_HIDE);
        m_comboCatalogs.EnableWindow(!second);
        // The two parts of a cabinet come from one catalog.
        CXMLTabCabinet::CItemTab* other = second ? m_pTable->GetFirstTab() : m_pTable->GetSecondTab();
        // Works in both directions: whichever cabinet tab is on show passes its catalog on to the
        // other one.
        other->SetAttribute(L"Path", tab->GetAttribute(L"Path"));
        other->SetAttribute(L"File", tab->GetAttribute(L"File"));
        m_pTable->SetTabCatalog(catalog, other);
        m_pActivePanel = &shown;
        m_panelFirst.m_pCatalog = catalog;
        m_panelSecond.m_pCatalog = catalog;
    }
    SetTabPhotoFolders(*m_pActivePanel, *m_pTable, tab);
    // Selects the slot of m_pShownGroups, so that a hidden panel keeps its own record and need not
    // be refilled when it returns with the same groups.
    const int panelIndex = m_pActivePanel == &m_panelFirst ? 0 : m_pActivePanel == &m_panelSecond ? 1 : 2;

    // The search combo changed here is not the user's choice: its notifications wait until the
    // selection is announced below (the edit field's text change would bind the refill's entry).
    CQuietSearch quiet(m_bQuietSearch);
    if (!catalog)
    {
        // Clearing the records along with the contents forces a refill as soon as the tab has a
        // catalog again.
        m_pShownReferences = nullptr;
        m_strShownKind.Empty();
        m_search.ResetContent();
        m_pActivePanel->FillLevel(0, nullptr, true, false);
        m_pShownGroups[panelIndex] = nullptr;
        return;
    }
    if (Is(category, L"CabinetCatalog") && second)
    {
        CXComboBox::SetItemListWhere2(references, &m_search, L"Is2", L"1", L"K",
                                      kind.Str().c_str(), L"ID");
        // The box now holds the second-cabinet entries only, so the record is cleared and the
        // first tab will refill it even if its references are the same list.
        m_pShownReferences = nullptr;
    }
    else if (references != m_pShownReferences || kind != m_strShownKind)
    {
        // A change of kind alone refills as well, since one reference list serves several kinds
        // and the box shows those of one.
        CXComboBox::SetItemListWhereAttr(references, &m_search, L"K", kind.Str().c_str(), L"ID");
        m_pShownReferences = references;
    }
    m_strShownKind = kind;

    if (tab->GetReference())
    {
        // A negative result means that the tab's reference is not among the entries for its kind.
        // The first entry is then selected and bound to the tab; in an empty box the selection
        // becomes -1.
        if (CXComboBox::SelectItem(&m_search, tab->GetReference(), false) < 0)
        {
            m_search.SetCurSel(m_search.GetCount() > 0 ? 0 : -1);
            if (CXMLItem* first = CXComboBox::GetItemAt(0, &m_search))
                m_pTable->SetTabReference(first, tab);
        }
    }
    else
        BindDefaultReference(m_pTable, m_pCatalogs, tab);

    if (groups != m_pShownGroups[panelIndex])
    {
        // A different group list means different contents, so the panel starts again from level 0
        // and the new list is recorded.
        m_pActivePanel->FillLevel(0, groups, true, false);
        m_pShownGroups[panelIndex] = groups;
    }
    else if (wasBound)
    {
        // The panel already holds these groups and the tab came with a reference, so it is enough
        // to lead the levels down to that item.
        m_pActivePanel->SelectItemPath(ReferencedCatalogItem(tab),
                                        m_pActivePanel->GetLevelCount() - 1, false);
        // Quiet mode must end before the announcement, because OnCommand swallows all
        // notifications of the search box while it lasts.
        quiet.End();
        NotifySelChange(&m_search);
        return;
    }
    // Brings the box in line with the reference by its ID text, which also covers a default bound
    // just above. The -1 searches from the first entry; without a match the selection stays as it
    // is.
    if (!tab->GetAttribute(L"Reference").IsEmpty())
        m_search.SelectString(-1, tab->GetAttribute(L"Reference").Str().c_str());
    quiet.End();
    NotifySelChange(&m_search);
}

bool CDlgTabInsertCabinet::OnSetDefault()
{
    auto* panel = dynamic_cast<CDlgLevels*>(m_pActivePanel);
    CXMLTabCabinet::CItemTab* tab = GetCurrentTab();
    if (!panel || !m_pCatalogs || panel->GetLevelCount() == 0)
        return false;
    const CXMLItem* entry = panel->GetLevelItem(panel->GetLevelCount() - 1, -1);
    // The default goes into the loaded index first, as the overlay saved below is written from
    // that index. No save is tried when it cannot be set.
    if (!SetTabDefaultModel(m_pCatalogs, tab, entry))
        return false;
    CString failure;
    if (SaveCatalogsIndexOverlay(*m_pCatalogs, &failure))
        return true;
    // OnNotify ignores the return value, so this message is how the user learns that saving
    // failed.
    AfxMessageBox(failure.Str().c_str(), MB_OK);
    return false;
}

BOOL CDlgTabInsertCabinet::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    // Drops every notification of the search box, not just selection changes, while FillBrowser
    // refills it; otherwise a text change from the refill would act as a choice.
    if (id == IDC_INSERT_SEARCH && m_bQuietSearch)
        return TRUE;
    if (id == IDC_INSERT_SEARCH && code == CBN_SELCHANGE)
        return OnSearchSelChange(), TRUE;
    if (id == IDC_INSERT_SEARCH && code == CBN_EDITCHANGE)
        return OnSearchEditChange(), TRUE;
    if (id == IDC_INSERT_CATALOGS && code == CBN_SELCHANGE)
        return TRUE; // the combo stays hidden: it only holds the catalogs of the current tab
    return CDlgTabCabinetBase::OnCommand(wParam, lParam);
}

BOOL CDlgTabInsertCabinet::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    const int id = static_cast<int>(wParam);
    const UINT code = header->code;
    bool handled = true;
    // Of the tab strip's notifications only the change of tab is taken here; the next branch sends
    // the others to the base class.
    if (id == IDC_INSERT_TABS && code == TCN_SELCHANGE)
        ShowCurrentTab();
    else if (id == IDC_INSERT_TABS)
        handled = false;
    else if ((id == IDC_INSERT_PANEL_PLACE || id == IDC_INSERT_APPLIANCE_PANEL ||
              id == IDC_INSERT_SECOND_PANEL) &&
             code == kLevelsLastSelected)
        OnLevelSelected();
    else if (id == IDC_INSERT_PANEL_PLACE && code == kLevelsSetDefault)
        OnSetDefault();
    else if (id == IDC_INSERT_PAD_PLACE && code == kPadLeft)
        OnPadSide(true);
    else if (id == IDC_INSERT_PAD_PLACE && code == kPadRight)
        OnPadSide(false);
    else if (id == IDC_INSERT_PAD_PLACE && code == kPadUp)
        Place(EInsertionStatus::kAbove);
    else if (id == IDC_INSERT_PAD_PLACE && code == kPadDown)
        Place(EInsertionStatus::kBelow);
    else if (id == IDC_INSERT_PAD_PLACE && code == kPadManual)
        Place(EInsertionStatus::kByMouse);
    else if (id == IDC_INSERT_PAD_PLACE && code == kPadPreview)
        Place(EInsertionStatus::kCentre);
    else if (id == IDC_INSERT_DISTANCES_PLACE && code == kDistancesTakeBack)
        Place(EInsertionStatus::kTakeBack);
    else if (id == IDC_INSERT_DISTANCES_PLACE && code == kDistancesLimit)
        Place(EInsertionStatus::kLimit);
    else if (id == IDC_INSERT_DISTANCES_PLACE && code == kDistancesPickBase)
        Place(EInsertionStatus::kPickBase);
    else
        handled = false;
    if (handled)
    {
        *result = 0;
        // TRUE ends the routing of the message, so the base class does not see a notification
        // handled above.
        return TRUE;
    }
    return CDlgTabCabinetBase::OnNotify(wParam, lParam, result);
}
