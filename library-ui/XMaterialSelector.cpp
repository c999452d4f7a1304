/*
 * Paints a picture swatch on a filled background, then lays the caption strip and the drop button
 * over it. SetPicture stores the load result, and OnPaint later chooses by it between the picture
 * and the plain static. The mouse handlers only set the pressed flag and invalidate, so the
 * button's look changes in the next paint, through PaintOver.
 */
#include "XMaterialSelector.h"

#include "XPhoto.h"
#include "ui/Dc.h"

namespace
{
// The caption's strip at the bottom of the control.
constexpr int kCaptionHeight = 14;
} // namespace

CXMaterialSelector::CXMaterialSelector() = default;

void CXMaterialSelector::SetPicture(const CString& path)
{
    m_strPath = path;
    m_bHasPicture = LoadControlPicture(m_holder, path, m_nFitMode);
    // A picture may be set before the window exists; it is then only kept, and there is nothing to
    // repaint yet.
    if (GetSafeHwnd())
    {
        Invalidate();
        UpdateWindow();
    }
}

CRect CXMaterialSelector::GetDropButtonRect() const
{
    CRect client;
    GetClientRect(&client);
    return CRect(client.right - GetSystemMetrics(SM_CXVSCROLL), 0, client.right, client.bottom);
}

BOOL CXMaterialSelector::OnEraseBkgnd(CDC* dc)
{
    // With the fill on, OnPaint covers the client area itself, so erasing first would only add
    // flicker.
    return m_bFill ? TRUE : CStatic::OnEraseBkgnd(dc);
}

void CXMaterialSelector::OnPaint()
{
    CRect client;
    GetClientRect(&client);
    const int scroll = GetSystemMetrics(SM_CXVSCROLL);
    if (m_bFill)
    {
        CPaintDC dc(this);
        dc.FillSolidRect(&client, m_crBackground);
    }
    if (m_bHasPicture)
    {
        CPaintDC dc(this);
        // Centres the swatch in the area left of the button and above the caption: client 120 x
        // 80, swatch 48 x 48 and a 17 wide scroll bar give (27, 9).
        const CPoint at(
            static_cast<int>((client.Width() - m_nSwatchWidth - scroll) * 0.5),
            static_cast<int>((client.Height() - m_nSwatchHeight - kCaptionHeight) * 0.5));
        m_holder.Draw(&dc, at, CSize(m_nSwatchWidth, m_nSwatchHeight), m_bFill != 0);
    }
    else
        CStatic::OnPaint();
    CPaintDC dc(this);
    PaintOver(dc, client);
}

void CXMaterialSelector::PaintOver(CDC& dc, const CRect& client)
{
    const int scroll = GetSystemMetrics(SM_CXVSCROLL);
    if (!m_strCaption.IsEmpty())
    {
        CRect strip(1, client.bottom - kCaptionHeight, client.right - scroll, client.bottom);
        dc.FillSolidRect(&strip, m_crBackground);
        dc.SelectObject(GetFont());
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(COLOR_WINDOWTEXT));
        dc.DrawText(m_strCaption, &strip, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    }
    CRect button = GetDropButtonRect();
    dc.DrawFrameControl(&button, DFC_SCROLL,
                        DFCS_SCROLLCOMBOBOX | (m_bPressed ? UINT(DFCS_PUSHED) : 0u));
    m_bPressed = false;
}

void CXMaterialSelector::OnLButtonDown(UINT flags, CPoint point)
{
    m_bPressed = GetDropButtonRect().PtInRect(point) != FALSE;
    CStatic::OnLButtonDown(flags, point);
    Invalidate();
}

void CXMaterialSelector::OnLButtonUp(UINT flags, CPoint point)
{
    m_bPressed = false;
    CStatic::OnLButtonUp(flags, point);
    Invalidate();
}
