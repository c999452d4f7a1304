// CGatheredUnits: draws the units of a scene that stand still together, one buffer per material
// over each region of the room, instead of each unit's node drawing its own few buffers: a frame
// of a thousand units then makes a few hundred draw calls instead of thousands.
//
// A unit's node (CBatchedGroupNode) under the scene's unit holder (CUnitHolder) whose buffers and
// world placement are as they were at its previous registration pass hands itself to the
// holder's gatherer instead of registering itself; a node that changed draws itself and leaves
// the gatherer, and comes back once it has stood still for a frame (a dragged unit draws itself
// for the whole drag). The gatherer keeps the nodes handed to it, each in the region its origin
// stands in, until they change or go: a settled unit is not visited again, and a frame visits
// only the regions. A region's buffers are built again when a node comes or goes (or comes back
// with other buffers or at another place): a moving unit costs one rebuild of its region when
// it leaves and one when it comes back. The buffers are in world coordinates (normals turned as
// the driver would turn them), each region culled by its box as a node is, its nodes drawn in
// the order they were made.
//
// Nothing else changes: the units' tiles stay in the scene for picking, selectors, visibility
// and ownership; what a unit's node draws by itself (markers, arrows, parts drawn plain) it
// still registers itself.
#pragma once

#include "archive/EngineHeaders.h"

#include <cstdint>
#include <map>
#include <unordered_map>
#include <utility>
#include <vector>

class CBatchedGroupNode;

class CGatheredUnits : public irr::scene::ISceneNode
{
public:
    explicit CGatheredUnits(irr::scene::ISceneManager* manager);
    // The gatherer of the scene's units (its unit holder's); the caller holds one reference.
    static CGatheredUnits* Grab(irr::scene::ISceneManager* manager);
    // Whether the units of every scene (of this thread) are gathered; on by default. Off, each
    // unit's node draws itself as before (the pictures compare the two).
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    ~CGatheredUnits() override;

    // During a registration pass: the node is drawn by the gatherer from now on, at its look
    // and place of now.
    void Present(const CBatchedGroupNode* node);
    // The node draws itself, is hidden or goes away: no region keeps it.
    void Withdraw(const CBatchedGroupNode* node);
    // During a registration pass, before the gatherer is registered: the regions whose nodes
    // came or went are built again, those left empty let go.
    void Prepare();
    bool HasRegions() const { return !m_Regions.empty(); }
    // Whether a region holds transparent buffers (drawn in the transparent pass).
    bool HasGlass() const { return m_bGlass; }
    // The scene the holder hangs in now: moved to another device, every region is built again
    // there (the old driver keeps its copies of the old buffers until it goes).
    void FollowScene(irr::scene::ISceneManager* manager);

    void OnRegisterSceneNode() override {}
    // Draws the regions' solid buffers in the solid pass, their transparent ones in the
    // transparent pass.
    void render() override;
    // The world box of the buffers of the last frame (the gatherer stands at the origin).
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return m_Box; }

    // After the last frame: the regions drawn, the nodes in them, the regions built again.
    int GetRegionCount() const { return static_cast<int>(m_Regions.size()); }
    int GetNodeCount() const { return static_cast<int>(m_Members.size()); }
    int GetRebuildCount() const { return m_nRebuilds; }

private:
    using CRegionKey = std::pair<int, int>;
    // A node as its region keeps it: its look (a count its node raises whenever its buffers or
    // world placement change) and its region.
    struct CMembership
    {
        std::uint64_t look;
        CRegionKey region;
    };
    struct CBuffer
    {
        irr::video::SMaterial material;
        irr::scene::SMeshBufferLightMap* buffer; // one reference held
        bool transparent;
    };
    struct CRegion
    {
        // In the order the nodes were made, whatever order they came in.
        std::vector<const CBatchedGroupNode*> nodes;
        bool built = false;
        bool queued = false; // among the regions to look at in the next pass
        std::vector<CBuffer> buffers;
        irr::core::aabbox3d<irr::f32> box;
    };
    void Join(const CBatchedGroupNode* node, const CRegionKey& key);
    void Leave(const CBatchedGroupNode* node, const CRegionKey& key);
    void Rebuild(CRegion& region);
    void Clear(CRegion& region, irr::video::IVideoDriver* driver);
    // The region's buffers are built again in the next pass.
    void Unbuild(CRegion& region, const CRegionKey& key);
    void ListDrawn();

    // A buffer as a frame draws it.
    struct CDrawn
    {
        irr::core::aabbox3d<irr::f32> box;
        const irr::video::SMaterial* material;
        irr::scene::IMeshBuffer* buffer;
        bool transparent;
    };

    std::unordered_map<const CBatchedGroupNode*, CMembership> m_Members;
    // Ordered by region, so that the regions are drawn in the same order every frame.
    std::map<CRegionKey, CRegion> m_Regions;
    // The regions whose nodes came or went since the last pass.
    std::vector<CRegionKey> m_Changed;
    std::vector<CDrawn> m_Drawn;
    irr::core::aabbox3d<irr::f32> m_Box{-1, -1, -1, 1, 1, 1};
    bool m_bGlass = false;
    int m_nRebuilds = 0;
};
