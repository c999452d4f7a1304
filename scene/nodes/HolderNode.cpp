/*
 * Keeps a holder's own records in step with the engine's child list. addChild enters a child after
 * the engine has hung it; removeChild and removeAll forget it before the engine lets it go, as the
 * records are raw pointers. A child that Take refuses goes to m_Others, which the two walking
 * methods pass through.
 */
#include "nodes/HolderNode.h"
#include "nodes/NowhereBox.h"

#include "nodes/PlanGroupBoxes.h"

#include <algorithm>

CHolderNode::CHolderNode(irr::scene::ISceneManager* manager)
    : irr::scene::ISceneNode(nullptr, manager)
{
    setAutomaticCulling(irr::scene::EAC_OFF);
}

const irr::core::aabbox3d<irr::f32>& CHolderNode::getBoundingBox() const
{
    return NowhereBox();
}

void CHolderNode::addChild(irr::scene::ISceneNode* child)
{
    irr::scene::ISceneNode::addChild(child);
    // Records are made only for a child that really ended up under this node.
    if (!child || child->getParent() != this)
        return;
    m_Places.Appended(Children, child);
    CPlanGroupBoxes::ChildCame(this, child);
    if (!Take(child))
        m_Others.push_back(child);
}

bool CHolderNode::removeChild(irr::scene::ISceneNode* child)
{
    // Let go before the engine drops its reference: the node may go with it.
    if (child && child->getParent() == this)
    {
        Forget(child);
        m_Places.BringOut(Children, child);
    }
    return irr::scene::ISceneNode::removeChild(child);
}

void CHolderNode::removeAll()
{
    for (irr::scene::ISceneNode* child : getChildren())
        Forget(child);
    irr::scene::ISceneNode::removeAll();
    m_Places.Clear();
}

// LetGo is not called here: the derived part is already destroyed, so the virtual call could not
// reach it.
CHolderNode::~CHolderNode()
{
    // The children that outlive the holder (their units hold them) keep no slot of its boxes.
    for (irr::scene::ISceneNode* child : getChildren())
        CPlanGroupBoxes::ChildGone(this, child);
}

void CHolderNode::Forget(irr::scene::ISceneNode* child)
{
    CPlanGroupBoxes::ChildGone(this, child);
    // Does nothing for a child that Take accepted, so both sorts pass through here.
    m_Others.erase(std::remove(m_Others.begin(), m_Others.end(), child), m_Others.end());
    LetGo(child);
}

void CHolderNode::AnimateOthers(irr::u32 timeMs)
{
    for (irr::scene::ISceneNode* other : m_Others)
        other->OnAnimate(timeMs);
}

void CHolderNode::RegisterOthers()
{
    for (irr::scene::ISceneNode* other : m_Others)
        other->OnRegisterSceneNode();
}
