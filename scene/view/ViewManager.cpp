#include "view/ViewManager.h"

#include "archive/ArchiveFileSystem.h"
#include "engine/DriverContext.h"
#include "engine/TextureRecipes.h"
#include "nodes/GridSceneNode.h"
#include "InjectedFaults.h"
#include "plan/PolygonFills.h"
#include "settings/Settings.h"
#include "view/DriverPreload.h"
#include "view/DeviceWindow.h"
#include "view/EngineMove.h"

#include <iterator>

namespace
{
const char* const kGuiFont = "font/verdana_8.bmp";

// The view's devices start at this back-buffer size; the view's first size change sets the
// real one.
constexpr irr::u32 kStartWidth = 800;
constexpr irr::u32 kStartHeight = 600;
} // namespace

CViewManager::CViewManager() = default;

CViewManager::~CViewManager()
{
    // The watches outlive the manager unharmed: they watch nothing from now on.
    for (CEngineMoveWatch* watch : m_MoveWatches)
        watch->m_pManager = nullptr;
    m_MoveWatches.clear();
    if (m_p3DDevice && m_p3DDevice != m_pStandIn3DDevice)
    {
        const CDriverContext context(m_p3DDriver);
        m_p3DDevice->closeDevice();
        m_p3DDevice->drop();
    }
    DropStandIn3DDevice();
    m_p3DDevice = nullptr;
    m_p3DDriver = nullptr;
    m_p3DSceneManager = nullptr;
    m_ShapeOverlays.RemoveAll();
    // The grid leaves its scene before the scene goes.
    if (m_pGrid)
    {
        m_pGrid->remove();
        m_pGrid->drop();
        m_pGrid = nullptr;
    }
    if (m_p2DDevice)
    {
        const CDriverContext context(m_p2DDriver);
        m_p2DDevice->closeDevice();
        m_p2DDevice->drop();
    }
    m_p2DDevice = nullptr;
    m_p2DDriver = nullptr;
    m_p2DSceneManager = nullptr;
    // The hidden windows outlive the devices drawn on them.
    m_pDeviceWindows[0].reset();
    m_pDeviceWindows[1].reset();
}

irr::IrrlichtDevice* CViewManager::CreateDevice(IViewPresenter* /*window*/,
                                                irr::video::E_DRIVER_TYPE driverType)
{
    // A driver library loading ahead is done before the device looks for it.
    FinishLoadingOpenGLDriver();
    return CreateOffscreenDevice(driverType, static_cast<int>(kStartWidth),
                                 static_cast<int>(kStartHeight), true, m_pPendingWindow);
}

void CViewManager::PrepareDevice(irr::IrrlichtDevice* device)
{
    // The device follows the view's size through its driver (OnResize). Its window stays hidden:
    // the engine's "resizable" maps the window it is given, and a window manager then shows it as
    // an empty top-level window over the program.
    device->getVideoDriver()->setTextureCreationFlag(irr::video::ETCF_ALWAYS_32_BIT, true);
    m_PolygonFills.push_back(
        {device->getSceneManager(), std::make_unique<CPolygonFills>(device->getVideoDriver())});
}

void CViewManager::AdoptDevice(irr::IrrlichtDevice* device, IViewPresenter* window, EViewMode mode)
{
    m_pDeviceWindows[DeviceSlot(mode)] = std::move(m_pPendingWindow);
    m_pPresenters[DeviceSlot(mode)] = window;
    m_DisplayMode = mode;
    PrepareDevice(device);
}

CPolygonFills* CViewManager::GetPolygonFills(const irr::scene::ISceneManager* scene) const
{
    if (!scene)
        return nullptr;
    for (const SDeviceFills& each : m_PolygonFills)
        if (each.scene == scene)
            return each.fills.get();
    return nullptr;
}

void CViewManager::MountArchives(irr::IrrlichtDevice* device, bool allArchives)
{
    irr::io::IFileSystem* files = device->getFileSystem();
    const std::size_t count = allArchives ? std::size(kVellicorArchives) : 1;
    // An archive that is missing, or whose layout is refused, is skipped: the start named it.
    for (std::size_t i = 0; i < count; ++i)
        MountCheckedArchive(*files, g_strDataFolder + kVellicorArchives[i]);
}

namespace
{
// Loads the GUI font through the device's file system; a missing font leaves the built-in one.
void LoadGuiFont(irr::gui::IGUIEnvironment* gui)
{
    irr::io::IFileSystem* files = gui->getFileSystem();
    if (!files || !files->existFile(kGuiFont))
        return;
    if (irr::gui::IGUIFont* font = gui->getFont(kGuiFont))
        gui->getSkin()->setFont(font, irr::gui::EGDF_DEFAULT);
}
} // namespace

void CViewManager::LoadPendingGuiFont(irr::IrrlichtDevice* device)
{
    if (!m_bGuiFontPending || !device || device != m_p3DDevice)
        return;
    m_bGuiFontPending = false;
    const CDriverContext context(m_p3DDriver);
    if (irr::gui::IGUIEnvironment* gui = device->getGUIEnvironment())
        LoadGuiFont(gui);
}

void CViewManager::Prepare3DGui(irr::IrrlichtDevice* device)
{
    irr::gui::IGUIEnvironment* gui = device->getGUIEnvironment();
    if (gui && gui->getSkin())
    {
        gui->getSkin()->setColor(irr::gui::EGDC_3D_FACE, irr::video::SColor(0xD7FFFFE1));
        MountArchives(device, true);
        // The program starts in the plan: the font (a picture read from the archives and a
        // texture made of it) waits for the first frame or text of this device.
        m_bGuiFontPending = true;
    }
}

bool CViewManager::Create3DDevice(IViewPresenter* window, bool whenFirstDrawn)
{
    const bool wait = whenFirstDrawn && RunsOnOpenGL(m_DriverType);
    irr::IrrlichtDevice* device = CreateDevice(window, wait ? irr::video::EDT_NULL : m_DriverType);
    if (!device)
        return false;
    m_b3DDeviceFailed = false;
    m_p3DDevice = device;
    AdoptDevice(device, window, EViewMode::k3D);
    m_p3DSceneManager = device->getSceneManager();
    m_p3DDriver = device->getVideoDriver();
    if (wait)
    {
        m_pStandIn3DDevice = device;
        m_pStandInRecipes = std::make_unique<CTextureRecipes>(m_p3DDriver);
    }
    // The device's fonts, pictures and nodes are made in its own context.
    const CDriverContext context(m_p3DDriver);
    Prepare3DGui(device);

    m_nCameraCount = 0;
    for (auto*& camera : m_pCameras)
        camera = nullptr;
    for (tagLightSlot& slot : m_LightSlots)
        slot = tagLightSlot();
    m_CreatedLights.clear();
    m_pHome3DCamera = nullptr;

    m_3DClearColor = irr::video::SColor(0x00E6E6E6);
    m_p3DSceneManager->setShadowColor(irr::video::SColor(0x4B000000));
    return true;
}

void CViewManager::Create2DDevice(IViewPresenter* window)
{
    irr::IrrlichtDevice* device = CreateDevice(window, m_DriverType);
    if (!device)
        return;
    m_p2DDevice = device;
    AdoptDevice(device, window, EViewMode::kPlan);
    m_p2DSceneManager = device->getSceneManager();
    m_p2DDriver = device->getVideoDriver();
    // The device's fonts, pictures and nodes are made in its own context.
    const CDriverContext context(m_p2DDriver);

    irr::gui::IGUIEnvironment* gui = device->getGUIEnvironment();
    if (gui && gui->getSkin())
    {
        irr::video::SColor face = gui->getSkin()->getColor(irr::gui::EGDC_3D_FACE);
        face.setAlpha(0xD7);
        gui->getSkin()->setColor(irr::gui::EGDC_3D_FACE, face);
        MountArchives(device, false);
        LoadGuiFont(gui);
    }

    // OpenGL could not start for the plan (no GL driver, no GLX): the waiting 3D device would
    // fall back to the software renderer as well, and the open chooses some materials by the
    // driver they are made for (glass). It is made now, before the open, as a start on the
    // software renderer makes it.
    if (Is3DDeviceWaiting() && m_p2DDriver->getDriverType() != irr::video::EDT_OPENGL)
        Need3DDriver();

    CreatePlanCamera();
    m_2DClearColor = irr::video::SColor(0xD7FFFFE6);
    CreateGrid(10, 1000, irr::video::SColor(0xFFE6E6C8), 10, irr::video::SColor(0x00C8C8AA));
    m_pHome2DCamera = nullptr;
}

void CViewManager::UpdateScenes()
{
    AnimateScenes(nullptr);
}

void CViewManager::UpdateHiddenScenes()
{
    AnimateScenes(GetModeDevice().scene);
}

void CViewManager::UpdateSubtree(irr::scene::ISceneNode* node)
{
    if (!node)
        return;
    irr::IrrlichtDevice* device = node->getSceneManager() == m_p3DSceneManager ? m_p3DDevice
                                  : node->getSceneManager() == m_p2DSceneManager ? m_p2DDevice
                                                                                 : nullptr;
    if (device)
        node->OnAnimate(device->getTimer()->getTime());
}

void CViewManager::AnimateScenes(const irr::scene::ISceneManager* leaveOut)
{
    // The absolute transformations are what callers need; a frame's animation pass brings them
    // up to date without drawing outside a frame.
    for (irr::scene::ISceneManager* scene : {m_p3DSceneManager, m_p2DSceneManager})
    {
        if (scene && scene != leaveOut)
            scene->getRootSceneNode()->OnAnimate(
                scene == m_p3DSceneManager ? m_p3DDevice->getTimer()->getTime()
                                           : m_p2DDevice->getTimer()->getTime());
    }
}

void CViewManager::OnResize(int width, int height)
{
    const CDeviceSet set = GetModeDevice();
    if (!set.driver || width <= 0 || height <= 0)
        return;
    const CDriverContext context(set.driver);
    ThrowIfMemoryFailureInjected(kDeviceResizeStep);
    set.driver->OnResize(irr::core::dimension2du(static_cast<irr::u32>(width),
                                                 static_cast<irr::u32>(height)));
    // The first 3D view after a room was fitted at another size (the window not yet at its
    // size, or the view shown first in the plan) still shows the room whole.
    if (m_DisplayMode == EViewMode::k3D)
        RefitHome3D(true);
}

bool CViewManager::HasDevice(EViewMode mode) const
{
    if (mode == EViewMode::k3D)
        return m_p3DDevice != nullptr && !m_b3DDeviceFailed;
    return mode == EViewMode::kPlan && m_p2DDevice != nullptr;
}

irr::video::E_DRIVER_TYPE CViewManager::GetDeviceDriverType(EViewMode mode) const
{
    const irr::video::IVideoDriver* driver = mode == EViewMode::k3D     ? m_p3DDriver
                                             : mode == EViewMode::kPlan ? m_p2DDriver
                                                                        : nullptr;
    return driver ? driver->getDriverType() : irr::video::EDT_NULL;
}

CViewManager::CDeviceSet CViewManager::GetModeDevice() const
{
    if (m_DisplayMode == EViewMode::k3D)
        return {m_p3DDevice, m_p3DSceneManager, m_p3DDriver};
    if (m_DisplayMode == EViewMode::kPlan)
        return {m_p2DDevice, m_p2DSceneManager, m_p2DDriver};
    return {nullptr, nullptr, nullptr};
}

void CViewManager::CreateGrid(int step, int size, irr::video::SColor lineColor,
                              int majorInterval, irr::video::SColor majorColor)
{
    if (m_pGrid)
    {
        m_pGrid->remove();
        m_pGrid->drop();
        m_pGrid = nullptr;
    }
    if (!m_p2DSceneManager)
        return;
    m_pGrid = new CGridSceneNode(m_p2DSceneManager->getRootSceneNode(), m_p2DSceneManager, step,
                                 size, lineColor, majorInterval, majorColor);
}

void CViewManager::SetGridPosition(const irr::core::vector3df& point)
{
    if (m_pGrid)
        m_pGrid->setPosition(point);
}
