// Points and colours as XML attributes hold them: numbers separated by commas without blanks,
// "." as the decimal point: "x,y,z", "x,y", "a,r,g,b" (integers 0 to 255) and "r,g,b".
#pragma once

#include "CString.h"

#include <vector>

#include <SColor.h>
#include <vector2d.h>
#include <vector3d.h>

// Each coordinate by FormatNumberDecimals with the given decimals: "1.5,0,240".
CString VectorToString(int decimals, const irr::core::vector3df& point);
// "1,2,3" gives (1, 2, 3); "1,2" gives (1, 0, 2); a text without a comma gives (0, 0, 0).
irr::core::vector3df StringToVector(const CString& text);

CString Vector2DToString(int decimals, const irr::core::vector2df& point);
// "x,y"; a text without a comma gives (0, 0).
irr::core::vector2df StringToVector2D(const CString& text);

// "a,r,g,b" as decimal integers; opaque white is "255,255,255,255".
CString ColorToString(const irr::video::SColor& color);
// Fills the colour from "a,r,g,b", each number taken modulo 256; a text without a comma
// leaves the colour as it was.
void StringToColor(const CString& text, irr::video::SColor& color);
// "r,g,b" as floating-point components with alpha 1; a text without a comma gives black.
irr::video::SColorf StringToColorf(const CString& text);

// The comma-separated numbers of a text ("1.5,0,240"; a unit may follow a number, "200cm"),
// checked as a reader of stored files must: true when every field starts with a number as
// written (white space, a sign, digits with "." and an optional exponent; not "nan", "inf", a
// word or nothing) whose value is finite as the engine's single-precision numbers hold it.
// values receives one number per field, also when false (0 for a field that is not a number).
bool ReadNumberFields(const CString& text, std::vector<double>& values);
// ReadNumberFields for a text of exactly count fields.
bool HasNumberFields(const CString& text, std::size_t count, std::vector<double>& values);
