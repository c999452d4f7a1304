// The values of the measures grid, apart from any window: which "Var" items a user may edit
// (Type beginning with "Input", any case), how an angle ("InputA": stored in radians) is shown
// and stored in degrees, which rows a modification in use fixes, and how the appliance dialog's
// copies go back to their Vars.
#pragma once

#include "CString.h"

#include <vector>

class CXMLDataList;
class CXMLItem;

bool IsMeasureVar(const CXMLItem* var);
bool IsAngleVar(const CXMLItem* var);
// The Vars of the list that the grid shows, in order.
std::vector<CXMLItem*> CollectMeasureVars(const CXMLDataList* vars);

// The text of the value column: an angle in degrees rounded to 2 decimals ("30"), any other
// Var its "Value" as stored.
CString ShowMeasureValue(const CXMLItem* var);
// Radians as the table stores them: 10 decimals, no digit grouping.
CString FormatRadians(double radians);

enum class MeasureEdit
{
    kStored,
    kNotNumber,   // an angle or a number ("InputQ") that is not a number: refused, the Var
                  // keeps its value
    kNotLength,   // a width, depth, height or elevation that is not a length: refused likewise
    kNotPositive, // a width, side arm, depth or height of 0 or less: refused likewise
    kNegative,    // an elevation below 0: refused likewise
};
// A typed text written into the Var's "Value": an angle (either sign) converted into radians;
// a number ("InputQ", stored without a unit) in its written form ("12,5" → "12.5"); a width,
// side arm, depth or height above 0 and an elevation of 0 or more in the written form of the
// length read ("90,5" → "90.5cm"); any other measure as typed.
MeasureEdit StoreMeasureValue(CXMLItem* var, const CString& typed);

// A row fixed by a modification choice in use: the row of the grid and the value shown.
struct SFixedMeasure
{
    int row = -1;
    CString shown;
};
// For each shown Var that a Var of the choice's list (same Type, any case) fixes: its row and
// that Var's value shown as the row shows values (an angle in degrees).
std::vector<SFixedMeasure> FindFixedMeasures(const CXMLDataList* vars, const CXMLDataList* choice);
// Every choice in use ("bUse" "1") of every "Mod" of the TabVar, in order; a later one replaces
// an earlier one's value on the same row.
std::vector<SFixedMeasure> FindFixedMeasuresOfTabVar(const CXMLItem* tabVar);

// The appliance dialog's copies (made from the Var list in order) back into their own Vars, by
// position; Type "VInput" copies are not written.
void WriteBackMeasureCopies(const CXMLDataList* copies, CXMLDataList* vars);
