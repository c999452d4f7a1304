/*
 * Computes rectangles and sizes from plain numbers, without touching a window. The functions are
 * independent of each other, and only EntryBackground carries something from call to call, in the
 * caller's tallest.
 */
#include "ControlGeometry.h"

#include <algorithm>

CRect FitThumbnail(int width, int height, int cellWidth, int cellHeight)
{
    if (width <= 0 || height <= 0 || cellWidth <= 0 || cellHeight <= 0)
        return {};
    // A 128 x 64 picture in a 64 x 64 cell has ratios 0.5 and 1, so it becomes 64 x 32 at (0, 16).
    const double sx = static_cast<double>(cellWidth) / width;
    const double sy = static_cast<double>(cellHeight) / height;
    int x = 0;
    int y = 0;
    double scale;
    if (sx > sy)
    {
        scale = sy;
        x = static_cast<int>((cellWidth - width * sy) / 2);
    }
    else
    {
        scale = sx;
        y = static_cast<int>((cellHeight - height * sx) / 2);
    }
    return CRect(CPoint(x, y),
                 CSize(static_cast<int>(width * scale), static_cast<int>(height * scale)));
}

int PhotoCellWidth(int width, int screenWidth, int screenHeight)
{
    // Width 100 stays 100 on a 1280 x 1024 screen and becomes 70 on 1920 x 1080.
    double factor = 0.0;
    if (screenWidth > 0)
        factor = (static_cast<double>(screenHeight) / screenWidth) / 0.8;
    if (factor == 0.0)
        factor = 1.0;
    return static_cast<int>(width * factor);
}

std::vector<CRect> LayoutStripButtons(const CRect& rect, int count, int margin, int gap)
{
    std::vector<CRect> buttons(std::max(count, 0));
    const int side = rect.Height() - 2 * margin;
    // Placed from the right: a 200 x 20 strip at the origin with margin 2, gap 4 and two buttons
    // gives x 180 to 196, then 160 to 176.
    int right = rect.right - gap;
    for (int i = count - 1; i >= 0; --i)
    {
        buttons[i] = CRect(right - side, rect.top + margin, right, rect.top + margin + side);
        right -= side + gap;
    }
    return buttons;
}

CRect PlaceProgressBar(const CRect& pane, int messageWidth, int spaceWidth, int widthShare,
                       int minLeft)
{
    CRect bar = pane;
    if (messageWidth > 0)
        bar.left += messageWidth + 4 * spaceWidth;
    bar.left = std::max(bar.left, minLeft);
    bar.right -= (100 - widthShare) * bar.Width() / 100;
    // A minLeft beyond the pane's right edge would turn the bar inside out; it gets zero width
    // instead.
    bar.right = std::max(bar.right, bar.left);
    const int inset = bar.Height() / 10;
    bar.top += inset;
    bar.bottom -= inset;
    return bar;
}

CRect EntryBackground(CRect rect, int& tallest)
{
    if (rect.Height() > tallest)
        tallest = rect.Height();
    else
        rect.bottom = rect.top + tallest;
    return rect;
}
