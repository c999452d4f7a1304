// The command ids the view handles (the bars, flyouts and menus send them).
#pragma once

#include "ui/WinTypes.h"

enum : UINT
{
    // Units (plan editor).
    ID_UNIT_INSERT_CABINET = 10020,
    ID_UNIT_INSERT_APPLIANCE = 10034,
    ID_UNIT_INSERT_ACCESSORY = 10037,
    ID_UNIT_ROTATE = 10035,
    ID_UNIT_MOVE = 10038,
    ID_UNIT_MODIFY = 10041,
    ID_UNIT_MODIFY_APPLIANCE = 10043,
    ID_UNIT_MODIFY_ACCESSORY = 10042,
    ID_UNIT_MATERIALS = 10057,
    ID_UNIT_STYLE = 10036,
    // Room (architecture).
    ID_ARCH_DOOR = 10022,
    ID_ARCH_WINDOW = 10023,
    ID_ARCH_WALL_MATERIAL = 10024,
    ID_ARCH_FLOOR_MATERIAL = 10026,
    ID_ARCH_PILLAR = 10048,
    ID_ARCH_EDIT_DOOR = 10051,
    ID_ARCH_EDIT_WINDOW = 10053,
    ID_ARCH_MOVE_DOOR = 10052,
    ID_ARCH_MOVE_WINDOW = 10054,
    ID_EDIT_DELETE = 10027,
    // Display.
    ID_DISPLAY_TEXTURED = 10030,
    ID_DISPLAY_UNTEXTURED = 10031,
    ID_DISPLAY_KEEP_TILES = 10032,
    ID_DISPLAY_LIGHTING = 10117,
    ID_DISPLAY_LIGHTING2 = 10118,
    ID_DISPLAY_BUILTIN_LIGHTS = 10040,
    ID_DISPLAY_DIM_LIGHT = 10119,
    ID_CAMERA_PLACE = 10033,
    ID_CAMERA_PLACE2 = 10116,
    ID_LIGHTS_DIALOG = 10044,
    ID_VIEWS_CHOOSE = 10045,
    ID_VIEWS_SAVE = 10046,
    // The top bar's layers button (the program's own id: the bar sends it on to the view).
    ID_LAYERS_DIALOG = 10061,
    // Plan and project.
    ID_ITEM_LIST = 10047,
    ID_SAVE_PICTURE = 10049,
    ID_NOTHING = 10050,
    ID_TEXT_INSERT = 10055,
    ID_2D_COLORS = 10056,
    ID_PRINT_ESTIMATE = 10060,
    ID_ROOM_WIZARD_NEW = 10021,
    // The framework's printing.
    ID_FILE_PRINT_VIEW = 57607,
    ID_FILE_PRINT_PREVIEW_VIEW = 57609,
    // Handled by the main frame, which calls the view.
    ID_ZOOM_IN = 10105,
    ID_ZOOM_OUT = 10106,
    ID_ROOM_WIZARD = 32771,
    ID_DRAW_WALLS = 32777,
};
