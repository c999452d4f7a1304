/*
 * Paints a static as a radio button and marks it chosen on a click. OnPaint passes the window's
 * context and client area to Paint, which reads m_bChosen, the colours and the font; a change to
 * these shows at the next repaint.
 */
#include "RadioButtonColor.h"

#include "StaticColor.h"

IMPLEMENT_DYNAMIC(CRadioButtonColor, CObject)

CRadioButtonColor::CRadioButtonColor() : m_crBackground(GetSysColor(COLOR_BTNFACE)) {}

CRadioButtonColor::~CRadioButtonColor() = default;

void CRadioButtonColor::SetTextFont(int pointTenths, const wchar_t* faceName, bool bold,
                                    UINT extraFlags)
{
    SetUpTextFont(m_font, m_nTextFormat, pointTenths, faceName, bold, extraFlags);
    if (m_hWnd)
        Invalidate();
}

void CRadioButtonColor::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Paint(&dc, client);
}

void CRadioButtonColor::Paint(CDC* dc, const CRect& client)
{
    dc->FillSolidRect(&client, m_crBackground);
    CRect mark(client.left, client.top, client.left + kMarkWidth, client.bottom);
    CRect caption(client.left + kMarkWidth, client.top, client.right, client.bottom);
    CString text;
    // Without a window there is no caption to read, and just the background and the mark are
    // drawn.
    if (m_hWnd)
        GetWindowText(text);
    if (!text.IsEmpty())
    {
        // Without a font of its own the caption uses the one already in the context. The old font
        // is put back so that m_font does not stay selected there.
        CFont* old = m_font.IsCreated() ? dc->SelectObject(&m_font) : nullptr;
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RGB(0, 0, 0));
        dc->DrawText(text, &caption, m_nTextFormat);
        if (old)
            dc->SelectObject(old);
    }
    dc->DrawFrameControl(&mark, DFC_BUTTON,
                         DFCS_BUTTONRADIO | DFCS_TRANSPARENT | (m_bChosen ? UINT(DFCS_CHECKED) : 0u));
}

void CRadioButtonColor::OnLButtonDown(UINT flags, CPoint point)
{
    // A click on a chosen button needs no repaint but is still passed on to the static.
    if (!m_bChosen)
    {
        m_bChosen = true;
        Invalidate(TRUE);
    }
    // The static's own handling tells the parent of the click (STN_CLICKED).
    CStatic::OnLButtonDown(flags, point);
}
