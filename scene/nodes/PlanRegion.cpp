/*
 * Keeps one record per render pass of what a set of groups draws, and plays it back until
 * something it depends on changes. Add, Remove, Clear and MarkStale raise the stale flag in the
 * shared sink and record nothing themselves. Register then decides whether RecordAnew must run,
 * and files the live groups and the region itself for drawing. The engine calls render for each
 * pass filed, which picks the matching record.
 */
#include "nodes/PlanRegion.h"

#include <algorithm>

CPlanRegion::CPlanRegion(irr::scene::ISceneManager* manager)
    : irr::scene::ISceneNode(nullptr, manager)
{
    // The box is in world coordinates while the node stands at its centre, so the engine's culling
    // would add the position twice: a box from 10 to 20 would be tested at 25 to 35. Register
    // culls instead.
    setAutomaticCulling(irr::scene::EAC_OFF);
}

void CPlanRegion::Add(CPlanGroupNode* group)
{
    m_Groups.push_back(group);
    m_pSink->stale = true;
}

void CPlanRegion::Remove(CPlanGroupNode* group)
{
    // Taken out of all three lists, so that none keeps a pointer to a group that has left.
    for (std::vector<CPlanGroupNode*>* list : {&m_Groups, &m_Recorded, &m_Live})
        list->erase(std::remove(list->begin(), list->end(), group), list->end());
    m_pSink->stale = true;
}

void CPlanRegion::Clear()
{
    m_Groups.clear();
    m_Recorded.clear();
    m_Live.clear();
    for (CDrawRecord& record : m_Records)
        record.Clear();
    m_bAny = false;
    m_pSink->stale = true;
}

bool CPlanRegion::IsRecordCurrent(const irr::core::vector3df& eye) const
{
    return !m_pSink->stale && m_pDriver == SceneManager->getVideoDriver() && eye.X == m_Eye.X &&
           eye.Y == m_Eye.Y && eye.Z == m_Eye.Z && AreSharedMaterialsKept();
}

bool CPlanRegion::AreSharedMaterialsKept() const
{
    for (const CDrawRecord& record : m_Records)
        if (!record.AreSharedMaterialsKept())
            return false;
    return true;
}

void CPlanRegion::Register(irr::scene::ISceneManager* scene, const irr::core::vector3df& eye,
                           const irr::core::aabbox3df* seen)
{
    // The plan's scene may move to another device, its nodes with it; the region is no node of
    // it and follows its holder.
    if (scene != SceneManager)
    {
        setSceneManager(scene);
        m_pSink->stale = true;
    }
    if (!SceneManager)
        return;
    // A region out of view keeps its record (its box holds) until it comes into view again.
    const bool outside = m_bAny && seen && !m_Box.intersectsWithBox(*seen);
    // A stale record is remade even out of view, because its box may no longer hold; a moved eye,
    // a new driver or a changed material alone waits until the region is seen.
    if (m_pSink->stale || (!outside && !IsRecordCurrent(eye)))
        RecordAnew(eye);
    for (CPlanGroupNode* group : m_Live)
        group->OnRegisterSceneNode();
    // Tested again, as RecordAnew may have changed the box. It spans only recorded groups, so the
    // live ones above are registered regardless.
    if (!m_bAny || (seen && !m_Box.intersectsWithBox(*seen)))
        return;
    for (std::size_t i = 0; i < CPlanGroupNode::kPasses; ++i)
        if (!m_Records[i].IsEmpty())
            SceneManager->registerNodeForRendering(this, CPlanGroupNode::PassAt(i));
}

std::vector<CPlanGroupNode*> CPlanRegion::InPassOrder(std::size_t pass,
                                                      const std::vector<CPlanGroupNode*>& groups,
                                                      const irr::core::vector3df& eye) const
{
    std::vector<CPlanGroupNode*> ordered(groups);
    if (pass == 0)
        return ordered;
    const auto distance = [&eye](const CPlanGroupNode* group)
    { return group->getAbsoluteTransformation().getTranslation().getDistanceFromSQ(eye); };
    // Distances 3 and 5 compare as 9 and 25, so the group at 5 comes first; equal ones keep their
    // order.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [&distance](const CPlanGroupNode* a, const CPlanGroupNode* b)
                     { return distance(a) > distance(b); });
    return ordered;
}

void CPlanRegion::RecordAnew(const irr::core::vector3df& eye)
{
    m_Live.clear();
    std::vector<CPlanGroupNode*> recorded;
    for (CPlanGroupNode* group : m_Groups)
        if (group->isVisible())
            (group->IsRecordable() ? recorded : m_Live).push_back(group);
    m_bAny = !recorded.empty();
    for (CPlanGroupNode* group : recorded)
        group->SetLookSink(m_pSink);
    for (CPlanGroupNode* group : recorded)
    {
        const irr::core::aabbox3df& box = group->GetSubtreeBox();
        if (group == recorded.front())
            m_Box = box;
        else
            m_Box.addInternalBox(box);
    }
    m_Recorded = recorded;
    bool whole = true;
    for (std::size_t i = 0; i < CPlanGroupNode::kPasses; ++i)
        whole = RecordPass(i, eye) && whole;
    if (!whole)
    {
        // Something drew on the driver itself while recorded: the groups draw themselves.
        for (CDrawRecord& record : m_Records)
            record.Clear();
        // Register walks m_Live after this, so these groups are registered in the same frame.
        m_Live.insert(m_Live.end(), recorded.begin(), recorded.end());
        m_Recorded.clear();
        m_bAny = false;
    }
    // No parent updates this node, so the absolute position the engine sorts it by is set here.
    setPosition(m_Box.getCenter());
    updateAbsolutePosition();
    m_Eye = eye;
    m_pDriver = SceneManager->getVideoDriver();
    m_pSink->stale = false;
    ++m_nRecordings;
}

bool CPlanRegion::RecordPass(std::size_t pass, const irr::core::vector3df& eye)
{
    CDrawBatch recording(m_Records[pass], CPlanGroupNode::PassAt(pass));
    for (CPlanGroupNode* group : InPassOrder(pass, m_Recorded, eye))
        group->Record(pass, recording, eye);
    return recording.IsWhole();
}

void CPlanRegion::render()
{
    if (!SceneManager)
        return;
    const irr::scene::E_SCENE_NODE_RENDER_PASS pass = SceneManager->getSceneNodeRenderPass();
    for (std::size_t i = 0; i < CPlanGroupNode::kPasses; ++i)
        if (CPlanGroupNode::PassAt(i) == pass)
            m_Records[i].Draw(GetDrawBatch(), SceneManager->getVideoDriver());
}
