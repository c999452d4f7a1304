#include "nodes/PlanHolder.h"
#include "nodes/PlanGroupNode.h"
#include "nodes/PlanRegion.h"

#include <algorithm>

namespace
{
// Holds no point: its middle lies beyond any ray's reach, its extent is negative.
const irr::core::aabbox3d<irr::f32> kNowhere{1e18f, 1e18f, 1e18f, -1e18f, -1e18f, -1e18f};

template <class T> void Erase(std::vector<T*>& list, const irr::scene::ISceneNode* node)
{
    list.erase(std::remove(list.begin(), list.end(), node), list.end());
}
} // namespace

// Looked for among the root's children each time: a scene handed to another device takes the
// holder along with the root's other children.
CPlanHolder* CPlanHolder::Of(irr::scene::ISceneManager* manager)
{
    irr::scene::ISceneNode* root = manager->getRootSceneNode();
    for (irr::scene::ISceneNode* child : root->getChildren())
        if (auto* holder = dynamic_cast<CPlanHolder*>(child))
            return holder;
    auto* holder = new CPlanHolder(manager);
    root->addChild(holder);
    holder->drop(); // the root's reference keeps it
    return holder;
}

CPlanHolder::CPlanHolder(irr::scene::ISceneManager* manager)
    : irr::scene::ISceneNode(nullptr, manager)
{
    setAutomaticCulling(irr::scene::EAC_OFF);
}

// The groups may outlive the holder (their units hold them): they keep no region.
CPlanHolder::~CPlanHolder()
{
    for (irr::scene::ISceneNode* child : getChildren())
        if (auto* group = dynamic_cast<CPlanGroupNode*>(child))
            group->SetRegion(nullptr);
    for (CPlanRegion* region : m_Regions)
        region->drop();
}

const irr::core::aabbox3d<irr::f32>& CPlanHolder::getBoundingBox() const
{
    return kNowhere;
}

int CPlanHolder::GetDueCount() const
{
    std::size_t due = m_Awake.size() + m_Others.size();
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
    Erase(m_Others, child);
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

// A group comes under the holder awake; any other node is walked in every pass.
void CPlanHolder::addChild(irr::scene::ISceneNode* child)
{
    irr::scene::ISceneNode::addChild(child);
    if (!child || child->getParent() != this)
        return;
    m_Places.Appended(Children, child);
    if (auto* group = dynamic_cast<CPlanGroupNode*>(child))
    {
        Wake(child);
        Place(group);
    }
    else
        m_Others.push_back(child);
}

bool CPlanHolder::removeChild(irr::scene::ISceneNode* child)
{
    // Let go before the engine drops its reference: the node may go with it.
    if (child && child->getParent() == this)
    {
        LetGo(child);
        m_Places.BringOut(Children, child);
    }
    return irr::scene::ISceneNode::removeChild(child);
}

void CPlanHolder::removeAll()
{
    for (irr::scene::ISceneNode* child : getChildren())
        LetGo(child);
    irr::scene::ISceneNode::removeAll();
    m_Places.Clear();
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
    for (irr::scene::ISceneNode* other : m_Others)
        other->OnAnimate(timeMs);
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
    for (irr::scene::ISceneNode* other : m_Others)
        other->OnRegisterSceneNode();
    const irr::scene::ICameraSceneNode* camera = SceneManager->getActiveCamera();
    const irr::core::vector3df eye =
        camera ? camera->getAbsolutePosition() : irr::core::vector3df(0, 0, 0);
    const irr::core::aabbox3df* seen =
        camera ? &camera->getViewFrustum()->getBoundingBox() : nullptr;
    for (CPlanRegion* region : m_Regions)
        region->Register(SceneManager, eye, seen);
}
