/*
 * Describes four dialogs as lists of controls with styles and rectangles in dialog units:
 * insertion, modification, series selection and the child panel of the last.
 * AddInsertCabinetTemplates hands the resource module one builder per dialog id, and a template
 * comes into being when its builder is called. Hidden statics mark the places where child panels
 * go, so their rectangles have to agree with the sizes of those panels' own templates. The control
 * ids are the link to the dialog code, and the order of the items is also the tab order.
 */
#include "InsertCabinetTemplates.h"

#include "InsertCabinetIds.h"
#include "Resources.h"
#include "ui/Dialog.h"
#include "ui/DialogStyles.h"
#include "ui/TabCtrl.h"
#include "ui/WinTypes.h"

namespace
{
using dialog_styles::kChild;
using dialog_styles::kTab;
using dialog_styles::kOwnerDrawn;
// Without WS_VISIBLE a control is created but not shown. The placeholders use this because only
// their rectangle matters, and other controls use it until code shows them.
constexpr DWORD kHidden = WS_CHILD;
constexpr DWORD kFrame = kChild | BS_GROUPBOX;
// SS_NOTIFY makes a static control report clicks to its parent; without it a click on a photo
// would send no notification.
constexpr DWORD kPhoto = kChild | SS_NOTIFY | WS_BORDER;
// The height given to a drop-down combo box includes its opened list. That is why boxes 100 units
// high may overlap the controls below them in these layouts: closed, they take a single line.
constexpr DWORD kList = kTab | CBS_DROPDOWNLIST | WS_VSCROLL;
constexpr auto Item = DialogItem;

} // namespace

// The builders are lambdas without captures that use only constants, so they stay valid after this
// function has returned.
void AddInsertCabinetTemplates(CResourceModule& module)
{
    // The three list panels lie over 1008, the pad over 1104 and the distances over 1109; the
    // tool buttons are shown once the dialog is set up.
    module.AddDialog(
        IDD_DLG_TAB_INSERT_CABINET,
        []
        {
            // The left column is stacked: the panel place ends at 22 + 172 = 194, the pad place
            // runs from 199 to 264, and 7 units of margin remain up to the height of 271. On the
            // right the distances end at 184 + 63 = 247, just above the cancel button at 250. A
            // change to one height has to be carried through the column. WS_THICKFRAME makes this
            // dialog resizable, unlike the modification and series dialogs.
            return MakeDialogTemplate(
                WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_SETFONT,
                340, 271,
                {Item(L"SysTabControl32", L"", IDC_INSERT_TABS, kTab | TCS_OWNERDRAWFIXED, 7, 7,
                      215, 14),
                 Item(L"ComboBox", L"", IDC_INSERT_CATALOGS,
                      kHidden | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 7, 21, 215, 116),
                 Item(L"Static", L"", IDC_INSERT_PANEL_PLACE, kHidden, 7, 22, 215, 172),
                 Item(L"Static", L"", IDC_INSERT_PAD_PLACE, kHidden, 7, 199, 215, 65),
                 Item(L"Static", L"", IDC_INSERT_DISTANCES_PLACE, kHidden, 227, 184, 106, 63),
                 Item(L"Static", L"", IDC_INSERT_PHOTO, kPhoto, 227, 33, 106, 98),
                 Item(L"ComboBox", L"", IDC_INSERT_SEARCH, kTab | CBS_DROPDOWN | WS_VSCROLL, 227,
                      132, 106, 137),
                 Item(L"Static", L"", IDC_INSERT_LONG_TEXT, kChild, 227, 151, 106, 30),
                 Item(L"Button", L"", IDC_INSERT_MEASURES, kHidden | WS_TABSTOP | BS_OWNERDRAW, 234,
                      7, 28, 25),
                 Item(L"Button", L"", IDC_INSERT_DOORS, kHidden | WS_TABSTOP | BS_OWNERDRAW, 263, 7,
                      28, 25),
                 Item(L"Button", L"", IDC_INSERT_MOULDINGS, kHidden | WS_TABSTOP | BS_OWNERDRAW,
                      293, 7, 28, 25),
                 Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 283, 250, 50, 14)});
        });

    // The modification: a fixed tool window without system menu; both panels lie over 1008.
    module.AddDialog(
        IDD_DLG_TAB_CABINET_MODIFICATION,
        []
        {
            // The long text is a read-only edit control here but a static in the insertion dialog,
            // so code working on that id has to suit both classes. The search box is sorted here
            // and unsorted there, so the position of an entry must be taken from the control and
            // not from the order of adding. There is no pad or distances place in this template.
            CDialogTemplate modification = MakeDialogTemplate(
                WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 340, 215,
                {Item(L"SysTabControl32", L"", IDC_INSERT_TABS, kTab | TCS_OWNERDRAWFIXED, 7, 7,
                      211, 14),
                 Item(L"ComboBox", L"", IDC_INSERT_CATALOGS, kList | CBS_SORT, 7, 20, 211, 116),
                 Item(L"Static", L"", IDC_INSERT_PANEL_PLACE, kHidden, 7, 35, 215, 147),
                 Item(L"Button", L"", IDC_INSERT_MEASURES, kOwnerDrawn, 234, 7, 27, 25),
                 Item(L"Button", L"", IDC_INSERT_DOORS, kOwnerDrawn, 263, 7, 27, 25),
                 Item(L"Button", L"", IDC_INSERT_MOULDINGS, kOwnerDrawn, 293, 7, 27, 25),
                 Item(L"Static", L"", IDC_INSERT_PHOTO, kPhoto, 227, 33, 106, 98),
                 Item(L"ComboBox", L"", IDC_INSERT_SEARCH,
                      kTab | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL, 227, 132, 106, 263),
                 Item(L"Edit", L"", IDC_INSERT_LONG_TEXT,
                      kTab | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_WANTRETURN, 227, 151,
                      106, 30),
                 Item(L"Button", L"", IDOK, kOwnerDrawn, 7, 194, 50, 14),
                 Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 283, 194, 50, 14)});
            // The extended style is not among the arguments of the call above, so it is set on the
            // finished template before that is returned.
            modification.exStyle = WS_EX_TOOLWINDOW;
            return modification;
        });

    // A caption bar with an empty title and no system menu; both panels lie over 1008.
    module.AddDialog(
        IDD_DLG_SELECT_INSERT_SERIES,
        []
        {
            // The place is 149 units high while the series panel's template has 151; starting at
            // 22 the panel ends at 173, still above the buttons at 175.
            return MakeDialogTemplate(
                WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, 330, 196,
                {Item(L"SysTabControl32", L"", IDC_SERIES_TABS, kTab, 7, 7, 316, 15),
                 Item(L"Static", L"", IDC_SERIES_PANEL_PLACE, kHidden, 7, 22, 316, 149),
                 Item(L"Button", L"", IDOK, kOwnerDrawn, 7, 175, 50, 14),
                 Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 273, 175, 50, 14)});
        });

    module.AddDialog(
        IDD_DLGCHILD_SELECT_SERIE,
        []
        {
            // Unlike the panels in PanelTemplates.cpp this one lacks WS_VISIBLE, so creating it
            // does not show it. DS_CONTROL lets the Tab key move between the parent's controls and
            // the panel's. The two frames have the id -1 because no code needs to address them.
            // The series list is sorted, whereas the model list keeps the order in which its
            // entries are added.
            return MakeDialogTemplate(
                DWORD(WS_CHILD) | DS_SETFONT | DS_CONTROL, 316, 151,
                {Item(L"Button", L"", -1, kFrame, 3, 0, 96, 148),
                 Item(L"Button", L"", -1, kFrame, 104, 0, 208, 148),
                 Item(L"ListBox", L"", IDC_SERIE_SERIES,
                      kTab | WS_BORDER | WS_VSCROLL | LBS_SORT | LBS_NOTIFY, 8, 7, 87, 93),
                 Item(L"ListBox", L"", IDC_SERIE_MODELS, kTab | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
                      8, 102, 87, 41),
                 Item(L"ComboBox", L"", IDC_SERIE_DOOR_KIND, kList, 109, 6, 97, 100),
                 Item(L"Static", L"", IDC_SERIE_DOOR_PHOTO, kPhoto, 109, 22, 97, 92),
                 Item(L"ComboBox", L"", IDC_SERIE_DOOR_MODEL, kList, 110, 114, 98, 100),
                 Item(L"Static", L"", IDC_SERIE_HANDLE_PHOTO, kPhoto, 211, 22, 97, 92),
                 Item(L"ComboBox", L"", IDC_SERIE_HANDLE_MODEL, kList, 211, 114, 98, 100),
                 Item(L"Static", L"Cabinet:", IDC_SERIE_CARCASE_LABEL, kChild, 110, 134, 52, 8),
                 Item(L"ComboBox", L"", IDC_SERIE_CABINET_STYLE, kList, 165, 131, 144, 100),
                 Item(L"ComboBox", L"", IDC_SERIE_HANDLE_KIND,
                      kHidden | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 214, 23, 94, 100),
                 Item(L"ComboBox", L"", IDC_SERIE_DOOR_STYLE,
                      kHidden | WS_TABSTOP | CBS_DROPDOWNLIST | WS_VSCROLL, 213, 6, 95, 100),
                 Item(L"ListBox", L"", IDC_SERIE_UNUSED_LIST, kHidden | LBS_NOTIFY, 107, 66, 40,
                      20)});
        });
}
