// Unit items for the item grid's tests.
#pragma once

#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

// A "U" item with a name and a width, appended to the list (which owns it).
inline CXMLItem* AddUnit(CXMLDataList& list, const wchar_t* name, const wchar_t* width)
{
    auto* item = new CXMLItem;
    item->SetElementName(L"U");
    item->SetAttribute(L"Name", name);
    item->SetAttribute(L"Width", width);
    AddItemToList(item, &list);
    return item;
}
