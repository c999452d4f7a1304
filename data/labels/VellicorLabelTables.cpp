/*
 * Binds label keys to control and command ids as static data, and puts the main menu's texts in
 * place. Keys and ids pair by index, and each count is taken from the key array, so an id array
 * needs an entry for each key in the same order. The menu function fetches one group and runs it
 * through three menu tables: the bar by position, the two drop-downs by command id.
 */
#include "labels/VellicorLabelTables.h"

#include <cstddef>

namespace
{
const wchar_t* const k2DColorsKeys[] = {L"IDC_CHECK_NO_APPLY", L"IDOK"};
const int k2DColorsIDs[] = {1093, 1};

const wchar_t* const kInputTextKeys[] = {L"IDF_BACKGROUND", L"IDOK", L"IDCANCEL"};
const int kInputTextIDs[] = {1089, 1, 2};

const wchar_t* const kInsertPillarKeys[] = {L"IDF_MEASURES", L"IDL_HEIGHT",    L"IDL_WIDTH",
                                            L"IDL_DEPTH",    L"IDL_ELEVATION", L"IDOK",
                                            L"IDCANCEL"};
const int kInsertPillarIDs[] = {1060, 1052, 1051, 1062, 1063, 1, 2};

const wchar_t* const kSelectPrintKeys[] = {L"IDC_PRINT_PHOTO", L"IDC_PRINT_REPORT",
                                           L"IDC_PRINT_SETUP", L"IDCANCEL"};
const int kSelectPrintIDs[] = {1031, 1033, 1035, 2};

// These keys have no ids: index 0 names the entry at position 0 and index 1 the one at position 1,
// so their order must follow the bar.
const wchar_t* const kMenuBarKeys[] = {L"IDR_MENU_FILE", L"IDR_MENU_HELP"};
const wchar_t* const kFileMenuKeys[] = {L"ID_FILE_NEW", L"ID_FILE_OPEN", L"ID_FILE_SAVE",
                                        L"ID_FILE_SAVE_AS", L"ID_APP_EXIT"};
const int kFileMenuIDs[] = {57600, 57601, 57603, 57604, 57665};
const wchar_t* const kHelpMenuKeys[] = {L"ID_APP_ABOUT", L"ID_HELP"};
const int kHelpMenuIDs[] = {57664, 57670};

// Takes the array by reference, so N is deduced at compile time (5 for kFileMenuKeys) and a plain
// pointer does not compile.
template <class T, std::size_t N> constexpr int CountOf(T (&)[N])
{
    return static_cast<int>(N);
}
} // namespace

CDlgLabelTable g_Dlg2DColorsLabels(CountOf(k2DColorsKeys), L"Dlg2DColors", k2DColorsKeys,
                                   k2DColorsIDs, L"IDD_DLG_COLORS");
CDlgLabelTable g_DlgInputTextLabels(CountOf(kInputTextKeys), L"DlgInputText", kInputTextKeys,
                                    kInputTextIDs, L"IDD_DLG_INPUT_TEXT");
CDlgLabelTable g_DlgInsertPillarLabels(CountOf(kInsertPillarKeys), L"DlgInsertPillar",
                                       kInsertPillarKeys, kInsertPillarIDs,
                                       L"IDD_DLG_INSERT_PILLAR");
CDlgLabelTable g_DlgSelectPrintLabels(CountOf(kSelectPrintKeys), L"DlgSelectPrint",
                                      kSelectPrintKeys, kSelectPrintIDs, L"IDD_DLG_SELECT_PRINT");

// A const object at namespace scope is local to its source file by default; the extern
// declarations in the header are what let other files link to these three.
const SMenuLabelTable kMenuBarLabels = {CountOf(kMenuBarKeys), kMenuBarKeys, nullptr};
const SMenuLabelTable kFileMenuLabels = {CountOf(kFileMenuKeys), kFileMenuKeys, kFileMenuIDs};
const SMenuLabelTable kHelpMenuLabels = {CountOf(kHelpMenuKeys), kHelpMenuKeys, kHelpMenuIDs};

void ApplyMainMenuLabels(ILabelTarget* menuBar, ILabelTarget* fileMenu, ILabelTarget* helpMenu)
{
    XLabels::CGroup group;
    // With create set the view has a group even when the table lacks it; that new group holds no
    // labels, so the menus keep their captions.
    group.Attach(XLabels::GetGroup(&theLabels, kMainMenuGroup, true));
    ApplyMenuBarLabels(group, menuBar, kMenuBarLabels.count, kMenuBarLabels.keys);
    ApplyMenuLabels(group, kFileMenuLabels.count, kFileMenuLabels.keys, kFileMenuLabels.ids,
                    fileMenu);
    ApplyMenuLabels(group, kHelpMenuLabels.count, kHelpMenuLabels.keys, kHelpMenuLabels.ids,
                    helpMenu);
}
