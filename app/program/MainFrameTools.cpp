/*
 * Passes the application's requests on to the main frame's top bar, which keeps the state.
 */
#include "MainFrameTools.h"

#include "MainFrm.h"
#include "view/ViewManager.h"

void CMainFrameTools::HideFlyouts()
{
    m_Frame.m_wndTopBar.HideFlyouts();
}

void CMainFrameTools::EnableTools(bool enable)
{
    m_Frame.m_wndTopBar.EnableTools(enable);
}

bool CMainFrameTools::AreToolsEnabled() const
{
    return m_Frame.m_wndTopBar.AreToolsEnabled();
}

void CMainFrameTools::SwitchDisplay(EViewMode mode)
{
    // The bar's button toggles between the plan and the 3D view.
    const CViewManager* view = GetDomoraApp() ? GetDomoraApp()->GetViewManager() : nullptr;
    // Without this comparison, asking for k3D while already in 3D would toggle back to the plan.
    if (view && view->m_DisplayMode != mode)
        m_Frame.m_wndTopBar.OnView2D3D();
}
