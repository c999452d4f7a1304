/*
 * Runs the bottom bar: it builds the camera buttons and the speed slider, forwards presses to the
 * main window and keeps the controls in place when the bar is sized. Sizing reads the present
 * rectangles from the windows, lets LayOutBottomBar compute new ones and moves the windows there.
 * The rotate buttons also depend on m_b3DButtons, which the base class consults through
 * IsButtonAllowed. The speed factor lives in the main frame host; the slider reads it once at
 * set-up and writes it on each scroll.
 */
#include "DlgBarBottom.h"

#include "MainFrameHost.h"
#include "MainWindowIds.h"
#include "ui/App.h"

#include <cmath>

namespace
{
// The buttons; a press sends the command on to the main window.
const BwDialogBar::SImageButton kButtons[] = {
    {IDC_BOTTOM_MOVE_LEFT, 204, L"Move Left", L"IDT_MOV_L", ID_CAMERA_MOVE_LEFT},
    {IDC_BOTTOM_MOVE_RIGHT, 202, L"Move Right", L"IDT_MOV_R", ID_CAMERA_MOVE_RIGHT},
    {IDC_BOTTOM_ROTATE_LEFT, 216, L"Rotate Left", L"IDT_ROT_L", ID_CAMERA_ROTATE_LEFT},
    {IDC_BOTTOM_ROTATE_RIGHT, 217, L"Rotate Right", L"IDT_ROT_R", ID_CAMERA_ROTATE_RIGHT},
    {IDC_BOTTOM_ZOOM_IN, 221, L"Zoom In", L"IDT_ZOOM_IN", ID_CAMERA_ZOOM_IN},
    {IDC_BOTTOM_ZOOM_OUT, 222, L"Zoom Out", L"IDT_ZOOM_OUT", ID_CAMERA_ZOOM_OUT},
    {IDC_BOTTOM_HOME, 173, L"Home", L"IDT_HOME", ID_CAMERA_HOME},
};
} // namespace

void CDlgBarBottom::DoDataExchange(CDataExchange* dx)
{
    BwDialogBar::DoDataExchange(dx);
    DDX_Control(dx, IDC_BOTTOM_TAB, m_Tab);
    DDX_Control(dx, IDC_BAR_SLIDER, m_Slider);
}

int CDlgBarBottom::SliderPositionOfSpeed(double speed)
{
    return static_cast<int>(std::trunc(speed)) * 10;
}

double CDlgBarBottom::SpeedOfSliderPosition(int position)
{
    return static_cast<double>(position) / 10.0;
}

BOOL CDlgBarBottom::InitBar()
{
    // The data exchange binds m_Tab and m_Slider, so it must succeed before either is used below.
    if (!UpdateData(FALSE))
        return FALSE;
    const XLabels::CGroup group = LabelGroup(L"BottomBar");
    for (const SImageButton& button : kButtons)
        AddImageButton(button, group);
    Enable3DButtons(false); // the program starts in the 2D plan
    m_Tab.ShowWindow(SW_HIDE);
    m_Slider.SetTicFreq(10);
    // The range is set before the position because a slider clamps its position to the range.
    // Positions 10 to 90 stand for factors 1.0 to 9.0; a stored factor of 12 would give 120 and
    // end at 90.
    m_Slider.SetRange(10, 90);
    m_Slider.SetPos(SliderPositionOfSpeed(GetMainFrameHost().GetSpeedFactor()));
    return TRUE;
}

void CDlgBarBottom::Enable3DButtons(bool enable)
{
    // The flag is kept as well as the window state: OnUpdateCmdUI asks IsButtonAllowed again and
    // would otherwise undo the change made here.
    m_b3DButtons = enable;
    for (int id : {IDC_BOTTOM_ROTATE_LEFT, IDC_BOTTOM_ROTATE_RIGHT})
        if (CVlButton* button = GetImageButton(id))
            button->EnableWindow(enable);
}

bool CDlgBarBottom::IsButtonAllowed(int controlId) const
{
    if (controlId == IDC_BOTTOM_ROTATE_LEFT || controlId == IDC_BOTTOM_ROTATE_RIGHT)
        return m_b3DButtons;
    return true;
}

BOOL CDlgBarBottom::HasCommandHandler(UINT nID) const
{
    // The first test accepts the control ids of the table, the second the camera commands
    // themselves. The range relies on the numeric order of the command ids, so renumbering them
    // changes what the bar claims.
    return GetButtonCommand(static_cast<int>(nID)) != 0 ||
           (nID >= ID_CAMERA_MOVE_RIGHT && nID <= ID_CAMERA_ZOOM_OUT);
}

void CDlgBarBottom::OnCommandHandler(UINT nID)
{
    // A button's press comes as its control id; the commands themselves may come too.
    SendCommandOn(nID);
    // Home is left out of the repaint under both of its ids. The window is checked after the send,
    // since the command has run by then.
    if (nID != IDC_BOTTOM_HOME && nID != ID_CAMERA_HOME && GetSafeHwnd())
        Invalidate();
}

void CDlgBarBottom::OnHScroll(UINT code, UINT position, CWnd* scrollBar)
{
    if (scrollBar && scrollBar->GetDlgCtrlID() == IDC_BAR_SLIDER)
    {
        // The position is read from the control because the message carries one only for the thumb
        // codes, not for arrow or page steps.
        GetMainFrameHost().SetSpeedFactor(SpeedOfSliderPosition(m_Slider.GetPos()));
        if (CWnd* main = AfxGetMainWnd() ? AfxGetMainWnd() : GetParent())
            main->SetFocus();
        return;
    }
    BwDialogBar::OnHScroll(code, position, scrollBar);
}

SBottomBarLayout CDlgBarBottom::CurrentLayout() const
{
    SBottomBarLayout l;
    l.moveLeft = GetControlRect(IDC_BOTTOM_MOVE_LEFT);
    l.moveRight = GetControlRect(IDC_BOTTOM_MOVE_RIGHT);
    l.rotateLeft = GetControlRect(IDC_BOTTOM_ROTATE_LEFT);
    l.rotateRight = GetControlRect(IDC_BOTTOM_ROTATE_RIGHT);
    l.zoomIn = GetControlRect(IDC_BOTTOM_ZOOM_IN);
    l.zoomOut = GetControlRect(IDC_BOTTOM_ZOOM_OUT);
    l.home = GetControlRect(IDC_BOTTOM_HOME);
    l.tab = GetControlRect(IDC_BOTTOM_TAB);
    l.slider = GetControlRect(IDC_BAR_SLIDER);
    l.plus = GetControlRect(IDC_BOTTOM_PLUS);
    l.minus = GetControlRect(IDC_BOTTOM_MINUS);
    return l;
}

void CDlgBarBottom::Apply(const SBottomBarLayout& l)
{
    // The new rectangles are all computed before the first window moves, so the order here does
    // not matter. An id without a control is skipped.
    const std::pair<int, const CRect*> places[] = {
        {IDC_BOTTOM_MOVE_LEFT, &l.moveLeft},   {IDC_BOTTOM_MOVE_RIGHT, &l.moveRight},
        {IDC_BOTTOM_ROTATE_LEFT, &l.rotateLeft}, {IDC_BOTTOM_ROTATE_RIGHT, &l.rotateRight},
        {IDC_BOTTOM_ZOOM_IN, &l.zoomIn},       {IDC_BOTTOM_ZOOM_OUT, &l.zoomOut},
        {IDC_BOTTOM_HOME, &l.home},            {IDC_BOTTOM_TAB, &l.tab},
        {IDC_BAR_SLIDER, &l.slider},           {IDC_BOTTOM_PLUS, &l.plus},
        {IDC_BOTTOM_MINUS, &l.minus},
    };
    for (const auto& [id, rect] : places)
        if (CWnd* child = GetControl(id))
            child->MoveWindow(rect);
}

void CDlgBarBottom::OnSize(UINT type, int cx, int cy)
{
    BwDialogBar::OnSize(type, cx, cy);
    // Sizes arriving while the bar is hidden or before its template controls exist are ignored;
    // OnBarInitialUpdate makes up for them.
    if (GetSafeHwnd() && IsWindowVisible() && GetDlgItem(IDC_BOTTOM_MOVE_LEFT))
        Apply(LayOutBottomBar(CurrentLayout(), cx));
}

void CDlgBarBottom::OnBarInitialUpdate()
{
    CRect client;
    GetClientRect(&client);
    // Calls the handler directly with the present client size, as no new size message need come
    // once the bar is shown.
    OnSize(0, client.Width(), client.Height());
}
