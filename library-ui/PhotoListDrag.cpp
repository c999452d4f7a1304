/*
 * Carries an entry's picture out of a list and reports where it was let go. Begin gives the list
 * the mouse capture, so moves and the release reach it even outside its window, and CPhotoDragList
 * passes them to the drag while one runs. The release ends the drag first and then calls OnDrop.
 */
#include "PhotoListDrag.h"

void CPhotoListDrag::Begin(CListCtrl& list, const CImageList& images, int index, CPoint point)
{
    m_image.End();
    CPoint screen = point;
    list.ClientToScreen(&screen);
    if (m_image.Begin(images, index, CPoint(8, 8)))
        m_image.Enter(screen);
    m_bDragging = true;
    m_pTarget = &list;
    m_ptTarget = point;
    list.SetCapture();
}

CWnd* CPhotoListDrag::TargetAt(CListCtrl& list, CPoint point)
{
    CPoint screen = point;
    list.ClientToScreen(&screen);
    // The picture under the mouse is not the target.
    m_image.Show(false);
    CWnd* target = AfxWindowFromPoint(screen);
    if (m_bDragging)
        m_image.Show(true);
    m_image.Move(screen);
    if (target)
    {
        m_ptTarget = screen;
        target->ScreenToClient(&m_ptTarget);
    }
    return target;
}

void CPhotoListDrag::Move(CListCtrl& list, CPoint point)
{
    if (m_bDragging)
        m_pTarget = TargetAt(list, point);
}

CWnd* CPhotoListDrag::End(CListCtrl& list, CPoint point)
{
    // Cleared before TargetAt, which shows the picture again only while dragging, so it stays
    // hidden until it is ended.
    m_bDragging = false;
    ReleaseCapture();
    m_pTarget = TargetAt(list, point);
    m_image.End();
    return m_pTarget;
}

void CPhotoDragList::OnDrop(CWnd*, int, int) {}

void CPhotoDragList::OnMouseMove(UINT flags, CPoint point)
{
    if (m_drag.IsDragging())
        m_drag.Move(*this, point);
    else
        CListCtrl::OnMouseMove(flags, point);
}

void CPhotoDragList::OnLButtonUp(UINT flags, CPoint point)
{
    if (m_drag.IsDragging())
    {
        CWnd* target = m_drag.End(*this, point);
        OnDrop(target, point.x, point.y);
    }
    CListCtrl::OnLButtonUp(flags, point);
}
