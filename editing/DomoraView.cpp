#include "DomoraView.h"

#include "EditingHost.h"
#include "tools/ArchTools.h"
#include "EditingTexts.h"
#include "PlanEditor.h"
#include "ViewCommands.h"
#include "tools/EditingJigFactory.h"

#include "tools/JigPolyline.h"

#include "arch/Architecture.h"
#include "geometry/PlaneGeometry.h"
#include "plan/Polyline.h"
#include "prefs/XMLPreferences.h"
#include "ui/Cursor.h"
#include "units/OrnelUnit.h"

using irr::core::vector3df;

IMPLEMENT_DYNCREATE(CDomoraView, CView)

CDomoraView::CDomoraView() : m_pJigFactory(std::make_unique<CEditingJigFactory>()) {}

CDomoraView::~CDomoraView()
{
    // The view manager outlives the view; it must not keep a factory that goes with it.
    if (IEditingHost* host = GetEditingHost())
        if (CViewManager* view = host->GetViewManager())
            view->SetJigFactory(nullptr);
}

void CDomoraView::OnInitialUpdate()
{
    CDomoraViewBase::OnInitialUpdate();
    IEditingHost* host = GetEditingHost();
    if (!host)
        return;
    CViewManager* view = host->GetViewManager();
    if (!m_bDevicesCreated && view)
    {
        // The program starts in the plan: the 3D device is made when the 3D view is first
        // drawn, its scene built on the null driver until then.
        view->Create3DDevice(this, true);
        view->Create2DDevice(this);
        view->SetJigFactory(m_pJigFactory.get());
        view->LoadLights(host->GetLightsList());
        // Both devices start at the size of the view (they were made after it was sized).
        SizeDevices();
        if (view->m_p3DSceneManager)
        {
            const float fov = 0.75f;
            const int cameraA =
                view->AddCamera(vector3df(0, 1000, 0), vector3df(0, 0, 0), vector3df(-1, 0, 0), fov);
            view->AddCamera(vector3df(300, 0, 0), vector3df(0, 0, 0), vector3df(0, 1, 0), fov);
            view->AddCamera(vector3df(0, 0, 300), vector3df(0, 0, 0), vector3df(0, 1, 0), fov);
            // Camera A is the one the 3D view shows, whichever mode the view starts in.
            if (cameraA != -1)
            {
                const EViewMode mode = view->m_DisplayMode;
                view->m_DisplayMode = EViewMode::k3D;
                view->SetActiveCamera(cameraA);
                view->m_DisplayMode = mode;
            }
        }
        if (CArchitecture* room = host->GetArchitecture())
        {
            room->SetViewManager(view);
            room->SetTools(GetEditingArchTools());
        }
        if (CPlanEditor* plan = host->GetPlanEditor())
            plan->SetViewManager(view);
        m_bDevicesCreated = true;
    }
    const CString pending = host->TakePendingFile();
    if (!pending.IsEmpty() && host->HasDocument())
        host->OpenProject(pending);
}

void CDomoraView::SizeDevices()
{
    IEditingHost* host = GetEditingHost();
    CViewManager* view = host ? host->GetViewManager() : nullptr;
    if (!view || !GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    if (client.Width() <= 0 || client.Height() <= 0)
        return;
    const EViewMode mode = view->m_DisplayMode;
    for (EViewMode each : {EViewMode::k3D, EViewMode::kPlan})
    {
        view->m_DisplayMode = each;
        view->OnResize(client.Width(), client.Height());
    }
    view->m_DisplayMode = mode;
}

void CDomoraView::OnDraw(CDC*)
{
    IEditingHost* host = GetEditingHost();
    if (CViewManager* view = host && GetDocument() ? host->GetViewManager() : nullptr)
        view->Render();
}

void CDomoraView::SetDisplayMode(EViewMode mode)
{
    IEditingHost* host = GetEditingHost();
    CViewManager* view = host ? host->GetViewManager() : nullptr;
    if (!view)
        return;
    view->m_DisplayMode = mode;
    if (GetSafeHwnd())
    {
        CRect client;
        GetClientRect(&client);
        view->OnResize(client.Width(), client.Height());
    }
    RedrawNow();
}

// --- drawing --------------------------------------------------------------------------------

void CDomoraView::RedrawNow()
{
    if (!GetSafeHwnd())
        return;
    // A new frame now; the paint shows it as it is.
    OnDraw(nullptr);
    Invalidate(FALSE);
    UpdateWindow();
}

void CDomoraView::InvalidateView()
{
    if (GetSafeHwnd())
        Invalidate(FALSE);
}

void CDomoraView::PresentFrame(const CViewFrame& frame)
{
    m_Painter.Present(*this, frame);
}

void CDomoraView::OnPaint()
{
    IEditingHost* host = GetEditingHost();
    CViewManager* view = host ? host->GetViewManager() : nullptr;
    m_Painter.Paint(*this, view, [this] { OnDraw(nullptr); });
}

BOOL CDomoraView::OnEraseBkgnd(CDC*)
{
    // The engine paints the whole client area; erasing first would only flicker.
    return TRUE;
}

void CDomoraView::OnSize(UINT type, int cx, int cy)
{
    CDomoraViewBase::OnSize(type, cx, cy);
    IEditingHost* host = GetEditingHost();
    CViewManager* view = host ? host->GetViewManager() : nullptr;
    if (m_bDevicesCreated && view)
        view->OnResize(cx, cy);
    // A frame of the new size is drawn over the whole view, not only where the window was
    // uncovered.
    InvalidateView();
}

// --- frame commands -------------------------------------------------------------------------------

void CDomoraView::ZoomStep(const int& direction)
{
    IEditingHost* host = GetEditingHost();
    CViewManager* view = host ? host->GetViewManager() : nullptr;
    if (!view)
        return;
    view->Zoom(host->GetSpeedFactor() * (direction == 0 ? 15.0 : -15.0));
    RedrawNow();
}

void CDomoraView::RunRoomWizard()
{
    IEditingHost* host = GetEditingHost();
    if (!host)
        return;
    CArchitecture* room = host->GetArchitecture();
    // The wizard's room takes the place of the walls and of the units: the question says so,
    // and the room goes only once the wizard has given another (the import empties it then).
    const bool replacing = room && !room->m_Walls.IsEmpty();
    if (replacing && !AskLoseRoomAndUnits())
        return;
    if (!host->RunWizardImport(replacing))
    {
        // Cancelled or nothing returned: the project and the view stay as they were.
        RedrawNow();
        return;
    }
    // The new room is a change to save even where building it marked nothing.
    host->SetDocumentModified();
    if (CViewManager* view = host->GetViewManager())
        view->ResetView();
    RedrawNow();
    RedrawNow();
}

void CDomoraView::DrawArchitecture()
{
    IEditingHost* host = GetEditingHost();
    CArchitecture* room = host ? host->GetArchitecture() : nullptr;
    CViewManager* view = host ? host->GetViewManager() : nullptr;
    if (!room || !view)
        return;
    // Only the room is given up: the plan's units and texts stay where they are.
    if (!room->m_Walls.IsEmpty() && !AskLoseArchitecture())
        return;
    if (GetSafeHwnd())
        SetFocus();
    CString minimum;
    GetPreference(L"1", L"Wall_Min_Distance", minimum);
    CJigPolyline tool;
    tool.m_dMinClosingDistance = COrnelUnit(minimum).GetDrawingValue();
    tool.m_bWallBand = true;
    tool.SetViewManager(view);
    if (tool.Run() != EToolResult::kAccepted)
    {
        RedrawNow();
        return;
    }
    if (tool.m_pOutline)
    {
        CPolyline& outline = *tool.m_pOutline;
        const int count = outline.GetPointCount();
        if (count > 3)
        {
            vector3df first = outline.GetPoint(0);
            vector3df last = outline.GetPoint(count - 1);
            RoundVector3(first);
            RoundVector3(last);
            if (first.equals(last, 0.000001f) ||
                last.getDistanceFrom(first) < tool.m_dMinClosingDistance)
                outline.RemovePoint(count - 1);
        }
        // An outline that cannot make a room is refused there and leaves the room as it was.
        room->BuildFromPolyline(&outline);
    }
    view->ResetView();
    RedrawNow();
    RedrawNow();
}
