// One rectangle of the door layout of a front: an XML item (element "D") whose attributes are
// "X" (its width) and "Z" (its height), each a length, an expression over the table's
// variables, "VOID" or absent, and "D" ("H" or "V"), the direction in which its own child "D"
// items divide it.
//
// Beside its attributes it holds the geometry the front layout (FrontLayout.h) works out:
// width, height, left and bottom inside the whole front, each 0 in the drawing unit until laid
// out, and two flags saying that the width or the height is undefined ("VOID", or an expression
// that does not evaluate); an undefined size takes no room and no share of the free room.
// The geometry is not part of the XML: copies and clones start from a new item's geometry.
//
// The cabinet table's "D" class derives from this one, so the data services lay a front out
// without knowing the furniture units.
#pragma once

#include "CString.h"
#include "units/OrnelUnit.h"
#include "xml/XMLItem.h"

class CFrontItem : public CXMLItem
{
    DECLARE_DYNAMIC(CFrontItem)

public:
    CFrontItem() = default;
    ~CFrontItem() override;

    // The texts of "X" and "Z"; empty when absent.
    CString GetX() const { return GetAttribute(L"X"); }
    CString GetZ() const { return GetAttribute(L"Z"); }
    // "D" read without regard to case as "H" or "V"; an empty text for any other value.
    CString GetSplitDirection() const;

    COrnelUnit GetWidth() const { return m_width; }
    COrnelUnit GetHeight() const { return m_height; }
    COrnelUnit GetLeft() const { return m_left; }
    COrnelUnit GetBottom() const { return m_bottom; }
    bool IsWidthUndefined() const { return m_bWidthUndefined; }
    bool IsHeightUndefined() const { return m_bHeightUndefined; }

    void SetWidth(const COrnelUnit& width) { m_width = width; }
    void SetHeight(const COrnelUnit& height) { m_height = height; }
    void SetLeft(const COrnelUnit& left) { m_left = left; }
    void SetBottom(const COrnelUnit& bottom) { m_bottom = bottom; }
    void SetWidthUndefined(bool undefined) { m_bWidthUndefined = undefined; }
    void SetHeightUndefined(bool undefined) { m_bHeightUndefined = undefined; }

private:
    COrnelUnit m_width;
    COrnelUnit m_height;
    COrnelUnit m_left;
    COrnelUnit m_bottom;
    bool m_bWidthUndefined = false;
    bool m_bHeightUndefined = false;
};
