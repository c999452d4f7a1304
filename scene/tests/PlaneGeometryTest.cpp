/*
 * Checks the plane geometry functions against small inputs whose results can be worked out by
 * hand. Tables of named cases drive the work: SCOPED_TRACE puts the case name into a failure, so
 * the loop body needs no messages of its own. Functions that return a bool and write through
 * references are also run on input they must refuse, with marker values in the outputs to show
 * that nothing was written. The tests share no state and can run in whatever order.
 */
#include "geometry/PlaneGeometry.h"

#include "SceneTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using irr::core::vector2df;
using irr::core::vector3df;

namespace
{

// EXPECT_FLOAT_EQ allows 4 units in the last place, which near zero is next to nothing. An
// expected 0 therefore needs a real zero, though -0 passes as well.
void ExpectVector(const vector3df& actual, const vector3df& expected)
{
    EXPECT_FLOAT_EQ(actual.X, expected.X);
    EXPECT_FLOAT_EQ(actual.Y, expected.Y);
    EXPECT_FLOAT_EQ(actual.Z, expected.Z);
}

TEST(PlaneGeometryTest, PerpendicularXZ)
{
    struct Case
    {
        std::string name;
        vector3df in, expected;
    };
    // The ordinary rule gives (z, 0, -x), so {0, 0, 2} becomes {2, 0, 0}. That would shrink to
    // nothing for a vertical vector, so when x and z are both small the result takes y as its X.
    // 0.015625 is exactly 1/64 and already follows the ordinary rule.
    const std::vector<Case> cases = {
        {"along x", {1, 0, 0}, {0, 0, -1}},
        {"along z", {0, 0, 2}, {2, 0, 0}},
        {"straight up", {0, 5, 0}, {5, 0, 0}},
        {"nearly up", {0.01f, 2, 0.01f}, {2, 0.01f, 0}},
        {"just past 1/64", {0.015625f, 2, 0}, {0, 0, -0.015625f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectVector(PerpendicularXZ(c.in), c.expected);
    }
}

TEST(PlaneGeometryTest, RoundingOfVectorsAndAngles)
{
    vector3df v(0.0004f, 1.23456f, -2);
    RoundVector3(v);
    // RoundVector3 keeps three decimals: 0.0004 drops to 0 and 1.23456 becomes 1.235.
    // MakeRoundedVector takes the number of decimals as its last argument.
    ExpectVector(v, {0, 1.235f, -2});
    ExpectVector(MakeRoundedVector(1.23456f, -0.5f, 9.87654f, 2), {1.23f, -0.5f, 9.88f});

    struct Case
    {
        std::string name;
        float in, expected;
    };
    // The result is a whole number of degrees from 0 up to but not including 360. 725.4 - 720 =
    // 5.4 gives 5, and -450 + 720 gives 270. 359.6 rounds to 360, so the wrap to 0 has to hold
    // after rounding too.
    const std::vector<Case> angles = {
        {"negative", -90, 270},
        {"past two turns", 725.4f, 5},
        {"rounds up to 360", 359.6f, 0},
        {"exactly 360", 360, 0},
        {"below -360", -450, 270},
        // Repeated subtraction of 360 never ends for numbers this large.
        {"huge", 1e30f, std::fmod(1e30f, 360.0f)},
        {"not a number", NAN, 0},
    };
    for (const Case& c : angles)
    {
        SCOPED_TRACE(c.name);
        const float result = NormalizeAngle(c.in);
        EXPECT_FLOAT_EQ(result, c.expected);
        EXPECT_TRUE(result >= 0 && result < 360);
    }

    vector3df rotation(-90, 725.4f, 359.6f);
    NormalizeRotation(rotation);
    ExpectVector(rotation, {270, 5, 0});
}

TEST(PlaneGeometryTest, GetBoundsXZ)
{
    double maxZ, minZ, minX, maxX;
    // The outputs come in the order maxZ, minZ, minX, maxX. All the coordinates that count are
    // negative, so a maximum that started from 0 would show up as 0 instead of -2 or -1.
    GetBoundsXZ(CPointList({{-5, 0, -3}, {-1, 0, -2}}), maxZ, minZ, minX, maxX);
    EXPECT_EQ(maxZ, -2);
    EXPECT_EQ(minZ, -3);
    EXPECT_EQ(minX, -5);
    EXPECT_EQ(maxX, -1);

    // Without points the start values remain, which leaves each maximum below its minimum.
    GetBoundsXZ(CPointArray(), maxZ, minZ, minX, maxX);
    EXPECT_EQ(maxZ, -DBL_MAX);
    EXPECT_EQ(minX, DBL_MAX);
}

TEST(PlaneGeometryTest, IntersectLines2D)
{
    struct Case
    {
        std::string name;
        CLine2D first, second;
        bool crosses;
        double x, y;
    };
    // A line is a point followed by a direction, and it has no ends: {0, 3, 5, 0} is the level
    // line z = 3 in the second coordinate, and {1, 0, 1, 2} reaches it after 1.5 steps at 1 + 1.5
    // = 2.5.
    const std::vector<Case> cases = {
        {"diagonal and vertical", {0, 0, 1, 1}, {2, 0, 0, 1}, true, 2, 2},
        {"vertical and diagonal", {2, 0, 0, 1}, {0, 0, 1, 1}, true, 2, 2},
        {"horizontal and slanted", {0, 3, 5, 0}, {1, 0, 1, 2}, true, 2.5, 3},
        {"both vertical", {0, 0, 0, 3}, {4, 1, 0, 3}, false, 0, 0},
        {"parallel, opposite directions", {0, 0, 1, 1}, {5, 0, -2, -2}, false, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // -7 is the answer to none of the cases, so finding it afterwards proves that lines
        // without a crossing leave x and y alone.
        double x = -7, y = -7;
        EXPECT_EQ(IntersectLines2D(c.first, c.second, x, y), c.crosses);
        EXPECT_NEAR(x, c.crosses ? c.x : -7, 1e-9);
        EXPECT_NEAR(y, c.crosses ? c.y : -7, 1e-9);
    }
}

TEST(PlaneGeometryTest, PointToPlaneCoords)
{
    struct Case
    {
        std::string name;
        irr::core::plane3df plane;
        vector3df point;
        vector2df expected;
    };
    // The floor keeps x and z as they are, and turning its normal over mirrors the first
    // coordinate only. On the wall the pair is (-z, -y), so {5, 2, 3} gives {-3, -2}. The point at
    // x = 9 gives the same pair because its distance from the plane is dropped.
    const std::vector<Case> cases = {
        {"floor", irr::core::plane3df(vector3df(0, 1, 0), 0), {3, 7, 4}, {3, 4}},
        {"floor seen from below", irr::core::plane3df(vector3df(0, -1, 0), 0), {3, 7, 4}, {-3, 4}},
        {"wall at x = 5", irr::core::plane3df(vector3df(1, 0, 0), -5), {5, 2, 3}, {-3, -2}},
        {"point off the wall", irr::core::plane3df(vector3df(1, 0, 0), -5), {9, 2, 3}, {-3, -2}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        vector2df coords(-1, -1);
        ASSERT_TRUE(PointToPlaneCoords(c.plane, c.point, coords));
        EXPECT_NEAR(coords.X, c.expected.X, 1e-5);
        EXPECT_NEAR(coords.Y, c.expected.Y, 1e-5);
    }

    // A slanted plane keeps distances: the frame is orthonormal.
    vector3df n(1, 2, 3);
    n.normalize();
    const irr::core::plane3df slanted(vector3df(1, 1, 1), n);
    const vector3df a(4, 0, 1), b(-2, 3, 5);
    vector2df ca, cb;
    ASSERT_TRUE(PointToPlaneCoords(slanted, a, ca));
    ASSERT_TRUE(PointToPlaneCoords(slanted, b, cb));
    vector3df pa, pb;
    // The line through a point along the normal meets the plane at the foot of that point.
    // Comparing the distance between the two feet with the distance between the two coordinate
    // pairs tests the frame without fixing which way its axes run.
    slanted.getIntersectionWithLine(a, n, pa);
    slanted.getIntersectionWithLine(b, n, pb);
    EXPECT_NEAR(ca.getDistanceFrom(cb), pa.getDistanceFrom(pb), 1e-4);

    vector2df untouched(8, 9);
    EXPECT_FALSE(
        PointToPlaneCoords(irr::core::plane3df(vector3df(0, 0, 0), 0), {1, 2, 3}, untouched));
    EXPECT_EQ(untouched, vector2df(8, 9));
}

TEST(PlaneGeometryTest, IsWindingReversed)
{
    struct Case
    {
        std::string name;
        std::vector<vector3df> corners;
        vector3df normal;
        bool reversed;
    };
    // The first two edges, (1, 0, 0) and (0, 0, 1), have the cross product (0, -1, 0). It opposes
    // the normal (0, 1, 0), so this order counts as reversed. Outlines without area have no
    // winding and give false.
    const std::vector<vector3df> square = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}};
    const std::vector<vector3df> back(square.rbegin(), square.rend());
    std::vector<vector3df> closed = square;
    closed.push_back(square[0]);
    const std::vector<Case> cases = {
        {"square from x towards z", square, {0, 1, 0}, true},
        {"the other way round", back, {0, 1, 0}, false},
        {"seen from below", square, {0, -1, 0}, false},
        {"closed by repeating the first corner", closed, {0, 1, 0}, true},
        {"L shape with one corner turning back",
         {{0, 0, 0}, {2, 0, 0}, {2, 0, 1}, {1, 0, 1}, {1, 0, 2}, {0, 0, 2}},
         {0, 1, 0},
         true},
        {"two corners", {{0, 0, 0}, {1, 0, 0}}, {0, 1, 0}, false},
        {"corners on one line", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 1, 0}, false},
        {"wall face", {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}}, {0, 0, 1}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsWindingReversed(CPointList(c.corners), c.normal), c.reversed);
    }
}

} // namespace
