// Which labels a frame after a change works out again, and where they go. A label asked for as
// in the frame before keeps its place unless a box placed before it came, went or moved where
// its place was looked for then; every other label is worked out again. The places are always
// those a layout worked out afresh gives. Boxes 40 by 16, gaps 4 and 2 (LabelLayoutTest).
#include "LabelFrameSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using irr::core::position2di;
using irr::core::recti;

namespace
{
using label_frames::Outlines;
using label_frames::PlaceFrame;
using SAskedLabel = label_frames::SAsk;

// A label on a line across the screen, 200 pixels long, centred on (x, y); outward: the side
// it stands off (any length: two labels alike but for it ask for different things).
SAskedLabel AcrossAt(int x, int y, float outward = -1)
{
    return {recti(x - 20, y - 8, x + 20, y + 8), {{x - 100, y}, {x + 100, y}, {0, outward}}};
}

std::vector<recti> PlacedAfresh(const std::vector<SAskedLabel>& labels, const Outlines& keptOff)
{
    CLabelLayout layout;
    return PlaceFrame(layout, 1, labels, {0, 0}, keptOff);
}

TEST(LabelTakeOver, OnlyLabelsWhoseSurroundingsChangedAreWorkedOutAgain)
{
    // Two labels alike on one line: the second steps 44 to the right; two more far off; the
    // last just left of the first, clear of it by the gap.
    const SAskedLabel first = AcrossAt(100, 100), second = AcrossAt(100, 100, -2);
    const SAskedLabel farOff = AcrossAt(1020, 100), farSecond = AcrossAt(1020, 100, -2);
    const SAskedLabel left = AcrossAt(56, 100);
    const std::vector<SAskedLabel> base = {first, second, farOff, farSecond, left};
    const recti b0(80, 92, 120, 108), b1(124, 92, 164, 108), b2(1000, 92, 1040, 108),
        b3(1044, 92, 1084, 108), b4(36, 92, 76, 108);
    const recti farBelow(1000, 292, 1040, 308);
    const Outlines swing = {{{500, 500}, {560, 500}, {560, 560}}};

    struct Case
    {
        const char* name;
        std::vector<SAskedLabel> labels;
        position2di shift;
        Outlines keptOff;
        std::vector<recti> expected;
        std::size_t searches;
    };
    const std::vector<Case> cases = {
        {"the same labels", base, {0, 0}, {}, {b0, b1, b2, b3, b4}, 0},
        // A label where the second stood: the second goes left (44, nearer than 88 to the
        // right), and the last, now in its way, 44 further left. (The labels that come and
        // move stand off another way: the first label moved alike would read as the view
        // moved.)
        {"a label come before, where a later one stood",
         {AcrossAt(144, 100, -3), first, second, farOff, farSecond, left},
         {0, 0},
         {},
         {b1, b0, recti(36, 92, 76, 108), b2, b3, recti(-8, 92, 32, 108)},
         3},
        {"the label gone that a later one stepped aside from",
         {second, farOff, farSecond, left},
         {0, 0},
         {},
         {b0, b2, b3, b4},
         1},
        // The first moved 40 right: the second stands 4 left of it, the last 4 left of that.
        {"a label moved into the way of later ones",
         {AcrossAt(140, 100, -3), second, farOff, farSecond, left},
         {0, 0},
         {},
         {recti(120, 92, 160, 108), recti(76, 92, 116, 108), b2, b3, recti(32, 92, 72, 108)},
         3},
        {"a label moved away from the one that stepped aside from it",
         {first, second, AcrossAt(1020, 300), farSecond, left},
         {0, 0},
         {},
         {b0, b1, farBelow, b2, b4},
         2},
        {"the view moved and the last label changed",
         {first, second, farOff, farSecond, AcrossAt(56, 300)},
         {-37, 512},
         {},
         {b0, b1, b2, b3, recti(36, 292, 76, 308)},
         1},
        {"a door's swing come", base, {0, 0}, swing, {b0, b1, b2, b3, b4}, 5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLabelLayout layout;
        ASSERT_EQ(PlaceFrame(layout, 1, base), (std::vector<recti>{b0, b1, b2, b3, b4}));
        const std::size_t before = layout.GetSearchCount();
        EXPECT_EQ(PlaceFrame(layout, 2, c.labels, c.shift, c.keptOff), c.expected);
        EXPECT_EQ(layout.GetSearchCount() - before, c.searches);
        EXPECT_EQ(PlacedAfresh(c.labels, c.keptOff), c.expected);
    }
}

// A box come moves a later label only where it lands on the place that label took: the places
// tried before it were taken already. A box gone may free any place a label tried, and a label
// that found no free place finds none as long as nothing went from where it looked.
TEST(LabelTakeOver, ComeAndGoneBoxesMoveOnlyTheLabelsTheyCanMove)
{
    // Four labels alike on one line, each reaching 10 pixels along it: the first takes its own
    // place, the next two the rows above it (18 pixels a row), the last finds nothing free and
    // stays over the first.
    const auto shortReach = [](int x, int y, float outward)
    {
        SAskedLabel label = AcrossAt(x, y, outward);
        label.reach = 10;
        return label;
    };
    const SAskedLabel a = shortReach(100, 100, -1), b = shortReach(100, 100, -2),
                      c = shortReach(100, 100, -3), d = shortReach(100, 100, -4);
    const std::vector<SAskedLabel> base = {a, b, c, d};
    const recti row0(80, 92, 120, 108), row1(80, 74, 120, 90), row2(80, 56, 120, 72);
    struct Case
    {
        const char* name;
        std::vector<SAskedLabel> labels;
        std::vector<recti> expected;
        std::size_t searches;
    };
    const std::vector<Case> cases = {
        // Within what the last two looked over, clear of every place taken. (Those that come
        // stand off another way: the first label moved alike would read as the view moved.)
        {"a label come beside the rows",
         {shortReach(146, 64, -5), a, b, c, d},
         {recti(126, 56, 166, 72), row0, row1, row2, row0},
         1},
        // The third finds nothing free either now and stays over the first. Its place gone
        // lies under the label come, so the last, which found nothing free, keeps its place
        // unsearched: two worked out, the one come and the third.
        {"a label come over the third's place",
         {shortReach(100, 64, -5), a, b, c, d},
         {row2, row0, row1, row0, row0},
         2},
        {"the second gone", {a, c, d}, {row0, row1, row2}, 2},
        // The second asked for anew after the third: the third moves down to the second's
        // row, the second takes the third's; each place gone lies under a label placed after
        // it went, so the last, which found nothing free, keeps its place unsearched.
        {"the second asked after the third",
         {a, c, shortReach(100, 100, -6), d},
         {row0, row1, row2, row0},
         2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLabelLayout layout;
        ASSERT_EQ(PlaceFrame(layout, 1, base), (std::vector<recti>{row0, row1, row2, row0}));
        const std::size_t before = layout.GetSearchCount();
        EXPECT_EQ(PlaceFrame(layout, 2, c.labels), c.expected);
        EXPECT_EQ(layout.GetSearchCount() - before, c.searches);
        EXPECT_EQ(PlacedAfresh(c.labels, {}), c.expected);
    }
}

// How many of the labels stay where they asked though that covers a label placed before them
// (found no free place).
std::size_t Unplaced(const std::vector<SAskedLabel>& labels, const std::vector<recti>& placed)
{
    const auto touch = [](const recti& p, const recti& q)
    {
        return p.UpperLeftCorner.X < q.LowerRightCorner.X + 4 &&
               q.UpperLeftCorner.X < p.LowerRightCorner.X + 4 &&
               p.UpperLeftCorner.Y < q.LowerRightCorner.Y + 2 &&
               q.UpperLeftCorner.Y < p.LowerRightCorner.Y + 2;
    };
    std::size_t count = 0;
    for (std::size_t i = 0; i < labels.size(); ++i)
        if (placed[i] == labels[i].box &&
            std::any_of(placed.begin(), placed.begin() + static_cast<long>(i),
                        [&](const recti& earlier) { return touch(placed[i], earlier); }))
            ++count;
    return count;
}

// Crowded random plans changed frame after frame (labels gone, come and changed, the view
// moved, a swing come and gone): every frame places its labels where a layout worked out
// afresh does, and most frames work out far fewer labels than they place. With a short reach
// two labels in five find no free place, as in a plan of thousands zoomed to fit.
TEST(LabelTakeOver, ChangedCrowdedPlansArePlacedAsAfresh)
{
    struct Crowding
    {
        const char* name;
        int reach;
        // The least share of the labels of the first frame that find no free place.
        double unplaced;
    };
    for (const Crowding& crowding :
         {Crowding{"far reach", 4000, 0.0}, Crowding{"short reach", 8, 0.35}})
        for (unsigned seed = 1; seed <= 4; ++seed)
        {
            SCOPED_TRACE(std::string(crowding.name) + ", seed " + std::to_string(seed));
            std::mt19937 random(seed);
            const auto between = [&](int low, int high)
            { return std::uniform_int_distribution<int>(low, high)(random); };
            // Labels on a few shared lines across, down and slanted, as the units of runs stand.
            const auto label = [&]
            {
                const int kind = between(0, 2);
                const position2di from(between(0, 12) * 40, between(0, 12) * 30);
                const position2di to =
                    from + (kind == 0   ? position2di(between(20, 200), 0)
                            : kind == 1 ? position2di(0, between(20, 200))
                                        : position2di(between(-150, 150), between(-150, 150)));
                const position2di centre((from.X + to.X) / 2, (from.Y + to.Y) / 2);
                const int w = between(14, 60), h = between(12, 18);
                return SAskedLabel{recti(centre.X - w / 2, centre.Y - h / 2, centre.X - w / 2 + w,
                                         centre.Y - h / 2 + h),
                                   {from, to, {static_cast<float>(between(-1, 1)), -1}},
                                   crowding.reach};
            };
            std::vector<SAskedLabel> labels;
            for (int i = 0; i < 300; ++i)
                labels.push_back(label());
            EXPECT_GE(static_cast<double>(Unplaced(labels, PlacedAfresh(labels, {}))),
                      crowding.unplaced * static_cast<double>(labels.size()));
            const Outlines swing = {{{200, 200}, {260, 200}, {260, 260}}};
            CLabelLayout layout;
            std::size_t placed = 0;
            const std::size_t searchesBefore = layout.GetSearchCount();
            for (unsigned frame = 1; frame <= 24; ++frame)
            {
                SCOPED_TRACE("frame " + std::to_string(frame));
                // A few labels gone, come or changed anywhere but first (the first changed
                // leaves the view taken as it stood, so the view moves only with it kept).
                for (int edit = between(1, 3); edit > 0; --edit)
                {
                    const auto at =
                        labels.begin() + between(1, static_cast<int>(labels.size()) - 1);
                    switch (between(0, 2))
                    {
                    case 0:
                        labels.erase(at);
                        break;
                    case 1:
                        labels.insert(at, label());
                        break;
                    default:
                        *at = label();
                        break;
                    }
                }
                const position2di shift = frame % 5 == 0
                                              ? position2di(between(-50, 50), between(-50, 50))
                                              : position2di();
                const Outlines keptOff = frame % 7 == 0 ? swing : Outlines{};
                ASSERT_EQ(PlaceFrame(layout, frame, labels, shift, keptOff),
                          PlacedAfresh(labels, keptOff));
                placed += labels.size();
            }
            EXPECT_LT(layout.GetSearchCount() - searchesBefore, placed / 2);
        }
}
} // namespace
