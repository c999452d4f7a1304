// The 3D device made when it is first needed: the scene built on the null driver moves to it.
#include "view/ViewManager.h"

#include "engine/DriverContext.h"
#include "engine/TextureRecipes.h"
#include "tiles/Tile.h"
#include "view/EngineMove.h"
#include "view/DeviceWindow.h"
#include "view/OffscreenDevice.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace
{
// Burning's Video lights a face several times more strongly than OpenGL does (see
// CViewManager::SetLightNode): lights made for the null driver get the same scaling there.
void ScaleLightForSoftware(irr::scene::ILightSceneNode* light)
{
    irr::video::SLight& data = light->getLightData();
    const float constant = data.Attenuation.X;
    const float gain = 3.0f * (constant + 1.0f) * (constant > 0.0f ? constant : 1.0f);
    data.DiffuseColor = irr::video::SColorf(data.DiffuseColor.r / gain, data.DiffuseColor.g / gain,
                                            data.DiffuseColor.b / gain, data.DiffuseColor.a);
}
} // namespace

void CEngineMoveWatch::Watch(CViewManager* manager)
{
    if (manager == m_pManager)
        return;
    if (m_pManager)
        std::erase(m_pManager->m_MoveWatches, this);
    m_pManager = manager;
    if (m_pManager)
        m_pManager->m_MoveWatches.push_back(this);
}

void CViewManager::MoveTextures(irr::scene::ISceneNode* node, irr::video::IVideoDriver* from,
                                irr::video::IVideoDriver* to, const CTextureRecipes& recipes,
                                CEngineMove& move)
{
    std::unordered_map<irr::video::ITexture*, irr::video::ITexture*> made;
    std::vector<irr::scene::ISceneNode*> pending{node};
    while (!pending.empty())
    {
        irr::scene::ISceneNode* each = pending.back();
        pending.pop_back();
        for (irr::u32 i = 0; i < each->getMaterialCount(); ++i)
        {
            irr::video::SMaterial& material = each->getMaterial(i);
            for (irr::u32 layer = 0; layer < irr::video::MATERIAL_MAX_TEXTURES; ++layer)
            {
                irr::video::ITexture* texture = material.getTexture(layer);
                // Only the null driver's textures: a shared mesh's material may have been
                // moved already through another node.
                if (!texture || from->findTexture(texture->getName()) != texture)
                    continue;
                auto found = made.find(texture);
                if (found == made.end())
                    found = made.emplace(texture, recipes.Remake(texture, to)).first;
                material.setTexture(layer, found->second);
            }
        }
        // Nodes that keep buffers built from their parts' materials build them again.
        if (auto* watcher = dynamic_cast<ITileWatcher*>(each))
            watcher->OnTileChanged();
        for (irr::scene::ISceneNode* child : each->getChildren())
            pending.push_back(child);
    }
    // Textures a model part holds (a unit's carcass pictures, a molding's) are rebound to these.
    for (const auto& [old, remade] : made)
        if (remade)
            move.Replace(old, remade);
}

void CViewManager::Need3DDriver()
{
    if (!Is3DDeviceWaiting() || m_b3DDeviceFailed)
        return;
    // Where OpenGL could not start for the plan it is not asked again: a refused try costs the
    // start of a GL context, and the 3D view takes the software renderer the plan fell back to.
    const bool planFellBack = m_p2DDriver && RunsOnOpenGL(m_DriverType) &&
                              m_p2DDriver->getDriverType() == irr::video::EDT_BURNINGSVIDEO;
    irr::IrrlichtDevice* device = CreateDevice(
        m_pPresenters[0], planFellBack ? irr::video::EDT_BURNINGSVIDEO : m_DriverType);
    if (!device)
    {
        // As at a start without a device: the view says it has none.
        m_b3DDeviceFailed = true;
        return;
    }
    irr::IrrlichtDevice* standIn = m_p3DDevice;
    irr::scene::ISceneManager* oldScene = m_p3DSceneManager;
    irr::video::IVideoDriver* oldDriver = m_p3DDriver;
    m_pDeviceWindows[0] = std::move(m_pPendingWindow);
    PrepareDevice(device);
    irr::scene::ISceneManager* scene = device->getSceneManager();
    irr::video::IVideoDriver* driver = device->getVideoDriver();
    const CDriverContext context(driver);
    Prepare3DGui(device);
    driver->OnResize(oldDriver->getScreenSize());

    // The nodes move with their subtrees; each takes the new scene manager as its own.
    irr::scene::ISceneNode* oldRoot = oldScene->getRootSceneNode();
    irr::scene::ISceneNode* root = scene->getRootSceneNode();
    std::vector<irr::scene::ISceneNode*> nodes;
    for (irr::scene::ISceneNode* node : oldRoot->getChildren())
        nodes.push_back(node);
    for (irr::scene::ISceneNode* node : nodes)
        root->addChild(node);
    scene->setActiveCamera(oldScene->getActiveCamera());
    scene->setAmbientLight(oldScene->getAmbientLight());
    scene->setShadowColor(oldScene->getShadowColor());
    CEngineMove move;
    MoveTextures(root, oldDriver, driver, *m_pStandInRecipes, move);
    if (driver->getDriverType() == irr::video::EDT_BURNINGSVIDEO)
        for (irr::scene::ILightSceneNode* light : m_CreatedLights)
            ScaleLightForSoftware(light);

    // The null driver stands in no more: what is made on it from now on is not made again.
    m_pStandInRecipes.reset();
    m_p3DDevice = device;
    m_p3DSceneManager = scene;
    m_p3DDriver = driver;

    // The holders of the null device's objects are rebound to the new ones, before anything is
    // built or drawn again.
    move.Replace(oldScene, scene);
    move.Replace(oldRoot, root);
    move.Replace(oldDriver, driver);
    move.Replace(standIn, device);
    // A holder may stop watching while it follows (it may not start to).
    const std::vector<CEngineMoveWatch*> watches = m_MoveWatches;
    for (CEngineMoveWatch* watch : watches)
        if (std::find(m_MoveWatches.begin(), m_MoveWatches.end(), watch) != m_MoveWatches.end())
            watch->m_Follow(move);
}

void CViewManager::DropStandIn3DDevice()
{
    if (!m_pStandIn3DDevice)
        return;
    m_pStandInRecipes.reset();
    m_pStandIn3DDevice->closeDevice();
    m_pStandIn3DDevice->drop();
    m_pStandIn3DDevice = nullptr;
}
