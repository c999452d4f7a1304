// Resource numbers of Vellicor's dialogs, icons and controls.
#pragma once

enum : unsigned int
{
    IDD_DLG_INSERT_PILLAR = 231,
    IDD_DLG_INPUT_TEXT = 259,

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
};
