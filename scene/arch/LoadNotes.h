// The lines of the loading message: items of one kind named together ("Walls 1, 2 and 5"), so
// that a project whose every wall holds the same fault gives one line, not one per wall. The
// nouns and joining words are the UI text table's, in the program's language.
#pragma once

#include "CString.h"
#include "Collections.h"

#include <vector>

// The kinds of item a loading note names by their number in the project.
enum class ELoadNoun
{
    kWall,
    kPillar,
    kUnit,
    kText,
    kView,
    kLight,
    kLayer,
    kPlanColour,
};

// "Wall 3": the item's noun and its number.
CString NameLoadItem(ELoadNoun noun, int number);
// "Wall 3" for one number, "Walls 1, 2 and 5" for more; past ten numbers the rest are counted:
// "Walls 1, 2, ..., 10 and 190 more".
CString NameNumberedItems(ELoadNoun noun, const std::vector<int>& numbers);
// The notes into grouped, with those of the form "<Noun> <number>: <what>" that say the same
// what joined into one line at the place of the first; every other note, and one whose noun is
// none of the nouns above, stays as it is, in its place.
void GroupNumberedNotes(const CStringArray& notes, CStringArray& grouped);
