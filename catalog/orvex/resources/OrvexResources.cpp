/*
 * Fills a resource module with the library's dialog templates, pictures and icons, and holds the
 * one module they belong to. The icons and bitmaps are drawn by code: a function answers for each
 * pixel what belongs there, and the painter turns the answers into the bytes of an icon or bitmap
 * file. Listing stores only the makers of these pictures, so none is drawn until it is read.
 */
#include "OrvexResources.h"

#include "IconPainter.h"
#include "InsertCabinetTemplates.h"
#include "InsertionPictures.h"
#include "LibraryDialogTemplates.h"
#include "LibraryResourceIds.h"
#include "ModelDialogTemplates.h"
#include "ApplianceTemplates.h"
#include "MouldingTemplates.h"
#include "PanelTemplates.h"

#include <cmath>
#include <cstdlib>

namespace
{
constexpr COLORREF kInk = RGB(17, 54, 102);
constexpr COLORREF kKey = RGB(255, 0, 255);

std::string Icon(int size, const std::function<bool(int, int)>& shape, COLORREF colour = kInk)
{
    // Pixels outside the shape become kClearPixel, so an icon needs no key colour, unlike the
    // bitmaps below.
    return MakeIconFile({PaintIconImage(
        size, 8, [&](int x, int y) { return shape(x, y) ? colour : kClearPixel; })});
}

// A unit seen from above, its front (the thick edge) turned by the angle.
std::string UnitIcon(int degrees, COLORREF colour)
{
    return Icon(
        48,
        [degrees](int x, int y)
        {
            const double a = degrees * 3.14159265358979 / 180.0;
            // Half a pixel is added to measure from pixel centres: columns 23 and 24 lie at -0.5
            // and 0.5, so the unit stays centred at every quarter turn.
            const double dx = x + 0.5 - 24, dy = y + 0.5 - 24;
            // u runs along the unit's width and v along its depth. At 90 degrees v is -dx, so the
            // front, v > 6, moves from the bottom edge to the left edge.
            const double u = dx * std::cos(a) + dy * std::sin(a);
            const double v = -dx * std::sin(a) + dy * std::cos(a);
            const bool inside = std::abs(u) < 16 && std::abs(v) < 12;
            const bool rim = inside && (std::abs(u) > 14 || std::abs(v) > 10);
            const bool front = inside && v > 6;
            return rim || front;
        },
        colour);
}

// A picture with a transparent (magenta) background: a plan of a unit with arrows, or a side
// view with a height arrow, or a turn.
std::string PlanPicture()
{
    return PaintBitmapFile(80, 88,
                           [](int x, int y)
                           {
                               const bool box = x > 20 && x < 60 && y > 24 && y < 64;
                               const bool rim = box && (x < 23 || x > 57 || y < 27 || y > 61);
                               return rim ? kInk : box ? RGB(196, 222, 240) : kKey;
                           });
}

std::string HeightPicture()
{
    return PaintBitmapFile(80, 88,
                           [](int x, int y)
                           {
                               const bool body = x > 24 && x < 56 && y > 30 && y < 80;
                               const bool rim = body && (x < 27 || x > 53 || y < 33 || y > 77);
                               const bool floor = y >= 82 && y < 85;
                               return rim || floor ? kInk : body ? RGB(196, 222, 240) : kKey;
                           });
}

std::string TurnPicture()
{
    // The shape is drawn 88 pixels square in a picture 100 wide, so x - 6 centres it.
    return PaintBitmapFile(100, 88,
                           [](int x, int y) { return shapes::Turn(x - 6, y, 88) ? kInk : kKey; });
}

} // namespace

void ListOrvexResources(CResourceModule& module)
{
    AddLibraryDialogTemplates(module);
    AddModelDialogTemplates(module);
    AddPanelTemplates(module);
    AddMouldingTemplates(module);
    AddApplianceTemplates(module);
    AddInsertCabinetTemplates(module);
    AddInsertionPictures(module);
    module.AddData(L"ICON", IDI_ARROW_UP,
                   []
                   { return Icon(32, [](int x, int y) { return shapes::Arrow(x, y, 32, 0); }); });
    module.AddData(L"ICON", IDI_ARROW_DOWN,
                   []
                   { return Icon(32, [](int x, int y) { return shapes::Arrow(x, y, 32, 1); }); });
    module.AddData(
        L"ICON", IDI_TURN_POSITIVE,
        [] { return Icon(32, [](int x, int y) { return shapes::TurnArrow(x, y, 32, true); }); });
    module.AddData(
        L"ICON", IDI_TURN_NEGATIVE,
        [] { return Icon(32, [](int x, int y) { return shapes::TurnArrow(x, y, 32, false); }); });
    module.AddData(L"ICON", IDI_UNIT_ROTATION_HINT,
                   [] { return Icon(32, [](int x, int y) { return shapes::Turn(x, y, 32); }); });
    constexpr COLORREF variantColours[4] = {kInk, RGB(0, 120, 0), RGB(150, 60, 0), RGB(90, 0, 120)};
    // Angle and colour are captured by value because the makers run after these loops have ended:
    // variant 2 with i = 1 gives 90 degrees in RGB(150, 60, 0).
    for (int variant = 0; variant < 4; ++variant)
        for (int i = 0; i < 4; ++i)
            module.AddData(L"ICON", kUnitRotationIcons[variant][i],
                           [degrees = 90 * i, colour = variantColours[variant]]
                           { return UnitIcon(degrees, colour); });
    module.AddData(L"BITMAP", IDB_MOVE_PLAN, PlanPicture);
    module.AddData(L"BITMAP", IDB_MOVE_HEIGHT, HeightPicture);
    module.AddData(L"BITMAP", IDB_ROTATE, TurnPicture);
}

CResourceModule& OrvexResourceModule()
{
    // Being local, the module is made at the first call, so an object constructed while the
    // library loads can already use it, and it is destroyed after that object.
    static CResourceModule module("Orvex", ListOrvexResources);
    return module;
}
