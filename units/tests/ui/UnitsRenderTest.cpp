// Cabinets of the demo catalog in the 3D view under a display: a two-door base, a sink base, the
// L corner, a wall unit and a tall unit, built from the catalog library's tables. The picture
// goes into the build folder as units-kitchen-3d-<driver>.out.png and is checked by pixels at
// places worked out from the units' measures.
#include "DemoUnitsView.h"

#include "blocks/MeshLayer.h"
#include "model/Counter.h"
#include "molding/Molding.h"
#include "tiles/Tile.h"

#include <cmath>
#include <vector>

using irr::core::vector3df;
using irr::video::SColor;

namespace
{
using namespace roomtest;
using namespace demo_units;

class UnitsRenderTest : public CDemoUnitsViewTest
{
protected:
    void SetUp() override
    {
        // Dim enough that the white carcass is not washed out: its faces keep their shading.
        SetUpView(0.3f, 0.45f);
        if (HasFatalFailure())
            return;
        // Along the wall x = 0: tall unit, two-door base under the wall unit, sink base, corner.
        for (const auto& [reference, z] : {std::pair{L"TUOV60", -60.0f}, {L"BU2D60", 0.0f},
                                           {L"WU2D60", 0.0f}, {L"BUSK60", 60.0f},
                                           {L"BUCL9090", 120.0f}})
        {
            Place(DemoTable(reference), {0, 0, z});
            ASSERT_FALSE(HasFailure()) << ToUtf8(reference);
        }
    }
};

TEST_P(UnitsRenderTest, KitchenStandsAtItsHeightsWithWorktopPlinthAndShelves)
{
    // From the room, in front of the units and a little above the worktop.
    m_View.SetActiveCamera(m_View.AddCamera({330, 150, 20}, {0, 90, 40}, {0, 1, 0}, 1.0f));
    Unit(1).ShowSelectionBox(true);
    m_View.Render();
    const std::string path = OutputPath(Name("units-kitchen-3d"));
    ASSERT_TRUE(m_View.SaveImage(FromUtf8(path)));
    CPicture picture(m_View.m_p3DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;
    const auto at = [&](const vector3df& world) {
        const irr::core::position2di p = m_View.GetScreenPoint(world);
        EXPECT_TRUE(p.X > 2 && p.X < kWidth - 2 && p.Y > 2 && p.Y < kHeight - 2)
            << world.X << "," << world.Y << "," << world.Z;
        return p;
    };

    // Worktop on the two-door base: its top face at 10 + 72 + 3 = 85 over x 0..59, z 0..60;
    // the oak picture, not the white carcass and not the background.
    const SColor worktop = picture.At(at({30, 85, 30}));
    const SColor carcassSide = picture.At(at({28, 40, 120.5f})); // the corner's side at z 120
    EXPECT_GT(worktop.getRed(), worktop.getBlue() + 20) << "worktop is not the oak picture";
    EXPECT_GT(Difference(worktop, carcassSide), 60) << "worktop drawn like the carcass";

    // Plinth: the grey board 5 behind the front (x = 51 + 1.8) from the floor to 10.
    const SColor plinth = picture.At(at({52.8f, 5, 30}));
    EXPECT_GT(Difference(plinth, carcassSide), 40) << "plinth drawn like the carcass";

    // Wall unit: 140 to 212 high, 35 deep, open in front. Hidden, the picture changes on the
    // underside of its top board (212 - 1.6 = 210.4, unlit from below: dark in both drivers)
    // and not at 125, between the backsplash top (95) and its underside.
    CUnit& wall = Unit(2);
    const irr::core::position2di onWall = at({20, 210.4f, 30}), below = at({34, 125, 30});
    wall.SetVisible(false);
    m_View.Render();
    const std::string hiddenPath = OutputPath(Name("units-kitchen-no-wall-unit-3d"));
    ASSERT_TRUE(m_View.SaveImage(FromUtf8(hiddenPath)));
    CPicture hidden(m_View.m_p3DDriver, hiddenPath);
    EXPECT_GT(Difference(picture.At(onWall), hidden.At(onWall)), 20) << "wall unit missing";
    EXPECT_LT(Difference(picture.At(below), hidden.At(below)), 10) << "wall unit too low";
}

TEST_P(UnitsRenderTest, ShelvesShowThroughTheOpenFront)
{
    // With its doors and handles hidden the two-door base is open: from the front below shelf
    // level the shelf's underside (world 10 + 34.4 = 44.4, x 1.5 to 54), turned from the
    // light, is seen.
    m_View.SetActiveCamera(m_View.AddCamera({260, 20, 30}, {0, 45, 30}, {0, 1, 0}, 0.9f));
    for (CTile* door : Unit(1).GetDoorTiles())
        door->setVisible(false);
    for (POSITION pos = Unit(1).GetBlockLayers().GetHeadPosition(); pos;)
        static_cast<CMeshLayer*>(Unit(1).GetBlockLayers().GetNext(pos))->GetNode()->setVisible(false);
    m_View.Render();
    const std::string path = OutputPath(Name("units-shelves-3d"));
    ASSERT_TRUE(m_View.SaveImage(FromUtf8(path)));
    CPicture with(m_View.m_p3DDriver, path);
    ASSERT_TRUE(with.IsLoaded());

    // The same view with the shelves hidden: the pixels on the shelf must change.
    CUnit& base = Unit(1);
    std::vector<CTile*> shelves;
    for (POSITION pos = base.m_InnerTiles.GetHeadPosition(); pos;)
    {
        CTile* tile = static_cast<CTile*>(base.m_InnerTiles.GetNext(pos));
        if (tile->getParent() == base.GetGroupNode())
            shelves.push_back(tile);
    }
    ASSERT_EQ(shelves.size(), 1u);
    shelves[0]->setVisible(false);
    m_View.Render();
    const std::string hiddenPath = OutputPath(Name("units-shelves-hidden-3d"));
    ASSERT_TRUE(m_View.SaveImage(FromUtf8(hiddenPath)));
    CPicture without(m_View.m_p3DDriver, hiddenPath);
    int changed = 0;
    for (float x : {20.0f, 30.0f, 40.0f, 50.0f})
        for (float z : {15.0f, 30.0f, 45.0f})
        {
            const irr::core::position2di p = m_View.GetScreenPoint({x, 44.4f, z});
            changed += Difference(with.At(p), without.At(p)) > 12 ? 1 : 0;
        }
    EXPECT_GE(changed, 8) << "the shelf does not show";
}

INSTANTIATE_TEST_SUITE_P(Drivers, UnitsRenderTest, kDrivers);
} // namespace
