// Resource numbers of the library's dialogs: their templates (LibraryDialogTemplates.cpp) and
// the icons and bitmaps the deliverable's resources provide for them.
#pragma once

enum : unsigned int
{
    // Templates.
    IDD_DLG_ROTATE = 1030,
    IDD_DLG_MOVE = 1057,
    IDD_DLG_BWPIDE = 1063,
    IDD_DLG_UNIT_ROTATION = 2002,
    IDD_DLG_SELECT_PHOTO = 1005,
    IDD_DLG_ORNEL_INSERT = 1017,
    IDD_DLGCHILD_LEVELS_INSERT = 1019,
    IDD_DLG_ORNEL_MEASURES = 1021,
    IDD_DLG_YESNO_MODIFICATION = 1170,

    // Bitmaps: the plan and height pictures of the move dialog, the rotate dialog's picture.
    IDB_MOVE_PLAN = 1050,
    IDB_MOVE_HEIGHT = 1055,
    IDB_ROTATE = 1032,

    // Icons (32 x 32): up and down arrows, the two senses of a turn, the unit rotation's hint.
    IDI_ARROW_UP = 1048,
    IDI_ARROW_DOWN = 1043,
    IDI_TURN_POSITIVE = 1038,
    IDI_TURN_NEGATIVE = 1036,
    IDI_UNIT_ROTATION_HINT = 1173,
};

// Control ids.
enum : int
{
    // Move dialog.
    IDC_MOVE_PLAN_PLACE = 1034,
    IDC_MOVE_HEIGHT_PLACE = 1035,
    IDC_MOVE_DISTANCE = 1049,
    IDC_MOVE_PLAN_UP = 1033,
    IDC_MOVE_PLAN_DOWN = 1041,
    IDC_MOVE_PLAN_LEFT = 1037,
    IDC_MOVE_PLAN_RIGHT = 1039,
    IDC_MOVE_HEIGHT_UP = 1044,
    IDC_MOVE_HEIGHT_DOWN = 1046,
    // Rotate dialog.
    IDC_ROTATE_PICTURE_PLACE = 1026,
    IDC_ROTATE_NEGATIVE = 1028,
    IDC_ROTATE_POSITIVE = 1031,
    IDC_ROTATE_ANGLE = 1318,
    // Unit rotation dialog.
    IDC_UNIT_ANGLE = 1188,
    IDC_UNIT_HIDDEN = 1191,
    IDC_UNIT_0 = 1179,
    IDC_UNIT_90 = 1181,
    IDC_UNIT_180 = 1183,
    IDC_UNIT_270 = 1185,
    // Prompt dialog.
    IDC_PROMPT_TEXT = 1073,
    IDC_PROMPT_VALUE = 1188,
    // Photo choice dialog.
    IDC_SELECT_PHOTO_LIST = 1001,
    // Decoration insertion dialog.
    IDC_ORNEL_BROWSER_PLACE = 1003,
    IDC_ORNEL_PAD_PLACE = 1104,
    IDC_ORNEL_DISTANCES_PLACE = 1006,
    IDC_ORNEL_PHOTO = 1042,
    IDC_ORNEL_REFERENCE_FRAME = 1304,
    IDC_ORNEL_SEARCH = 1054,
    IDC_ORNEL_MEASURES = 1014,
    IDC_ORNEL_DESCRIPTION = 1010,
    IDC_ORNEL_UNUSED = 1000,
    // Decoration measures dialog.
    IDC_MEASURES_REFERENCE = 1000,
    IDC_MEASURES_FRAME = 1016,
    IDC_MEASURES_WIDTH_CAPTION = 1164,
    IDC_MEASURES_DEPTH_CAPTION = 1020,
    IDC_MEASURES_HEIGHT_CAPTION = 1167,
    IDC_MEASURES_ELEVATION_CAPTION = 1168,
    IDC_MEASURES_WIDTH = 1022,
    IDC_MEASURES_DEPTH = 1024,
    IDC_MEASURES_HEIGHT = 1310,
    IDC_MEASURES_ELEVATION = 1029,
    IDC_MEASURES_UNIT = 1018,
    // Question dialog.
    IDC_QUESTION_MESSAGE = 1186,
    IDC_QUESTION_THIRD = 1136,
};

// The icons of the unit rotation's four buttons (0, 90, 180, 270 degrees) by variant: 0, -1,
// -2 and any other.
inline constexpr unsigned int kUnitRotationIcons[4][4] = {
    {1174, 1175, 1176, 1177},
    {2010, 2015, 2011, 2013},
    {2009, 2014, 2012, 2017},
    {1193, 1192, 1187, 1189},
};

// Door and window dialogs.
enum : unsigned int
{
    IDD_DLG_ARQ_WINDOW = 134,
    IDD_DLG_ARQ_DOOR = 135,
};
enum : int
{
    IDC_ARQ_MEASURES_FRAME = 217,
    IDC_ARQ_WIDTH_CAPTION = 1164,
    IDC_ARQ_HEIGHT_CAPTION = 1167,
    IDC_ARQ_ELEVATION_CAPTION = 1168,
    IDC_ARQ_DOOR_WIDTH = 1023,
    IDC_ARQ_WINDOW_WIDTH = 1012,
    IDC_ARQ_HEIGHT = 1138,
    IDC_ARQ_ELEVATION = 1072,
    IDC_ARQ_PHOTO = 1042,
    IDC_ARQ_MODELS_FRAME = 220,
    IDC_ARQ_TYPES = 206,
};

// Architecture material dialog.
enum : unsigned int
{
    IDD_DLG_ARQ_MATERIAL = 1303,
};
enum : int
{
    IDC_MAT_APPLY_ALL = 1069,
    IDC_MAT_LIBRARY = 1312,
    IDC_MAT_LIST = 1311,
    IDC_MAT_ANGLE = 1318,
    IDC_MAT_LINES = 1319,
    IDC_MAT_TABS = 1313,
    IDC_MAT_MEASURES = 1314,
    IDC_MAT_HIDDEN_BUTTON = 1321,
    IDC_MAT_OK = 1320,
    IDC_MAT_ANGLE_CAPTION = 1198,
    IDC_MAT_MEASURES_CAPTION = 215,
    IDC_MAT_HEIGHT_CAPTION = 1167,
    IDC_MAT_HEIGHT = 1310,
    IDC_MAT_FIXED = 1315,
    IDC_MAT_FIXED_X = 1316,
    IDC_MAT_FIXED_Y = 1317,
};

// Material picker.
enum : unsigned int
{
    IDD_DLG_SELECT_MATERIAL = 1325,
};
enum : int
{
    IDC_SELECT_MATERIAL_TABS = 1132,
    IDC_SELECT_MATERIAL_LIST = 1001,
};
