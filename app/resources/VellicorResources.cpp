/*
 * Supplies the program's resource module and fills it with dialog templates and with icons and
 * bitmaps drawn by code. VellicorResourceModule owns the single module and gives it
 * ListVellicorResources, which files a maker under each kind and number and then calls
 * AddMainWindowResources for the rest. A template maker returns a frame and its list of controls.
 * A picture maker passes a function from pixel to colour to a painter, which turns it into the
 * bytes of an icon or bitmap file. The pixel functions keep no state, so a picture depends only on
 * the coordinates and colours given.
 */
#include "VellicorResources.h"

#include "IconPainter.h"
#include "MainWindowResources.h"
#include "VellicorResourceIds.h"
#include "ui/Dialog.h"
#include "ui/DialogStyles.h"
#include "ui/SliderCtrl.h"

namespace
{
using dialog_styles::kChild;
using dialog_styles::kTab;
using dialog_styles::kOwnerDrawn;
// ES_AUTOHSCROLL lets a text longer than the field scroll; without it, typing stops at the field's
// right edge.
constexpr DWORD kEdit = kTab | WS_BORDER | ES_AUTOHSCROLL;
// The frame shared by the dialogs below: a caption with a system menu and a border that can't be
// dragged to another size.
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

constexpr auto Item = DialogItem;

// A text field of several lines over a row of four icons that act as the colour choice.
CDialogTemplate InputTextTemplate()
{
    CDialogTemplate t = MakeDialogTemplate(kDialog, 207, 122, {}, L"Text");
    // ES_WANTRETURN makes Enter start a new line in the field instead of pressing the default
    // button. The icons need SS_NOTIFY, since a static control doesn't report clicks to its parent
    // without it. They stand 44 units apart, from 24 to 156.
    t.items = {
        Item(L"Edit", L"", IDC_INPUT_TEXT,
             kTab | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN, 7, 7,
             193, 58),
        Item(L"Button", L"Background", IDC_INPUT_COLOR_FRAME, kChild | BS_GROUPBOX, 7, 64, 193, 30),
        Item(L"Static", L"", IDC_INPUT_YELLOW, kChild | SS_ICON | SS_NOTIFY, 24, 73, 20, 18),
        Item(L"Static", L"", IDC_INPUT_CYAN, kChild | SS_ICON | SS_NOTIFY, 68, 73, 20, 18),
        Item(L"Static", L"", IDC_INPUT_RED, kChild | SS_ICON | SS_NOTIFY, 112, 73, 20, 18),
        Item(L"Static", L"", IDC_INPUT_GREEN, kChild | SS_ICON | SS_NOTIFY, 156, 73, 20, 18),
        Item(L"Button", L"OK", IDOK, kOwnerDrawn, 7, 101, 50, 14),
        Item(L"Button", L"Cancel", IDCANCEL, kOwnerDrawn, 150, 101, 50, 14),
    };
    return t;
}

// Rows of a label and a field, 18 units apart, in a group box.
CDialogTemplate InsertPillarTemplate()
{
    CDialogTemplate t = MakeDialogTemplate(kDialog, 131, 124, {}, L"Pillar");
    // The elevation's label and field have no WS_VISIBLE, so the fourth row exists but isn't seen,
    // and the group box keeps room for it. The label texts stand in wherever the text table has
    // none, as for the English depth.
    t.items = {
        Item(L"Button", L"Pillar Measures", IDC_PILLAR_MEASURES, kChild | BS_GROUPBOX, 7, 7, 117,
             90),
        Item(L"Static", L"Height", IDC_PILLAR_HEIGHT_LABEL, kChild, 14, 22, 42, 8),
        Item(L"Edit", L"", IDC_PILLAR_HEIGHT, kEdit, 60, 20, 56, 14),
        Item(L"Static", L"Width", IDC_PILLAR_WIDTH_LABEL, kChild, 14, 40, 42, 8),
        Item(L"Edit", L"", IDC_PILLAR_WIDTH, kEdit, 60, 38, 56, 14),
        Item(L"Static", L"Depth", IDC_PILLAR_DEPTH_LABEL, kChild, 14, 58, 42, 8),
        Item(L"Edit", L"", IDC_PILLAR_DEPTH, kEdit, 60, 56, 56, 14),
        Item(L"Static", L"Elevation", IDC_PILLAR_ELEVATION_LABEL, WS_CHILD, 14, 76, 42, 8),
        Item(L"Edit", L"", IDC_PILLAR_ELEVATION, WS_CHILD | WS_TABSTOP | WS_BORDER, 60, 74, 56, 14),
        Item(L"Button", L"OK", IDOK, kOwnerDrawn, 7, 103, 50, 14),
        Item(L"Button", L"Cancel", IDCANCEL, kOwnerDrawn, 74, 103, 50, 14),
    };
    return t;
}

// A grid with OK alone, so the template offers no button that gives changes up.
CDialogTemplate OnOffTemplate()
{
    CDialogTemplate t = MakeDialogTemplate(kDialog, 160, 262, {}, L"Layers");
    // MFCGridCtrl isn't a class built into Windows, so it has to be registered before a dialog
    // that names it is created.
    t.items = {
        Item(L"MFCGridCtrl", L"", IDC_GRID, kTab | WS_BORDER, 7, 7, 146, 228),
        Item(L"Button", L"OK", IDOK, kOwnerDrawn, 55, 241, 50, 14),
    };
    return t;
}

// Puts a grid of lights above a brightness slider that runs from a dim bulb to a bright one.
CDialogTemplate LightsTemplate()
{
    CDialogTemplate t = MakeDialogTemplate(kDialog, 224, 201, {}, L"Lights");
    // The labels 0, 50 and 100 are at 52, 106 and 160, under the start, middle and end of the
    // slider, which spans 49 to 175. They share the number -1, so they can't be looked up one by
    // one; give a label its own number before changing its text from code.
    t.items = {
        Item(L"Static", L"Click a bulb to switch a light on or off.", IDC_LIGHT_TEXT, kChild, 7, 7,
             180, 16),
        Item(L"Button", L"", IDC_LIGHT_MOVE, kOwnerDrawn, 194, 8, 22, 20),
        Item(L"MFCGridCtrl", L"", IDC_GRID, kTab | WS_BORDER, 7, 30, 210, 89),
        Item(L"Static", L"", IDC_LIGHT_BULB_DIM, kChild | SS_ICON, 22, 133, 20, 20),
        Item(L"msctls_trackbar32", L"", IDC_LIGHT_SLIDER, kTab | TBS_AUTOTICKS, 49, 137, 126, 20),
        Item(L"Static", L"", IDC_LIGHT_BULB_BRIGHT, kChild | SS_ICON, 182, 133, 20, 20),
        Item(L"Static", L"0", -1, kChild, 52, 160, 12, 8),
        Item(L"Static", L"50", -1, kChild, 106, 160, 12, 8),
        Item(L"Static", L"100", -1, kChild, 160, 160, 16, 8),
        Item(L"Button", L"OK", IDOK, kOwnerDrawn, 86, 180, 50, 14),
        Item(L"Button", L"Cancel", IDCANCEL, kOwnerDrawn, 167, 180, 50, 14),
    };
    return t;
}

CDialogTemplate ColorsTemplate()
{
    CDialogTemplate t = MakeDialogTemplate(kDialog, 180, 200, {}, L"2D Colors");
    // BS_AUTOCHECKBOX switches its own tick when clicked, so the dialog just has to read the
    // state.
    t.items = {
        Item(L"MFCGridCtrl", L"", IDC_GRID, kTab | WS_BORDER, 7, 7, 166, 150),
        Item(L"Button", L"Not Apply 2D Colors", IDC_CHECK_NO_APPLY, kTab | BS_AUTOCHECKBOX, 7, 163,
             166, 10),
        Item(L"Button", L"OK", IDOK, kOwnerDrawn, 65, 179, 50, 14),
    };
    return t;
}

// A list of names with a field below it, and buttons for OK, Delete and Cancel.
CDialogTemplate ViewsTemplate()
{
    CDialogTemplate t = MakeDialogTemplate(kDialog, 186, 132, {}, L"Views");
    // LBS_SORT orders the names alphabetically, so a name's index in the list is not the order in
    // which it was added. LBS_NOTIFY reports selections and double clicks to the dialog.
    // IDC_VIEWS_NAME has the same value as IDC_INPUT_TEXT, which works because they belong to
    // different dialogs.
    t.items = {
        Item(L"ListBox", L"", IDC_VIEWS_LIST,
             kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY | LBS_SORT, 7, 7, 172, 77),
        Item(L"Edit", L"", IDC_VIEWS_NAME, kEdit, 7, 86, 172, 14),
        Item(L"Button", L"OK", IDOK, kOwnerDrawn, 7, 111, 50, 14),
        Item(L"Button", L"Delete", IDC_VIEWS_DELETE, kOwnerDrawn, 68, 111, 50, 14),
        Item(L"Button", L"Cancel", IDCANCEL, kOwnerDrawn, 129, 111, 50, 14),
    };
    return t;
}

// Has no OK: the photo and report buttons are themselves the choice, and Cancel is the way out
// without one.
CDialogTemplate SelectPrintTemplate()
{
    CDialogTemplate t = MakeDialogTemplate(kDialog, 186, 123, {}, L"Print");
    t.items = {
        Item(L"Button", L"", IDC_PRINT_FRAME_KIND, kChild | BS_GROUPBOX, 7, 4, 172, 54),
        Item(L"Button", L"Print Photo", IDC_PRINT_PHOTO, kTab, 50, 16, 86, 14),
        Item(L"Button", L"Print Report", IDC_PRINT_REPORT, kTab, 50, 37, 86, 14),
        Item(L"Button", L"", IDC_PRINT_FRAME_SETUP, kChild | BS_GROUPBOX, 7, 64, 172, 32),
        Item(L"Button", L"Printer Setup", IDC_PRINT_SETUP, kTab, 50, 76, 86, 14),
        Item(L"Button", L"Cancel", IDCANCEL, kOwnerDrawn, 129, 102, 50, 14),
    };
    return t;
}

CDialogTemplate ListExportTemplate()
{
    // WS_THICKFRAME gives this window a sizing border, which kDialog leaves out. The positions
    // below therefore hold for the first size only.
    CDialogTemplate t = MakeDialogTemplate(kDialog | WS_THICKFRAME, 336, 260, {}, L"List of items");
    t.items = {
        // The buttons lie on the text line: they come first, on top of it.
        Item(L"Button", L"", IDC_LIST_SPREADSHEET, kOwnerDrawn, 282, 8, 22, 20),
        Item(L"Button", L"", IDC_LIST_ESTIMATE, kOwnerDrawn, 306, 8, 22, 20),
        Item(L"Static", L"", IDC_LIST_TEXT, kChild, 7, 7, 322, 23),
        Item(L"MFCGridCtrl", L"", IDC_LIST_GRID, kTab | WS_BORDER, 7, 30, 322, 199),
        Item(L"Button", L"OK", IDOK, kOwnerDrawn, 142, 239, 50, 14),
    };
    return t;
}

// A printed form: a white sheet with a folded corner and ruled lines.
COLORREF EstimatePixel(int x, int y)
{
    // Must match the size given to PaintIconImage where this function is registered.
    const int s = 32;
    // Leaves a sheet from column 5 to 26 and row 2 to 29.
    if (x < 5 || x > s - 6 || y < 2 || y > s - 3)
        return kClearPixel;
    // Cuts the top right corner in steps: column 21 loses row 2, and column 26 loses rows 2 to 7.
    if (x > s - 12 && y < 2 + (x - (s - 12)))
        return kClearPixel;
    // The last condition draws the slanted edge of the cut, from column 20 in row 2 to column 26
    // in row 8. It comes after the cut, so that the rim isn't drawn in the corner taken away.
    if (x == 5 || x == s - 6 || y == 2 || y == s - 3 || x - (s - 12) == y - 2)
        return RGB(60, 60, 60);
    // Ruled lines on rows 9, 13, 17, 21 and 25, from column 9 to 22, clear of the rim.
    if (y > 8 && y < s - 6 && (y - 9) % 4 == 0 && x > 8 && x < s - 9)
        return RGB(40, 70, 160);
    return RGB(255, 255, 255);
}

// A spreadsheet: a green-headed grid of cells.
COLORREF SpreadsheetPixel(int x, int y)
{
    const int s = 32;
    // Leaves columns 3 to 28 and rows 4 to 27.
    if (x < 3 || x > s - 4 || y < 4 || y > s - 5)
        return kClearPixel;
    // Column lines fall on 3, 10, 17 and 24 and row lines on 4, 10, 16 and 22. The far edges, 28
    // and 27, miss these steps and need their own conditions. Tested before the fills, or the
    // heading would cover its lines.
    if (x == 3 || x == s - 4 || y == 4 || y == s - 5 || (x - 3) % 7 == 0 || (y - 4) % 6 == 0)
        return RGB(30, 110, 50);
    // Rows 5 to 9 are what is left of the first row of cells, the heading.
    if (y < 10)
        return RGB(120, 200, 130);
    return RGB(255, 255, 255);
}

// Paints a 16 x 16 icon in one colour: pixels where shape is true get it, the rest stay clear. The
// lambda can capture by reference because the finished bytes are returned and the function isn't
// kept.
std::string SmallIcon(const std::function<bool(int, int)>& shape, COLORREF colour)
{
    return MakeIconFile(
        {PaintIconImage(16, 4, [&](int x, int y) { return shape(x, y) ? colour : kClearPixel; })});
}

// A square of the text's background colour with a dark rim.
std::string ColourIcon(COLORREF colour)
{
    return MakeIconFile({PaintIconImage(32, 8,
                                        [colour](int x, int y)
                                        {
                                            // The lambda has no declared return type, so its three
                                            // returns must all be COLORREF.
                                            if (x < 3 || y < 3 || x > 28 || y > 28)
                                                return kClearPixel;
                                            // The rim is one pixel wide, which leaves columns and
                                            // rows 4 to 27 for the colour.
                                            if (x == 3 || y == 3 || x == 28 || y == 28)
                                                return RGB(80, 80, 80);
                                            return colour;
                                        })});
}

// A bulb: a round glass over a grey screw base, in a square of the given size.
COLORREF BulbPixel(int x, int y, int size, COLORREF glass, COLORREF background)
{
    // The sizes are fractions of the square, so one function serves the strip and the icons. A
    // size of 25 gives a centre column of 12, a radius of 7.5 and a centre row of 9.5; 32 gives
    // 15.5, 9.6 and 12.16.
    const double cx = (size - 1) / 2.0;
    const double r = size * 0.3;
    const double cy = r + size * 0.08;
    const double dx = x - cx;
    const double dy = y - cy;
    // Compares squares, which avoids a square root. The outer 1.2 pixels of the disc are its dark
    // outline and the rest is glass.
    if (dx * dx + dy * dy <= r * r)
        return (dx * dx + dy * dy >= (r - 1.2) * (r - 1.2)) ? RGB(90, 90, 90) : glass;
    // The base starts inside the disc, so that no gap shows between them. The glass is tested
    // first and covers the overlap. At size 25 the base starts at row 15.
    const int baseTop = static_cast<int>(cy + r * 0.8);
    // At size 25 the base fills rows 15 to 20 and columns 9 to 15. Its third and sixth rows are
    // darker, like the thread of a screw.
    if (y >= baseTop && y < baseTop + size / 4 && dx * dx <= (r * 0.45) * (r * 0.45))
        return (y - baseTop) % 3 == 2 ? RGB(60, 60, 60) : RGB(150, 150, 150);
    return background;
}

// Two 25-pixel bulbs side by side on magenta (the colour key): off, then on.
std::string BulbStrip(COLORREF off, COLORREF on)
{
    return PaintBitmapFile(50, 25,
                           [off, on](int x, int y)
                           {
                               // Both halves are drawn by the same code: column 30 is column 5 of
                               // the second bulb and takes the on colour. The background must stay
                               // exactly this magenta, or the colour key won't remove it.
                               return BulbPixel(x % 25, y, 25, x < 25 ? off : on,
                                                RGB(255, 0, 255));
                           });
}

// Uses clear pixels as the background where the strip uses magenta, since an icon carries its own
// transparency.
std::string BulbIcon(COLORREF glass)
{
    return MakeIconFile({PaintIconImage(32, 8,
                                        [glass](int x, int y)
                                        {
                                            const COLORREF c =
                                                BulbPixel(x, y, 32, glass, kClearPixel);
                                            return c;
                                        })});
}

// Four arrows from the middle, the move sign.
std::string MoveIcon()
{
    return MakeIconFile({PaintIconImage(32, 4,
                                        [](int x, int y)
                                        {
                                            // The limits on rows and columns keep of each arrow
                                            // just the part on its own side. The two bars, two
                                            // pixels wide and running from 5 to 26, join the
                                            // arrows through the middle.
                                            const bool arrow =
                                                (y < 12 && shapes::Arrow(x, y, 32, 0)) ||
                                                (y > 19 && shapes::Arrow(x, y, 32, 1)) ||
                                                (x < 12 && shapes::Arrow(x, y, 32, 2)) ||
                                                (x > 19 && shapes::Arrow(x, y, 32, 3)) ||
                                                ((x == 15 || x == 16) && y > 4 && y < 27) ||
                                                ((y == 15 || y == 16) && x > 4 && x < 27);
                                            return arrow ? RGB(0, 0, 128) : kClearPixel;
                                        })});
}

// An eraser: a slanted pink block with a blue band.
std::string EraserIcon()
{
    // The sums 10 to 22 bound the block along one diagonal and the differences -5 to 5 along the
    // other, which gives a rectangle turned by 45 degrees around the middle of the icon.
    return SmallIcon([](int x, int y) { return x + y >= 10 && x + y <= 22 && x - y > -6 && x - y < 6; },
                     RGB(230, 120, 150));
}

} // namespace

// Passes the makers without calling them, so listing costs little and a picture is drawn when it
// is needed. A new dialog or icon needs a line here as well as its number and maker.
void ListVellicorResources(CResourceModule& module)
{
    module.AddDialog(IDD_DLG_ONOFF, OnOffTemplate);
    module.AddDialog(IDD_DLG_LIGHTS, LightsTemplate);
    module.AddDialog(IDD_DLG_COLORS, ColorsTemplate);
    module.AddDialog(IDD_DLG_VIEWS, ViewsTemplate);
    // Off is the left image and on the right one, so index 0 is white and index 1 yellow. The
    // lights strip differs only in its grey off colour.
    module.AddData(L"BITMAP", IDB_BULBS_ONOFF,
                   [] { return BulbStrip(RGB(255, 255, 255), RGB(255, 230, 0)); });
    module.AddData(L"BITMAP", IDB_BULBS_LIGHTS,
                   [] { return BulbStrip(RGB(160, 160, 160), RGB(255, 230, 0)); });
    module.AddData(L"ICON", IDI_BULB_DIM, [] { return BulbIcon(RGB(170, 170, 150)); });
    module.AddData(L"ICON", IDI_BULB_BRIGHT, [] { return BulbIcon(RGB(255, 235, 40)); });
    module.AddData(L"ICON", IDI_MOVE, MoveIcon);
    module.AddData(L"ICON", IDI_ERASER, EraserIcon);
    module.AddDialog(IDD_DLG_INPUT_TEXT, InputTextTemplate);
    module.AddDialog(IDD_DLG_SELECT_PRINT, SelectPrintTemplate);
    module.AddDialog(IDD_DLG_LIST_EXPORT, ListExportTemplate);
    // EstimatePixel gives single pixels, so a lambda wraps it into a maker of a whole icon file.
    module.AddData(L"ICON", IDI_ESTIMATE,
                   [] { return MakeIconFile({PaintIconImage(32, 8, EstimatePixel)}); });
    module.AddData(L"ICON", IDI_SPREADSHEET,
                   [] { return MakeIconFile({PaintIconImage(32, 8, SpreadsheetPixel)}); });
    module.AddDialog(IDD_DLG_INSERT_PILLAR, InsertPillarTemplate);
    // The 16 given to the shape must equal the size that SmallIcon paints.
    module.AddData(
        L"ICON", IDI_OK,
        []
        { return SmallIcon([](int x, int y) { return shapes::Tick(x, y, 16); }, RGB(0, 150, 0)); });
    module.AddData(L"ICON", IDI_CANCEL,
                   [] {
                       return SmallIcon([](int x, int y) { return shapes::Cross(x, y, 16); },
                                        RGB(200, 0, 0));
                   });
    // Pale colours, so that text on them stays readable. The text dialog numbers them in this
    // order, from 1 for yellow to 4 for green.
    module.AddData(L"ICON", IDI_TEXT_YELLOW, [] { return ColourIcon(RGB(255, 255, 204)); });
    module.AddData(L"ICON", IDI_TEXT_CYAN, [] { return ColourIcon(RGB(204, 255, 255)); });
    module.AddData(L"ICON", IDI_TEXT_RED, [] { return ColourIcon(RGB(255, 204, 204)); });
    module.AddData(L"ICON", IDI_TEXT_GREEN, [] { return ColourIcon(RGB(204, 255, 204)); });
    // Adds the main window's resources to the same module, so one module answers for both sets.
    AddMainWindowResources(module);
}

// The module is built on the first call, which C++ does once even if threads arrive together, and
// later calls return the same object. Callers get a reference and don't own it.
CResourceModule& VellicorResourceModule()
{
    static CResourceModule module("Vellicor", ListVellicorResources);
    return module;
}
