// Reference IDs (the manufacturer's article codes) of kitchen catalog entries: one per width
// variant ("X_" n with "ID_" n, "ID_" n "_", or "ID_" n "L"/"R" for left and right hinges), or
// composed from "Coding_" order "_" type attributes and the entry's variables.
//
// Coding parts are put in the order of their numbers: "Coding_2_T" before "Coding_10_T".
// Orders that are whole numbers come first, by value ("01" and "1" are equal by value and then
// ordered as texts, so "01" before "1"); other orders ("A", "1b") follow, ordered as texts
// without regard to case; parts of the same order are ordered by type.
#pragma once

#include "CString.h"

class CXMLDataList;
class CXMLItem;

// The "Coding_" attributes of the item and of its "I" ancestors (a nearer item's attribute of
// a name wins; empty values skipped), as transient "Coding" items appended to list in the
// order above ("OldAttributeName", "Order", "Type", "Value" unescaped, "Pos" the level).
void CollectCodingItems(const CXMLItem* entry, CXMLDataList* list);
// The ID made of the Coding items' parts, in order: "V" parts from the width or the variables
// (a part that cannot be worked out gives "?"), "T" and other types as written, "HL"/"HR"
// only for the left or right variant of an entry with hinge variants.
CString ComposeReferenceID(const CXMLDataList* codings, CXMLDataList* vars, bool hinged, bool left,
                           const CString& width);
// True when order a comes before order b.
bool CodingOrderLess(const CString& a, const CString& b);
