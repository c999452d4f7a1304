// Templates and control ids of the cabinet insertion and modification dialogs (the
// modification uses the insertion's control ids) and of the series dialog with its
// series panel.
#pragma once

enum : unsigned int
{
    IDD_DLG_TAB_CABINET_MODIFICATION = 1065,
    IDD_DLG_TAB_INSERT_CABINET = 1150,
    IDD_DLG_SELECT_INSERT_SERIES = 1180,
    IDD_DLGCHILD_SELECT_SERIE = 1184,
};

enum : int
{
    // Cabinet insertion dialog.
    IDC_INSERT_TABS = 1155,
    IDC_INSERT_CATALOGS = 1158,
    IDC_INSERT_PANEL_PLACE = 1008,   // the first cabinet panel's own id too
    IDC_INSERT_APPLIANCE_PANEL = 1009,
    IDC_INSERT_SECOND_PANEL = 1010,
    IDC_INSERT_PAD_PLACE = 1104,
    IDC_INSERT_DISTANCES_PLACE = 1109,
    IDC_INSERT_PHOTO = 1042,
    IDC_INSERT_SEARCH = 1134,
    IDC_INSERT_LONG_TEXT = 1094,
    IDC_INSERT_MEASURES = 1099,
    IDC_INSERT_DOORS = 1117,
    IDC_INSERT_MOULDINGS = 1115,
    // Series dialog.
    IDC_SERIES_TABS = 1132,
    IDC_SERIES_PANEL_PLACE = 1008,
    // Series panel.
    IDC_SERIE_SERIES = 1300,
    IDC_SERIE_MODELS = 1301,
    IDC_SERIE_DOOR_KIND = 1160,
    IDC_SERIE_HANDLE_KIND = 1206,
    IDC_SERIE_DOOR_MODEL = 1207,
    IDC_SERIE_HANDLE_MODEL = 1208,
    IDC_SERIE_CABINET_STYLE = 1209,
    IDC_SERIE_DOOR_STYLE = 1302,
    IDC_SERIE_DOOR_PHOTO = 1194,
    IDC_SERIE_HANDLE_PHOTO = 1195,
    IDC_SERIE_CARCASE_LABEL = 1202,
    IDC_SERIE_UNUSED_LIST = 1117,
};
