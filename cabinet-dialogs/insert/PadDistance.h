// The insertion pad's two distance fields (from the wall behind, from the last unit): typed
// lengths, a bare number in the drawing unit; an empty field is no distance.
#pragma once

#include "CString.h"

// False (value untouched) for a text that is not a length ("abc", "1.234,5").
bool ReadPadDistance(const CString& text, double& drawingUnits);
