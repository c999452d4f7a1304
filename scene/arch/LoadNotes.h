// The lines of the loading message: items of one kind named together ("Walls 1, 2 and 5"), so
// that a project whose every wall holds the same fault gives one line, not one per wall.
#pragma once

#include "CString.h"
#include "Collections.h"

#include <vector>

// "Wall 3" for one number, "Walls 1, 2 and 5" for more (the noun takes an "s"); past ten
// numbers the rest are counted: "Walls 1, 2, ..., 10 and 190 more".
CString NameNumberedItems(const CString& noun, const std::vector<int>& numbers);
// The notes into grouped, with those of the form "<Noun> <number>: <what>" that say the same
// what joined into one line at the place of the first; every other note stays as it is, in its
// place.
void GroupNumberedNotes(const CStringArray& notes, CStringArray& grouped);
