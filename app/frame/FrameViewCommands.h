// The operations of the program's view that the main frame runs itself (the bottom bar's zoom
// buttons, the arch flyout's room wizard and wall drawing). The view implements this beside
// CView; a view without it leaves those commands without a handler (disabled).
#pragma once

class IFrameViewCommands
{
public:
    virtual ~IFrameViewCommands() = default;
    // 0 zooms in one step, 1 out.
    virtual void ZoomStep(int direction) = 0;
    virtual void RunRoomWizard() = 0;
    // The interactive wall drawing; the frame hides the flyouts and disables the top bar's
    // tools around it.
    virtual void DrawArchitecture() = 0;
};
