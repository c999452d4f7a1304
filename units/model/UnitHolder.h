// CUnitHolder: the node under a 3D scene's root that the units' nodes (CBatchedGroupNode) hang
// under, so that a unit standing still costs nothing in a frame. The engine walks the root's
// children in each animation and registration pass; with thousands of units hanging there, the
// walk over their scattered nodes (a cache miss or more at each) was most of a frame of 4,000
// units. The holder walks only the units that are awake: those that changed since they last
// settled (a unit wakes itself when a part reports a change, when its own placement,
// visibility, children or animators change, and when it comes under the holder), and those
// that need every pass (parts drawn by themselves, animators, buffers drawn by the unit itself).
// A unit settles after a registration pass in which it stood still and was handed to the
// gatherer (or drew nothing, or was hidden): its world placement is then current, and its
// buffers stay in the holder's gatherer (CGatheredUnits), which draws them by region until the
// unit comes back or goes.
//
// Picking, triangle selectors, visibility and ownership see the units' nodes as before, one level
// lower. What it keeps as the plan's holder does (its place under the root, its children's
// places, its box that no pick meets) is CHolderNode's (scene/nodes).
#pragma once

#include "nodes/HolderNode.h"

#include <vector>

class CBatchedGroupNode;
class CGatheredUnits;

class CUnitHolder : public CHolderNode
{
public:
    // The holder under the scene's root, made and hung there when first asked for (the root
    // holds it).
    static CUnitHolder* Of(irr::scene::ISceneManager* manager);

    ~CUnitHolder() override;

    void OnAnimate(irr::u32 timeMs) override;
    void OnRegisterSceneNode() override;

    // The node (a child) changed: it is walked in each pass until it settles.
    void Wake(CBatchedGroupNode* node);
    // Draws the settled units' buffers by region.
    CGatheredUnits& Gatherer() { return *m_pGatherer; }
    // The units walked in the next pass.
    int GetAwakeCount() const { return static_cast<int>(m_Awake.size()); }

private:
    friend class CHolderNode; // makes it, in Of
    explicit CUnitHolder(irr::scene::ISceneManager* manager);
    bool Take(irr::scene::ISceneNode* child) override;
    void LetGo(irr::scene::ISceneNode* child) override;
    void WakeAll();
    // The nodes that settled in the pass just ended leave the awake ones.
    void Settle();

    std::vector<CBatchedGroupNode*> m_Awake;
    CGatheredUnits* m_pGatherer; // one reference held
    // Whether units were gathered at the last registration pass (CGatheredUnits::IsEnabled).
    bool m_bGathering;
};
