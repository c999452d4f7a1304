#include "entity/Entity.h"

#include "SceneTestSupport.h"

#include <string>
#include <vector>

namespace
{

// An entity that counts how often the scene draws it.
class CCountingEntity : public CEntity
{
public:
    using CEntity::CEntity;
    void render() override { ++m_nRendered; }
    void GrowBox(const irr::core::vector3df& p) { m_pMeshBuffer->BoundingBox.addInternalPoint(p); }
    int m_nRendered = 0;
};

// The same, saying it draws nothing itself (as a group of others does).
class CCarrierEntity : public CCountingEntity
{
public:
    using CCountingEntity::CCountingEntity;
    bool DrawsItself() const override { return false; }
};

using EntityTest = CNullDeviceTest;

TEST_F(EntityTest, EntityWithoutSceneIsNeverRegistered)
{
    CCountingEntity entity(nullptr, nullptr);
    entity.GrowBox({10, 20, 30});
    entity.OnRegisterSceneNode();
    EXPECT_EQ(entity.getBoundingBox().MaxEdge, irr::core::vector3df(10, 20, 30));
    // The engine's default box of a new mesh buffer is where it started.
    EXPECT_EQ(entity.getBoundingBox().MinEdge, irr::core::vector3df(-1, -1, -1));
    EXPECT_EQ(entity.m_nRendered, 0);
}

TEST_F(EntityTest, HiddenEntityHidesItsChildren)
{
    struct Case
    {
        std::string name;
        bool parentVisible, childVisible;
        int parentDrawn, childDrawn;
    };
    const std::vector<Case> cases = {
        {"both shown", true, true, 1, 1},
        {"child hidden", true, false, 1, 0},
        {"parent hidden", false, true, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* parent = new CCountingEntity(m_pScene->getRootSceneNode(), m_pScene);
        auto* child = new CCountingEntity(parent, m_pScene);
        parent->setVisible(c.parentVisible);
        child->setVisible(c.childVisible);
        DrawFrame();
        EXPECT_EQ(parent->m_nRendered, c.parentDrawn);
        EXPECT_EQ(child->m_nRendered, c.childDrawn);
        child->drop();
        parent->remove();
        parent->drop();
    }
}

TEST_F(EntityTest, EntityIsOneSolidMeshNodeAndAListObject)
{
    auto* entity = new CCountingEntity(m_pScene->getRootSceneNode(), m_pScene);
    entity->getMaterial(5).MaterialType = irr::video::EMT_TRANSPARENT_ADD_COLOR;
    // Every index names the one material, and the count stays the engine's 0.
    EXPECT_EQ(entity->getMaterial(0).MaterialType, irr::video::EMT_TRANSPARENT_ADD_COLOR);
    EXPECT_EQ(entity->getMaterialCount(), 0u);
    EXPECT_EQ(entity->GetEntityType(), irr::scene::ESNT_MESH);
    EXPECT_EQ(entity->GetEntityType() & 0xFF, static_cast<unsigned>('m'));
    EXPECT_EQ(entity->getType(), irr::scene::ESNT_UNKNOWN);

    CObList list;
    list.AddTail(entity);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CEntity, list.GetHead()), entity);
    entity->remove();
    entity->drop();
}

// An entity that draws nothing itself is not filed for drawing, and its children are: a
// drawing child under it, and one under a drawing child, are drawn once a frame; hidden, it
// hides them all.
TEST_F(EntityTest, AnEntityThatDrawsNothingIsNotFiledButItsChildrenAre)
{
    for (const bool shown : {true, false})
    {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        auto* carrier = new CCarrierEntity(m_pScene->getRootSceneNode(), m_pScene);
        auto* child = new CCountingEntity(carrier, m_pScene);
        auto* grandchild = new CCountingEntity(child, m_pScene);
        carrier->setVisible(shown);
        DrawFrame();
        DrawFrame();
        EXPECT_EQ(carrier->m_nRendered, 0);
        EXPECT_EQ(child->m_nRendered, shown ? 2 : 0);
        EXPECT_EQ(grandchild->m_nRendered, shown ? 2 : 0);
        grandchild->drop();
        child->drop();
        carrier->remove();
        carrier->drop();
    }
}

} // namespace
