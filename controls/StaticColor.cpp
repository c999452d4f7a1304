#include "StaticColor.h"

void CStaticColor::SetTextFont(int pointTenths, const wchar_t* faceName, bool bold, UINT extraFlags)
{
    m_font.DeleteObject();
    m_font.CreatePointFont(pointTenths, faceName);
    m_font.m_logFont.lfWeight = bold ? FW_BOLD : FW_NORMAL;
    m_nDrawFlags |= extraFlags;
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
