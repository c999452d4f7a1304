#include "nodes/PlanGroupNode.h"

#include <cstring>

void CPlanGroupNode::OnSubtreeChanged()
{
    ++m_nChanges;
    CDummyNode::OnSubtreeChanged();
}

bool CPlanGroupNode::TellsAllChanges(const irr::scene::ISceneNode* member)
{
    if (!dynamic_cast<const CEntity*>(member) || !member->getAnimators().empty())
        return false;
    for (const irr::scene::ISceneNode* child : member->getChildren())
        if (!TellsAllChanges(child))
            return false;
    return true;
}

void CPlanGroupNode::OnAnimate(irr::u32 timeMs)
{
    if (!IsVisible)
        return;
    AnimateOwnPlacement(timeMs);
    if (m_nAnimatedAt == m_nChanges &&
        std::memcmp(m_AnimatedFrom.pointer(), AbsoluteTransformation.pointer(),
                    16 * sizeof(irr::f32)) == 0)
    {
        for (irr::scene::ISceneNode* member : m_Untold)
            member->OnAnimate(timeMs);
        return;
    }
    // Taken before the members are animated: a change one of them makes meanwhile (an
    // animator moving a member) brings a full pass again next time.
    const std::uint64_t changes = m_nChanges;
    m_Untold.clear();
    for (irr::scene::ISceneNode* member : getChildren())
    {
        member->OnAnimate(timeMs);
        if (!TellsAllChanges(member))
            m_Untold.push_back(member);
    }
    m_AnimatedFrom = AbsoluteTransformation;
    m_nAnimatedAt = changes;
    ++m_nFullPasses;
}
