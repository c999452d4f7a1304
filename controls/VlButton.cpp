/*
 * Tracks hover and press for an image button and paints it from a bitmap, an icon or a picture.
 * Mouse moves start a hover, a repeating timer ends it, and a second timer releases the press once
 * the hover is over. The handlers only change m_bHover and m_bPushed and ask for a repaint; Paint
 * turns those flags into offsets, fills and frames.
 */
#include "WndPlane.h"

void CVlButton::RepaintOnParent()
{
    if (!m_hWnd)
        return;
    // The parent's area under the button is invalidated as well as the button itself.
    // GetWindowRect gives screen coordinates, hence the conversion before InvalidateRect.
    CRect place;
    GetWindowRect(&place);
    if (CWnd* parent = GetParent())
    {
        parent->ScreenToClient(&place);
        parent->InvalidateRect(&place);
    }
    Invalidate();
}

void CVlButton::OnMouseMove(UINT, CPoint point)
{
    m_lastMouse = point;
    // An existing hover returns early, so the timer and the tooltip are set up once per entry and
    // not at every move.
    if ((m_hWnd && !IsWindowEnabled()) || m_bHover || !IsCursorInside())
        return;
    m_bHover = true;
    if (m_hWnd)
        Invalidate();
    if (m_bPushed)
        return;
    SetTimer(kHoverTimer, 125);
    if (m_ToolTip.GetToolCount() > 0 && !m_bToolTipHeld)
    {
        m_ToolTip.UpdateTipText(m_ToolTip.GetText(this), this);
        m_ToolTip.Activate(TRUE);
    }
}

void CVlButton::OnTimer(UINT_PTR id)
{
    if (id == kHoverTimer)
    {
        if (!EndHoverWhenLeft())
            return;
        RepaintOnParent();
    }
    else if (id == kReleaseTimer && !m_bHover)
    {
        // The timer repeats until it finds the hover ended; only then is it killed. A toggle
        // button stays pushed.
        KillTimer(kReleaseTimer);
        if (!m_bToggle)
            m_bPushed = false;
        RepaintOnParent();
    }
}

void CVlButton::Paint(CDC* dc)
{
    CRect client;
    const bool enabled = PaintBackground(dc, client);
    CPen framePen(PS_SOLID, 1, m_crFramePen);
    CBrush frameFill(m_crFrameFill);
    const auto roundFrame = [&]
    {
        CPen* oldPen = dc->SelectObject(&framePen);
        CBrush* oldBrush = dc->SelectObject(&frameFill);
        dc->RoundRect(client.left, client.top, client.right, client.bottom, 5, 5);
        dc->SelectObject(oldPen);
        dc->SelectObject(oldBrush);
    };
    if (m_bRoundFrame)
        roundFrame();
    if (m_bitmap)
    {
        CPoint at(3, 3);
        if (m_bPushed)
            at = CPoint(1, 1);
        else if (m_bHover)
        {
            dc->FillSolidRect(&client, RGB(200, 200, 200));
            // The pair passed to CenterInClient asks for centring on both axes, while the other
            // one is a real position, one pixel up and left of the corner.
            at = m_bCenterImage ? CenterInClient(CPoint(-1, -1), m_imageSize) : CPoint(-1, -1);
        }
        DrawTransparent(dc, 0, 0, at.x, at.y);
        const POINT marker[3] = {{client.right - 2, client.bottom - 6},
                                 {client.right - 2, client.bottom - 2},
                                 {client.right - 6, client.bottom - 2}};
        dc->Polygon(marker, 3);
        DrawCaption(dc, client);
    }
    else if (m_hIcon)
    {
        CPoint at = CenterInClient(CPoint(-1, -1), m_imageSize);
        if (m_bPushed || m_bHover)
            at.Offset(1, 1);
        // The frame is filled, so it has to go down before the icon.
        if (m_bHover && enabled)
            roundFrame();
        dc->DrawState(at, m_imageSize, m_hIcon, DST_ICON | (enabled ? DSS_NORMAL : DSS_DISABLED));
    }
    else
        m_picture.Draw(dc, CPoint(), client.Size(), false);
    if (!m_bitmap && m_bClickMessage && m_bPushed && GetParent())
        GetParent()->SendMessage(m_clickMessage, m_clickWParam, m_clickLParam);
    if (m_bCornerMarker)
    {
        CPen pen(PS_SOLID, 1, m_crFramePen);
        CPen* old = dc->SelectObject(&pen);
        // In a 40 x 40 client the outer triangle has its corners at (36, 32), (36, 36) and (32,
        // 36).
        const POINT outer[3] = {{client.right - 4, client.bottom - 8},
                                {client.right - 4, client.bottom - 4},
                                {client.right - 8, client.bottom - 4}};
        const POINT inner[3] = {{client.right - 5, client.bottom - 7},
                                {client.right - 5, client.bottom - 5},
                                {client.right - 7, client.bottom - 5}};
        dc->Polygon(outer, 3);
        dc->Polygon(inner, 3);
        dc->SelectObject(old);
    }
}
