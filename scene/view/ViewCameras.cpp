// Cameras: the five user cameras of the 3D scene, the plan camera, the home placements and the
// step commands that pan, turn and zoom the camera of the current mode.
#include "view/ViewManager.h"

#include "archive/ArchiveFileSystem.h"
#include "engine/TextureRecipes.h"
#include "geometry/PlaneGeometry.h"
#include "units/OrnelUnit.h"
#include "view/HomeFit.h"
#include "view/Jig.h"

#include <algorithm>

using irr::core::vector3df;

namespace
{
constexpr float kFieldOfView = 0.75f;
// The 3D cameras' near plane, in drawing units. The depth buffer's steps grow with the square of
// the distance over the near plane: at 10 they stay well under the 0.1 by which an opening's
// faces stand in front of its wall's across a room, where at the engine's 1 they do not.
constexpr float kNearPlane = 10.0f;
const vector3df kPlanUp(-1, 0, 0);

irr::core::matrix4 PlanProjection()
{
    irr::core::matrix4 projection;
    projection.buildProjectionMatrixPerspectiveLH(750.0f, 750.0f, 0.0f, 1.0f);
    return projection;
}

// The camera's helper shape shows only with its picture: without it the additive material
// would wash the whole view out in white.
void DecorateCamera(irr::scene::ISceneNode* shape, irr::video::ITexture* texture)
{
    shape->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    shape->setMaterialFlag(irr::video::EMF_BACK_FACE_CULLING, false);
    shape->setMaterialType(irr::video::EMT_TRANSPARENT_ADD_COLOR);
    shape->setMaterialTexture(0, texture);
    shape->setVisible(texture != nullptr);
}

vector3df Rounded(const vector3df& v)
{
    return MakeRoundedVector(v.X, v.Y, v.Z, 3);
}
} // namespace

void CViewManager::CreatePlanCamera()
{
    irr::scene::ISceneManager* scene = m_p2DSceneManager;
    m_p2DCamera = scene->addCameraSceneNode(nullptr, vector3df(-200, 750, 200), vector3df(0, 0, 0));
    m_p2DCamera->setProjectionMatrix(PlanProjection());
    m_p2DCamera->setTarget(vector3df(-200, 0, 200));
    m_p2DCamera->setUpVector(kPlanUp);
    m_p2DCamera->setFOV(kFieldOfView);
    irr::scene::IMeshSceneNode* cube = scene->addCubeSceneNode(100.0f, m_p2DCamera);
    if (cube)
        DecorateCamera(cube, LoadArchiveTexture(L"images/dd2d2.pgj", m_p2DDriver, nullptr));
    scene->setActiveCamera(m_p2DCamera);
}

int CViewManager::AddCamera(const vector3df& position, const vector3df& target,
                            const vector3df& up, float fieldOfView)
{
    if (m_nCameraCount >= kMaxCameras || !m_p3DSceneManager)
        return -1;
    irr::scene::ICameraSceneNode* camera =
        m_p3DSceneManager->addCameraSceneNode(nullptr, position, target);
    camera->setUpVector(up);
    camera->setFOV(fieldOfView);
    camera->setNearValue(kNearPlane);
    camera->setFarValue(m_fFarPlane);
    const int index = m_nCameraCount++;
    m_pCameras[index] = camera;
    if (index == 0)
    {
        irr::scene::IMeshSceneNode* sphere =
            m_p3DSceneManager->addSphereSceneNode(100.0f, 16, camera);
        if (sphere)
            DecorateCamera(sphere, LoadArchiveTexture(L"images/dd2.pgj", m_p3DDriver,
                                                      m_pStandInRecipes.get()));
    }
    return index;
}

irr::scene::ICameraSceneNode* CViewManager::GetCamera(int index) const
{
    if (m_DisplayMode == EViewMode::k3D && m_p3DSceneManager)
    {
        if (index == -1)
            return m_p3DSceneManager->getActiveCamera();
        return index >= 0 && index < m_nCameraCount ? m_pCameras[index] : nullptr;
    }
    if (m_DisplayMode == EViewMode::kPlan && m_p2DSceneManager)
        return m_p2DCamera;
    return nullptr;
}

bool CViewManager::SetActiveCamera(int index)
{
    if (m_DisplayMode == EViewMode::k3D)
    {
        if (!m_p3DSceneManager || index < 0 || index >= m_nCameraCount)
            return false;
        m_p3DSceneManager->setActiveCamera(m_pCameras[index]);
        m_EyePoint = m_pCameras[index]->getPosition();
        return true;
    }
    if (m_DisplayMode == EViewMode::kPlan && m_p2DSceneManager && m_p2DCamera)
    {
        m_p2DSceneManager->setActiveCamera(m_p2DCamera);
        m_EyePoint = m_p2DCamera->getPosition();
        return true;
    }
    return false;
}

void CViewManager::FitToBox(const vector3df& largest, const vector3df& smallest,
                            double baseHeight)
{
    FitToBox(largest, smallest, baseHeight, largest, smallest);
}

void CViewManager::FitToBox(const vector3df& largest, const vector3df& smallest,
                            double baseHeight, const vector3df& outerLargest,
                            const vector3df& outerSmallest)
{
    const double hx = (static_cast<double>(largest.X) - smallest.X) / 2.0;
    const double hz = (static_cast<double>(largest.Z) - smallest.Z) / 2.0;
    const double cx = smallest.X + hx;
    const double cz = smallest.Z + hz;
    const double d = std::max(hx * 2.5404789447784424, hz * 1.751283049583435);
    m_EyePoint = MakeRoundedVector(static_cast<float>(cx), static_cast<float>(d + baseHeight),
                                   static_cast<float>(cz), 3);
    m_HomeFit.set = true;
    m_HomeFit.centreX = m_EyePoint.X;
    m_HomeFit.centreZ = m_EyePoint.Z;
    m_HomeFit.baseHeight = baseHeight;
    m_HomeFit.outerLargest = outerLargest;
    m_HomeFit.outerSmallest = outerSmallest;
}

// The plan's fit assumes a view 1.45 times as wide as high and frames the floor alone; seen
// from the side offset the 3D view is tilted as well, so its bottom edge would cut the walls
// there. The 3D placement keeps the plan's spot over the room and stands as high as the walls'
// outer edges, the tilt and the 3D view's own size need.
void CViewManager::Home3DPlacement(vector3df& position, vector3df& target)
{
    const float side = static_cast<float>(COrnelUnit(L"10cm").GetDrawingValue());
    vector3df over = m_EyePoint;
    if (m_HomeFit.set)
    {
        const irr::core::dimension2du size =
            m_p3DDriver ? m_p3DDriver->getScreenSize() : irr::core::dimension2du();
        m_HomeFit.viewSize = size;
        SHomeFitExtent extent;
        extent.minX = m_HomeFit.outerSmallest.X - m_HomeFit.centreX;
        extent.maxX = m_HomeFit.outerLargest.X - m_HomeFit.centreX;
        extent.minZ = m_HomeFit.outerSmallest.Z - m_HomeFit.centreZ;
        extent.maxZ = m_HomeFit.outerLargest.Z - m_HomeFit.centreZ;
        SHomeFitView view;
        view.side = side;
        view.fieldOfView = kFieldOfView;
        view.width = static_cast<int>(size.Width);
        view.height = static_cast<int>(size.Height);
        const double height = m_HomeFit.baseHeight + HomeHeightAboveTops(extent, view);
        over = Rounded(vector3df(static_cast<float>(m_HomeFit.centreX),
                                 static_cast<float>(height),
                                 static_cast<float>(m_HomeFit.centreZ)));
    }
    position = over + vector3df(side, 0, 0);
    target = Rounded(over + vector3df(0, -300, 0));
}

void CViewManager::RefitHome3D(bool moveCameraAtHome)
{
    if (!m_HomeFit.set || !m_pHome3DCamera || !m_p3DDriver ||
        m_p3DDriver->getScreenSize() == m_HomeFit.viewSize)
        return;
    irr::scene::ICameraSceneNode* camera = m_pCameras[0];
    const bool atHome = moveCameraAtHome && camera &&
                        camera->getPosition().equals(m_pHome3DCamera->getPosition()) &&
                        camera->getTarget().equals(m_pHome3DCamera->getTarget());
    vector3df position, target;
    Home3DPlacement(position, target);
    m_pHome3DCamera->setPosition(position);
    m_pHome3DCamera->setTarget(target);
    ApplyFarPlane(position.Y);
    if (atHome)
    {
        camera->setPosition(position);
        camera->setTarget(target);
    }
}

// The home placement of a room wider than about 21 m stands higher than the engine's far plane
// of 3,000: the room would vanish at Home and its floor could not be picked. Every camera sees
// twice the home height, which holds the whole room (its diagonal is at most 1.4 times the
// height the fit gives) from anywhere over it or beside it; never less than the engine's own.
void CViewManager::ApplyFarPlane(float highest)
{
    m_fFarPlane = std::max(kDefaultFarPlane, 2.0f * std::max(m_EyePoint.Y, highest));
    for (irr::scene::ICameraSceneNode* camera : m_pCameras)
        if (camera)
            camera->setFarValue(m_fFarPlane);
    if (m_p2DCamera)
        m_p2DCamera->setFarValue(m_fFarPlane);
}

void CViewManager::ResetCameras()
{
    const vector3df eye = m_EyePoint;
    const vector3df target = Rounded(eye + vector3df(0, -300, 0));
    vector3df home3D, target3D;
    Home3DPlacement(home3D, target3D);
    ApplyFarPlane(home3D.Y);

    if (!m_pHome2DCamera && !m_pHome3DCamera)
    {
        if (m_p2DSceneManager)
        {
            m_pHome2DCamera = m_p2DSceneManager->addCameraSceneNode(nullptr, eye, target);
            m_pHome2DCamera->setProjectionMatrix(PlanProjection());
            m_pHome2DCamera->setPosition(eye);
            m_pHome2DCamera->setTarget(target);
            m_pHome2DCamera->setUpVector(kPlanUp);
            m_p2DSceneManager->setActiveCamera(m_p2DCamera);
        }
        if (m_p3DSceneManager)
        {
            m_pHome3DCamera = m_p3DSceneManager->addCameraSceneNode(nullptr, home3D, target3D);
            m_pHome3DCamera->setUpVector(vector3df(0, 1, 0));
            m_pHome3DCamera->setFOV(kFieldOfView);
            // Adding a camera makes it active; the home cameras never are.
            m_p3DSceneManager->setActiveCamera(m_pCameras[0]);
        }
    }

    // The home placements are those of the latest room: Home after a new room goes to it, not
    // back to the first room the program showed.
    if (m_pHome2DCamera)
    {
        m_pHome2DCamera->setPosition(eye);
        m_pHome2DCamera->setTarget(target);
        m_pHome2DCamera->setUpVector(kPlanUp);
    }
    if (m_pHome3DCamera)
    {
        m_pHome3DCamera->setPosition(home3D);
        m_pHome3DCamera->setTarget(target3D);
        m_pHome3DCamera->setUpVector(vector3df(0, 1, 0));
    }

    if (m_DisplayMode == EViewMode::k3D && m_p3DSceneManager)
    {
        irr::scene::ICameraSceneNode* camera = m_pCameras[0];
        if (camera)
        {
            camera->setPosition(home3D);
            camera->setTarget(target3D);
        }
        else if (AddCamera(home3D, target3D, vector3df(0, 1, 0), kFieldOfView) == 0)
        {
            camera = m_pCameras[0];
        }
        if (camera)
        {
            camera->setUpVector(vector3df(0, 1, 0));
            camera->setFOV(kFieldOfView);
            m_p3DSceneManager->setActiveCamera(camera);
        }
    }
    else if (m_DisplayMode == EViewMode::kPlan && m_p2DSceneManager && m_p2DCamera)
    {
        m_p2DCamera->setPosition(eye);
        m_p2DCamera->setTarget(target);
        m_p2DCamera->setUpVector(kPlanUp);
        m_p2DSceneManager->setActiveCamera(m_p2DCamera);
    }
}

void CViewManager::ResetView()
{
    RefitHome3D(false);
    if (m_pCameras[0] && m_pHome3DCamera)
    {
        m_pCameras[0]->setPosition(m_pHome3DCamera->getPosition());
        m_pCameras[0]->setTarget(m_pHome3DCamera->getTarget());
        m_pCameras[0]->setUpVector(m_pHome3DCamera->getUpVector());
        m_pCameras[0]->setFOV(kFieldOfView);
        SetActiveCamera(0);
    }
    if (m_p2DCamera && m_pHome2DCamera)
    {
        m_p2DCamera->setPosition(m_pHome2DCamera->getPosition());
        m_p2DCamera->setTarget(m_pHome2DCamera->getTarget());
        m_p2DCamera->setUpVector(m_pHome2DCamera->getUpVector());
        m_p2DSceneManager->setActiveCamera(m_p2DCamera);
    }
}

namespace
{
irr::scene::ICameraSceneNode* ActiveCamera(irr::scene::ISceneManager* scene)
{
    return scene ? scene->getActiveCamera() : nullptr;
}

vector3df RightOf(irr::scene::ICameraSceneNode* camera)
{
    const vector3df view = camera->getPosition() - camera->getTarget();
    return view.crossProduct(camera->getUpVector()).normalize();
}

vector3df StepVector(irr::scene::ICameraSceneNode* camera, int direction, double step)
{
    const vector3df right = RightOf(camera);
    const vector3df up = camera->getUpVector();
    const float s = static_cast<float>(step);
    switch (direction)
    {
    case 0:
        return right * s;
    case 1:
        return -right * s;
    case 2:
        return -up * s;
    case 3:
        return up * s;
    default:
        return vector3df(0, 0, 0);
    }
}
} // namespace

irr::scene::ICameraSceneNode* CViewManager::ShownSceneCamera() const
{
    return ActiveCamera(m_DisplayMode == EViewMode::k3D     ? m_p3DSceneManager
                        : m_DisplayMode == EViewMode::kPlan ? m_p2DSceneManager
                                                            : nullptr);
}

void CViewManager::PanCamera(int direction, double step)
{
    irr::scene::ICameraSceneNode* camera = ShownSceneCamera();
    if (!camera)
        return;
    vector3df move = StepVector(camera, direction, step);
    RoundVector3(move);
    camera->setTarget(camera->getTarget() + move);
    camera->setPosition(camera->getPosition() + move);
}

void CViewManager::RotateCamera(int direction, double step)
{
    irr::scene::ICameraSceneNode* camera = ShownSceneCamera();
    if (!camera)
        return;
    const vector3df right = RightOf(camera);
    const vector3df target = camera->getTarget() + StepVector(camera, direction, step);
    camera->setTarget(target);
    if (m_DisplayMode == EViewMode::k3D)
        camera->setUpVector(right.crossProduct(camera->getPosition() - target).normalize());
}

void CViewManager::Zoom(double amount)
{
    irr::scene::ICameraSceneNode* camera = ShownSceneCamera();
    if (!camera)
        return;
    const vector3df move = (camera->getPosition() - camera->getTarget()).normalize() *
                           -static_cast<float>(amount);
    camera->setPosition(camera->getPosition() + move);
    camera->setTarget(camera->getTarget() + move);
}

void CViewManager::SetCameraView(const vector3df& position, const vector3df& target,
                                 const vector3df& up, float fieldOfView)
{
    irr::scene::ICameraSceneNode* camera = nullptr;
    if (m_DisplayMode == EViewMode::k3D)
        camera = ActiveCamera(m_p3DSceneManager);
    else if (m_DisplayMode == EViewMode::kPlan && m_p2DSceneManager)
        camera = m_p2DCamera;
    if (!camera)
        return;
    camera->setPosition(position);
    camera->setTarget(target);
    camera->setUpVector(up);
    camera->setFOV(fieldOfView);
}

bool CViewManager::PlaceCamera(vector3df& position, vector3df& target, vector3df& up)
{
    if (!m_pJigFactory)
        return false;
    std::unique_ptr<CJigSelectView> tool = m_pJigFactory->CreateSelectView(this);
    if (!tool)
        return false;
    tool->CreateCameraGlyph();
    if (tool->RunShowingAtOnce() != EToolResult::kAccepted)
        return false;
    position = tool->m_Position;
    target = tool->m_Target;
    up = tool->m_Up;
    return true;
}
