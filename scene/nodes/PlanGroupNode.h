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

protected:
    void OnSubtreeChanged() override;

private:
    // Whether every node under the member (the member included) is an entity without animators.
    static bool TellsAllChanges(const irr::scene::ISceneNode* member);

    // Changes told since the group was made; the count at the last full pass.
    std::uint64_t m_nChanges = 1;
    std::uint64_t m_nAnimatedAt = 0;
    std::uint64_t m_nFullPasses = 0;
    // The group's world placement at the last full pass.
    irr::core::matrix4 m_AnimatedFrom;
    // The members animated in every pass (see TellsAllChanges), found at the last full pass.
    std::vector<irr::scene::ISceneNode*> m_Untold;
};
