// CBatchedGroupNode: the group node of a unit, drawing the unit's tiles from a few buffers, one
// per material, instead of one draw call per tile. The tiles stay in the scene as they are:
// picking, triangle selectors, visibility, display modes and ownership answer the same. Each
// frame the node compares what it batched with its tiles now (visibility, display flags,
// material, mesh size, placement) and rebuilds the buffers when anything changed. The layers of
// blocks placed as watched mesh nodes (CWatchedMeshNode: handles, sinks, hoods) are batched with
// the tiles. Parts of a transparent material (glass) make buffers of their own, drawn in the
// transparent pass; a transparent tile drawn plain or with the driver's material draws itself.
//
// The tiles tell the node when they change (ITileWatcher): the node looks at its tiles again
// only then, and otherwise goes straight to the nodes drawn by themselves. Its animation pass
// likewise leaves the tiles' world transformations as they are while neither the node's own
// nor anything under it changed (they are then what a full pass would give); a tile with an
// animator of its own is always animated.
//
// A node whose buffers and placement stood still since its previous registration pass is drawn
// with the other still units of its scene (CGatheredUnits) instead of by itself; a node whose
// parts keep the driver's material always draws itself, in its place among the scene's nodes.
// Under the scene's unit holder (CUnitHolder) the node wakes itself whenever it or a part
// changes, and settles (is no longer walked each pass) once it is gathered and needs nothing
// each pass; elsewhere (under another unit while it is inserted) it is walked with its parent
// and draws itself.
//
// On a software rasteriser (Burning's Video, or OpenGL on Mesa) the buffers filter bilinearly
// instead of trilinearly and anisotropically: a third of the frame time there. The tiles'
// own materials keep their flags.
#pragma once

#include "nodes/DummyNode.h"
#include "tiles/Tile.h"

#include <cstdint>
#include <vector>

class CGatheredUnits;
class CUnitHolder;
class CWatchedMeshNode;

class CBatchedGroupNode : public CDummyNode, public ITileWatcher
{
public:
    struct CBatch
    {
        ESurfaceMode mode; // the tiles' display mode
        irr::video::SMaterial material;
        irr::scene::SMeshBufferLightMap* buffer; // one reference held
        bool transparent; // drawn in the transparent pass
    };

    CBatchedGroupNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager);
    ~CBatchedGroupNode() override;

    void OnAnimate(irr::u32 timeMs) override;
    void OnRegisterSceneNode() override;
    void render() override;
    void OnTileChanged() override;
    void addChild(irr::scene::ISceneNode* child) override;
    bool removeChild(irr::scene::ISceneNode* child) override;
    void removeAll() override;
    // What sets the world placement of the parts wakes the node (see CUnitHolder).
    void setPosition(const irr::core::vector3df& position) override;
    void setRotation(const irr::core::vector3df& rotation) override;
    void setScale(const irr::core::vector3df& scale) override;
    void setVisible(bool visible) override;
    void addAnimator(irr::scene::ISceneNodeAnimator* animator) override;
    void removeAnimator(irr::scene::ISceneNodeAnimator* animator) override;
    void removeAnimators() override;

    // Under a unit holder: walked in each pass from now until it settles.
    void Wake();
    // After a registration pass of its holder: whether the node may go unvisited until it
    // wakes (it stood still and is gathered, or draws nothing itself; nothing of it needs a
    // pass).
    bool Settle();
    // Taken from its holder: the gatherer keeps nothing of it.
    void LeaveHolder(CGatheredUnits& gatherer);
    // Rises with each node made: the gatherer draws its nodes in this order.
    std::uint64_t GetOrder() const { return m_nOrder; }
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return m_Box; }

    // The buffers drawn now (after the last registration pass).
    int GetBufferCount() const { return static_cast<int>(m_Batches.size()); }
    int GetBatchedTileCount() const { return m_nBatchedTiles; }
    // The block layers' mesh buffers drawn from the buffers.
    int GetBatchedMeshBufferCount() const { return m_nBatchedMeshBuffers; }
    const std::vector<CBatch>& GetBatches() const { return m_Batches; }
    // Raised whenever the buffers are rebuilt or the world placement they are drawn at changes.
    std::uint64_t GetLook() const { return m_nLook; }
    // Whether the last registration pass handed the node to its scene's gatherer.
    bool IsGathered() const { return m_bGathered; }

protected:
    void OnSubtreeChanged() override;

private:
    // A mesh buffer drawn from the node's buffers: a tile's, or one of a block layer's.
    struct CPart
    {
        irr::scene::ISceneNode* node;
        const irr::scene::IMeshBuffer* source;
        const irr::video::SMaterial* material;
        ESurfaceMode mode;
    };
    void Collect(irr::scene::ISceneNode* node, std::vector<CPart>& batched,
                 std::vector<irr::scene::ISceneNode*>& own, std::uint64_t& signature,
                 bool& animated) const;
    // False (the node drawn by itself) when the mesh node cannot join the buffers.
    bool CollectMesh(CWatchedMeshNode& node, std::vector<CPart>& batched,
                     std::uint64_t& signature) const;
    void Rebuild(const std::vector<CPart>& parts);
    // The nodes drawn by themselves and whether a part has an animator, found without building
    // the buffers (which only a registration pass does).
    void LearnOwnNodes();
    void ClearBatches();
    void LetGoOfVideoCopies();
    bool IsSoftwareRasteriser() const;
    bool DrawsSecondLayerByItsCoordinates() const;
    // Counts a change of the buffers or of the placement since the last pass; whether the node
    // stood still since its previous pass.
    bool StoodStill();
    bool CanBeGathered() const;
    void RegisterBatches();
    CUnitHolder* Holder() const;
    // Hands the node to its holder's gatherer, or takes it back when it draws itself.
    void SetGathered(bool gathered, CGatheredUnits* gatherer);

    // What a part's telling writes, first among the members, beside the watcher's part of the
    // object (what the telling reads): a layer toggled over thousands of units met each of them
    // on a line of its own, one wait each, where it now meets one.
    // Changes told by the tiles (and of the node's children).
    std::uint64_t m_nChanges = 1;
    // Whether its holder walks it (it is among the holder's awake nodes).
    bool m_bAwake = false;

    std::vector<CBatch> m_Batches;
    // Whether a batch keeps the driver's material (read each pass: kept beside the node).
    bool m_bKeepsDriverMaterial = false;
    irr::core::aabbox3d<irr::f32> m_Box{-1, -1, -1, 1, 1, 1};
    std::uint64_t m_nSignature = 0;
    int m_nBatchedTiles = 0;
    int m_nBatchedMeshBuffers = 0;
    // The count when the tiles were last collected and last animated (m_nChanges).
    std::uint64_t m_nCollectedAt = 0;
    std::uint64_t m_nAnimatedAt = 0;
    // The count when m_Own and m_bTileAnimators were last found, by a registration pass or by
    // an animation pass (LearnOwnNodes).
    std::uint64_t m_nKnownAt = 0;
    // The node's world transformation at the last full animation pass.
    irr::core::matrix4 m_AnimatedFrom;
    // What the last collection found: the nodes drawn by themselves, and whether a collected
    // tile has an animator.
    std::vector<irr::scene::ISceneNode*> m_Own;
    bool m_bTileAnimators = false;
    // The look (see GetLook) and world placement at the last registration pass.
    std::uint64_t m_nLook = 0;
    std::uint64_t m_nRegisteredLook = 0;
    bool m_bRegistered = false;
    irr::core::matrix4 m_RegisteredAt;
    bool m_bGathered = false;
    // Whether the last registration pass found it standing still.
    bool m_bStill = false;
    std::uint64_t m_nOrder;
};
