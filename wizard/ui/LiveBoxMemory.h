// The value a live box had before the user typed into it. The wizard's length boxes store each
// keystroke that reads as a length at once (the preview and the centring follow the typing), so
// the prefixes of a text that is finally refused ("1", "1.2" of "1.234,5") have been stored by
// the time the box is left. The page remembers the item's value when the box takes the focus,
// or when it fills the focused box with another item's value, and puts it back on a refusal.
#pragma once

#include "CString.h"

class CXMLItem;

class CLiveBoxMemory
{
public:
    void Remember(int box, const CXMLItem* item, const CString& value)
    {
        m_nBox = box;
        m_pItem = item;
        m_strValue = value;
    }
    // The value remembered for this box and item; the fallback when the box took the focus
    // while it showed another item (or never took it).
    CString Before(int box, const CXMLItem* item, const CString& fallback) const
    {
        return box == m_nBox && item == m_pItem ? m_strValue : fallback;
    }

private:
    int m_nBox = 0;
    const CXMLItem* m_pItem = nullptr;
    CString m_strValue;
};
