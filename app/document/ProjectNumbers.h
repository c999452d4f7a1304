// The numbers of an opened project's tree, checked before the scene is built from it: what is
// not a number, not finite or out of its range (positions within 1 km of the origin, colour
// components from 0 to 255, offsets and angles finite) is left out or given the value the
// program uses instead, and named in a line of notes for the loading message. The room's own
// element ("A") is checked by the room as it loads (CArchitecture::LoadXML).
#pragma once

#include "CString.h"
#include "Collections.h"

class CXMLItem;

// Removes the root's "View", "L", "O" and "C" items that hold a number that is not finite, a
// field that is not a number, a camera position beyond 1 km or a colour component outside 0 to
// 255, and adds one line for each to notes.
void DropUnreadableItems(CXMLItem* projectRoot, CStringArray& notes);
// Gives the root's units ("U", attribute "P") and plan texts ("T", "Pos") whose position is
// not three numbers within 1 km of the origin ("nan", "inf", a word, a number too large) the
// position 0,0,0, and adds one line for each to notes, so the loading message lists them; a
// unit or text without any position, which lands at the origin, gets its line too. The lines
// are in the program's language (the UI text table's "MessageLabels").
void PlaceStrayItemsAtOrigin(CXMLItem* projectRoot, CStringArray& notes);
// Gives the other numbers of units and plan texts that cannot be used the value the program
// uses without them: a unit's rotation ("R", three finite numbers) 0,0,0, its symbol's colour
// offset ("2DColorOffset", a number within 1000 of 0) its class's own, a text's background
// ("BgColor", four components from 0 to 255) opaque white. One line per attribute in notes,
// naming the items that held such a value.
void ReplaceUnusableNumbers(CXMLItem* projectRoot, CStringArray& notes);
// Gives the values of the units' own tables ("Var" items at any depth of a "U") that are
// written as numbers but are not finite ("nan", "inf", "1e999cm") the value 0 in their unit,
// which the table's reader would take silently, and adds one line naming those units to notes.
void ReplaceNonFiniteUnitTableValues(CXMLItem* projectRoot, CStringArray& notes);
// The checks an opened project goes through before its scene is built, in this order:
// DropUnreadableItems, PlaceStrayItemsAtOrigin, ReplaceUnusableNumbers,
// ReplaceNonFiniteUnitTableValues.
void CheckOpenedProject(CXMLItem* projectRoot, CStringArray& notes);
