// The text bindings of Vellicor's own dialogs and main menu. The dialogs apply theirs when they
// initialise; the main frame applies the menu tables when it is made.
#pragma once

#include "labels/DlgLabelTable.h"

extern CDlgLabelTable g_Dlg2DColorsLabels;     // "Dlg2DColors"
extern CDlgLabelTable g_DlgInputTextLabels;    // "DlgInputText"
extern CDlgLabelTable g_DlgInsertPillarLabels; // "DlgInsertPillar"
extern CDlgLabelTable g_DlgSelectPrintLabels;  // "DlgSelectPrint"

// The menu tables of the group "MainMenu".
inline constexpr const wchar_t* kMainMenuGroup = L"MainMenu";
extern const SMenuLabelTable kMenuBarLabels;  // by position: File, Help
extern const SMenuLabelTable kFileMenuLabels; // the first drop-down, by command
extern const SMenuLabelTable kHelpMenuLabels; // the second drop-down, by command

// Takes the group "MainMenu" of theLabels (made in memory when the table lacks it) and puts its
// texts on the menu bar and its File and Help drop-downs.
void ApplyMainMenuLabels(ILabelTarget* menuBar, ILabelTarget* fileMenu, ILabelTarget* helpMenu);
