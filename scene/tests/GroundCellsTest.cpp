// Which filed boxes a ray finds by the squares of the ground it lies over, as boxes are filed,
// moved and let go.
#include "nodes/GroundCells.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace
{
using irr::core::aabbox3df;
using irr::core::line3df;
using irr::core::vector3df;

// Straight down through the ground point (x, z).
line3df Down(float x, float z)
{
    return line3df(vector3df(x, 1000, z), vector3df(x, -1000, z));
}

TEST(GroundCellsTest, ARayFindsTheBoxesFiledOverTheSquaresOfItsStretchWithinTheirHeights)
{
    // Squares of 10. All boxes stand from y 0 to 10 over z 0..5: 0 over x 0..5 (square 0),
    // 1 over x 12..18 (square 1), 2 over x 9..11 (squares 0 and 1), 3 over x -100..100
    // (21 squares: everywhere).
    CGroundCells cells(10);
    const aabbox3df boxes[] = {{0, 0, 0, 5, 10, 5},
                               {12, 0, 0, 18, 10, 5},
                               {9, 0, 0, 11, 10, 5},
                               {-100, 0, 0, 100, 10, 5}};
    for (std::uint32_t i = 0; i < 4; ++i)
        cells.File(i, &boxes[i]);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const aabbox3df unknown(nan, nan, nan, nan, nan, nan);
    const aabbox3df over30(30, 0, 0, 35, 10, 5);
    const struct
    {
        const char* name;
        std::function<void()> change;
        line3df ray;
        bool lookedUp;
        std::vector<std::uint32_t> found;
    } steps[] = {
        {"down at x 3", [] {}, Down(3, 3), true, {0, 2, 3}},
        {"down at x 15", [] {}, Down(15, 3), true, {1, 2, 3}},
        {"down on the square's border (x 10)", [] {}, Down(10, 3), true, {0, 1, 2, 3}},
        {"down far off", [] {}, Down(500, 500), true, {3}},
        // From x -985 at y 1000 to x 1015 at y -1000: between y 10 and 0 it goes from x 5 to
        // 15, over squares 0 and 1 (its whole length lies over 200).
        {"aslant", [] {},
         line3df(vector3df(-985, 1000, 3), vector3df(1015, -1000, 3)), true, {0, 1, 2, 3}},
        {"aslant, within the heights over squares 1 and 2", [] {},
         line3df(vector3df(-975, 1000, 3), vector3df(1025, -1000, 3)), true, {1, 2, 3}},
        {"level through the boxes: too many squares", [] {},
         line3df(vector3df(-1000, 5, 3), vector3df(1000, 5, 3)), false, {}},
        {"level above every box", [] {},
         line3df(vector3df(-1000, 50, 3), vector3df(1000, 50, 3)), true, {3}},
        {"2 let go", [&] { cells.Unfile(2); }, Down(3, 3), true, {0, 3}},
        {"0 filed again over x 30..35", [&] { cells.File(0, &over30); }, Down(3, 3), true,
         {3}},
        {"... and found there", [] {}, Down(33, 3), true, {0, 3}},
        {"1 filed with a box not worked out: everywhere", [&] { cells.File(1, &unknown); },
         Down(500, 500), true, {1, 3}},
        {"1 filed without a box: everywhere too", [&] { cells.File(1, nullptr); },
         Down(33, 3), true, {0, 1, 3}},
        {"1 and 3 let go", [&] { cells.Unfile(1), cells.Unfile(3); }, Down(500, 500), true, {}},
    };
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.name);
        step.change();
        std::vector<std::uint32_t> found{99};
        EXPECT_EQ(cells.Near(step.ray, found), step.lookedUp);
        EXPECT_EQ(found, step.found);
    }
}
} // namespace
