// The view's camera moves worked out by hand.
#include "CameraMath.h"

#include <gtest/gtest.h>

#include <cmath>

using irr::core::vector3df;

namespace
{
const double kDeg = irr::core::DEGTORAD64;

void ExpectNear(const vector3df& actual, const vector3df& expected)
{
    EXPECT_NEAR(actual.X, expected.X, 0.01) << "x";
    EXPECT_NEAR(actual.Y, expected.Y, 0.01) << "y";
    EXPECT_NEAR(actual.Z, expected.Z, 0.01) << "z";
}

TEST(CameraMath, WheelZoomIsTheTruncatedTwelfthTimesTheSpeed)
{
    const struct
    {
        int delta;
        double speed;
        double zoom;
    } cases[] = {
        {120, 1.0, 10.0},   // one notch forwards
        {-120, 1.0, -10.0}, // one notch backwards
        {-120, 2.5, -25.0}, // -10 x 2.5
        {11, 1.0, 0.0},     // 11 / 12 truncates to 0
        {-11, 3.0, 0.0},    // towards zero, not down to -1
        {240, 0.5, 10.0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(WheelZoomAmount(c.delta, c.speed), c.zoom) << c.delta << " " << c.speed;
}

TEST(CameraMath, OrbitTurnsAboutTheTargetAndStaysAboveIt)
{
    const vector3df target(0, 0, 0);
    const double down885 = 88.5 * kDeg;
    const struct
    {
        const char* name;
        vector3df position;
        int dx, dy;
        vector3df expected;
    } cases[] = {
        // Looking along +x (yaw 90), the mouse 10 px up: -1 degree in the XY plane about the
        // target: (-300 cos 1, -300 sin -1, 0) = (-299.954, 5.236, 0).
        {"yaw 90, up 10 px", {-300, 0, 0}, 0, 10,
         {static_cast<float>(-300 * std::cos(kDeg)), static_cast<float>(300 * std::sin(kDeg)), 0}},
        // Looking along +z (yaw 0), the mouse up: the YZ plane by 0.1 dy = +1 degree:
        // y = y cos 1 - z sin 1 = 300 sin 1, z = y sin 1 + z cos 1 = -300 cos 1.
        {"yaw 0, up 10 px", {0, 0, -300}, 0, 10,
         {0, static_cast<float>(300 * std::sin(kDeg)), static_cast<float>(-300 * std::cos(kDeg))}},
        // Same camera, the mouse down: y = -300 sin 1 would look up: refused, the position
        // stays.
        {"yaw 0, down 10 px would pass below", {0, 0, -300}, 0, -10, {0, 0, -300}},
        // Looking down at 88.5 degrees along +x: one more degree would be 89.5 > 89: refused.
        {"past 89 degrees down",
         {static_cast<float>(-300 * std::cos(down885)), static_cast<float>(300 * std::sin(down885)), 0},
         0, 10,
         {static_cast<float>(-300 * std::cos(down885)), static_cast<float>(300 * std::sin(down885)), 0}},
        // 900 px sideways: 90 degrees in the XZ plane: (-300, 0, 0) -> (0, 0, -300).
        {"around the vertical", {-300, 0, 0}, 900, 0, {0, 0, -300}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ExpectNear(OrbitCamera(c.position, target, c.dx, c.dy), c.expected);
    }
}

TEST(CameraMath, PanMovesCameraAndTargetTogetherByThePixels)
{
    // The 3D top camera (0, 1000, 0) looking down at the origin with up (-1, 0, 0): steeper
    // than 80 degrees, so up becomes (sin 0, 0, -cos 0) = (0, 0, -1) and right = D x U =
    // (0, -1, 0) x (0, 0, -1) = (1, 0, 0).
    const tagCameraPlace top{{0, 1000, 0}, {0, 0, 0}, {-1, 0, 0}};
    tagCameraPlace moved = PanCamera(top, 10, 0, true);
    ExpectNear(moved.position, {-10, 1000, 0});
    ExpectNear(moved.target, {-10, 0, 0});
    moved = PanCamera(top, 0, 10, true);
    ExpectNear(moved.position, {0, 1000, 10});
    ExpectNear(moved.target, {0, 0, 10});

    // The plan camera keeps its own up (-1, 0, 0): right = (0, -1, 0) x (-1, 0, 0) = (0, 0, -1).
    const tagCameraPlace plan{{-200, 750, 200}, {-200, 0, 200}, {-1, 0, 0}};
    moved = PanCamera(plan, 3, 4, false);
    // P - R 3 - U 4 = (-200, 750, 200) + (0, 0, 3) + (4, 0, 0).
    ExpectNear(moved.position, {-196, 750, 203});
    ExpectNear(moved.target, {-196, 0, 203});
    EXPECT_NEAR((moved.position - plan.position).getLength(), 5.0, 0.001); // the pixels' distance
}
} // namespace
