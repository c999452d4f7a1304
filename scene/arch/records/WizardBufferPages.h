// The pages of the room wizard's buffer, the document the wizard writes as the user goes and
// hands to Vellicor when it finishes. The wizard writes it (wizard/model/WizardBuffer.h) and the
// plan's import reads it (editing/WizardImport.cpp); both find a page here, by its name.
//
//   <Root><P N="1"><I .../></P><P N="2">...</P>...</Root>
//
// A page is a "P" item of the root, its number in "N", its items in its child list "I". The
// numbers are the wire format: they never change. They are not the wizard frame's page numbers:
// the furniture choice, the frame's sixth page, writes buffer page 5, and the rules have no page
// of the frame.
#pragma once

#include "CString.h"
#include "text/NumberText.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

enum class EWizardBufferPage : int
{
    kRules = 0,         // the rules the furnishing answers to ("IDR" items)
    kRoomShape = 1,     // the shape chosen: "Architecture" and the outline "Profile"
    kWalls = 2,         // one item a wall: "Id", "Length", "AutoFurnish", the direction
    kOpeningCounts = 3, // the counts of doors and windows ("Doors", "Windows")
    kOpenings = 4,      // one item a door or window: "Type", "Wall", "Left", "Width", ...
    kFurniture = 5,     // the furniture choice: the series and the elements' placements
};

namespace WizardBufferPages
{
// The page's number as "N" holds it.
inline CString NumberText(EWizardBufferPage page)
{
    return IntToString(static_cast<int>(page));
}

// The page of the root's "P" list; null when the list is missing or holds no such page.
inline CXMLItem* FindPage(const CXMLDataList* pages, EWizardBufferPage page)
{
    return pages ? FindItemByAttribute(pages, L"N", NumberText(page)) : nullptr;
}
} // namespace WizardBufferPages
