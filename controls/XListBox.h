// CXListBox: a list box with one entry per item of an XML item list; each entry keeps its item
// in its data word. Refilling keeps the selected entry selected when its text is still there.
#pragma once

#include "ui/Controls.h"
#include "xml/XMLAttributes.h"
#include "xml/XMLLists.h"

class CXMLItem;

class CXListBox : public CListBox
{
public:
    // Refills the box from the list (empty for a null list): the entry whose text equals the
    // previous selection's (without regard to case) is selected, else the first.
    void SetItemList(CXMLDataList* list);
    CXMLItem* GetEntryItem(int index) const;

    // Fills by the refill rule with the items whose attribute equals the value (any case).
    static void SetItemListWhere(CXMLDataList* list, CListBox* box, const wchar_t* attribute,
                                 const wchar_t* value);
    // With the items whose attribute, read as a decimal integer, shares a bit with a mask.
    static void SetItemListMasked(CXMLDataList* list, CListBox* box, const wchar_t* attribute,
                                  int mask1, int mask2);
    // One entry per record of the array, its value as text, no item.
    static void SetValueList(CListBox* box, const CXMLAttributeArray* records);
    // The item of the entry at the index (-1: the selected one); null without one.
    static CXMLItem* GetItemAt(int index, CListBox* box);
    // Selects the first entry holding the item (none: the selection is cleared) and tells the
    // owner when asked; -1 without changing anything for a null item.
    static int SelectItem(CListBox* box, CXMLItem* item, bool notify);
    // Selects the first entry whose item has the attribute with that value (both texts not
    // empty), else clears the selection; tells the owner when asked in both cases.
    static int SelectByAttribute(CListBox* box, const wchar_t* name, const wchar_t* value,
                                 bool notify);
};
