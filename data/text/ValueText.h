// Points and colours as XML attributes hold them: numbers separated by commas without blanks,
// "." as the decimal point: "x,y,z", "x,y", "a,r,g,b" (integers 0 to 255) and "r,g,b".
#pragma once

#include "CString.h"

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
