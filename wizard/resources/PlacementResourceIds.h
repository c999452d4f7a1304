// Dialog templates and control ids of the element placement step and its window picker.
#pragma once

enum PlacementResourceIds
{
    IDD_WIZARD_SELECT_WINDOW = 7019,
    IDB_WIZARD_MENU_ICONS = 7020,
    IDD_WIZARD_PAGE7 = 7034,

    // The window picker.
    IDC_WIZ_WINDOW_LIST = 7093,
    IDC_WIZ_WINDOW_CAPTION = 7094,

    // The placement page (the picture, title, text and font source are the pages' own ids).
    IDC_PLC_TABS = 7067,
    IDC_PLC_FRAME = 7096,
    IDC_PLC_UPPER = 7103,
    IDC_PLC_LOWER = 7104,
    IDC_PLC_SIZE = 7056,
    IDC_PLC_POSITION = 7054,
    IDC_PLC_CENTRE = 7091,
    IDC_PLC_LEFT = 7088,
    IDC_PLC_MENU = 7095,
    IDC_PLC_UNITS = 7100,
    IDC_PLC_LEFT_CAPTION = 7089,
    IDC_PLC_CENTRE_CAPTION = 7092,
    IDC_PLC_APPLIANCE1 = 7109,
    IDC_PLC_APPLIANCE2 = 7110,
    IDC_PLC_PREVIEW = 7115,
    // Where the unit photo list is laid (it is made at run time) and the page's white ground.
    IDC_PLC_UNITS_PLACE = 7101,
    IDC_PLC_BACKGROUND = 7102,
};
