// Snapping placement on a room loaded by the room's own code, with boxes as neighbours: one row
// per case of the catch distance, the fit tests and the inner corrections. The recorded object
// is 40 wide and 30 deep.
#include "SnapFixture.h"

#include <cmath>

using irr::core::vector3df;
using namespace snaptest;

namespace
{
// The object's yaw in [0, 360).
float Yaw(const vector3df& rotation)
{
    return std::fmod(rotation.Y + 720.0f, 360.0f);
}

using SnapPlacementTest = SnapRoomTest;

// The object stands with its back-left corner at the target, width along +z (yaw 0) and depth
// along +x: its back faces the wall on x = 0, its left side looks towards -z. The box A from
// z = 110 to 150 stands against the wall.
TEST_F(SnapPlacementTest, CasesOfTheCatchDistance)
{
    const tagBox boxA{0, 110, 40, 150};
    // Right of a 10 degree object standing at (10, 120): its right probe meets this box's
    // face z = 200 about 40 away.
    const tagBox boxFarRight{0, 200, 60, 240};
    const float backHitZ = 120.0f + 10.0f / std::cos(irr::core::DEGTORAD * 10) *
                                        std::sin(irr::core::DEGTORAD * 10); // 121.763
    const struct
    {
        const char* name;
        std::vector<tagBox> boxes;
        vector3df target;
        float yaw;
        bool angleFree;
        ESnapCase expected;
        vector3df at;
        bool turned;
        float turnedTo;
    } cases[] = {
        // Side 15 from A's face z = 150, back 10 from the wall: into the corner on z = 150.
        {"corner at 15 and 10", {boxA}, {10, 0, 165}, 0, false, ESnapCase::kCorner, {0, 0, 150},
         false, 0},
        {"corner with the angle free", {boxA}, {10, 0, 165}, 0, true, ESnapCase::kCorner,
         {0, 0, 150}, false, 0},
        // Side 25 away: straight back to the wall, the side stays where the cursor put it.
        {"back at 25 and 10", {boxA}, {10, 0, 175}, 0, false, ESnapCase::kBack, {0, 0, 175},
         false, 0},
        // Exactly 20 is not caught by the neighbour: back to the wall only.
        {"exactly 20 does not snap", {boxA}, {10, 0, 170}, 0, false, ESnapCase::kBack,
         {0, 0, 170}, false, 0},
        // Turned 10 degrees: the back probe meets the wall at z = 120 + 10 tan 10 = 121.763.
        // Locked it keeps its turn; free it turns flat to the wall: the wall's perpendicular
        // (n.z, 0, -n.x) = (0, 0, -1) has yaw 180, and 180 - 180 = 0.
        {"back locked keeps the turn", {boxFarRight}, {10, 0, 120}, 10, false, ESnapCase::kBack,
         {0, 0, backHitZ}, false, 0},
        {"back free turns flat to the wall", {boxFarRight}, {10, 0, 120}, 10, true,
         ESnapCase::kBackTurned, {0, 0, backHitZ}, true, 0},
        // Nothing on either side within 1000: the corner follows the cursor though the wall is
        // 10 behind it.
        {"follow with nothing beside", {}, {10, 0, 200}, 0, false, ESnapCase::kFollow,
         {10, 0, 200}, false, 0},
        // The far corners (380, 240) and (410, 200) leave the floor: the object stays.
        {"far corner off the floor keeps the place", {}, {380, 0, 200}, 0, false,
         ESnapCase::kKept, {50, 0, 50}, false, 0},
        // Its left side inside A, its right side inside B: nothing moves.
        {"both sides penetrated", {boxA, {0, 170, 40, 210}}, {10, 0, 140}, 0, false,
         ESnapCase::kBothPenetrated, {50, 0, 50}, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        tagSnapContext context;
        context.collision = Scene()->getSceneCollisionManager();
        context.pick = WallsAnd(c.boxes);
        context.floor = m_Room.GetFloorSelector();
        context.angleFree = c.angleFree;
        CRecordedObject object;
        EXPECT_EQ(SnapPlacement(object, context, c.target, WidthAxis(c.yaw)), c.expected);
        EXPECT_NEAR(object.position.X, c.at.X, 0.01);
        EXPECT_NEAR(object.position.Y, c.at.Y, 0.01);
        EXPECT_NEAR(object.position.Z, c.at.Z, 0.01);
        EXPECT_EQ(object.turned, c.turned);
        if (c.turned)
        {
            EXPECT_NEAR(std::fmod(Yaw(object.rotation) + 0.001f, 360.0f), c.turnedTo, 0.01);
        }
    }
}

// A unit's overlap selector keeps it off the units it would stand on; a pillar has none and is
// placed over them, needing only the floor under its far corners.
TEST_F(SnapPlacementTest, OverlapSelectorAndFloorOnly)
{
    const vector3df target(200, 0, 200);
    tagSnapContext context;
    context.collision = Scene()->getSceneCollisionManager();
    context.pick = WallsAnd({});
    context.floor = m_Room.GetFloorSelector();
    context.overlap = Boxes({{220, 220, 260, 260}});
    CRecordedObject unit;
    EXPECT_EQ(SnapPlacement(unit, context, target, WidthAxis(0)), ESnapCase::kKept);
    EXPECT_EQ(unit.position, vector3df(50, 0, 50));

    context.overlap = nullptr;
    CRecordedObject pillar;
    EXPECT_EQ(SnapPlacement(pillar, context, target, WidthAxis(0)), ESnapCase::kFollow);
    EXPECT_EQ(pillar.position, target);

    // Without a floor selector nothing fits, snapping or not.
    context.floor = nullptr;
    for (bool snapping : {true, false})
    {
        context.snapping = snapping;
        CRecordedObject lost;
        EXPECT_EQ(SnapPlacement(lost, context, target, WidthAxis(0)), ESnapCase::kKept);
        EXPECT_EQ(lost.position, vector3df(50, 0, 50));
    }
}

// Snapping off follows the cursor even right against a neighbour.
TEST_F(SnapPlacementTest, SnappingOffFollows)
{
    tagSnapContext context;
    context.collision = Scene()->getSceneCollisionManager();
    context.pick = WallsAnd({{0, 110, 40, 150}});
    context.floor = m_Room.GetFloorSelector();
    context.snapping = false;
    CRecordedObject object;
    EXPECT_EQ(SnapPlacement(object, context, {10, 0, 165}, WidthAxis(0)), ESnapCase::kFollow);
    EXPECT_EQ(object.position, vector3df(10, 0, 165));
}
} // namespace
