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
};

// The icons of the unit rotation's four buttons (0, 90, 180, 270 degrees) by variant: 0, -1,
// -2 and any other.
inline constexpr unsigned int kUnitRotationIcons[4][4] = {
    {1174, 1175, 1176, 1177},
    {2010, 2015, 2011, 2013},
    {2009, 2014, 2012, 2017},
    {1193, 1192, 1187, 1189},
};
