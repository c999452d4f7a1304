// Templates and control ids of the appliance insertion and appliance modification dialogs.
#pragma once

enum : unsigned int
{
    IDD_DLG_TAB_INSERT_APPLIANCE = 1161,
    IDD_DLG_TAB_MODIFY_APPLIANCE = 1323,
};

enum : int
{
    IDC_APPL_KINDS = 1001,
    IDC_APPL_CATALOGS = 1158,
    IDC_APPL_PANEL_PLACE = 1008,
    IDC_APPL_PANEL = 1009,
    IDC_APPL_PAD_PLACE = 1104,
    IDC_APPL_DISTANCES_PLACE = 1109,
    IDC_APPL_PHOTO = 1042,
    IDC_APPL_REFERENCE = 1134,
    IDC_APPL_LONG_TEXT = 1094,
    IDC_APPL_MEASURES = 1099,
    IDC_APPL_DOORS = 1117,
    IDC_APPL_MOULDINGS = 1115,
};
