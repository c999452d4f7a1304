// Snapping into the corners of a room of four walls (the sample kitchen's main rectangle, floor
// x 0..520, z 0..340): a unit whose back is near one wall and whose side is within the catch
// distance of the wall beside it goes into the corner of the two, in each of the eight corners a
// unit can take (four walls behind it, each with a wall at its left and at its right), with its
// back just in front of the wall or right on the wall's face, as a unit dragged along its wall
// in the 3D view keeps it.
#include "SnapFixture.h"

#include <string>

using irr::core::vector3df;
using namespace snaptest;

namespace
{
class SnapCornerTest : public SnapRoomTest
{
protected:
    SnapCornerTest()
    {
        m_pRoomText = kFourWallRoom;
        m_nWalls = 4;
    }
    tagSnapContext Context(const std::vector<tagBox>& neighbours = {})
    {
        tagSnapContext context;
        context.collision = Scene()->getSceneCollisionManager();
        context.pick = WallsAnd(neighbours);
        context.floor = m_Room.GetFloorSelector();
        return context;
    }
};

// A corner a unit can take: its turn, where its back-left corner stands in the corner, and the
// way its side looks towards the wall beside it (-W for its left side, +W for its right).
// The width axis W is (sin yaw, 0, cos yaw) and the depth axis D = (W.z, 0, -W.x) runs from the
// back to the front; the unit is 60 wide and 56 deep.
struct tagCorner
{
    const char* name;
    float yaw;
    vector3df corner;
    vector3df look;
};

// Worked out by hand from the walls' faces:
// yaw 0: W = +z, D = +x, back on x = 0; left towards z = 0 -> (0, 0); right towards z = 340 ->
//   the right end on 340, so the corner at z = 340 - 60 = 280.
// yaw 180: W = -z, D = -x, back on x = 520; its right looks to -z (z = 0): the right end on 0,
//   so z = 60; its left looks to +z (z = 340) -> z = 340.
// yaw 90: W = +x, D = -z, back on z = 340; left towards x = 0 -> x = 0; right towards x = 520
//   -> x = 520 - 60 = 460.
// yaw 270: W = -x, D = +z, back on z = 0; left towards x = 520 -> x = 520; right towards x = 0
//   -> x = 60.
const tagCorner kCorners[] = {
    {"yaw 0, left", 0, {0, 0, 0}, {0, 0, -1}},
    {"yaw 0, right", 0, {0, 0, 280}, {0, 0, 1}},
    {"yaw 180, right", 180, {520, 0, 60}, {0, 0, -1}},
    {"yaw 180, left", 180, {520, 0, 340}, {0, 0, 1}},
    {"yaw 90, left", 90, {0, 0, 340}, {-1, 0, 0}},
    {"yaw 90, right", 90, {460, 0, 340}, {1, 0, 0}},
    {"yaw 270, left", 270, {520, 0, 0}, {1, 0, 0}},
    {"yaw 270, right", 270, {60, 0, 0}, {-1, 0, 0}},
};

vector3df DepthAxis(float yaw)
{
    const vector3df w = WidthAxis(yaw);
    return vector3df(w.Z, 0, -w.X);
}

void ExpectAt(const CRecordedObject& object, const vector3df& at)
{
    EXPECT_NEAR(object.position.X, at.X, 0.01);
    EXPECT_NEAR(object.position.Y, at.Y, 0.01);
    EXPECT_NEAR(object.position.Z, at.Z, 0.01);
    EXPECT_FALSE(object.turned);
}

// The side 1, 4, 10 or 19 from the wall beside, the back right on the wall's face or 3 in
// front of it: into the corner. At 21 the side wall is not caught: straight back onto the wall
// behind, the side where the cursor put it.
TEST_F(SnapCornerTest, AUnitWithinTheCatchDistanceOfBothWallsGoesIntoTheCorner)
{
    const tagSnapContext context = Context();
    for (const tagCorner& c : kCorners)
    {
        for (float back : {0.0f, 3.0f})
        {
            for (float side : {1.0f, 4.0f, 10.0f, 19.0f, 21.0f})
            {
                SCOPED_TRACE(std::string(c.name) + ", side " + std::to_string(side) + ", back " +
                             std::to_string(back));
                const vector3df target = c.corner - c.look * side + DepthAxis(c.yaw) * back;
                CRecordedObject unit(60, 56);
                const ESnapCase got = SnapPlacement(unit, context, target, WidthAxis(c.yaw));
                if (side < 20.0f)
                {
                    EXPECT_EQ(got, ESnapCase::kCorner);
                    ExpectAt(unit, c.corner);
                }
                else
                {
                    EXPECT_EQ(got, ESnapCase::kBack);
                    ExpectAt(unit, c.corner - c.look * side);
                }
            }
        }
    }
}

// A pillar (40 x 30, no overlap selector) goes into the corner like a unit; a unit beside a
// neighbour standing against the wall (a 60 x 56 box from z = 100 to 160 on the wall x = 0,
// also in the overlap selector as a base unit of the same height would be) goes into the
// corner of the wall and the neighbour's side z = 160.
TEST_F(SnapCornerTest, APillarAndAUnitBesideANeighbourGoIntoTheirCorners)
{
    const tagBox neighbour{0, 100, 56, 160};
    const struct
    {
        const char* name;
        double width, depth;
        bool besideNeighbour;
        float yaw;
        vector3df target;
        vector3df expected;
    } cases[] = {
        {"pillar, yaw 0, left, on the face", 40, 30, false, 0, {0, 0, 4}, {0, 0, 0}},
        {"pillar, yaw 180, right, 2 in front", 40, 30, false, 180, {518, 0, 44}, {520, 0, 40}},
        {"pillar, yaw 270, right, on the face", 40, 30, false, 270, {50, 0, 0}, {40, 0, 0}},
        {"unit beside a neighbour, on the face", 60, 56, true, 0, {0, 0, 164}, {0, 0, 160}},
        {"unit beside a neighbour, 5 in front", 60, 56, true, 0, {5, 0, 175}, {0, 0, 160}},
        // Its right end (z = 96) 4 short of the neighbour's side z = 100: the corner of the
        // wall and that side.
        {"unit before a neighbour, on the face", 60, 56, true, 0, {0, 0, 36}, {0, 0, 40}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        tagSnapContext context =
            Context(c.besideNeighbour ? std::vector<tagBox>{neighbour} : std::vector<tagBox>{});
        if (c.besideNeighbour)
            context.overlap = Boxes({neighbour});
        CRecordedObject object(c.width, c.depth);
        EXPECT_EQ(SnapPlacement(object, context, c.target, WidthAxis(c.yaw)), ESnapCase::kCorner);
        ExpectAt(object, c.expected);
    }
}

// The footprint tests of an object standing exactly in a corner of the floor: its far corners
// lie on the floor's edges (one on the floor's own corner), and it stands on the floor.
TEST_F(SnapCornerTest, AFootprintExactlyInAFloorCornerStandsOnTheFloor)
{
    const tagSnapContext context = Context();
    for (const tagCorner& c : kCorners)
    {
        SCOPED_TRACE(c.name);
        const vector3df lifted = c.corner + vector3df(0, 0.0001f, 0);
        const vector3df w = WidthAxis(c.yaw);
        EXPECT_TRUE(FitsFootprintInset(context, 60, 56, w, lifted, EFitOffset::kAlongWidth));
        EXPECT_TRUE(FitsFootprint(context, 60, 56, w, lifted, EFitOffset::kTowardsFront));
        EXPECT_TRUE(FitsFootprint(context, 60, 56, w, lifted, EFitOffset::kNone));
    }
    // A centimetre over the edge is off the floor.
    EXPECT_FALSE(FitsFootprintInset(context, 60, 56, WidthAxis(0), {-1, 0.0001f, 0},
                                    EFitOffset::kAlongWidth));
    EXPECT_FALSE(
        FitsFootprint(context, 60, 56, WidthAxis(0), {0, 0.0001f, 281}, EFitOffset::kNone));
}
} // namespace
