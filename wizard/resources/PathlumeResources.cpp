/*
 * Builds the wizard's dialog templates in code and registers each with a resource module as a
 * function under its id. The pages made here are child panels of one size that begin with PageBase
 * and end with the picture from Plus; the frame and the rules dialog are popups. The order of the
 * items matters twice: it is the tab order, and an earlier item lies over a later one, so frames
 * and backgrounds follow the controls they sit behind.
 */
#include "resources/PathlumeResources.h"

#include "Resources.h"
#include "resources/FurnishPageIds.h"
#include "resources/WizardResourceIds.h"
#include "ui/Dialog.h"
#include "ui/DialogStyles.h"
#include "ui/WinTypes.h"

namespace
{
using dialog_styles::kChild;
using dialog_styles::kTab;
// Without ES_AUTOHSCROLL an edit box takes no more text than fits its width.
constexpr DWORD kEdit = kTab | WS_BORDER | ES_AUTOHSCROLL;
constexpr auto Item = DialogItem;

CDialogTemplate Panel(std::vector<CDialogItemTemplate> items)
{
    // DS_CONTROL lets the panel act as part of its parent dialog, so that Tab can move through its
    // controls. The size equals that of the frame's IDC_WIZ_PAGE_AREA; change the two together.
    return MakeDialogTemplate(DWORD(WS_CHILD) | DS_SETFONT | DS_CONTROL, 391, 192,
                              std::move(items));
}

// A modal popup with a caption bar whose text stays empty.
CDialogTemplate Popup(short cx, short cy)
{
    return MakeDialogTemplate(WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_SETFONT, cx, cy);
}

// What every page starts with: its title and text, the hidden static whose font gives the
// face name. The picture behind everything comes last (Plus), so that it stays under the rest.
std::vector<CDialogItemTemplate> PageBase(short titleX, short titleCy, short textX, short textCy)
{
    // The widths are fixed, so titleX can go up to 124 (124 + 267 = 391) and textX up to 149
    // before they pass the panel's right edge.
    return {Item(L"Static", L"", IDC_WIZ_TITLE, kChild, titleX, 8, 267, titleCy),
            Item(L"Static", L"", IDC_WIZ_TEXT, kChild, textX, 27, 242, textCy),
            Item(L"Static", L"MS Shell Dlg", IDC_WIZ_FONT_SOURCE, WS_CHILD, 0, 0, 20, 8)};
}

std::vector<CDialogItemTemplate> Plus(std::vector<CDialogItemTemplate> items,
                                      std::initializer_list<CDialogItemTemplate> more)
{
    // The picture spans the panel's full width, so an item appended after Plus has returned would
    // lie beneath it. Add everything else first.
    items.insert(items.end(), more);
    items.push_back(Item(L"Static", L"", IDC_WIZ_PICTURE, kChild, 0, 0, 391, 191));
    return items;
}
// The walls to furnish, the furniture choice and the rules dialog.
void AddFurnishingTemplates(CResourceModule& module)
{
    // The box switches its own tick when clicked. Its caption is a separate static, which needs
    // SS_NOTIFY for the parent to hear of clicks on it.
    constexpr DWORD kCheck = kTab | BS_AUTOCHECKBOX;
    constexpr DWORD kLabel = kChild | SS_NOTIFY;
    module.AddDialog(
        IDD_WIZARD_PAGE5,
        []
        {
            return Panel(
                Plus(PageBase(111, 14, 137, 34),
                     {Item(L"Button", L"", IDC_FURN_CHECK, kCheck, 153, 62, 8, 8),
                      Item(L"Static", L"", IDC_FURN_CHECK_CAPTION, kLabel, 173, 62, 170, 10),
                      Item(L"Static", L"", IDC_WIZ_PREVIEW, kChild, 145, 78, 134, 98),
                      Item(L"Static", L"", IDC_FURN_GRID_PLACE, WS_CHILD, 299, 78, 69, 98)}));
        });
    module.AddDialog(
        IDD_WIZARD_PAGE6,
        []
        {
            // One row per appliance: the ids of its box and caption, and the box's corner. They
            // form three columns (157, 227, 301) and two lines (132, 151), and Tab goes along the
            // first line before the second.
            struct SAppliance
            {
                int check, caption;
                short x, y;
            };
            const SAppliance appliances[] = {
                {IDC_FURN_SINK, IDC_FURN_SINK_CAPTION, 157, 132},
                {IDC_FURN_STOVE_OVEN, IDC_FURN_STOVE_OVEN_CAPTION, 227, 132},
                {IDC_FURN_TALLUNIT, IDC_FURN_TALLUNIT_CAPTION, 301, 132},
                {IDC_FURN_DISHWASHER, IDC_FURN_DISHWASHER_CAPTION, 157, 151},
                {IDC_FURN_HOOD, IDC_FURN_HOOD_CAPTION, 227, 151},
                {IDC_FURN_REFRIGERATOR, IDC_FURN_REFRIGERATOR_CAPTION, 301, 151},
            };
            std::vector<CDialogItemTemplate> page6 = PageBase(112, 13, 138, 37);
            // CBS_SORT keeps the manufacturers in alphabetical order, so an entry's index need not
            // match the order in which it was added. The combo box's height of 58 includes its
            // dropped list.
            page6.insert(
                page6.end(),
                {Item(L"Static", L"", IDC_FURN_GROUP_CAPTION, kChild, 152, 63, 62, 8),
                 Item(L"ComboBox", L"", IDC_FURN_MANUFACTURER,
                      kTab | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 147, 78, 119, 58),
                 Item(L"Static", L"", IDC_FURN_MANUFACTURER_CAPTION, kChild, 272, 80, 52, 10),
                 Item(L"Button", L"", IDC_FURN_RULES, kTab, 328, 79, 45, 12),
                 Item(L"Button", L"", IDC_FURN_APPLIANCES, kCheck, 142, 116, 8, 9),
                 Item(L"Static", L"", IDC_FURN_APPLIANCES_CAPTION, kLabel, 152, 117, 62, 8)});
            // The caption starts 14 right of its box. For the sink that is 171 to 225, which stops
            // 2 short of the stove's box at 227; a wider caption would run into the next column.
            for (const SAppliance& a : appliances)
            {
                page6.push_back(Item(L"Button", L"", a.check, kCheck, a.x, a.y, 8, 8));
                page6.push_back(Item(L"Static", L"", a.caption, kLabel, a.x + 14, a.y, 54, 10));
            }
            // The two group frames are white bordered statics under the boxes and captions: a
            // frame control over the page's picture would be hidden by it.
            page6.push_back(
                Item(L"Static", L"", IDC_FURN_GROUP, kChild | WS_BORDER, 140, 67, 237, 36));
            // The frame's top edge, at 120, runs behind the appliances' box and caption (116 to
            // 125), so that they interrupt the line like the heading of a group box. The group
            // caption at 63 does the same to the upper frame at 67.
            page6.push_back(Item(L"Static", L"", IDC_FURN_APPLIANCE_GROUP, kChild | WS_BORDER, 140,
                                 120, 237, 50));
            // The empty list adds only the picture, which has to come after the two frames as
            // well.
            return Panel(Plus(page6, {}));
        });

    module.AddDialog(
        IDD_WIZARD_RULES,
        []
        {
            // This dialog has its own size, so it uses neither PageBase nor Plus and ends with a
            // background of its own, 181 high; the buttons at 193 stand below it. Being
            // BS_OWNERDRAW, they show nothing until the dialog paints them.
            CDialogTemplate rules = Popup(280, 217);
            rules.items = {
                Item(L"Static", L"", IDC_WIZ_TITLE, kChild, 20, 8, 234, 13),
                Item(L"Static", L"", IDC_WIZ_TEXT, kChild, 46, 25, 208, 30),
                Item(L"Static", L"", IDC_FURN_RULES_GRID_PLACE, WS_CHILD, 18, 60, 246, 110),
                Item(L"Static", L"MS Shell Dlg", IDC_WIZ_FONT_SOURCE, WS_CHILD, 1, 0, 26, 8),
                Item(L"Button", L"", IDOK, kTab | BS_OWNERDRAW, 160, 193, 50, 14),
                Item(L"Button", L"", IDCANCEL, kTab | BS_OWNERDRAW, 214, 193, 50, 14),
                Item(L"Static", L"", IDC_FURN_RULES_BACK, kChild, 0, 0, 279, 181)};
            return rules;
        });
}
} // namespace

void AddWizardTemplates(CResourceModule& module)
{
    // A caption bar without text, a modal frame, a tool window, no system menu.
    module.AddDialog(
        IDD_WIZARD_FRAME,
        []
        {
            // The page area takes the upper 192 of the 231 units and the buttons stand at 209 in
            // the strip left below. BS_DEFPUSHBUTTON makes Enter press Next, and the id IDCANCEL
            // makes Esc act as the cancel button.
            CDialogTemplate frame = Popup(391, 231);
            frame.exStyle = WS_EX_TOOLWINDOW;
            frame.items = {
                Item(L"Static", L"", IDC_WIZ_PAGE_AREA, WS_CHILD, 0, 0, 391, 192),
                Item(L"Button", L"Cancelar", IDCANCEL, kTab, 171, 209, 50, 14),
                Item(L"Button", L"Next", IDC_WIZ_NEXT, kTab | BS_DEFPUSHBUTTON, 321, 209, 50, 14),
                Item(L"Button", L"Prev", IDC_WIZ_PREV, kTab, 268, 209, 50, 14)};
            return frame;
        });

    AddFurnishingTemplates(module);
    module.AddDialog(
        IDD_WIZARD_PAGE1,
        []
        {
            // The shapes static has no WS_VISIBLE, so it stays hidden unless code shows it.
            return Panel(Plus(PageBase(111, 17, 138, 19),
                              {Item(L"Static", L"", IDC_WIZ_SHAPES, WS_CHILD, 118, 53, 262, 123)}));
        });
    module.AddDialog(
        IDD_WIZARD_PAGE2,
        []
        {
            // The grid place overlaps the four length boxes and their wall captions. All of these
            // lack WS_VISIBLE, so none appears until code shows it. Each caption lies 3 below the
            // top of its box (80 against 77), which centres 8 units of text on a height of 15.
            return Panel(Plus(
                PageBase(111, 13, 137, 34),
                {Item(L"Static", L"", IDC_WIZ_PREVIEW, kChild, 145, 78, 134, 98),
                 Item(L"Static", L"", IDC_WIZ_GRID_PLACE, WS_CHILD, 286, 79, 101, 92),
                 Item(L"Edit", L"", IDC_WIZ_LENGTH_A, WS_CHILD | WS_BORDER, 322, 77, 51, 15),
                 Item(L"Edit", L"", IDC_WIZ_LENGTH_B, WS_CHILD | WS_BORDER, 322, 107, 51, 15),
                 Item(L"Edit", L"", IDC_WIZ_LENGTH_C, WS_CHILD | WS_BORDER, 322, 138, 51, 15),
                 Item(L"Edit", L"", IDC_WIZ_LENGTH_D, WS_CHILD | WS_BORDER, 322, 168, 51, 15),
                 Item(L"Static", L"Wall A", IDC_WIZ_WALL_A_CAPTION, WS_CHILD, 290, 80, 30, 8),
                 Item(L"Static", L"Wall B", IDC_WIZ_WALL_B_CAPTION, WS_CHILD, 290, 110, 30, 8),
                 Item(L"Static", L"Wall C", IDC_WIZ_WALL_C_CAPTION, WS_CHILD, 290, 141, 30, 8),
                 Item(L"Static", L"Wall D", IDC_WIZ_WALL_D_CAPTION, WS_CHILD, 290, 171, 30, 8)}));
        });
    module.AddDialog(
        IDD_WIZARD_PAGE3,
        []
        {
            return Panel(
                Plus(PageBase(111, 17, 138, 19),
                     {Item(L"Static", L"Doors", IDC_WIZ_DOORS_CAPTION, kChild, 160, 70, 60, 10),
                      Item(L"Edit", L"", IDC_WIZ_DOORS, kEdit | ES_RIGHT, 160, 82, 40, 14),
                      Item(L"Static", L"Windows", IDC_WIZ_WINDOWS_CAPTION, kChild, 240, 70, 60, 10),
                      Item(L"Edit", L"", IDC_WIZ_WINDOWS, kEdit | ES_RIGHT, 240, 82, 40, 14)}));
        });
    module.AddDialog(
        IDD_WIZARD_PAGE4,
        []
        {
            // One template serves both the doors and the windows. The white frame starts at 64,
            // where the tab strip ends (50 + 14), and reaches to 238, enclosing the fields, which
            // end at 232. The edit boxes follow every 16 units from 88, each caption 2 lower than
            // its box, so a further field means moving the centre box at 158.
            return Panel(Plus(
                PageBase(111, 17, 138, 19),
                {Item(L"SysTabControl32", L"", IDC_WIZ_TABS, kTab, 118, 50, 120, 14),
                 Item(L"Static", L"Muro", IDC_WIZ_WALL_CAPTION, kChild, 124, 72, 48, 9),
                 Item(L"ComboBox", L"", IDC_WIZ_WALL,
                      kTab | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL, 176, 70, 56, 80),
                 Item(L"Static", L"Posicion", IDC_WIZ_LEFT_CAPTION, kChild, 124, 90, 48, 9),
                 Item(L"Edit", L"", IDC_WIZ_LEFT, kEdit, 176, 88, 56, 13),
                 Item(L"Static", L"Ancho", IDC_WIZ_WIDTH_CAPTION, kChild, 124, 106, 48, 9),
                 Item(L"Edit", L"", IDC_WIZ_WIDTH, kEdit, 176, 104, 56, 13),
                 Item(L"Static", L"Alto", IDC_WIZ_HEIGHT_CAPTION, kChild, 124, 122, 48, 9),
                 Item(L"Edit", L"", IDC_WIZ_HEIGHT, kEdit, 176, 120, 56, 13),
                 Item(L"Static", L"Elevacion", IDC_WIZ_ELEVATION_CAPTION, kChild, 124, 138, 48, 9),
                 Item(L"Edit", L"", IDC_WIZ_ELEVATION, kEdit, 176, 136, 56, 13),
                 Item(L"Button", L"", IDC_WIZ_CENTRE, kTab | BS_AUTOCHECKBOX, 124, 158, 10, 10),
                 Item(L"Static", L"Center in wall", IDC_WIZ_CENTRE_CAPTION, kChild | SS_NOTIFY, 136,
                      159, 96, 9),
                 Item(L"Static", L"", IDC_WIZ_PREVIEW, kChild, 245, 50, 140, 132),
                 // The white frame under the tab strip, behind the boxes.
                 Item(L"Static", L"", IDC_WIZ_BOX, kChild | WS_BORDER, 118, 64, 120, 118)}));
        });
    // Adds page 7 and its pickers to the same module, so that one call of AddWizardTemplates
    // supplies pages 1 to 7.
    AddPlacementTemplates(module);
}

CResourceModule& PathlumeResourceModule()
{
    // Made on the first call and kept until the program ends, so the returned reference stays
    // valid and each caller gets the same module.
    static CResourceModule module("Pathlume", AddWizardTemplates);
    return module;
}
