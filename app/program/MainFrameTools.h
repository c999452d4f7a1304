// The application's hold on the main window's top bar: its flyouts, its tools and the 2D/3D
// switch.
#pragma once

#include "DomoraApp.h"

class CMainFrame;

class CMainFrameTools : public IFrameTools
{
public:
    explicit CMainFrameTools(CMainFrame& frame) : m_Frame(frame) {}
    void HideFlyouts() override;
    void EnableTools(bool enable) override;
    bool AreToolsEnabled() const override;
    void SwitchDisplay(EViewMode mode) override;

private:
    CMainFrame& m_Frame;
};
