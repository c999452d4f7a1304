/*
 * Paints small pictures pixel by pixel: a painter maps an x and a y to a colour, and the painting
 * helper turns it into the bytes of an image. Within a painter the first matching test wins, so a
 * shape tested earlier lies on top of the later ones. The icon getters paint at their first call
 * and keep the string in a local static, so the returned reference stays valid.
 * AddInsertionPictures hands the module functions that make the numbered resources, not finished
 * bytes.
 */
#include "InsertionPictures.h"

#include "IconPainter.h"
#include "Resources.h"

#include <cmath>
#include <cstdlib>
#include <functional>

namespace
{
constexpr COLORREF kInk = RGB(17, 54, 102);
constexpr COLORREF kFill = RGB(196, 222, 240);
constexpr COLORREF kRed = RGB(200, 30, 30);
constexpr COLORREF kGreen = RGB(20, 130, 40);

// Right and bottom are exclusive: Box(x, y, 26, 3, 29, 29) covers columns 26 to 28 and rows 3 to
// 28.
bool Box(int x, int y, int l, int t, int r, int b)
{
    return x >= l && x < r && y >= t && y < b;
}

// The outer box less the same box shrunk by w on its four sides, so a thicker line grows inwards
// and the outer size stays as given.
bool Rim(int x, int y, int l, int t, int r, int b, int w = 2)
{
    return Box(x, y, l, t, r, b) && !Box(x, y, l + w, t + w, r - w, b - w);
}

// At 8 bits a pixel, 40 bytes of header, 1024 of palette, 1024 of pixels and 128 of mask make 2216
// bytes.
std::string Paint32(const PixelPainter& painter)
{
    return PaintIconImage(32, 8, painter);
}

// A unit (box) with a mouse pointer over it: place by hand.
COLORREF Hand(int x, int y)
{
    const int px = x - 14, py = y - 12; // the pointer's tip at (14, 12)
    // The right edge moves out one column per two rows: row 0 is 2 pixels wide, row 15 is 9. In
    // row 10 columns 0, 5 and 6 are ink and 1 to 4 are white.
    const bool pointer = px >= 0 && py >= 0 && px <= py / 2 + 1 && py < 16;
    const bool pointerRim = pointer && (px == 0 || px >= py / 2 || py == 15);
    if (pointerRim)
        return kInk;
    if (pointer)
        return RGB(255, 255, 255);
    if (Rim(x, y, 3, 16, 22, 29))
        return kInk;
    if (Box(x, y, 3, 16, 22, 29))
        return kFill;
    return kClearPixel;
}

// A framed photo with a hill and a sun: the browser's photo mode.
COLORREF Photo(int x, int y)
{
    if (Rim(x, y, 2, 5, 30, 27))
        return kInk;
    if (!Box(x, y, 4, 7, 28, 25))
        return kClearPixel;
    const int dx = x - 21, dy = y - 12;
    if (dx * dx + dy * dy <= 9)
        return RGB(240, 190, 20);
    // The hill rises one row per two columns to its peak at x = 14, where (24 - 14) / 2 = 5 makes
    // rows 20 to 24 green; at x = 4 no row is.
    if (y > 24 - (x < 14 ? x - 4 : 24 - x) / 2)
        return kGreen;
    return RGB(170, 210, 250);
}

// A turning arrow: take back the last insertion.
COLORREF TakeBack(int x, int y)
{
    return shapes::TurnArrow(x, y, 32, true) ? kRed : kClearPixel;
}

// Two units, one marked by a ring: pick another base unit.
COLORREF PickBase(int x, int y)
{
    const int dx = x - 22, dy = y - 16;
    const int d2 = dx * dx + dy * dy;
    // Squared distances save a root: 36 to 64 is a ring of radius 6 to 8. It is tested before the
    // boxes so that it crosses them unbroken.
    if (d2 >= 36 && d2 <= 64)
        return kGreen;
    if (Rim(x, y, 2, 9, 13, 24) || Rim(x, y, 16, 9, 28, 24))
        return kInk;
    if (Box(x, y, 2, 9, 13, 24))
        return kFill;
    return kClearPixel;
}

// A wall and a double arrow up to it: the limit.
COLORREF Limit(int x, int y)
{
    if (Box(x, y, 26, 3, 29, 29))
        return kInk;
    if (Box(x, y, 5, 15, 25, 17))
        return kInk;
    const int head = std::abs(y - 16);
    // The two arrow heads mirror each other: one row high at x = 3 and x = 24, and rows 11 to 21
    // at x = 8 and x = 19.
    if ((x >= 3 && x < 9 && head <= x - 3) || (x > 18 && x <= 24 && head <= 24 - x))
        return kInk;
    return kClearPixel;
}

// A folding rule; red when the measures differ from the catalog's.
COLORREF Rule(int x, int y, COLORREF body)
{
    const bool bar = Box(x, y, 3, 12, 29, 20);
    if (!bar)
        return kClearPixel;
    if (y == 12 || y == 19 || x == 3 || x == 28)
        return kInk;
    if (y < 15 && x % 4 == 0)
        return kInk;
    return body;
}

COLORREF Side(int x, int y, int size, bool left)
{
    // A wall at one edge and an arrow pointing at it.
    const int wall = left ? 0 : size - 2;
    if (x >= wall && x < wall + 2)
        return kInk;
    const int tip = left ? 3 : size - 4;
    // Counting columns from the tip away from the wall lets one test draw both directions. At size
    // 16 the head widens to rows 5 to 11 at along 3, then a one-row shaft runs on to along 9.
    const int along = left ? x - tip : tip - x;
    const int mid = size / 2;
    if (along >= 0 && along < size - 6 && std::abs(y - mid) <= (along < 4 ? along : 0))
        return kInk;
    return kClearPixel;
}

std::string Marker()
{
    // A magnifier on magenta: the photo can be opened large.
    return PaintBitmapFile(28, 28,
                           [](int x, int y)
                           {
                               const int dx = x - 11, dy = y - 11;
                               const int d2 = dx * dx + dy * dy;
                               if (d2 >= 36 && d2 <= 64)
                                   return kInk;
                               if (x > 15 && y > 15 && std::abs(x - y) <= 1 && x < 26)
                                   return kInk;
                               // The same value as the default of CImageHolder::m_crOverlayKey.
                               return RGB(255, 0, 255);
                           });
}
} // namespace

const std::string& HandPlacementIcon()
{
    static const std::string image = Paint32(Hand);
    return image;
}

const std::string& PhotoModeIcon()
{
    static const std::string image = Paint32(Photo);
    return image;
}

const std::string& TakeBackIcon()
{
    static const std::string image = Paint32(TakeBack);
    return image;
}

const std::string& PickBaseIcon()
{
    static const std::string image = Paint32(PickBase);
    return image;
}

const std::string& LimitIcon()
{
    static const std::string image = Paint32(Limit);
    return image;
}

const std::string& MeasuresIcon()
{
    // A painter takes just x and y, so the lambda supplies the body colour.
    static const std::string image = Paint32([](int x, int y) { return Rule(x, y, kFill); });
    return image;
}

const std::string& MeasuresChangedIcon()
{
    static const std::string image =
        Paint32([](int x, int y) { return Rule(x, y, RGB(250, 160, 160)); });
    return image;
}

const std::string& MissingPhotoIcon()
{
    // At 4 bits a pixel, 40 bytes of header, 64 of palette, 512 of pixels and 128 of mask make 744
    // bytes.
    static const std::string image = PaintIconImage(
        32, 4,
        [](int x, int y)
        {
            if (Rim(x, y, 3, 5, 29, 27))
                return RGB(128, 128, 128);
            // The inner box is 22 by 18, so the difference is 0 along its diagonal and the limit
            // of 30 gives the line its thickness: in row 7 columns 5 and 6 pass with 0 and 18,
            // column 7 fails with 36. The next test is the mirror image, counted from column 26.
            if (Box(x, y, 5, 7, 27, 25) && std::abs((x - 5) * 18 - (y - 7) * 22) < 30)
                return RGB(255, 0, 0);
            if (Box(x, y, 5, 7, 27, 25) && std::abs((26 - x) * 18 - (y - 7) * 22) < 30)
                return RGB(255, 0, 0);
            return kClearPixel;
        });
    return image;
}

void AddInsertionPictures(CResourceModule& module)
{
    // MakeIconFile wraps the image into an icon file; the getters above return the bare image.
    module.AddData(L"ICON", IDI_DISTANCE_LEFT,
                   []
                   {
                       return MakeIconFile({PaintIconImage(
                           16, 4, [](int x, int y) { return Side(x, y, 16, true); })});
                   });
    module.AddData(L"ICON", IDI_DISTANCE_RIGHT,
                   []
                   {
                       return MakeIconFile({PaintIconImage(
                           16, 4, [](int x, int y) { return Side(x, y, 16, false); })});
                   });
    module.AddData(L"BITMAP", IDB_PHOTO_MARKER, Marker);
}
