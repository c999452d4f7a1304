/*
 * Reads a front rectangle's split direction and returns it as a capital letter, so that callers
 * can compare the result directly.
 */
#include "param/FrontItem.h"

IMPLEMENT_DYNAMIC(CFrontItem, CXMLItem)

CFrontItem::~CFrontItem() = default;

CString CFrontItem::GetSplitDirection() const
{
    const CString direction = GetAttribute(L"D");
    if (direction.CompareNoCase(L"H") == 0)
        return CString(L"H");
    if (direction.CompareNoCase(L"V") == 0)
        return CString(L"V");
    return CString();
}
