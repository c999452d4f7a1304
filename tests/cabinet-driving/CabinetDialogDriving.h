// Driving the cabinet insertion dialog through the layer's drivers as a user does: an entry
// chosen in the cabinet browser by its group and name, a width and a hinge, and the buttons of
// the insertion pad. Each step fails the running test when what it looks for is not there.
#pragma once

#include "ui/Dialog.h"
#include "ui/ModalDriver.h"

namespace cabinet_driving
{
// Control ids as the user meets them.
enum : int
{
    kSearch = 1134,
    kMeasures = 1099,
    kDoors = 1117,
    kMouldings = 1115,
    kGroups = 1024,  // first level of the cabinet browser (a combo box)
    kEntries = 1025, // second level: the entries as photos
    kWidths = 1097,
    kLeftSwing = 1151,
    kPadLeft = 1090,
    kPadRight = 1092,
    kPadManual = 1113,
    kCabinetTabs = 1155, // the tab strip: first and second cabinet, then the appliances
};

// The shown child dialog of the window that holds the control; null when none does.
CDialog* ChildWith(CWnd& parent, int control);
// The panel the dialog laid over a placeholder: the window right after it.
CDialog& PanelOver(CDialog& dialog, int placeholder);
// The index of the entry of a list or combo box with exactly this text; -1 when none.
int IndexOf(CWnd* box, const wchar_t* text);
// The entry with this text chosen in the dialog's list or combo box.
bool Choose(CDialogDriver& d, int id, const wchar_t* text);
// An entry of the cabinet browser: its group in the first level, then the entry by its name.
void ChooseEntry(CDialogDriver& d, const wchar_t* group, const wchar_t* name);
// Base units, "Base unit, one door", 40 cm, left hinge (the names in the language shown).
void ChooseBaseUnitOneDoor(CDialogDriver& d, const wchar_t* group = L"Base units",
                           const wchar_t* name = L"Base unit, one door");
// The entry with this name clicked in the list control of the dialog's shown panel that holds
// the list (a browser's photo list).
void ClickListEntry(CDialogDriver& d, int list, const wchar_t* name);
// The entry with this text clicked in the dialog's own list control, as a user clicks it.
void ClickEntry(CDialogDriver& d, int list, const wchar_t* text);
// The second cabinet switched on by the tick at the left edge of its tab.
void SwitchSecondCabinetOn(CDialogDriver& d);
// A button of the insertion pad.
void ClickPad(CDialogDriver& d, int button);
} // namespace cabinet_driving
