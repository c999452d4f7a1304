// The view's own mouse: picking and dragging through the plan editor, panning with the middle
// button, orbiting with the left button in the 3D view, zooming with the wheel. Each message
// ends with one redraw; the toolkit already folds a burst of moves into the newest one.
#include "DomoraView.h"

#include "EditingHost.h"
#include "PlanEditor.h"
#include "CameraMath.h"

#include "ui/Cursor.h"

using irr::core::vector3df;

namespace
{
const CPoint kNoPoint(-1, -1);
}

// A text wins over a unit at the same point, so at most one of the two is set. The button flag
// lets OnMouseMove and StartDrag pass later moves to the plan editor.
void CDomoraView::OnLButtonDown(UINT, CPoint point)
{
    IEditingHost* host = GetEditingHost();
    CPlanEditor* plan = host ? host->GetPlanEditor() : nullptr;
    if (plan)
    {
        plan->m_PressPoint = point;
        plan->m_pPendingText = plan->PickText(point);
        plan->m_pPickedUnit = plan->m_pPendingText ? nullptr : plan->PickNode(point);
        plan->m_bButtonDown = true;
    }
    RedrawNow();
}

void CDomoraView::OnLButtonUp(UINT, CPoint)
{
    IEditingHost* host = GetEditingHost();
    if (CPlanEditor* plan = host ? host->GetPlanEditor() : nullptr)
        plan->ReleasePick();
    RedrawNow();
}

void CDomoraView::OnRButtonDown(UINT, CPoint) {}

void CDomoraView::OnRButtonUp(UINT, CPoint)
{
    // Forgets the drag's last point, so a pan or orbit still under way starts anew from the next
    // move.
    m_LastPoint = kNoPoint;
    SetCursor(AfxLoadStandardCursor(IDC_ARROW));
    RedrawNow();
}

BOOL CDomoraView::OnMouseWheel(UINT flags, short delta, CPoint point)
{
    IEditingHost* host = GetEditingHost();
    if (CViewManager* view = host ? host->GetViewManager() : nullptr)
    {
        view->Zoom(WheelZoomAmount(delta, host->GetSpeedFactor()));
        RedrawNow();
    }
    return CDomoraViewBase::OnMouseWheel(flags, delta, point);
}

// The first move of a drag only notes where it starts.
bool CDomoraView::StartDrag(const CPoint& point)
{
    if (m_LastPoint != kNoPoint)
        return false;
    m_LastPoint = point;
    IEditingHost* host = GetEditingHost();
    CPlanEditor* plan = host ? host->GetPlanEditor() : nullptr;
    // Tells the plan editor of the first move only; later moves of a pan or orbit change the
    // camera alone.
    if (plan && plan->m_bButtonDown)
        plan->OnMouseMove();
    // Cleared so that SetDragCursor loads the cursor for this drag.
    m_hDragCursor = nullptr;
    return true;
}

void CDomoraView::OnMouseMove(UINT flags, CPoint point)
{
    IEditingHost* host = GetEditingHost();
    CViewManager* view = host ? host->GetViewManager() : nullptr;
    if (!view)
        return;
    irr::scene::ICameraSceneNode* camera = view->GetCamera(-1);
    const bool in3D = view->m_DisplayMode == EViewMode::k3D;

    // Tested before the left button, so holding both pans.
    if ((flags & MK_MBUTTON) && camera)
    {
        if (StartDrag(point))
            return;
        SetDragCursor(IDC_HAND);
        // Previous point minus new one: a move from (100, 80) to (110, 75) gives (-10, 5). Storing
        // the new point next makes each step count from the last message, not from the start of
        // the drag.
        const CPoint delta(m_LastPoint.x - point.x, m_LastPoint.y - point.y);
        m_LastPoint = point;
        const tagCameraPlace moved = PanCamera(
            {camera->getPosition(), camera->getTarget(), camera->getUpVector()}, delta.x, delta.y,
            in3D);
        camera->setPosition(moved.position);
        camera->setTarget(moved.target);
        RedrawNow();
        return;
    }
    // In the plan a left drag does not enter here; it goes on to the plan editor below.
    if ((flags & MK_LBUTTON) && in3D)
    {
        if (camera)
        {
            if (StartDrag(point))
                return;
            SetDragCursor(IDC_SIZEALL);
            const CPoint delta(m_LastPoint.x - point.x, m_LastPoint.y - point.y);
            m_LastPoint = point;
            camera->setPosition(
                OrbitCamera(camera->getPosition(), camera->getTarget(), delta.x, delta.y));
            camera->setUpVector(vector3df(0, 1, 0));
        }
        RedrawNow();
        return;
    }
    // No camera drag is running, so the next one starts from its own first point, without a jump
    // from the old one.
    m_LastPoint = kNoPoint;
    CPlanEditor* plan = host->GetPlanEditor();
    if (plan && plan->m_bButtonDown)
        plan->OnMouseMove();
    SetCursor(AfxLoadStandardCursor(IDC_ARROW));
    RedrawNow();
}

// Loads the cursor once per drag and sets it again at each move; StartDrag empties the handle for
// the next drag.
void CDomoraView::SetDragCursor(UINT id)
{
    if (!m_hDragCursor)
        m_hDragCursor = AfxLoadStandardCursor(id);
    SetCursor(m_hDragCursor);
}
