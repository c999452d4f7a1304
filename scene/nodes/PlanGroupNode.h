// CPlanGroupNode: the group node of a symbol of the plan (a unit, a wall) carrying its place for
// the entities under it. A plan of 1,000 units walked its seven thousand nodes every frame to
// give each the world placement it already had: most of a frame's animation pass, spent on
// loading nodes scattered in memory.
//
// The group's animation pass leaves its members' world placements as they are while its own is
// as it was at the last full pass and nothing under it changed since: the entities under it tell
// it of every change of a placement, a visibility, an animator or a child (CEntity::setPosition).
// A member under which stands a node that does not tell (a fill's tile, a node of the engine) or
// an animator (which may change more than placements) is animated in every pass, as usual.
//
// A pick passes over a whole group whose subtree box its ray misses (GetSubtreeBox): a click on
// a plan of thousands of symbols then looks into the few groups under it.
#pragma once

#include "nodes/DummyNode.h"

#include <cstdint>
#include <vector>

class CPlanGroupNode : public CDummyNode
{
public:
    using CDummyNode::CDummyNode;

    void OnAnimate(irr::u32 timeMs) override;

    // How many animation passes went through all of the group's members.
    std::uint64_t GetFullPasses() const { return m_nFullPasses; }

    // The world box of every shown node under the group (the group itself not included), each
    // node's own box in its world placement as the engine's box pick measures it, and in the
    // placement the next animation pass gives it: a ray that misses the box meets none of those
    // nodes. Slightly wider than they are, against rounding; the group's world position where
    // nothing under it is shown. Kept until a change under the group is told or the group's
    // world placement changes; made afresh at every call while some node under it does not tell
    // its changes (see TellsShapeChanges).
    const irr::core::aabbox3df& GetSubtreeBox();

protected:
    void OnSubtreeChanged() override;

private:
    // Whether every node under the member (the member included) is an entity without animators.
    static bool TellsAllChanges(const irr::scene::ISceneNode* member);
    // Whether every change of the node's box, placement, visibility or children reaches the
    // group: an entity without animators, or a polygon's fill tile.
    static bool TellsShapeChanges(const irr::scene::ISceneNode* node);
    bool SubtreeBoxIsCurrent() const;
    void RenewSubtreeBox();

    // Changes told since the group was made; the count at the last full pass.
    std::uint64_t m_nChanges = 1;
    std::uint64_t m_nAnimatedAt = 0;
    std::uint64_t m_nFullPasses = 0;
    // The group's world placement at the last full pass.
    irr::core::matrix4 m_AnimatedFrom;
    // The members animated in every pass (see TellsAllChanges), found at the last full pass.
    std::vector<irr::scene::ISceneNode*> m_Untold;
    // The subtree box, the change count it was made at (0: never made), whether it may be kept
    // (every node under the group tells its changes), and the group's world placement it was
    // made at. What a click reads of every group lies together.
    irr::core::aabbox3df m_SubtreeBox;
    std::uint64_t m_nBoxAt = 0;
    bool m_bBoxKept = false;
    irr::core::matrix4 m_BoxFrom;
};
