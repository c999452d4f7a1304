#include "VellicorResources.h"

#include "IconPainter.h"
#include "MainWindowResources.h"
#include "VellicorResourceIds.h"
#include "ui/Dialog.h"

namespace
{
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kOwnerDrawn = kTab | BS_OWNERDRAW;
constexpr DWORD kEdit = kTab | WS_BORDER | ES_AUTOHSCROLL;
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

constexpr auto Item = DialogItem;

CDialogTemplate InputTextTemplate()
{
    CDialogTemplate t;
    t.style = kDialog;
    t.cx = 207;
    t.cy = 122;
    t.caption = L"Text";
    t.fontName = L"MS Shell Dlg";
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

CDialogTemplate InsertPillarTemplate()
{
    CDialogTemplate t;
    t.style = kDialog;
    t.cx = 131;
    t.cy = 124;
    t.caption = L"Pillar";
    t.fontName = L"MS Shell Dlg";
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
                                            if (x < 3 || y < 3 || x > 28 || y > 28)
                                                return kClearPixel;
                                            if (x == 3 || y == 3 || x == 28 || y == 28)
                                                return RGB(80, 80, 80);
                                            return colour;
                                        })});
}

void Fill(CResourceModule& module)
{
    module.AddDialog(IDD_DLG_INPUT_TEXT, InputTextTemplate());
    module.AddDialog(IDD_DLG_INSERT_PILLAR, InsertPillarTemplate());
    module.AddData(L"ICON", IDI_OK,
                   SmallIcon([](int x, int y) { return shapes::Tick(x, y, 16); }, RGB(0, 150, 0)));
    module.AddData(L"ICON", IDI_CANCEL,
                   SmallIcon([](int x, int y) { return shapes::Cross(x, y, 16); }, RGB(200, 0, 0)));
    module.AddData(L"ICON", IDI_TEXT_YELLOW, ColourIcon(RGB(255, 255, 204)));
    module.AddData(L"ICON", IDI_TEXT_CYAN, ColourIcon(RGB(204, 255, 255)));
    module.AddData(L"ICON", IDI_TEXT_RED, ColourIcon(RGB(255, 204, 204)));
    module.AddData(L"ICON", IDI_TEXT_GREEN, ColourIcon(RGB(204, 255, 204)));
    AddMainWindowResources(module);
}
} // namespace

CResourceModule& VellicorResourceModule()
{
    static CResourceModule module("Vellicor");
    static const bool filled = (Fill(module), true);
    (void)filled;
    return module;
}
