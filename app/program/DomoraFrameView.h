// The program's view as the main frame sees it: the plan-editing view with the operations the
// frame runs itself (zoom steps, room wizard, wall drawing), and the display mode the top bar
// switches.
#pragma once

#include "DomoraView.h"
#include "FrameViewCommands.h"

class CDomoraFrameView : public CDomoraView, public IFrameViewCommands
{
    DECLARE_DYNCREATE(CDomoraFrameView)

public:
    void ZoomStep(int direction) override { CDomoraView::ZoomStep(direction); }
    void RunRoomWizard() override { CDomoraView::RunRoomWizard(); }
    void DrawArchitecture() override { CDomoraView::DrawArchitecture(); }
    // The top bar's 2D/3D switch changes the display mode and updates the views: the device of
    // the new mode takes the view's size and the view is drawn again.
    void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject) override;
};
