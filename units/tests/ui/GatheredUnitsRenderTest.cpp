// Units of the demo catalog drawn together (the still units gathered by material) look as they
// do drawn unit by unit: after a unit is moved, hidden, given another material or removed, in the
// frame where it draws itself and in the next, where it is gathered again. The pictures go into
// the build folder as units-gathered-<case>-<frame>-<driver>.out.png.
#include "DemoUnitsView.h"

#include "model/BatchedGroupNode.h"
#include "model/Counter.h"
#include "model/GatheredUnits.h"
#include "tiles/Tile.h"

#include <functional>
#include <vector>

using irr::core::vector3df;
using irr::video::SColor;

namespace
{
using namespace roomtest;
using namespace demo_units;

class GatheredUnitsRenderTest : public CDemoUnitsViewTest
{
protected:
    void SetUp() override
    {
        SetUpView(0.3f, 0.45f);
        if (HasFatalFailure())
            return;
        // From the room, facing the fronts.
        m_View.SetActiveCamera(m_View.AddCamera({380, 90, 150}, {0, 70, 150}, {0, 1, 0}, 1.0f));
    }
    void TearDown() override
    {
        CGatheredUnits::SetEnabled(true);
        CDemoUnitsViewTest::TearDown();
    }
    // Three base units along the wall x = 0 with a wall unit over the first, and a gap from
    // z = 180 to 400 (all in one region of the room), drawn twice: the second frame gathers.
    void PlaceUnits()
    {
        CGatheredUnits::SetEnabled(true);
        for (auto& unit : m_Units)
            unit->DeleteParts();
        m_Units.clear();
        for (const auto& [reference, z] : {std::pair{L"BU2D60", 0.0f}, {L"BUSK60", 60.0f},
                                           {L"BU2D60", 120.0f}, {L"WU2D60", 0.0f}})
            Place(DemoTable(reference), {0, 0, z});
        m_View.Render();
    }
    CPicture Draw(const std::string& name)
    {
        m_View.Render();
        const std::string path = OutputPath(Name(("units-gathered-" + name).c_str()));
        EXPECT_TRUE(m_View.SaveImage(FromUtf8(path)));
        return CPicture(m_View.m_p3DDriver, path);
    }
    bool Gathered(size_t unit)
    {
        return dynamic_cast<CBatchedGroupNode&>(*Unit(unit).GetGroupNode()).IsGathered();
    }
    // Points on the doors of a base unit standing at z (fronts at x = 58 from 10 to 82 high).
    static std::vector<vector3df> Front(float z)
    {
        std::vector<vector3df> points;
        for (float y : {30.0f, 60.0f})
            for (float dz : {15.0f, 45.0f})
                points.emplace_back(59.0f, y, z + dz);
        return points;
    }
    irr::core::position2di At(const vector3df& world)
    {
        const irr::core::position2di p = m_View.GetScreenPoint(world);
        EXPECT_TRUE(p.X > 2 && p.X < kWidth - 2 && p.Y > 2 && p.Y < kHeight - 2)
            << world.X << "," << world.Y << "," << world.Z;
        return p;
    }
};

TEST_P(GatheredUnitsRenderTest, TheGatheredFrameIsTheFrameDrawnUnitByUnit)
{
    struct Case
    {
        const char* name;
        std::function<void()> change;
        // The base unit changed, where its front stands afterwards (none: gone).
        size_t unit;
        bool shown;
        float z;
    };
    const Case cases[] = {
        {"moved", [this] { Unit(2).SetPosition({0, 0, 250}); }, 2, true, 250},
        {"hidden", [this] { Unit(1).SetVisible(false); }, 1, false, 60},
        {"oak-doors",
         [this]
         {
             irr::video::ITexture* oak = static_cast<CTile*>(Unit(0).GetCounter()->GetTiles().GetHead())
                                             ->GetMeshBuffer()
                                             .Material.getTexture(0);
             for (CTile* door : Unit(0).GetDoorTiles())
                 door->getMaterial(0).setTexture(0, oak);
         },
         0, true, 0},
        {"removed",
         [this]
         {
             Unit(2).DeleteParts();
             m_Units.erase(m_Units.begin() + 2);
         },
         2, false, 120},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        PlaceUnits();
        if (HasFatalFailure())
            return;
        const CPicture before = Draw(std::string(c.name) + "-before");
        ASSERT_TRUE(Gathered(0) && Gathered(1) && Gathered(2));
        c.change();
        // The changed unit draws itself; in the next frame it is gathered again.
        const CPicture changed = Draw(std::string(c.name) + "-changed");
        const CPicture settled = Draw(std::string(c.name) + "-settled");
        if (c.shown)
        {
            EXPECT_TRUE(Gathered(c.unit));
        }
        CGatheredUnits::SetEnabled(false);
        const CPicture alone = Draw(std::string(c.name) + "-unit-by-unit");
        ASSERT_TRUE(before.IsLoaded() && changed.IsLoaded() && settled.IsLoaded() &&
                    alone.IsLoaded());

        // Every front, the changed unit's old and new places included, as unit by unit.
        std::vector<vector3df> points;
        for (float z : {0.0f, 60.0f, 120.0f, 250.0f})
            for (const vector3df& point : Front(z))
                points.push_back(point);
        for (const vector3df& point : points)
        {
            const irr::core::position2di p = At(point);
            EXPECT_LE(Difference(changed.At(p), alone.At(p)), 6)
                << "changed frame at z " << point.Z << ": " << Describe(changed.At(p))
                << " unit by unit " << Describe(alone.At(p));
            EXPECT_LE(Difference(settled.At(p), alone.At(p)), 6)
                << "settled frame at z " << point.Z << ": " << Describe(settled.At(p))
                << " unit by unit " << Describe(alone.At(p));
        }
        // The change shows: a front where the unit stands now (white doors on the light grey of
        // the empty view), none where it has gone (as an empty place between z = 180 and 250
        // before the change); oak doors.
        const std::vector<vector3df> empty = Front(190);
        for (size_t i = 0; i < empty.size(); ++i)
        {
            const int fromEmpty =
                Difference(settled.At(At(Front(c.z)[i])), before.At(At(empty[i])));
            if (c.shown)
                EXPECT_GT(fromEmpty, 20) << "no front at z " << Front(c.z)[i].Z;
            else
                EXPECT_LT(fromEmpty, 6) << "a front left at z " << Front(c.z)[i].Z;
            if (c.unit == 2 && c.shown)
            {
                EXPECT_LT(Difference(settled.At(At(Front(120)[i])), before.At(At(empty[i]))), 6)
                    << "the moved unit is still drawn at z " << Front(120)[i].Z;
            }
        }
        if (std::string(c.name) == "oak-doors")
            for (const vector3df& point : Front(0))
            {
                const SColor door = settled.At(At(point));
                EXPECT_GT(door.getRed(), door.getBlue() + 20) << Describe(door);
            }
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, GatheredUnitsRenderTest, kDrivers);
} // namespace
