// Progress without a status bar: a floating frame of 600 x 24 shown for the bar's life, filled
// after as many steps as the bar has, and the recording service counting the same way.
#include "ui/ProgressDisplay.h"
#include "UiTestSupport.h"
#include "services/ProgressService.h"
#include "ui/ModalDriver.h"

namespace
{
class ProgressDisplay : public UiTest
{
};

TEST_F(ProgressDisplay, AFrameShowsTheBarFilledAfterItsStepsAndGoesWithIt)
{
    CFloatingProgressService service;
    const int bar = service.Open(100);
    ASSERT_NE(bar, 0);
    CWnd* frame = service.GetFrame(bar);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->IsWindowVisible());
    CRect rect;
    frame->GetWindowRect(&rect);
    EXPECT_EQ(rect.Size(),
              CSize(CFloatingProgressService::kFrameWidth, CFloatingProgressService::kFrameHeight));
    for (int i = 0; i < 50; ++i)
        service.Step(bar);
    EXPECT_EQ(service.GetBar(bar)->GetPos(), 50);
    const std::string half = uitest::OutputPath("ProgressFrame_half.png");
    ASSERT_TRUE(uitest::PumpUntil([&] { return AfxWriteWindowPicture(*frame, half.c_str()); }));
    for (int i = 0; i < 60; ++i)
        service.Step(bar);
    // 100 steps fill it; more keep it full.
    EXPECT_EQ(service.GetBar(bar)->GetPos(), 100);

    CBitmap picture;
    ASSERT_TRUE(uitest::LoadPicture(half, picture));
    // Half full: the highlight at a quarter of the width, the window colour at three quarters.
    const int y = CFloatingProgressService::kFrameHeight / 2;
    EXPECT_EQ(picture.GetPixel(150, y), GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(picture.GetPixel(450, y), GetSysColor(COLOR_WINDOW));

    service.Close(bar);
    EXPECT_EQ(service.GetFrame(bar), nullptr);
}

TEST_F(ProgressDisplay, TheRecorderFillsInAsManyStepsAsTheBarHas)
{
    CProgressRecorder recorder;
    const int bar = GetProgressService().Open(3);
    for (int i = 0; i < 3; ++i)
        GetProgressService().Step(bar);
    EXPECT_EQ(recorder.GetBars()[0].position, 3);
    GetProgressService().Step(bar);
    EXPECT_EQ(recorder.GetBars()[0].position, 3);
    EXPECT_EQ(recorder.GetBars()[0].steps, 4);
    GetProgressService().Close(bar);
    EXPECT_EQ(recorder.GetOpenCount(), 0);
}
} // namespace
