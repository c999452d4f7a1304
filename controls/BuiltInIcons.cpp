/*
 * Paints the dialogs' standard icons from shape tests and fixed colours, so that no image files
 * are needed. Each function builds its image on the first call and keeps it in a static, so the
 * returned reference stays valid and later calls cost nothing. Both plane pictures share one
 * painter and differ only in the fill colour.
 */
#include "BuiltInIcons.h"

#include "IconPainter.h"

namespace
{
constexpr COLORREF kGreen = RGB(0, 150, 0);
constexpr COLORREF kRed = RGB(200, 0, 0);
constexpr COLORREF kBlue = RGB(17, 54, 102);

std::string PlaneIcon(COLORREF fill)
{
    return PaintIconImage(32, 8,
                          [fill](int x, int y)
                          {
                              // Leaves a clear margin two pixels wide: columns and rows 0, 1, 30
                              // and 31.
                              if (x < 2 || y < 2 || x > 29 || y > 29)
                                  return kClearPixel;
                              if (x == 2 || y == 2 || x == 29 || y == 29)
                                  return kBlue;
                              // A checkerboard of 7-pixel cells: (3, 10) gives 0 + 1, odd, so the
                              // fill; (10, 10) gives 1 + 1, even, so white.
                              return (x / 7 + y / 7) % 2 ? fill : RGB(255, 255, 255);
                          });
}
} // namespace

const std::string& BuiltInOkIcon()
{
    static const std::string image = PaintIconImage(
        16, 4, [](int x, int y) { return shapes::Tick(x, y, 16) ? kGreen : kClearPixel; });
    return image;
}

const std::string& BuiltInCancelIcon()
{
    static const std::string image = PaintIconImage(
        16, 4, [](int x, int y) { return shapes::Cross(x, y, 16) ? kRed : kClearPixel; });
    return image;
}

const std::string& BuiltInArrowIcon(int direction)
{
    static const std::string images[4] = {
        PaintIconImage(
            32, 4, [](int x, int y) { return shapes::Arrow(x, y, 32, 0) ? kBlue : kClearPixel; }),
        PaintIconImage(
            32, 4, [](int x, int y) { return shapes::Arrow(x, y, 32, 1) ? kBlue : kClearPixel; }),
        PaintIconImage(
            32, 4, [](int x, int y) { return shapes::Arrow(x, y, 32, 2) ? kBlue : kClearPixel; }),
        PaintIconImage(
            32, 4, [](int x, int y) { return shapes::Arrow(x, y, 32, 3) ? kBlue : kClearPixel; }),
    };
    // A direction outside 0 to 3 falls back to the up arrow.
    return images[direction >= 0 && direction < 4 ? direction : 0];
}

const std::string& BuiltInPlaneIcon()
{
    static const std::string image = PlaneIcon(RGB(196, 222, 240));
    return image;
}

const std::string& BuiltInPlaneHoverIcon()
{
    static const std::string image = PlaneIcon(RGB(255, 200, 120));
    return image;
}
