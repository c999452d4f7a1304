// Pixel rules worked out by hand.
#include "ControlGeometry.h"
#include "ScreenPlacement.h"

#include <gtest/gtest.h>

namespace
{
TEST(ControlGeometry, ThumbnailsKeepTheirShapeCentredInTheCell)
{
    struct SCase
    {
        int w, h, cellW, cellH;
        CRect expected;
    };
    const SCase cases[] = {
        // 400 x 200 in 64 x 64: scale 64/400 = 0.16, 64 x 32, (64 - 32) / 2 = 16 down.
        {400, 200, 64, 64, CRect(0, 16, 64, 48)},
        // 200 x 400: scale 0.16, 32 x 64, 16 across.
        {200, 400, 64, 64, CRect(16, 0, 48, 64)},
        // Square in square: the whole cell.
        {50, 50, 64, 64, CRect(0, 0, 64, 64)},
        // 100 x 30 in 64 x 64: 0.64, 64 x 19.2 -> 19, (64 - 19.2) / 2 = 22.4 -> 22.
        {100, 30, 64, 64, CRect(0, 22, 64, 41)},
        // Nothing to draw.
        {0, 200, 64, 64, CRect()},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.w << " x " << c.h);
        const CRect r = FitThumbnail(c.w, c.h, c.cellW, c.cellH);
        EXPECT_EQ(r.TopLeft(), c.expected.TopLeft());
        EXPECT_EQ(r.Size(), c.expected.Size());
    }
}

TEST(ControlGeometry, PhotoCellWidthFollowsTheScreenShape)
{
    // 1080 / 1920 / 0.8 = 0.703125; 69 x 0.703125 = 48.5 -> 48.
    EXPECT_EQ(PhotoCellWidth(69, 1920, 1080), 48);
    // 1024 / 1280 / 0.8 = 1: unchanged.
    EXPECT_EQ(PhotoCellWidth(69, 1280, 1024), 69);
    // No screen: the factor is 1.
    EXPECT_EQ(PhotoCellWidth(69, 0, 0), 69);
}

TEST(ControlGeometry, StripButtonsSitAtTheRightEnd)
{
    // Height 24, margin 1: side 22; the last ends at 200 - 1 = 199, so starts at 177; then
    // 177 - 23 = 154, 154 - 23 = 131.
    const std::vector<CRect> buttons = LayoutStripButtons(CRect(0, 0, 200, 24), 3, 1, 1);
    ASSERT_EQ(buttons.size(), 3u);
    EXPECT_EQ(buttons[2].left, 177);
    EXPECT_EQ(buttons[1].left, 154);
    EXPECT_EQ(buttons[0].left, 131);
    for (const CRect& b : buttons)
    {
        EXPECT_EQ(b.top, 1);
        EXPECT_EQ(b.Size(), CSize(22, 22));
    }
    EXPECT_TRUE(LayoutStripButtons(CRect(0, 0, 200, 24), 0, 1, 1).empty());
}

TEST(ControlGeometry, ProgressBarInItsPane)
{
    struct SCase
    {
        const char* name;
        int message, space, share, minLeft;
        CRect expected;
    };
    // Pane 10,2 to 410,22: a tenth of 20 is 2 off top and bottom.
    const SCase cases[] = {
        {"whole pane", 0, 4, 100, 0, CRect(10, 4, 410, 20)},
        // 10 + 50 + 4 x 4 = 76.
        {"after the message", 50, 4, 100, 0, CRect(76, 4, 410, 20)},
        // Half of 410 - 76 = 334 is 167 off the right.
        {"half the rest", 50, 4, 50, 0, CRect(76, 4, 243, 20)},
        {"a minimum left edge", 0, 4, 100, 30, CRect(30, 4, 410, 20)},
        {"no share left", 0, 4, 0, 0, CRect(10, 4, 10, 20)},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CRect r =
            PlaceProgressBar(CRect(10, 2, 410, 22), c.message, c.space, c.share, c.minLeft);
        EXPECT_EQ(r.TopLeft(), c.expected.TopLeft());
        EXPECT_EQ(r.BottomRight(), c.expected.BottomRight());
    }
}

TEST(ControlGeometry, RememberedWindowKeptOnTheScreen)
{
    struct SCase
    {
        const char* name;
        CRect remembered;
        CSize screen;
        CRect expected;
    };
    const SCase cases[] = {
        // The appliance dialog's first place: 382,234 to 881,688 fits a 1920 x 1080 screen.
        {"on the screen", CRect(382, 234, 881, 688), CSize(1920, 1080), CRect(382, 234, 881, 688)},
        // 499 x 454 on 800 x 600: left 800 - 499 = 301, top 600 - 454 = 146.
        {"off the right and bottom", CRect(700, 500, 1199, 954), CSize(800, 600),
         CRect(301, 146, 800, 600)},
        {"off the left and top", CRect(-50, -20, 150, 80), CSize(800, 600), CRect(0, 0, 200, 100)},
        {"larger than the screen", CRect(10, 10, 1010, 810), CSize(800, 600), CRect(0, 0, 800, 600)},
        {"screen not known", CRect(-50, -20, 150, 80), CSize(0, 0), CRect(-50, -20, 150, 80)},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CRect r = KeepOnScreen(c.remembered, c.screen);
        EXPECT_EQ(r.TopLeft(), c.expected.TopLeft());
        EXPECT_EQ(r.BottomRight(), c.expected.BottomRight());
    }
}
} // namespace
