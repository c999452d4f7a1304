#include "nodes/PlanHolder.h"
#include "nodes/PlanGroupNode.h"
#include "nodes/PlanRegion.h"
#include "units/OrnelUnit.h"

#include <algorithm>

namespace
{
template <class T> void Erase(std::vector<T*>& list, const irr::scene::ISceneNode* node)
{
    list.erase(std::remove(list.begin(), list.end(), node), list.end());
}
} // namespace

// Looked for among the root's children each time: a scene handed to another device takes the
// holder along with the root's other children.
CPlanHolder* CPlanHolder::Of(irr::scene::ISceneManager* manager)
{
    return FoundOrHung<CPlanHolder>(manager);
}

CPlanHolder::CPlanHolder(irr::scene::ISceneManager* manager) : CHolderNode(manager) {}

// The groups may outlive the holder (their units hold them): they keep no region.
CPlanHolder::~CPlanHolder()
{
    for (irr::scene::ISceneNode* child : getChildren())
        if (auto* group = dynamic_cast<CPlanGroupNode*>(child))
            group->SetRegion(nullptr);
    for (CPlanRegion* region : m_Regions)
        region->drop();
}

int CPlanHolder::GetDueCount() const
{
    std::size_t due = m_Awake.size() + OtherCount();
    for (CPlanGroupNode* group : m_Restless)
        due += m_AwakeSet.count(group) ? 0 : 1;
    return static_cast<int>(due);
}

void CPlanHolder::Wake(irr::scene::ISceneNode* child)
{
    auto* group = dynamic_cast<CPlanGroupNode*>(child);
    if (group && group->getParent() == this && m_AwakeSet.insert(group).second)
        m_Awake.push_back(group);
}

CPlanRegion* CPlanHolder::RegionOf(const CEntity* child) const
{
    const auto* group = dynamic_cast<const CPlanGroupNode*>(child);
    return group && group->getParent() == this ? group->GetRegion() : nullptr;
}

// A change of the group's own placement or visibility; one under it the group marks itself
// (CPlanGroupNode::OnSubtreeChanged).
void CPlanHolder::OnChildChanged(CEntity* child)
{
    Wake(child);
    if (CPlanRegion* region = RegionOf(child))
        region->MarkStale();
}

void CPlanHolder::OnChildLookChanged(CEntity* child)
{
    if (CPlanRegion* region = RegionOf(child))
        region->MarkStale();
}

void CPlanHolder::Place(CPlanGroupNode* group)
{
    if (m_Regions.empty() || m_Regions.back()->IsFull())
        m_Regions.push_back(new CPlanRegion(SceneManager));
    m_Regions.back()->Add(group);
    group->SetRegion(m_Regions.back());
}

std::uint64_t CPlanHolder::GetRecordings() const
{
    std::uint64_t recordings = 0;
    for (const CPlanRegion* region : m_Regions)
        recordings += region->GetRecordings();
    return recordings;
}

void CPlanHolder::LetGo(irr::scene::ISceneNode* child)
{
    auto* group = dynamic_cast<CPlanGroupNode*>(child);
    if (!group)
        return;
    if (CPlanRegion* region = RegionOf(group))
        region->Remove(group);
    group->SetRegion(nullptr);
    group->SetLookSink(nullptr);
    Erase(m_Awake, group);
    Erase(m_Restless, group);
    m_AwakeSet.erase(group);
}

// A group comes under the holder awake.
bool CPlanHolder::Take(irr::scene::ISceneNode* child)
{
    auto* group = dynamic_cast<CPlanGroupNode*>(child);
    if (!group)
        return false;
    Wake(child);
    Place(group);
    return true;
}

void CPlanHolder::removeAll()
{
    CHolderNode::removeAll();
    for (CPlanRegion* region : m_Regions)
        region->drop();
    m_Regions.clear();
}

// The holder stands at the root's placement (it never moves). The groups due are animated once
// each; those woken during the pass (by an animator) are animated again in the next one.
void CPlanHolder::OnAnimate(irr::u32 timeMs)
{
    if (!IsVisible)
        return;
    updateAbsolutePosition();
    std::vector<CPlanGroupNode*> due;
    due.swap(m_Awake);
    std::unordered_set<CPlanGroupNode*> seen;
    seen.swap(m_AwakeSet);
    for (CPlanGroupNode* group : m_Restless)
        if (seen.insert(group).second)
            due.push_back(group);
    m_Restless.clear();
    for (CPlanGroupNode* group : due)
    {
        group->OnAnimate(timeMs);
        if (group->NeedsEveryPass())
            m_Restless.push_back(group);
    }
    AnimateOthers(timeMs);
}

// What the regions recorded is measured at the drawing scale of its time too (a dimension's
// ticks are 3 cm long, and it is drawn only from 1 cm on), which no member tells of.
void CPlanHolder::MarkStaleAtNewScale()
{
    const double scale = GetMeterToUnit();
    if (scale == m_dRecordedScale)
        return;
    m_dRecordedScale = scale;
    for (CPlanRegion* region : m_Regions)
        region->MarkStale();
}

// The regions are filed in place of the groups; nodes that are no groups file themselves.
void CPlanHolder::OnRegisterSceneNode()
{
    if (!IsVisible || !SceneManager)
        return;
    if (!m_bRecording)
    {
        irr::scene::ISceneNode::OnRegisterSceneNode();
        return;
    }
    RegisterOthers();
    MarkStaleAtNewScale();
    const irr::scene::ICameraSceneNode* camera = SceneManager->getActiveCamera();
    const irr::core::vector3df eye =
        camera ? camera->getAbsolutePosition() : irr::core::vector3df(0, 0, 0);
    const irr::core::aabbox3df* seen =
        camera ? &camera->getViewFrustum()->getBoundingBox() : nullptr;
    for (CPlanRegion* region : m_Regions)
        region->Register(SceneManager, eye, seen);
}
