#include "ApplianceTemplates.h"

#include "ApplianceIds.h"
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
// Styles the layer has no names for: the list keeps the height it is given; the dialog's font
// is the fixed system one.
constexpr DWORD kNoIntegralHeight = 0x0100;
constexpr DWORD kFixedSystemFont = 0x0008;

// The controls both dialogs share: kinds, catalogs, the browser's place, the photo, the
// reference combo box, the description and the three tool buttons.
std::vector<CDialogItemTemplate> SharedItems(DWORD kindsStyle)
{
    return {
        Item(L"ListBox", L"", IDC_APPL_KINDS, kTab | WS_BORDER | WS_VSCROLL | kindsStyle, 7, 7, 215,
             42),
        Item(L"ComboBox", L"", IDC_APPL_CATALOGS, kTab | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL,
             7, 51, 215, 244),
        Item(L"Static", L"", IDC_APPL_PANEL_PLACE, DWORD(WS_CHILD), 7, 66, 215, 115),
        Item(L"Static", L"", IDC_APPL_PHOTO, kChild | SS_NOTIFY | WS_BORDER, 227, 33, 106, 98),
        Item(L"ComboBox", L"", IDC_APPL_REFERENCE, kTab | CBS_DROPDOWN | CBS_SORT | WS_VSCROLL, 227,
             132, 106, 137),
        Item(L"Edit", L"", IDC_APPL_LONG_TEXT,
             kChild | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL, 227,
             151, 106, 30),
        Item(L"Button", L"", IDC_APPL_MEASURES, kOwnerDrawn, 234, 7, 27, 25),
        Item(L"Button", L"", IDC_APPL_DOORS, kOwnerDrawn, 263, 7, 28, 25),
        Item(L"Button", L"", IDC_APPL_MOULDINGS, kOwnerDrawn, 293, 7, 28, 25),
    };
}

// Insertion: resizable, with the pad and distances panels over hidden placeholders.
CDialogTemplate ApplianceInsertTemplate()
{
    std::vector<CDialogItemTemplate> insertItems = SharedItems(LBS_SORT | LBS_NOTIFY);
    insertItems.push_back(
        Item(L"Static", L"", IDC_APPL_PAD_PLACE, DWORD(WS_CHILD), 7, 187, 215, 60));
    insertItems.push_back(
        Item(L"Static", L"", IDC_APPL_DISTANCES_PLACE, DWORD(WS_CHILD), 227, 184, 106, 63));
    insertItems.push_back(Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 283, 253, 50, 14));
    return MakeDialogTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_SETFONT,
                              340, 274, std::move(insertItems));
}

// Modification: a fixed tool window without system menu, with OK and Cancel.
CDialogTemplate ApplianceModifyTemplate()
{
    std::vector<CDialogItemTemplate> modifyItems =
        SharedItems(LBS_SORT | LBS_NOTIFY | kNoIntegralHeight);
    modifyItems.push_back(Item(L"Button", L"", IDOK, kOwnerDrawn, 230, 189, 50, 14));
    modifyItems.push_back(Item(L"Button", L"", IDCANCEL, kOwnerDrawn, 283, 189, 50, 14));
    CDialogTemplate modify = MakeDialogTemplate(WS_POPUP | WS_CAPTION | DS_SETFONT | kFixedSystemFont,
                                                340, 210, std::move(modifyItems));
    modify.exStyle = WS_EX_TOOLWINDOW;
    return modify;
}
} // namespace

void AddApplianceTemplates(CResourceModule& module)
{
    module.AddDialog(IDD_DLG_TAB_INSERT_APPLIANCE, ApplianceInsertTemplate);
    module.AddDialog(IDD_DLG_TAB_MODIFY_APPLIANCE, ApplianceModifyTemplate);
}
