#include "XListBox.h"

#include "xml/XMLItem.h"

void CXListBox::SetItemList(CXMLDataList* list)
{
    CString remembered;
    const int previous = GetCurSel();
    const bool hadSelection = previous >= 0;
    if (hadSelection)
        GetText(previous, remembered);
    ResetContent();
    if (!list)
        return;
    int selected = -1;
    for (POSITION pos = list->GetHeadPosition(); pos;)
    {
        CXMLItem* item = list->GetNext(pos);
        if (!item)
            continue;
        const CString name = item->GetDisplayName();
        const int index = AddString(name);
        if (index < 0)
            continue;
        SetItemDataPtr(index, item);
        if (hadSelection && selected < 0 && name.CompareNoCase(remembered) == 0)
            selected = index;
    }
    // A sorted box may have moved the remembered entry after later insertions.
    if (selected >= 0)
    {
        CString text;
        for (int i = 0; i < GetCount(); ++i)
        {
            GetText(i, text);
            if (text.CompareNoCase(remembered) == 0)
            {
                selected = i;
                break;
            }
        }
    }
    SetCurSel(selected >= 0 ? selected : (GetCount() > 0 ? 0 : -1));
}

CXMLItem* CXListBox::GetEntryItem(int index) const
{
    return static_cast<CXMLItem*>(GetItemDataPtr(index));
}
