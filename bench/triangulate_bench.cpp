// Triangulation and tile builds of 4 to 2,000-corner polygons: convex ones (every corner an
// ear) and star-shaped ones with random radii (about half the corners turning inwards).
#include "geometry/Triangulate.h"
#include "tiles/Tile.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

namespace
{

// Corners go round the origin at evenly growing angles, so the outline never crosses itself
// whatever the radii; n = 4 without star gives about (100, 0), (0, 100), (-100, 0), (0, -100). The
// fixed seed gives both benchmarks the same star for the same n.
std::vector<CTriangulationPoint> Polygon(int n, bool star)
{
    std::mt19937 random(42);
    std::uniform_real_distribution<double> radius(20.0, 100.0);
    std::vector<CTriangulationPoint> points;
    for (int k = 0; k < n; ++k)
    {
        const double a = 2 * std::numbers::pi * k / n;
        const double r = star ? radius(random) : 100.0;
        points.push_back({r * std::cos(a), r * std::sin(a)});
    }
    return points;
}

void Triangulate(benchmark::State& state, bool star)
{
    const auto points = Polygon(static_cast<int>(state.range(0)), star);
    // A single entry: all the points form one outline.
    const int sizes[] = {static_cast<int>(points.size())};
    std::vector<CTriangleCorners> triangles;
    for (auto _ : state)
    {
        const int count = TriangulatePolygon(sizes, points, triangles);
        if (count < 1)
            state.SkipWithError("triangulation failed");
        benchmark::DoNotOptimize(count);
    }
    // The corner count is the N against which the complexity asked for in Sizes is fitted.
    state.SetComplexityN(state.range(0));
}

void TileBuild(benchmark::State& state, bool star)
{
    // One headless device for every run; it lives until the program ends.
    static irr::IrrlichtDevice* device = []
    {
        irr::IrrlichtDevice* d = irr::createDevice(irr::video::EDT_NULL);
        d->getLogger()->setLogLevel(irr::ELL_NONE);
        return d;
    }();
    irr::scene::ISceneManager* scene = device->getSceneManager();
    CTile* tile = new CTile(scene->getRootSceneNode(), scene, irr::core::vector3df(0, 1, 0));
    // The polygon's y becomes the scene's z, so the tile lies flat at height 0.
    for (const CTriangulationPoint& p : Polygon(static_cast<int>(state.range(0)), star))
        tile->AddPoint(irr::core::vector3df(static_cast<float>(p.x), 0, static_cast<float>(p.y)));
    tile->SetFaceMode(ETileFaces::kBothSides);
    for (auto _ : state)
    {
        if (!tile->BuildMesh())
            state.SkipWithError("build failed");
    }
    state.SetComplexityN(state.range(0));
    // Taking the tile out of the scene releases the parent's reference; the drop then releases the
    // one from new. The device outlives each run, so a tile left here would stay in its scene for
    // the following runs.
    tile->remove();
    tile->drop();
}

void Sizes(benchmark::internal::Benchmark* b)
{
    for (int n : {4, 16, 64, 250, 500, 1000, 2000})
        b->Arg(n);
    // With no curve named, the library picks the best fitting one.
    b->Complexity();
}

} // namespace

BENCHMARK_CAPTURE(Triangulate, convex, false)->Apply(Sizes);
BENCHMARK_CAPTURE(Triangulate, star, true)->Apply(Sizes);
BENCHMARK_CAPTURE(TileBuild, convex, false)->Apply(Sizes);
BENCHMARK_CAPTURE(TileBuild, star, true)->Apply(Sizes);

BENCHMARK_MAIN();
