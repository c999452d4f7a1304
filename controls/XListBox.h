// CXListBox: a list box with one entry per item of an XML item list; each entry keeps its item
// in its data word. Refilling keeps the selected entry selected when its text is still there.
#pragma once

#include "ui/Controls.h"
#include "xml/XMLLists.h"

class CXMLItem;

class CXListBox : public CListBox
{
public:
    // Refills the box from the list (empty for a null list): the entry whose text equals the
    // previous selection's (without regard to case) is selected, else the first.
    void SetItemList(CXMLDataList* list);
    CXMLItem* GetEntryItem(int index) const;
};
