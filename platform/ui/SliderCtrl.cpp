/*
 * Keeps a position between m_min and m_max and maps it to and from pixels along a channel inset in
 * the client area. GetThumbRect turns the position into pixels and PositionFromPoint turns pixels
 * back, both measuring along ChannelRect, so painting and mouse input agree. The mouse and key
 * handlers change the position through MoveTo, which clamps, repaints and notifies the parent,
 * while the setters send the parent nothing. A drag starts on the thumb, lives in m_dragging and
 * the mouse capture, and ends when the button is released.
 */
#include "ui/SliderCtrl.h"

#include <algorithm>

namespace
{
constexpr int kThumbLength = 10; // along the channel
constexpr int kMargin = 6;       // between the window's ends and the channel's ends
} // namespace

BOOL CSliderCtrl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(L"msctls_trackbar32", L"", style, rect, parent, id);
}

void CSliderCtrl::SetRange(int minimum, int maximum, BOOL redraw)
{
    m_min = minimum;
    // A reversed range collapses to its minimum: SetRange(10, 5) gives 10..10. Both limits are
    // settled before the position, as std::clamp needs a lower bound that is not above the upper
    // one.
    m_max = std::max(minimum, maximum);
    m_pos = std::clamp(m_pos, m_min, m_max);
    if (redraw && GetSafeHwnd())
        Invalidate();
}

void CSliderCtrl::SetRangeMin(int minimum, BOOL redraw)
{
    // A minimum above the present maximum takes the maximum along: on 0..100, 150 gives 150..150.
    SetRange(minimum, std::max(minimum, m_max), redraw);
}

void CSliderCtrl::SetRangeMax(int maximum, BOOL redraw)
{
    // A maximum below the present minimum pulls the minimum down: on 0..100, -5 gives -5..-5,
    // where SetRange(0, -5) would give 0..0.
    SetRange(std::min(m_min, maximum), maximum, redraw);
}

void CSliderCtrl::GetRange(int& minimum, int& maximum) const
{
    minimum = m_min;
    maximum = m_max;
}

void CSliderCtrl::SetPos(int position)
{
    m_pos = std::clamp(position, m_min, m_max);
    if (GetSafeHwnd())
        Invalidate();
}

void CSliderCtrl::SetTicFreq(int frequency)
{
    // OnPaint advances its tick loop by this step, so a step of 0 would never reach the end.
    m_tic = std::max(1, frequency);
    if (GetSafeHwnd())
        Invalidate();
}

int CSliderCtrl::SetLineSize(int size)
{
    const int old = m_line;
    m_line = std::max(1, size);
    return old;
}

int CSliderCtrl::SetPageSize(int size)
{
    const int old = m_page;
    m_page = std::max(1, size);
    return old;
}

bool CSliderCtrl::IsVertical() const
{
    // Without a window there is no style to read, and the slider counts as horizontal.
    return GetSafeHwnd() && (GetStyle() & TBS_VERT);
}

CRect CSliderCtrl::ChannelRect() const
{
    CRect client;
    GetClientRect(&client);
    if (IsVertical())
    {
        const int x = client.left + client.Width() / 2;
        return CRect(x - 2, client.top + kMargin, x + 2, client.bottom - kMargin);
    }
    // The channel lies 3 pixels above the middle, leaving room for the ticks below: a client area
    // of 200 x 30 gives y = 12 and a channel from (6, 10) to (194, 14).
    const int y = client.top + client.Height() / 2 - 3;
    return CRect(client.left + kMargin, y - 2, client.right - kMargin, y + 2);
}

CRect CSliderCtrl::GetThumbRect() const
{
    const CRect channel = ChannelRect();
    // At least 1, so that an empty range does not divide by zero.
    const int span = std::max(1, m_max - m_min);
    CRect client;
    GetClientRect(&client);
    if (IsVertical())
    {
        const int centre = channel.top + (channel.Height() * (m_pos - m_min)) / span;
        return CRect(client.left + 2, centre - kThumbLength / 2, client.right - 2,
                     centre + kThumbLength / 2);
    }
    // With a channel from 6 to 194, range 0..100 and position 25, the centre is 6 + 188 * 25 / 100
    // = 53 and the thumb spans 48 to 58.
    const int centre = channel.left + (channel.Width() * (m_pos - m_min)) / span;
    return CRect(centre - kThumbLength / 2, channel.top - 7, centre + kThumbLength / 2,
                 channel.bottom + 7);
}

int CSliderCtrl::PositionFromPoint(CPoint point) const
{
    const CRect channel = ChannelRect();
    const int length = IsVertical() ? channel.Height() : channel.Width();
    const int offset = IsVertical() ? point.y - channel.top : point.x - channel.left;
    // A window too small for its margins has no channel to divide by.
    if (length <= 0)
        return m_min;
    // Half the length is added before dividing: 48 pixels into a 188 pixel channel on 0..100 gives
    // (4800 + 94) / 188 = 26.
    const int span = m_max - m_min;
    // Rounded to the nearest position.
    const int position = m_min + (offset * span + length / 2) / length;
    return std::clamp(position, m_min, m_max);
}

void CSliderCtrl::MoveTo(int position, UINT code)
{
    // Callers may pass a position outside the range. It is stored before the messages go out, so a
    // parent that calls GetPos in its handler reads the new one.
    m_pos = std::clamp(position, m_min, m_max);
    Invalidate();
    CWnd* parent = GetParent();
    if (!parent)
        return;
    const UINT message = IsVertical() ? WM_VSCROLL : WM_HSCROLL;
    const LPARAM self = reinterpret_cast<LPARAM>(GetSafeHwnd());
    parent->SendMessage(message, MAKEWPARAM(code, static_cast<unsigned>(m_pos)), self);
    // Every move but a drag step is complete in itself and is closed at once; a drag is closed by
    // the TB_THUMBPOSITION of its release.
    if (code != TB_THUMBTRACK)
        parent->SendMessage(message, MAKEWPARAM(TB_ENDTRACK, 0), self);
}

BOOL CSliderCtrl::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area itself, so erasing first would only add flicker.
    return TRUE;
}

void CSliderCtrl::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
    const CRect channel = ChannelRect();
    dc.FillSolidRect(&channel, GetSysColor(COLOR_WINDOW));
    dc.FillSolidRect(channel.left, channel.top, channel.Width(), 1, GetSysColor(COLOR_BTNSHADOW));
    dc.FillSolidRect(channel.left, channel.top, 1, channel.Height(), GetSysColor(COLOR_BTNSHADOW));
    const COLORREF tick = GetSysColor(COLOR_BTNTEXT);
    // The test for a non-empty range also keeps span above zero. Ticks use the thumb's formula and
    // so line up with its centre; one stands at m_max only when the step divides the range.
    if ((GetStyle() & TBS_AUTOTICKS) && !(GetStyle() & TBS_NOTICKS) && m_max > m_min)
    {
        const int span = m_max - m_min;
        for (int p = m_min; p <= m_max; p += m_tic)
        {
            if (IsVertical())
            {
                const int y = channel.top + (channel.Height() * (p - m_min)) / span;
                dc.FillSolidRect(client.right - 5, y, 3, 1, tick);
            }
            else
            {
                const int x = channel.left + (channel.Width() * (p - m_min)) / span;
                dc.FillSolidRect(x, client.bottom - 5, 1, 3, tick);
            }
        }
    }
    // Painted last, because a vertical thumb reaches across the ticks.
    CRect thumb = GetThumbRect();
    dc.FillSolidRect(&thumb, IsWindowEnabled() ? GetSysColor(COLOR_BTNFACE) : GetSysColor(COLOR_3DLIGHT));
    dc.DrawFrameControl(&thumb, DFC_BUTTON, DFCS_BUTTONPUSH);
}

void CSliderCtrl::OnLButtonDown(UINT, CPoint point)
{
    SetFocus();
    if (GetThumbRect().PtInRect(point))
    {
        // Grabbing the thumb neither moves it nor tells the parent. The grab point is not kept, so
        // the next mouse move or the release brings the thumb's centre to the pointer.
        m_dragging = true;
        SetCapture();
        return;
    }
    // A click on the channel moves a page towards the click.
    const int target = PositionFromPoint(point);
    // The move stops at the click: from 25 with a page of 20, a click at 90 goes to 45 and one at
    // 30 goes to 30.
    if (target > m_pos)
        MoveTo(std::min(target, m_pos + m_page), TB_PAGEDOWN);
    else if (target < m_pos)
        MoveTo(std::max(target, m_pos - m_page), TB_PAGEUP);
}

void CSliderCtrl::OnMouseMove(UINT, CPoint point)
{
    if (m_dragging)
        MoveTo(PositionFromPoint(point), TB_THUMBTRACK);
}

void CSliderCtrl::OnLButtonUp(UINT, CPoint point)
{
    if (!m_dragging)
        return;
    // Cleared first, so that a mouse move handled during the calls below is no longer taken as
    // dragging.
    m_dragging = false;
    ReleaseCapture();
    MoveTo(PositionFromPoint(point), TB_THUMBPOSITION);
}

void CSliderCtrl::OnKeyDown(UINT key, UINT repeat, UINT flags)
{
    // MoveTo clamps the sums: Page Up from 5 with a page of 20 asks for -15 and lands on 0 in a
    // 0..100 range. Up lowers the position, as it grows downwards in a vertical slider.
    switch (key)
    {
    case VK_LEFT:
    case VK_UP:
        MoveTo(m_pos - m_line, TB_LINEUP);
        break;
    case VK_RIGHT:
    case VK_DOWN:
        MoveTo(m_pos + m_line, TB_LINEDOWN);
        break;
    case VK_PRIOR:
        MoveTo(m_pos - m_page, TB_PAGEUP);
        break;
    case VK_NEXT:
        MoveTo(m_pos + m_page, TB_PAGEDOWN);
        break;
    case VK_HOME:
        MoveTo(m_min, TB_TOP);
        break;
    case VK_END:
        MoveTo(m_max, TB_BOTTOM);
        break;
    default:
        CWnd::OnKeyDown(key, repeat, flags);
    }
}

UINT CSliderCtrl::OnGetDlgCode()
{
    return 0;
}
