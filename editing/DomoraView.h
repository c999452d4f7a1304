// CDomoraView: the single view of the program, the window the engine draws the 3D scene or the
// 2D plan into. Its first initial update creates the engine devices, the cameras and the lights
// once; afterwards it draws when painted, hands its size to the engine, routes the editing
// commands of the bars and flyouts to the plan editor, the room and the tools, and navigates the
// camera with the mouse (pan with the middle button, orbit with the left button in 3D, zoom with
// the wheel). The main frame calls ZoomStep, RunRoomWizard and DrawArchitecture for its own
// commands and SetDisplayMode for the 2D/3D switch.
//
// Everything the view needs of the application comes through the editing host
// (EditingHost.h); without a host the view draws nothing and its commands do nothing.
#pragma once

#include "tiles/SurfaceMode.h"
#include "ui/Cursor.h"
#include "ui/View.h"
#include "view/ViewManager.h"
#include "view/ViewWindow.h"

#include <memory>

class CJigFactory;

using CDomoraViewBase = CView;

class CDomoraView : public CDomoraViewBase, public IViewPresenter
{
public:
    DECLARE_DYNCREATE(CDomoraView)

    CDomoraView();
    ~CDomoraView() override;

    // --- the framework's view operations --------------------------------------------------------
    // First call: devices, lights and cameras (A active); every call: opens the pending file.
    void OnInitialUpdate() override;
    // With a document, one render of the current mode; the context is not used.
    void OnDraw(CDC* dc) override;
    bool AreDevicesCreated() const { return m_bDevicesCreated; }

    // --- called by the main frame ---------------------------------------------------------------
    // Zooms one step: in for direction 0, out otherwise (15 x the speed factor).
    void ZoomStep(const int& direction);
    // The room wizard, after asking to lose the room when there is one.
    void RunRoomWizard();
    // The wall drawing tool, after asking to lose the room when there is one; builds the room
    // from the drawn outline.
    void DrawArchitecture();
    // The 2D/3D switch. The new mode's driver is given the view's
    // size and the view redrawn.
    void SetDisplayMode(EViewMode mode);

    // --- commands ---------------------------------------------------------------------------------
    // Runs a view command; false when the id is not one of the view's or is disabled now.
    bool ExecuteCommand(UINT id);
    // Whether a view command can run now; false also for ids the view does not handle
    // (IsViewCommand tells them apart).
    static bool IsCommandEnabled(UINT id);
    static bool IsViewCommand(UINT id);

    // --- drawing ----------------------------------------------------------------------------------
    // Redraw: update now, erase and invalidate. Invalidate: the whole view, to be painted later.
    void RedrawNow();
    void InvalidateView();
    // IViewPresenter: a new frame of the engine, shown now or at the next paint.
    void PresentFrame(const CViewFrame& frame) override;
    // The picture shown at the last paint (tests and screenshots).
    const CBitmap& GetShownBitmap() const { return m_Painter.GetShownBitmap(); }

    // --- window messages ----------------------------------------------------------------------------
    void OnPaint() override;
    BOOL OnEraseBkgnd(CDC* dc) override;
    void OnSize(UINT type, int cx, int cy) override;
    void OnLButtonDown(UINT flags, CPoint point) override;
    void OnLButtonUp(UINT flags, CPoint point) override;
    void OnRButtonDown(UINT flags, CPoint point) override;
    void OnRButtonUp(UINT flags, CPoint point) override;
    void OnMouseMove(UINT flags, CPoint point) override;
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point) override;

    // The tools the view manager's camera and light commands run.
    CJigFactory* GetJigFactory() const { return m_pJigFactory.get(); }

protected:
    // The command routing of the frame: the view's commands, enabled as IsCommandEnabled says.
    BOOL HasCommandHandler(UINT id) const override;
    void OnCommandHandler(UINT id) override;
    BOOL OnUpdateCommandUI(CCmdUI* ui) override;

private:
    // Gives both drivers the view's client size.
    void SizeDevices();
    bool StartDrag(const CPoint& point);
    void SetDragCursor(UINT id);
    void SetDisplayModeCommand(ESurfaceMode mode);
    void LightingOn();
    void PlaceCamera();
    void InsertPillar();
    // Delete: the object picker, then a pillar, door or window goes; a click on a wall outside
    // the floor offers to clear the room.
    void DeleteObject();
    // Rotate, move or text: the plan editor's command inside the tool bracket.
    void RunPlanCommand(UINT id);
    void PreviewEstimate();
    // Door or window: inserted on a picked wall, in the 3D view or in the plan.
    void InsertOpening(bool window);
    // Edit or move a door or window: the object picker, then the room's edit or move.
    void ChangeOpening(bool move);
    void SavePicture();

    std::unique_ptr<CJigFactory> m_pJigFactory;
    CViewPainter m_Painter;
    bool m_bDevicesCreated = false;
    // The previous point of a pan or orbit drag; (-1, -1) while none runs.
    CPoint m_LastPoint{-1, -1};
    HCURSOR m_hDragCursor = nullptr;
};
