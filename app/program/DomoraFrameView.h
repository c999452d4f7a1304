// The program's view as the main frame sees it: the plan-editing view with the operations the
// frame runs itself (zoom steps, room wizard, wall drawing).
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
};
