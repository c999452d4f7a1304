/*
 * Builds the templates of two related dialogs from shared pieces: one function for the window
 * style, one for a pair of hidden buttons, and one list of controls per dialog. Each kind of
 * moulding is a check box, a photo and a combo box at matching offsets in a frame. The controls
 * are gathered in a vector, the hidden buttons are appended, and the vector is then moved into the
 * template. The builders themselves are registered, not finished templates.
 */
#include "MouldingTemplates.h"

#include "MouldingIds.h"
#include "Resources.h"
#include "ui/Dialog.h"
#include "ui/DialogStyles.h"
#include "ui/WinTypes.h"

namespace
{
using dialog_styles::kChild;
using dialog_styles::kTab;
using dialog_styles::kOwnerDrawn;
constexpr DWORD kFrame = kChild | BS_GROUPBOX;
// An auto check box toggles itself on a click, so the dialog code only has to read the new state
// and must not toggle it again.
constexpr DWORD kCheck = kTab | BS_AUTOCHECKBOX;
constexpr DWORD kPhoto = kChild | SS_NOTIFY | WS_BORDER;
constexpr DWORD kList = kTab | CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr auto Item = DialogItem;

// A caption bar without system menu; the title comes from the label table.
CDialogTemplate Dialog(short cx, short cy, std::vector<CDialogItemTemplate> items)
{
    // The width and height measure the client area in dialog units; the caption bar is added
    // outside them. The list is taken by value so that it can be moved on without a copy.
    return MakeDialogTemplate(WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, cx, cy,
                              std::move(items));
}

// The two "..." buttons both templates carry and no dialog shows.
void AddUnusedButtons(std::vector<CDialogItemTemplate>& items, short y)
{
    // WS_CHILD alone leaves the buttons hidden. They span 70 to 90 and 95 to 115, in the gap
    // between the OK and Cancel buttons, and y is the row of those two.
    items.push_back(Item(L"Button", L"...", IDC_MOLD_UNUSED_1, DWORD(WS_CHILD), 70, y, 20, 14));
    items.push_back(Item(L"Button", L"...", IDC_MOLD_UNUSED_2, DWORD(WS_CHILD), 95, y, 20, 14));
}

// Lightrail and baseboard have identical photo and combo rectangles, as have crown and counter, so
// both members of a pair must be moved or resized together. The check boxes on the right are 60
// wide instead of 80: they end at 191 and leave room for the counter front button at 193.
CDialogTemplate MouldingsTemplate()
{
    // Two kinds of a group share one place: the dialog shows one of them at a time. The counter
    // front button appears only while the counter is the kind shown.
    std::vector<CDialogItemTemplate> moldings = {
        Item(L"Button", L"", -1, kFrame, 7, 0, 103, 138),
        Item(L"Button", L"Lightrail", IDC_MOLD_LIGHTRAIL_CHECK, kCheck, 15, 10, 80, 10),
        Item(L"Button", L"Baseboard", IDC_MOLD_BASEBOARD_CHECK, kCheck, 15, 21, 80, 10),
        Item(L"Static", L"", IDC_MOLD_LIGHTRAIL_PHOTO, kPhoto, 13, 33, 91, 84),
        Item(L"Static", L"", IDC_MOLD_BASEBOARD_PHOTO, kPhoto, 13, 33, 91, 84),
        Item(L"ComboBox", L"", IDC_MOLD_LIGHTRAIL_COMBO, kList, 13, 119, 91, 100),
        Item(L"ComboBox", L"", IDC_MOLD_BASEBOARD_COMBO, kList, 13, 119, 91, 100),
        Item(L"Button", L"", -1, kFrame, 123, 0, 104, 138),
        Item(L"Button", L"Crown", IDC_MOLD_CROWN_CHECK, kCheck, 131, 10, 60, 10),
        Item(L"Button", L"Counter", IDC_MOLD_COUNTER_CHECK, kCheck, 131, 21, 60, 10),
        Item(L"Button", L"", IDC_MOLD_COUNTER_FRONT, DWORD(WS_CHILD) | WS_TABSTOP | BS_OWNERDRAW,
             193, 11, 26, 19),
        Item(L"Static", L"", IDC_MOLD_CROWN_PHOTO, kPhoto, 129, 33, 91, 84),
        Item(L"Static", L"", IDC_MOLD_COUNTER_PHOTO, kPhoto, 129, 33, 91, 84),
        Item(L"ComboBox", L"", IDC_MOLD_CROWN_COMBO, kList, 129, 119, 91, 100),
        Item(L"ComboBox", L"", IDC_MOLD_COUNTER_COMBO, kList, 129, 119, 91, 100),
        Item(L"Button", L"", IDOK, kOwnerDrawn, 7, 143, 50, 14),
        Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 177, 143, 50, 14)};
    // This has to happen before the move below, which gives the vector's contents away.
    AddUnusedButtons(moldings, 143);
    return Dialog(234, 164, std::move(moldings));
}

// Here each kind has a frame of its own, so nothing shares a place. The frames span 7 to 110 and
// 115 to 219, which leaves a margin of 7 in the width of 226.
CDialogTemplate CounterFrontTemplate()
{
    std::vector<CDialogItemTemplate> front = {
        Item(L"Button", L"", -1, kFrame, 7, 2, 103, 124),
        Item(L"Button", L"Backsplash", IDC_CFRONT_BACKSPLASH_CHECK, kCheck, 15, 10, 80, 10),
        Item(L"Static", L"", IDC_CFRONT_BACKSPLASH_PHOTO, kPhoto, 13, 22, 91, 84),
        Item(L"ComboBox", L"", IDC_CFRONT_BACKSPLASH_COMBO, kList, 13, 108, 91, 100),
        Item(L"Button", L"", -1, kFrame, 115, 2, 104, 124),
        Item(L"Button", L"Counter", IDC_CFRONT_FRONT_CHECK, kCheck, 124, 10, 80, 10),
        Item(L"Static", L"", IDC_CFRONT_FRONT_PHOTO, kPhoto, 122, 22, 91, 84),
        Item(L"ComboBox", L"", IDC_CFRONT_FRONT_COMBO, kList, 122, 108, 91, 100),
        Item(L"Button", L"", IDOK, kOwnerDrawn, 7, 132, 50, 14),
        Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 169, 132, 50, 14)};
    AddUnusedButtons(front, 132);
    return Dialog(226, 153, std::move(front));
}
} // namespace

void AddMouldingTemplates(CResourceModule& module)
{
    module.AddDialog(IDD_DLG_DOOM_MOLDINGS, MouldingsTemplate);
    module.AddDialog(IDD_DLG_SELECT_CFRONT, CounterFrontTemplate);
}
