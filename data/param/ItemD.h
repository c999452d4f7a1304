// The "D" item of a door layout: one door, drawer or panel of a front, or a region divided into
// child "D" items. The element factories of the kitchen catalogs, the cabinet table and its
// reader make one for every element named "D" (any case), so door layouts copied from a
// catalog into a table keep their class; it lives with the front layout, below both.
//
// Attributes "X", "Z", "D" and the evaluated geometry come from CFrontItem (the front layout
// of the data services fills them); "K" is the front kind of a single door or drawer.
#pragma once

#include "CString.h"
#include "param/FrontItem.h"

class CItemD : public CFrontItem
{
    DECLARE_DYNAMIC(CItemD)

public:
    CItemD() = default;
    ~CItemD() override;

    // The text of "K" ("kDoor", "kDrawer"...); empty when absent.
    CString GetKind() const { return GetAttribute(L"K"); }
};
