/*
 * Keeps one flag per entry, matched by position, and draws, tests and selects entries by it.
 * EvaluateConditions rebuilds the flags from the entry texts and the records and repaints;
 * ClearConditions sets them to disabled. Since nothing here moves flags along with entries,
 * evaluate again after entries are inserted, removed or reordered.
 */
#include "XListBoxConditional.h"

#include "BoxFill.h"

#include <algorithm>

void CXListBoxConditional::ClearConditions()
{
    // GetCount can return -1 on an error; without the lower bound of 0 that would become a huge
    // size.
    m_flags.assign(static_cast<std::size_t>(std::max(GetCount(), 0)), 0);
    if (GetSafeHwnd())
    {
        Invalidate();
        UpdateWindow();
    }
}

void CXListBoxConditional::EvaluateConditions(CXListBoxConditional* box,
                                              const CXMLAttributeArray* records)
{
    if (!box)
        return;
    if (!records)
    {
        box->ClearConditions();
        return;
    }
    std::vector<CString> texts;
    for (int i = 0; i < box->GetCount(); ++i)
        texts.push_back(BoxEntryText(*box, i));
    box->m_flags = EvaluateEntryConditions(texts, records);
    if (box->GetSafeHwnd())
    {
        box->Invalidate();
        box->UpdateWindow();
    }
}

bool CXListBoxConditional::IsEntryEnabled(int index, const CXListBoxConditional* box)
{
    return box && index >= 0 && index < static_cast<int>(box->m_flags.size()) &&
           box->m_flags[index] == 1;
}

int CXListBoxConditional::SelectFirstEnabled(CXListBoxConditional* box)
{
    if (!box)
        return -1;
    for (std::size_t i = 0; i < box->m_flags.size(); ++i)
    {
        if (box->m_flags[i] != 0)
        {
            box->SetCurSel(static_cast<int>(i));
            return static_cast<int>(i);
        }
    }
    return -1;
}

void CXListBoxConditional::DrawItem(LPDRAWITEMSTRUCT draw)
{
    CDC* dc = draw->pDC;
    const int index = static_cast<int>(draw->itemID);
    if (!dc || index < 0)
        return;
    CRect rect = draw->rcItem;
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    if (selected && (draw->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)))
        dc->DrawFocusRect(&rect);
    // An entry added after the marks were made counts as enabled.
    const bool disabled = index < static_cast<int>(m_flags.size()) && m_flags[index] == 0;
    // Grey wins over the selection's white, so a selected disabled entry shows grey text on the
    // highlight colour.
    const COLORREF oldText = dc->SetTextColor(
        disabled ? GetSysColor(COLOR_GRAYTEXT)
                 : (selected ? RGB(255, 255, 255) : GetSysColor(COLOR_WINDOWTEXT)));
    const COLORREF oldBack =
        dc->SetBkColor(selected ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_WINDOW));
    const CString text = BoxEntryText(*this, index);
    // Spaces stand in for the brackets: Width is drawn as [Width] when disabled, else with a blank
    // on either side.
    dc->DrawText(disabled ? L"[" + text + L"]" : L" " + text + L" ", &rect,
                 DT_SINGLELINE | m_nTextFormat);
    dc->SetTextColor(oldText);
    dc->SetBkColor(oldBack);
}
