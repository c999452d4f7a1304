#include "nodes/PlanGroupBoxes.h"

#include "nodes/PlanGroupNode.h"

#include <memory>
#include <typeinfo>
#include <unordered_map>

namespace
{
// The boxes of each parent that has plan groups. Never destroyed: a group deleted after the
// program's static objects still lets go of its slot.
std::unordered_map<const irr::scene::ISceneNode*, std::unique_ptr<CPlanGroupBoxes>>& AllBoxes()
{
    static auto* all =
        new std::unordered_map<const irr::scene::ISceneNode*, std::unique_ptr<CPlanGroupBoxes>>;
    return *all;
}

// The node as a plan group. Every child of a node a click walks is asked (in the 3D view too):
// its type is compared, cheaper than a cast that searches the node's bases.
CPlanGroupNode* AsGroup(irr::scene::ISceneNode* node)
{
    return typeid(*node) == typeid(CPlanGroupNode) ? static_cast<CPlanGroupNode*>(node) : nullptr;
}
} // namespace

CPlanGroupBoxes::SRay::SRay(const irr::core::line3df& ray)
    : start(ray.start), middle(ray.getMiddle()), direction(ray.getVector().normalize()),
      halfLength(static_cast<irr::f32>(ray.getLength() * 0.5))
{
}

// The test a pick makes of the box of a group's subtree, the line's measures taken once.
bool CPlanGroupBoxes::SSlot::MayMeet(const SRay& ray) const
{
    return shown && (box.isPointInside(ray.start) ||
                     box.intersectsWithLine(ray.middle, ray.direction, ray.halfLength));
}

CPlanGroupBoxes* CPlanGroupBoxes::Of(const irr::scene::ISceneNode* parent, bool make)
{
    auto& all = AllBoxes();
    const auto found = all.find(parent);
    if (found != all.end())
        return found->second.get();
    if (!make)
        return nullptr;
    std::unique_ptr<CPlanGroupBoxes>& made = all[parent];
    made.reset(new CPlanGroupBoxes(parent));
    return made.get();
}

void CPlanGroupBoxes::Sift(const irr::scene::ISceneNode* parent, const irr::core::line3df& line,
                           std::vector<irr::scene::ISceneNode*>& children)
{
    const SRay ray(line);
    CPlanGroupBoxes* boxes = Of(parent, false);
    if (boxes)
        boxes->Compact();
    std::size_t at = 0;
    std::size_t kept = 0;
    bool remake = false;
    for (irr::scene::ISceneNode* child : children)
    {
        if (boxes)
            at = boxes->NextHeld(at);
        if (boxes && at < boxes->m_Slots.size() && boxes->m_Slots[at].group == child)
        {
            SSlot& slot = boxes->m_Slots[at++];
            if (slot.stale)
                Renew(slot);
            if (!slot.MayMeet(ray))
                continue;
        }
        else if (CPlanGroupNode* group = AsGroup(child))
        {
            if (!boxes)
                boxes = Of(parent, true);
            remake = remake || !boxes->TakeStranger(group, at);
            at = boxes->m_Slots.size();
        }
        children[kept++] = child;
    }
    children.resize(kept);
    if (remake)
        boxes->Remake();
}

std::size_t CPlanGroupBoxes::NextHeld(std::size_t at) const
{
    while (at < m_Slots.size() && !m_Slots[at].group)
        ++at;
    return at;
}

bool CPlanGroupBoxes::TakeStranger(CPlanGroupNode* group, std::size_t at)
{
    if (group->m_pBoxes == this || NextHeld(at) < m_Slots.size())
        return false;
    // Hung here after every group that holds a slot: its slot comes last, in its place.
    group->LeaveBoxes();
    Take(group);
    return true;
}

void CPlanGroupBoxes::Take(CPlanGroupNode* group)
{
    group->m_pBoxes = this;
    group->m_nBoxSlot = static_cast<std::uint32_t>(m_Slots.size());
    m_Slots.push_back({{}, group, true, false});
    ++m_nHeld;
}

void CPlanGroupBoxes::Renew(SSlot& slot)
{
    slot.shown = slot.group->isVisible();
    slot.stale = slot.shown && !slot.group->MakePickBox(slot.box);
}

void CPlanGroupBoxes::LetGo(std::uint32_t slot)
{
    m_Slots[slot].group = nullptr;
    if (--m_nHeld == 0)
        AllBoxes().erase(m_pParent); // deletes this
}

void CPlanGroupBoxes::Remake()
{
    for (SSlot& slot : m_Slots)
        if (slot.group)
            slot.group->m_pBoxes = nullptr;
    m_Slots.clear();
    m_nHeld = 0;
    for (irr::scene::ISceneNode* child : m_pParent->getChildren())
        if (CPlanGroupNode* group = AsGroup(child))
        {
            group->LeaveBoxes();
            Take(group);
        }
    if (m_nHeld == 0)
        AllBoxes().erase(m_pParent); // deletes this
}

void CPlanGroupBoxes::Compact()
{
    if (m_Slots.size() < 2 * m_nHeld + 64)
        return;
    std::size_t kept = 0;
    for (const SSlot& slot : m_Slots)
        if (slot.group)
        {
            slot.group->m_nBoxSlot = static_cast<std::uint32_t>(kept);
            m_Slots[kept++] = slot;
        }
    m_Slots.resize(kept);
}
