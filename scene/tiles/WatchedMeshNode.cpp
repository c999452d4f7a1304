/*
 * Draws a mesh with a material of its own for each mesh buffer and reports changes through
 * TellWatcher. setMesh fills the mesh, its box and the material copies together, so index i means
 * the same buffer in all of them. For each frame OnRegisterSceneNode enters the node in the solid
 * pass, the transparent pass or both, and render then draws only the buffers that belong to the
 * running pass. The overridden setters let the engine's class do the work first and tell the
 * watcher afterwards.
 */
#include "tiles/WatchedMeshNode.h"
#include "tiles/Tile.h"

CWatchedMeshNode::CWatchedMeshNode(irr::scene::IMesh* mesh, irr::scene::ISceneNode* parent,
                                   irr::scene::ISceneManager* manager)
    : irr::scene::IMeshSceneNode(parent, manager, -1)
{
    // m_pMesh is still null and m_bWatched false here, so nothing is dropped and no watcher is
    // told. A null mesh leaves the node without one.
    setMesh(mesh);
}

CWatchedMeshNode::~CWatchedMeshNode()
{
    if (m_pMesh)
        m_pMesh->drop();
}

void CWatchedMeshNode::setMesh(irr::scene::IMesh* mesh)
{
    if (!mesh)
        return;
    // Grabbed before the old mesh is dropped: when the same mesh is set again, dropping first
    // could free it.
    mesh->grab();
    if (m_pMesh)
        m_pMesh->drop();
    m_pMesh = mesh;
    m_Box = mesh->getBoundingBox();
    m_Materials.clear();
    for (irr::u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
    {
        const irr::scene::IMeshBuffer* buffer = mesh->getMeshBuffer(i);
        // A missing buffer still gets a default material, which keeps the later indices in step
        // with the mesh's buffers.
        m_Materials.push_back(buffer ? buffer->getMaterial() : irr::video::SMaterial());
    }
    TellWatcher();
}

const irr::video::SMaterial* CWatchedMeshNode::ReadMaterial(irr::u32 index) const
{
    if (!m_pMesh || index >= m_pMesh->getMeshBufferCount())
        return nullptr;
    if (m_bReadOnlyMaterials)
        return &m_pMesh->getMeshBuffer(index)->getMaterial();
    return &m_Materials[index];
}

irr::video::SMaterial& CWatchedMeshNode::getMaterial(irr::u32 index)
{
    // Told on the request, because a write through the returned reference cannot be noticed. Ask
    // again for each change instead of keeping the reference.
    TellWatcher();
    if (!m_pMesh || index >= m_pMesh->getMeshBufferCount())
        return irr::scene::ISceneNode::getMaterial(index);
    if (m_bReadOnlyMaterials)
        return m_pMesh->getMeshBuffer(index)->getMaterial();
    return m_Materials[index];
}

irr::u32 CWatchedMeshNode::getMaterialCount() const
{
    return m_pMesh ? m_pMesh->getMeshBufferCount() : 0;
}

void CWatchedMeshNode::setReadOnlyMaterials(bool readOnly)
{
    m_bReadOnlyMaterials = readOnly;
    TellWatcher();
}

bool CWatchedMeshNode::IsTransparent(const irr::video::SMaterial& material) const
{
    const irr::video::IMaterialRenderer* renderer =
        SceneManager->getVideoDriver()->getMaterialRenderer(material.MaterialType);
    return renderer && renderer->isTransparent();
}

void CWatchedMeshNode::OnRegisterSceneNode()
{
    if (!IsVisible || !SceneManager || !m_pMesh)
        return;
    bool solid = false, transparent = false;
    // One solid and one transparent buffer set both flags, so the node is registered twice and
    // render runs once in each pass.
    for (irr::u32 i = 0; i < getMaterialCount(); ++i)
        (IsTransparent(*ReadMaterial(i)) ? transparent : solid) = true;
    // The engine reads the material to sort the node into its pass: not a change.
    m_bRegistering = true;
    if (solid)
        SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_SOLID);
    if (transparent)
        SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_TRANSPARENT);
    m_bRegistering = false;
    irr::scene::ISceneNode::OnRegisterSceneNode();
}

void CWatchedMeshNode::render()
{
    irr::video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!m_pMesh || !driver)
        return;
    const bool transparentPass =
        SceneManager->getSceneNodeRenderPass() == irr::scene::ESNRP_TRANSPARENT;
    driver->setTransform(irr::video::ETS_WORLD, AbsoluteTransformation);
    for (irr::u32 i = 0; i < m_pMesh->getMeshBufferCount(); ++i)
    {
        const irr::scene::IMeshBuffer* buffer = m_pMesh->getMeshBuffer(i);
        const irr::video::SMaterial& material = *ReadMaterial(i);
        // In the transparent pass a solid buffer gives false != true and is skipped; in the solid
        // pass it gives false != false and is drawn.
        if (!buffer || IsTransparent(material) != transparentPass)
            continue;
        driver->setMaterial(material);
        driver->drawMeshBuffer(buffer);
    }
}

void CWatchedMeshNode::TellWatcher()
{
    if (m_bWatched && !m_bRegistering)
        TellTileWatcher(this);
}

void CWatchedMeshNode::setVisible(bool isVisible)
{
    if (isVisible == IsVisible)
        return; // nothing changed: the watcher keeps what it gathered
    irr::scene::ISceneNode::setVisible(isVisible);
    TellWatcher();
}

void CWatchedMeshNode::setPosition(const irr::core::vector3df& position)
{
    irr::scene::ISceneNode::setPosition(position);
    // Told even when the position is the same as before. The engine updates AbsoluteTransformation
    // later, so at this moment it may still hold the old placement.
    TellWatcher();
}

void CWatchedMeshNode::setRotation(const irr::core::vector3df& rotation)
{
    irr::scene::ISceneNode::setRotation(rotation);
    TellWatcher();
}

void CWatchedMeshNode::setScale(const irr::core::vector3df& scale)
{
    irr::scene::ISceneNode::setScale(scale);
    TellWatcher();
}

void CWatchedMeshNode::addChild(irr::scene::ISceneNode* child)
{
    irr::scene::ISceneNode::addChild(child);
    TellWatcher();
}

bool CWatchedMeshNode::removeChild(irr::scene::ISceneNode* child)
{
    const bool removed = irr::scene::ISceneNode::removeChild(child);
    // A node that was not a child changes nothing, so the watcher is not disturbed.
    if (removed)
        TellWatcher();
    return removed;
}

void CWatchedMeshNode::removeAll()
{
    irr::scene::ISceneNode::removeAll();
    TellWatcher();
}

void CWatchedMeshNode::addAnimator(irr::scene::ISceneNodeAnimator* animator)
{
    irr::scene::ISceneNode::addAnimator(animator);
    TellWatcher();
}

CWatchedMeshNode* AddWatchedMeshNode(irr::scene::ISceneManager* manager, irr::scene::IMesh* mesh,
                                     irr::scene::ISceneNode* parent)
{
    if (!manager || !mesh)
        return nullptr;
    auto* node = new CWatchedMeshNode(mesh, parent ? parent : manager->getRootSceneNode(), manager);
    node->drop(); // the parent's reference remains
    // The caller gets a borrowed pointer: it must grab the node to keep it beyond its removal from
    // the parent.
    return node;
}
