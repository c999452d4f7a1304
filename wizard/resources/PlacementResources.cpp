// The element placement page's template, its window picker and the add/delete icon strip.
#include "resources/PathlumeResources.h"

#include "IconPainter.h"
#include "LibraryDialogTemplates.h"
#include "Resources.h"
#include "resources/PlacementResourceIds.h"
#include "resources/WizardResourceIds.h"
#include "ui/Dialog.h"
#include "ui/DialogStyles.h"
#include "ui/ListCtrl.h"
#include "ui/WinTypes.h"

#include <cstdlib>

namespace
{
using dialog_styles::kChild;
using dialog_styles::kTab;
// A child static that tells its parent when it is clicked.
constexpr DWORD kClickable = DWORD(WS_CHILD) | SS_NOTIFY;
constexpr auto Item = DialogItem;

CDialogTemplate PlacementPage()
{
    CDialogTemplate t = MakeDialogTemplate(DWORD(WS_CHILD) | DS_SETFONT | DS_CONTROL, 392, 192);
    // Later items lie under earlier ones: the white background and the picture come last.
    t.items = {
        Item(L"SysTabControl32", L"", IDC_PLC_TABS, WS_CHILD | WS_TABSTOP, 204, 82, 183, 14),
        // The two choices reach the frame's inner edge: their captions (the dishwasher's sides of
        // the sink among them) are one line each.
        Item(L"Static", L"Mueble alto", IDC_PLC_UPPER, kClickable, 285, 149, 101, 8),
        Item(L"Static", L"Mueble bajo", IDC_PLC_LOWER, kClickable, 285, 159, 101, 8),
        // Sizes keep the order they are given (narrowest first); walls and corners are sorted.
        Item(L"ComboBox", L"", IDC_PLC_SIZE, WS_CHILD | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL,
             282, 115, 103, 72),
        Item(L"ComboBox", L"", IDC_PLC_POSITION,
             WS_CHILD | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 282, 132, 103, 71),
        Item(L"Button", L"", IDC_PLC_CENTRE, WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX, 375, 155, 8, 8),
        Item(L"Edit", L"", IDC_PLC_LEFT, WS_CHILD | WS_TABSTOP | WS_BORDER | ES_AUTOHSCROLL, 341, 170,
             44, 14),
        // The add/delete strip (shown on the corner step) begins right of the plan preview
        // (98…201): lying above it, it would hide the preview's top band, wall A's far end
        // among it. Its buttons sit at its right end, where they always were (…388).
        Item(L"Static", L"", IDC_PLC_MENU, kClickable, 204, 66, 184, 16),
        Item(L"Static", L"", IDC_PLC_UNITS_PLACE, WS_CHILD, 207, 99, 71, 87),
        Item(L"Static", L"Muebles de esquina:", IDC_WIZ_TITLE, kChild, 112, 8, 267, 14),
        Item(L"Static", L"Muebles de esquina:", IDC_WIZ_TEXT, kChild, 138, 27, 242, 31),
        Item(L"Static", L"Left", IDC_PLC_LEFT_CAPTION, WS_CHILD, 285, 174, 50, 8),
        Item(L"Static", L"Estático", IDC_WIZ_FONT_SOURCE, WS_CHILD, 1, 0, 26, 8),
        Item(L"Static", L"Centrar bajo la ventana", IDC_PLC_CENTRE_CAPTION, kClickable, 285,
             155, 87, 8),
        Item(L"Button", L"CATALOG ID", IDC_PLC_APPLIANCE1, kTab, 282, 99, 50, 11),
        Item(L"Button", L"CATALOG ID2", IDC_PLC_APPLIANCE2, WS_CHILD | WS_TABSTOP, 336, 99, 50, 11),
        Item(L"Static", L"", IDC_PLC_PREVIEW, kChild, 98, 66, 103, 103),
        // The white frame behind the element controls, its right border 4 units inside the
        // page's edge (at the edge it was cut off), still clear of the controls' right ends
        // (…386).
        Item(L"Static", L"", IDC_PLC_FRAME, WS_CHILD | WS_BORDER, 203, 89, 185, 100),
        Item(L"Static", L"", IDC_WIZ_PICTURE, kChild, 0, 0, 112, 192),
        Item(L"Static", L"", IDC_PLC_BACKGROUND, kChild, 0, 0, 391, 192),
    };
    return t;
}

CDialogTemplate WindowPicker()
{
    // A popup with a thin border and no title bar.
    CDialogTemplate t = MakeDialogTemplate(WS_POPUP | WS_BORDER | DS_MODALFRAME | DS_SETFONT, 210, 63);
    t.items = {Item(L"Static", L"Ventana Numero:", IDC_WIZ_WINDOW_CAPTION, kChild, 10, 12, 70, 10),
               Item(L"ComboBox", L"", IDC_WIZ_WINDOW_LIST,
                    kTab | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 85, 10, 110, 60),
               Item(L"Button", L"", IDOK, kTab | BS_OWNERDRAW, 100, 38, 45, 16),
               Item(L"Button", L"", IDCANCEL, kTab | BS_OWNERDRAW, 150, 38, 45, 16)};
    return t;
}

// Two 19-pixel icons on magenta (the colour key): a green plus (add), a red cross (delete).
std::string MenuIconStrip()
{
    return PaintBitmapFile(38, 19, [](int x, int y) {
        const int ix = x % 19;
        if (x < 19)
        {
            const bool plus = (std::abs(ix - 9) <= 1 && y >= 3 && y <= 15) ||
                              (std::abs(y - 9) <= 1 && ix >= 3 && ix <= 15);
            return plus ? RGB(30, 140, 50) : RGB(255, 0, 255);
        }
        const bool cross = ix >= 4 && ix <= 14 && y >= 4 && y <= 14 &&
                           (std::abs(ix - y) <= 1 || std::abs(ix + y - 18) <= 1);
        return cross ? RGB(200, 30, 30) : RGB(255, 0, 255);
    });
}
} // namespace

void AddPlacementTemplates(CResourceModule& module)
{
    module.AddDialog(IDD_WIZARD_PAGE7, PlacementPage);
    module.AddDialog(IDD_WIZARD_SELECT_WINDOW, WindowPicker);
    module.AddData(L"BITMAP", IDB_WIZARD_MENU_ICONS, MenuIconStrip);
    // The appliance picker of the page.
    AddLibraryDialogTemplates(module);
}
