// The plan with 100, 1,000 and 4,000 units of the demo catalog (the projects make-unit-project
// writes at build time: runs of base and wall units with their appliances and two accessories
// each, five runs in a 1200 x 800 room, fifty in five rows of a 2700 x 4000 room, two hundred
// in twenty rows of a 2700 x 16000 room), on the demo data's archives with the catalog
// library's materials:
// - opening a project (file read and decoded, scene emptied and rebuilt, every unit built),
//   cold (new devices and the catalog's caches as the first open left them; the process's
//   very first open is the counter "first_ms") and warm (the same scene opened again five
//   times: the first reopen, "first_ms", and the slowest later one, "later_max_ms", with their
//   page faults and the process's peak memory). Goals: 100 units within 100 ms, 1,000 within
//   0.8 s and 12 times the 100 units' open; 400 units beside, to see the time grow linearly
//   with the count.
// - one step of the unit moving tool dragging the first run's first base unit between a place
//   beside the wall x = 0 past the run's end and one behind the second run, so that each step
//   snaps anew, at 1280 x 720, in the plan and in 3D, on OpenGL (Mesa's llvmpipe under Xvfb)
//   and on Burning's Video; the frame is rendered as the view shows it. Beside each, the
//   counter anchor_ms: the same scene after the drag (project, camera, size, light) with its
//   tiles drawn from one buffer per texture. Goal: a step within anchor + the null-driver step
//   + 2 ms (and 16 ms in 3D, 8 ms in the plan with 100 units where the anchor allows). The 3D
//   view is drawn twice before the drag, as shown before it starts; the counter gather_ms is
//   the second of those frames, which draws every still unit gathered for the first time.
//   Needs a display (run under scripts/with-display.sh). On the null driver, the same without the picture.
// - the plan's labels laid out anew in a frame of the whole plan (goal: the 4,000 units' within
//   a 16 ms frame), and a plan frame with a free text of 1 MB (goal: within twice the frame
//   without it).
// - a style put on all 100 units at once through the style command (the models dialog answers
//   "apply to all").
// - the free distances beside a chosen base unit, as the cabinet insertion dialog learns them.
#include "DemoStyle.h"
#include "HeapRules.h"
#include "MergedTiles.h"
#include "UnitProjectScene.h"
#include "tools/UnitTools.h"

#include "model/Unit.h"
#include "plan/MText.h"
#include "plan/PlanLabel.h"
#include "services/MessageRecorder.h"
#include "ui/Cursor.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

using irr::core::vector3df;

namespace
{
using bench::CUnitScene;
using bench::DemoData;

bool g_bFirstOpened = false;

// The process's resident memory in MiB.
double ResidentMiB()
{
    std::ifstream statm("/proc/self/statm");
    double size = 0, resident = 0;
    statm >> size >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The page faults the process has taken that needed no reading from a disk.
long MinorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// The process's peak resident memory in MiB (all the benchmarks run so far in this process).
double PeakResidentMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The anchor of a drag step's frame: the same scene of the view's mode (project, camera, size,
// light, the dragged unit where the drag left it) with its tiles drawn from one buffer per
// texture; the mean of 10 frames, wall time in ms. The scene's tiles stay hidden afterwards.
double AnchorFrameMs(CViewManager& view)
{
    irr::scene::ISceneManager* scene =
        view.m_DisplayMode == EViewMode::k3D ? view.m_p3DSceneManager : view.m_p2DSceneManager;
    view.Render();
    std::vector<CTile*> tiles;
    bench::CollectTiles(scene->getRootSceneNode(), tiles);
    bench::MergeTiles(scene, tiles);
    view.Render();
    constexpr int frames = 10;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        view.Render();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
               .count() /
           frames;
}

void BM_OpenUnitProjectCold(benchmark::State& state)
{
    CMessageRecorder messages;
    if (!DemoData().IsOpen())
    {
        state.SkipWithError("the demo data folder cannot be used");
        return;
    }
    for (auto _ : state)
    {
        state.PauseTiming();
        auto bench = std::make_unique<CUnitScene>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        if (!bench->Open())
        {
            state.SkipWithError("the project did not open with all its units");
            return;
        }
        if (!g_bFirstOpened)
        {
            g_bFirstOpened = true;
            state.counters["first_ms"] =
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count();
        }
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenUnitProjectCold)
    ->Arg(100)
    ->Arg(400)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_OpenUnitProjectWarm(benchmark::State& state)
{
    CMessageRecorder messages;
    CUnitScene bench(static_cast<int>(state.range(0)));
    if (!DemoData().IsOpen() || !bench.Open())
    {
        state.SkipWithError("the project did not open with all its units");
        return;
    }
    // The first reopen builds beside the memory the first open left in use; later ones find
    // the memory of the reopen before them freed. Each is timed and its page faults counted.
    std::vector<double> ms;
    std::vector<double> faults;
    for (auto _ : state)
    {
        const long faultsBefore = MinorFaults();
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(bench.Open());
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
        faults.push_back(static_cast<double>(MinorFaults() - faultsBefore));
    }
    state.counters["first_ms"] = ms.front();
    state.counters["first_faults"] = faults.front();
    if (ms.size() > 1)
    {
        state.counters["later_max_ms"] = *std::max_element(ms.begin() + 1, ms.end());
        state.counters["later_faults"] = *std::max_element(faults.begin() + 1, faults.end());
    }
    state.counters["peak_mib"] = PeakResidentMiB();
    // What the process holds once the project is closed (the counter kept_mib, resident
    // memory after the scene is emptied; run one size alone to see its own).
    bench.scene.m_Plan.Clear();
    bench.scene.m_Room.Clear();
    ResetScene(bench.scene.m_Scene);
    state.counters["kept_mib"] = ResidentMiB();
}
BENCHMARK(BM_OpenUnitProjectWarm)
    ->Arg(100)
    ->Arg(400)
    ->Arg(1000)
    ->Arg(4000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

void BM_UnitDragStep(benchmark::State& state, irr::video::E_DRIVER_TYPE driver, EViewMode mode)
{
    CMessageRecorder messages;
    CUnitScene bench(static_cast<int>(state.range(0)), driver);
    CViewManager& view = bench.scene.m_View;
    if (!view.m_p3DDevice || !view.m_p2DDevice || view.GetDeviceDriverType(EViewMode::kPlan) != driver)
    {
        state.SkipWithError("the driver cannot start (no display?)");
        return;
    }
    if (!DemoData().IsOpen() || !bench.Open())
    {
        state.SkipWithError("the project did not open with all its units");
        return;
    }
    view.m_DisplayMode = mode;
    view.OnResize(1280, 720);
    view.ResetCameras();
    // The 3D view as shown before the drag starts: drawn, and drawn again as it stands; the
    // second frame gathers every unit that stood still (the counter gather_ms). The plan's
    // steps are measured as they were.
    double gatherMs = 0;
    if (mode == EViewMode::k3D)
    {
        view.Render();
        const auto gatherStart = std::chrono::steady_clock::now();
        view.Render();
        gatherMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                             gatherStart)
                       .count();
    }
    CPlanEditor& plan = bench.scene.m_Plan;
    // The first run's first base unit: its back on the wall x = 0, from z = 60 to 120.
    CUnit* unit = plan.GetUnits().front().get();

    // The tool as the drag command sets it up, its loop replaced by the benchmark's.
    irr::scene::IMetaTriangleSelector* pick =
        CreatePickSelector(&view, &bench.scene.m_Room, &plan, unit);
    {
        CJigMoveUnit tool;
        tool.SetUp(plan, &view, &bench.scene.m_Room, unit, pick, false);
        // The back-left corner follows the cursor: 10 off the wall x = 0 between the run's end
        // (z = 660) and the room's wall z = 800, and 10 behind the second run (backs on x = 300).
        const irr::core::position2di nearWall = view.GetScreenPoint({10, 0, 720});
        const irr::core::position2di nearRun = view.GetScreenPoint({232, 0, 300});
        SetCursorPos(nearWall.X, nearWall.Y);
        if (const EToolResult result = tool.Step();
            result != EToolResult::kGoOn || tool.m_LastCase == ESnapCase::kKept)
        {
            state.SkipWithError(("the tool's step did not move the unit (result " +
                                 std::to_string(static_cast<int>(result)) + ")")
                                    .c_str());
        }
        else
        {
            bool wall = false;
            for (auto _ : state)
            {
                wall = !wall;
                const irr::core::position2di at = wall ? nearWall : nearRun;
                SetCursorPos(at.X, at.Y);
                benchmark::DoNotOptimize(tool.Step());
            }
            state.counters["triangles"] = pick->getTriangleCount();
            // Beside every drawn step: its anchor (the goal is the anchor + the null-driver
            // step + 2 ms).
            if (driver != irr::video::EDT_NULL)
                state.counters["anchor_ms"] = AnchorFrameMs(view);
            if (mode == EViewMode::k3D)
                state.counters["gather_ms"] = gatherMs;
        }
    }
    pick->removeAllTriangleSelectors();
    pick->drop();
}
// The tool's own work without a picture: the null driver draws nothing.
BENCHMARK_CAPTURE(BM_UnitDragStep, Plan_Null, irr::video::EDT_NULL, EViewMode::kPlan)
    ->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UnitDragStep, 3D_Null, irr::video::EDT_NULL, EViewMode::k3D)
    ->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UnitDragStep, Plan_OpenGL, irr::video::EDT_OPENGL, EViewMode::kPlan)
    ->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UnitDragStep, Plan_BurningsVideo, irr::video::EDT_BURNINGSVIDEO, EViewMode::kPlan)
    ->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UnitDragStep, 3D_OpenGL, irr::video::EDT_OPENGL, EViewMode::k3D)
    ->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_UnitDragStep, 3D_BurningsVideo, irr::video::EDT_BURNINGSVIDEO, EViewMode::k3D)
    ->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The room beside a chosen base unit as the cabinet insertion dialog learns it (the selected
// unit's free distances to its left and right up to the next unit, CPlanEditor::GetJointLimits),
// for the first run's first base unit and for a base unit in the middle of the plan, on the null
// driver in the plan. The bench scene has no room walls: the units are what grows with the plan.
// Counters: the distances found (left and right, -1 for open), the same in every build.
void BM_JointLimits(benchmark::State& state)
{
    CMessageRecorder messages;
    CUnitScene bench(static_cast<int>(state.range(0)));
    if (!DemoData().IsOpen() || !bench.Open())
    {
        state.SkipWithError("the project did not open with all its units");
        return;
    }
    bench.scene.m_View.m_DisplayMode = EViewMode::kPlan;
    CPlanEditor& plan = bench.scene.m_Plan;
    const auto& units = plan.GetUnits();
    plan.m_pSelectedUnit = units[state.range(1) ? units.size() / 2 : 0].get();
    double left = -1, right = -1;
    for (auto _ : state)
    {
        left = right = -1;
        plan.GetJointLimits(left, right);
    }
    state.counters["left"] = left;
    state.counters["right"] = right;
    plan.m_pSelectedUnit = nullptr;
}
BENCHMARK(BM_JointLimits)
    ->ArgsProduct({{100, 1000, 4000}, {0, 1}})
    ->ArgNames({"units", "middle"})
    ->Unit(benchmark::kMillisecond);

// Opens the scene's project and draws its whole plan at 1280 x 720 once; false (the benchmark
// skipped) when the project does not open.
bool ShowWholePlan(benchmark::State& state, CUnitScene& bench)
{
    CViewManager& view = bench.scene.m_View;
    if (!DemoData().IsOpen() || !bench.Open())
    {
        state.SkipWithError("the project did not open with all its units");
        return false;
    }
    view.m_DisplayMode = EViewMode::kPlan;
    view.OnResize(1280, 720);
    view.ResetCameras();
    view.Render();
    return true;
}

// The plan of the project shown whole at 1280 x 720 on the null driver: a frame whose labels
// are all laid out anew (the layout forgotten before it, and which labels showed), beside the counters frame_ms (the
// same frame with nothing changed since the last), labels (how many were asked for) and
// overfilled (1 when they would cover more than the picture and keep their lines' middles,
// laid out by none: the 4,000 units').
void BM_PlanLabelLayout(benchmark::State& state)
{
    CMessageRecorder messages;
    CUnitScene bench(static_cast<int>(state.range(0)));
    CViewManager& view = bench.scene.m_View;
    if (!ShowWholePlan(state, bench))
        return;
    for (auto _ : state)
    {
        view.m_PlanLabels = CLabelLayout();
        view.m_OverfilledPlanLabels = SOverfilledPlanLabels();
        view.Render();
    }
    state.counters["labels"] = static_cast<double>(view.m_LastAskedPlanLabels.size());
    // Labels that overfill the picture keep their lines' middles: none is laid out.
    state.counters["overfilled"] = LabelsOverfillScreen(view.m_LastAskedPlanLabels, {1280, 720});
    constexpr int frames = 5;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        view.Render();
    state.counters["frame_ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count() /
        frames;
}
BENCHMARK(BM_PlanLabelLayout)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// The layout alone: the labels and door swings the whole plan's frame asked for, laid out
// again by a new layout, as a view zoomed in on a crowded part would lay them out (goal: the
// 4,000 units' within 16 ms; the whole plan's frame overfills its picture and lays out none).
void BM_PlanLabelLayoutAlone(benchmark::State& state)
{
    CMessageRecorder messages;
    CUnitScene bench(static_cast<int>(state.range(0)));
    CViewManager& view = bench.scene.m_View;
    if (!ShowWholePlan(state, bench))
        return;
    // In the order the frame placed them.
    std::vector<CLabelLayout::SRequest> asked;
    for (const std::uint32_t index : view.m_PlanLabelOrder)
        asked.push_back(view.m_LastAskedPlanLabels[index].request);
    const auto keptOff = view.m_PlanLabels.GetKeptOff();
    for (auto _ : state)
    {
        CLabelLayout layout;
        layout.StartFrame(1);
        for (const auto& outline : keptOff)
            layout.KeepOff(outline);
        for (const CLabelLayout::SRequest& label : asked)
            benchmark::DoNotOptimize(layout.Place(label.box, label.line, label.reach));
    }
    state.counters["labels"] = static_cast<double>(asked.size());
    state.counters["swings"] = static_cast<double>(keptOff.size());
}
BENCHMARK(BM_PlanLabelLayoutAlone)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);

// A plan frame of the 100-unit project on OpenGL at 1280 x 720 with a free text of 1 MB (words
// on one line) over its middle (argument 1), and without it (0). Goal: within twice the frame
// without it.
void BM_PlanPaintLongText(benchmark::State& state)
{
    CMessageRecorder messages;
    CUnitScene bench(100, irr::video::EDT_OPENGL);
    CViewManager& view = bench.scene.m_View;
    if (!view.m_p2DDevice || view.GetDeviceDriverType(EViewMode::kPlan) != irr::video::EDT_OPENGL)
    {
        state.SkipWithError("the driver cannot start (no display?)");
        return;
    }
    if (!DemoData().IsOpen() || !bench.Open())
    {
        state.SkipWithError("the project did not open with all its units");
        return;
    }
    view.m_DisplayMode = EViewMode::kPlan;
    view.OnResize(1280, 720);
    view.ResetCameras();
    CMText* text = nullptr;
    if (state.range(0))
    {
        text = new CMText(view.m_p2DSceneManager, &view, view.m_p2DSceneManager->getRootSceneNode(),
                          {600, 0, 400}, {0, 0, 0}, {1, 1, 1}, true);
        std::wstring words;
        while (words.size() < (1u << 20))
            words += L"Lorem ipsum dolor sit amet ";
        words.resize(1u << 20);
        text->m_strText = CString(words.c_str());
    }
    view.Render();
    for (auto _ : state)
        view.Render();
    if (text)
    {
        text->remove();
        text->drop();
    }
}
BENCHMARK(BM_PlanPaintLongText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Restyle100Units(benchmark::State& state)
{
    CMessageRecorder messages;
    CUnitScene bench;
    if (!DemoData().IsOpen() || !bench.Open())
    {
        state.SkipWithError("the project did not open with its 100 units");
        return;
    }
    CPlanEditor& plan = bench.scene.m_Plan;
    // The sink base's and the hob base's tables give the style's door definitions and handle.
    const CString style = demo_units::NavyOakStyle(plan.GetUnits()[1]->m_strTable,
                                                   plan.GetUnits()[3]->m_strTable);
    if (style.IsEmpty())
    {
        state.SkipWithError("no style could be made from the demo tables");
        return;
    }
    const CString applyAll = style.Left(style.GetLength() - 7) +
                             L"<UIVar Name=\"ApplyAll\" Value=\"1\"/></Root>";
    SUnitDialogs dialogs;
    dialogs.DlgModels2 = [&](CString& text)
    {
        text = applyAll;
        return true;
    };
    plan.SetUnitDialogs(dialogs);
    for (auto _ : state)
        plan.ChangeStyle();
}
BENCHMARK(BM_Restyle100Units)->Unit(benchmark::kMillisecond);
} // namespace

// The heap treats freed memory as the program does: the warm opens are measured as the
// program reopens.
int main(int argc, char** argv)
{
    KeepFreedMemoryForReuse();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
