// Where the plan's label layout puts a dimension's label box: on its line when free, else
// along the line, on a second or third row out from it, then further along; never over a box placed
// before it in the frame nor over an outline kept off (a door's swing). Every place below is
// worked out by hand from the gaps kept between boxes: 4 pixels side by side, 2 one above the
// other.
#include "plan/LabelLayout.h"

#include <gtest/gtest.h>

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
} // namespace
