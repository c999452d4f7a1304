// Where the door and window step proposes an opening the user has not placed yet.
#pragma once

#include "CString.h"

class CXMLDataList;
class CXMLItem;
class CXMLWizardBuffer;

struct SOpeningPlace
{
    CString wall;
    CString left;
};

// The default position (defaultLeft, the step's next start or its preference) puts every new
// opening of the step at the same place; an opening shown after others on its wall would then
// lie on them. So: when the openings before it in the step's list (openings) end on its wall
// past the default position, it is proposed right behind the last of them, if it fits the wall
// there; when it does not, at the end of what already stands on the first following wall (in
// the order of the walls' page, the stored openings of the other kind included) where it fits.
// False, place untouched, when the default position stands (nothing before it on its wall reaches
// past it) or no wall can take it. widthText is the width the opening will get.
bool ProposeOpeningPlace(CXMLWizardBuffer& buffer, const CXMLDataList& openings,
                         const CXMLItem& opening, const CString& defaultLeft,
                         const CString& widthText, SOpeningPlace& place);
