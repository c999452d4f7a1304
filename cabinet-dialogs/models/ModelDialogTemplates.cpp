/*
 * Describes the layout of three dialogs and registers each with a resource module under its ID,
 * together with a function that builds its template. The builders share the style constants, and
 * Dialog adds the window style that the three have in common. Numbers after an item's style are x,
 * y, width and height in dialog units, which scale with the dialog font. As in Win32 templates in
 * general, the order of the items is also the tab order, so moving an entry changes keyboard
 * navigation.
 */
#include "ModelDialogTemplates.h"

#include "ModelDialogIds.h"
#include "Resources.h"
#include "ui/Dialog.h"
#include "ui/DialogStyles.h"
#include "ui/ListCtrl.h"
#include "ui/WinTypes.h"

namespace
{
using dialog_styles::kChild;
using dialog_styles::kTab;
using dialog_styles::kOwnerDrawn;
// A group box draws a border and caption but does not own the controls inside it; they belong to
// the dialog, so moving a frame means moving its contents too.
constexpr DWORD kFrame = kChild | BS_GROUPBOX;
constexpr DWORD kCheck = kTab | BS_AUTOCHECKBOX;
// Without SS_NOTIFY a static control sends its parent no click notifications.
constexpr DWORD kSwatch = kChild | SS_NOTIFY;
constexpr DWORD kPhoto = kChild | SS_NOTIFY | WS_BORDER;
// Icon views with single selection and auto-arrange.
constexpr DWORD kThumbnails = kTab | WS_BORDER | LVS_ICON | LVS_SINGLESEL | LVS_AUTOARRANGE;
// CBS_DROPDOWN has an edit field that accepts typed text. CBS_SORT orders added strings
// alphabetically, so a position in the list need not be the order of insertion.
constexpr DWORD kDropDown = kTab | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL;
// Restricts the user to the listed entries. They keep the order in which they are added unless an
// item adds CBS_SORT, as the catalog combo of IDD_DLG_MODELS does.
constexpr DWORD kDropList = kTab | CBS_DROPDOWNLIST | WS_VSCROLL;
// LBS_NOTIFY reports selection changes and double clicks to the parent. Sorting is left to the
// item: the model list adds LBS_SORT, the variant list does not.
constexpr DWORD kListBox = kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY;

CDialogTemplate Dialog(short cx, short cy, std::vector<CDialogItemTemplate> items)
{
    return MakeDialogTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT, cx,
                              cy, std::move(items));
}

// A function pointer carries no default arguments, so calls through this name have to pass every
// argument.
constexpr auto Item = DialogItem;
} // namespace

// The builders capture nothing, so they stay valid after this function has returned.
void AddModelDialogTemplates(CResourceModule& module)
{
    // The handle's frame takes room from the unit materials' so a handle's name shows whole.
    module.AddDialog(
        IDD_DLG_MODELS_2,
        []
        {
            // The right-hand frames share the edge 450: 127 + 323 for the wide ones and 329 + 121
            // for the handle. The unit materials end at 127 + 196 = 323, six units before the
            // handle's frame, so widening one of this pair means narrowing the other. The worktop
            // tabs end at 184 + 14 = 198, exactly where their list begins.
            return Dialog(
                457, 296,
                {Item(L"Button", L"Door model", IDC_MODELS2_DOOR_MODEL_FRAME, kFrame, 7, 12, 111,
                      248),
                 Item(L"Button", L"Door material", IDC_MODELS2_DOOR_MATERIAL_FRAME, kFrame, 127, 8,
                      323, 72),
                 Item(L"Button", L"Unit material", IDC_MODELS2_UNIT_MATERIAL_FRAME, kFrame, 127, 90,
                      196, 72),
                 Item(L"Button", L"Handle", IDC_MODELS2_HANDLE_FRAME, kFrame, 329, 86, 121, 82),
                 Item(L"Button", L"Worktop material", IDC_MODELS2_WORKTOP_FRAME, kFrame, 127, 173,
                      323, 88),
                 Item(L"ComboBox", L"", IDC_MODELS2_CATALOGS, kDropDown, 11, 7, 101, 156),
                 Item(L"VlcrListView", L"", IDC_MODELS2_MODELS, kThumbnails, 11, 23, 101, 232),
                 Item(L"VlcrListView", L"", IDC_MODELS2_VARIANTS, kThumbnails, 133, 19, 311, 56),
                 Item(L"VlcrListView", L"", IDC_MODELS2_CARCASES, kThumbnails, 133, 101, 184, 56),
                 Item(L"Static", L"", IDC_MODELS2_HANDLE_PHOTO, kPhoto, 360, 97, 58, 56),
                 Item(L"ComboBox", L"", IDC_MODELS2_HANDLES, kDropDown, 335, 152, 109, 92),
                 Item(L"SysTabControl32", L"", IDC_MODELS2_WORKTOP_TABS, kTab, 133, 184, 311, 14),
                 Item(L"VlcrListView", L"", IDC_MODELS2_WORKTOPS, kThumbnails, 133, 198, 311, 57),
                 Item(L"Button", L"Apply to All", IDC_MODELS2_APPLY_ALL, kCheck, 127, 275, 90, 14),
                 Item(L"Button", L"", IDOK, kOwnerDrawn, 285, 275, 50, 14),
                 Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 400, 275, 50, 14)});
        });

    module.AddDialog(
        IDD_DLG_MODELS,
        []
        {
            // A combo's height includes its dropped list, which is why 313 can exceed the dialog's
            // 204. Both frames have the ID -1, so code cannot tell them apart by ID. The door and
            // handle columns mirror each other: photos end at 28 + 92 = 120 and the combos below
            // them start at 121.
            return Dialog(
                338, 204,
                {Item(L"Button", L"", -1, kFrame, 119, 4, 212, 152),
                 Item(L"Button", L"", -1, kFrame, 7, 4, 109, 193),
                 Item(L"ComboBox", L"", IDC_MODELS_CATALOGS,
                      kTab | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 13, 13, 97, 313),
                 Item(L"ListBox", L"", IDC_MODELS_MODELS, kListBox | LBS_SORT, 13, 28, 97, 118),
                 Item(L"ListBox", L"", IDC_MODELS_VARIANTS, kListBox, 13, 148, 97, 45),
                 Item(L"ComboBox", L"", IDC_MODELS_DOOR_KINDS, kDropList, 125, 14, 98, 192),
                 Item(L"Static", L"", IDC_MODELS_DOOR_PHOTO, kPhoto, 125, 28, 98, 92),
                 Item(L"ComboBox", L"", IDC_MODELS_DOORS, kDropList, 125, 121, 98, 220),
                 Item(L"ComboBox", L"", IDC_MODELS_HANDLE_KINDS, kDropList, 227, 14, 98, 191),
                 Item(L"Static", L"", IDC_MODELS_HANDLE_PHOTO, kPhoto, 227, 28, 98, 92),
                 Item(L"ComboBox", L"", IDC_MODELS_HANDLES, kDropList, 227, 121, 98, 225),
                 Item(L"Static", L"Carcase", IDC_MODELS_CARCASE_CAPTION, kChild, 125, 141, 53, 8),
                 Item(L"ComboBox", L"", IDC_MODELS_CARCASES, kDropList, 181, 138, 144, 274),
                 Item(L"Button", L"", IDOK, kOwnerDrawn, 119, 183, 50, 14),
                 Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 281, 183, 50, 14)});
        });

    // "Apply to All" is wider than the design's 78 units: the translated texts need it.
    module.AddDialog(
        IDD_DLG_UNIT_MATERIALS,
        []
        {
            // The materials form a grid with columns at 114, 198 and 281 and rows at 18, 78 and
            // 136, each cell 79 by 52; the import button fills the ninth cell. "Apply to All" ends
            // at 16 + 150 = 166, which leaves 36 units before the OK button at 202.
            return Dialog(
                376, 225,
                {Item(L"Button", L"Door", IDC_UNIT_DOOR_FRAME, kFrame, 7, 7, 98, 94),
                 Item(L"Button", L"Handle", IDC_UNIT_HANDLE_FRAME, kFrame, 7, 101, 98, 94),
                 Item(L"Button", L"Materials", IDC_UNIT_MATERIALS_FRAME, kFrame, 107, 7, 259, 188),
                 Item(L"Static", L"", IDC_UNIT_DOOR_MODEL, kSwatch, 13, 18, 86, 77),
                 Item(L"Static", L"", IDC_UNIT_HANDLE, kSwatch, 12, 112, 86, 77),
                 Item(L"Static", L"", IDC_UNIT_CARCASE, kSwatch, 114, 18, 79, 52),
                 Item(L"Static", L"", IDC_UNIT_DOOR, kSwatch, 198, 18, 79, 52),
                 Item(L"Static", L"", IDC_UNIT_HANDLE_MATERIAL, kSwatch, 281, 18, 79, 52),
                 Item(L"Static", L"", IDC_UNIT_BASEBOARD, kSwatch, 114, 78, 79, 52),
                 Item(L"Static", L"", IDC_UNIT_WORKTOP, kSwatch, 198, 78, 79, 52),
                 Item(L"Static", L"", IDC_UNIT_UPSTAND, kSwatch, 281, 78, 79, 52),
                 Item(L"Static", L"", IDC_UNIT_LIGHTRAIL, kSwatch, 114, 136, 79, 52),
                 Item(L"Static", L"", IDC_UNIT_CROWN, kSwatch, 198, 136, 79, 52),
                 Item(L"Button", L"Import last series", IDC_UNIT_IMPORT_SERIES, kTab, 281, 136, 79,
                      52),
                 Item(L"Button", L"Apply to All", IDC_UNIT_APPLY_ALL, kCheck, 16, 204, 150, 14),
                 Item(L"Button", L"", IDOK, kOwnerDrawn, 202, 204, 50, 14),
                 Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 319, 204, 50, 14)});
        });
}
