// CJig: an interactive tool. It takes over the mouse and keyboard of the active view until the
// user accepts, cancels or the tool finds nothing to act on. A command makes the tool on its own
// stack, sets its fields, calls Run and acts on the result (EToolResult):
//   kAccepted: the tool did its work (its results are in its fields);
//   kNothing: the tool misses what it needs or found nothing to act on;
//   kCancelled: Escape, or the main window was closed meanwhile.
// On kNothing and kCancelled the command undoes what it prepared. A tool runs once. The
// handlers below answer kGoOn to let the tool run on, any other result ends the run with it.
//
// Run is the loop: it takes the view's input one message at a time and hands it to the
// handlers below; a key to OnKeyDown, a move with no button or key held and the left button's
// release to OnMouseMove, a press of the left button to OnLButtonDown, the wheel to
// OnMouseWheel. After every message that did not end the tool, Step does the tool's per-frame
// work (follow the cursor, queue overlays, render). Points are the cursor in screen pixels.
//
// While a tool lives, the cursor is confined to the view's window shrunk by 3 pixels on every
// side; the confinement ends with the tool, however it ends.
//
// The camera and light tools belong to plan editing; the view manager makes them through the
// CJigFactory it is given, holds each for one command and destroys it afterwards.
#pragma once

#include "archive/EngineHeaders.h"
#include "ui/Geometry.h"
#include "ui/WinTypes.h"
#include "view/ToolResult.h"

#include <memory>

class CViewManager;
class CDummyCamera;
class CWnd;

class CJig
{
public:
    // Finds the active view (SetActiveViewLocator) and confines the cursor to it.
    CJig();
    // Frees the cursor.
    virtual ~CJig();
    CJig(const CJig&) = delete;
    CJig& operator=(const CJig&) = delete;

    // The loop; returns the first result of a handler or of Step other than kGoOn.
    virtual EToolResult Run();
    // Step once as the tool starts, then the loop: a picker's prompt and what it would take show
    // before the pointer moves (a tool waiting for the first move showed nothing at all).
    EToolResult RunShowingAtOnce();
    virtual EToolResult Step() { return EToolResult::kGoOn; }
    virtual EToolResult OnLButtonDown(const CPoint& /*screenPoint*/) { return EToolResult::kGoOn; }
    virtual EToolResult OnMouseMove(const CPoint& /*screenPoint*/) { return EToolResult::kGoOn; }
    // kCancelled for Escape, else kGoOn.
    virtual EToolResult OnKeyDown(UINT& key);
    // delta: multiples of 120, negative towards the user.
    virtual EToolResult OnMouseWheel(int& /*delta*/) { return EToolResult::kGoOn; }

    // The view the tool works in; null when there is none (the tool then reads every window's
    // input and confines nothing).
    CWnd* GetView() const { return m_pView; }
    // The cursor in the view's client pixels (screen pixels without a view).
    CPoint GetCursorClientPoint() const;

    // How tools find the active view of the main window; installed by the application.
    static void SetActiveViewLocator(CWnd* (*locator)());

protected:
    CWnd* m_pView = nullptr;
};

// Places a camera: the user clicks its position and then the point it looks at. The camera
// symbol it shows is made by CreateCameraGlyph and released with the tool.
class CJigSelectView : public CJig
{
public:
    explicit CJigSelectView(CViewManager* viewManager) : m_pViewManager(viewManager) {}
    CViewManager* GetViewManager() const { return m_pViewManager; }
    ~CJigSelectView() override;

    // The camera symbol at (0, 160, 0) under the root of the current view's scene; nothing
    // without that scene. The tool feeds it the clicked points (CDummyCamera::SetPoint).
    void CreateCameraGlyph();
    CDummyCamera* GetCameraGlyph() const { return m_pGlyph; }

    // The chosen placement, valid after kAccepted.
    irr::core::vector3df m_Position{0, 0, 0};
    irr::core::vector3df m_Target{0, 0, 0};
    irr::core::vector3df m_Up{0, 1, 0};

protected:
    CViewManager* m_pViewManager;
    CDummyCamera* m_pGlyph = nullptr; // one reference held by the tool
};

// Moves a light over the floor with the cursor; it leaves the light where it was last moved
// (the caller puts it back unless the result is kAccepted).
class CJigMoveLight : public CJig
{
public:
    // Binds the tool to the view and the light, and shows the tool's marker on the light.
    virtual void SetLight(CViewManager* viewManager, irr::scene::ILightSceneNode* light) = 0;
};

class CJigFactory
{
public:
    virtual ~CJigFactory() = default;
    virtual std::unique_ptr<CJigSelectView> CreateSelectView(CViewManager* viewManager) = 0;
    virtual std::unique_ptr<CJigMoveLight> CreateMoveLight() = 0;
};
