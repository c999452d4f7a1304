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
    irr::scene::ISceneNode::OnRegisterSceneNode();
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
