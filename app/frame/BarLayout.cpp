/*
 * Computes new control rectangles from the current ones and the bar's new length, without touching
 * a window. Sizes and the coordinate across the bar are carried over, so feeding a result back in
 * with the same length gives the same result.
 */
#include "BarLayout.h"

namespace
{
CRect At(int x, int y, int w, int h)
{
    return CRect(x, y, x + w, y + h);
}

// The same rectangle moved so that its right edge is at right.
CRect RightAt(const CRect& r, int right)
{
    return At(right - r.Width(), r.top, r.Width(), r.Height());
}
} // namespace

SBottomBarLayout LayOutBottomBar(const SBottomBarLayout& current, int cx)
{
    SBottomBarLayout next = current;
    const int w = current.moveLeft.Width();
    const int h = current.moveLeft.Height();
    const int top = current.moveLeft.top;
    // With w = 20 and cx = 500 the four left edges are 382, 402, 430 and 450; 18 against 10 leaves
    // a gap of 8 between the pairs.
    next.rotateLeft = At(cx - 5 * w - 18, top, w, h);
    next.rotateRight = At(cx - 4 * w - 18, top, w, h);
    next.moveLeft = At(cx - 3 * w - 10, top, w, h);
    next.moveRight = At(cx - 2 * w - 10, top, w, h);
    next.home = At(cx - current.home.Width() - 4, current.home.top, current.home.Width(),
                   current.home.Height());
    next.tab.right = cx - 24;
    // The minus and zoom buttons each hang on a rectangle already placed in next, so the order of
    // these steps counts.
    const int left = next.rotateLeft.left;
    next.slider = RightAt(current.slider, left - 16);
    next.plus = RightAt(current.plus, left - 4);
    next.minus = At(next.slider.left - 6, current.minus.top, current.minus.Width(),
                    current.minus.Height());
    next.zoomOut = RightAt(current.zoomOut, next.minus.left - 10);
    next.zoomIn = RightAt(current.zoomIn, next.zoomOut.left - 4);
    return next;
}

SRightBarLayout LayOutRightBar(const SRightBarLayout& current, int cy)
{
    // Only rotateUp is read from current, so a caller may leave the other rectangles unset.
    const int w = current.rotateUp.Width();
    const int h = current.rotateUp.Height();
    const int x = current.rotateUp.left;
    SRightBarLayout next;
    next.moveDown = At(x, cy - h - 2, w, h);
    next.moveUp = At(x, cy - 2 * h - 2, w, h);
    next.rotateDown = At(x, cy - 3 * h - 10, w, h);
    next.rotateUp = At(x, cy - 4 * h - 10, w, h);
    next.perspective = At(x, cy - 5 * h - 10, w, h);
    next.lights = At(x, cy - 6 * h - 10, w, h);
    return next;
}
