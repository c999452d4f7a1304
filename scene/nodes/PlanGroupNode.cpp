#include "nodes/PlanGroupNode.h"

#include "plan/Polygon.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// The boxes of the shown nodes under a group in world space, gathered by AddSubtree.
struct SSubtreeBox
{
    irr::core::aabbox3df box;
    bool any = false;
    bool told = true; // every node met tells its changes

    void Add(const irr::core::aabbox3df& own, const irr::core::matrix4& placement)
    {
        irr::core::aabbox3df world(own);
        placement.transformBoxEx(world);
        if (any)
            box.addInternalBox(world);
        else
            box = world;
        any = true;
    }

    // The engine's pick tests a ray against each node's box in the node's own space, where
    // rounding differs from the world box's: the box is widened by far more than that.
    void Widen()
    {
        const irr::core::vector3df& a = box.MinEdge;
        const irr::core::vector3df& b = box.MaxEdge;
        const float reach = std::max({std::fabs(a.X), std::fabs(a.Y), std::fabs(a.Z),
                                      std::fabs(b.X), std::fabs(b.Y), std::fabs(b.Z)});
        const float margin = 1e-4f * (reach + 1.0f);
        box.MinEdge -= irr::core::vector3df(margin);
        box.MaxEdge += irr::core::vector3df(margin);
    }
};
} // namespace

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

bool CPlanGroupNode::TellsShapeChanges(const irr::scene::ISceneNode* node)
{
    if (!node->getAnimators().empty())
        return false;
    if (dynamic_cast<const CEntity*>(node))
        return true;
    // A fill's tile changes its shape only through its polygon, which tells it.
    const auto* fill = dynamic_cast<const CPolygon*>(node->getParent());
    return fill && fill->GetFillTile() == node;
}

bool CPlanGroupNode::SubtreeBoxIsCurrent() const
{
    return m_bBoxKept && m_nBoxAt == m_nChanges &&
           std::memcmp(m_BoxFrom.pointer(), AbsoluteTransformation.pointer(),
                       16 * sizeof(irr::f32)) == 0;
}

const irr::core::aabbox3df& CPlanGroupNode::GetSubtreeBox()
{
    if (!SubtreeBoxIsCurrent())
        RenewSubtreeBox();
    return m_SubtreeBox;
}

void CPlanGroupNode::RenewSubtreeBox()
{
    // Each node in the placement it has now (what a pick reads) and in the one the next
    // animation pass gives it after a change told before the pass.
    SSubtreeBox gathered;
    const auto addSubtree = [&gathered](const auto& self, const irr::scene::ISceneNode* node,
                                        const irr::core::matrix4& parentPlacement) -> void
    {
        if (!TellsShapeChanges(node))
            gathered.told = false;
        if (!node->isVisible())
            return;
        const irr::core::matrix4 placed = parentPlacement * node->getRelativeTransformation();
        gathered.Add(node->getBoundingBox(), node->getAbsoluteTransformation());
        gathered.Add(node->getBoundingBox(), placed);
        for (const irr::scene::ISceneNode* child : node->getChildren())
            self(self, child, placed);
    };
    for (const irr::scene::ISceneNode* member : getChildren())
        addSubtree(addSubtree, member, AbsoluteTransformation);
    if (gathered.any)
        gathered.Widen();
    else
        gathered.box.reset(AbsoluteTransformation.getTranslation());
    m_SubtreeBox = gathered.box;
    m_nBoxAt = m_nChanges;
    m_BoxFrom = AbsoluteTransformation;
    m_bBoxKept = gathered.told;
}
