#include "nodes/PlanGroupBoxes.h"

#include "nodes/GroundCells.h"
#include "nodes/HolderNode.h"
#include "nodes/PlanGroupNode.h"

#include <cmath>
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
    std::size_t others = 0;
    const std::size_t listed = children.size();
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
        else
            ++others;
        children[kept++] = child;
    }
    children.resize(kept);
    if (remake)
        boxes->Remake();
    // Every child a group holding a slot in its place, and every slot held by a child: the
    // holder's tellings keep it so from here on.
    boxes = Of(parent, false);
    if (boxes)
        boxes->m_bInStep = others == 0 && listed == boxes->m_nHeld &&
                           dynamic_cast<const CHolderNode*>(parent) != nullptr;
}

bool CPlanGroupBoxes::SiftKnown(const irr::scene::ISceneNode* parent,
                                const irr::core::line3df& ray,
                                std::vector<irr::scene::ISceneNode*>& children)
{
    CPlanGroupBoxes* boxes = Of(parent, false);
    if (!boxes || !boxes->m_bInStep || parent->getChildren().size() != boxes->m_nHeld)
        return false;
    boxes->Compact();
    boxes->SiftFiled(ray, children);
    return true;
}

void CPlanGroupBoxes::SiftFiled(const irr::core::line3df& line,
                                std::vector<irr::scene::ISceneNode*>& groups)
{
    if (!m_pCells)
        MakeCells();
    for (const std::uint32_t slot : m_Refile)
        Refile(slot);
    m_Refile.clear();
    std::vector<std::uint32_t> near;
    if (!m_pCells->Near(line, near))
        for (std::uint32_t slot = 0; slot < m_Slots.size(); ++slot)
            near.push_back(slot);
    const SRay ray(line);
    groups.clear();
    for (const std::uint32_t index : near)
    {
        SSlot& slot = m_Slots[index];
        if (!slot.group)
            continue;
        if (slot.stale)
            Refile(index);
        if (slot.MayMeet(ray))
            groups.push_back(slot.group);
    }
}

void CPlanGroupBoxes::MakeCells()
{
    // Squares about as wide as a box: a click reads the boxes of a square or two.
    double widths = 0;
    std::size_t measured = 0;
    for (SSlot& slot : m_Slots)
    {
        if (!slot.group)
            continue;
        if (slot.stale)
            Renew(slot);
        const irr::core::vector3df extent = slot.box.getExtent();
        const double width = std::max(extent.X, extent.Z);
        if (slot.shown && !slot.stale && std::isfinite(width))
        {
            widths += width;
            ++measured;
        }
    }
    const double side = measured ? widths / static_cast<double>(measured) : 0;
    m_pCells = std::make_unique<CGroundCells>(side > 0 ? static_cast<irr::f32>(side) : 1.0f);
    m_Refile.clear();
    for (std::uint32_t slot = 0; slot < m_Slots.size(); ++slot)
        Refile(slot);
}

void CPlanGroupBoxes::DropCells()
{
    m_pCells.reset();
    m_Refile.clear();
}

void CPlanGroupBoxes::ToRefile(std::uint32_t slot)
{
    // A parent whose clicks read its list again keeps no filing growing without end.
    if (m_Refile.size() > m_Slots.size())
        DropCells();
    else
        m_Refile.push_back(slot);
}

void CPlanGroupBoxes::Refile(std::uint32_t index)
{
    SSlot& slot = m_Slots[index];
    if (slot.group && slot.stale)
        Renew(slot);
    if (!slot.group || !slot.shown)
        m_pCells->Unfile(index);
    else
        m_pCells->File(index, slot.stale ? nullptr : &slot.box);
}

void CPlanGroupBoxes::ChildCame(const irr::scene::ISceneNode* parent,
                                irr::scene::ISceneNode* child)
{
    CPlanGroupBoxes* boxes = Of(parent, false);
    if (!boxes || !boxes->m_bInStep)
        return;
    CPlanGroupNode* group = child ? AsGroup(child) : nullptr;
    if (!group || group->m_pBoxes == boxes)
    {
        boxes->m_bInStep = false;
        return;
    }
    // Hung last: its slot comes last.
    group->LeaveBoxes();
    boxes->Take(group);
}

void CPlanGroupBoxes::ChildGone(const irr::scene::ISceneNode* parent,
                                irr::scene::ISceneNode* child)
{
    CPlanGroupNode* group = child ? AsGroup(child) : nullptr;
    if (group && group->m_pBoxes && group->m_pBoxes == Of(parent, false))
        group->LeaveBoxes();
}

CPlanGroupBoxes::CPlanGroupBoxes(const irr::scene::ISceneNode* parent) : m_pParent(parent) {}

CPlanGroupBoxes::~CPlanGroupBoxes() = default;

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
    if (m_pCells)
        ToRefile(group->m_nBoxSlot);
}

void CPlanGroupBoxes::Renew(SSlot& slot)
{
    slot.shown = slot.group->isVisible();
    slot.stale = slot.shown && !slot.group->MakePickBox(slot.box);
}

void CPlanGroupBoxes::LetGo(std::uint32_t slot)
{
    m_Slots[slot].group = nullptr;
    if (m_pCells)
        m_pCells->Unfile(slot);
    if (--m_nHeld == 0)
        AllBoxes().erase(m_pParent); // deletes this
}

void CPlanGroupBoxes::Remake()
{
    DropCells();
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
    DropCells();
    std::size_t kept = 0;
    for (const SSlot& slot : m_Slots)
        if (slot.group)
        {
            slot.group->m_nBoxSlot = static_cast<std::uint32_t>(kept);
            m_Slots[kept++] = slot;
        }
    m_Slots.resize(kept);
}
