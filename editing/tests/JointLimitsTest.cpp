// The free room beside a chosen base unit (CPlanEditor::GetJointLimits), which the cabinet
// insertion dialog is given: up to the nearest wall or unit that the ray along each side meets,
// at the base's own height, in the 300 x 300 room of UnitPlanFixture.h (walls x = -300, x = 0,
// z = 0, z = 300). A unit the rays meet must count however far its own place is from them.
#include "UnitPlanFixture.h"

#include "OverlapCases.h"
#include "model/PlanTables.h"

#include "model/Unit.h"

#include <vector>

using namespace edittest;
using irr::core::vector3df;

namespace
{
using overlap_cases::Cabinet;

// A unit of the case: its measures (cm), back-left corner and turn about y (degrees); a
// cabinet unless it is a free-standing appliance.
struct SPlaced
{
    int width, depth, height, elevation;
    vector3df at;
    float yaw = 0;
    bool appliance = false;
};

// Units back on the wall x = -300 run along +z from their corner: their left joint looks
// towards z = 0, their right joint towards z = 300. A limit of -1 is a side left open.
struct SLimitCase
{
    const char* name;
    SPlaced base;
    std::vector<SPlaced> others;
    double left, right;
};

// A base unit: 56 deep, 72 high on a 10 cm plinth.
SPlaced BaseUnit(float z, int width = 60)
{
    return {width, 56, 72, 10, vector3df(-300, 0, z)};
}

SPlaced WallUnit(float z, int width = 60)
{
    return {width, 35, 72, 140, vector3df(-300, 0, z)};
}

SPlaced TallUnit(float z, int width = 60)
{
    return {width, 56, 210, 0, vector3df(-300, 0, z)};
}

// A dishwasher standing on the floor: 60 x 56 x 82, beside base units of the same height.
SPlaced Dishwasher(float z)
{
    return {60, 56, 82, 0, vector3df(-300, 0, z), 0, true};
}

const SLimitCase kLimitCases[] = {
    {"alone: the walls on both sides", BaseUnit(120), {}, 120, 120},
    {"neighbours on both sides", BaseUnit(120), {BaseUnit(30), BaseUnit(200)}, 30, 20},
    {"the nearer of two neighbours in a row counts", BaseUnit(120),
     {BaseUnit(0, 40), BaseUnit(60, 40), BaseUnit(230, 30), BaseUnit(190, 30)}, 20, 10},
    {"a unit in front of the run is not beside it", BaseUnit(120),
     {{60, 56, 72, 10, vector3df(-200, 0, 40)}}, 120, 120},
    // Turned to stand on the wall z = 300 in the corner: it runs from x = -300 to -240 and
    // reaches z = 300 - 56.
    {"a neighbour turned on the other wall", BaseUnit(120),
     {{60, 56, 72, 10, vector3df(-300, 0, 300), 90}}, 120, 64},
    {"a tall unit beside a base unit", BaseUnit(120), {TallUnit(200), TallUnit(0, 90)}, 30, 20},
    {"wall units above a base unit are not beside it", BaseUnit(120),
     {WallUnit(60), WallUnit(180)}, 120, 120},
    {"beside a wall unit: a tall unit and a wall unit, not the base units under them",
     WallUnit(120), {TallUnit(0), BaseUnit(60), WallUnit(210), BaseUnit(180)}, 60, 30},
    // Flush neighbours share a side: nothing is free there, whichever of them is the base.
    {"an appliance alone: the walls on both sides", Dishwasher(120), {}, 120, 120},
    {"an appliance with its side on a wall", Dishwasher(240), {}, 240, 0},
    {"a base unit with its side on a wall", BaseUnit(0), {}, 0, 240},
    {"an appliance flush between base units", Dishwasher(120), {BaseUnit(60), BaseUnit(180)}, 0,
     0},
    {"a base unit flush between appliances", BaseUnit(120), {Dishwasher(60), Dishwasher(180)}, 0,
     0},
};

class JointLimitsTest : public UnitPlanTest
{
protected:
    CUnit* Place(const SPlaced& placed)
    {
        const vector3df turn(0, placed.yaw, 0);
        const bool built =
            placed.appliance
                ? m_Plan.PlaceAppliance(ApplianceOf(placed), placed.at, turn, false, &m_Why)
                : m_Plan.PlaceCabinet(
                      Cabinet(L"BU", placed.width, placed.depth, placed.height, placed.elevation),
                      placed.at, turn, false);
        EXPECT_TRUE(built) << ToUtf8(m_Why.GetString());
        return built ? m_Plan.GetLastUnit() : nullptr;
    }
    CString m_Why;
    static CString ApplianceOf(const SPlaced& placed)
    {
        return CString((L"<Root>" +
                        plantest::ApplianceTab(L"kDishwasher",
                                               L"Category=\"ApplianceCatalog\" Cabinet=\"0\"",
                                               L"ID=\"DW-60\" Photo=\"dw\"", placed.width, placed.depth,
                                               placed.height) +
                        L"</Root>")
                           .c_str());
    }
};

TEST_F(JointLimitsTest, EachSideIsFreeUpToTheNearestWallOrUnitAtTheBasesHeight)
{
    for (EViewMode mode : {EViewMode::kPlan, EViewMode::k3D})
        for (const SLimitCase& c : kLimitCases)
        {
            SCOPED_TRACE(std::string(c.name) + (mode == EViewMode::kPlan ? " (plan)" : " (3D)"));
            m_Plan.Clear();
            m_view.SetDisplayMode(mode);
            // The base is placed among the others, neither first nor last of the plan.
            for (std::size_t i = 0; i < c.others.size() / 2; ++i)
                Place(c.others[i]);
            CUnit* base = Place(c.base);
            for (std::size_t i = c.others.size() / 2; i < c.others.size(); ++i)
                Place(c.others[i]);
            ASSERT_NE(base, nullptr);
            m_Plan.m_pSelectedUnit = base;
            double left = -1, right = -1;
            m_Plan.GetJointLimits(left, right);
            EXPECT_NEAR(left, c.left, 0.01);
            EXPECT_NEAR(right, c.right, 0.01);
            m_Plan.m_pSelectedUnit = nullptr;
        }
}

TEST_F(JointLimitsTest, WithoutWallsOrUnitsBesideItBothSidesKeepTheCallersValues)
{
    m_Room.Clear();
    const SPlaced alone = BaseUnit(120);
    m_Plan.m_pSelectedUnit = Place(alone);
    // Units behind the base (out of the room now) and above it are not beside it.
    Place({60, 56, 72, 10, vector3df(-400, 0, 120)});
    Place(WallUnit(120));
    double left = -7, right = -9;
    m_Plan.GetJointLimits(left, right);
    EXPECT_EQ(left, -7);
    EXPECT_EQ(right, -9);
    m_Plan.m_pSelectedUnit = nullptr;
}
} // namespace
