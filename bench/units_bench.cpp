// Furniture units: a cabinet built from its table text on the null device, bare and dressed
// with two doors (goal: 2 ms in Release, so that the 100 units of a project stay within the
// 0.3 s open goal), with the table parses and scene nodes it costs; a door texture composed
// from a 512 x 512 mask (goal: 5 ms); and the frame of 100 cabinets, bare and with doors, at
// 1280 x 720 on OpenGL (llvmpipe under Xvfb) and Burning's Video (goal: 16 ms, and no more
// than 1.5 times the same triangles drawn from one buffer per material). The frame benchmarks
// need a display: scripts/with-display.sh bin/units_bench. A style put on 100 dressed cabinets in place
// (goal: 1 s for all of them) and the planar texture mapping of a block mesh of 100,000
// triangles (goal: 10 ms).
#include "MergedTiles.h"
#include "UnitTables.h"

#include "model/DoorTexture.h"
#include "model/PlanarMapping.h"
#include "model/Unit.h"
#include "settings/Settings.h"
#include "tiles/Tile.h"
#include "view/ViewManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

namespace
{
using irr::core::vector3df;

int CountNodes(irr::scene::ISceneNode* node)
{
    int count = 1;
    for (irr::scene::ISceneNode* child : node->getChildren())
        count += CountNodes(child);
    return count;
}

std::unique_ptr<CUnit> BuildCabinet(CViewManager& view, const CString& text,
                                    const vector3df& position)
{
    auto unit = std::make_unique<CUnit>(1, position, vector3df(0, 0, 0), view.m_p3DSceneManager,
                                        view.m_p3DDriver, &view);
    unit->m_strTable = text;
    CXML3DTabCabinet table;
    table.LoadFromString(text);
    unit->BuildFromTable(table.GetFirstTab(), table.GetMaterialGroups(false));
    return unit;
}

std::unique_ptr<CViewManager> MakeView(irr::video::E_DRIVER_TYPE driver)
{
    g_dMeterToUnit = 100;
    auto view = std::make_unique<CViewManager>();
    view->m_DriverType = driver;
    if (!view->Create3DDevice(nullptr) || view->GetDeviceDriverType(EViewMode::k3D) != driver)
        return nullptr;
    view->m_p3DDevice->getLogger()->setLogLevel(irr::ELL_NONE);
    const std::string profiles = unit_tables::WriteProfiles().string();
    view->m_p3DDevice->getFileSystem()->changeWorkingDirectoryTo(profiles.c_str());
    return view;
}

void BM_CabinetFromText(benchmark::State& state, bool dressed)
{
    std::unique_ptr<CViewManager> view = MakeView(irr::video::EDT_NULL);
    const CString text = dressed ? unit_tables::BU2D60WithFronts() : unit_tables::BU2D60();
    long parses = 0, builds = 0;
    int nodes = 0;
    for (auto _ : state)
    {
        const long before = CXML3DTabCabinet::GetParseCount();
        auto unit = BuildCabinet(*view, text, vector3df(0, 0, 0));
        parses += CXML3DTabCabinet::GetParseCount() - before;
        ++builds;
        state.PauseTiming();
        nodes = CountNodes(unit->GetGroupNode());
        unit->DeleteParts();
        unit.reset();
        state.ResumeTiming();
    }
    state.counters["parses_per_cabinet"] = double(parses) / double(builds);
    state.counters["nodes_per_cabinet"] = nodes;
}
BENCHMARK_CAPTURE(BM_CabinetFromText, Bare, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CabinetFromText, TwoDoors, true)->Unit(benchmark::kMillisecond);

// The pixel rule of a door texture over a 512 x 512 mask: a panel, a frame and an edge band.
void BM_ComposeDoorPixels(benchmark::State& state)
{
    constexpr std::size_t side = 512, count = side * side;
    std::vector<std::uint32_t> mask(count), a(count, 0xFF203040), b(count, 0xFF506070),
        c(count, 0xFF8090A0), out(count);
    for (std::size_t i = 0; i < count; ++i)
    {
        const std::size_t x = i % side, y = i / side;
        const std::size_t edge = std::min({x, y, side - 1 - x, side - 1 - y});
        mask[i] = edge < 8 ? 0xFF000000 : edge < 80 ? 0xFFFF0000 : edge < 84 ? 0xFF808080
                                                                              : 0xFFFFFFFF;
    }
    const std::uint32_t* images[3] = {a.data(), b.data(), c.data()};
    const std::uint32_t keys[3] = {0xFFFFFFFF, 0xFFFF0000, 0xFF000000};
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(
            ComposeDoorPixels(mask.data(), images, keys, out.data(), count));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComposeDoorPixels)->Unit(benchmark::kMillisecond);

// A style on every one of 100 cabinets with two doors: door textures, handles, carcass,
// countertop, runs and the merge into each table. Each round restyles the same cabinets with
// one of two styles in turn, as a user trying models does.
void BM_RestyleAll100(benchmark::State& state)
{
    std::unique_ptr<CViewManager> view = MakeView(irr::video::EDT_NULL);
    std::vector<std::unique_ptr<CUnit>> units;
    for (int i = 0; i < 100; ++i)
        units.push_back(BuildCabinet(*view, unit_tables::BU2D60WithFronts(),
                                     vector3df(float(i / 10) * 120, 0, float(i % 10) * 60)));
    const auto style = [](const wchar_t* door, const wchar_t* carcass) {
        return CString((std::wstring(LR"(<Root>
<TabVar Kind="kDoor" Path="T"><I K="kDoor" PHOTO="d1" IDC="DR1" Path="T"><Var Name="Thick" Type="InputY" Value="2cm"/></I>
<I K="kDrawer" PHOTO="dr" Path="T"/></TabVar>
<TabVar Kind="kHandle" Path="T"><I ID="H2" DWG="bar" GR="H" FA="2"><Var Name="X" Value="12cm"/><Var Name="Y" Value="2cm"/><Var Name="Z" Value="1cm"/></I></TabVar>
<Category K="MaterialCatalog"><Groups><G Layer="_D_D1" Material=")") +
                        door + LR"("/><G Layer="_1_IN" Material=")" + carcass +
                        LR"("/><G Layer="_1_OU" Material=")" + carcass + LR"("/>
<G Layer="_5_M1" Material="Stone"/></Groups></Category>
<UIVar Name="CounterMaterial" Name1="GRANITE" HM="1" A_41="granite.jpg"/></Root>)")
                           .c_str());
    };
    const CString styles[2] = {style(L"Navy", L"Oak"), style(L"White", L"Birch")};
    int round = 0;
    for (auto _ : state)
    {
        for (auto& unit : units)
            unit->ApplyStyle(styles[round % 2], true);
        ++round;
    }
    for (auto& unit : units)
        unit->DeleteParts();
}
BENCHMARK(BM_RestyleAll100)->Unit(benchmark::kMillisecond);

// Planar texture coordinates of a block mesh of 100,000 triangles (a grid of quads, 32-bit
// indices as large blocks have them).
void BM_PlanarMapping100k(benchmark::State& state)
{
    auto* buffer = new irr::scene::CDynamicMeshBuffer(irr::video::EVT_STANDARD, irr::video::EIT_32BIT);
    const irr::u32 side = 224; // 223 × 223 quads, 2 triangles each: 99,458 triangles
    for (irr::u32 z = 0; z < side; ++z)
        for (irr::u32 x = 0; x < side; ++x)
            buffer->getVertexBuffer().push_back(irr::video::S3DVertex(
                float(x), float((x * 7 + z * 3) % 11), float(z), 0, 1, 0,
                irr::video::SColor(255, 255, 255, 255), 0, 0));
    for (irr::u32 z = 0; z + 1 < side; ++z)
        for (irr::u32 x = 0; x + 1 < side; ++x)
        {
            const irr::u32 a = z * side + x, b = a + 1, c = a + side, d = c + 1;
            for (irr::u32 index : {a, c, b, b, c, d})
                buffer->getIndexBuffer().push_back(index);
        }
    for (auto _ : state)
    {
        MakePlanarMapping(buffer, 0.06f);
        benchmark::ClobberMemory();
    }
    state.counters["triangles"] = double(buffer->getIndexCount() / 3);
    buffer->drop();
}
BENCHMARK(BM_PlanarMapping100k)->Unit(benchmark::kMillisecond);

// 100 cabinets in rows of ten, seen from the front and above.
struct CKitchen
{
    std::unique_ptr<CViewManager> view;
    std::vector<std::unique_ptr<CUnit>> units;
    ~CKitchen()
    {
        for (auto& unit : units)
            unit->DeleteParts();
    }
};

std::unique_ptr<CKitchen> MakeKitchen(irr::video::E_DRIVER_TYPE driver, bool dressed)
{
    auto kitchen = std::make_unique<CKitchen>();
    kitchen->view = MakeView(driver);
    if (!kitchen->view)
        return nullptr;
    CViewManager& view = *kitchen->view;
    view.OnResize(1280, 720);
    const CString text = dressed ? unit_tables::BU2D60WithFronts() : unit_tables::BU2D60();
    for (int i = 0; i < 100; ++i)
        kitchen->units.push_back(
            BuildCabinet(view, text, vector3df(float(i / 10) * 120, 0, float(i % 10) * 60)));
    view.SetLight(0.9f, L"Main", {500, 400, 300}, 2000, irr::video::SColorf(0.3f, 0.3f, 0.3f),
                  irr::video::SColorf(0.7f, 0.7f, 0.7f), irr::video::SColorf(0, 0, 0), {1, 0, 0},
                  false);
    view.AddCamera({1500, 500, 300}, {500, 40, 300}, {0, 1, 0}, 0.9f);
    view.SetActiveCamera(0);
    return kitchen;
}

void BM_Frame100Cabinets(benchmark::State& state, irr::video::E_DRIVER_TYPE driver, bool merged,
                         bool dressed = false)
{
    std::unique_ptr<CKitchen> kitchen = MakeKitchen(driver, dressed);
    if (!kitchen)
    {
        state.SkipWithError("the driver cannot start (no display?)");
        return;
    }
    CViewManager& view = *kitchen->view;
    irr::scene::ISceneManager* scene = view.m_p3DSceneManager;
    scene->getRootSceneNode()->OnAnimate(0);
    std::vector<CTile*> tiles;
    bench::CollectTiles(scene->getRootSceneNode(), tiles);
    long triangles = 0;
    for (CTile* tile : tiles)
        triangles += tile->GetTriangleCount();
    if (merged) // the same triangles in one buffer per texture
        bench::MergeTiles(scene, tiles);
    view.Render();
    for (auto _ : state)
        view.Render();
    state.counters["triangles"] = double(triangles);
    state.counters["tiles"] = double(tiles.size());
}
} // namespace

BENCHMARK_CAPTURE(BM_Frame100Cabinets, OpenGL, irr::video::EDT_OPENGL, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame100Cabinets, OpenGLOneBufferPerMaterial, irr::video::EDT_OPENGL, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame100Cabinets, OpenGLWithDoors, irr::video::EDT_OPENGL, false, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame100Cabinets, BurningsVideo, irr::video::EDT_BURNINGSVIDEO, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Frame100Cabinets, BurningsVideoOneBufferPerMaterial,
                  irr::video::EDT_BURNINGSVIDEO, true)
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
