/*
 * Translates between the stored text of "Var" items and the text a user sees and types in the
 * measures grid. Angles are turned into degrees for showing and into radians for storing, while
 * lengths and plain numbers are parsed and rewritten in one fixed form. A refused text returns
 * before the attribute is written. Grid rows are positions in the result of CollectMeasureVars,
 * and the functions for fixed measures number their rows the same way, so grid and fixed rows must
 * come from the same "Var" list.
 */
#include "MeasuresValues.h"

#include "units/TypedText.h"
#include "text/NumberText.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <cmath>
#include <map>

namespace
{
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;

// A null Var gives an empty type, which matches none of the input types, so IsMeasureVar and
// IsAngleVar answer false for it.
CString TypeOf(const CXMLItem* var)
{
    return var ? var->GetAttribute(L"Type") : CString();
}

bool IsType(const CString& type, const wchar_t* wanted)
{
    return type.CompareNoCase(wanted) == 0;
}

// The measures that are sizes, which only a length above 0 gives: width, an L corner's side
// arm ("InputX2"), depth and height.
bool IsSizeMeasure(const CString& type)
{
    return IsType(type, L"InputX") || IsType(type, L"InputX2") || IsType(type, L"InputY") ||
           IsType(type, L"InputZ");
}

// A size or an elevation (0 or more) typed: its written form, or why it is refused.
MeasureEdit ReadLengthMeasure(const CString& type, const CString& typed, CString& written)
{
    double drawingUnits = 0;
    if (!ParseLengthText(typed, drawingUnits))
        return MeasureEdit::kNotLength;
    // Sizes are tested first: a width of 0 or -5 gives kNotPositive. An elevation skips this test,
    // so 0 is stored and -5 gives kNegative below.
    if (IsSizeMeasure(type) && drawingUnits <= 0)
        return MeasureEdit::kNotPositive;
    if (drawingUnits < 0)
        return MeasureEdit::kNegative;
    // Stored as every reader of the table reads it: "90,5" would be built 90 wide.
    written = FormatLengthText(drawingUnits);
    return MeasureEdit::kStored;
}
} // namespace

// Only the first five letters count, so "InputX2" and "inputq" pass while "VInput" does not.
bool IsMeasureVar(const CXMLItem* var)
{
    const CString type = TypeOf(var);
    return type.GetLength() >= 5 && type.Left(5).CompareNoCase(L"Input") == 0;
}

bool IsAngleVar(const CXMLItem* var)
{
    return TypeOf(var).CompareNoCase(L"InputA") == 0;
}

std::vector<CXMLItem*> CollectMeasureVars(const CXMLDataList* vars)
{
    std::vector<CXMLItem*> shown;
    if (vars)
        for (POSITION pos = vars->GetHeadPosition(); pos;)
            if (CXMLItem* var = vars->GetNext(pos); IsMeasureVar(var))
                shown.push_back(var);
    return shown;
}

// Ten decimals are far finer than the two shown: 30 degrees is stored as "0.5235987756" and still
// shows as "30".
CString FormatRadians(double radians)
{
    CString text;
    text.Format(L"%.10f", radians);
    return text;
}

namespace
{
// The row decides on the conversion, not the item the value came from, so a modification's value
// can be passed with the row it fixes.
CString ShowValueAs(const CXMLItem* row, const CString& value)
{
    if (!IsAngleVar(row))
        return value;
    const double degrees = ReadLeadingDouble(value.Str()) * kDegreesPerRadian;
    // Two decimals without trailing zeros ("30", "45.5"), exact in print for large angles.
    CString text;
    text.Format(L"%.2f", RoundToDecimals(degrees, 2));
    std::wstring& s = text.Str();
    // A finite number has a point and two digits here, so the loop stops at the point at the
    // latest: "30.00" becomes "30." and then "30", keeping its own zero, and "45.50" becomes
    // "45.5".
    while (s.back() == L'0')
        s.pop_back();
    if (s.back() == L'.')
        s.pop_back();
    // A tiny negative angle can round to "-0.00", which the trimming leaves as "-0".
    if (s == L"-0")
        s = L"0";
    return text;
}
} // namespace

CString ShowMeasureValue(const CXMLItem* var)
{
    return ShowValueAs(var, var ? var->GetAttribute(L"Value") : CString());
}

// The attribute is written at one place, at the end, so each early return leaves the Var as it
// was. The Var must not be null.
MeasureEdit StoreMeasureValue(CXMLItem* var, const CString& typed)
{
    const CString type = TypeOf(var);
    CString written = typed;
    if (IsType(type, L"InputA") || IsType(type, L"InputQ"))
    {
        double number = 0;
        if (!ParseNumberText(typed, number))
            return MeasureEdit::kNotNumber;
        // An angle typed as "90" is stored as "1.5707963268".
        written = IsAngleVar(var) ? FormatRadians(number * kRadiansPerDegree)
                                  : NumberToString(number);
    }
    else if (IsSizeMeasure(type) || IsType(type, L"InputE"))
    {
        const MeasureEdit verdict = ReadLengthMeasure(type, typed, written);
        if (verdict != MeasureEdit::kStored)
            return verdict;
    }
    var->SetAttribute(L"Value", written);
    return MeasureEdit::kStored;
}

std::vector<SFixedMeasure> FindFixedMeasures(const CXMLDataList* vars, const CXMLDataList* choice)
{
    std::vector<SFixedMeasure> fixed;
    if (!vars || !choice)
        return fixed;
    // Rows count the shown Vars only: with the types "InputX", "VInput", "InputA" the angle is row
    // 1, although it is third in the list.
    const std::vector<CXMLItem*> rows = CollectMeasureVars(vars);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row)
    {
        const CString type = TypeOf(rows[row]);
        for (POSITION pos = choice->GetHeadPosition(); pos;)
        {
            const CXMLItem* fixing = choice->GetNext(pos);
            if (TypeOf(fixing).CompareNoCase(type) != 0)
                continue;
            // Shown as the row shows its own value: an angle in degrees.
            fixed.push_back({row, ShowValueAs(rows[row], fixing->GetAttribute(L"Value"))});
            // The first Var of the same type wins within one choice.
            break;
        }
    }
    return fixed;
}

std::vector<SFixedMeasure> FindFixedMeasuresOfTabVar(const CXMLItem* tabVar)
{
    // The map lets a later choice overwrite an earlier one and sorts the result by row: row 2
    // fixed first, then rows 0 and 2, gives row 0 and row 2 with the later value.
    std::map<int, CString> byRow;
    const CXMLDataList* vars = tabVar ? tabVar->FindChildList(L"Var") : nullptr;
    const CXMLDataList* mods = tabVar ? tabVar->FindChildList(L"Mod") : nullptr;
    if (mods)
        for (POSITION pos = mods->GetHeadPosition(); pos;)
        {
            // The outer "Mod" is a group and its inner "Mod" items are the choices; choices below
            // a "Front" are not looked at.
            const CXMLDataList* choices = mods->GetNext(pos)->FindChildList(L"Mod");
            if (!choices)
                continue;
            for (POSITION c = choices->GetHeadPosition(); c;)
            {
                const CXMLItem* choice = choices->GetNext(c);
                if (choice->GetAttribute(L"bUse").CompareNoCase(L"1") != 0)
                    continue;
                for (const SFixedMeasure& f : FindFixedMeasures(vars, choice->FindChildList(L"Var")))
                    byRow[f.row] = f.shown;
            }
        }
    std::vector<SFixedMeasure> fixed;
    for (const auto& [row, shown] : byRow)
        fixed.push_back({row, shown});
    return fixed;
}

// Pairs go by position alone, so the copies must keep the order of the list they were made from.
// The shorter list ends the loop.
void WriteBackMeasureCopies(const CXMLDataList* copies, CXMLDataList* vars)
{
    if (!copies || !vars)
        return;
    POSITION target = vars->GetHeadPosition();
    for (POSITION pos = copies->GetHeadPosition(); pos && target;)
    {
        const CXMLItem* copy = copies->GetNext(pos);
        CXMLItem* var = vars->GetNext(target);
        // Both positions have already moved on, so skipping a copy keeps the later pairs aligned.
        if (TypeOf(copy).CompareNoCase(L"VInput") == 0)
            continue;
        var->SetAttribute(L"Value", copy->GetAttribute(L"Value"));
    }
}
