#include "view/ViewWindow.h"

#include "ui/DrawPixels.h"

void CViewPainter::Present(CWnd& window, const CViewFrame& frame)
{
    if (frame.width <= 0 || frame.height <= 0)
        return;
    m_pShown = frame.weak_from_this().lock();
    if (!m_pShown)
        m_pShown = std::make_shared<const CViewFrame>(frame);
    m_bBitmapCurrent = false;
    // A frame rendered outside a paint (a command's direct redraw, a tool's step) is shown by
    // the next paint as it is: rendering again would lose what lasts one frame (a tool's band,
    // prompt and panel).
    if (!m_bPainting && window.GetSafeHwnd())
    {
        m_bFreshFrame = true;
        window.Invalidate(FALSE);
    }
}

const CBitmap& CViewPainter::GetShownBitmap() const
{
    if (!m_bBitmapCurrent && m_pShown)
        m_Bitmap.CreateBitmap(m_pShown->width, m_pShown->height, 1, 32, m_pShown->pixels.data());
    m_bBitmapCurrent = true;
    return m_Bitmap;
}

CString CViewPainter::GetStatusText(const CViewManager* view)
{
    if (view && view->HasDevice(view->m_DisplayMode))
        return CString();
    return L"The view cannot be shown: no graphics driver could be started.";
}

void CViewPainter::Paint(CWnd& window, CViewManager* view, const std::function<void()>& render)
{
    CPaintDC dc(&window);
    CRect client;
    window.GetClientRect(&client);
    // A 3D device that waits is made now, so that a device that cannot start is said at once.
    if (view && view->m_DisplayMode == EViewMode::k3D && !view->AreFramesHeld())
        view->Need3DDriver();
    const CString status = GetStatusText(view);
    if (!status.IsEmpty())
    {
        dc.FillSolidRect(&client, RGB(230, 230, 230));
        dc.SetTextColor(RGB(0, 0, 0));
        dc.SetBkMode(TRANSPARENT);
        dc.DrawText(status, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        return;
    }
    // A paint the window system alone asks for (a dialog over the view closed, the window shown
    // again) shows the kept frame when it is still the view's last frame of the mode shown and
    // of the window's size: the scene did not change, or the program would have invalidated
    // the window.
    const bool kept = m_pShown && !window.IsPaintInvalidated() &&
                      m_pShown.get() == &view->GetFrame(view->m_DisplayMode) &&
                      m_pShown->width == client.Width() && m_pShown->height == client.Height();
    if (!m_bFreshFrame && !kept)
    {
        m_bPainting = true;
        render();
        m_bPainting = false;
    }
    m_bFreshFrame = false;
    if (!m_pShown)
        return;
    const CSize size(m_pShown->width, m_pShown->height);
    if (!DrawPixels(dc, 0, 0, size.cx, size.cy, m_pShown->pixels.data()))
    {
        CDC memory;
        memory.CreateCompatibleDC(&dc);
        CBitmap* previous = memory.SelectObject(const_cast<CBitmap*>(&GetShownBitmap()));
        dc.BitBlt(0, 0, size.cx, size.cy, &memory, 0, 0, SRCCOPY);
        memory.SelectObject(previous);
    }
    // A paint may cover only part of the window (where a dialog was): a frame of a new size
    // must reach the rest too, or the window shows pieces of frames of two sizes. A paint of
    // the whole window has shown all of it (painting again would draw the same frame twice).
    if (!(size == m_PaintedSize))
    {
        m_PaintedSize = size;
        const CRect painted = dc.GetPaintBox();
        if (painted.left > 0 || painted.top > 0 || painted.right < client.right ||
            painted.bottom < client.bottom)
            window.Invalidate(FALSE);
    }
}

void CViewWindow::PresentFrame(const CViewFrame& frame)
{
    m_Painter.Present(*this, frame);
}

CString CViewWindow::GetStatusText() const
{
    return CViewPainter::GetStatusText(m_pView);
}

void CViewWindow::OnPaint()
{
    m_Painter.Paint(*this, m_pView, [this] { m_pView->Render(); });
}

BOOL CViewWindow::OnEraseBkgnd(CDC*)
{
    // The frame covers the whole client area: erasing first would only flicker.
    return TRUE;
}

void CViewWindow::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    if (m_pView)
        m_pView->OnResize(cx, cy);
    Invalidate(FALSE);
}

BOOL CViewWindow::OnMouseWheel(UINT, short delta, CPoint)
{
    if (!m_pView)
        return FALSE;
    m_pView->Zoom((delta / 12) * m_dSpeedFactor);
    Invalidate(FALSE);
    UpdateWindow();
    return TRUE;
}

void CViewWindow::OnLButtonDown(UINT flags, CPoint point)
{
    if (m_pInput)
        m_pInput->OnViewMouse(WM_LBUTTONDOWN, flags, point);
}

void CViewWindow::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_pInput)
        m_pInput->OnViewMouse(WM_LBUTTONUP, flags, point);
}

void CViewWindow::OnRButtonDown(UINT flags, CPoint point)
{
    if (m_pInput)
        m_pInput->OnViewMouse(WM_RBUTTONDOWN, flags, point);
}

void CViewWindow::OnMouseMove(UINT flags, CPoint point)
{
    if (m_pInput)
        m_pInput->OnViewMouse(WM_MOUSEMOVE, flags, point);
}

void CViewWindow::OnKeyDown(UINT key, UINT, UINT)
{
    if (m_pInput)
        m_pInput->OnViewKey(key);
}
