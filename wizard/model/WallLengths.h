// The wall lengths step: one row per wall of the chosen shape that has a length, checked and
// written into the walls' page of the wizard buffer, with a closing wall computed for a shape whose
// last wall has no length.
#pragma once

#include "CString.h"

#include <vector>

class CXMLDataList;
class CXMLWizardBuffer;

struct SWallRow
{
    CString id;
    CString length; // as shown or typed
};

// The rows of the profile's points in profile order: points with a length and not a computed
// closing wall ("AutoWall" "1"). A walls' page item of the same "Id" wins and is written back onto
// the point. Lengths are shown in the drawing unit rounded to the decimals.
std::vector<SWallRow> FillWallRows(CXMLDataList* points, const CXMLDataList* wallItems,
                                   int decimals);
// Writes a typed length onto the profile point of that Id ("Length" and the localized form),
// as WrittenWallLength writes it. False when no point has the Id.
bool SetWallLength(CXMLDataList* points, const CString& id, const CString& typed);
// True for a typed length ("90,5", "2.5m"; not "abc", "", "1.234,5").
bool IsLengthText(const CString& text);
// A typed length in its normal form, the number read in the unit typed ("2,5 m" → "2.5m",
// "90,5" → "90.5cm"); a text that is not a length as typed, so that Next can refuse it.
CString WrittenWallLength(const CString& typed);

// Checks the rows (unless going back) and writes the walls' page. On a failed check: the message,
// the row to put the focus on, false, and nothing written. False without a message when the buffer
// has no profile.
bool StoreWallRows(CXMLWizardBuffer& buffer, const std::vector<SWallRow>& rows, bool goingBack,
                   CString& message, int& failedRow);
