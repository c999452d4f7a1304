// One mouse move of the pillar command's placing tool in a 200-wall room with 100 boxes, at
// 1280 x 720: the ground point, the floor test, the snapping placement against the walls and the
// boxes, the prompt and the frame rendered and read back as the view shows it. Measured in the
// plan and in the 3D view, on OpenGL (Mesa's llvmpipe under Xvfb) and on Burning's Video. The
// goal is a step within 16 ms, so the pillar follows the mouse at 60 frames a second. Needs a
// display (run under scripts/with-display.sh). The boxes are plain engine cubes standing in for units: the 3D
// frame draws them, the plan has no outline for them. The view stands at Home, about 3,400 above
// the floor.
#include "BenchRoom.h"

#include "tools/JigFollow.h"

#include "arch/ArchPillar.h"
#include "ui/Cursor.h"

#include <benchmark/benchmark.h>

#include <string>

using irr::core::vector3df;

namespace
{
// Runs the benchmark's loop as the placing step of the pillar command, then gives it up.
class CBenchPillarPlacing : public IPillarInsertion
{
public:
    CBenchPillarPlacing(benchmark::State& state, bench::CBenchRoom& room)
        : m_State(state), m_Room(room)
    {
    }
    bool RunPillarDialog(tagPillarSizes& sizes) override
    {
        sizes = {40, 250, 30, 0};
        return true;
    }
    EToolResult PlacePillar(CArchPillar* pillar, CArchPillar2D* outline) override
    {
        CJigPillar tool;
        tool.m_bClickMode = true;
        tool.m_bSnapping = true;
        tool.m_pPillar = pillar;
        tool.m_pPillar2D = outline;
        tool.m_pFloorSelector = m_Room.room.GetFloorSelector();
        tool.m_pPickSelector = m_Room.pick;
        tool.SetViewManager(&m_Room.view);
        // The cursor moves between a place beside the wall along x = 0 and one beside a box,
        // so that every step snaps and draws anew.
        const irr::core::position2di nearWall = m_Room.view.GetScreenPoint({30, 0, 1010});
        const irr::core::position2di nearBox = m_Room.view.GetScreenPoint({660, 0, 1010});
        // A step that gives up or does not place the pillar measures nothing worth having.
        SetCursorPos(nearWall.X, nearWall.Y);
        if (const EToolResult result = tool.Step();
            result != EToolResult::kGoOn || tool.m_LastCase == ESnapCase::kKept)
        {
            m_State.SkipWithError(("the pillar tool's step did not place the pillar (result " +
                                   std::to_string(static_cast<int>(result)) + ")")
                                      .c_str());
            return EToolResult::kNothing;
        }
        bool wall = false;
        for (auto _ : m_State)
        {
            wall = !wall;
            const irr::core::position2di at = wall ? nearWall : nearBox;
            SetCursorPos(at.X, at.Y);
            benchmark::DoNotOptimize(tool.Step());
        }
        return EToolResult::kNothing;
    }
private:
    benchmark::State& m_State;
    bench::CBenchRoom& m_Room;
};

void BM_PillarToolStep(benchmark::State& state, irr::video::E_DRIVER_TYPE driver, EViewMode mode)
{
    bench::CBenchRoom room;
    if (!room.Open(200, driver))
    {
        state.SkipWithError("the driver cannot start (no display?)");
        return;
    }
    // A 10 x 10 block of boxes, 150 apart, inside the room (side 2,500).
    for (int i = 0; i < 100; ++i)
        room.AddBox(700.0f + 150.0f * static_cast<float>(i % 10),
                    700.0f + 150.0f * static_cast<float>(i / 10));
    room.view.m_DisplayMode = mode;
    room.view.OnResize(1280, 720);
    room.view.ResetCameras();
    CBenchPillarPlacing placing(state, room);
    room.room.InsertPillar(placing);
    state.counters["triangles"] = room.pick->getTriangleCount();
}
} // namespace

BENCHMARK_CAPTURE(BM_PillarToolStep, Plan_OpenGL, irr::video::EDT_OPENGL, EViewMode::kPlan)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PillarToolStep, Plan_BurningsVideo, irr::video::EDT_BURNINGSVIDEO,
                  EViewMode::kPlan)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PillarToolStep, 3D_OpenGL, irr::video::EDT_OPENGL, EViewMode::k3D)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PillarToolStep, 3D_BurningsVideo, irr::video::EDT_BURNINGSVIDEO,
                  EViewMode::k3D)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
