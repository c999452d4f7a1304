// Dragging an entry out of a photo list: the entry's picture follows the mouse (hot spot at
// 8, 8) while the list holds the mouse; at the release the window under the mouse is the drop
// target, told to the list's OnDrop with the point in the list's client coordinates.
#pragma once

#include "ui/ListCtrl.h"

class CPhotoListDrag
{
public:
    // Starts at a point of the list's client area with image index of the images.
    void Begin(CListCtrl& list, const CImageList& images, int index, CPoint point);
    bool IsDragging() const { return m_bDragging; }
    // The picture follows; the window under the mouse becomes the target.
    void Move(CListCtrl& list, CPoint point);
    // Ends the drag; the window under the point (null when none of ours).
    CWnd* End(CListCtrl& list, CPoint point);

    CWnd* m_pTarget = nullptr;
    CPoint m_ptTarget; // in the target's client coordinates

private:
    CWnd* TargetAt(CListCtrl& list, CPoint point);
    CDragImage m_image;
    bool m_bDragging = false;
};

// A photo list whose entries can be dragged out: while a drag runs the list's mouse moves and
// its release go to the drag, and the release ends in OnDrop. The lists start the drag
// themselves, each with its own picture.
class CPhotoDragList : public CListCtrl
{
public:
    // Where an entry was let go: the window under the mouse (null when none of ours) and the
    // point in the list's client coordinates. The list itself does nothing with it.
    virtual void OnDrop(CWnd* target, int x, int y);

    void OnMouseMove(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;

    CPhotoListDrag m_drag;
};
