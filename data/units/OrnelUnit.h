// Lengths with units: "60cm", "2.5m", "0.001mm", "24i" (inches), "120u" (drawing units).
// All geometry is held in drawing units; g_dMeterToUnit (drawing units per metre, 100 by
// default, so one drawing unit is one centimetre) sets their size. A length read from text
// becomes drawing units through GetDrawingValue; a length is written as its number followed by
// its unit's symbol (Format).
#pragma once

#include "CString.h"

#include <cstdint>

// Unit codes, as stored in files and passed between the deliverables.
enum LengthUnit : std::int32_t
{
    kUnitDrawing = 0,    // "u": the unit of the drawing scale
    kUnitMillimetre = 1, // "mm"
    kUnitCentimetre = 2, // "cm"
    kUnitMetre = 3,      // "m"
    kUnitInch = 4,       // "i"
};

class COrnelUnit
{
public:
    // 0 in the unit of the drawing scale, like an empty text.
    COrnelUnit();
    explicit COrnelUnit(const CString& text);
    COrnelUnit(double value, std::int32_t unit) : m_dValue(value), m_nUnit(unit) {}
    virtual ~COrnelUnit() = default;
    COrnelUnit(const COrnelUnit&) = default;
    COrnelUnit& operator=(const COrnelUnit&) = default;

    // Never fails: the unit comes from the last character ("mm", "cm", "m", "i", "u", any other
    // character meaning the drawing unit); the value is the number the text starts with, 0 when
    // it starts with none. "10in" is 10 drawing units, "2,5m" is 2 metres.
    void Parse(const CString& text);
    // False for a text that Parse reads without failing but that holds no usable length: a
    // number beyond the double range ("1e400", "-1e400cm"), an infinity or not-a-number as
    // other programs write them ("inf", "-Infinity", "NaN", "infcm"), or a length too large
    // for drawing units ("1e307m"). Every other text is finite, names and the empty text too.
    static bool IsFiniteLength(const CString& text);
    // The length converted into drawing units.
    double GetDrawingValue() const;
    // The number as written followed by the unit's symbol: "60cm", "0.5m", "12u".
    CString Format() const;

    double m_dValue = 0.0;    // the number as written
    std::int32_t m_nUnit = 0; // a LengthUnit code
};

// "u", "mm", "cm", "m", "i"; an empty text for any other code.
CString GetUnitSymbol(std::int32_t unit);
// "mm", "cm", "m", "i" without regard to case; 0 for anything else.
std::int32_t ParseUnitSymbol(const CString& symbol);
// "millimeters", "centimeters", "meters", "inches" without regard to case; 0 for anything else.
std::int32_t ParseUnitName(const CString& name);

// The unit that one drawing unit equals: 1000 per metre is millimetres, 100 centimetres,
// 1 metres, strictly between 39.37 and 39.38 inches, anything else 0 (no named size).
std::int32_t GetDrawingUnit();
CString GetDrawingUnitSymbol();
// The drawing scale in use: g_dMeterToUnit, or the default of 100 while it holds something
// that cannot be a scale (0, negative, not finite), so no length is ever divided by 0.
double GetMeterToUnit();

// The value converted from one unit code to another; a target of 0 means the drawing unit.
// Codes outside 0 to 4 leave the value unchanged.
double ConvertLength(std::int32_t fromUnit, double value, std::int32_t toUnit);
