// Resource numbers of Vellicor's dialogs, icons and controls.
#pragma once

enum : unsigned int
{
    IDD_DLG_INSERT_PILLAR = 231,
    IDD_DLG_INPUT_TEXT = 259,
    IDD_DLG_ONOFF = 186,
    IDD_DLG_LIGHTS = 209,
    IDD_DLG_VIEWS = 224,
    IDD_DLG_COLORS = 264,
    IDD_DLG_SELECT_PRINT = 180,
    IDD_DLG_LIST_EXPORT = 239,

    // Bulb strips of 25-pixel images on magenta: 0 off, 1 on.
    IDB_BULBS_ONOFF = 187,  // white and yellow
    IDB_BULBS_LIGHTS = 211, // grey and yellow
    IDI_ERASER = 136,
    IDI_MOVE = 167,        // four arrows, 32 x 32
    IDI_BULB_DIM = 214,
    IDI_BULB_BRIGHT = 215,

    IDI_ESTIMATE = 177,    // a printed form
    IDI_SPREADSHEET = 240, // a spreadsheet document
    IDI_OK = 212,     // a green tick, 16 x 16
    IDI_CANCEL = 181, // a red cross, 16 x 16
    // The four background colours of a plan text.
    IDI_TEXT_YELLOW = 260,
    IDI_TEXT_CYAN = 261,
    IDI_TEXT_RED = 262,
    IDI_TEXT_GREEN = 263,
};

enum : int
{
    // Text input dialog.
    IDC_INPUT_TEXT = 1043,
    IDC_INPUT_COLOR_FRAME = 1089,
    IDC_INPUT_YELLOW = 1090,
    IDC_INPUT_CYAN = 1091,
    IDC_INPUT_RED = 1092,
    IDC_INPUT_GREEN = 1094,
    // Pillar measures dialog.
    IDC_PILLAR_WIDTH = 1045,
    IDC_PILLAR_DEPTH = 1048,
    IDC_PILLAR_ELEVATION = 1050,
    IDC_PILLAR_WIDTH_LABEL = 1051,
    IDC_PILLAR_HEIGHT_LABEL = 1052,
    IDC_PILLAR_MEASURES = 1060,
    IDC_PILLAR_HEIGHT = 1061,
    IDC_PILLAR_DEPTH_LABEL = 1062,
    IDC_PILLAR_ELEVATION_LABEL = 1063,
    // Grids of the layers, lights and 2D colours dialogs.
    IDC_GRID = 1040,
    IDC_LIGHT_MOVE = 1041,
    IDC_LIGHT_SLIDER = 1019,
    IDC_LIGHT_TEXT = 1095,
    IDC_LIGHT_BULB_DIM = 1096,
    IDC_LIGHT_BULB_BRIGHT = 1097,
    IDC_CHECK_NO_APPLY = 1093,
    // Saved views dialog.
    IDC_VIEWS_LIST = 1042,
    IDC_VIEWS_NAME = 1043,
    IDC_VIEWS_DELETE = 3,

    // The print choice.
    IDC_PRINT_PHOTO = 1031,
    IDC_PRINT_REPORT = 1033,
    IDC_PRINT_SETUP = 1035,
    IDC_PRINT_FRAME_KIND = 1030,
    IDC_PRINT_FRAME_SETUP = 1034,
    // The list of items.
    IDC_LIST_GRID = 1040,
    IDC_LIST_TEXT = 1071,
    IDC_LIST_SPREADSHEET = 1069,
    IDC_LIST_ESTIMATE = 1070,
};
