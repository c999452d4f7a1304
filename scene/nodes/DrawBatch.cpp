/*
 * Gathers lines and triangles, moved into world coordinates, into a run of one material and kind,
 * and ends the run when something different arrives. With a driver, an ended run becomes one draw
 * call; with a record, it is added to the record. CBatchedPasses lends the batch to a node just
 * for its own render, and CBatchFence flushes what the solid pass left as the transparent pass
 * begins. The driver or record must outlive the batch, because the destructor still ends the last
 * run.
 */
#include "nodes/DrawBatch.h"

#include <algorithm>
#include <vector>

CDrawBatch::CDrawBatch(irr::video::IVideoDriver* driver) : m_pDriver(driver) {}

CDrawBatch::CDrawBatch(CDrawRecord& record, irr::scene::E_SCENE_NODE_RENDER_PASS pass)
    : m_pDriver(nullptr), m_pRecord(&record), m_eRecordedPass(pass)
{
    record.Clear();
}

CDrawBatch::~CDrawBatch()
{
    EndRun();
}

void CDrawBatch::Begin(const irr::video::SMaterial& material, bool triangles)
{
    // Indices tell whether a run is held. Ending it here can empty the buffers, which is why
    // AddTriangles and Append read their base index only after Begin.
    const bool holding = !m_Indices.empty();
    if (holding && (triangles != m_bTriangles || material != m_Material))
        EndRun();
    if (m_Indices.empty())
    {
        m_Material = material;
        m_bTriangles = triangles;
        // Read only when a run starts: later nodes of the same material and kind join it and are
        // drawn under the state found here.
        m_bOverridden = m_pDriver && m_pDriver->getOverrideMaterial().Enabled;
    }
}

void CDrawBatch::AddLive(CDrawnLive* live)
{
    if (IsRecording() && live)
        m_pRecord->m_Live.push_back(live);
}

void CDrawBatch::Append(const CDrawRecord& record)
{
    for (const SDrawRun& run : record.m_Runs)
    {
        Begin(record.MaterialOf(run), run.triangles);
        const irr::u32* indices = record.m_Indices.data() + run.firstIndex;
        irr::u32 base = 0;
        if (run.triangles)
        {
            base = static_cast<irr::u32>(m_Fills.size());
            const auto* first = record.m_Fills.data() + run.firstVertex;
            m_Fills.insert(m_Fills.end(), first, first + run.vertexCount);
        }
        else
        {
            base = static_cast<irr::u32>(m_Lines.size());
            const auto* first = record.m_Lines.data() + run.firstVertex;
            m_Lines.insert(m_Lines.end(), first, first + run.vertexCount);
        }
        const std::size_t at = m_Indices.size();
        m_Indices.resize(at + run.indexCount);
        // The record counts indices from the run's first vertex, the batch from its own buffer's
        // start. With 10 fill vertices held, a run's indices 0, 1, 2 become 10, 11, 12.
        for (std::size_t i = 0; i < run.indexCount; ++i)
            m_Indices[at + i] = base + indices[i];
    }
}

void CDrawBatch::EndRun()
{
    if (m_pRecord)
        Keep();
    else
        Flush();
}

// The run held goes into the record, its indices counted from its first vertex.
void CDrawBatch::Keep()
{
    if (m_Indices.empty())
        return;
    CDrawRecord& record = *m_pRecord;
    SDrawRun run;
    run.material = record.MaterialPlace(m_Material);
    run.triangles = m_bTriangles;
    run.firstIndex = record.m_Indices.size();
    run.indexCount = m_Indices.size();
    // Copied unchanged: the batch's buffers hold just this run, so its indices already count from
    // its first vertex, wherever that lands in the record.
    record.m_Indices.insert(record.m_Indices.end(), m_Indices.begin(), m_Indices.end());
    if (m_bTriangles)
    {
        run.firstVertex = record.m_Fills.size();
        run.vertexCount = m_Fills.size();
        record.m_Fills.insert(record.m_Fills.end(), m_Fills.begin(), m_Fills.end());
    }
    else
    {
        run.firstVertex = record.m_Lines.size();
        run.vertexCount = m_Lines.size();
        record.m_Lines.insert(record.m_Lines.end(), m_Lines.begin(), m_Lines.end());
    }
    record.m_Runs.push_back(run);
    m_Lines.clear();
    m_Fills.clear();
    m_Indices.clear();
}

void CDrawBatch::AddLines(const irr::video::SMaterial& material, const irr::core::matrix4& world,
                          const CDrawnLines& lines)
{
    if (lines.empty())
        return;
    Begin(material, false);
    for (const CDrawnLine& line : lines)
    {
        irr::core::vector3df start = line.start;
        irr::core::vector3df end = line.end;
        world.transformVect(start);
        world.transformVect(end);
        // Each line adds two vertices of its own, and each index is the buffer's size before its
        // vertex goes in. From empty buffers, two lines give indices 0, 1, 2, 3.
        for (const irr::core::vector3df& at : {start, end})
        {
            m_Indices.push_back(static_cast<irr::u32>(m_Lines.size()));
            m_Lines.emplace_back(at, irr::core::vector3df(0, 1, 0), line.color,
                                 irr::core::vector2df(0, 0));
        }
    }
}

void CDrawBatch::AddTriangles(const irr::video::SMaterial& material,
                              const irr::core::matrix4& world,
                              const irr::scene::SMeshBufferLightMap& buffer)
{
    if (buffer.Indices.empty())
        return;
    Begin(material, true);
    const auto base = static_cast<irr::u32>(m_Fills.size());
    for (irr::u32 i = 0; i < buffer.Vertices.size(); ++i)
    {
        irr::video::S3DVertex2TCoords vertex = buffer.Vertices[i];
        world.transformVect(vertex.Pos);
        world.rotateVect(vertex.Normal);
        m_Fills.push_back(vertex);
    }
    for (irr::u32 i = 0; i < buffer.Indices.size(); ++i)
        m_Indices.push_back(base + buffer.Indices[i]);
}

void CDrawBatch::Flush()
{
    // EndRun calls Keep directly, so a change of material while recording leaves m_bWhole alone;
    // only a call of Flush clears it. In a batch that keeps a frame's output, IsRecording is false
    // and the flag stays.
    if (m_pRecord)
    {
        // A node draws on the driver itself: what it draws is not in the record.
        m_bWhole = m_bWhole && !IsRecording();
        Keep();
        return;
    }
    if (m_Indices.empty() || !m_pDriver)
        return;
    // The driver applies the override as the material is set: the run's pass decides.
    irr::video::SOverrideMaterial& overrides = m_pDriver->getOverrideMaterial();
    const bool overriddenNow = overrides.Enabled;
    overrides.Enabled = m_bOverridden;
    if (m_bTriangles)
        DrawWorldPrimitives(m_pDriver, m_Material, true, m_Fills.data(), m_Fills.size(),
                            m_Indices.data(), m_Indices.size());
    else
        DrawWorldPrimitives(m_pDriver, m_Material, false, m_Lines.data(), m_Lines.size(),
                            m_Indices.data(), m_Indices.size());
    // The pass now running gets its own override state back for the nodes still to come.
    overrides.Enabled = overriddenNow;
    m_Lines.clear();
    m_Fills.clear();
    m_Indices.clear();
}

namespace
{
// Where the fence hangs for its frame: taking it out of the root's children walked all of
// them (a node a unit in a plan of 1,000 units); the active camera has a marker at most.
irr::scene::ISceneNode* FenceParent(irr::scene::ISceneManager* scene)
{
    irr::scene::ICameraSceneNode* camera = scene->getActiveCamera();
    if (camera && camera->isVisible() && camera->getParent() == scene->getRootSceneNode())
        return camera;
    return scene->getRootSceneNode();
}
} // namespace

// Hung 1e15 up so that the farthest-first order of the transparent pass takes it first; the
// squared distance, about 1e30, still fits a 32-bit float.
CBatchFence::CBatchFence(irr::scene::ISceneManager* scene, CDrawBatch& batch)
    : irr::scene::ISceneNode(FenceParent(scene), scene, -1, irr::core::vector3df(0, 1e15f, 0)),
      m_Batch(batch)
{
    // The box is small and lies far out of view, so culling would drop the fence before its
    // render.
    setAutomaticCulling(irr::scene::EAC_OFF);
    // The sorting reads the absolute position, which does not follow from the relative one until
    // it is updated.
    updateAbsolutePosition();
}

CBatchFence::~CBatchFence() = default;

void CBatchFence::OnRegisterSceneNode()
{
    if (IsVisible && SceneManager)
        SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_TRANSPARENT);
}

void CBatchFence::render()
{
    m_Batch.Flush();
}

CBatchedPasses::CBatchedPasses(irr::scene::ISceneManager* scene, CDrawBatch& batch)
    : m_pScene(scene), m_Batch(batch)
{
}

// Sorts a copy of the list by squared distance to the camera, or to the origin without an active
// one, then writes back the nearest. With 12 lights and a driver limit of 8, the 8 nearest stay;
// lights at equal distance keep their order.
void CBatchedPasses::OnPreRender(irr::core::array<irr::scene::ISceneNode*>& lightList)
{
    irr::core::vector3df camera(0, 0, 0);
    if (irr::scene::ICameraSceneNode* active = m_pScene->getActiveCamera())
        camera = active->getAbsolutePosition();
    std::vector<irr::scene::ISceneNode*> lights(lightList.pointer(),
                                                lightList.pointer() + lightList.size());
    std::stable_sort(lights.begin(), lights.end(),
                     [&](irr::scene::ISceneNode* a, irr::scene::ISceneNode* b)
                     {
                         return camera.getDistanceFromSQ(a->getAbsolutePosition()) <
                                camera.getDistanceFromSQ(b->getAbsolutePosition());
                     });
    irr::video::IVideoDriver* driver = m_pScene->getVideoDriver();
    const std::size_t most =
        driver ? std::min<std::size_t>(driver->getMaximalDynamicLightAmount(), lights.size())
               : lights.size();
    lightList.set_used(static_cast<irr::u32>(most));
    for (std::size_t i = 0; i < most; ++i)
        lightList[static_cast<irr::u32>(i)] = lights[i];
}

// The first node of a class pays for the cast and leaves the byte distance between its two parts;
// later ones add it to their own address. If the taking part lies 200 bytes after the node part, a
// node at address 5000 gives 5200. Classes that take no batch are remembered too, so they are not
// cast again.
CTakesDrawBatch* CBatchedPasses::TakerOf(irr::scene::ISceneNode* node)
{
    if (!node)
        return nullptr;
    const std::type_info* type = &typeid(*node);
    auto known = std::find_if(m_Classes.begin(), m_Classes.end(),
                              [type](const SNodeClass& c) { return c.type == type; });
    if (known == m_Classes.end())
    {
        CTakesDrawBatch* taker = dynamic_cast<CTakesDrawBatch*>(node);
        const std::ptrdiff_t offset =
            taker ? reinterpret_cast<char*>(taker) - reinterpret_cast<char*>(node) : 0;
        known = m_Classes.insert(m_Classes.end(), {type, taker != nullptr, offset});
    }
    return known->takes
               ? reinterpret_cast<CTakesDrawBatch*>(reinterpret_cast<char*>(node) + known->offset)
               : nullptr;
}

void CBatchedPasses::OnNodePreRender(irr::scene::ISceneNode* node)
{
    m_pTaker = TakerOf(node);
    if (m_pTaker)
        m_pTaker->TakeDrawBatch(&m_Batch);
}

void CBatchedPasses::OnNodePostRender(irr::scene::ISceneNode*)
{
    // Taken back at once, so that a node drawn later without these passes does not reach for a
    // batch that is gone.
    if (m_pTaker)
        m_pTaker->TakeDrawBatch(nullptr);
    m_pTaker = nullptr;
}

void DrawNodeLines(CDrawBatch* batch, irr::video::IVideoDriver* driver,
                   const irr::video::SMaterial& material, const irr::core::matrix4& world,
                   const CDrawnLines& lines)
{
    if (!driver)
        return;
    if (batch)
    {
        batch->AddLines(material, world, lines);
        return;
    }
    driver->setTransform(irr::video::ETS_WORLD, world);
    driver->setMaterial(material);
    DrawLines(driver, lines);
}
