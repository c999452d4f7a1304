/*
 * Fills list boxes from XML item lists and finds entries again by item or attribute. The filling
 * methods differ only in the filter they hand to CollectEntries, or take ValueEntries, and pass
 * the result to FillBox; the lookups then read the item pointer back from each entry's data.
 */
#include "XListBox.h"

#include "BoxFill.h"
#include "xml/XMLItem.h"

void CXListBox::SetItemList(CXMLDataList* list)
{
    FillBox(*this, CollectEntries(list, AdmitAll(), DisplayNameText()), true, list != nullptr);
}

CXMLItem* CXListBox::GetEntryItem(int index) const
{
    return static_cast<CXMLItem*>(GetItemDataPtr(index));
}

void CXListBox::SetItemListWhere(CXMLDataList* list, CListBox* box, const wchar_t* attribute,
                                 const wchar_t* value)
{
    if (box)
        FillBox(*box, CollectEntries(list, AdmitWhere(attribute, value), DisplayNameText()), true,
                list != nullptr);
}

void CXListBox::SetItemListMasked(CXMLDataList* list, CListBox* box, const wchar_t* attribute,
                                  int mask1, int mask2)
{
    if (box)
        FillBox(*box, CollectEntries(list, AdmitMasked(attribute, mask1, mask2), DisplayNameText()),
                true, list != nullptr);
}

void CXListBox::SetValueList(CListBox* box, const CXMLAttributeArray* records)
{
    if (box)
        FillBox(*box, ValueEntries(records), true, records != nullptr);
}

CXMLItem* CXListBox::GetItemAt(int index, CListBox* box)
{
    if (!box)
        return nullptr;
    // GetCurSel also gives -1 when nothing is selected, so the test below turns that case into
    // null.
    if (index == -1)
        index = box->GetCurSel();
    return index < 0 ? nullptr : static_cast<CXMLItem*>(box->GetItemDataPtr(index));
}

int CXListBox::SelectItem(CListBox* box, CXMLItem* item, bool notify)
{
    if (!box || !item)
        return -1;
    int found = -1;
    for (int i = 0; i < box->GetCount() && found < 0; ++i)
    {
        if (box->GetItemDataPtr(i) == item)
            found = i;
    }
    // With no match found is still -1, and SetCurSel(-1) clears the selection. SetCurSel sends no
    // LBN_SELCHANGE by itself, hence the explicit notification.
    box->SetCurSel(found);
    if (notify)
        NotifySelChange(box);
    return found;
}

int CXListBox::SelectByAttribute(CListBox* box, const wchar_t* name, const wchar_t* value,
                                 bool notify)
{
    if (!box)
        return -1;
    int found = -1;
    if (name && *name && value && *value)
    {
        for (int i = 0; i < box->GetCount() && found < 0; ++i)
        {
            const auto* item = static_cast<const CXMLItem*>(box->GetItemDataPtr(i));
            // Entries without an item are passed over, so a box filled by SetValueList finds
            // nothing here.
            if (item && item->MatchAttribute(name, value))
                found = i;
        }
    }
    box->SetCurSel(found);
    if (notify)
        NotifySelChange(box);
    return found;
}
