/*
 * Trims the typed text, reads blank as zero and leaves the rest to ParseLengthText.
 */
#include "PadDistance.h"

#include "units/TypedText.h"

bool ReadPadDistance(const CString& text, double& drawingUnits)
{
    CString trimmed = text;
    trimmed.Trim();
    if (trimmed.IsEmpty())
        return drawingUnits = 0, true;
    return ParseLengthText(trimmed, drawingUnits);
}
