#include "LibraryDialogTemplates.h"

#include "LibraryResourceIds.h"
#include "Resources.h"
#include "ui/Dialog.h"
#include "ui/WinTypes.h"

namespace
{
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kOwnerDrawn = kTab | BS_OWNERDRAW;
constexpr DWORD kEdit = kTab | WS_BORDER | ES_AUTOHSCROLL;
// A caption bar without text.
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

constexpr auto Item = DialogItem;

CDialogTemplate Dialog(short cx, short cy, const wchar_t* font,
                       std::vector<CDialogItemTemplate> items)
{
    CDialogTemplate t;
    t.style = kDialog;
    t.cx = cx;
    t.cy = cy;
    t.fontName = font;
    t.pointSize = 8;
    t.items = std::move(items);
    return t;
}
} // namespace

void AddLibraryDialogTemplates(CResourceModule& module)
{
    module.AddDialog(
        IDD_DLG_MOVE,
        Dialog(248, 169, L"MS Shell Dlg",
               {Item(L"Static", L"", IDC_MOVE_PLAN_PLACE, WS_CHILD, 38, 33, 53, 58),
                Item(L"Edit", L"", IDC_MOVE_DISTANCE, kEdit, 49, 58, 34, 14),
                Item(L"Button", L"", IDC_MOVE_PLAN_UP, kOwnerDrawn, 53, 7, 26, 23),
                Item(L"Button", L"", IDC_MOVE_PLAN_DOWN, kOwnerDrawn, 53, 96, 26, 23),
                Item(L"Button", L"", IDC_MOVE_PLAN_LEFT, kOwnerDrawn, 7, 53, 26, 23),
                Item(L"Button", L"", IDC_MOVE_PLAN_RIGHT, kOwnerDrawn, 97, 53, 26, 23),
                Item(L"Static", L"", IDC_MOVE_HEIGHT_PLACE, WS_CHILD, 171, 33, 53, 58),
                Item(L"Button", L"", IDC_MOVE_HEIGHT_UP, kOwnerDrawn, 185, 7, 26, 23),
                Item(L"Button", L"", IDC_MOVE_HEIGHT_DOWN, kOwnerDrawn, 185, 96, 26, 23),
                Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 99, 148, 50, 14)}));
    module.AddDialog(
        IDD_DLG_ROTATE,
        Dialog(161, 169, L"MS Shell Dlg",
               {Item(L"Static", L"", IDC_ROTATE_PICTURE_PLACE, WS_CHILD, 46, 7, 68, 58),
                Item(L"Button", L"", IDC_ROTATE_NEGATIVE, kOwnerDrawn, 37, 74, 32, 27),
                Item(L"Button", L"", IDC_ROTATE_POSITIVE, kOwnerDrawn, 92, 74, 32, 27),
                Item(L"Static", L"A =", -1, kChild | SS_RIGHT, 45, 112, 34, 8),
                Item(L"Edit", L"", IDC_ROTATE_ANGLE, kEdit, 82, 110, 34, 14),
                Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 56, 148, 50, 14)}));
    module.AddDialog(IDD_DLG_UNIT_ROTATION,
                     Dialog(186, 85, L"MS Sans Serif",
                            {Item(L"Button", L"", IDC_UNIT_0, kOwnerDrawn, 6, 3, 39, 36),
                             Item(L"Button", L"", IDC_UNIT_90, kOwnerDrawn, 51, 3, 39, 36),
                             Item(L"Button", L"", IDC_UNIT_180, kOwnerDrawn, 96, 3, 39, 36),
                             Item(L"Button", L"", IDC_UNIT_270, kOwnerDrawn, 141, 3, 39, 36),
                             Item(L"Static", L"", -1, kChild | SS_ICON, 15, 46, 20, 20),
                             Item(L"Edit", L"", IDC_UNIT_ANGLE, kEdit, 63, 48, 60, 14),
                             Item(L"Button", L"", IDC_UNIT_HIDDEN,
                                  DWORD(WS_CHILD) | DWORD(BS_OWNERDRAW), 127, 48, 30, 14),
                             Item(L"Button", L"", IDOK, kOwnerDrawn, 68, 68, 50, 14)}));
    module.AddDialog(IDD_DLG_BWPIDE,
                     Dialog(165, 49, L"MS Shell Dlg",
                            {Item(L"Static", L"", IDC_PROMPT_TEXT, kChild, 22, 10, 71, 8),
                             Item(L"Edit", L"", IDC_PROMPT_VALUE, kEdit, 100, 7, 44, 14),
                             Item(L"Button", L"", IDOK, kOwnerDrawn, 16, 30, 50, 14),
                             Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 99, 30, 50, 14)}));
}
