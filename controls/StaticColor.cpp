/*
 * Sets up fonts for coloured static texts and repaints such a control by filling its area and
 * drawing its window text over the fill.
 */
#include "StaticColor.h"

void SetUpTextFont(CFont& font, UINT& drawFlags, int pointTenths, const wchar_t* faceName,
                   bool bold, UINT extraFlags)
{
    font.DeleteObject();
    font.CreatePointFont(pointTenths, faceName);
    font.m_logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    // Flags are only added, so those given in an earlier call stay set.
    drawFlags |= extraFlags;
}

void CStaticColor::SetTextFont(int pointTenths, const wchar_t* faceName, bool bold, UINT extraFlags)
{
    SetUpTextFont(m_font, m_nDrawFlags, pointTenths, faceName, bold, extraFlags);
    // Settings may be made before the window is attached; the first paint then picks them up.
    if (m_hWnd)
        Invalidate();
}

void CStaticColor::SetBkColor(COLORREF colour)
{
    m_crBackground = colour;
    if (m_hWnd)
        Invalidate();
}

void CStaticColor::SetTextColor(COLORREF colour)
{
    m_crText = colour;
    if (m_hWnd)
        Invalidate();
}

void CStaticColor::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Paint(&dc, client);
}

void CStaticColor::Paint(CDC* dc, const CRect& client)
{
    dc->FillSolidRect(&client, m_crBackground);
    CString text;
    if (m_hWnd)
        GetWindowText(text);
    // The fill above is already done, so an empty text leaves a plain coloured area.
    if (text.IsEmpty())
        return;
    CFont* old = m_font.IsCreated() ? dc->SelectObject(&m_font) : nullptr;
    dc->SetBkColor(m_crBackground);
    dc->SetBkMode(OPAQUE);
    dc->SetTextColor(m_crText);
    CRect area = client;
    dc->DrawText(text, &area, m_nDrawFlags);
    if (old)
        dc->SelectObject(old);
}
