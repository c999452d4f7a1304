// Snapping placement of a carried object: one placement against a growing number of neighbour
// triangles, and one placement in a 200-wall room with 100 boxes (the work of a pillar tool's
// mouse move besides its frame). Headless: null-driver devices.
#include "arch/Architecture.h"
#include "tools/SnapPlacement.h"
#include "view/ViewManager.h"
#include "xml/XMLFile.h"

#include <benchmark/benchmark.h>

#include <string>

using irr::core::vector3df;

namespace
{
struct CObject : ISnapObject
{
    double GetWidth() const override { return 40; }
    double GetDepth() const override { return 30; }
    void SetPosition(const vector3df& p) override { position = p; }
    void SetRotation(const vector3df&) override {}
    vector3df position;
};

// A square room of side 50 * walls / 4 with walls of 50 along its edges, room faces inwards.
std::wstring Room(int walls)
{
    const int perSide = walls / 4;
    const int side = perSide * 50;
    std::wstring xml = L"<Project><A><Floor><Point Value=\"0,0,0\"/><Point Value=\"" +
                       std::to_wstring(side) + L",0,0\"/><Point Value=\"" + std::to_wstring(side) +
                       L"," + L"0," + std::to_wstring(side) + L"\"/><Point Value=\"0,0," +
                       std::to_wstring(side) + L"\"/></Floor>";
    auto point = [](int x, int y, int z)
    {
        return L"<Point Value=\"" + std::to_wstring(x) + L"," + std::to_wstring(y) + L"," +
               std::to_wstring(z) + L"\"/>";
    };
    // Along x on z = 0 (thickness towards -z) and along z on x = 0 (towards -x), both edges
    // twice over to reach the count: enough faces for the probes to be cast against.
    for (int i = 0; i < walls; ++i)
    {
        const int a = (i % perSide) * 50, b = a + 50;
        const bool alongX = (i / perSide) % 2 == 0;
        xml += L"<Wall>";
        if (alongX)
            xml += point(b, 0, 0) + point(a, 0, 0) + point(a, 0, -20) + point(b, 0, -20) +
                   point(b, 250, -20) + point(a, 250, -20) + point(a, 250, 0) + point(b, 250, 0);
        else
            xml += point(0, 0, a) + point(0, 0, b) + point(-20, 0, b) + point(-20, 0, a) +
                   point(-20, 250, a) + point(-20, 250, b) + point(0, 250, b) + point(0, 250, a);
        xml += L"</Wall>";
    }
    return xml + L"</A></Project>";
}

struct CRoom
{
    explicit CRoom(int walls)
    {
        view.m_DriverType = irr::video::EDT_NULL;
        view.Create3DDevice(nullptr);
        view.Create2DDevice(nullptr);
        view.m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        view.m_p2DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
        room.SetViewManager(&view);
        CXMLFileGenericNew project;
        project.LoadFromString(CString(Room(walls)));
        room.LoadXML(project.FindRoot()->FindChildList(L"A")->GetFirstItem());
        scene = view.m_p3DSceneManager;
        pick = scene->createMetaTriangleSelector();
        pick->addTriangleSelector(room.GetTriangleSelector(false));
    }
    ~CRoom()
    {
        pick->drop();
        room.Clear();
    }
    // Boxes of 40 in a row along z at x = 200, 12 triangles each.
    void AddBoxes(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            irr::scene::IMeshSceneNode* node = scene->addCubeSceneNode(
                1.0f, nullptr, -1, vector3df(200, 40, 100.0f + 60.0f * i), vector3df(0, 0, 0),
                vector3df(40, 80, 40));
            node->updateAbsolutePosition();
            irr::scene::ITriangleSelector* own = scene->createTriangleSelector(node->getMesh(), node);
            pick->addTriangleSelector(own);
            own->drop();
        }
    }
    tagSnapContext Context() const
    {
        tagSnapContext context;
        context.collision = scene->getSceneCollisionManager();
        context.pick = pick;
        context.floor = room.GetFloorSelector();
        return context;
    }

    CViewManager view;
    CArchitecture room;
    irr::scene::ISceneManager* scene = nullptr;
    irr::scene::IMetaTriangleSelector* pick = nullptr;
};

// One placement beside a box, against 12 triangles per box.
void BM_SnapAgainstTriangles(benchmark::State& state)
{
    CRoom room(4);
    room.AddBoxes(static_cast<int>(state.range(0)));
    const tagSnapContext context = room.Context();
    CObject object;
    for (auto _ : state)
    {
        SnapPlacement(object, context, vector3df(190, 0, 45), vector3df(0, 0, 1));
        benchmark::DoNotOptimize(object.position);
    }
    state.counters["triangles"] = room.pick->getTriangleCount();
}
BENCHMARK(BM_SnapAgainstTriangles)->Arg(1)->Arg(10)->Arg(100)->Arg(1000);

// The pillar tool's placement in a 200-wall room with 100 boxes (goal with the frame: 16 ms).
void BM_SnapIn200WallRoom(benchmark::State& state)
{
    CRoom room(200);
    room.AddBoxes(100);
    const tagSnapContext context = room.Context();
    CObject object;
    for (auto _ : state)
    {
        SnapPlacement(object, context, vector3df(10, 0, 700), vector3df(0, 0, 1));
        benchmark::DoNotOptimize(object.position);
    }
    state.counters["triangles"] = room.pick->getTriangleCount();
}
BENCHMARK(BM_SnapIn200WallRoom)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
