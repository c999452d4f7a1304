/*
 * Turns a static control into a text strip with buttons, and shows a tooltip-like popup sized to
 * its text. The strip's mouse handlers change the hot and pressed state and invalidate the buttons
 * concerned; OnPaint draws from that state and also sets the tip text. A click is left in
 * m_nClicked and announced to the parent with a posted WM_COMMAND. A timer clears the hot button
 * once the mouse has gone. With no buttons the strip paints and erases as a plain static control.
 */
#include "StaticMenu.h"

#include "ControlGeometry.h"
#include "ui/CursorPosition.h"

#include <algorithm>

// --- caption strip ---------------------------------------------------------------------------

void CStaticMenu::LayoutButtons()
{
    CRect rect;
    GetClientRect(&rect);
    // The count is limited to kMaxButtons here and in the loops over m_buttons, so a larger
    // m_nButtons shows only the first kMaxButtons.
    const int count = std::clamp(m_nButtons, 0, kMaxButtons);
    const std::vector<CRect> placed = LayoutStripButtons(rect, count, m_nMargin, m_nGap);
    for (int i = 0; i < count; ++i)
        m_buttons[i] = placed[i];
    if (GetSafeHwnd())
        Invalidate();
}

void CStaticMenu::LoadButtonIcons()
{
    m_bIcons = m_pImages != nullptr;
}

void CStaticMenu::SetTipText(const wchar_t* text)
{
    if (!text)
        return;
    if (!m_ToolTip.GetSafeHwnd())
        m_ToolTip.Create(this);
    // The strip is a single tool with id 1, added once; later calls only replace its text.
    if (m_ToolTip.GetToolCount() == 0)
        m_ToolTip.AddTool(this, text, nullptr, 1);
    m_ToolTip.UpdateTipText(text, this, 1);
    m_ToolTip.Activate(TRUE);
}

int CStaticMenu::ButtonAt(CPoint point) const
{
    for (int i = 0; i < std::min(m_nButtons, kMaxButtons); ++i)
    {
        if (m_buttons[i].PtInRect(point))
            return i;
    }
    return -1;
}

void CStaticMenu::InvalidateButton(int index)
{
    if (index >= 0 && index < kMaxButtons && GetSafeHwnd())
        InvalidateRect(&m_buttons[index], TRUE);
}

BOOL CStaticMenu::OnEraseBkgnd(CDC* dc)
{
    // OnPaint fills the whole client area when there are buttons, so erasing first would only
    // cause flicker.
    return m_nButtons > 0 ? TRUE : CStatic::OnEraseBkgnd(dc);
}

void CStaticMenu::OnPaint()
{
    if (m_nButtons <= 0)
    {
        CStatic::OnPaint();
        return;
    }
    CPaintDC dc(this);
    CRect rect;
    GetClientRect(&rect);
    CString text;
    GetWindowText(text);
    // -1 stands for a colour not set yet; the system's button face replaces it at the first paint
    // and is kept.
    if (m_crBackground == static_cast<COLORREF>(-1))
        m_crBackground = GetSysColor(COLOR_BTNFACE);
    dc.FillSolidRect(&rect, m_crBackground);
    CRect inner = rect;
    inner.DeflateRect(2, 2);
    if (m_pFont)
        dc.SelectObject(m_pFont);
    dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
    dc.SetBkColor(m_crBackground);
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, &inner, m_nTextFormat);
    const bool enabled = IsWindowEnabled() != FALSE;
    for (int i = std::min(m_nButtons, kMaxButtons) - 1; i >= 0; --i)
    {
        CRect button = m_buttons[i];
        if (i != m_nHot)
            dc.FillSolidRect(&button, m_crBackground);
        else
        {
            // Raised under the mouse, sunken while pressed.
            const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
            const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
            const COLORREF topLeft = m_bPressed ? dark : light;
            const COLORREF bottomRight = m_bPressed ? light : dark;
            dc.FillSolidRect(button.left, button.top, button.Width(), 1, topLeft);
            dc.FillSolidRect(button.left, button.top, 1, button.Height(), topLeft);
            dc.FillSolidRect(button.left, button.bottom - 1, button.Width(), 1, bottomRight);
            dc.FillSolidRect(button.right - 1, button.top, 1, button.Height(), bottomRight);
            // A change of the hot button invalidates it, so painting it is the moment when the
            // tip's text follows.
            if (!m_bPressed && m_pTips && i < m_pTips->GetSize())
                SetTipText(m_pTips->GetAt(i).Str().c_str());
        }
        if (i == m_nChecked && m_bChecked)
            dc.DrawFrameControl(&button, DFC_BUTTON, DFCS_BUTTONPUSH | DFCS_PUSHED);
        if (m_bIcons && m_pImages && m_pImages->HasImage(i))
        {
            CBitmap picture;
            // The image at the button's size, greyed on a disabled strip.
            CDC memory;
            memory.CreateCompatibleDC(&dc);
            const CSize size = m_pImages->GetImageSize();
            picture.CreateBitmap(size.cx, size.cy, 1, 32, nullptr);
            memory.SelectObject(&picture);
            // Under the image's keyed-out pixels: the button's own ground, not black.
            const bool sunken = i == m_nChecked && m_bChecked;
            memory.FillSolidRect(0, 0, size.cx, size.cy,
                                 sunken ? GetSysColor(COLOR_BTNFACE) : m_crBackground);
            m_pImages->Draw(&memory, i, CPoint(0, 0));
            // The bitmap must leave the memory device context before DrawState uses it, since a
            // bitmap can be selected into only one at a time.
            memory.DeleteDC();
            dc.DrawState(CPoint(button.left + 2, button.top + 2),
                         CSize(button.Width() - 4, button.Height() - 2), &picture,
                         enabled ? DSS_NORMAL : DSS_DISABLED);
        }
    }
}

void CStaticMenu::OnMouseMove(UINT flags, CPoint point)
{
    const int hot = ButtonAt(point);
    if (hot != m_nHot)
    {
        InvalidateButton(m_nHot);
        m_nHot = hot;
        InvalidateButton(m_nHot);
    }
    CStatic::OnMouseMove(flags, point);
    // No further mouse moves arrive once the mouse has left, so a timer of 125 ms watches for
    // that. The flag keeps moves from restarting it.
    if (!m_bTimer)
    {
        SetTimer(kHoverTimer, 125);
        m_bTimer = true;
    }
}

void CStaticMenu::OnLButtonDown(UINT, CPoint point)
{
    const int hot = ButtonAt(point);
    InvalidateButton(m_nHot);
    m_nHot = hot;
    m_bPressed = hot >= 0;
    InvalidateButton(m_nHot);
}

void CStaticMenu::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_bPressed || m_nHot < 0)
        return;
    InvalidateButton(m_nHot);
    m_bPressed = false;
    // The button under the release counts, not the one pressed: pressing 0, sliding to 2 and
    // letting go there reports 2.
    const int under = ButtonAt(point);
    if (under >= 0)
    {
        if (GetFocus() != this)
            SetFocus();
        m_nClicked = under;
        if (CWnd* parent = GetParent())
            parent->PostMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), 0),
                                reinterpret_cast<LPARAM>(GetSafeHwnd()));
        return;
    }
    m_nClicked = -1;
    CStatic::OnLButtonUp(flags, point);
}

void CStaticMenu::OnTimer(UINT_PTR id)
{
    if (id != kHoverTimer)
    {
        CStatic::OnTimer(id);
        return;
    }
    CPoint cursor;
    AfxGetCursorScreenPos(&cursor);
    CRect window;
    GetWindowRect(&window);
    // The timer runs on while a button is hot and the cursor is within the strip; otherwise the
    // state is reset. That also ends a press whose release went to another window, as the mouse is
    // not captured here.
    if (m_nHot >= 0 && window.PtInRect(cursor))
        return;
    m_bPressed = false;
    m_bTimer = false;
    KillTimer(kHoverTimer);
    InvalidateButton(m_nHot);
    m_nHot = -1;
}

void CStaticMenu::OnSize(UINT type, int cx, int cy)
{
    CStatic::OnSize(type, cx, cy);
    LayoutButtons();
}

// --- popup text ------------------------------------------------------------------------------

BOOL CPopupText::Create(CWnd* owner, const CPoint& topLeft)
{
    (void)owner;
    if (!m_font.IsCreated())
        m_font.CreateDefaultGuiFont();
    // The 10 by 10 size is provisional; SetPopupText gives the window its real one. It is created
    // without WS_VISIBLE and appears when OnTimer shows it.
    return CreateEx(WS_EX_TOOLWINDOW, L"VlcrPopupText", L"", WS_POPUP | WS_BORDER,
                    CRect(topLeft, CSize(10, 10)), nullptr, 0);
}

void CPopupText::SetPopupText(const CString& text)
{
    if (!GetSafeHwnd())
        return;
    CRect window;
    GetWindowRect(&window);
    // Bit 0 of m_nAlign keeps the right edge in place instead of the left. With a window from 100
    // to 110 and a measured width of 60, the popup becomes 50 to 110, or 100 to 160 without the
    // bit.
    const int anchor = (m_nAlign & 1) ? window.right : window.left;
    CClientDC dc(this);
    dc.SelectObject(&m_font);
    CRect measured(window.left, window.top, window.left, window.top);
    dc.DrawText(text, &measured, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    measured.InflateRect(m_nMarginX, m_nMarginY);
    const int width = measured.Width();
    const int left = (m_nAlign & 1) ? anchor - width : anchor;
    SetWindowPos(nullptr, left, window.top, width, measured.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowText(text.Str().c_str());
}

BOOL CPopupText::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CPopupText::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The desktop's tooltip colours.
    dc.FillSolidRect(&client, RGB(255, 255, 225));
    CString text;
    GetWindowText(text);
    dc.SelectObject(&m_font);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetBkMode(TRANSPARENT);
    dc.DrawText(text, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// SW_SHOWNOACTIVATE leaves the focus where it is. Timer 1 is stopped at its first tick, so it acts
// as a delay before the popup appears.
void CPopupText::OnTimer(UINT_PTR)
{
    ShowWindow(SW_SHOWNOACTIVATE);
    Invalidate();
    UpdateWindow();
    KillTimer(1);
}
