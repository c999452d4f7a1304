/*
 * Draws two tool pictures in code, one function per picture giving the colour of a single pixel.
 * PaintIconImage gets that function with the size 32, and the result stays in a function-local
 * static, so it is painted on the first request and returned by reference afterwards.
 */
#include "InsertCabinetPictures.h"

#include "IconPainter.h"

namespace
{
constexpr COLORREF kInk = RGB(17, 54, 102);
constexpr COLORREF kWood = RGB(196, 150, 96);
constexpr COLORREF kHandle = RGB(90, 90, 90);

bool Box(int x, int y, int l, int t, int r, int b)
{
    return x >= l && x < r && y >= t && y < b;
}

// A cabinet door with a panel and a bar handle.
COLORREF Door(int x, int y)
{
    // The handle lies inside the wood area, so it must be tested first; the wood test would
    // otherwise claim its pixels.
    if (Box(x, y, 21, 9, 23, 23))
        return kHandle;
    if (Box(x, y, 6, 2, 26, 30) && !Box(x, y, 8, 4, 24, 28))
        return kInk;
    if (Box(x, y, 11, 7, 19, 25) && !Box(x, y, 12, 8, 18, 24))
        return kInk;
    if (Box(x, y, 8, 4, 24, 28))
        return kWood;
    return kClearPixel;
}

bool InProfile(int x, int y)
{
    return Box(x, y, 3, 20, 29, 28) || Box(x, y, 7, 14, 29, 20) || Box(x, y, 12, 8, 29, 14) ||
           Box(x, y, 18, 4, 29, 8);
}

// A moulding profile: a stepped crown seen from its end, outlined.
COLORREF Moulding(int x, int y)
{
    if (!InProfile(x, y))
        return kClearPixel;
    // One of the four neighbours outside the profile makes an outline pixel, such as (3, 20),
    // whose left neighbour is outside.
    const bool edge = !InProfile(x - 1, y) || !InProfile(x + 1, y) || !InProfile(x, y - 1) ||
                      !InProfile(x, y + 1);
    return edge ? kInk : kWood;
}
} // namespace

const std::string& DoorsIcon()
{
    static const std::string image = PaintIconImage(32, 8, Door);
    return image;
}

const std::string& MouldingsIcon()
{
    static const std::string image = PaintIconImage(32, 8, Moulding);
    return image;
}
