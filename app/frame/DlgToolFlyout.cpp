/*
 * Shows a small popup of command buttons under a launcher and hides it by timer. A static table
 * gives each kind its dialog template, label group and buttons; CreateFlyout makes the window and
 * fills the command list, and must succeed before ShowFlyout is called. Showing refreshes the
 * button states, the first paint starts the timer, and each tick either prolongs the showing or
 * hides the flyout. A click hides it and sends the command synchronously to the main window; the
 * project flyout first asks for a print kind when its print button is pressed.
 */
#include "DlgToolFlyout.h"

#include "DlgSelectPrint.h"

#include "BwDialogBar.h"
#include "MainFrameHost.h"
#include "MainWindowIds.h"
#include "WndPlane.h"
#include "ui/App.h"
#include "ui/CursorPosition.h"
#include "ui/ToolTip.h"

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

namespace
{
// The flyouts' hiding told to a test: with VLCR_FLYOUT_EVENTS naming a file, each timer asked
// ("timer <ms>"), each tick ("tick inside" or "tick outside") and each hiding ("hide") is
// appended to it as a line, so a check reads the program's own order of events and intervals,
// not the wall clock of a loaded machine.
void TellFlyoutEvent(const std::string& event)
{
    // The file is opened in append mode and closed again for each event, so a line can be read as
    // soon as the event has happened. Without the variable nothing is written.
    if (const char* path = std::getenv("VLCR_FLYOUT_EVENTS"))
        std::ofstream(path, std::ios::app) << event << '\n';
}

// Position i here belongs to row i of a flyout's table: the same index binds the control,
// recognises its click and picks its command.
constexpr int kButtonIds[] = {IDC_TOOL_BUTTON1, IDC_TOOL_BUTTON2, IDC_TOOL_BUTTON3,
                              IDC_TOOL_BUTTON4, IDC_TOOL_BUTTON5};

struct SFlyoutTable
{
    UINT templateId;
    const wchar_t* labelGroup;
    std::vector<CDlgToolFlyout::SButton> buttons;
};

const SFlyoutTable& FlyoutTable(EToolFlyout kind)
{
    // In the order of the kinds.
    static const SFlyoutTable tables[] = {
        {IDD_TOOL_PROJECT,
         L"ProjectTool",
         {{138, L"IDT_NEW", ID_FILE_NEW},
          {139, L"IDT_OPEN", ID_FILE_OPEN},
          {132, L"IDT_SAVE", ID_FILE_SAVE},
          {141, L"IDT_PRINT", ID_FILE_PRINT_PREVIEW},
          {234, L"IDT_SAVE_IMG", ID_SAVE_IMAGE}}},
        {IDD_TOOL_ARCH,
         L"ArchTool",
         {{134, L"IDT_ARCH", ID_DRAW_WALLS},
          {197, L"IDT_WIZARD", ID_ROOM_WIZARD},
          {232, L"IDT_PILLAR", ID_INSERT_PILLAR},
          {142, L"IDT_DOOR", ID_INSERT_DOOR},
          {143, L"IDT_WINDOW", ID_INSERT_WINDOW}}},
        {IDD_TOOL_EDIT_ARCH,
         L"EditArchTool",
         {{254, L"IDT_EDIT_DOOR", ID_EDIT_DOOR},
          {255, L"IDT_MOVE_DOOR", ID_MOVE_DOOR},
          {257, L"IDT_EDIT_WINDOW", ID_EDIT_WINDOW},
          {256, L"IDT_MOVE_WINDOW", ID_MOVE_WINDOW}}},
        {IDD_TOOL_INSERT,
         L"InsertTool",
         {{133, L"IDT_INSERT", ID_INSERT_CABINET},
          {149, L"IDT_INSERT_APP", ID_INSERT_APPLIANCE},
          {166, L"IDT_INSERT_ACC", ID_INSERT_ACCESSORY}}},
        {IDD_TOOL_EDIT,
         L"EditTool",
         {{198, L"IDT_EDIT_UNIT", ID_EDIT_UNIT},
          {248, L"IDT_EDIT_APP", ID_EDIT_APPLIANCE},
          {249, L"IDT_EDIT_ACC", ID_EDIT_ACCESSORY}}},
        {IDD_TOOL_PAINT,
         L"PaintTool",
         {{147, L"IDT_CHANGE_STYLE", ID_CHANGE_STYLE},
          {266, L"IDT_UNIT_MATERIALS", ID_UNIT_MATERIALS},
          {146, L"IDT_WALL_MATERIAL", ID_WALL_MATERIAL},
          {145, L"IDT_FLOOR_MATERIAL", ID_FLOOR_MATERIAL},
          {265, L"IDT_2D_COLOR", ID_2D_COLORS}}},
        {IDD_TOOL_VIEWS,
         L"ViewsTool",
         {{225, L"IDT_CHANGE_VIEW", ID_CHANGE_VIEW},
          {228, L"IDT_SAVE_VIEW", ID_SAVE_VIEW},
          {227, L"IDT_LOAD_VIEW", ID_LOAD_VIEW}}},
    };
    // The kind's number is the row index, so a kind added to or moved in EToolFlyout needs its row
    // at the same place. Insert is 3 and picks the fourth row, IDD_TOOL_INSERT.
    return tables[static_cast<int>(kind)];
}
} // namespace

void CDlgExtendTool::PlaceTool(CWnd* flyout)
{
    // Without both windows there is nothing to measure, and the flyout stays where it is.
    if (!flyout || !flyout->GetSafeHwnd() || !m_pLauncher || !m_pLauncher->GetSafeHwnd())
        return;
    CRect launcher;
    m_pLauncher->GetWindowRect(&launcher);
    CRect own;
    flyout->GetWindowRect(&own);
    // A launcher with left 100 and bottom 60 puts the flyout's top left corner at 100, 62.
    flyout->MoveWindow(launcher.left, launcher.bottom + 2, own.Width(), own.Height());
}

CDlgToolFlyout::CDlgToolFlyout(UINT templateId, const wchar_t* labelGroup,
                               std::vector<SButton> buttons, CWnd* launcher)
    : CDialog(templateId, launcher), CDlgExtendTool(launcher), m_strLabelGroup(labelGroup),
      m_table(std::move(buttons))
{
    // m_Buttons and kButtonIds hold five entries and the loops run to the table's size, so a
    // longer table is cut: of seven rows the first five stay.
    if (m_table.size() > 5)
        m_table.resize(5);
}

CDlgToolFlyout::CDlgToolFlyout(EToolFlyout kind, CWnd* launcher)
    : CDlgToolFlyout(FlyoutTable(kind).templateId, FlyoutTable(kind).labelGroup,
                     FlyoutTable(kind).buttons, launcher)
{
}

BOOL CDlgToolFlyout::CreateFlyout()
{
    if (!Create(m_nIDTemplate, m_pLauncher))
        return FALSE;
    // Emptied first, so that a repeated call does not append the commands twice and shift them
    // against the buttons.
    m_Commands.RemoveAll();
    for (const SButton& button : m_table)
        m_Commands.Add(button.command);
    return TRUE;
}

void CDlgToolFlyout::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    // Only as many controls are bound as the table has rows. The four-button EditArch flyout
    // leaves m_Buttons[4] without a window.
    for (int i = 0; i < GetButtonCount(); ++i)
        DDX_Control(dx, kButtonIds[i], m_Buttons[i]);
}

BOOL CDlgToolFlyout::OnInitDialog()
{
    // The base call comes first because it runs the data exchange that attaches m_Buttons; the
    // icon, frame and text calls below need those windows.
    CDialog::OnInitDialog();
    const XLabels::CGroup group = LabelGroup(m_strLabelGroup);
    for (int i = 0; i < GetButtonCount(); ++i)
    {
        CWinXPButtonST& button = m_Buttons[i];
        button.SetIcon(m_table[i].icon);
        button.SetRounded(true);
        button.SetFrameColors(RGB(196, 222, 240), RGB(17, 54, 102));
        // A key without text keeps the template's (empty) text: the icon alone shows.
        const CString text = GetLabelText(m_table[i].labelKey, group);
        if (!text.IsEmpty())
            button.SetWindowText(text);
    }
    PlaceTool(this);
    return TRUE;
}

// Falls back to the launcher's top-level window when the application has no main window. The
// result can still be null, so callers check it.
CWnd* CDlgToolFlyout::GetMainWindow() const
{
    if (CWnd* main = AfxGetMainWnd())
        return main;
    return m_pLauncher ? m_pLauncher->GetTopLevelParent() : nullptr;
}

void CDlgToolFlyout::UpdateButtonStates(CCmdTarget* target)
{
    // Bounded by both lists, because m_Commands is filled apart from the table and is still empty
    // until CreateFlyout has finished.
    for (int i = 0; i < GetButtonCount() && i < m_Commands.GetSize(); ++i)
    {
        if (!m_Buttons[i].GetSafeHwnd())
            continue;
        m_Buttons[i].EnableWindow(AfxIsCommandEnabled(target, m_Commands[i]));
    }
}

void CDlgToolFlyout::ShowFlyout()
{
    // Position and button states are worked out anew at each showing, since the launcher may have
    // moved and a command's handler can come and go, as with the active view.
    PlaceTool(this);
    if (CWnd* main = GetMainWindow())
        UpdateButtonStates(main);
    // The launcher's tooltip would cover the first item. The main window keeps the focus, so
    // its keys work on while the flyout shows and after it. A timer left from an earlier showing
    // must not tick before the paint starts it again: the pointer is on the launcher then, and
    // the tick would hide the flyout as it comes.
    AfxHideToolTips();
    HoldLaunchersToolTip(true);
    StopHideTimer();
    ShowWindow(SW_SHOWNOACTIVATE);
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

BOOL CDlgToolFlyout::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // BN_CLICKED is 0, so commands that are not button notifications can pass this test too; the
    // comparison with the control IDs sorts them out and the rest goes to the base class.
    if (HIWORD(wParam) == BN_CLICKED)
        for (int i = 0; i < GetButtonCount(); ++i)
            if (LOWORD(wParam) == kButtonIds[i])
            {
                OnToolButton(i);
                return TRUE;
            }
    return CDialog::OnCommand(wParam, lParam);
}

void CDlgToolFlyout::HideFlyout()
{
    // Asked before the window is hidden, so that hiding an already hidden flyout records no event.
    if (IsWindowVisible())
        TellFlyoutEvent("hide");
    // Hidden before the timer is stopped: OnPaint starts the timer only for a visible window, so a
    // later paint cannot set it running again.
    ShowWindow(SW_HIDE);
    StopHideTimer();
    HoldLaunchersToolTip(false);
}

void CDlgToolFlyout::OnCancel()
{
    // The base handler is not called, so the window is only hidden and can be shown again.
    HideFlyout();
}

void CDlgToolFlyout::HoldLaunchersToolTip(bool hold)
{
    // The launcher's tooltip would be drawn over the first item: a pointer resting on the
    // launcher after its click, or moving on it, would bring it back a moment later.
    if (auto* launcher = dynamic_cast<CWndPlane*>(m_pLauncher))
        launcher->HoldToolTip(hold);
}

void CDlgToolFlyout::OnToolButton(int index)
{
    // Hidden before the command is sent, because SendMessage returns only when the command has
    // finished, and a dialog or tool would otherwise run with the flyout still showing. Members
    // are used again afterwards, so a command must not destroy this flyout.
    HideFlyout();
    if (index >= 0 && index < m_Commands.GetSize())
        if (CWnd* main = GetMainWindow())
            main->SendMessage(WM_COMMAND, MAKEWPARAM(m_Commands[index], 0), 0);
    OnOK();
}

void CDlgToolFlyout::OnPaint()
{
    // Constructed before the visibility test, because it validates the update region; returning
    // without it would bring the paint message back again and again.
    CPaintDC dc(this);
    if (!IsWindowVisible())
        return;
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    // Two bevels: button face and dark shadow outside, highlight and dark shadow one inside.
    auto bevel = [&dc](const CRect& r, COLORREF topLeft, COLORREF bottomRight)
    {
        // The top and left lines stop one pixel short and leave the corners to the other colour:
        // at a width of 100 the top line covers 0 to 98 and the right line column 99.
        dc.FillSolidRect(r.left, r.top, r.Width() - 1, 1, topLeft);
        dc.FillSolidRect(r.left, r.top, 1, r.Height() - 1, topLeft);
        dc.FillSolidRect(r.right - 1, r.top, 1, r.Height(), bottomRight);
        dc.FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, bottomRight);
    };
    bevel(client, GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_3DDKSHADOW));
    CRect inner = client;
    inner.DeflateRect(1, 1);
    bevel(inner, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_3DDKSHADOW));
    // Each visible repaint sets the wait back to the full first delay, even when the shorter one
    // was running.
    StartHideTimer(kFirstDelay);
}

void CDlgToolFlyout::OnTimer(UINT_PTR id)
{
    if (id != kHideTimer)
        return;
    POINT pointer{};
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    // A pointer position that cannot be read counts as outside, so the flyout hides. Painted at 0
    // ms, with the pointer inside at 2000 and gone by 2300, it hides at the tick at 2500.
    const bool inside =
        GetPointerScreenPos(pointer) && client.PtInRect(CPoint(pointer.x, pointer.y));
    TellFlyoutEvent(inside ? "tick inside" : "tick outside");
    if (inside)
    {
        StartHideTimer(kNextDelay);
        return;
    }
    HideFlyout();
}

void CDlgToolFlyout::StartHideTimer(UINT elapse)
{
    m_nTimerElapse = elapse;
    // Setting a timer with the same ID replaces the running one, so there is at most one hide
    // timer.
    SetTimer(kHideTimer, elapse);
    TellFlyoutEvent("timer " + std::to_string(elapse));
}

void CDlgToolFlyout::StopHideTimer()
{
    m_nTimerElapse = 0;
    KillTimer(kHideTimer);
}

bool CDlgToolFlyout::GetPointerScreenPos(POINT& point) const
{
    return AfxGetCursorScreenPos(&point) != FALSE;
}

CDlgProjectTool::CDlgProjectTool(CWnd* launcher) : CDlgToolFlyout(EToolFlyout::Project, launcher)
{
}

void CDlgProjectTool::OnToolButton(int index)
{
    // The command is checked along with the position, so a changed command list gets the plain
    // behaviour instead of the print question.
    if (index != 3 || m_Commands.GetSize() < 4 || m_Commands[3] != ID_FILE_PRINT_PREVIEW)
    {
        CDlgToolFlyout::OnToolButton(index);
        return;
    }
    HideFlyout();
    // On cancel the stored kind stays as it was and no command is sent; the flyout is already
    // hidden.
    int kind = GetMainFrameHost().GetPrintKind();
    if (RunPrintChoice(kind) != IDOK)
        return;
    CWnd* main = GetMainWindow();
    if (main)
    {
        main->Invalidate();
        main->UpdateWindow();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Stored before the command is sent, so that its handler finds the new kind at the host.
    GetMainFrameHost().SetPrintKind(kind);
    if (main)
        main->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_PREVIEW, 0), 0);
    OnOK();
}

int CDlgProjectTool::RunPrintChoice(int& kind)
{
    CDlgSelectPrint dialog(GetMainWindow());
    const int result = static_cast<int>(dialog.DoModal());
    // Written only on IDOK; after a cancel the caller's value is unchanged.
    if (result == IDOK)
        kind = dialog.m_nPrintKind;
    return result;
}
