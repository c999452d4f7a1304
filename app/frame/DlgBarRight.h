// CDlgBarRight: the bar right of the view: vertical camera steps and rotations (the rotations
// only in 3D); its perspective, lights, picture and slider controls stay hidden.
#pragma once

#include "BarLayout.h"
#include "BwDialogBar.h"
#include "ui/SliderCtrl.h"

class CDlgBarRight : public BwDialogBar
{
public:
    BOOL InitBar() override;
    void OnSize(UINT type, int cx, int cy) override;
    // The layout once the frame is shown (positions are known only then).
    void OnBarInitialUpdate() override;
    void DoDataExchange(CDataExchange* dx) override;
    void Enable3DButtons(bool enable);

    CSliderCtrl m_Slider;

protected:
    BOOL HasCommandHandler(UINT nID) const override;
    void OnCommandHandler(UINT nID) override;
    bool IsButtonAllowed(int controlId) const override;

private:
    bool m_b3DButtons = true;
};
