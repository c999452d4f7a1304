// CMainFrame: Vellicor's main window. It holds the four bars around the view, shows its menu
// in the current language, and handles itself the camera step commands of the bars, the room
// wizard, wall drawing, help and About; every other command goes the framework's way (active
// view, document, application).
#pragma once

#include "DlgBarBottom.h"
#include "DlgBarLeft.h"
#include "DlgBarRight.h"
#include "DlgBarTop.h"
#include "ui/Frame.h"

class IFrameViewCommands;

class CMainFrame : public CFrameWnd
{
public:
    DECLARE_DYNCREATE(CMainFrame)

    CMainFrame();
    ~CMainFrame() override;

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    int OnCreate(CREATESTRUCT* create) override;

    // The 3D-only camera buttons of the bottom and right bars.
    void Enable3DButtons(bool enable);

    CDlgBarTop m_wndTopBar;
    CDlgBarLeft m_wndLeftBar;
    CDlgBarRight m_wndRightBar;
    CDlgBarBottom m_wndBottomBar;

protected:
    BOOL HasCommandHandler(UINT nID) const override;
    void OnCommandHandler(UINT nID) override;

private:
    IFrameViewCommands* GetViewCommands() const;
    void RedrawActiveView();
    void OnCameraStep(UINT nID);
    void OnDrawWalls();
    void OnHelp();
};
