// Where the plan's label layout puts a dimension's label box: on its line when free, else
// along the line, on a second or third row out from it, then further along; never over a box placed
// before it in the frame nor over an outline kept off (a door's swing). Every place below is
// worked out by hand from the gaps kept between boxes: 4 pixels side by side, 2 one above the
// other.
#include "LabelFrameSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

using irr::core::position2di;
using irr::core::recti;

namespace
{
// A box 40 wide and 16 high centred on (100, 100), the middle of both lines below.
const recti kBox(80, 92, 120, 108);
// Across the screen from x 0 to 200 at y 100; the dimension stands off upwards.
const SLabelLine kAcross{{0, 100}, {200, 100}, {0, -1}};
// Down the screen from y 0 to 200 at x 100; the dimension stands off to the right.
const SLabelLine kDown{{100, 0}, {100, 200}, {1, 0}};

TEST(LabelLayout, EachLabelTakesTheNearestFreePlace)
{
    struct Case
    {
        const char* name;
        SLabelLine line;
        std::vector<recti> taken;
        std::vector<std::vector<position2di>> keptOff;
        int reach;
        recti expected;
    };
    // Boxes taken before: the line's whole reach within its bounds (x -70 to 230), the rows
    // above it, and the column down the screen's line.
    const recti line(-70, 92, 230, 108), row2(-70, 74, 230, 90), rows23(-70, 40, 230, 90);
    const recti rowAbove(80, 40, 120, 89), column(80, -30, 120, 230);
    const SLabelLine below{{0, 100}, {200, 100}, {0, 1}};
    const std::vector<position2di> slanted = {{100, 60}, {100, 140}, {130, 140}};
    const std::vector<position2di> square = {{60, 60}, {140, 60}, {140, 140}, {60, 140}};
    const recti right44(124, 92, 164, 108), right154(234, 92, 274, 108);
    const std::vector<Case> cases = {
        {"a free box stays on the middle of its line", kAcross, {}, {}, 4000, kBox},
        // 80 + s >= 120 + 4 either way: 44 to the right, tried before the left at the same
        // distance.
        {"over an earlier box it moves along the line", kAcross, {kBox}, {}, 4000, right44},
        // Along the line it may go while its middle stays within half the line (100) plus its
        // own length (40) of the line's middle: 140 pixels either way. The earlier box from
        // x -70 to 230 leaves the line free only at 154 to the right: the second row, one box
        // height and the gap (18) up, comes first.
        {"a full line: the second row", kAcross, {line}, {}, 4000, recti(80, 74, 120, 90)},
        {"the rows go the side it stands off", below, {line}, {}, 4000, recti(80, 110, 120, 126)},
        {"a full second row: the third", kAcross, {line, row2}, {}, 4000, recti(80, 56, 120, 72)},
        // Every row full within the 140: the nearest place further along, on its own line
        // first: 154 to the right.
        {"every row full: further along", kAcross, {line, rows23}, {}, 4000, right154},
        // Down the screen the box's length along the line is its height (16): it may move 116
        // either way; the second row is its width and the gap (44) to the right.
        {"a line down the screen: its row beside it", kDown, {column}, {}, 4000, right44},
        // A swing whose straight side runs down x = 100 and whose slanted side runs from
        // (100, 60) to (130, 140): grown by the gaps, the box is clear of the slanted side at
        // 43 to the right (its left edge 76 + 43 = 119 past x 118.75 at y 110) and of the
        // straight side at 25 to the left (its right edge 124 - 25 = 99): the left is nearer.
        {"a swing crossing it", kAcross, {}, {slanted}, 4000, recti(55, 92, 95, 108)},
        // Wholly inside an outline, touching none of its lines: out past x 140 (76 + 65 = 141)
        // or x 60 (124 - 65 = 59), 65 either way, the right first.
        {"inside a swing", kAcross, {}, {square}, 4000, recti(145, 92, 185, 108)},
        {"nothing free within reach: it stays", kAcross, {kBox, rowAbove}, {}, 10, kBox},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLabelLayout layout;
        layout.StartFrame(1);
        for (const std::vector<position2di>& outline : c.keptOff)
            layout.KeepOff(outline);
        // Each box taken before is free where it stands, so it stays there.
        for (const recti& box : c.taken)
            ASSERT_EQ(layout.Place(box, c.line, 0).UpperLeftCorner, box.UpperLeftCorner);
        const recti placed = layout.Place(kBox, c.line, c.reach);
        EXPECT_EQ(placed.UpperLeftCorner, c.expected.UpperLeftCorner);
        EXPECT_EQ(placed.LowerRightCorner, c.expected.LowerRightCorner);
        ASSERT_EQ(layout.GetBoxes().size(), c.taken.size() + 1);
        EXPECT_EQ(layout.GetBoxes().back().UpperLeftCorner, c.expected.UpperLeftCorner);
    }
}

TEST(LabelLayout, ANewFrameForgetsTheBoxesAndOutlinesOfTheLast)
{
    CLabelLayout layout;
    layout.StartFrame(7);
    layout.KeepOff({{60, 60}, {140, 60}, {140, 140}, {60, 140}});
    layout.Place(kBox, kAcross, 4000);
    layout.StartFrame(7);
    EXPECT_EQ(layout.GetBoxes().size(), 1u) << "the same frame keeps them";
    EXPECT_EQ(layout.GetKeptOff().size(), 1u);

    layout.StartFrame(8);
    EXPECT_TRUE(layout.GetBoxes().empty());
    EXPECT_TRUE(layout.GetKeptOff().empty());
    const recti placed = layout.Place(kBox, kAcross, 4000);
    EXPECT_EQ(placed.UpperLeftCorner, kBox.UpperLeftCorner);
}

// The places a label may take, in the order it tries them, each tried against every box taken
// before (gaps 4 and 2): the rule of Place spelled out place by place, with nothing skipped.
recti ReferencePlace(const std::vector<recti>& taken, const recti& box, const SLabelLine& line,
                     int reach)
{
    const auto touches = [&](const recti& a)
    {
        return std::any_of(taken.begin(), taken.end(), [&](const recti& b)
                           {
                               return a.UpperLeftCorner.X < b.LowerRightCorner.X + 4 &&
                                      b.UpperLeftCorner.X < a.LowerRightCorner.X + 4 &&
                                      a.UpperLeftCorner.Y < b.LowerRightCorner.Y + 2 &&
                                      b.UpperLeftCorner.Y < a.LowerRightCorner.Y + 2;
                           });
    };
    irr::core::vector2df along(static_cast<float>(line.to.X - line.from.X),
                               static_cast<float>(line.to.Y - line.from.Y));
    const float length = along.getLength();
    if (!touches(box) || length <= 0)
        return box;
    along /= length;
    irr::core::vector2df across = line.outward - along * line.outward.dotProduct(along);
    if (across.getLength() < 1e-3f)
        across = irr::core::vector2df(-along.Y, along.X);
    across.normalize();
    const float w = static_cast<float>(box.getWidth()), h = static_cast<float>(box.getHeight());
    const float row = std::fabs(across.X) * (w + 4) + std::fabs(across.Y) * (h + 2);
    const int near = std::min(
        reach, static_cast<int>(std::ceil(length / 2 + std::fabs(along.X) * w + std::fabs(along.Y) * h)));
    std::vector<std::pair<int, int>> order; // shift, row
    for (int r = 0; r <= 2; ++r)
    {
        if (r > 0)
            order.push_back({0, r});
        for (int step = 1; step <= near; ++step)
            order.insert(order.end(), {{step, r}, {-step, r}});
    }
    for (int step = near + 1; step <= reach; ++step)
        for (int r = 0; r <= 2; ++r)
            order.insert(order.end(), {{step, r}, {-step, r}});
    for (const auto& [shift, r] : order)
    {
        const irr::core::vector2df offset =
            along * static_cast<float>(shift) + across * (row * static_cast<float>(r));
        const position2di move(static_cast<int>(std::lround(offset.X)),
                               static_cast<int>(std::lround(offset.Y)));
        const recti moved(box.UpperLeftCorner + move, box.LowerRightCorner + move);
        if (!touches(moved))
            return moved;
    }
    return box;
}

// Crowded random plans (lines across, down and slanted, many labels on few lines, short reach
// so that some find no place): every label takes the place the rule spelled out place by place
// gives, though the layout jumps past the boxes it meets.
TEST(LabelLayout, JumpingPastBoxesFindsThePlaceEveryStepWould)
{
    for (unsigned seed = 1; seed <= 6; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        const auto between = [&](int low, int high)
        { return std::uniform_int_distribution<int>(low, high)(random); };
        CLabelLayout layout;
        layout.StartFrame(1);
        std::vector<recti> taken;
        int moved = 0, stayed = 0;
        for (int i = 0; i < 400; ++i)
        {
            // A few lines shared by many labels, as the units of a run share theirs.
            const int kind = between(0, 5);
            const position2di from(between(0, 6) * 40, between(0, 6) * 30);
            position2di to = from;
            if (kind <= 1)
                to.X += between(0, 200);
            else if (kind <= 3)
                to.Y += between(0, 200);
            else
                to += position2di(between(-150, 150), between(-150, 150));
            const irr::core::vector2df outward(static_cast<float>(between(-2, 2)),
                                               static_cast<float>(between(-2, 2)));
            const SLabelLine line{from, to, outward};
            const position2di centre((from.X + to.X) / 2, (from.Y + to.Y) / 2);
            const int w = between(14, 60), h = between(12, 18);
            const recti box(centre.X - w / 2, centre.Y - h / 2, centre.X - w / 2 + w,
                            centre.Y - h / 2 + h);
            const int reach = between(0, 3) == 0 ? between(0, 40) : 400;
            const recti expected = ReferencePlace(taken, box, line, reach);
            const recti placed = layout.Place(box, line, reach);
            ASSERT_EQ(placed.UpperLeftCorner, expected.UpperLeftCorner) << "label " << i;
            ASSERT_EQ(placed.LowerRightCorner, expected.LowerRightCorner) << "label " << i;
            taken.push_back(placed);
            (placed == box ? stayed : moved) += 1;
        }
        // The plans are crowded: most labels had to move.
        EXPECT_GT(moved, stayed);
    }
}

// A frame asking for the labels the frame before asked for takes their places without
// working them out; a view moved as a whole moves them alike; from the first label that
// differs on, the places that may have changed are worked out again, and all are those a new
// layout gives.
TEST(LabelLayout, AFrameLikeTheLastTakesItsPlacesOver)
{
    using label_frames::SAsk;
    std::vector<SAsk> asks;
    for (int i = 0; i < 30; ++i)
        asks.push_back({recti(80 + (i % 5) * 7, 92 + (i % 3) * 5, 120 + (i % 5) * 7, 108 + (i % 3) * 5),
                        i % 2 ? kAcross : kDown});
    const std::vector<position2di> swing = {{60, 60}, {140, 60}, {140, 140}};
    const auto frame = [&](CLabelLayout& layout, unsigned number, const std::vector<SAsk>& labels,
                           position2di shift, bool keepOff)
    {
        return label_frames::PlaceFrame(layout, number, labels, shift,
                                        keepOff ? label_frames::Outlines{swing}
                                                : label_frames::Outlines{});
    };
    const auto fresh = [&](const std::vector<SAsk>& labels, bool keepOff)
    {
        CLabelLayout layout;
        return frame(layout, 1, labels, {0, 0}, keepOff);
    };

    CLabelLayout layout;
    const std::vector<recti> first = frame(layout, 1, asks, {0, 0}, true);
    EXPECT_EQ(layout.GetSearchCount(), asks.size());
    EXPECT_EQ(frame(layout, 2, asks, {0, 0}, true), first);
    EXPECT_EQ(layout.GetSearchCount(), asks.size()) << "the same frame again";
    EXPECT_EQ(frame(layout, 3, asks, {-37, 512}, true), first);
    EXPECT_EQ(layout.GetSearchCount(), asks.size()) << "the view moved as a whole";

    // The 20th label's line changes: it is worked out again and takes the very place it took
    // (189, 79)-(229, 95). Its box of the frame before counts as gone and its new one as come;
    // the gone one lies wholly under the come one, so it frees no place for the 10 after it,
    // and the come one covers no place they took (they kept off it then): none of them is
    // worked out again.
    std::vector<SAsk> changed = asks;
    changed[19].line.to.X += 40;
    const std::vector<recti> afterChange = frame(layout, 4, changed, {-37, 512}, true);
    EXPECT_EQ(afterChange, fresh(changed, true));
    EXPECT_EQ(afterChange[19], first[19]);
    EXPECT_EQ(first[19], recti(189, 79, 229, 95));
    EXPECT_EQ(layout.GetSearchCount(), asks.size() + 1);

    // Fewer labels, then the same again: nothing worked out.
    const std::vector<SAsk> fewer(changed.begin(), changed.begin() + 12);
    const std::size_t before = layout.GetSearchCount();
    EXPECT_EQ(frame(layout, 5, fewer, {3, 3}, true), fresh(fewer, true));
    EXPECT_EQ(frame(layout, 6, fewer, {3, 3}, true), fresh(fewer, true));
    EXPECT_EQ(layout.GetSearchCount(), before);
    // More labels again: those past the twelfth are new.
    EXPECT_EQ(frame(layout, 7, changed, {3, 3}, true), fresh(changed, true));
    EXPECT_EQ(layout.GetSearchCount(), before + 18);

    // The door's swing gone: every label is worked out again.
    EXPECT_EQ(frame(layout, 8, changed, {3, 3}, false), fresh(changed, false));
    EXPECT_EQ(layout.GetSearchCount(), before + 18 + changed.size());
    EXPECT_NE(fresh(changed, false), fresh(changed, true)) << "the swing moves some label";
}
} // namespace

