#include "SceneTestSupport.h"

#include "nodes/DrawBatch.h"

namespace
{
// A node that notes the batch it was given while it was drawn.
class CBatchProbe : public irr::scene::ISceneNode, public CTakesDrawBatch
{
public:
    CBatchProbe(irr::scene::ISceneManager* scene, irr::scene::E_SCENE_NODE_RENDER_PASS pass)
        : irr::scene::ISceneNode(scene->getRootSceneNode(), scene), m_ePass(pass)
    {
        setAutomaticCulling(irr::scene::EAC_OFF);
    }
    void OnRegisterSceneNode() override
    {
        if (IsVisible)
            SceneManager->registerNodeForRendering(this, m_ePass);
        ISceneNode::OnRegisterSceneNode();
    }
    void render() override
    {
        ++drawn;
        seen = GetDrawBatch();
    }
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return m_Box; }
    CDrawBatch* Held() const { return GetDrawBatch(); }

    int drawn = 0;
    CDrawBatch* seen = nullptr;

private:
    irr::scene::E_SCENE_NODE_RENDER_PASS m_ePass;
    irr::core::aabbox3d<irr::f32> m_Box{-1, -1, -1, 1, 1, 1};
};

// A taking node whose taking part comes first in its object, before its node part.
class CTakerFirstProbe : public CTakesDrawBatch, public irr::scene::ISceneNode
{
public:
    explicit CTakerFirstProbe(irr::scene::ISceneManager* scene)
        : irr::scene::ISceneNode(scene->getRootSceneNode(), scene)
    {
        setAutomaticCulling(irr::scene::EAC_OFF);
    }
    void OnRegisterSceneNode() override
    {
        if (IsVisible)
            SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_SOLID);
        ISceneNode::OnRegisterSceneNode();
    }
    void render() override { seen = GetDrawBatch(); }
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return m_Box; }

    CDrawBatch* seen = nullptr;

private:
    irr::core::aabbox3d<irr::f32> m_Box{-1, -1, -1, 1, 1, 1};
};

class DrawBatchTest : public CNullDeviceTest
{
};

// Nodes of several classes drawn in one frame, their taking part at another place in each
// class and engine nodes among them: every taking node of every class gets the frame's batch.
TEST_F(DrawBatchTest, EveryClassOfTakingNodeGetsTheBatchInOneFrame)
{
    m_pScene->addCameraSceneNode();
    std::vector<CBatchProbe*> probes;
    std::vector<CTakerFirstProbe*> takerFirst;
    for (int i = 0; i < 3; ++i)
    {
        probes.push_back(new CBatchProbe(m_pScene, irr::scene::ESNRP_SOLID));
        m_pScene->addCubeSceneNode();
        takerFirst.push_back(new CTakerFirstProbe(m_pScene));
    }
    CDrawBatch batch(m_pDriver);
    auto* passes = new CBatchedPasses(m_pScene, batch);
    m_pScene->setLightManager(passes);
    passes->drop();
    DrawFrame();
    m_pScene->setLightManager(nullptr);
    for (std::size_t i = 0; i < probes.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_EQ(probes[i]->seen, &batch);
        EXPECT_EQ(probes[i]->Held(), nullptr);
        EXPECT_EQ(takerFirst[i]->seen, &batch);
    }
    m_pScene->getRootSceneNode()->removeAll();
    for (CBatchProbe* probe : probes)
        probe->drop();
    for (CTakerFirstProbe* probe : takerFirst)
        probe->drop();
}

// Each node that takes a batch gets the frame's while it is drawn, in the passes the plan draws
// in, and holds none once it was drawn; a frame drawn without the batched passes hands none.
TEST_F(DrawBatchTest, TheFramesBatchReachesEachTakingNodeOnlyWhileItIsDrawn)
{
    struct Case
    {
        const char* name;
        irr::scene::E_SCENE_NODE_RENDER_PASS pass;
        bool batched;
    };
    const Case cases[] = {
        {"solid, batched frame", irr::scene::ESNRP_SOLID, true},
        {"transparent, batched frame", irr::scene::ESNRP_TRANSPARENT, true},
        {"solid, frame drawn alone", irr::scene::ESNRP_SOLID, false},
        {"transparent, frame drawn alone", irr::scene::ESNRP_TRANSPARENT, false},
    };
    m_pScene->addCameraSceneNode();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* first = new CBatchProbe(m_pScene, c.pass);
        auto* second = new CBatchProbe(m_pScene, c.pass);
        // A node of the engine's own between them is drawn as ever.
        irr::scene::ISceneNode* plain = m_pScene->addCubeSceneNode();
        CDrawBatch batch(m_pDriver);
        if (c.batched)
        {
            auto* passes = new CBatchedPasses(m_pScene, batch);
            m_pScene->setLightManager(passes);
            passes->drop();
        }
        DrawFrame();
        m_pScene->setLightManager(nullptr);
        for (const CBatchProbe* probe : {first, second})
        {
            EXPECT_EQ(probe->drawn, 1);
            EXPECT_EQ(probe->seen, c.batched ? &batch : nullptr);
            EXPECT_EQ(probe->Held(), nullptr);
        }
        for (irr::scene::ISceneNode* node : {static_cast<irr::scene::ISceneNode*>(first),
                                             static_cast<irr::scene::ISceneNode*>(second), plain})
        {
            node->remove();
        }
        first->drop();
        second->drop();
    }
}
// A record keeps each of its runs in the material the run was handed in, whatever the order
// the materials come in: two taking turns, one coming back after many others, a record
// appended to another.
TEST_F(DrawBatchTest, EachRecordedRunKeepsTheMaterialItWasHandedIn)
{
    // Material i: lines i + 1 pixels thick.
    const auto material = [](int i)
    {
        irr::video::SMaterial m;
        m.Lighting = false;
        m.Thickness = static_cast<float>(i + 1);
        return m;
    };
    const struct
    {
        const char* name;
        std::vector<int> materials; // one run of a line each, in this order
    } cases[] = {
        {"one", {0}},
        {"two taking turns", {0, 1, 0, 1, 0}},
        {"each once", {0, 1, 2, 3}},
        {"the first again after nine others", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 9}},
        {"turns after many", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 2, 10, 2}},
    };
    const CDrawnLines line{{{0, 0, 0}, {1, 0, 0}, irr::video::SColor(255, 0, 0, 0)}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDrawRecord record, appended;
        {
            CDrawBatch batch(record, irr::scene::ESNRP_SOLID);
            for (const int i : c.materials)
                batch.AddLines(material(i), irr::core::IdentityMatrix, line);
        }
        {
            CDrawBatch batch(appended, irr::scene::ESNRP_SOLID);
            batch.Append(record);
        }
        for (const CDrawRecord* kept : {&record, &appended})
        {
            ASSERT_EQ(kept->GetRuns().size(), c.materials.size());
            for (std::size_t run = 0; run < c.materials.size(); ++run)
                EXPECT_EQ(kept->MaterialOf(kept->GetRuns()[run]), material(c.materials[run]))
                    << "run " << run;
        }
    }
}
} // namespace
