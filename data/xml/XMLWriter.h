// Writing items, lists and documents as XML text.
//
// The text of one item: "<", the element name, one space; each attribute with a non-empty
// value as name="value" followed by one space; then
//   - with child groups: ">", the text, CR LF, the children group by group, "</name>" CR LF;
//   - with text only:    ">", the text, "</name>" CR LF;
//   - otherwise:         "/>" CR LF.
// No indentation. Text, attribute names and values are escaped (the five predefined entities);
// the element name is written as it is. Every writer produces the same characters; the file
// writer encodes them as UTF-8, the archive writer as UTF-16LE code units.
#pragma once

#include "CString.h"

class CXMLItem;

// The text replaced by the item's text; false (text empty) for a null item.
bool GetItemXML(CXMLItem* item, CString& text);
// The five predefined entities in place of " & ' < >.
CString EscapeXML(const CString& text);
