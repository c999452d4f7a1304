/*
 * Builds the main window's menu texts and its four dialog bars, and runs the commands the frame
 * handles itself. HasCommandHandler tells whether a command can run now, which also decides
 * whether a flyout enables its button; OnCommandHandler then carries it out. Camera steps go to
 * the host's view manager and are followed by a redraw, while zoom, room wizard and wall drawing
 * go to the active view through IFrameViewCommands.
 */
#include "MainFrm.h"

#include "AboutDlg.h"
#include "FrameViewCommands.h"
#include "LabelTargets.h"
#include "MainFrameHost.h"
#include "MainWindowIds.h"
#include "ShellSettings.h"
#include "labels/VellicorLabelTables.h"
#include "view/ViewManager.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

CMainFrame::CMainFrame() = default;
CMainFrame::~CMainFrame() = default;

BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    return CFrameWnd::PreCreateWindow(cs) != FALSE;
}

int CMainFrame::OnCreate(CREATESTRUCT* create)
{
    if (CFrameWnd::OnCreate(create) == -1)
        return -1;

    // Menu texts in the current language; keys without text keep the resource's.
    if (CMenu* menu = GetMenu(); menu && menu->GetMenuItemCount() >= 2)
    {
        CMenuBarLabelTarget bar(*menu);
        // Submenus are taken by position, 0 for file and 1 for help, which is why at least two
        // items are required. A menu inserted before them would receive their texts.
        CMenuLabelTarget file(*menu->GetSubMenu(0));
        CMenuLabelTarget help(*menu->GetSubMenu(1));
        ApplyMainMenuLabels(&bar, &file, &help);
        DrawMenuBar();
    }

    const struct
    {
        BwDialogBar* bar;
        UINT templateId;
        UINT style;
    } bars[] = {
        {&m_wndTopBar, IDD_BAR_TOP,
         CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_FLYBY | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC},
        {&m_wndLeftBar, IDD_BAR_LEFT,
         CBRS_ALIGN_LEFT | CBRS_BORDER_BOTTOM | CBRS_BORDER_RIGHT | CBRS_FLYBY | CBRS_TOOLTIPS |
             CBRS_SIZE_DYNAMIC},
        {&m_wndBottomBar, IDD_BAR_BOTTOM,
         CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP | CBRS_BORDER_BOTTOM | CBRS_FLYBY |
             CBRS_SIZE_DYNAMIC},
        {&m_wndRightBar, IDD_BAR_RIGHT,
         CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT | CBRS_BORDER_BOTTOM | CBRS_FLYBY |
             CBRS_SIZE_DYNAMIC},
    };
    // The template ID serves as the bar's control ID too. One bar that cannot be made fails the
    // creation of the whole window.
    for (const auto& entry : bars)
        if (!entry.bar->Create(this, entry.templateId, entry.style, entry.templateId))
            return -1;

    // The program starts in the 2D plan.
    m_wndRightBar.Enable3DButtons(false);
    RecalcLayout();
    return 0;
}

void CMainFrame::Enable3DButtons(bool enable)
{
    m_wndBottomBar.Enable3DButtons(enable);
    m_wndRightBar.Enable3DButtons(enable);
}

IFrameViewCommands* CMainFrame::GetViewCommands() const
{
    // The cast gives null both without an active view and for a view that does not implement the
    // interface, so callers need a single test.
    return dynamic_cast<IFrameViewCommands*>(GetActiveView());
}

// Must be kept in step with OnCommandHandler: an ID missing here counts as unhandled and its
// button is disabled, even if the other switch has a case for it.
BOOL CMainFrame::HasCommandHandler(UINT nID) const
{
    switch (nID)
    {
    case ID_CAMERA_MOVE_LEFT:
    case ID_CAMERA_MOVE_RIGHT:
    case ID_CAMERA_MOVE_UP:
    case ID_CAMERA_MOVE_DOWN:
    case ID_CAMERA_ROTATE_LEFT:
    case ID_CAMERA_ROTATE_RIGHT:
    case ID_CAMERA_ROTATE_UP:
    case ID_CAMERA_ROTATE_DOWN:
    case ID_CAMERA_HOME:
        // Both are needed, since the host's manager is null until the view has made it.
        return GetActiveView() && GetMainFrameHost().GetViewManager();
    case ID_CAMERA_ZOOM_IN:
    case ID_CAMERA_ZOOM_OUT:
    case ID_ROOM_WIZARD:
    case ID_DRAW_WALLS:
        return GetViewCommands() != nullptr;
    case ID_HELP:
    case ID_APP_ABOUT:
    // Accepted although it does nothing, so that a control with this command stays enabled.
    case ID_NOTHING:
        return TRUE;
    default:
        return FALSE;
    }
}

void CMainFrame::OnCommandHandler(UINT nID)
{
    switch (nID)
    {
    case ID_CAMERA_ZOOM_IN:
    case ID_CAMERA_ZOOM_OUT:
        if (IFrameViewCommands* view = GetViewCommands())
            view->ZoomStep(nID == ID_CAMERA_ZOOM_IN ? 0 : 1);
        break;
    case ID_ROOM_WIZARD:
        if (IFrameViewCommands* view = GetViewCommands())
            view->RunRoomWizard();
        break;
    case ID_DRAW_WALLS:
        OnDrawWalls();
        break;
    case ID_HELP:
        OnHelp();
        break;
    case ID_APP_ABOUT:
    {
        CAboutDlg about;
        about.DoModal();
        break;
    }
    case ID_NOTHING:
        break;
    default:
        // The nine camera commands have no case of their own above and arrive here; OnCameraStep
        // ignores an ID it does not know.
        OnCameraStep(nID);
        break;
    }
}

void CMainFrame::OnCameraStep(UINT nID)
{
    CViewManager* viewManager = GetMainFrameHost().GetViewManager();
    if (!GetActiveView() || !viewManager)
        return;
    // The speed factor as it is at the click.
    const double speed = GetMainFrameHost().GetSpeedFactor();
    // For panning and rotating alike the first argument is the direction: 0 left, 1 right, 2 up, 3
    // down. The home command does not use the speed.
    switch (nID)
    {
    case ID_CAMERA_MOVE_LEFT:
        viewManager->PanCamera(0, speed);
        break;
    case ID_CAMERA_MOVE_RIGHT:
        viewManager->PanCamera(1, speed);
        break;
    case ID_CAMERA_MOVE_UP:
        viewManager->PanCamera(2, speed);
        break;
    case ID_CAMERA_MOVE_DOWN:
        viewManager->PanCamera(3, speed);
        break;
    case ID_CAMERA_ROTATE_LEFT:
        viewManager->RotateCamera(0, speed);
        break;
    case ID_CAMERA_ROTATE_RIGHT:
        viewManager->RotateCamera(1, speed);
        break;
    case ID_CAMERA_ROTATE_UP:
        viewManager->RotateCamera(2, speed);
        break;
    case ID_CAMERA_ROTATE_DOWN:
        viewManager->RotateCamera(3, speed);
        break;
    case ID_CAMERA_HOME:
        viewManager->ResetView();
        break;
    default:
        // Returns instead of breaking, so an unknown ID causes no redraw.
        return;
    }
    RedrawActiveView();
}

void CMainFrame::RedrawActiveView()
{
    if (CView* view = GetActiveView(); view && view->GetSafeHwnd())
    {
        view->Invalidate(TRUE);
        // Paints at once instead of waiting for the message queue to empty, so each step shows
        // before the next one is handled.
        view->UpdateWindow();
    }
}

void CMainFrame::OnDrawWalls()
{
    IFrameViewCommands* view = GetViewCommands();
    if (!view)
        return;
    // The tools stay disabled until DrawArchitecture returns, so the top bar cannot start a second
    // command in the middle of the drawing. Flyouts are hidden again before the tools come back,
    // and the tools are then enabled whatever their state was before.
    m_wndTopBar.HideFlyouts();
    m_wndTopBar.EnableTools(false);
    view->DrawArchitecture();
    m_wndTopBar.HideFlyouts();
    m_wndTopBar.EnableTools(true);
}

void CMainFrame::OnHelp()
{
    OpenHelpFile(GetLanguageHelpFilePath(L"Vlcr"), true);
}
