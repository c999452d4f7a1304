// CDlgBarBottom: the bar under the view: camera step, zoom and home buttons, the speed slider
// (position / 10 is the camera speed factor) and a hidden item-list tab control.
#pragma once

#include "BarLayout.h"
#include "BwDialogBar.h"
#include "XTabCtrl.h"
#include "ui/SliderCtrl.h"

class CDlgBarBottom : public BwDialogBar
{
public:
    BOOL InitBar() override;
    void OnSize(UINT type, int cx, int cy) override;
    // The layout once the frame is shown (positions are known only then).
    void OnBarInitialUpdate() override;
    // The slider moved: the speed factor becomes its position / 10; the main window takes the
    // focus.
    void OnHScroll(UINT code, UINT position, CWnd* scrollBar) override;
    void DoDataExchange(CDataExchange* dx) override;

    // Enables or disables the 3D-only Rotate Left and Rotate Right.
    void Enable3DButtons(bool enable);

    CXTabCtrl m_Tab;
    CSliderCtrl m_Slider;

    // The slider's position for a speed factor: the integer part times 10 (2.7 gives 20).
    static int SliderPositionOfSpeed(double speed);
    static double SpeedOfSliderPosition(int position);

protected:
    BOOL HasCommandHandler(UINT nID) const override;
    void OnCommandHandler(UINT nID) override;
    bool IsButtonAllowed(int controlId) const override;

private:
    SBottomBarLayout CurrentLayout() const;
    void Apply(const SBottomBarLayout& layout);
    bool m_b3DButtons = false;
};
