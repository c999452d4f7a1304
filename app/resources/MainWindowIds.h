// Resource numbers of Vellicor's main window: menu, bars, flyouts, start dialog, About box, and
// the control ids of their templates.
#pragma once

enum : unsigned int
{
    IDR_MAINFRAME = 128, // menu, accelerators, document string, application icon
    IDD_ABOUTBOX = 100,
    IDD_BAR_RIGHT = 156,
    IDD_BAR_BOTTOM = 161,
    IDD_BAR_LEFT = 192,
    IDD_BAR_TOP = 193,
    IDD_TOOL_INSERT = 190,
    IDD_TOOL_PROJECT = 195,
    IDD_TOOL_ARCH = 196,
    IDD_TOOL_PAINT = 200,
    IDD_TOOL_VIEWS = 226,
    IDD_TOOL_EDIT = 247,
    IDD_TOOL_EDIT_ARCH = 253,
    IDD_DLG_ENTRY = 242,

    // Bar pictures ("BITMAP") and flyout / start dialog icons ("ICON") carry the numbers the
    // tables of the bars and flyouts name; these are the ones code refers to by name.
    IDB_VIEW_2D = 172, // the 2D / 3D button in the plan
    IDB_VIEW_3D = 171, // ... and in 3D
    IDI_FILM = 243,
    IDI_QUESTION = 244,
    IDI_CART = 245,
};

enum : unsigned int
{
    // Commands of the bars and flyouts (besides the framework's).
    ID_CAMERA_MOVE_RIGHT = 10101,
    ID_CAMERA_MOVE_LEFT = 10102,
    ID_CAMERA_ROTATE_RIGHT = 10103,
    ID_CAMERA_ROTATE_LEFT = 10104,
    ID_CAMERA_ZOOM_IN = 10105,
    ID_CAMERA_ZOOM_OUT = 10106,
    ID_CAMERA_HOME = 10107,
    ID_CAMERA_MOVE_UP = 10111,
    ID_CAMERA_MOVE_DOWN = 10112,
    ID_CAMERA_ROTATE_UP = 10113,
    ID_CAMERA_ROTATE_DOWN = 10114,
    ID_ROOM_WIZARD = 32771,
    ID_NOTHING = 32774,
    ID_DRAW_WALLS = 32777,
    ID_INSERT_CABINET = 10020,
    ID_INSERT_DOOR = 10022,
    ID_INSERT_WINDOW = 10023,
    ID_WALL_MATERIAL = 10024,
    ID_FLOOR_MATERIAL = 10026,
    ID_DELETE = 10027,
    ID_CHANGE_VIEW = 10033,
    ID_INSERT_APPLIANCE = 10034,
    ID_ROTATE = 10035,
    ID_CHANGE_STYLE = 10036,
    ID_INSERT_ACCESSORY = 10037,
    ID_MOVE = 10038,
    ID_EDIT_UNIT = 10041,
    ID_EDIT_ACCESSORY = 10042,
    ID_EDIT_APPLIANCE = 10043,
    ID_LIGHTS = 10044,
    ID_LOAD_VIEW = 10045,
    ID_SAVE_VIEW = 10046,
    ID_LAYERS = 10061, // the layers button's command, sent on to the view
    ID_ITEM_LIST = 10047,
    ID_INSERT_PILLAR = 10048,
    ID_SAVE_IMAGE = 10049,
    ID_EDIT_DOOR = 10051,
    ID_MOVE_DOOR = 10052,
    ID_EDIT_WINDOW = 10053,
    ID_MOVE_WINDOW = 10054,
    ID_TEXT = 10055,
    ID_2D_COLORS = 10056,
    ID_UNIT_MATERIALS = 10057,
};

enum : int
{
    // Top bar buttons.
    IDC_TOP_PROJECT = 1000,
    IDC_TOP_ARCH = 1001,
    IDC_TOP_INSERT = 1003,
    IDC_TOP_CHANGE = 1006,
    IDC_TOP_MOVE = 1009,
    IDC_TOP_ROTATE = 1012,
    IDC_TOP_DELETE = 1016,
    IDC_TOP_VIEW = 1020,
    IDC_TOP_PAINT = 1022,
    IDC_TOP_ONOFF = 1024,
    IDC_TOP_LIGHTS = 1026,
    IDC_TOP_VIEWS = 1028,
    IDC_TOP_PLACEHOLDER1 = 1032,
    IDC_TOP_ESTIMATE = 1034,
    IDC_TOP_PLACEHOLDER2 = 1038,
    IDC_TOP_EDIT_ARCH = 1088,
    IDC_TOP_TEXT = 1089,
    // Bottom bar.
    IDC_BOTTOM_MOVE_LEFT = 1005,
    IDC_BOTTOM_MOVE_RIGHT = 1008,
    IDC_BOTTOM_ROTATE_LEFT = 1011,
    IDC_BOTTOM_ROTATE_RIGHT = 1013,
    IDC_BOTTOM_TAB = 1017,
    IDC_BAR_SLIDER = 1019,
    IDC_BOTTOM_ZOOM_IN = 1021,
    IDC_BOTTOM_ZOOM_OUT = 1023,
    IDC_BOTTOM_PLUS = 1025,
    IDC_BOTTOM_MINUS = 1027,
    IDC_BOTTOM_HOME = 1029,
    // Right bar.
    IDC_RIGHT_ROTATE_UP = 1002,
    IDC_RIGHT_ROTATE_DOWN = 1004,
    IDC_RIGHT_MOVE_UP = 1007,
    IDC_RIGHT_MOVE_DOWN = 1010,
    IDC_RIGHT_PERSPECTIVE = 1015,
    IDC_RIGHT_LIGHTS = 1018,
    IDC_RIGHT_IMAGE1 = 1036,
    IDC_RIGHT_IMAGE2 = 1039,
    // Flyout buttons, in order.
    IDC_TOOL_BUTTON1 = 1001,
    IDC_TOOL_BUTTON2 = 1003,
    IDC_TOOL_BUTTON3 = 1006,
    IDC_TOOL_BUTTON4 = 1009,
    IDC_TOOL_BUTTON5 = 1012,
    // Start dialog: titles and texts 1076 to 1083, button places 1084 to 1087.
    IDC_ENTRY_FRAME = 1075,
    IDC_ENTRY_TITLE1 = 1076,
    IDC_ENTRY_BUTTON1 = 1084,
    // About box.
    IDC_ABOUT_ICON = 1090,
    IDC_ABOUT_VERSION = 1091,
    IDC_ABOUT_COPYRIGHT = 1092,
};
