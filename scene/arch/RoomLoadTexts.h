// The names and texts of the notes the room's loading adds (CArchitecture::LoadXML), in the
// program's language: the UI text table's "MSG_LOAD_..." keys, with their English when the
// table has none. "name" is what the note is about ("Wall 3", "Door 1 of wall 2").
#pragma once

#include "CString.h"

namespace room_load
{
// "Door 1 of wall 2", "Window 1 of wall 2".
CString OpeningName(bool window, int number, int wallNumber);
CString ProfileName();
CString FloorMaterialName();
CString FloorOutlineName();
// "Wall 1 bump": the bump map of what is named.
CString BumpName(const CString& name);

// A point beyond 1 km or not a number: left out.
CString BeyondLimit(const CString& name);
CString WrongPointCount(const CString& name, int found, int needed);
// An outline of more points than the room takes.
CString OutlineTooLong(const CString& outline, int found);
// A wall's height and thickness, which its points give, out of bounds.
CString NotWallSizes(const CString& wall);
// Height, width and depth out of bounds.
CString NotSizes(const CString& name);
} // namespace room_load
