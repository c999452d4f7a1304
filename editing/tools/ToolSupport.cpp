#include "tools/ToolSupport.h"

#include "ui/Cursor.h"
#include "units/OrnelUnit.h"
#include "view/ViewManager.h"

#include <cmath>

tagModeEngine GetModeEngine(const CViewManager* view)
{
    if (!view)
        return {};
    if (view->m_nDisplayMode == 1)
        return {view->m_p2DDevice, view->m_p2DSceneManager, view->m_p2DDriver};
    return {view->m_p3DDevice, view->m_p3DSceneManager, view->m_p3DDriver};
}

bool GetPickRay(const CViewManager* view, int x, int y, irr::core::line3df& ray)
{
    const tagModeEngine engine = GetModeEngine(view);
    irr::scene::ICameraSceneNode* camera =
        engine.scene ? engine.scene->getActiveCamera() : nullptr;
    if (!camera)
        return false;
    // The ground point's conversion first brings the camera's matrices up to date with where
    // it was last put (a camera step before any frame).
    irr::core::vector3df unused;
    view->GetGroundPoint(irr::core::vector3df(0, 1, 0), x, y, unused);
    ray = engine.scene->getSceneCollisionManager()->getRayFromScreenCoordinates(
        irr::core::position2di(x, y), camera);
    return true;
}

bool FirstHit(irr::scene::ISceneCollisionManager* collision,
              irr::scene::ITriangleSelector* selector, const irr::core::line3df& ray,
              irr::core::vector3df& hit)
{
    if (!collision || !selector)
        return false;
    irr::core::triangle3df triangle;
    irr::scene::ISceneNode* node = nullptr;
    return collision->getCollisionPoint(ray, selector, hit, triangle, node);
}

double DrawingLength(const wchar_t* text)
{
    return COrnelUnit(CString(text)).GetDrawingValue();
}

bool SamePoint(const irr::core::vector3df& a, const irr::core::vector3df& b)
{
    const double tolerance = 0.000001;
    return std::fabs(a.X - b.X) <= tolerance && std::fabs(a.Y - b.Y) <= tolerance &&
           std::fabs(a.Z - b.Z) <= tolerance;
}

int ZoomByWheel(CViewManager* view, int delta)
{
    if (!view)
        return 2;
    SetCursor(nullptr);
    view->Zoom(static_cast<double>(delta / 12));
    return 0;
}
