// Whether one door or window may be stored in the openings' page: it fits the wall's height and
// length, its width lies within the preferences' limits, it overlaps no stored opening of its wall
// and, where a door is involved, it meets no opening of the neighbouring wall at a shared corner.
#pragma once

#include "CString.h"

class CXMLDataList;
class CXMLItem;
class CXMLWizardBuffer;

// The first failed test's message in `message` and false; true when the opening may be stored.
// `stored` holds the openings stored so far (those with "IsValid" "1" count). Lengths in
// messages are written in the drawing unit.
bool CheckOpening(CXMLWizardBuffer* buffer, bool doorMode, const CXMLItem& opening,
                  const CXMLDataList* stored, CString& message);

// "Puerta 2" / "Ventana 1": the kind word and the opening's "Order".
CString OpeningName(bool doorMode, const CXMLItem& opening);
