/*
 * Fills, searches and draws combo boxes whose entries carry an XML item as their item data. The
 * filling calls differ in which items they admit and where the entry text comes from, and end in
 * Fill, which hands the collected entries to FillBox. Selecting and finding go by the item pointer
 * or by attributes read through it, not by the entry's text. Type-ahead works in two steps: the
 * key press decides whether completion is wanted, and the edit change that follows carries it out.
 */
#include "XComboBox.h"

#include "xml/XMLItem.h"

#include <vector>

namespace
{
// Does nothing without a combo. The last argument tells FillBox whether there was a list at all,
// which the collected entries alone need not show.
void Fill(CComboBox* combo, CXMLDataList* list, const ItemAdmission& admit, const ItemText& text,
          bool empty)
{
    if (combo)
        FillBox(*combo, CollectEntries(list, admit, text), empty, list != nullptr);
}
} // namespace

void CXComboBox::SetItemList(CXMLDataList* list, const wchar_t* textAttribute, bool reset)
{
    Fill(this, list, AdmitAll(), AttributeOrDisplayName(textAttribute ? textAttribute : L""),
         reset);
}

void CXComboBox::SetItemListWhere(CXMLDataList* list, CComboBox* combo, const wchar_t* attribute,
                                  const wchar_t* value)
{
    Fill(combo, list, AdmitWhere(attribute, value), DisplayNameText(), true);
}

void CXComboBox::SetItemListWhereAttr(CXMLDataList* list, CComboBox* combo,
                                      const wchar_t* attribute, const wchar_t* value,
                                      const wchar_t* textAttribute)
{
    Fill(combo, list, AdmitWhere(attribute, value),
         AttributeOrDisplayName(textAttribute ? textAttribute : L""), true);
}

void CXComboBox::SetItemListWhere2(CXMLDataList* list, CComboBox* combo, const wchar_t* attribute1,
                                   const wchar_t* value1, const wchar_t* attribute2,
                                   const wchar_t* value2, const wchar_t* textAttribute)
{
    Fill(combo, list, AdmitWhere2(attribute1, value1, attribute2, value2),
         AttributeText(textAttribute ? textAttribute : L""), true);
}

CXMLItem* CXComboBox::GetItemAt(int index, CComboBox* combo)
{
    if (!combo)
        return nullptr;
    if (index == -1)
        index = combo->GetCurSel();
    return index < 0 ? nullptr : static_cast<CXMLItem*>(combo->GetItemDataPtr(index));
}

int CXComboBox::SelectItem(CComboBox* combo, CXMLItem* item, bool notify)
{
    if (!combo)
        return -1;
    int index = combo->GetCurSel();
    // A current entry that already holds the item is kept, even when an earlier one holds it too:
    // with the item at 0 and 2 and the selection at 2, the result is 2; with the selection at 1,
    // the search gives 0. A null item skips the loop, so SetCurSel gets -1 and clears the
    // selection.
    if (index < 0 || combo->GetItemDataPtr(index) != item || !item)
    {
        index = -1;
        for (int i = 0; item && i < combo->GetCount() && index < 0; ++i)
        {
            if (combo->GetItemDataPtr(i) == item)
                index = i;
        }
        combo->SetCurSel(index);
    }
    // A selection set by program sends no CBN_SELCHANGE of its own, so the parent is told here on
    // request, also when nothing was found.
    if (notify)
        NotifySelChange(combo);
    return index;
}

// Selects the first entry whose item matches. When the caller's names or values are incomplete, or
// nothing matches, found stays -1 and the old selection is cleared.
int CXComboBox::SelectMatching(bool pairsGiven, const std::function<bool(const CXMLItem&)>& match,
                               bool notify)
{
    int found = -1;
    for (int i = 0; pairsGiven && i < GetCount() && found < 0; ++i)
    {
        const auto* item = static_cast<const CXMLItem*>(GetItemDataPtr(i));
        if (item && match(*item))
            found = i;
    }
    SetCurSel(found);
    if (notify)
        NotifySelChange(this);
    return found;
}

int CXComboBox::SelectByAttribute(const wchar_t* name, const wchar_t* value, bool notify)
{
    const bool given = name && *name && value && *value;
    return SelectMatching(
        given, [&](const CXMLItem& item) { return item.MatchAttribute(name, value); }, notify);
}

int CXComboBox::SelectByAttributes(const wchar_t* name1, const wchar_t* value1,
                                   const wchar_t* name2, const wchar_t* value2, bool notify)
{
    const bool given = name1 && *name1 && value1 && *value1 && name2 && *name2 && value2 && *value2;
    return SelectMatching(
        given,
        [&](const CXMLItem& item) { return item.MatchAttributes2(name1, value1, name2, value2); },
        notify);
}

CXMLItem* CXComboBox::FindItemByAttribute(CComboBox* combo, const wchar_t* name,
                                          const wchar_t* value)
{
    if (!combo || !name || !*name)
        return nullptr;
    // A null value is compared as empty text, whereas SelectByAttribute refuses it; the selection
    // is not touched here.
    const CString wanted(value ? value : L"");
    for (int i = 0; i < combo->GetCount(); ++i)
    {
        auto* item = static_cast<CXMLItem*>(combo->GetItemDataPtr(i));
        if (item && item->GetAttribute(name).CompareNoCase(wanted.Str().c_str()) == 0)
            return item;
    }
    return nullptr;
}

void CXComboBoxHighlighted::DrawItem(LPDRAWITEMSTRUCT draw)
{
    CDC* dc = draw->pDC;
    if (!dc)
        return;
    // An item ID of -1 names no entry, so the current selection is drawn; without one the item is
    // null and just the background shows.
    const int index =
        static_cast<int>(draw->itemID) == -1 ? GetCurSel() : static_cast<int>(draw->itemID);
    const auto* item = index >= 0 ? static_cast<const CXMLItem*>(GetItemDataPtr(index)) : nullptr;
    const CString text = item ? item->GetDisplayName() : CString();
    const COLORREF oldText = dc->GetTextColor();
    const COLORREF oldBack = dc->GetBkColor();
    CRect rect = draw->rcItem;
    if (draw->itemState & ODS_SELECTED)
    {
        dc->FillSolidRect(&rect, GetSysColor(COLOR_HIGHLIGHT));
        dc->SetTextColor(RGB(255, 255, 255));
        dc->SetBkColor(GetSysColor(COLOR_HIGHLIGHT));
    }
    else
        dc->FillSolidRect(&rect, oldBack);
    dc->DrawText(text, &rect, DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}

BOOL CXComboBoxSearch::PreTranslateMessage(MSG* message)
{
    // Runs before the edit field handles the key. Delete and Backspace switch completion off, or
    // the characters just removed would be filled in again by the edit change that follows; the
    // next other key switches it back on.
    if (message->message == WM_KEYDOWN)
        m_bComplete = message->wParam != VK_DELETE && message->wParam != VK_BACK;
    return CXComboBox::PreTranslateMessage(message);
}

BOOL CXComboBoxSearch::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    const bool edited = message == WM_COMMAND && HIWORD(wParam) == CBN_EDITCHANGE;
    // The completion's own changes of the text are not the user's: the parent does not hear them.
    if (edited && m_bCompleting)
        return TRUE;
    // The edit field changed: complete before the parent hears of it.
    if (edited && m_bComplete)
    {
        m_bCompleting = true;
        CString typed;
        GetWindowText(typed);
        int start = 0, end = 0;
        GetEditSel(start, end);
        std::vector<CString> entries;
        // The texts are gathered in box order, so the index that CompleteTyping returns can go
        // straight to SetCurSel.
        for (int i = 0; i < GetCount(); ++i)
            entries.push_back(BoxEntryText(*this, i));
        const STypeAhead step = CompleteTyping(entries, typed, start, end, m_strLastMatch);
        // Selecting an entry also changes the edit text, and setting the text moves the caret, so
        // the edit selection comes last.
        if (step.selectIndex >= 0)
            SetCurSel(step.selectIndex);
        if (step.editText != typed)
            SetWindowText(step.editText.Str().c_str());
        SetEditSel(step.selStart, step.selEnd);
        m_bCompleting = false;
    }
    return CXComboBox::OnChildNotify(message, wParam, lParam, result);
}
