/*
 * Paints VlcrSetup's icons and banner pixel by pixel and builds its two dialog templates. Each
 * painter maps a pixel to a colour, or to kClearPixel where an icon shows nothing, and the results
 * become file bytes held in a string. CubePixel is the shape shared by the three large icons and
 * the banner. ListVlcrSetupResources hands the makers to a module, and VlcrSetupResourceModule
 * owns the one that is shared.
 */
#include "VlcrSetupResources.h"

#include "IconPainter.h"
#include "VlcrSetupResourceIds.h"
#include "ui/Dialog.h"
#include "ui/DialogStyles.h"

#include <cmath>
#include <cstdlib>

namespace
{
using dialog_styles::kChild;
using dialog_styles::kOwnerDrawn;
constexpr COLORREF kInk = RGB(17, 54, 102);

constexpr auto Item = DialogItem;

CDialogTemplate SetupTemplate()
{
    CDialogTemplate t = MakeDialogTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 159, 183, {}, L"VlcrSetup");
    t.exStyle = WS_EX_TOOLWINDOW;
    // A radio group runs from a control with WS_GROUP to the next that has it. The OpenGL radio
    // must follow the DirectX 9 one without that style, so that ticking one clears the other.
    t.items = {
        Item(L"Static", L"", -1, kChild | SS_BITMAP, 0, 0, 159, 44),
        Item(L"Button", L"", -1, kChild | BS_GROUPBOX, 7, 48, 145, 104),
        Item(L"Button", L"DirectX 9", IDC_TEST_DIRECTX, kOwnerDrawn, 14, 60, 96, 38),
        Item(L"Button", L"", IDC_RADIO_DIRECTX, kChild | WS_TABSTOP | WS_GROUP | BS_AUTORADIOBUTTON,
             122, 74, 14, 10),
        Item(L"Button", L"OpenGL", IDC_TEST_OPENGL, kOwnerDrawn, 14, 105, 96, 38),
        Item(L"Button", L"", IDC_RADIO_OPENGL, kChild | WS_TABSTOP | BS_AUTORADIOBUTTON, 122, 119,
             14, 10),
        Item(L"Button", L"OK", IDOK, kOwnerDrawn, 7, 160, 50, 16),
        Item(L"Button", L"Cancel", IDCANCEL, kOwnerDrawn, 102, 160, 50, 16),
    };
    return t;
}

CDialogTemplate TestWindowTemplate()
{
    CDialogTemplate t = MakeDialogTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, 186, 153);
    t.exStyle = WS_EX_TOOLWINDOW;
    t.items = {
        Item(L"Static", L"", IDC_IRR_FRAME, kChild | WS_BORDER | SS_BITMAP, 7, 7, 172, 105),
        Item(L"Button", L"OK", IDOK, kOwnerDrawn, 7, 124, 54, 20),
        Item(L"Button", L"Cancel", IDCANCEL, kOwnerDrawn, 125, 124, 54, 20),
    };
    return t;
}

std::string Icon(int size, const PixelPainter& painter)
{
    return MakeIconFile({PaintIconImage(size, 8, painter)});
}

// A cube seen from a corner in a square of the size: a light top face, a mid left face and a
// dark right face in shades of the colour.
COLORREF CubePixel(int x, int y, int size, COLORREF colour)
{
    const double s = size, half = 0.45 * s;
    // Pixels are measured at their centres, which keeps the cube symmetric: at size 32, columns 2
    // and 29 both give u = 13.5, within half = 14.4, while 1 and 30 give 14.5 and stay clear.
    const double u = std::abs(x + 0.5 - s / 2), v = y + 0.5;
    if (u > half)
        return kClearPixel;
    const double drop = 0.23 * s * u / half; // how far the faces' edges fall at u
    // At the outer edges drop is 0.23 of the size, so both limits of the top face meet at 0.28 and
    // it ends in a point. The side starts exactly where the top stops, so no gap opens between
    // them.
    const bool top = v >= 0.05 * s + drop && v < 0.51 * s - drop;
    const bool side = v >= 0.51 * s - drop && v < 0.95 * s - drop;
    if (!top && !side)
        return kClearPixel;
    // The app icon's (70, 130, 200) becomes (52, 97, 150) on the left face and (35, 65, 100) on
    // the right, fractions cut off.
    const double f = top ? 1.0 : (x + 0.5 < s / 2 ? 0.75 : 0.5);
    return RGB(static_cast<int>(GetRValue(colour) * f), static_cast<int>(GetGValue(colour) * f),
               static_cast<int>(GetBValue(colour) * f));
}

// The program's icon: a blue cube.
std::string AppIcon()
{
    return MakeIconFile({PaintIconImage(32, 8, [](int x, int y) { return CubePixel(x, y, 32, RGB(70, 130, 200)); }),
                         PaintIconImage(16, 8, [](int x, int y) { return CubePixel(x, y, 16, RGB(70, 130, 200)); })});
}

// The "DirectX 9" button: a red cube with a "9" tab.
std::string DirectXIcon()
{
    return Icon(32,
                [](int x, int y)
                {
                    // "9": a ring on top and a stem on the right, in the lower right corner.
                    const double dx = x - 25.5, dy = y - 22.5;
                    const double r = std::sqrt(dx * dx + dy * dy);
                    // Tested before the cube, so the digit lies over it. The cube takes only 26 of
                    // the 32 pixels each way, which leaves room for the digit at the right and
                    // below.
                    if ((r > 2.2 && r < 4.2) || (x >= 28 && x <= 29 && y >= 22 && y <= 30) ||
                        (y >= 29 && y <= 30 && x >= 22 && x <= 29))
                        return kInk;
                    return CubePixel(x, y, 26, RGB(210, 40, 30));
                });
}

// The "OpenGL" button: a green cube with a grid on its top.
std::string OpenGLIcon()
{
    return Icon(32,
                [](int x, int y)
                {
                    const COLORREF c = CubePixel(x, y, 32, RGB(40, 160, 70));
                    // Testing for clear pixels first keeps the grid inside the cube's outline. Its
                    // lines fall on rows and columns 0, 6, 12 and so on, across the side faces
                    // too.
                    if (c != kClearPixel && (x % 6 == 0 || y % 6 == 0))
                        return RGB(20, 90, 40);
                    return c;
                });
}

std::string SmallIcon(bool tick)
{
    return Icon(16,
                [tick](int x, int y)
                {
                    if (tick)
                        return shapes::Tick(x, y, 16) ? RGB(0, 150, 0) : kClearPixel;
                    return shapes::Cross(x, y, 16) ? RGB(200, 0, 0) : kClearPixel;
                });
}

// The banner: a pale band with a row of cubes receding to the right and an ink rule below.
std::string Banner()
{
    return PaintBitmapFile(
        320, 90,
        [](int x, int y)
        {
            if (y >= 86)
                return kInk;
            for (int i = 0; i < 4; ++i)
            {
                const int size = 56 - i * 10;
                // For sizes 56, 46, 36 and 26 the left edges are 18, 84, 142 and 192, so no
                // squares overlap, and all of them end at y = 78.
                const int left = 18 + i * 70 - i * i * 4, topY = 78 - size;
                if (x >= left && x < left + size && y >= topY && y < topY + size)
                {
                    const COLORREF c = CubePixel(x - left, y - topY, size, RGB(40 + 40 * i, 100 + 30 * i, 190));
                    // A clear pixel in a cube's square must fall through to the band, or the cube
                    // would stand in a box.
                    if (c != kClearPixel)
                        return c;
                }
            }
            const int shade = 255 - y / 3;
            return RGB(shade - 40, shade - 20, shade);
        });
}

} // namespace

void ListVlcrSetupResources(CResourceModule& module)
{
    module.AddDialog(IDD_VLCRSETUP_DIALOG, SetupTemplate);
    module.AddDialog(IDD_DLG_IRR_TEST, TestWindowTemplate);
    module.AddData(L"ICON", IDR_MAINFRAME, AppIcon);
    module.AddData(L"ICON", IDI_DIRECTX, DirectXIcon);
    module.AddData(L"ICON", IDI_OPENGL, OpenGLIcon);
    module.AddData(L"ICON", IDI_SETUP_OK, [] { return SmallIcon(true); });
    module.AddData(L"ICON", IDI_SETUP_CANCEL, [] { return SmallIcon(false); });
    module.AddData(L"BITMAP", IDB_BANNER, Banner);
}

CResourceModule& VlcrSetupResourceModule()
{
    // Made once, on the first call, and kept until the program ends, so callers such as SetupTest
    // can hold its address.
    static CResourceModule module("VlcrSetup", ListVlcrSetupResources);
    return module;
}
