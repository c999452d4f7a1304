/*
 * Runs the tool bar, whose buttons fall into three kinds: launchers that open a flyout, buttons
 * that send a command, and the 2D / 3D switch. OnCommandHandler sorts a press by control id into
 * one of these paths. Flyouts are made on first use, kept in one slot per launcher, and hidden
 * before another opens. m_bToolsEnabled gates the whole bar, for presses as well as for the
 * enabled state. The 2D / 3D switch changes the view manager's mode and then forces a new layout
 * of the frame.
 */
#include "DlgBarTop.h"

#include "MainFrameHost.h"
#include "MainFrm.h"
#include "MainWindowIds.h"
#include "ShellSettings.h"
#include "registry/Registry.h"
#include "ui/App.h"
#include "ui/Document.h"
#include "view/ViewManager.h"

#include <vector>

namespace
{
// The flyout launchers stand for no command of their own (0); the other buttons send theirs.
const BwDialogBar::SImageButton kButtons[] = {
    {IDC_TOP_PROJECT, 131, L"Project", L"IDT_PROJECT", 0},
    {IDC_TOP_ARCH, 134, L"Arch", L"IDT_ARCH", 0},
    {IDC_TOP_EDIT_ARCH, 252, L"Edit Arch", L"IDT_EDIT_ARCH", 0},
    {IDC_TOP_INSERT, 233, L"Insert", L"IDT_INSUNIT", 0},
    {IDC_TOP_CHANGE, 246, L"Change", L"IDT_EDIT", 0},
    {IDC_TOP_MOVE, 167, L"Move", L"IDT_MOVE", ID_MOVE},
    {IDC_TOP_ROTATE, 148, L"Rotate", L"IDT_ROTATE", ID_ROTATE},
    {IDC_TOP_DELETE, 136, L"Delete", L"IDT_ERASE", ID_DELETE},
    {IDC_TOP_TEXT, 258, L"Text", L"IDT_TEXT", ID_TEXT},
    {IDC_TOP_VIEW, IDB_VIEW_2D, L"2D / 3D", L"IDT_VIEW", 0},
    {IDC_TOP_PAINT, 194, L"Paint", L"IDT_PAINT", 0},
    {IDC_TOP_ONOFF, 188, L"ON / OFF", L"IDT_ONOFF", ID_LAYERS},
    {IDC_TOP_LIGHTS, 210, L"Lights", L"IDT_LIGHTS", ID_LIGHTS},
    {IDC_TOP_VIEWS, 225, L"Views", L"IDT_VIEWS", 0},
    {IDC_TOP_ESTIMATE, 177, L"Estimate", L"IDT_ESTIMATE", ID_ITEM_LIST},
};

// The same seven ids appear in GetFlyout, OpenFlyout and HideFlyouts; a new launcher must be added
// to all four. The answer also decides which buttons get the corner marker.
bool IsLauncher(int id)
{
    switch (id)
    {
    case IDC_TOP_PROJECT:
    case IDC_TOP_ARCH:
    case IDC_TOP_EDIT_ARCH:
    case IDC_TOP_INSERT:
    case IDC_TOP_CHANGE:
    case IDC_TOP_PAINT:
    case IDC_TOP_VIEWS:
        return true;
    default:
        return false;
    }
}

// Each id here needs a row in kButtons with a non-zero command, or its press is claimed and then
// does nothing.
bool IsCommandButton(int id)
{
    switch (id)
    {
    case IDC_TOP_MOVE:
    case IDC_TOP_ROTATE:
    case IDC_TOP_DELETE:
    case IDC_TOP_TEXT:
    case IDC_TOP_LIGHTS:
    case IDC_TOP_ONOFF:
    case IDC_TOP_ESTIMATE:
        return true;
    default:
        return false;
    }
}
} // namespace

CDlgBarTop::CDlgBarTop() = default;
CDlgBarTop::~CDlgBarTop() = default;

BOOL CDlgBarTop::InitBar()
{
    if (!UpdateData(FALSE))
        return FALSE;
    const XLabels::CGroup group = LabelGroup(L"TopBar");
    for (const SImageButton& entry : kButtons)
        if (CVlButton* button = AddImageButton(entry, group))
            button->m_bCornerMarker = IsLauncher(entry.controlId);
    // These two belong to the template and not to m_buttons, so they are reached through
    // GetDlgItem.
    for (int id : {IDC_TOP_PLACEHOLDER1, IDC_TOP_PLACEHOLDER2})
        if (CWnd* placeholder = GetDlgItem(id))
            placeholder->ShowWindow(SW_HIDE);
    m_strEstimateProgram = ReadEstimateProgram(GetEstimateProgramKeyName());
    return TRUE;
}

// Looks the path up under HKEY_LOCAL_MACHINE and returns an empty string when the name is empty,
// the key or value is missing, or the value is not a plain REG_SZ string.
CString CDlgBarTop::ReadEstimateProgram(const CString& keyName)
{
    CString path;
    if (keyName.IsEmpty())
        return path;
    HKEY key = nullptr;
    const CString keyPath = CString(L"SOFTWARE\\Tarnwick\\") + keyName + L"\\R2000";
    if (RegOpenKeyW(HKEY_LOCAL_MACHINE, keyPath, &key) != ERROR_SUCCESS)
        return path;
    DWORD type = REG_NONE;
    DWORD size = 0;
    // The first query fetches only the type and the size in bytes, so the buffer can be made to
    // fit.
    if (RegQueryValueExW(key, nullptr, nullptr, &type, nullptr, &size) == ERROR_SUCCESS &&
        type == REG_SZ)
    {
        // The extra zeroed character ends a string stored without its terminator: five characters
        // take 10 bytes, the buffer has 12 and the last two stay zero. size still says 10, so the
        // second query cannot write into the spare room.
        std::vector<BYTE> data(size + sizeof(wchar_t), 0);
        if (RegQueryValueExW(key, nullptr, nullptr, &type, data.data(), &size) == ERROR_SUCCESS)
            path = reinterpret_cast<const wchar_t*>(data.data());
    }
    // Reached whether or not the value could be read, so an opened key is closed on both paths.
    RegCloseKey(key);
    return path;
}

bool CDlgBarTop::IsButtonAllowed(int) const
{
    return m_bToolsEnabled;
}

BOOL CDlgBarTop::HasCommandHandler(UINT nID) const
{
    const int id = static_cast<int>(nID);
    // Only control ids are claimed, not the commands they stand for. The command that
    // OnCommandHandler sends to this same window is therefore not taken up here again and can
    // travel on to the frame.
    return IsLauncher(id) || IsCommandButton(id) || id == IDC_TOP_VIEW;
}

void CDlgBarTop::OnCommandHandler(UINT nID)
{
    // Presses are refused here too, so a message that arrives while the tools are disabled has no
    // effect.
    if (!m_bToolsEnabled)
        return;
    const int id = static_cast<int>(nID);
    if (IsLauncher(id))
        OpenFlyout(id);
    else if (id == IDC_TOP_VIEW)
        OnView2D3D();
    else if (const UINT command = GetButtonCommand(id))
        // Not the bar's: the frame routes it on to the view.
        SendMessage(WM_COMMAND, MAKEWPARAM(command, 0), 0);
}

// Gives the flyout made so far, or null when the launcher has not been opened yet or the id is no
// launcher; it never creates one.
CDlgToolFlyout* CDlgBarTop::GetFlyout(int launcherId) const
{
    switch (launcherId)
    {
    case IDC_TOP_PROJECT:
        return m_pProjectTool.get();
    case IDC_TOP_ARCH:
        return m_pArchTool.get();
    case IDC_TOP_EDIT_ARCH:
        return m_pEditArchTool.get();
    case IDC_TOP_INSERT:
        return m_pInsertTool.get();
    case IDC_TOP_CHANGE:
        return m_pEditTool.get();
    case IDC_TOP_PAINT:
        return m_pPaintTool.get();
    case IDC_TOP_VIEWS:
        return m_pViewsTool.get();
    default:
        return nullptr;
    }
}

namespace
{
// Returns the slot's flyout, creating it on the first call. The slot is filled only after
// CreateFlyout succeeded, so a failure leaves it empty and the next press tries again. Later calls
// reuse the window and ignore launcher.
template <class TFlyout>
CDlgToolFlyout* MakeFlyout(std::unique_ptr<TFlyout>& slot, CWnd* launcher)
{
    if (!slot)
    {
        auto flyout = std::make_unique<TFlyout>(launcher);
        if (!flyout->CreateFlyout())
            return nullptr;
        slot = std::move(flyout);
    }
    return slot.get();
}
} // namespace

void CDlgBarTop::OpenFlyout(int launcherId)
{
    // Hiding all of them first keeps at most one flyout open, and also closes the old one when the
    // new one cannot be made.
    HideFlyouts();
    CWnd* launcher = GetImageButton(launcherId);
    if (!launcher)
        return;
    CDlgToolFlyout* flyout = nullptr;
    switch (launcherId)
    {
    case IDC_TOP_PROJECT:
        flyout = MakeFlyout(m_pProjectTool, launcher);
        break;
    case IDC_TOP_ARCH:
        flyout = MakeFlyout(m_pArchTool, launcher);
        break;
    case IDC_TOP_EDIT_ARCH:
        flyout = MakeFlyout(m_pEditArchTool, launcher);
        break;
    case IDC_TOP_INSERT:
        flyout = MakeFlyout(m_pInsertTool, launcher);
        break;
    case IDC_TOP_CHANGE:
        flyout = MakeFlyout(m_pEditTool, launcher);
        break;
    case IDC_TOP_PAINT:
        flyout = MakeFlyout(m_pPaintTool, launcher);
        break;
    case IDC_TOP_VIEWS:
        flyout = MakeFlyout(m_pViewsTool, launcher);
        break;
    default:
        break;
    }
    if (flyout)
        flyout->ShowFlyout();
}

void CDlgBarTop::HideFlyouts()
{
    // Launchers not opened yet have no flyout and are passed over, as are flyouts whose window is
    // gone.
    for (int id : {IDC_TOP_PROJECT, IDC_TOP_ARCH, IDC_TOP_EDIT_ARCH, IDC_TOP_INSERT,
                   IDC_TOP_CHANGE, IDC_TOP_PAINT, IDC_TOP_VIEWS})
        if (CDlgToolFlyout* flyout = GetFlyout(id); flyout && flyout->GetSafeHwnd())
            flyout->HideFlyout();
}

void CDlgBarTop::EnableTools(const bool& enable)
{
    // Sets every button at once, whatever its command. After enabling, the next command update
    // greys those whose command has no handler again.
    for (const auto& button : m_buttons)
        if (button->GetSafeHwnd())
            button->EnableWindow(enable);
    if (GetSafeHwnd())
        Invalidate();
    // IsButtonAllowed reads this flag, so later command updates keep the state set above.
    m_bToolsEnabled = enable;
}

// Switches between the plan and the 3D view. All the checks come before the first change, so a
// missing view manager, frame or document leaves mode, picture and buttons as they were.
void CDlgBarTop::OnView2D3D()
{
    if (!m_bToolsEnabled)
        return;
    CViewManager* viewManager = GetMainFrameHost().GetViewManager();
    auto* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd() ? AfxGetMainWnd() : GetParent());
    if (!viewManager || !frame)
        return;
    // From the plan to3D is true: the button shows the 3D picture, the mode becomes k3D and the
    // 3D-only buttons are enabled. The next press finds k3D and reverses all three.
    const bool to3D = viewManager->m_DisplayMode == EViewMode::kPlan;
    // Looked up on the first switch and then kept for later ones.
    if (!m_pDocument)
        m_pDocument = frame->GetActiveDocument();
    if (!m_pDocument)
        return;
    if (CVlButton* button = GetImageButton(IDC_TOP_VIEW))
    {
        button->SetBitmap(to3D ? IDB_VIEW_3D : IDB_VIEW_2D);
        button->Invalidate();
    }
    // The mode must be set before the views are updated, so that they are refreshed in the new
    // one.
    viewManager->m_DisplayMode = to3D ? EViewMode::k3D : EViewMode::kPlan;
    frame->Enable3DButtons(to3D);
    m_pDocument->UpdateAllViews(nullptr, 0, nullptr);
    frame->SetFocus();
    // The view passes its size to the driver of the new mode when the window is laid out.
    if (frame->IsZoomed())
    {
        // A maximized frame is restored and maximized again, which changes its size twice and
        // leaves it maximized.
        frame->ShowWindow(SW_RESTORE);
        frame->ShowWindow(SW_SHOWMAXIMIZED);
    }
    else
    {
        CRect rect;
        frame->GetWindowRect(&rect);
        // Moving a window to the rectangle it already has brings no size change, so the frame
        // first grows by one pixel on each side and then returns. A frame at left 100 with width
        // 800 goes to 99 and 802, then back.
        frame->MoveWindow(rect.left - 1, rect.top - 1, rect.Width() + 2, rect.Height() + 2);
        frame->MoveWindow(&rect);
    }
    // Comes last, once the new layout has passed the view's size on.
    viewManager->UpdateScenes();
}
