// CDummyNode: an invisible group node carrying the position and rotation of a unit, an
// appliance, an accessory or a pillar for the tiles hung under it. It draws nothing itself.
#pragma once

#include "entity/Entity.h"

inline constexpr irr::scene::ESCENE_NODE_TYPE kDummyNodeType =
    static_cast<irr::scene::ESCENE_NODE_TYPE>(MAKE_IRR_ID('e', 'm', 't', 'y'));

class CDummyNode : public CEntity
{
public:
    CDummyNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager)
        : CEntity(parent, manager)
    {
    }

    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return m_Box; }
    irr::scene::ESCENE_NODE_TYPE GetEntityType() const override { return kDummyNodeType; }
    bool DrawsItself() const override { return false; }

private:
    irr::core::aabbox3d<irr::f32> m_Box{-1, -1, -1, 1, 1, 1};
};
