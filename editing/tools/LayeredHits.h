// CLayeredHits: the nodes a layered pick meets at one point of the view, from one walk over the
// scene instead of one per layer.
//
// The engine's box pick walks the whole scene for the nearest shown node whose box the pick ray
// meets; a layered pick hides that node and asks again, up to 48 times a click, and on a plan of
// thousands of symbols every walk loaded every node. The walk here keeps, once, the nodes whose
// boxes the ray meets at all (with the nodes above them); each later ask walks only those, in the
// scene's order and by the engine's own measure of distance, the ray shortened at each nearer
// hit as the engine shortens it. A node hidden meanwhile is passed over with all under it, as
// the engine passes it over: so each ask gives the node the engine's pick would give then.
// The walk looks under a plan group only when the ray meets the box of all under it
// (CPlanGroupNode::GetSubtreeBox), and into a group at all only when the ray meets the box its
// parent keeps of it (CPlanGroupBoxes): a click on a plan of thousands of symbols reads the boxes
// filed near its point and visits the few symbols under the click.
#pragma once

#include "archive/EngineHeaders.h"

#include <vector>

class CLayeredHits
{
public:
    // The nodes of the scene below root (shown now) that the ray may meet.
    CLayeredHits(irr::scene::ISceneNode* root, const irr::core::line3df& ray);

    // The nearest node the ray meets among those kept that are shown now (every node above
    // them shown too); null when none.
    irr::scene::ISceneNode* Nearest() const;

private:
    struct SKept
    {
        irr::scene::ISceneNode* node;
        bool met;                  // the ray may meet its box (else it only leads to such nodes)
        std::vector<size_t> below; // the kept nodes under it, in the scene's order
    };
    struct SAsk; // one ask's ray and best so far

    // Keeps node's subtree when some node of it may be met; returns whether it did.
    bool Keep(irr::scene::ISceneNode* node, size_t& index);
    // Keeps the subtrees of node's children that the ray may meet; their indexes, in order.
    std::vector<size_t> KeepChildren(irr::scene::ISceneNode* node);
    // Whether the ray may meet a node under node.
    bool MayMeetBelow(irr::scene::ISceneNode* node) const;
    void Visit(size_t index, SAsk& ask) const;

    irr::core::line3df m_Ray;
    std::vector<SKept> m_Kept; // the root first
};
