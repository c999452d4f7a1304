/*
 * Shows one tab per XML item, the item pointer kept as the tab's parameter, and can paint the
 * whole control in a chosen colour. AddItemTab stores the pointer and GetTabItem casts it back, so
 * the items must outlive their tabs. While m_crTab is kStandardLook the base class paints;
 * otherwise OnPaint runs Paint, which lays down the background and the page and then has DrawItem
 * and OutlineTab do each tab.
 */
#include "XTabCtrl.h"

#include "ItemFill.h"
#include "xml/XMLItem.h"

#include <algorithm>

int CXTabCtrl::AddItemTab(CXMLItem* item, const wchar_t* attributeName)
{
    if (!item)
        return -1;
    // The item's own name (localised, plain) or text; an item without any of them shows the
    // named attribute rather than its element name.
    CString caption = item->GetLocalizedAttribute(L"Name");
    if (caption.IsEmpty())
        caption = item->GetAttribute(L"Name");
    if (caption.IsEmpty())
        caption = item->GetText();
    if (caption.IsEmpty() && attributeName)
        caption = item->GetAttribute(attributeName);
    if (caption.IsEmpty())
        caption = item->GetDisplayName();
    return InsertItem(TCIF_TEXT | TCIF_PARAM, GetItemCount(), caption, -1,
                      reinterpret_cast<LPARAM>(item));
}

void CXTabCtrl::SetItemList(CXMLDataList* list, const wchar_t* attributeName)
{
    m_pItemList = list;
    DeleteAllItems();
    if (!list)
        return;
    for (POSITION pos = list->GetHeadPosition(); pos;)
        if (CXMLItem* item = list->GetNext(pos))
            AddItemTab(item, attributeName);
}

void CXTabCtrl::SetItemListWhere(CXMLDataList* list, CXTabCtrl* tabs, const wchar_t* attribute,
                                 const wchar_t* value)
{
    if (!tabs)
        return;
    tabs->m_pItemList = list;
    tabs->DeleteAllItems();
    // Only the item of each entry is used; the caption is worked out again by AddItemTab, with no
    // attribute to fall back on.
    for (const SFillEntry& entry :
         CollectEntries(list, AdmitWhere(attribute, value), DisplayNameText()))
        tabs->AddItemTab(entry.item, nullptr);
}

CXMLItem* CXTabCtrl::GetTabItem(int index, CXTabCtrl* tabs)
{
    if (!tabs)
        return nullptr;
    if (index == -1)
        index = tabs->GetCurSel();
    return index < 0 ? nullptr : tabs->GetTabItem(index);
}

int CXTabCtrl::SelectTabItem(CXTabCtrl* tabs, CXMLItem* item)
{
    if (!tabs || !item)
        return -1;
    // The first tab holding the item wins. Without a match the current tab stays selected, and
    // SetCurSel sends the parent no TCN_SELCHANGE.
    for (int i = 0; i < tabs->GetItemCount(); ++i)
    {
        if (tabs->GetTabItem(i) == item)
        {
            tabs->SetCurSel(i);
            return i;
        }
    }
    return -1;
}

CXMLItem* CXTabCtrl::GetTabItem(int index) const
{
    return reinterpret_cast<CXMLItem*>(GetItemData(index));
}

void CXTabCtrl::SetTabColor(COLORREF colour)
{
    m_crTab = colour;
    // The colour may be set before the window exists; it then shows at the first paint.
    if (GetSafeHwnd())
        Invalidate();
}

void CXTabCtrl::OnLButtonDown(UINT flags, CPoint point)
{
    if (GetFocus() != this)
        SetFocus();
    CTabCtrl::OnLButtonDown(flags, point);
}

BOOL CXTabCtrl::OnEraseBkgnd(CDC* dc)
{
    return CTabCtrl::OnEraseBkgnd(dc);
}

void CXTabCtrl::OnPaint()
{
    if (m_crTab == kStandardLook)
    {
        CTabCtrl::OnPaint();
        return;
    }
    CPaintDC dc(this);
    Paint(&dc);
}

void CXTabCtrl::PaintBackground(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    // Without tabs there is no rectangle to start the union from, so the plain face colour is all
    // that is drawn.
    if (GetItemCount() == 0)
        return;
    // The row of tabs: the union of all tab rectangles, 2 wider each side, 3 up and down.
    CRect row;
    GetItemRect(0, &row);
    for (int i = 1; i < GetItemCount(); ++i)
    {
        CRect tab;
        GetItemRect(i, &tab);
        row.left = std::min(row.left, tab.left), row.right = std::max(row.right, tab.right);
        row.top = std::min(row.top, tab.top), row.bottom = std::max(row.bottom, tab.bottom);
    }
    const CRect tabs = row;
    // With the client at 0, 0 and tabs spanning 2, 5 to 200, 25, the row becomes 0, 2 to 202, 28.
    // The strip above is then 2 high, the one on the left covers x 0 to 2, and the area right of
    // the tabs is coloured down to y 22 with a black line from 22 to 24.
    row.left -= 2, row.right += 2, row.top -= 3, row.bottom += 3;
    dc->FillSolidRect(client.left, client.top, client.Width(), std::max(0, row.top - client.top),
                      m_crTab);
    dc->FillSolidRect(tabs.left - 2, tabs.top, 2, tabs.Height(), m_crTab);
    const int height = tabs.Height() + 2;
    dc->FillSolidRect(tabs.right, client.top, client.right - tabs.right, height, m_crTab);
    dc->FillSolidRect(tabs.right, client.top + height, client.right - tabs.right, 2, RGB(0, 0, 0));
}

// Draws left, top and right edges only; the open bottom lets the selected tab run into the page.
void CXTabCtrl::OutlineTab(CDC* dc, const CRect& rect, bool selected)
{
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const int bottom = selected ? rect.bottom - 1 : rect.bottom + 1;
    dc->FillSolidRect(rect.left, rect.top, 1, bottom - rect.top, shadow);
    dc->FillSolidRect(rect.left, rect.top, rect.Width(), 1, shadow);
    dc->FillSolidRect(rect.right - 1, rect.top, 1, bottom - rect.top, shadow);
}

// The order matters because later drawing covers earlier: background, page, the other tabs from
// last to first, then the selected tab over its neighbours and the page's top line, and the scroll
// arrows on top.
void CXTabCtrl::Paint(CDC* dc)
{
    if (CFont* font = GetFont())
        dc->SelectObject(font);
    PaintBackground(dc);
    CRect page;
    GetClientRect(&page);
    AdjustRect(FALSE, &page);
    page.top -= 2;
    dc->FillSolidRect(&page, RGB(255, 255, 255));
    dc->FillSolidRect(page.left, page.top, page.Width(), 1, GetSysColor(COLOR_BTNSHADOW));
    const int selected = GetCurSel();
    auto drawTab = [&](int index)
    {
        CRect rect;
        GetItemRect(index, &rect);
        const bool isSelected = index == selected;
        // A tab from 5 to 25 becomes 3 to 27 when selected and 5 to 23 otherwise, so the selected
        // one stands out at both ends.
        if (isSelected)
            rect.top -= 2, rect.bottom += 2;
        else
            rect.bottom -= 2;
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_TAB;
        draw.CtlID = static_cast<UINT>(GetDlgCtrlID());
        draw.itemID = static_cast<UINT>(index);
        draw.itemState = isSelected ? static_cast<UINT>(ODS_SELECTED) : 0U;
        draw.pDC = dc;
        draw.rcItem = rect;
        draw.itemData = static_cast<DWORD_PTR>(GetItemData(index));
        DrawItem(&draw);
        OutlineTab(dc, rect, isSelected);
    };
    for (int i = GetItemCount() - 1; i >= 0; --i)
        if (i != selected)
            drawTab(i);
    if (selected >= 0)
        drawTab(selected);
    PaintScrollArrows(*dc);
}

void CXTabCtrl::DrawItem(LPDRAWITEMSTRUCT draw)
{
    if (!draw || !draw->pDC)
        return;
    CDC* dc = draw->pDC;
    const bool selected = (draw->itemState & ODS_SELECTED) != 0;
    // Continuing that example, the selected tab is filled down to 26 and the others down to 25.
    CRect fill = draw->rcItem;
    if (selected)
        fill.bottom -= 1;
    else
        fill.bottom += 2;
    dc->FillSolidRect(&fill, m_crTab == kStandardLook ? GetSysColor(COLOR_BTNFACE) : m_crTab);
    CRect text = draw->rcItem;
    text.left += 3, text.right -= 3;
    // The selected rectangle starts 2 higher, so its text ends up 1 pixel above the others: 3 + 4
    // = 7 against 5 + 3 = 8.
    text.top += selected ? 4 : 3;
    CString caption = GetItemText(static_cast<int>(draw->itemID));
    if (caption.GetLength() > 99)
        caption = caption.Left(99);
    dc->SetBkMode(TRANSPARENT);
    // DT_NOPREFIX shows an ampersand in an item's name as it is instead of underlining the next
    // letter.
    dc->DrawText(caption, &text, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}
