// What the room shape, the counts and the door and window steps read from and write into the
// wizard buffer, apart from their windows.
#pragma once

#include "CString.h"

class CXMLDataList;
class CXMLItem;
class CXMLWizardBuffer;

// The room shape's page: the chosen shape, as its index in the shapes file and a copy of its
// profile. A shape other than the one stored before empties the walls' page: its walls belong to
// the old shape.
void StoreShape(CXMLWizardBuffer& buffer, int index, const CXMLItem& profile);

// The opening counts' page. A count is typed in digits only; an empty box counts 0.
struct SOpeningCounts
{
    CString doors = L"0";
    CString windows = L"0";
    bool doorsWanted = false;
    bool windowsWanted = false;
};
// The texts the boxes show: the preferences' "nr_doors" and "nr_windows", then the opening counts'
// page's.
void ReadOpeningCounts(CXMLWizardBuffer& buffer, bool havePreferences, SOpeningCounts& counts);
// Checks (unless going back: each count in digits, "2,5" and "abc" refused with the
// framework's whole-number message; then at most 4 of each, doors first), sets the wanted
// flags, removes the openings of a kind whose count is 0 from the openings' page and writes the
// opening counts' page as typed.
bool StoreOpeningCounts(CXMLWizardBuffer& buffer, SOpeningCounts& counts, bool goingBack,
                        CString& message);
// Removes every item whose "Type" equals the type (without regard to case).
void RemoveItemsOfType(CXMLDataList* list, const CString& type);

// The openings' page, one kind at a time ("Door" or "Window").
// The openings of the kind from 1 to the count of the opening counts' page: the stored one of that
// "Order", else a new one on the default wall with "0" sizes.
void BuildOpeningList(CXMLWizardBuffer& buffer, const CString& type, int count,
                      const CString& defaultWall, CXMLDataList& openings);
// Removes from the openings' page the kind's openings of "Order" 1 to 4.
void RemoveStoredOpenings(CXMLWizardBuffer& buffer, const CString& type);
// Puts the openings back into the openings' page: checked unless going back ("IsValid" "1", or "0"
// when going back). On a failed check the kind's openings leave the openings' page again and the
// message is set. nextStart becomes the right end of the last opening stored ("0cm" going back).
bool StoreOpeningList(CXMLWizardBuffer& buffer, bool doorMode, const CXMLDataList& openings,
                      bool goingBack, CString& nextStart, CString& message);
// The preview's items of the openings: each with the start of its wall walked along the
// profile ("WallPosX", "WallPosY"), the wall's "Vx", "Vy" and "WallLength". An opening whose
// wall is not in the profile gets no item. An empty type keeps each opening's own "Type".
void BuildPreviewOpenings(CXMLWizardBuffer& buffer, const CString& type,
                          const CXMLDataList& openings, CXMLDataList& preview);
// The position that centres an opening of that width on the wall ("105cm" for 90 on 300).
CString CentredLeft(const CXMLItem& wall, const CString& widthText);

class CXMLWizardFurniture;
// The rules' page at the start of a full run: the first manufacturer's rules, each with its first
// option's "ID" (a rule of two options or more) or its own (a yes/no rule).
void BuildDefaultRules(CXMLWizardBuffer& buffer, CXMLWizardFurniture& rules);
