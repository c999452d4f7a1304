// Snapping placement of a carried object: one placement against a growing number of neighbour
// triangles, and one placement in a 200-wall room with 100 boxes (the work of a pillar tool's
// mouse move besides its frame; pillar_tool_bench measures the whole step). Headless:
// null-driver devices.
#include "BenchRoom.h"

#include "tools/SnapPlacement.h"

#include <benchmark/benchmark.h>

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

// Boxes in a row along z at x = 200, 60 apart.
void AddBoxRow(bench::CBenchRoom& room, int count)
{
    for (int i = 0; i < count; ++i)
        room.AddBox(200, 100.0f + 60.0f * i);
}

tagSnapContext Context(const bench::CBenchRoom& room)
{
    tagSnapContext context;
    context.collision = room.scene->getSceneCollisionManager();
    context.pick = room.pick;
    context.floor = room.room.GetFloorSelector();
    return context;
}

// One placement beside a box, against 12 triangles per box.
void BM_SnapAgainstTriangles(benchmark::State& state)
{
    bench::CBenchRoom room;
    room.Open(4);
    AddBoxRow(room, static_cast<int>(state.range(0)));
    const tagSnapContext context = Context(room);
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
    bench::CBenchRoom room;
    room.Open(200);
    AddBoxRow(room, 100);
    const tagSnapContext context = Context(room);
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
