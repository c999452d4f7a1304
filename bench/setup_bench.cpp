// VlcrSetup's test window: one 30 ms tick (render the scene into the frame-sized target, read it
// back, show it in the frame) on OpenGL (Mesa's llvmpipe under Xvfb) and on Burning's Video,
// and the time from creating the window's device to its first frame. The tick must stay well
// under the 30 ms of the timer. Needs a display (run under scripts/with-display.sh).
#include "DlgIrrTest.h"
#include "VlcrSetupResourceIds.h"
#include "VlcrSetupResources.h"
#include "ui/Toolkit.h"

#include <benchmark/benchmark.h>

namespace
{
irr::IrrlichtDevice* BurningsVideoOnly(irr::video::E_DRIVER_TYPE, int width, int height, bool,
                                       std::unique_ptr<CDeviceWindow>& window)
{
    return CreateOffscreenDevice(irr::video::EDT_BURNINGSVIDEO, width, height, false, window);
}

bool Prepare(benchmark::State& state, bool burningsVideo)
{
    if (!AfxInitToolkit())
    {
        state.SkipWithError("no display");
        return false;
    }
    AfxSetResourceHandle(&VlcrSetupResourceModule());
    CDlgIrrTest::s_pCreateDevice = burningsVideo ? BurningsVideoOnly : CreateOffscreenDevice;
    return true;
}

// The test window shown without a modal loop, its device running.
bool Open(CDlgIrrTest& test)
{
    test.m_bOpenGL = true;
    if (!test.Create(IDD_DLG_IRR_TEST))
        return false;
    test.ShowWindow(SW_SHOW);
    AfxPumpMessages();
    return test.GetDevice() != nullptr;
}

void BM_Tick(benchmark::State& state, bool burningsVideo)
{
    if (!Prepare(state, burningsVideo))
        return;
    CDlgIrrTest test;
    if (!Open(test))
    {
        state.SkipWithError("the driver cannot start");
        return;
    }
    CWnd* frame = test.GetDlgItem(IDC_IRR_FRAME);
    for (auto _ : state)
    {
        test.DrawFrame();
        frame->UpdateWindow();
    }
    state.counters["width"] = test.GetShownFrame().width;
    state.counters["height"] = test.GetShownFrame().height;
    test.DestroyWindow();
    AfxPumpMessages();
}

void BM_DeviceToFirstFrame(benchmark::State& state, bool burningsVideo)
{
    if (!Prepare(state, burningsVideo))
        return;
    for (auto _ : state)
    {
        CDlgIrrTest test;
        if (!Open(test) || test.GetShownFrame().pixels.empty())
        {
            state.SkipWithError("the driver cannot start");
            return;
        }
        test.DestroyWindow();
        AfxPumpMessages();
    }
}
} // namespace

BENCHMARK_CAPTURE(BM_Tick, OpenGL, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Tick, BurningsVideo, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DeviceToFirstFrame, OpenGL, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DeviceToFirstFrame, BurningsVideo, true)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
