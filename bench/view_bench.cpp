// Frame time of the 3D view at 1280 x 720 with 1,000 and 10,000 floor tiles, on OpenGL (Mesa's
// llvmpipe under Xvfb) and on Burning's Video: one render step, read back into the view's
// frame as the window shows it. Needs a display (run under scripts/with-display.sh).
#include "tiles/TileFactory.h"
#include "view/ViewManager.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
using irr::core::vector3df;

// A room of square tiles of 10 x 10 on the floor, lit by one light, seen by one camera.
std::unique_ptr<CViewManager> MakeView(irr::video::E_DRIVER_TYPE driver, int tiles)
{
    auto view = std::make_unique<CViewManager>();
    view->m_DriverType = driver;
    if (!view->Create3DDevice(nullptr) || view->GetDeviceDriverType(EViewMode::k3D) != driver)
        return nullptr;
    view->m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
    view->OnResize(1280, 720);
    irr::scene::ISceneManager* scene = view->m_p3DSceneManager;
    int side = 1;
    while (side * side < tiles)
        ++side;
    for (int i = 0; i < tiles; ++i)
    {
        const float x = static_cast<float>(i % side) * 10.0f, z = static_cast<float>(i / side) * 10.0f;
        CPointArray quad;
        quad.Add(vector3df(x, 0, z));
        quad.Add(vector3df(x + 9, 0, z));
        quad.Add(vector3df(x + 9, 0, z + 9));
        quad.Add(vector3df(x, 0, z + 9));
        if (CTile* tile = CreateTile(scene, scene->getRootSceneNode(), quad, nullptr, 0, 0, 0,
                                     vector3df(0, 1, 0)))
            tile->drop();
    }
    const float extent = static_cast<float>(side) * 10.0f;
    view->SetLight(0.9f, L"Main", {extent / 2, 300, extent / 2}, 1000,
                   irr::video::SColorf(0.2f, 0.2f, 0.2f), irr::video::SColorf(0.9f, 0.9f, 0.9f),
                   irr::video::SColorf(0, 0, 0), {1, 0, 0}, false);
    view->AddCamera({-extent / 4, extent / 2, -extent / 4}, {extent / 2, 0, extent / 2},
                    {0, 1, 0}, 0.75f);
    view->SetActiveCamera(0);
    return view;
}

void BM_Frame3D(benchmark::State& state, irr::video::E_DRIVER_TYPE driver)
{
    std::unique_ptr<CViewManager> view = MakeView(driver, static_cast<int>(state.range(0)));
    if (!view)
    {
        state.SkipWithError("the driver cannot start (no display?)");
        return;
    }
    view->Render();
    for (auto _ : state)
        view->Render();
    state.counters["tiles"] = static_cast<double>(state.range(0));
}
} // namespace

BENCHMARK_CAPTURE(BM_Frame3D, OpenGL, irr::video::EDT_OPENGL)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame3D, BurningsVideo, irr::video::EDT_BURNINGSVIDEO)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
