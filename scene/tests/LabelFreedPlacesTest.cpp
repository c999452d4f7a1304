// A label searched again because boxes went from where it looked (or came over its place) must
// land where a layout worked out afresh puts it: on the first place a gone box freed, on its old
// place when none did, or further on when a box came over that. Boxes 40 by 16 unless named,
// gaps 4 and 2 (LabelLayoutTest): a box moved along a line across the screen touches a box
// [a, b] wide (its own [80, 120]) at the shifts a - 123 to b - 77; its rows stand 18 pixels
// apart, and a line down the screen's rows 44.
#include "LabelFrameSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

using irr::core::position2di;
using irr::core::recti;

// Named: the tests of this folder build together, each file's helpers apart.
namespace freed_places
{
using label_frames::Outlines;
using label_frames::PlaceFrame;
using SAsk = label_frames::SAsk;

std::vector<recti> PlacedAfresh(const std::vector<SAsk>& labels, const Outlines& keptOff = {})
{
    CLabelLayout layout;
    return PlaceFrame(layout, 1, labels, {0, 0}, keptOff);
}

// A box that takes its own place, from left to right and top to bottom, on a line along its
// longer side (side: which way it stands off; two boxes alike but for it ask differently).
SAsk Bar(int left, int top, int right, int bottom, float side = -1)
{
    const bool across = right - left >= bottom - top;
    const position2di mid((left + right) / 2, (top + bottom) / 2);
    const SLabelLine line = across ? SLabelLine{{left, mid.Y}, {right, mid.Y}, {0, side}}
                                   : SLabelLine{{mid.X, top}, {mid.X, bottom}, {side, 0}};
    return {recti(left, top, right, bottom), line};
}

// The label searched: its box [80, 120] x [92, 108] on a line 200 long through (100, 100).
const SAsk kAcross{recti(80, 92, 120, 108), {{0, 100}, {200, 100}, {0, -1}}};
const SAsk kDown{recti(80, 92, 120, 108), {{100, 0}, {100, 200}, {-1, 0}}};
const SAsk kSlanted{recti(80, 92, 120, 108), {{0, 0}, {200, 200}, {1, -1}}};

// The rows of kAcross, up the screen, each filled but where a piece stands or a gap is left.
const recti kRow0(-4200, 92, 4300, 108);
constexpr int kRow1Top = 74, kRow2Top = 56;

struct SFreedCase
{
    const char* name;
    std::vector<SAsk> before;
    std::vector<SAsk> after;
    recti placedBefore;
    recti placedAfter;
    // Labels worked out in the frame after (those come or changed, and those searched again).
    std::size_t searches;
};

TEST(LabelFreedPlaces, ALabelSearchedAgainFindsTheFirstPlaceAGoneBoxFreed)
{
    const auto row = [](int top, int left, int right) { return Bar(left, top, right, top + 16); };
    // Rows 1 and 2 filled wholly, or but for a gap over kAcross's place, or with a piece there.
    const SAsk row0 = Bar(-4200, 92, 4300, 108);
    const SAsk row1 = row(kRow1Top, -4200, 4300), row2 = row(kRow2Top, -4200, 4300);
    const SAsk row1Left = row(kRow1Top, -4200, 76), row1Right = row(kRow1Top, 124, 4300);
    const SAsk row1Piece = row(kRow1Top, 80, 120);
    const SAsk row2Left = row(kRow2Top, -4200, 76), row2Right = row(kRow2Top, 124, 4300);
    // Row 2's gap wider: the shifts 0 to 46 stand clear of its right part.
    const SAsk row2WideRight = row(kRow2Top, 170, 4300);
    // Row 0 ending at 2917 and its far end from 2921: the far end frees the shifts from 2841.
    const SAsk row0Near = Bar(-4200, 92, 2917, 108), row0Far = Bar(2921, 92, 4300, 108);
    // Row 0's far end in two, the shifts 3124 to 3166 free between them.
    const SAsk row0Mid = Bar(2921, 92, 3200, 108), row0End = Bar(3290, 92, 4300, 108);
    const SAsk unplaced = kAcross;
    const recti own = kAcross.box;

    // Down the screen: columns 44 apart, [80, 120], [36, 76], [-8, 32]; a box [a, b] high
    // (its own [92, 108]) touches kDown moved down a - 109 to b - 91.
    const SAsk column1 = Bar(36, -4200, 76, 4300, 1), column2 = Bar(-8, -4200, 32, 4300, 1);
    const SAsk columnNear = Bar(80, -4200, 120, 2999, 1), columnFar = Bar(80, 3003, 120, 4300, 1);
    // The far part in two, the shifts 3210 to 3290 free between them.
    const SAsk columnMid = Bar(80, 3003, 120, 3300, 1), columnEnd = Bar(80, 3400, 120, 4300, 1);

    // Slanted 45 degrees: kSlanted moved s along stands round(0.7071 s) right and down. Its own
    // place is taken by `own`; moved 1 to 24 either way it touches that (less than 18 down or
    // up), 25 to 50 the boxes 18 further down and up the line, and from 51 on nothing.
    const SAsk ownTaken = Bar(80, 92, 120, 108, -7);
    const SAsk downTheLine = Bar(98, 110, 138, 126, -7), upTheLine = Bar(62, 74, 102, 90, -7);

    const std::vector<SFreedCase> cases = {
        {"an unplaced label freed far along its row",
         {row0Near, row0Far, row1, row2, unplaced},
         {row0Near, row1, row2, unplaced},
         own,
         recti(2921, 92, 2961, 108),
         1},
        {"a placed label freed far along its row",
         {row0Near, row0Mid, row0End, row1, row2, kAcross},
         {row0Near, row0End, row1, row2, kAcross},
         recti(3204, 92, 3244, 108),
         recti(2921, 92, 2961, 108),
         1},
        {"an unplaced label freed only on its second row",
         {row0, row1Left, row1Piece, row1Right, row2, unplaced},
         {row0, row1Left, row1Right, row2, unplaced},
         own,
         recti(80, kRow1Top, 120, kRow1Top + 16),
         1},
        // The piece asked for again with another line: the same box, come in the gone one's
        // place, so nothing was freed and the label is not searched again.
        {"a gone box covered by a box placed since",
         {row0, row1Left, row1Piece, row1Right, row2, unplaced},
         {row0, row1Left, Bar(80, kRow1Top, 120, kRow1Top + 16, -5), row1Right, row2, unplaced},
         own,
         own,
         1},
        {"a placed label whose earlier place is freed",
         {row0, row1Left, row1Piece, row1Right, row2Left, row2Right, kAcross},
         {row0, row1Left, row1Right, row2Left, row2Right, kAcross},
         recti(80, kRow2Top, 120, kRow2Top + 16),
         recti(80, kRow1Top, 120, kRow1Top + 16),
         1},
        // The piece moved 2 right: it still takes every place of row 1 its old box touched.
        {"a placed label a gone box freed nothing for",
         {row0, row1Left, row1Piece, row1Right, row2Left, row2Right, kAcross},
         {row0, row1Left, Bar(82, kRow1Top, 120, kRow1Top + 16, -5), row1Right, row2Left,
          row2Right, kAcross},
         recti(80, kRow2Top, 120, kRow2Top + 16),
         recti(80, kRow2Top, 120, kRow2Top + 16),
         2},
        // A box come over its place: the places of row 2 up to 43 touch it, and from 47 on
        // row 2's right part.
        {"a placed label whose old place a box came over",
         {row0, row1Left, row1Piece, row1Right, row2Left, row2WideRight, kAcross},
         {row0, row1Left, row1Piece, row1Right, row2Left,
          Bar(80, kRow2Top, 120, kRow2Top + 16, -5), row2WideRight, kAcross},
         recti(80, kRow2Top, 120, kRow2Top + 16),
         recti(124, kRow2Top, 164, kRow2Top + 16),
         2},
        {"a label down the screen freed far down its column",
         {columnNear, columnFar, column1, column2, kDown},
         {columnNear, column1, column2, kDown},
         own,
         recti(80, 3001, 120, 3017),
         1},
        {"a placed label down the screen freed further up its column",
         {columnNear, columnMid, columnEnd, column1, column2, kDown},
         {columnNear, columnEnd, column1, column2, kDown},
         recti(80, 3302, 120, 3318),
         recti(80, 3001, 120, 3017),
         1},
        {"a slanted label freed down the line",
         {ownTaken, downTheLine, upTheLine, kSlanted},
         {ownTaken, upTheLine, kSlanted},
         recti(116, 128, 156, 144),
         recti(98, 110, 138, 126),
         1},
        {"a slanted label freed up the line",
         {ownTaken, downTheLine, upTheLine, kSlanted},
         {ownTaken, downTheLine, kSlanted},
         recti(116, 128, 156, 144),
         recti(62, 74, 102, 90),
         1},
    };
    for (const SFreedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLabelLayout layout;
        const std::vector<recti> before = PlaceFrame(layout, 1, c.before);
        ASSERT_EQ(before, PlacedAfresh(c.before));
        EXPECT_EQ(before.back(), c.placedBefore);
        const std::size_t searches = layout.GetSearchCount();
        const std::vector<recti> after = PlaceFrame(layout, 2, c.after);
        EXPECT_EQ(after, PlacedAfresh(c.after));
        EXPECT_EQ(after.back(), c.placedAfter);
        EXPECT_EQ(layout.GetSearchCount() - searches, c.searches);
    }
}

// Crowded plans of units turned, gone and come, the view moved: every frame places its labels
// where a layout worked out afresh does. The units stand in a few runs, each with labels across
// and down and a slanted one, and many more labels than free places.
TEST(LabelFreedPlaces, TurnedGoneAndComeUnitsArePlacedAsAfresh)
{
    struct SUnit
    {
        position2di at;
        int width;
        bool turned;
    };
    // A unit's labels: its width across its front, its depth down its side, and a slanted one
    // from corner to corner; turned, across and down change places.
    const auto labelsOf = [](const SUnit& unit, int reach)
    {
        const int w = unit.turned ? 40 : unit.width, h = unit.turned ? unit.width : 40;
        const position2di a = unit.at, b = unit.at + position2di(w, 0),
                          c = unit.at + position2di(0, h), d = unit.at + position2di(w, h);
        const auto ask = [reach](position2di from, position2di to, int boxWidth, float side)
        {
            const position2di mid((from.X + to.X) / 2, (from.Y + to.Y) / 2);
            return SAsk{recti(mid.X - boxWidth / 2, mid.Y - 8, mid.X - boxWidth / 2 + boxWidth,
                              mid.Y + 8),
                        {from, to, {side, -1}},
                        reach};
        };
        return std::vector<SAsk>{ask(a, b, 36, 0), ask(a, c, 28, -1), ask(a, d, 44, 1)};
    };
    for (const int reach : {4000, 60})
        for (unsigned seed = 1; seed <= 3; ++seed)
        {
            SCOPED_TRACE("reach " + std::to_string(reach) + ", seed " + std::to_string(seed));
            std::mt19937 random(seed);
            const auto between = [&](int low, int high)
            { return std::uniform_int_distribution<int>(low, high)(random); };
            const auto unit = [&]
            {
                const int run = between(0, 3);
                return SUnit{position2di(between(0, 30) * 16, 60 + run * 70 + between(0, 1) * 8),
                             between(2, 6) * 10, false};
            };
            std::vector<SUnit> units;
            for (int i = 0; i < 120; ++i)
                units.push_back(unit());
            CLabelLayout layout;
            for (unsigned frame = 1; frame <= 30; ++frame)
            {
                SCOPED_TRACE("frame " + std::to_string(frame));
                if (frame > 1)
                    for (int edit = between(1, 4); edit > 0; --edit)
                    {
                        // Never the first unit: a first label changed leaves the view as it
                        // stood, so the view moves only with it kept.
                        const auto at = units.begin() + between(1, static_cast<int>(units.size()) - 1);
                        switch (between(0, 3))
                        {
                        case 0:
                            units.erase(at);
                            break;
                        case 1:
                            units.insert(at, unit());
                            break;
                        default:
                            at->turned = !at->turned;
                            break;
                        }
                    }
                std::vector<SAsk> labels;
                for (const SUnit& u : units)
                    for (const SAsk& label : labelsOf(u, reach))
                        labels.push_back(label);
                const position2di shift = frame % 4 == 0
                                              ? position2di(between(-40, 40), between(-40, 40))
                                              : position2di();
                ASSERT_EQ(PlaceFrame(layout, frame, labels, shift), PlacedAfresh(labels));
            }
        }
}
} // namespace freed_places
