// CWatchedMeshNode: a mesh node (a block's layer: a handle, a sink, a hood) that tells the
// nearest watcher above it (ITileWatcher, tiles/Tile.h) when it changes what it draws or where,
// as a tile does: shown or hidden, moved, turned, scaled, given or losing children or
// animators, given another mesh, or its writable material asked for (the engine's read of the
// material while sorting the node into its pass does not count). A unit's node can then draw
// the node's opaque faces from its own buffers instead of the node drawing itself each frame.
//
// Otherwise it is drawn as the engine's mesh node is: each mesh buffer with the node's copy of
// its material (or the mesh's own, read-only), solid buffers in the solid pass and transparent
// ones in the transparent pass.
#pragma once

#include "archive/EngineHeaders.h"

class CWatchedMeshNode : public irr::scene::IMeshSceneNode
{
public:
    CWatchedMeshNode(irr::scene::IMesh* mesh, irr::scene::ISceneNode* parent,
                     irr::scene::ISceneManager* manager);
    ~CWatchedMeshNode() override;

    void setMesh(irr::scene::IMesh* mesh) override;
    irr::scene::IMesh* getMesh() override { return m_pMesh; }
    // The mesh buffer's material without telling the watcher (null past the last buffer).
    const irr::video::SMaterial* ReadMaterial(irr::u32 index) const;
    // Writable: the watcher is told.
    irr::video::SMaterial& getMaterial(irr::u32 index) override;
    irr::u32 getMaterialCount() const override;
    void setReadOnlyMaterials(bool readOnly) override;
    bool isReadOnlyMaterials() const override { return m_bReadOnlyMaterials; }
    irr::scene::IShadowVolumeSceneNode* addShadowVolumeSceneNode(const irr::scene::IMesh*,
                                                                 irr::s32, bool,
                                                                 irr::f32) override
    {
        return nullptr;
    }

    void OnRegisterSceneNode() override;
    void render() override;
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return m_Box; }
    irr::scene::ESCENE_NODE_TYPE getType() const override { return irr::scene::ESNT_MESH; }

    // From now on the node's changes are told to the nearest watcher above it.
    void SetWatched() { m_bWatched = true; }

    // The engine's setters of visibility, placement, children and animators; a watcher is told.
    void setVisible(bool isVisible) override;
    void setPosition(const irr::core::vector3df& position) override;
    void setRotation(const irr::core::vector3df& rotation) override;
    void setScale(const irr::core::vector3df& scale) override;
    void addChild(irr::scene::ISceneNode* child) override;
    bool removeChild(irr::scene::ISceneNode* child) override;
    void removeAll() override;
    void addAnimator(irr::scene::ISceneNodeAnimator* animator) override;

private:
    void TellWatcher();
    bool IsTransparent(const irr::video::SMaterial& material) const;

    irr::scene::IMesh* m_pMesh = nullptr; // one reference held
    irr::core::array<irr::video::SMaterial> m_Materials;
    irr::core::aabbox3d<irr::f32> m_Box;
    bool m_bReadOnlyMaterials = false;
    bool m_bWatched = false;
    bool m_bRegistering = false;
};

// A watched mesh node of mesh under parent (the manager's root when null), as the engine's
// addMeshSceneNode adds one; null without a mesh or a manager. The parent holds it.
CWatchedMeshNode* AddWatchedMeshNode(irr::scene::ISceneManager* manager, irr::scene::IMesh* mesh,
                                     irr::scene::ISceneNode* parent);
