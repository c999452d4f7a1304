#include "BarLayout.h"

#include <gtest/gtest.h>

namespace
{
SBottomBarLayout BottomBar()
{
    SBottomBarLayout l;
    l.moveLeft = CRect(100, 2, 130, 26); // w 30, h 24, top 2
    l.moveRight = CRect(140, 2, 170, 26);
    l.rotateLeft = CRect(180, 2, 210, 26);
    l.rotateRight = CRect(220, 2, 250, 26);
    l.zoomIn = CRect(10, 2, 40, 26);
    l.zoomOut = CRect(50, 2, 80, 26);
    l.home = CRect(260, 4, 290, 24); // its own size, 30 x 20 at top 4
    l.tab = CRect(6, 3, 90, 23);
    l.slider = CRect(300, 5, 420, 21); // 120 wide
    l.plus = CRect(430, 7, 438, 19);   // 8 wide
    l.minus = CRect(440, 7, 446, 19);  // 6 wide
    return l;
}
} // namespace

TEST(BarLayout, BottomBarFromTheRightEdge)
{
    const SBottomBarLayout l = LayOutBottomBar(BottomBar(), 800);
    // Rotate Left: 800 - 5*30 - 18 = 632; Rotate Right: 800 - 4*30 - 18 = 662.
    EXPECT_EQ(l.rotateLeft, CRect(632, 2, 662, 26));
    EXPECT_EQ(l.rotateRight, CRect(662, 2, 692, 26));
    // Move Left: 800 - 3*30 - 10 = 700; Move Right: 800 - 2*30 - 10 = 730.
    EXPECT_EQ(l.moveLeft, CRect(700, 2, 730, 26));
    EXPECT_EQ(l.moveRight, CRect(730, 2, 760, 26));
    // Home: 800 - 30 - 4 = 766, its own top and height.
    EXPECT_EQ(l.home, CRect(766, 4, 796, 24));
    // The tab control keeps its left edge and reaches 800 - 24.
    EXPECT_EQ(l.tab, CRect(6, 3, 776, 23));
    // From L = 632: slider ends at 616 (120 wide), "+" at 628 (8 wide), "_" starts at
    // 496 - 6 = 490, Zoom Out ends at 480, Zoom In at 446.
    EXPECT_EQ(l.slider, CRect(496, 5, 616, 21));
    EXPECT_EQ(l.plus, CRect(620, 7, 628, 19));
    EXPECT_EQ(l.minus, CRect(490, 7, 496, 19));
    EXPECT_EQ(l.zoomOut, CRect(450, 2, 480, 26));
    EXPECT_EQ(l.zoomIn, CRect(416, 2, 446, 26));
}

TEST(BarLayout, WideningKeepsTheCameraButtonsAtTheirDistanceFromTheRightEdge)
{
    const SBottomBarLayout narrow = LayOutBottomBar(BottomBar(), 700);
    const SBottomBarLayout wide = LayOutBottomBar(narrow, 1300);
    const CRect SBottomBarLayout::*controls[] = {
        &SBottomBarLayout::moveLeft, &SBottomBarLayout::moveRight, &SBottomBarLayout::rotateLeft,
        &SBottomBarLayout::rotateRight, &SBottomBarLayout::zoomIn, &SBottomBarLayout::zoomOut,
        &SBottomBarLayout::home, &SBottomBarLayout::slider, &SBottomBarLayout::plus,
        &SBottomBarLayout::minus, &SBottomBarLayout::tab};
    for (const auto member : controls)
    {
        EXPECT_EQ(700 - (narrow.*member).right, 1300 - (wide.*member).right);
        EXPECT_EQ((narrow.*member).Height(), (wide.*member).Height());
        EXPECT_EQ((narrow.*member).top, (wide.*member).top);
    }
    EXPECT_EQ(wide.tab.left, narrow.tab.left);
    // Laying out again at the same width changes nothing.
    const SBottomBarLayout again = LayOutBottomBar(wide, 1300);
    EXPECT_EQ(again.zoomIn, wide.zoomIn);
    EXPECT_EQ(again.slider, wide.slider);
}

TEST(BarLayout, RightBarFromTheBottomEdge)
{
    SRightBarLayout current;
    current.rotateUp = CRect(2, 100, 32, 124); // w 30, h 24, x 2
    const SRightBarLayout l = LayOutRightBar(current, 600);
    EXPECT_EQ(l.moveDown, CRect(2, 574, 32, 598));    // 600 - 24 - 2
    EXPECT_EQ(l.moveUp, CRect(2, 550, 32, 574));      // 600 - 48 - 2
    EXPECT_EQ(l.rotateDown, CRect(2, 518, 32, 542));  // 600 - 72 - 10
    EXPECT_EQ(l.rotateUp, CRect(2, 494, 32, 518));    // 600 - 96 - 10
    EXPECT_EQ(l.perspective, CRect(2, 470, 32, 494)); // 600 - 120 - 10
    EXPECT_EQ(l.lights, CRect(2, 446, 32, 470));      // 600 - 144 - 10
}
