// The placement page's life: construction, its controls, the set-up of their looks and the
// routing of their notifications.
#include "ui/PlacementPage.h"

#include "model/WizardBuffer.h"
#include "resources/PlacementResourceIds.h"
#include "resources/WizardResourceIds.h"
#include "ui/Dialog.h"
#include "ui/Gdi.h"
#include "xml/XMLLists.h"

namespace
{
// The tab strip is grown by a pixel on each side once per process (its frame would otherwise
// show under the white frame of the element controls).
bool g_tabsGrown = false;
} // namespace

// One page object serves every step, so no buffer is tied to the engine here; Refresh hands it the
// current one each time a step is shown.
CDlgChildPage7_Irr::CDlgChildPage7_Irr()
    : CWizardPage(IDD_WIZARD_PAGE7), m_nDrawingUnit(GetDrawingUnit())
{
    m_Engine.SetBuffer(nullptr);
}

// The preview holds a bare pointer to m_Footprints. That list is declared after m_Preview and so
// destroyed before it, hence the pointer is cleared first. CObList does not delete the objects it
// points to, so the list is emptied through ClearFootprints.
CDlgChildPage7_Irr::~CDlgChildPage7_Irr()
{
    m_Preview.m_pUnits = nullptr;
    ClearFootprints(m_Footprints);
}

// Binds the members to the template's controls. The photo list m_Units is absent because
// OnInitDialog creates it at run time.
void CDlgChildPage7_Irr::DoDataExchange(CDataExchange* dx)
{
    CWizardPage::DoDataExchange(dx);
    DDX_Control(dx, IDC_PLC_POSITION, m_Positions);
    DDX_Control(dx, IDC_PLC_SIZE, m_Sizes);
    DDX_Control(dx, IDC_PLC_FRAME, m_Frame);
    DDX_Control(dx, IDC_PLC_CENTRE_CAPTION, m_CentreLabel);
    DDX_Control(dx, IDC_PLC_CENTRE, m_Centre);
    DDX_Control(dx, IDC_PLC_APPLIANCE1, m_Appliance1);
    DDX_Control(dx, IDC_PLC_APPLIANCE2, m_Appliance2);
    DDX_Control(dx, IDC_PLC_LEFT_CAPTION, m_LeftLabel);
    DDX_Control(dx, IDC_PLC_UPPER, m_Upper);
    DDX_Control(dx, IDC_PLC_LOWER, m_Lower);
    DDX_Control(dx, IDC_PLC_LEFT, m_Left);
    DDX_Control(dx, IDC_PLC_BACKGROUND, m_Background);
    DDX_Control(dx, IDC_PLC_TABS, m_Tabs);
    DDX_Control(dx, IDC_PLC_MENU, m_Menu);
    DDX_Control(dx, IDC_PLC_PREVIEW, m_Preview);
}

BOOL CDlgChildPage7_Irr::OnInitDialog()
{
    // Must come first: the dialog's initial data exchange attaches the control members to their
    // windows, and the calls below need those windows.
    CWizardPage::OnInitDialog();
    const CString face = FaceName();
    m_Title.SetTextFont(150, face, false);
    for (CStaticColor* caption : {&m_Text, &m_LeftLabel, &m_CentreLabel})
    {
        caption->SetTextFont(80, face, false);
        caption->SetBkColor(RGB(255, 255, 255));
    }
    m_Title.SetBkColor(RGB(255, 255, 255));
    for (CRadioButtonColor* choice : {&m_Upper, &m_Lower})
    {
        choice->SetTextFont(80, face, false);
        choice->m_crBackground = RGB(255, 255, 255);
    }

    // The unit photos: a list made at run time over its placeholder, just above it.
    CRect place(0, 0, 10, 10);
    // GetWindowRect gives screen coordinates while a child is created in client ones, hence the
    // conversion. Without a placeholder the 10 by 10 rectangle stays.
    if (CWnd* placeholder = GetDlgItem(IDC_PLC_UNITS_PLACE))
    {
        placeholder->GetWindowRect(&place);
        ScreenToClient(&place);
    }
    // There is no WS_VISIBLE, so the list stays hidden until something shows it.
    m_Units.Create(WS_CHILD | WS_TABSTOP | WS_BORDER | LVS_ICON | LVS_SINGLESEL, place, this,
                   IDC_PLC_UNITS);
    // Dialog tabbing follows the Z order, so this also gives the list its place in the tab order
    // next to the placeholder. The zeros are ignored because of SWP_NOMOVE and SWP_NOSIZE.
    if (CWnd* placeholder = GetDlgItem(IDC_PLC_UNITS_PLACE))
        m_Units.SetWindowPos(placeholder, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // Entries sorted by their captions from the highest down.
    m_Units.m_nSortMode = 2;
    m_Units.m_bDrag = false;
    m_Units.m_bPhotoView = false;
    m_Units.m_pCache = &m_PhotoCache;
    m_Units.SetImageSize(46, 46);

    // The add and delete icons: a strip of 19-pixel images keyed by magenta.
    m_MenuImages.Create(IDB_WIZARD_MENU_ICONS, 19, 1, RGB(255, 0, 255));
    m_Menu.m_pImages = &m_MenuImages;
    m_Menu.m_nButtons = 2;
    m_Menu.m_crBackground = RGB(255, 255, 255);
    m_Menu.LayoutButtons();
    m_Menu.Invalidate();
    m_Menu.LoadButtonIcons();

    m_Tabs.SetTabColor(RGB(255, 255, 255));
    m_Tabs.Invalidate();
    CRect tabs;
    m_Tabs.GetWindowRect(&tabs);
    ScreenToClient(&tabs);
    if (!g_tabsGrown)
    {
        // Each side moves out by one, so a strip of 100 by 20 becomes 102 by 22.
        tabs.InflateRect(1, 1);
        g_tabsGrown = true;
    }
    m_Tabs.SetWindowPos(&CWnd::wndTop, tabs.left, tabs.top, tabs.Width(), tabs.Height(), 0);
    m_Tabs.ShowWindow(SW_SHOW);

    // Set before Refresh, which already fills the footprints through UpdatePreviewUnit.
    m_Preview.m_pUnits = &m_Footprints;
    Refresh();
    return TRUE;
}

// The element is read from the tab strip and not stored, so Refresh can select each tab in turn
// and let UpdatePreviewUnit work on it. The result can be null, and callers check for that. The
// cast is needed because GetTabItem takes a non-const control.
CXMLItem* CDlgChildPage7_Irr::CurrentElement() const
{
    return CXTabCtrl::GetTabItem(-1, const_cast<CXTabCtrl*>(&m_Tabs));
}

// An id with no control on the page is skipped.
void CDlgChildPage7_Irr::ShowControls(std::initializer_list<int> ids, bool show)
{
    for (int id : ids)
    {
        if (CWnd* control = GetDlgItem(id))
            control->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
}

void CDlgChildPage7_Irr::EnableControls(std::initializer_list<int> ids, bool enable)
{
    for (int id : ids)
    {
        if (CWnd* control = GetDlgItem(id))
            control->EnableWindow(enable);
    }
}

// Handled controls return TRUE even for codes not acted on, so the base class sees only the ids
// not listed here.
BOOL CDlgChildPage7_Irr::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    switch (id)
    {
    case IDC_PLC_SIZE:
        if (code == CBN_SELCHANGE)
        {
            // The new size has to be in the element before a place is looked for again.
            OnSizeChanged();
            LookForRoomAgain();
        }
        return TRUE;
    case IDC_PLC_POSITION:
        if (code == CBN_SELCHANGE)
            OnPositionChanged();
        return TRUE;
    case IDC_PLC_LEFT:
        // Windows sends EN_CHANGE for text set by the program too, so SetLeftText also ends up in
        // OnLeftChanged.
        if (code == EN_CHANGE)
            OnLeftChanged();
        else if (code == EN_SETFOCUS)
            RememberLeft();
        else if (code == EN_KILLFOCUS)
            OnLeftKillFocus();
        return TRUE;
    case IDC_PLC_CENTRE:
        if (code == BN_CLICKED)
            OnCentreUnderWindow();
        return TRUE;
    case IDC_PLC_CENTRE_CAPTION:
        if (code == STN_CLICKED)
            OnCentreLabelClicked();
        return TRUE;
    case IDC_PLC_MENU:
        OnMenuCommand();
        return TRUE;
    case IDC_PLC_UPPER:
        // STN_CLICKED and BN_CLICKED are both 0, so the test holds for a static or a button.
        if (code == STN_CLICKED)
            OnUpperChoice();
        return TRUE;
    case IDC_PLC_LOWER:
        if (code == STN_CLICKED)
            OnLowerChoice();
        return TRUE;
    case IDC_PLC_APPLIANCE1:
    case IDC_PLC_APPLIANCE2:
        if (code == BN_CLICKED)
            ChooseAppliance(id == IDC_PLC_APPLIANCE1 ? 1 : 2);
        return TRUE;
    default:
        return CWizardPage::OnCommand(wParam, lParam);
    }
}

BOOL CDlgChildPage7_Irr::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->idFrom == IDC_PLC_TABS && header->code == TCN_SELCHANGE)
    {
        OnTabChanged();
        *result = 0;
        return TRUE;
    }
    if (header && header->idFrom == IDC_PLC_UNITS && header->code == LVN_ITEMCHANGED)
    {
        // LVN_ITEMCHANGED also arrives when an item loses its selection. OnUnitPhotoChanged
        // returns early if nothing is selected, but LookForRoomAgain runs either way.
        OnUnitPhotoChanged();
        LookForRoomAgain();
        *result = 0;
        return TRUE;
    }
    return CWizardPage::OnNotify(wParam, lParam, result);
}

// The CPaintDC must be made even though nothing is drawn: it validates the update region, and
// without it WM_PAINT would keep coming.
void CDlgChildPage7_Irr::OnPaint()
{
    // The controls paint themselves.
    CPaintDC dc(this);
}
