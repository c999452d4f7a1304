// Templates and control ids of the mouldings dialog and its counter front dialog.
#pragma once

enum : unsigned int
{
    IDD_DLG_DOOM_MOLDINGS = 1095,
    IDD_DLG_SELECT_CFRONT = 1166,
};

enum : int
{
    // Mouldings dialog: check box, combo box and photo of each kind.
    IDC_MOLD_CROWN_CHECK = 1128,
    IDC_MOLD_CROWN_COMBO = 1116,
    IDC_MOLD_CROWN_PHOTO = 1120,
    IDC_MOLD_COUNTER_CHECK = 1129,
    IDC_MOLD_COUNTER_COMBO = 1118,
    IDC_MOLD_COUNTER_PHOTO = 1047,
    IDC_MOLD_LIGHTRAIL_CHECK = 1126,
    IDC_MOLD_LIGHTRAIL_COMBO = 1121,
    IDC_MOLD_LIGHTRAIL_PHOTO = 1123,
    IDC_MOLD_BASEBOARD_CHECK = 1127,
    IDC_MOLD_BASEBOARD_COMBO = 1125,
    IDC_MOLD_BASEBOARD_PHOTO = 1124,
    IDC_MOLD_COUNTER_FRONT = 1137,
    // Counter front dialog.
    IDC_CFRONT_BACKSPLASH_CHECK = 1130,
    IDC_CFRONT_BACKSPLASH_COMBO = 1119,
    IDC_CFRONT_BACKSPLASH_PHOTO = 1052,
    IDC_CFRONT_FRONT_CHECK = 1131,
    IDC_CFRONT_FRONT_COMBO = 1122,
    IDC_CFRONT_FRONT_PHOTO = 1059,
    // Two buttons of both templates that no dialog shows.
    IDC_MOLD_UNUSED_1 = 1171,
    IDC_MOLD_UNUSED_2 = 1172,
};
