/*
 * Describes the library's dialogs in code: each is a function returning a template of style, size,
 * font and controls, registered with the module under the dialog's number.
 * AddLibraryDialogTemplates is the way in and calls two helpers for the door, window and material
 * dialogs. The Dialog function gives the popup dialogs their common style, while the levels page
 * is made without it as a child window. The registered lambdas capture nothing and read only
 * constants, so they depend on no state from the moment of registration.
 */
#include "LibraryDialogTemplates.h"

#include "LibraryResourceIds.h"
#include "Resources.h"
#include "ui/Dialog.h"
#include "ui/DialogStyles.h"
#include "ui/WinTypes.h"

namespace
{
using dialog_styles::kChild;
using dialog_styles::kTab;
using dialog_styles::kOwnerDrawn;
// ES_AUTOHSCROLL lets the text grow past the visible width; without it an edit box accepts no more
// characters than fit in it.
constexpr DWORD kEdit = kTab | WS_BORDER | ES_AUTOHSCROLL;
// A caption bar without text.
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;

// The last four numbers of an entry are x, y, width and height in dialog units, which scale with
// the dialog's font. A box at 59, 24 of 30 by 12 therefore ends at x 89 and y 36.
constexpr auto Item = DialogItem;

// The result has kDialog's style and an empty title, so a dialog needing another style bit sets it
// on the returned template. Controls are created in the order of the items, which also sets the
// order of the Tab key.
CDialogTemplate Dialog(short cx, short cy, const wchar_t* font,
                       std::vector<CDialogItemTemplate> items)
{
    return MakeDialogTemplate(kDialog, cx, cy, std::move(items), L"", font);
}
// The door (135) and window (134) dialogs: the window has the elevation field and a taller
// frame around the sizes.
void AddOpeningDialogTemplates(CResourceModule& module)
{
    // These styles are constexpr so that the lambdas below can use them without a capture; a value
    // known only at run time would not compile there.
    constexpr DWORD kSize = kEdit | ES_RIGHT;
    constexpr DWORD kFrame = kChild | BS_GROUPBOX;
    constexpr DWORD kPhoto = kChild | SS_NOTIFY | WS_BORDER;
    // CBS_SORT places added strings alphabetically, so an entry's index does not tell the order in
    // which it was added.
    constexpr DWORD kList = kTab | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL;
    module.AddDialog(
        IDD_DLG_ARQ_DOOR,
        []
        {
            // The frame covers y 11 to 60 and so encloses the rows at 24 and 39. The combo box's
            // height of 121 includes its dropped list, which is why 117 + 121 = 238 may exceed the
            // dialog's 167.
            return Dialog(
                230, 167, L"MS Sans Serif",
                {Item(L"Button", L"Recess measures", IDC_ARQ_MEASURES_FRAME, kFrame, 13, 11, 87,
                      49),
                 Item(L"Static", L"Width", IDC_ARQ_WIDTH_CAPTION, kChild, 24, 26, 32, 8),
                 Item(L"Static", L"Height", IDC_ARQ_HEIGHT_CAPTION, kChild, 24, 41, 32, 8),
                 Item(L"Edit", L"", IDC_ARQ_DOOR_WIDTH, kSize, 59, 24, 30, 12),
                 Item(L"Edit", L"", IDC_ARQ_HEIGHT, kSize, 59, 39, 30, 12),
                 Item(L"Static", L"", IDC_ARQ_PHOTO, kPhoto, 112, 7, 103, 94),
                 Item(L"Button", L"Models", IDC_ARQ_MODELS_FRAME, kFrame, 13, 106, 203, 32),
                 Item(L"ComboBox", L"", IDC_ARQ_TYPES, kList, 19, 117, 192, 121),
                 Item(L"Button", L"", IDOK, kOwnerDrawn, 8, 144, 38, 14),
                 Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 184, 144, 38, 14)});
        });
    module.AddDialog(
        IDD_DLG_ARQ_WINDOW,
        []
        {
            // The rows keep a step of 15, so the third ends at 66, inside a frame that reaches 11
            // + 62 = 73. The width box has its own id here while the height box shares the door's,
            // which matters to code serving both dialogs.
            return Dialog(
                230, 167, L"MS Sans Serif",
                {Item(L"Button", L"Recess measures", IDC_ARQ_MEASURES_FRAME, kFrame, 13, 11, 87,
                      62),
                 Item(L"Static", L"Width", IDC_ARQ_WIDTH_CAPTION, kChild, 24, 26, 32, 8),
                 Item(L"Static", L"Height", IDC_ARQ_HEIGHT_CAPTION, kChild, 24, 41, 32, 8),
                 Item(L"Static", L"Elevation", IDC_ARQ_ELEVATION_CAPTION, kChild, 24, 56, 32, 8),
                 Item(L"Edit", L"", IDC_ARQ_WINDOW_WIDTH, kSize, 59, 24, 30, 12),
                 Item(L"Edit", L"", IDC_ARQ_HEIGHT, kSize, 59, 39, 30, 12),
                 Item(L"Edit", L"", IDC_ARQ_ELEVATION, kSize, 59, 54, 30, 12),
                 Item(L"Static", L"", IDC_ARQ_PHOTO, kPhoto, 112, 9, 103, 94),
                 Item(L"Button", L"Models", IDC_ARQ_MODELS_FRAME, kFrame, 13, 107, 203, 32),
                 Item(L"ComboBox", L"", IDC_ARQ_TYPES, kList, 19, 118, 192, 110),
                 Item(L"Button", L"", IDOK, kOwnerDrawn, 8, 145, 38, 14),
                 Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 183, 145, 38, 14)});
        });
}
// The architecture material dialog (1303); the height and fixed-measures controls are never
// shown.
void AddMaterialDialogTemplate(CResourceModule& module)
{
    constexpr DWORD kHidden = WS_CHILD;
    constexpr DWORD kCheck = kTab | BS_AUTOCHECKBOX;
    constexpr DWORD kList = kTab | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL;
    module.AddDialog(
        IDD_DLG_ARQ_MATERIAL,
        []
        {
            // Draw lines and Apply to all walls lie at almost the same spot, x 18 and 17 at y 176,
            // so showing both would draw one over the other. The confirming button sends
            // IDC_MAT_OK, so a handler for IDOK does not see its click.
            return Dialog(
                276, 220, L"MS Sans Serif",
                {Item(L"ComboBox", L"", IDC_MAT_LIBRARY, kList, 7, 8, 262, 248),
                 Item(L"SysTabControl32", L"", IDC_MAT_TABS, kTab, 8, 24, 261, 13),
                 Item(L"VlcrListView", L"", IDC_MAT_LIST, kTab | WS_BORDER | 0x0104, 8, 37, 261,
                      118),
                 Item(L"Button", L"", -1, kChild | BS_GROUPBOX, 7, 152, 262, 41),
                 Item(L"Static", L"Angle", IDC_MAT_ANGLE_CAPTION, kChild, 18, 162, 36, 8),
                 Item(L"Edit", L"", IDC_MAT_ANGLE, kEdit, 58, 159, 40, 14),
                 Item(L"Button", L"Draw lines", IDC_MAT_LINES, kCheck, 18, 176, 110, 10),
                 Item(L"Button", L"Apply to all walls", IDC_MAT_APPLY_ALL, kCheck, 17, 176, 110,
                      10),
                 // The tile measures' caption as long as its longest language needs ("Dimensions
                 // du carreau"), the box after it.
                 Item(L"Static", L"Measures", IDC_MAT_MEASURES_CAPTION, kChild, 104, 162, 82, 8),
                 Item(L"ComboBox", L"", IDC_MAT_MEASURES, kList, 188, 159, 74, 210),
                 Item(L"Static", L"Height", IDC_MAT_HEIGHT_CAPTION, kHidden, 130, 178, 36, 8),
                 Item(L"Edit", L"", IDC_MAT_HEIGHT, kHidden | WS_BORDER, 170, 176, 40, 14),
                 Item(L"Button", L"", -1, kHidden | BS_GROUPBOX, 130, 170, 130, 20),
                 Item(L"Button", L"Fixed Measures", IDC_MAT_FIXED, kHidden | BS_AUTOCHECKBOX, 134,
                      178, 60, 10),
                 Item(L"Edit", L"", IDC_MAT_FIXED_X, kHidden | WS_DISABLED | WS_BORDER, 196, 176,
                      24, 14),
                 Item(L"Static", L"X", -1, kHidden, 222, 178, 6, 8),
                 Item(L"Edit", L"", IDC_MAT_FIXED_Y, kHidden | WS_DISABLED | WS_BORDER, 230, 176,
                      24, 14),
                 Item(L"Button", L"", IDC_MAT_HIDDEN_BUTTON, kOwnerDrawn, 112, 199, 50, 14),
                 Item(L"Button", L"", IDC_MAT_OK, kOwnerDrawn, 166, 199, 50, 14),
                 Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 219, 199, 50, 14)});
        });
}
} // namespace

// Template numbers share one space in the module and must differ. Control ids need to be distinct
// only within one dialog, and several are reused: 1188 is the angle box in the unit rotation and
// the value box in the prompt.
void AddLibraryDialogTemplates(CResourceModule& module)
{
    module.AddDialog(
        IDD_DLG_MOVE,
        []
        {
            // Four arrow buttons surround the plan's rectangle (x 38 to 91, y 33 to 91), and the
            // distance box lies inside it. Both rectangles are statics without WS_VISIBLE, so they
            // reserve a position and draw nothing.
            return Dialog(248, 169, L"MS Shell Dlg",
                          {Item(L"Static", L"", IDC_MOVE_PLAN_PLACE, WS_CHILD, 38, 33, 53, 58),
                           Item(L"Edit", L"", IDC_MOVE_DISTANCE, kEdit, 49, 58, 34, 14),
                           Item(L"Button", L"", IDC_MOVE_PLAN_UP, kOwnerDrawn, 53, 7, 26, 23),
                           Item(L"Button", L"", IDC_MOVE_PLAN_DOWN, kOwnerDrawn, 53, 96, 26, 23),
                           Item(L"Button", L"", IDC_MOVE_PLAN_LEFT, kOwnerDrawn, 7, 53, 26, 23),
                           Item(L"Button", L"", IDC_MOVE_PLAN_RIGHT, kOwnerDrawn, 97, 53, 26, 23),
                           Item(L"Static", L"", IDC_MOVE_HEIGHT_PLACE, WS_CHILD, 171, 33, 53, 58),
                           Item(L"Button", L"", IDC_MOVE_HEIGHT_UP, kOwnerDrawn, 185, 7, 26, 23),
                           Item(L"Button", L"", IDC_MOVE_HEIGHT_DOWN, kOwnerDrawn, 185, 96, 26, 23),
                           Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 99, 148, 50, 14)});
        });
    module.AddDialog(
        IDD_DLG_ROTATE,
        []
        {
            // The caption is right-aligned and ends at 45 + 34 = 79, so its text stays 3 units
            // from the box at 82 as long as it fits.
            return Dialog(161, 169, L"MS Shell Dlg",
                          {Item(L"Static", L"", IDC_ROTATE_PICTURE_PLACE, WS_CHILD, 46, 7, 68, 58),
                           Item(L"Button", L"", IDC_ROTATE_NEGATIVE, kOwnerDrawn, 37, 74, 32, 27),
                           Item(L"Button", L"", IDC_ROTATE_POSITIVE, kOwnerDrawn, 92, 74, 32, 27),
                           Item(L"Static", L"A =", -1, kChild | SS_RIGHT, 45, 112, 34, 8),
                           Item(L"Edit", L"", IDC_ROTATE_ANGLE, kEdit, 82, 110, 34, 14),
                           Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 56, 148, 50, 14)});
        });
    module.AddDialog(IDD_DLG_UNIT_ROTATION,
                     []
                     {
                         // The buttons are 39 wide and step by 45, which leaves gaps of 6 and the
                         // same margin at both sides: the last ends at 141 + 39 = 180 of 186.
                         return Dialog(
                             186, 85, L"MS Sans Serif",
                             {Item(L"Button", L"", IDC_UNIT_0, kOwnerDrawn, 6, 3, 39, 36),
                              Item(L"Button", L"", IDC_UNIT_90, kOwnerDrawn, 51, 3, 39, 36),
                              Item(L"Button", L"", IDC_UNIT_180, kOwnerDrawn, 96, 3, 39, 36),
                              Item(L"Button", L"", IDC_UNIT_270, kOwnerDrawn, 141, 3, 39, 36),
                              Item(L"Static", L"", -1, kChild | SS_ICON, 15, 46, 20, 20),
                              Item(L"Edit", L"", IDC_UNIT_ANGLE, kEdit, 63, 48, 60, 14),
                              Item(L"Button", L"", IDC_UNIT_HIDDEN,
                                   DWORD(WS_CHILD) | DWORD(BS_OWNERDRAW), 127, 48, 30, 14),
                              Item(L"Button", L"", IDOK, kOwnerDrawn, 68, 68, 50, 14)});
                     });
    // Photo choice: a list of thumbnails.
    module.AddDialog(IDD_DLG_SELECT_PHOTO,
                     []
                     {
                         return Dialog(
                             363, 231, L"MS Shell Dlg",
                             {Item(L"VlcrListView", L"", IDC_SELECT_PHOTO_LIST,
                                   kTab | WS_BORDER | 0x0104, 7, 7, 349, 192),
                              Item(L"Button", L"", IDOK, kOwnerDrawn, 129, 210, 50, 14),
                              Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 184, 210, 50, 14)});
                     });
    // Decoration insertion: browser, pad and distances panels over hidden placeholders.
    module.AddDialog(
        IDD_DLG_ORNEL_INSERT,
        []
        {
            // The search box is CBS_DROPDOWN and so takes typed text as well as a choice from its
            // list, unlike the CBS_DROPDOWNLIST boxes of the architecture dialogs.
            CDialogTemplate insert = Dialog(
                340, 303, L"MS Shell Dlg",
                {Item(L"Static", L"", IDC_ORNEL_BROWSER_PLACE, WS_CHILD, 7, 7, 215, 203),
                 Item(L"Static", L"", IDC_ORNEL_PAD_PLACE, WS_CHILD, 7, 215, 215, 60),
                 Item(L"Static", L"", IDC_ORNEL_DISTANCES_PLACE, WS_CHILD, 228, 215, 105, 60),
                 Item(L"Static", L"", IDC_ORNEL_PHOTO, kChild | SS_NOTIFY | WS_BORDER, 227, 7, 106,
                      98),
                 Item(L"Button", L"Reference", IDC_ORNEL_REFERENCE_FRAME, kChild | BS_GROUPBOX, 227,
                      107, 76, 29),
                 Item(L"ComboBox", L"", IDC_ORNEL_SEARCH,
                      kTab | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL, 230, 117, 70, 120),
                 Item(L"Button", L"", IDC_ORNEL_MEASURES, kOwnerDrawn, 306, 111, 27, 25),
                 Item(L"Edit", L"", IDC_ORNEL_DESCRIPTION,
                      kChild | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL,
                      228, 140, 105, 70),
                 Item(L"Edit", L"", IDC_ORNEL_UNUSED, DWORD(WS_CHILD) | ES_READONLY, 200, 282, 68,
                      14),
                 Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 283, 282, 50, 14)});
            // Dialog has already fixed the style, so the sizing border is added afterwards; no
            // other template here can be resized by its edge.
            insert.style |= WS_THICKFRAME;
            return insert;
        });
    // This page bypasses Dialog because WS_CHILD cannot be combined with that function's WS_POPUP.
    // DS_CONTROL lets it work as part of a parent dialog, so that Tab moves through the controls
    // of both. The template itself brings no controls.
    module.AddDialog(
        IDD_DLGCHILD_LEVELS_INSERT, []
        { return MakeDialogTemplate(WS_CHILD | WS_VISIBLE | DS_SETFONT | DS_CONTROL, 215, 206); });
    module.AddDialog(
        IDD_DLG_ORNEL_MEASURES,
        []
        {
            // The literal 1304 equals IDC_ORNEL_REFERENCE_FRAME, the frame with the same caption
            // in the insertion dialog. The reference box is created disabled, so it shows text but
            // takes no input until it is enabled.
            return Dialog(
                126, 164, L"MS Shell Dlg",
                {Item(L"Button", L"Reference", 1304, kChild | BS_GROUPBOX, 7, 3, 112, 31),
                 Item(L"Edit", L"", IDC_MEASURES_REFERENCE, kEdit | WS_DISABLED, 11, 15, 103, 14),
                 Item(L"Button", L"Medidas", IDC_MEASURES_FRAME, kChild | BS_GROUPBOX, 7, 38, 112,
                      101),
                 Item(L"Static", L"Width", IDC_MEASURES_WIDTH_CAPTION, kChild, 16, 53, 37, 8),
                 Item(L"Static", L"Depth", IDC_MEASURES_DEPTH_CAPTION, kChild, 16, 68, 37, 8),
                 Item(L"Static", L"Height", IDC_MEASURES_HEIGHT_CAPTION, kChild, 16, 84, 37, 8),
                 Item(L"Static", L"Elevation", IDC_MEASURES_ELEVATION_CAPTION, kChild, 16, 100, 37,
                      8),
                 Item(L"Edit", L"", IDC_MEASURES_WIDTH, kEdit, 57, 49, 53, 14),
                 Item(L"Edit", L"", IDC_MEASURES_DEPTH, kEdit, 57, 65, 53, 14),
                 Item(L"Edit", L"", IDC_MEASURES_HEIGHT, kEdit, 57, 81, 53, 14),
                 Item(L"Edit", L"", IDC_MEASURES_ELEVATION, kEdit, 57, 97, 53, 14),
                 Item(L"ComboBox", L"", IDC_MEASURES_UNIT,
                      kTab | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL, 15, 118, 96, 30),
                 Item(L"Button", L"", IDOK, kOwnerDrawn, 7, 143, 50, 14),
                 Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 70, 143, 49, 14)});
        });
    module.AddDialog(IDD_DLG_YESNO_MODIFICATION,
                     []
                     {
                         // Three outcomes are possible because the middle button has its own id
                         // beside IDOK and IDCANCEL. The message wraps inside 34 units, room for
                         // four lines of 8.
                         return Dialog(
                             217, 71, L"MS Shell Dlg",
                             {Item(L"Static", L"", IDC_QUESTION_MESSAGE, kChild, 7, 7, 203, 34),
                              Item(L"Button", L"", IDOK, kOwnerDrawn, 7, 50, 50, 14),
                              Item(L"Button", L"", IDC_QUESTION_THIRD, kOwnerDrawn, 83, 50, 50, 14),
                              Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 160, 50, 50, 14)});
                     });
    module.AddDialog(IDD_DLG_BWPIDE,
                     []
                     {
                         return Dialog(
                             165, 49, L"MS Shell Dlg",
                             {Item(L"Static", L"", IDC_PROMPT_TEXT, kChild, 22, 10, 71, 8),
                              Item(L"Edit", L"", IDC_PROMPT_VALUE, kEdit, 100, 7, 44, 14),
                              Item(L"Button", L"", IDOK, kOwnerDrawn, 16, 30, 50, 14),
                              Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 99, 30, 50, 14)});
                     });
    AddOpeningDialogTemplates(module);
    AddMaterialDialogTemplate(module);
    // Material picker: the kinds as tabs over their materials' thumbnails.
    module.AddDialog(
        IDD_DLG_SELECT_MATERIAL,
        []
        {
            // The tab control is only a strip from y 7 to 22 and the list is its sibling, not a
            // page inside it. A change of tab therefore leaves the list as it was until code
            // refills it.
            return Dialog(
                363, 252, L"MS Shell Dlg",
                {Item(L"SysTabControl32", L"", IDC_SELECT_MATERIAL_TABS, kTab, 7, 7, 349, 15),
                 Item(L"VlcrListView", L"", IDC_SELECT_MATERIAL_LIST, kTab | WS_BORDER | 0x0104, 7,
                      21, 349, 203),
                 Item(L"Button", L"", IDOK, kOwnerDrawn, 129, 231, 50, 14),
                 Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 184, 231, 50, 14)});
        });
}
