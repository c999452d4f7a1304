// CGatheredUnits: draws the units of a scene that stand still together, one buffer per material
// over each region of the room, instead of each unit's node drawing its own few buffers: a frame
// of a thousand units then makes a few hundred draw calls instead of thousands.
//
// A unit's node (CBatchedGroupNode) whose buffers and world placement are as they were at its
// previous registration pass hands itself to the gatherer of its scene instead of registering
// itself; a node that changed draws itself, and comes back once it has stood still for a frame
// (a dragged unit draws itself for the whole drag). The gatherer is registered by the first
// node handed to it in a pass; when it draws, it sorts the nodes by the region their origin
// stands in and builds a region's buffers again only when its nodes, or one node's buffers or
// placement, are not those its buffers were built from. So a moving unit costs one rebuild of
// its region when it leaves and one when it comes back, and every frame draws each unit where
// it is now. The buffers are in world coordinates (normals turned as the driver would turn
// them), each region culled by its box as a node is.
//
// Nothing else changes: the units' tiles stay in the scene for picking, selectors, visibility
// and ownership; what a unit's node draws by itself (transparent tiles, markers, glass) it
// still registers itself. A pass that hands in the same nodes, at the same looks and in the same
// regions, as the pass before leaves the regions' members as they are.
#pragma once

#include "archive/EngineHeaders.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class CBatchedGroupNode;

class CGatheredUnits : public irr::scene::ISceneNode
{
public:
    // The gatherer of the scene, made when first asked for; the caller holds one reference.
    static CGatheredUnits* Grab(irr::scene::ISceneManager* manager);
    // Whether the units of every scene (of this thread) are gathered; on by default. Off, each
    // unit's node draws itself as before (the pictures compare the two).
    static void SetEnabled(bool enabled);
    static bool IsEnabled();

    ~CGatheredUnits() override;

    // During a registration pass: the node is drawn by the gatherer in this frame.
    void Present(CBatchedGroupNode* node);
    // The node goes away: no region keeps it.
    void Forget(const CBatchedGroupNode* node);

    void OnRegisterSceneNode() override {}
    void render() override;
    // The world box of the buffers of the last frame (the gatherer stands at the origin).
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return m_Box; }

    // After the last frame: the regions drawn, the nodes in them, the regions built again.
    int GetRegionCount() const { return static_cast<int>(m_Regions.size()); }
    int GetNodeCount() const { return m_nNodes; }
    int GetRebuildCount() const { return m_nRebuilds; }

private:
    explicit CGatheredUnits(irr::scene::ISceneManager* manager);

    // A node as a region's buffers were built from it: the node and its look (a count its
    // node raises whenever its buffers or world placement change).
    using CMember = std::pair<const CBatchedGroupNode*, std::uint64_t>;
    struct CBuffer
    {
        irr::video::SMaterial material;
        irr::scene::SMeshBufferLightMap* buffer; // one reference held
    };
    struct CRegion
    {
        std::vector<CMember> builtFrom;
        std::vector<CMember> present;
        std::vector<CBuffer> buffers;
        irr::core::aabbox3d<irr::f32> box;
    };
    void Rebuild(CRegion& region);
    void Clear(CRegion& region);
    bool IsCulled(const CRegion& region) const;

    // A node handed in this pass, with the region its origin stands in (read while the node
    // hands itself in: the gatherer need not visit it again).
    struct CPresent
    {
        CMember member;
        std::pair<int, int> region;
        bool operator==(const CPresent& other) const
        {
            return member == other.member && region == other.region;
        }
    };
    // Sorts the nodes handed in into their regions.
    void Group();

    std::vector<CPresent> m_Present;
    // The nodes the regions hold now: when a pass hands in the same, they stay as they are.
    std::vector<CPresent> m_Grouped;
    // Ordered by region, so that the regions are drawn in the same order every frame.
    std::map<std::pair<int, int>, CRegion> m_Regions;
    irr::core::aabbox3d<irr::f32> m_Box{-1, -1, -1, 1, 1, 1};
    int m_nNodes = 0;
    int m_nRebuilds = 0;
};
