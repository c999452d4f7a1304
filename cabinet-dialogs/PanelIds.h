// Templates, control ids and notification codes of the insertion pad and distances panels.
#pragma once

enum : unsigned int
{
    IDD_DLGCHILD_PAD = 1074,
    IDD_DLGCHILD_DISTANCES = 1083,
};

enum : int
{
    // Pad.
    IDC_PAD_ARROWS_FRAME = 1093,
    IDC_PAD_UP = 1089,
    IDC_PAD_LEFT = 1090,
    IDC_PAD_PREVIEW = 1139,
    IDC_PAD_RIGHT = 1092,
    IDC_PAD_DOWN = 1096,
    IDC_PAD_MULTIPLE = 1111,
    IDC_PAD_MANUAL = 1113,
    IDC_PAD_DISTANCE_FRAME = 1103,
    IDC_PAD_LAST_CAPTION = 1098,
    IDC_PAD_BACK_CAPTION = 1100,
    IDC_PAD_LAST = 1101,
    IDC_PAD_BACK = 1102,
    IDC_PAD_ELEVATION = 1068,
    // Distances panel.
    IDC_DIST_LEFT_ICON = 1025,
    IDC_DIST_RIGHT_ICON = 1027,
    IDC_DIST_FRAME = 1107,
    IDC_DIST_LEFT = 1105,
    IDC_DIST_RIGHT = 1106,
    IDC_DIST_UNDO = 1108,
    IDC_DIST_LIMIT = 1110,
    IDC_DIST_BASE = 1112,
};

// What each button tells the parent dialog.
enum : unsigned int
{
    kPadLeft = 101,
    kPadRight = 102,
    kPadUp = 103,
    kPadDown = 104,
    kPadManual = 105,
    kPadPreview = 106,
    kDistancesTakeBack = 106,
    kDistancesLimit = 107,
    kDistancesPickBase = 108,
};

// Cabinet and appliance list panels.
enum : unsigned int
{
    IDD_DLGCHILD_CABINET = 1153,
    IDD_DLGCHILD_APPLIANCE = 1154,
};

enum : int
{
    IDC_CHILD_VARIANTS = 1097,
    IDC_CHILD_LEFT_SWING = 1151,
    IDC_CHILD_RIGHT_SWING = 1152,
    IDC_CHILD_CABINET_PLACE = 1091,
    IDC_CHILD_APPLIANCE_PLACE = 1008,
    IDC_CHILD_SET_DEFAULT = 1135,
};

// Door panel of the series dialog.
enum : unsigned int
{
    IDD_DLGCHILD_SELECT_DOOR = 1182,
};

enum : int
{
    IDC_DOOR_LIST = 1117,
    IDC_DOOR_MODEL = 1204,
    IDC_DOOR_HANDLE = 1205,
    IDC_DOOR_PHOTO = 1087,
    IDC_DOOR_HANDLE_PHOTO = 1085,
};
