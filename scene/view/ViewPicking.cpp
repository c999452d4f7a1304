// Picking: the point of the ground under a pixel of the view, and the pixel of a scene point,
// in the scene of the current mode.
#include "view/ViewManager.h"

namespace
{
// Brings the camera's matrices up to date with where it was last put, so a pick right after a
// camera step (before any frame) uses the new view.
void RefreshCamera(irr::scene::ICameraSceneNode* camera, irr::video::IVideoDriver* driver)
{
    const irr::core::dimension2du size = driver->getScreenSize();
    if (size.Width > 0 && size.Height > 0)
        camera->setAspectRatio(static_cast<float>(size.Width) / static_cast<float>(size.Height));
    camera->updateAbsolutePosition();
    camera->render();
}
} // namespace

bool CViewManager::GetGroundPoint(const irr::core::vector3df& normal, int x, int y,
                                  irr::core::vector3df& point) const
{
    const CDeviceSet set = GetModeDevice();
    irr::scene::ICameraSceneNode* camera = set.scene ? set.scene->getActiveCamera() : nullptr;
    if (!camera)
        return false;
    RefreshCamera(camera, set.driver);
    const irr::core::plane3df ground(irr::core::vector3df(0, 0, 0), normal);
    const irr::core::line3df ray = set.scene->getSceneCollisionManager()->getRayFromScreenCoordinates(
        irr::core::position2di(x, y), camera);
    return ground.getIntersectionWithLimitedLine(ray.start, ray.end, point);
}

irr::core::position2di CViewManager::GetScreenPoint(const irr::core::vector3df& point) const
{
    const CDeviceSet set = GetModeDevice();
    irr::scene::ICameraSceneNode* camera = set.scene ? set.scene->getActiveCamera() : nullptr;
    if (!camera)
        return irr::core::position2di(0, 0);
    RefreshCamera(camera, set.driver);
    return set.scene->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(point,
                                                                                     camera);
}
