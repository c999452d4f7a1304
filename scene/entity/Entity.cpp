/*
 * Carries changes in the plan up the node tree. A setter lets the engine apply the change, then
 * tells the parent; entity parents pass it on until a node that is no entity is reached, which
 * hears it only if it is a watcher. Changes of look climb by a path of their own, which ends early
 * at an entity that has a sink.
 */
#include "entity/Entity.h"

IMPLEMENT_DYNAMIC(CEntity, CObject)

CEntity::CEntity(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                 const irr::core::vector3df& position, const irr::core::vector3df& rotation,
                 const irr::core::vector3df& scale)
    : irr::scene::ISceneNode(parent, manager, -1, position, rotation, scale),
      m_pMeshBuffer(new irr::scene::SMeshBuffer)
{
}

CEntity::~CEntity()
{
    m_pMeshBuffer->drop();
}

void CEntity::OnRegisterSceneNode()
{
    if (IsVisible && SceneManager && DrawsItself())
        SceneManager->registerNodeForRendering(this, m_ePass);
    // Called even when the entity files nothing for itself, because this is what passes
    // registration on to the children of a group.
    irr::scene::ISceneNode::OnRegisterSceneNode();
}

void CEntity::SetRenderPass(irr::scene::E_SCENE_NODE_RENDER_PASS pass)
{
    if (pass == m_ePass)
        return;
    m_ePass = pass;
    TellParent();
}

const irr::core::aabbox3d<irr::f32>& CEntity::getBoundingBox() const
{
    return m_pMeshBuffer->getBoundingBox();
}

irr::video::SMaterial& CEntity::getMaterial(irr::u32 /*num*/)
{
    return m_pMeshBuffer->getMaterial();
}

irr::scene::ESCENE_NODE_TYPE CEntity::GetEntityType() const
{
    return irr::scene::ESNT_MESH;
}

void CEntity::TellParent()
{
    // With no parent both casts give null and nobody is told. An entity is tried first, so a
    // parent that is both kinds hears through OnSubtreeChanged alone.
    if (auto* parent = dynamic_cast<CEntity*>(Parent))
        parent->OnSubtreeChanged();
    else if (auto* watcher = dynamic_cast<IEntityWatcher*>(Parent))
        watcher->OnChildChanged(this);
}

void CEntity::TellLookChanged()
{
    // The base OnSubtreeLookChanged comes through here too, so a group with a sink also catches
    // what its children tell.
    if (m_pLookSink)
    {
        m_pLookSink->stale = true;
        return;
    }
    if (auto* parent = dynamic_cast<CEntity*>(Parent))
        parent->OnSubtreeLookChanged();
    else if (auto* watcher = dynamic_cast<IEntityWatcher*>(Parent))
        watcher->OnChildLookChanged(this);
}

void CEntity::setPosition(const irr::core::vector3df& position)
{
    // Stored before the telling, so a parent that reads the position at once gets the new one.
    irr::scene::ISceneNode::setPosition(position);
    TellParent();
}

void CEntity::setRotation(const irr::core::vector3df& rotation)
{
    irr::scene::ISceneNode::setRotation(rotation);
    TellParent();
}

void CEntity::setScale(const irr::core::vector3df& scale)
{
    irr::scene::ISceneNode::setScale(scale);
    TellParent();
}

// Shown or hidden as it was, nothing changes: the layers applied again show every symbol again,
// and a telling would have the plan draw each of them anew.
void CEntity::setVisible(bool visible)
{
    if (visible == IsVisible)
        return; // nothing changed: the group keeps what it listed
    irr::scene::ISceneNode::setVisible(visible);
    TellParent();
}

void CEntity::addAnimator(irr::scene::ISceneNodeAnimator* animator)
{
    irr::scene::ISceneNode::addAnimator(animator);
    TellParent();
}

void CEntity::removeAnimator(irr::scene::ISceneNodeAnimator* animator)
{
    irr::scene::ISceneNode::removeAnimator(animator);
    TellParent();
}

void CEntity::removeAnimators()
{
    irr::scene::ISceneNode::removeAnimators();
    TellParent();
}

void CEntity::addChild(irr::scene::ISceneNode* child)
{
    // The engine takes the child from its old parent through that parent's removeChild, so an old
    // parent that is an entity is told as well.
    irr::scene::ISceneNode::addChild(child);
    OnSubtreeChanged();
}

bool CEntity::removeChild(irr::scene::ISceneNode* child)
{
    const bool removed = irr::scene::ISceneNode::removeChild(child);
    if (removed)
        OnSubtreeChanged();
    return removed;
}

void CEntity::removeAll()
{
    irr::scene::ISceneNode::removeAll();
    OnSubtreeChanged();
}

void CEntity::AnimateOwnPlacement(irr::u32 timeMs)
{
    for (auto it = Animators.begin(); it != Animators.end();)
    {
        irr::scene::ISceneNodeAnimator* animator = *it;
        ++it; // an animator may remove itself
        // An animator that moves the node does so through setPosition, so the parent is told each
        // time.
        animator->animateNode(this, timeMs);
    }
    // Comes last to take in what the animators set. It builds on the parent's world placement,
    // which must be up to date by then.
    updateAbsolutePosition();
}
