// One step of the wall drawing tool in the plan at 1280 x 720: prompt, rubber band, panel and a
// rendered frame read back as the view shows it, over a room of 8 walls already drawn, on
// OpenGL (Mesa's llvmpipe under Xvfb) and on Burning's Video. The goal is a step within 16 ms,
// so the band follows the mouse at 60 frames a second. Needs a display (run under scripts/with-display.sh).
#include "tools/JigPolyline.h"

#include "ui/Cursor.h"
#include "view/ViewManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
void BM_WallToolStep(benchmark::State& state, irr::video::E_DRIVER_TYPE driver)
{
    CViewManager view;
    view.m_DriverType = driver;
    view.Create3DDevice(nullptr);
    view.Create2DDevice(nullptr);
    if (view.GetDeviceDriverType(EViewMode::kPlan) != driver)
    {
        state.SkipWithError("the driver cannot start (no display?)");
        return;
    }
    view.m_p2DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
    view.OnResize(1280, 720);
    CJigPolyline tool;
    tool.m_bWallBand = true;
    tool.SetViewManager(&view);
    // Eight walls typed in: a stepped outline that stays open.
    for (const auto& [length, key] : {std::pair{"100", VK_RIGHT}, std::pair{"80", VK_UP},
                                      std::pair{"100", VK_RIGHT}, std::pair{"80", VK_UP},
                                      std::pair{"100", VK_LEFT}, std::pair{"60", VK_UP},
                                      std::pair{"100", VK_LEFT}, std::pair{"40", VK_DOWN}})
    {
        for (const char* c = length; *c; ++c)
        {
            UINT digit = static_cast<UINT>(*c);
            tool.OnKeyDown(digit);
        }
        UINT direction = key;
        tool.OnKeyDown(direction);
    }
    // The cursor moves between two places right of the panel, so every step draws.
    bool left = false;
    for (auto _ : state)
    {
        left = !left;
        SetCursorPos(left ? 700 : 760, 400);
        benchmark::DoNotOptimize(tool.Step());
    }
}
} // namespace

BENCHMARK_CAPTURE(BM_WallToolStep, OpenGL, irr::video::EDT_OPENGL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WallToolStep, BurningsVideo, irr::video::EDT_BURNINGSVIDEO)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
