// CTabCtrl: a row of tabs drawn by the layer. Each tab has a text and an application data
// word (lParam). A click on a tab selects it and tells the parent through OnNotify
// (TCN_SELCHANGING, then TCN_SELCHANGE); SetCurSel tells nobody. With TCS_OWNERDRAWFIXED the
// tabs' faces are drawn by DrawItem (DRAWITEMSTRUCT with itemID the tab, itemData its lParam);
// a derived class may also replace the whole painting (OnPaint, OnEraseBkgnd) and use
// GetItemRect and AdjustRect for the geometry, and PaintScrollArrows last. Tabs wider together
// than the control scroll: two arrows at the right end of the row move the row by one tab, and
// a tab selected in code is brought into view.
#pragma once

#include "ui/Wnd.h"

#include <vector>

enum : DWORD
{
    TCS_OWNERDRAWFIXED = 0x2000,
};
enum : UINT
{
    TCIF_TEXT = 0x0001,
    TCIF_IMAGE = 0x0002,
    TCIF_PARAM = 0x0008,
    TCIF_STATE = 0x0010,
};
enum : UINT
{
    TCN_SELCHANGE = static_cast<UINT>(-551),
    TCN_SELCHANGING = static_cast<UINT>(-552),
};

struct TCITEM
{
    UINT mask = 0;
    DWORD dwState = 0;
    DWORD dwStateMask = 0;
    wchar_t* pszText = nullptr; // in: the text; out: filled up to cchTextMax characters
    int cchTextMax = 0;
    int iImage = -1;
    LPARAM lParam = 0;
};

class VLCR_PLATFORM_API CTabCtrl : public CWnd
{
public:
    // CWnd's window-class form of Create stays callable beside this class's own.
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // The new tab's index (at most the count), -1 on failure.
    int InsertItem(int index, const TCITEM* item);
    int InsertItem(int index, const wchar_t* text);
    int InsertItem(UINT mask, int index, const wchar_t* text, int image, LPARAM lParam);
    BOOL DeleteItem(int index);
    BOOL DeleteAllItems();
    int GetItemCount() const;
    BOOL GetItem(int index, TCITEM* item) const;
    BOOL SetItem(int index, const TCITEM* item);
    CString GetItemText(int index) const;
    LPARAM GetItemData(int index) const;

    // -1 when no tab is selected.
    int GetCurSel() const { return m_selected; }
    // Returns the previous selection; -1 for a bad index.
    int SetCurSel(int index);
    // A tab's rectangle in the client area (one row of tabs along the top).
    BOOL GetItemRect(int index, RECT* rect) const;
    // larger FALSE: the page area inside a window rectangle; TRUE: the window for a page.
    void AdjustRect(BOOL larger, RECT* rect);
    int GetRowCount() const { return m_items.empty() ? 0 : 1; }
    // The tab under a client point, -1 for none (also over the scroll arrows).
    int HitTest(CPoint point) const;
    // The arrows that scroll the row (back, then on), in client coordinates; FALSE when every
    // tab fits and there are none.
    BOOL GetScrollArrows(RECT* back, RECT* on) const;

    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnLButtonDown(UINT flags, CPoint point) override;

protected:
    // Draws the scroll arrows over the end of the row, when there are any.
    void PaintScrollArrows(CDC& dc) const;

private:
    struct CTab
    {
        CString text;
        LPARAM data = 0;
        int image = -1;
    };
    int TabHeight() const;
    int TabWidth(CDC& dc, int index) const;
    // Where the tabs may show: the client width, less the arrows when the tabs overflow it.
    int RowRight() const;
    bool Overflows() const;
    void ScrollIntoView(int index);

    std::vector<CTab> m_items;
    int m_selected = -1;
    int m_first = 0; // the first tab shown at the left of the row
};
