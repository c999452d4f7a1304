// Texts of plan editing from the UI text table, with the built-in text shown when the table has
// none, and the one question several commands ask before the room is replaced.
#pragma once

#include "CString.h"
#include "labels/XLabels.h"

// The text of key in a group of the table; empty when it has none.
CString GroupText(const wchar_t* group, const wchar_t* key);
// Asks "MSG_LOSE_ARCHITECTURE" with Yes and No; true for Yes.
bool AskLoseArchitecture();
// Asks "MSG_LOSE_ROOM_AND_UNITS" (the room wizard replaces the walls and the units) with Yes and
// No; true for Yes.
bool AskLoseRoomAndUnits();
