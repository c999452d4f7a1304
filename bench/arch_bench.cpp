// A generated room of 200 walls with 100 openings (a 50-sided outline, each side split into
// four walls, every second wall with a door or window): the load of its element "A" into the
// room (walls, plan outlines, symbols, floor, selectors) on null-driver devices, and the first
// frame of the loaded room in the 3D view at 1280 x 720 on OpenGL (needs a display: run under
// scripts/with-display.sh bin/arch_bench).
#include "arch/Architecture.h"
#include "view/ViewManager.h"
#include "xml/XMLFile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace
{
using irr::core::vector3df;

// Gives the coordinates in fixed notation with six decimals, commas between them, so (2000, 0, 0)
// becomes "2000.000000,0.000000,0.000000".
std::wstring Point(const vector3df& p)
{
    return L"<Point Value=\"" + std::to_wstring(p.X) + L"," + std::to_wstring(p.Y) + L"," +
           std::to_wstring(p.Z) + L"\"/>";
}

// Built once, on the first call, and kept for the process. Both benchmarks fetch it before their
// loops, so composing the text is never timed.
const std::wstring& RoomXml()
{
    static const std::wstring xml = []
    {
        constexpr int kSides = 50, kPerSide = 4;
        constexpr double kRadius = 2000.0, kThickness = 12.0;
        std::wstring floor = L"<Floor>", walls;
        int opening = 0;
        for (int s = 0; s < kSides; ++s)
        {
            const double a0 = 2 * std::numbers::pi * s / kSides;
            const double a1 = 2 * std::numbers::pi * (s + 1) / kSides;
            const vector3df c0(float(kRadius * std::cos(a0)), 0, float(kRadius * std::sin(a0)));
            const vector3df c1(float(kRadius * std::cos(a1)), 0, float(kRadius * std::sin(a1)));
            // Only the side's start corner goes into the floor. The next side adds the other end,
            // so no corner is written twice.
            floor += Point(c0);
            // The sum of two corners at equal distance from the origin points at the middle of the
            // side, so once normalized it is the side's outward normal.
            vector3df out = c0 + c1;
            out.normalize();
            for (int k = 0; k < kPerSide; ++k)
            {
                // The cast keeps the division from being an integer one, which would give 0 for
                // each k below 4. Wall k = 1 runs from 0.25 to 0.5 of the side.
                const vector3df p0 = c0 + (c1 - c0) * (float(k) / kPerSide);
                const vector3df p1 = c0 + (c1 - c0) * (float(k + 1) / kPerSide);
                const vector3df p2 = p1 + out * float(kThickness);
                const vector3df p3 = p0 + out * float(kThickness);
                const vector3df up(0, 250, 0);
                // Eight corners: the base as inner start, inner end, outer end, outer start, then
                // the top in reverse order, so the fifth point stands right above the fourth.
                walls += L"<Wall Material=\"textures/t-blue.jpg\">" + Point(p0) + Point(p1) +
                         Point(p2) + Point(p3) + Point(p3 + up) + Point(p2 + up) + Point(p1 + up) +
                         Point(p0 + up);
                if (k % 2 == 0)
                {
                    const vector3df d = (p1 - p0).normalize();
                    // The opening starts 0.1 inside the inner face and is 12.2 deep, so it stands
                    // 0.1 proud of the 12 thick wall on both faces.
                    const vector3df q0 = p0 + d * 20.0f - out * 0.1f;
                    const vector3df q1 = q0 + d * 60.0f;
                    const vector3df q2 = q1 + out * float(kThickness + 0.2);
                    const vector3df q3 = q0 + out * float(kThickness + 0.2);
                    // The count goes up before the test, so each side gets a door at k = 0 and a
                    // window at k = 2.
                    const bool window = ++opening % 2 == 0;
                    walls += std::wstring(window ? L"<W" : L"<D") +
                             L" Height=\"200\" Width=\"60\" Depth=\"12.2\">" + Point(q0) +
                             Point(q1) + Point(q2) + Point(q3) + (window ? L"</W>" : L"</D>");
                }
                walls += L"</Wall>";
            }
        }
        return L"<Project><A>" + floor + L"</Floor>" + walls + L"</A></Project>";
    }();
    return xml;
}

// Returns null when the text does not parse. The item comes out of the project, which both callers
// keep alive while they use it.
CXMLItem* RoomElement(CXMLFileGenericNew& project)
{
    if (!project.LoadFromString(CString(RoomXml())))
        return nullptr;
    return project.FindRoot()->FindChildList(L"A")->GetFirstItem();
}

void BM_LoadRoom(benchmark::State& state)
{
    CViewManager view;
    view.m_DriverType = irr::video::EDT_NULL;
    view.Create3DDevice(nullptr);
    view.Create2DDevice(nullptr);
    CXMLFileGenericNew project;
    CXMLItem* a = RoomElement(project);
    if (!a || !view.m_p3DDevice)
    {
        state.SkipWithError("no room or no device");
        return;
    }
    view.m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
    CArchitecture room;
    room.SetViewManager(&view);
    // The same room takes each load without a Clear between, so from the second iteration on
    // LoadXML meets a room already filled.
    for (auto _ : state)
        room.LoadXML(a);
    state.counters["walls"] = room.m_Walls.GetCount();
    room.Clear();
}
BENCHMARK(BM_LoadRoom)->Unit(benchmark::kMillisecond);

// Each iteration makes a new device and room, so every timed Render is a first one. Only that call
// runs with the timer on.
void BM_FirstFrame(benchmark::State& state)
{
    CXMLFileGenericNew project;
    CXMLItem* a = RoomElement(project);
    for (auto _ : state)
    {
        state.PauseTiming();
        auto view = std::make_unique<CViewManager>();
        view->m_DriverType = irr::video::EDT_OPENGL;
        // A device that came up with another driver is refused too, so no figure is reported for
        // it as OpenGL.
        if (!a || !view->Create3DDevice(nullptr) ||
            view->GetDeviceDriverType(EViewMode::k3D) != irr::video::EDT_OPENGL)
        {
            state.SkipWithError("OpenGL cannot start (no display?)");
            return;
        }
        view->m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        view->OnResize(1280, 720);
        auto room = std::make_unique<CArchitecture>();
        room->SetViewManager(view.get());
        room->LoadXML(a);
        view->AddCamera({-2500, 1500, -2500}, {0, 0, 0}, {0, 1, 0}, 0.75f);
        view->SetActiveCamera(0);
        state.ResumeTiming();
        view->Render();
        state.PauseTiming();
        // The room goes before the view it points to, and both go while the timer is paused. Left
        // to the end of the scope, they would be destroyed with it running.
        room.reset();
        view.reset();
        state.ResumeTiming();
    }
}
// The count is fixed because the library would otherwise choose it from the timed part alone, and
// the untimed setup could make the run very long.
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
} // namespace

BENCHMARK_MAIN();
