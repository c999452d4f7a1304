/*
 * Registers the templates of five child panels: pad, distances, cabinet list, appliance list and
 * doors. All go through one helper that gives them the same child style, so they have no caption
 * and are placed inside a parent dialog. Several panels rely on hidden or overlapping controls, so
 * the rectangles alone do not tell what is seen at one time. The order of the items is the tab
 * order within a panel.
 */
#include "PanelTemplates.h"

#include "PanelIds.h"
#include "Resources.h"
#include "ui/Dialog.h"
#include "ui/DialogStyles.h"
#include "ui/WinTypes.h"

namespace
{
using dialog_styles::kChild;
using dialog_styles::kTab;
using dialog_styles::kOwnerDrawn;
constexpr auto Item = DialogItem;

// WS_VISIBLE shows a panel as soon as it is created, so a parent that wants it hidden at first has
// to hide it. DS_CONTROL makes the panel's controls part of the parent's Tab key navigation.
CDialogTemplate Panel(short cx, short cy, std::vector<CDialogItemTemplate> items)
{
    return MakeDialogTemplate(WS_CHILD | WS_VISIBLE | DS_SETFONT | DS_CONTROL, cx, cy,
                              std::move(items));
}
} // namespace

void AddPanelTemplates(CResourceModule& module)
{
    // The distance fields and their captions are shown by no dialog: they sit, hidden, at the
    // place of the hand-placement button.
    module.AddDialog(
        IDD_DLGCHILD_PAD,
        []
        {
            // The arrows form a cross around the preview button, which starts hidden: left ends at
            // 36, preview runs from 40 to 64, and right begins at 68. The size of 205 x 65 fits
            // the insertion dialog's pad place of 215 x 65.
            return Panel(
                205, 65,
                {Item(L"Button", L"", IDC_PAD_ARROWS_FRAME, kChild | BS_GROUPBOX, 3, 2, 100, 61),
                 Item(L"Button", L"", IDC_PAD_UP, kOwnerDrawn, 43, 9, 20, 12),
                 Item(L"Button", L"", IDC_PAD_LEFT, kOwnerDrawn, 8, 22, 28, 22),
                 Item(L"Button", L"", IDC_PAD_PREVIEW, DWORD(WS_CHILD), 40, 22, 24, 22),
                 Item(L"Button", L"", IDC_PAD_RIGHT, kOwnerDrawn, 68, 22, 28, 22),
                 Item(L"Button", L"", IDC_PAD_DOWN, kOwnerDrawn, 43, 47, 20, 12),
                 Item(L"Button", L"", -1, kChild | BS_GROUPBOX, 106, 2, 96, 61),
                 Item(L"Button", L"Multiple", IDC_PAD_MULTIPLE, kTab | BS_AUTOCHECKBOX, 112, 11, 84,
                      10),
                 Item(L"Button", L"", IDC_PAD_MANUAL, kOwnerDrawn, 130, 24, 48, 32),
                 Item(L"Button", L"Distance to", IDC_PAD_DISTANCE_FRAME,
                      DWORD(WS_CHILD) | BS_GROUPBOX, 130, 24, 48, 32),
                 Item(L"Static", L"Last", IDC_PAD_LAST_CAPTION, DWORD(WS_CHILD), 130, 24, 48, 32),
                 Item(L"Static", L"Back", IDC_PAD_BACK_CAPTION, DWORD(WS_CHILD), 130, 24, 48, 32),
                 Item(L"Edit", L"", IDC_PAD_LAST, DWORD(WS_CHILD) | WS_BORDER | ES_RIGHT, 130, 24,
                      48, 32),
                 Item(L"Edit", L"", IDC_PAD_BACK, DWORD(WS_CHILD) | WS_BORDER | ES_RIGHT, 130, 24,
                      48, 32),
                 Item(L"Button", L"Elevación de m. base ", IDC_PAD_ELEVATION,
                      DWORD(WS_CHILD) | BS_AUTOCHECKBOX, 130, 24, 48, 32)});
        });
    module.AddDialog(
        IDD_DLGCHILD_DISTANCES,
        []
        {
            // The size equals that of the insertion dialog's distances place, 106 x 63, so change
            // both together. The icon statics have no text naming an icon, so code has to give
            // them one, and such a control takes its size from the icon rather than from the 11 x
            // 10 here. The two edit fields are read-only: they can take the focus and be copied
            // from, but not typed into. The limit button starts hidden.
            return Panel(
                106, 63,
                {Item(L"Static", L"", IDC_DIST_LEFT_ICON, kChild | SS_ICON, 3, 3, 11, 10),
                 Item(L"Static", L"", IDC_DIST_RIGHT_ICON, kChild | SS_ICON, 87, 3, 11, 10),
                 Item(L"Button", L"Free distance", IDC_DIST_FRAME, kChild | BS_GROUPBOX, 21, 1, 64,
                      27),
                 Item(L"Edit", L"", IDC_DIST_LEFT, kTab | WS_BORDER | ES_RIGHT | ES_READONLY, 25,
                      11, 27, 12),
                 Item(L"Edit", L"", IDC_DIST_RIGHT, kTab | WS_BORDER | ES_RIGHT | ES_READONLY, 55,
                      11, 27, 12),
                 Item(L"Button", L"", IDC_DIST_LIMIT, DWORD(WS_CHILD) | WS_TABSTOP | BS_OWNERDRAW,
                      6, 33, 28, 26),
                 Item(L"Button", L"", IDC_DIST_UNDO, kOwnerDrawn, 39, 33, 28, 26),
                 Item(L"Button", L"", IDC_DIST_BASE, kOwnerDrawn, 72, 33, 28, 26)});
        });

    // The list panels: the levels fill the hidden placeholder's area, the variant list lies
    // beside them.
    constexpr DWORD kVariants = kTab | WS_BORDER | WS_VSCROLL | LBS_OWNERDRAWFIXED | LBS_NOTIFY;
    // The variant list is owner-drawn without LBS_HASSTRINGS, so it stores the pointer given for a
    // row and copies no text; whatever a row points to must outlive it. Its parent is asked for
    // the row height while the list is being created, before WM_INITDIALOG.
    module.AddDialog(
        IDD_DLGCHILD_CABINET,
        []
        {
            // The right swing button spans 107 to 186 and the variant list 133 to 165, both
            // reaching the bottom edge at 174. They would cover each other if shown together at
            // these places.
            return Panel(
                206, 174,
                {Item(L"Static", L"", IDC_CHILD_CABINET_PLACE, DWORD(WS_CHILD), 0, 0, 206, 174),
                 Item(L"ListBox", L"", IDC_CHILD_VARIANTS, kVariants, 133, 0, 32, 174),
                 Item(L"Button", L"Left swing", IDC_CHILD_LEFT_SWING, kTab | BS_AUTORADIOBUTTON, 16,
                      164, 78, 10),
                 Item(L"Button", L"Right swing", IDC_CHILD_RIGHT_SWING, kTab | BS_AUTORADIOBUTTON,
                      107, 164, 79, 10)});
        });
    module.AddDialog(
        IDD_DLGCHILD_APPLIANCE,
        []
        {
            // The variant list has the same id as in the cabinet panel, so the same lookup works
            // in either. The placeholder's id 1008 is also used in the insertion dialog; the two
            // do not clash because a control is looked up among the children of one window.
            return Panel(
                205, 172,
                {Item(L"Static", L"", IDC_CHILD_APPLIANCE_PLACE, DWORD(WS_CHILD), 0, 0, 205, 172),
                 Item(L"ListBox", L"", IDC_CHILD_VARIANTS, kVariants, 123, 0, 32, 172),
                 Item(L"Button", L"Set default", IDC_CHILD_SET_DEFAULT, kTab, 47, 162, 70, 10)});
        });
    // The door panel: the cabinet's doors, then model and handle each under its photo.
    constexpr DWORD kPicture = kChild | SS_NOTIFY | WS_BORDER;
    // With CBS_SORT an entry's index follows the alphabet and not the order of adding, so anything
    // tied to an entry has to use the index the control returns.
    constexpr DWORD kDropList = kTab | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL;
    module.AddDialog(
        IDD_DLGCHILD_SELECT_DOOR,
        []
        {
            // Three columns: the list from 7 to 98, the door from 106 to 206 and the handle from
            // 209 to 309. The photos end at 114, above the combo boxes at 118.
            return Panel(
                322, 140,
                {Item(L"Button", L"", -1, kChild | BS_GROUPBOX, 3, 4, 311, 132),
                 Item(L"ListBox", L"", IDC_DOOR_LIST,
                      kTab | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY, 7, 14, 91, 118),
                 Item(L"Static", L"", IDC_DOOR_PHOTO, kPicture, 106, 14, 100, 100),
                 Item(L"ComboBox", L"", IDC_DOOR_MODEL, kDropList, 106, 118, 100, 100),
                 Item(L"Static", L"", IDC_DOOR_HANDLE_PHOTO, kPicture, 209, 14, 100, 100),
                 Item(L"ComboBox", L"", IDC_DOOR_HANDLE, kDropList, 209, 118, 100, 100)});
        });
}
