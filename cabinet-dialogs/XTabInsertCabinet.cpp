/*
 * Keeps a tab control in step with a CTabStripState, which decides what tabs there are, which may
 * be selected and how their ticks look. Changes go to the state first, then SyncTabs rebuilds the
 * tabs or Invalidate redraws them. A mouse click is put to the state before the base class sees
 * it, and the state has a last word after the selection. The control's selection is copied into
 * the state before each step that depends on it.
 */
#include "XTabInsertCabinet.h"

#include "ui/Dc.h"

namespace
{
constexpr int kTickSize = 13;
}

void CXTabInsertCabinet::SetItemList(CXMLDataList* list, const wchar_t*)
{
    m_state.SetItemList(list);
    SyncTabs();
}

void CXTabInsertCabinet::SyncTabs()
{
    // The tabs are rebuilt from nothing, so the position of a tab equals its index in the state,
    // which drawing and clicking rely on.
    DeleteAllItems();
    for (int i = 0; i < m_state.GetCount(); ++i)
    {
        const int at = AddItemTab(m_state.GetItem(i), nullptr);
        std::wstring caption = m_state.GetCaption(i).Str();
        if (at >= 0 && !caption.empty())
        {
            // Only the text is marked as valid, so the tab's other data stays as AddItemTab left
            // it.
            TCITEM text;
            text.mask = TCIF_TEXT;
            text.pszText = caption.data();
            SetItem(at, &text);
        }
    }
    if (m_state.GetCurrent() >= 0)
        SetCurSel(m_state.GetCurrent());
    Invalidate();
}

void CXTabInsertCabinet::SetTabs(const CString& cabinet, const CXMLDataList* candidates)
{
    // The state must learn the present selection first, because SyncTabs ends by selecting
    // whatever tab the state holds as current.
    m_state.SetCurrent(GetCurSel());
    m_state.SetTabs(cabinet, candidates);
    SyncTabs();
}

void CXTabInsertCabinet::SetSecondCabinetAllowed(bool allowed)
{
    m_state.SetSecondCabinetAllowed(allowed);
    Invalidate();
}

CRect CXTabInsertCabinet::GetTickRect(int position) const
{
    CRect tab;
    if (m_state.GetImage(position) < 0 || !GetItemRect(position, &tab))
        return CRect();
    // The box is centred vertically: a tab 20 high gives an offset of (20 - 13) / 2 = 3.
    // Horizontally it ends at 2 + 13 = 15, which is kTickWidth, the limit of the click area.
    const int top = tab.top + (tab.Height() - kTickSize) / 2;
    return CRect(tab.left + 2, top, tab.left + 2 + kTickSize, top + kTickSize);
}

void CXTabInsertCabinet::DrawTick(CDC* dc, const CRect& box, int image) const
{
    // The image number holds two facts: 0 is an empty box, 1 a ticked one, 2 an empty grey one and
    // 3 a ticked grey one.
    const bool grey = image >= 2;
    const bool used = image == 1 || image == 3;
    const COLORREF ink = grey ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 0, 0);
    dc->FillSolidRect(&box, grey ? GetSysColor(COLOR_BTNFACE) : RGB(255, 255, 255));
    dc->FillSolidRect(box.left, box.top, box.Width(), 1, ink);
    dc->FillSolidRect(box.left, box.bottom - 1, box.Width(), 1, ink);
    dc->FillSolidRect(box.left, box.top, 1, box.Height(), ink);
    dc->FillSolidRect(box.right - 1, box.top, 1, box.Height(), ink);
    if (!used)
        return;
    // A tick of 2-pixel strokes: down from the left, then up to the right.
    const COLORREF tick = grey ? GetSysColor(COLOR_GRAYTEXT) : RGB(0, 128, 0);
    for (int i = 0; i < 3; ++i)
        dc->FillSolidRect(box.left + 3 + i, box.top + 5 + i, 1, 3, tick);
    // The rising stroke starts at column 6, row 6 and ends at column 10, row 2, so it stays clear
    // of the one-pixel border.
    for (int i = 0; i < 5; ++i)
        dc->FillSolidRect(box.left + 6 + i, box.top + 6 - i, 1, 3, tick);
}

void CXTabInsertCabinet::DrawItem(LPDRAWITEMSTRUCT draw)
{
    if (!draw || !draw->pDC)
        return;
    CDC* dc = draw->pDC;
    const int position = static_cast<int>(draw->itemID);
    CRect rect = draw->rcItem;
    dc->FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
    CRect text = rect;
    const int image = m_state.GetDrawnImage(position);
    if (image >= 0)
    {
        CRect box = GetTickRect(position);
        if ((draw->itemState & ODS_SELECTED) != 0)
            box.OffsetRect(1, 1);
        DrawTick(dc, box, image);
        text.left = box.right + 2;
    }
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(GetSysColor(m_state.IsDrawnEnabled(position) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    dc->DrawText(GetItemText(position), &text,
                 DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void CXTabInsertCabinet::OnLButtonDown(UINT flags, CPoint point)
{
    const int hit = HitTest(point);
    if (hit < 0)
    {
        SetFocus();
        CXTabCtrl::OnLButtonDown(flags, point);
        return;
    }
    CRect tab;
    GetItemRect(hit, &tab);
    m_state.SetCurrent(GetCurSel());
    bool select = false;
    // The first cabinet has no tick, so a click at its left edge counts as a click on the tab
    // itself.
    if (point.x < tab.left + kTickWidth && hit != m_state.GetFirstCabinetPosition())
    {
        // ClickTick also answers whether the tab is to be selected; the redraw is needed either
        // way, as the code returns early if it is not.
        select = m_state.ClickTick(hit);
        Invalidate();
    }
    else
        select = m_state.MaySelectByClick(hit);
    if (!select)
        return;
    // The base selects and tells the parent (changing, then changed); a tab the state refuses
    // after all gives the previous one back.
    m_state.OnSelChanging();
    // The base class is reached only for an accepted tab, so a refused click neither changes the
    // selection nor notifies the parent.
    CXTabCtrl::OnLButtonDown(flags, point);
    const int kept = m_state.OnSelChange(GetCurSel());
    if (kept != GetCurSel())
        SetCurSel(kept);
    Invalidate();
}
