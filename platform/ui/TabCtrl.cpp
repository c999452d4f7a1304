/*
 * Keeps a row of tabs above a page frame, paints both and lets a click change the selection.
 * m_items holds the tabs, m_selected the selected index (-1 for none) and m_first the number of
 * tabs scrolled off to the left. Layout is measured anew from the font and texts whenever it is
 * needed: GetItemRect gives each tab's place, and painting, hit testing and scrolling build on it.
 * When the tabs are wider than the window, two arrows take the right end of the row. A click asks
 * the parent first, then selects, then reports the change.
 */
#include "ui/TabCtrl.h"

#include <algorithm>

namespace
{
// The fields of a TCITEM that its mask names.
template <class TTab> void TakeFields(TTab& tab, const TCITEM* item)
{
    // A null text is passed over even when the mask names it, so the tab keeps the text it had.
    if ((item->mask & TCIF_TEXT) && item->pszText)
        tab.text = item->pszText;
    if (item->mask & TCIF_PARAM)
        tab.data = item->lParam;
    if (item->mask & TCIF_IMAGE)
        tab.image = item->iImage;
}

constexpr int kTextPadding = 12; // beside a tab's text
constexpr int kRowTop = 2;       // the selected tab stands this much above the others
} // namespace

BOOL CTabCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"SysTabControl32", L"", style, rect, parent, id);
}

int CTabCtrl::InsertItem(int index, const TCITEM* item)
{
    if (!item || index < 0)
        return -1;
    // An index past the end appends, and the index really used is returned.
    index = std::min(index, GetItemCount());
    CTab tab;
    TakeFields(tab, item);
    m_items.insert(m_items.begin() + index, tab);
    // The first tab put into an empty control becomes the selected one. Otherwise an insertion at
    // or before the selected tab moves the index along with it: with tab 1 selected, inserting at
    // 1 makes it 2. The parent is not notified.
    if (m_selected < 0)
        m_selected = 0;
    else if (index <= m_selected && GetItemCount() > 1)
        ++m_selected;
    if (GetSafeHwnd())
        Invalidate();
    return index;
}

int CTabCtrl::InsertItem(int index, const wchar_t* text)
{
    TCITEM item;
    item.mask = TCIF_TEXT;
    // The cast is only for the field's type, which GetItem needs writable; inserting just reads
    // the text.
    item.pszText = const_cast<wchar_t*>(text);
    return InsertItem(index, &item);
}

int CTabCtrl::InsertItem(UINT mask, int index, const wchar_t* text, int image, LPARAM lParam)
{
    TCITEM item;
    // The fields are all filled in below, but only those named by the mask reach the tab.
    item.mask = mask;
    item.pszText = const_cast<wchar_t*>(text);
    item.iImage = image;
    item.lParam = lParam;
    return InsertItem(index, &item);
}

BOOL CTabCtrl::DeleteItem(int index)
{
    if (index < 0 || index >= GetItemCount())
        return FALSE;
    m_items.erase(m_items.begin() + index);
    // The index follows the selected tab when an earlier one goes. When the selected tab itself
    // goes, its successor takes over at the same index, or its predecessor if it was the last:
    // with three tabs and 2 selected, deleting 2 leaves 1.
    if (m_items.empty())
        m_selected = -1;
    else if (index < m_selected || m_selected >= GetItemCount())
        --m_selected;
    if (GetSafeHwnd())
        Invalidate();
    return TRUE;
}

BOOL CTabCtrl::DeleteAllItems()
{
    m_items.clear();
    m_selected = -1;
    m_first = 0;
    if (GetSafeHwnd())
        Invalidate();
    return TRUE;
}

int CTabCtrl::GetItemCount() const
{
    return static_cast<int>(m_items.size());
}

BOOL CTabCtrl::GetItem(int index, TCITEM* item) const
{
    if (!item || index < 0 || index >= GetItemCount())
        return FALSE;
    const CTab& tab = m_items[index];
    // The caller provides the buffer. Without one, or with no room in it, the text is skipped and
    // the call still succeeds.
    if ((item->mask & TCIF_TEXT) && item->pszText && item->cchTextMax > 0)
    {
        // One place is kept for the terminator: with cchTextMax 4, "General" comes back as "Gen".
        const int count = std::min(tab.text.GetLength(), item->cchTextMax - 1);
        std::copy_n(tab.text.GetString(), count, item->pszText);
        item->pszText[count] = L'\0';
    }
    if (item->mask & TCIF_PARAM)
        item->lParam = tab.data;
    if (item->mask & TCIF_IMAGE)
        item->iImage = tab.image;
    return TRUE;
}

BOOL CTabCtrl::SetItem(int index, const TCITEM* item)
{
    if (!item || index < 0 || index >= GetItemCount())
        return FALSE;
    TakeFields(m_items[index], item);
    if (GetSafeHwnd())
        Invalidate();
    return TRUE;
}

CString CTabCtrl::GetItemText(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[index].text : CString();
}

LPARAM CTabCtrl::GetItemData(int index) const
{
    // A bad index gives 0, which a caller cannot tell from a stored 0.
    return index >= 0 && index < GetItemCount() ? m_items[index].data : 0;
}

int CTabCtrl::SetCurSel(int index)
{
    if (index < 0 || index >= GetItemCount())
        return -1;
    // Selecting from code sends the parent nothing; the notifications belong to OnLButtonDown. The
    // result is the former index, so -1 means either a bad index or that nothing was selected
    // before.
    const int previous = m_selected;
    m_selected = index;
    ScrollIntoView(index);
    if (GetSafeHwnd())
        Invalidate();
    return previous;
}

bool CTabCtrl::Overflows() const
{
    if (!GetSafeHwnd() || GetItemCount() == 0)
        return false;
    // The device context wants a non-const window, though it is used only for measuring.
    CClientDC dc(const_cast<CTabCtrl*>(this));
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    // Adds up all tabs, whatever is scrolled off, so the arrows do not vanish while scrolling. The
    // sum is held against the full client width and not RowRight, which itself depends on this
    // answer.
    int width = 4;
    for (int i = 0; i < GetItemCount(); ++i)
        width += TabWidth(dc, i);
    CRect client;
    GetClientRect(&client);
    return width > client.Width();
}

BOOL CTabCtrl::GetScrollArrows(RECT* back, RECT* on) const
{
    if (!Overflows())
        return FALSE;
    CRect client;
    GetClientRect(&client);
    // The arrows are squares as high as a tab: with a client width of 200 and a tab height of 24,
    // back spans 152 to 176 and on 176 to 200. Either pointer may be null, and neither is written
    // when the tabs fit.
    const int side = TabHeight();
    if (on)
        *on = CRect(client.right - side, kRowTop, client.right, kRowTop + side);
    if (back)
        *back = CRect(client.right - 2 * side, kRowTop, client.right - side, kRowTop + side);
    return TRUE;
}

int CTabCtrl::RowRight() const
{
    CRect client, back;
    GetClientRect(&client);
    return GetScrollArrows(&back, nullptr) ? back.left : client.right;
}

void CTabCtrl::ScrollIntoView(int index)
{
    if (index < 0 || index >= GetItemCount() || !GetSafeHwnd())
        return;
    // A tab scrolled off to the left becomes the first one shown. Otherwise tabs are scrolled off
    // until its right edge fits, measured again at each step: with three tabs of 80 and room up to
    // 150, tab 2 ends at 242, then 162, then 82. Stopping at index leaves a tab wider than the row
    // at its start.
    m_first = std::min(m_first, index);
    CRect rect;
    while (m_first < index && GetItemRect(index, &rect) && rect.right > RowRight())
        ++m_first;
}

void CTabCtrl::PaintScrollArrows(CDC& dc) const
{
    CRect arrows[2];
    if (!GetScrollArrows(&arrows[0], &arrows[1]))
        return;
    CRect last;
    // The same test decides in OnLButtonDown whether the arrow scrolls, so a grey arrow does
    // nothing.
    const bool canGoOn = GetItemRect(GetItemCount() - 1, &last) && last.right > arrows[0].left;
    const bool enabled[2] = {m_first > 0, canGoOn};
    for (int side = 0; side < 2; ++side)
    {
        const CRect& r = arrows[side];
        dc.FillSolidRect(&r, GetSysColor(COLOR_BTNFACE));
        dc.FillSolidRect(r.left, r.top, r.Width(), 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        dc.FillSolidRect(r.left, r.top, 1, r.Height(), GetSysColor(COLOR_BTNHIGHLIGHT));
        dc.FillSolidRect(r.right - 1, r.top, 1, r.Height(), GetSysColor(COLOR_3DDKSHADOW));
        dc.FillSolidRect(r.left, r.bottom - 1, r.Width(), 1, GetSysColor(COLOR_3DDKSHADOW));
        // A small triangle pointing back or on, grey when there is nothing that way.
        const COLORREF ink = GetSysColor(enabled[side] ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
        const CPoint centre = r.CenterPoint();
        // Four columns of height 1, 3, 5 and 7 grow from the tip, which is on the left for back
        // and on the right for on.
        for (int step = 0; step < 4; ++step)
        {
            const int x = side == 0 ? centre.x - 2 + step : centre.x + 1 - step;
            dc.FillSolidRect(x, centre.y - step, 1, 2 * step + 1, ink);
        }
    }
}

int CTabCtrl::TabHeight() const
{
    CClientDC dc(const_cast<CTabCtrl*>(this));
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    // The sample has a capital and a descender, so the height does not depend on the tabs' own
    // texts.
    return dc.GetTextExtent(L"Ag").cy + 8;
}

int CTabCtrl::TabWidth(CDC& dc, int index) const
{
    // The caller must have selected the control's font into dc, or the widths will not match the
    // painted text.
    return dc.GetTextExtent(m_items[index].text).cx + 2 * kTextPadding;
}

BOOL CTabCtrl::GetItemRect(int index, RECT* rect) const
{
    if (!rect || index < 0 || index >= GetItemCount() || !GetSafeHwnd())
        return FALSE;
    CClientDC dc(const_cast<CTabCtrl*>(this));
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    const int height = TabHeight();
    int x = 2;
    for (int i = 0; i < index; ++i)
        x += TabWidth(dc, i);
    // Scrolled-off tabs get places left of the row: with widths 60, 80 and 70 and m_first 1, tab 0
    // starts at -58, tab 1 at 2 and tab 2 at 82. The selected tab's enlargement is not included;
    // OnPaint adds it.
    for (int i = 0; i < m_first && i < GetItemCount(); ++i)
        x -= TabWidth(dc, i);
    *rect = CRect(x, kRowTop, x + TabWidth(dc, index), kRowTop + height);
    return TRUE;
}

void CTabCtrl::AdjustRect(BOOL larger, RECT* rect)
{
    if (!rect)
        return;
    // Without tabs there is no row to leave room for. With a tab height of 24, a control of (0, 0,
    // 200, 100) has the page (2, 28, 198, 98), and the larger direction turns that back.
    const int top = GetItemCount() > 0 ? kRowTop + TabHeight() : 0;
    if (larger)
    {
        rect->left -= 2, rect->right += 2, rect->bottom += 2;
        rect->top -= top + 2;
    }
    else
    {
        rect->left += 2, rect->right -= 2, rect->bottom -= 2;
        rect->top += top + 2;
    }
}

int CTabCtrl::HitTest(CPoint point) const
{
    // Tabs may run on under the arrows, where they must not be hit.
    if (point.x >= RowRight())
        return -1;
    for (int i = 0; i < GetItemCount(); ++i)
    {
        CRect rect;
        if (GetItemRect(i, &rect) && rect.PtInRect(point))
            return i;
    }
    return -1;
}

BOOL CTabCtrl::OnEraseBkgnd(CDC*)
{
    // OnPaint covers the whole client area, so nothing needs erasing.
    return TRUE;
}

void CTabCtrl::OnPaint()
{
    CPaintDC dc(this);
    if (CFont* font = GetFont())
        dc.SelectObject(font);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    CRect page = client;
    AdjustRect(FALSE, &page);
    // Takes back the 2 pixel border, so the frame runs along the window's edges and starts right
    // below the tabs.
    page.InflateRect(2, 2);
    dc.FillSolidRect(page.left, page.top, page.Width(), 1, GetSysColor(COLOR_BTNHIGHLIGHT));
    dc.FillSolidRect(page.left, page.top, 1, page.Height(), GetSysColor(COLOR_BTNHIGHLIGHT));
    dc.FillSolidRect(page.right - 1, page.top, 1, page.Height(), GetSysColor(COLOR_3DDKSHADOW));
    dc.FillSolidRect(page.left, page.bottom - 1, page.Width(), 1, GetSysColor(COLOR_3DDKSHADOW));
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    for (int i = 0; i < GetItemCount(); ++i)
    {
        CRect rect;
        GetItemRect(i, &rect);
        const bool selected = i == m_selected;
        if (selected)
        {
            // The selected tab grows over its neighbours and up to the window's top. Its extra
            // pixel at the bottom covers the page's top line, which is why the frame is drawn
            // before the tabs, and joins tab and page.
            rect.left -= 2, rect.right += 2;
            rect.top -= kRowTop, rect.bottom += 1;
        }
        dc.FillSolidRect(&rect, GetSysColor(COLOR_BTNFACE));
        dc.FillSolidRect(rect.left, rect.top, rect.Width(), 1, GetSysColor(COLOR_BTNHIGHLIGHT));
        dc.FillSolidRect(rect.left, rect.top, 1, rect.Height(), GetSysColor(COLOR_BTNHIGHLIGHT));
        dc.FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), GetSysColor(COLOR_3DDKSHADOW));
        // Background and edges are already painted; DrawItem adds the content and gets the
        // enlarged rectangle for the selected tab.
        if (GetStyle() & TCS_OWNERDRAWFIXED)
        {
            DRAWITEMSTRUCT draw;
            draw.CtlType = ODT_TAB;
            draw.CtlID = static_cast<UINT>(GetDlgCtrlID());
            draw.itemID = static_cast<UINT>(i);
            draw.itemState = selected ? static_cast<UINT>(ODS_SELECTED) : 0U;
            draw.hwndItem = GetSafeHwnd();
            draw.pDC = &dc;
            draw.rcItem = rect;
            draw.itemData = static_cast<DWORD_PTR>(m_items[i].data);
            DrawItem(&draw);
        }
        else
        {
            CRect text = rect;
            // DT_NOPREFIX shows an ampersand as it is written.
            dc.DrawText(m_items[i].text, &text,
                        DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
        }
    }
    // Drawn last, to cover the tabs that run on beneath the arrows.
    PaintScrollArrows(dc);
}

void CTabCtrl::OnLButtonDown(UINT, CPoint point)
{
    CRect back, on;
    // An arrow scrolls by one tab and leaves the selection alone, even if the selected tab goes
    // out of view.
    if (GetScrollArrows(&back, &on))
    {
        CRect last;
        if (back.PtInRect(point) && m_first > 0)
            --m_first, Invalidate();
        else if (on.PtInRect(point) && GetItemRect(GetItemCount() - 1, &last) &&
                 last.right > back.left)
            ++m_first, Invalidate();
        // The strip from the back arrow to the right edge selects nothing, whether or not an arrow
        // was hit.
        if (point.x >= back.left)
            return;
    }
    const int hit = HitTest(point);
    // Clicking the selected tab again sends no notification.
    if (hit < 0 || hit == m_selected)
        return;
    CWnd* parent = GetParent();
    NMHDR header;
    header.hwndFrom = GetSafeHwnd();
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    LRESULT refused = 0;
    if (parent)
    {
        header.code = TCN_SELCHANGING;
        // m_selected still holds the old tab here, and a nonzero answer from the parent keeps it.
        // Without a parent nobody can refuse.
        refused = parent->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    }
    if (refused)
        return;
    // Selected before TCN_SELCHANGE goes out, so the parent finds the new tab in place; a tab
    // partly hidden is also scrolled into view.
    SetCurSel(hit);
    if (parent)
    {
        header.code = TCN_SELCHANGE;
        parent->SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    }
}
