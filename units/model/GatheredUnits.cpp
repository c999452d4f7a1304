#include "model/GatheredUnits.h"
#include "model/BatchedGroupNode.h"
#include "model/UnitHolder.h"
#include "engine/DriverContext.h"

#include <algorithm>
#include <cmath>

namespace
{
// The side of a region, in scene units (cm): ten units along a run, so that a unit that moves
// or changes builds a small region again (1.6 ms at the plan of 4,000 units), while a frame
// draws few buffers (a frame of that plan, all in view, draws 1,850; 3,080 with regions of
// 4 m, when the buffers' headers no longer stayed in the processor's cache between frames).
constexpr float kRegionSize = 600.0f;

thread_local bool t_bEnabled = true;

std::pair<int, int> RegionOf(const irr::core::matrix4& world)
{
    const irr::core::vector3df at = world.getTranslation();
    return {static_cast<int>(std::floor(at.X / kRegionSize)),
            static_cast<int>(std::floor(at.Z / kRegionSize))};
}
} // namespace

CGatheredUnits* CGatheredUnits::Grab(irr::scene::ISceneManager* manager)
{
    CGatheredUnits* gatherer = &CUnitHolder::Of(manager)->Gatherer();
    gatherer->grab();
    return gatherer;
}

void CGatheredUnits::SetEnabled(bool enabled)
{
    t_bEnabled = enabled;
}

bool CGatheredUnits::IsEnabled()
{
    return t_bEnabled;
}

CGatheredUnits::CGatheredUnits(irr::scene::ISceneManager* manager)
    : irr::scene::ISceneNode(nullptr, manager)
{
    // Registered by its holder, never culled as a whole: each region is culled by its own box.
    setAutomaticCulling(irr::scene::EAC_OFF);
}

CGatheredUnits::~CGatheredUnits()
{
    irr::video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    for (auto& [key, region] : m_Regions)
        Clear(region, driver);
}

void CGatheredUnits::Present(const CBatchedGroupNode* node)
{
    const CMembership now{node->GetLook(), RegionOf(node->getAbsoluteTransformation())};
    const auto [it, added] = m_Members.try_emplace(node, now);
    if (!added)
    {
        if (it->second.look == now.look && it->second.region == now.region)
            return;
        Leave(node, it->second.region);
        it->second = now;
    }
    Join(node, now.region);
}

void CGatheredUnits::Withdraw(const CBatchedGroupNode* node)
{
    const auto it = m_Members.find(node);
    if (it == m_Members.end())
        return;
    Leave(node, it->second.region);
    m_Members.erase(it);
}

void CGatheredUnits::Join(const CBatchedGroupNode* node, const CRegionKey& key)
{
    CRegion& region = m_Regions[key];
    const auto before = [](const CBatchedGroupNode* a, const CBatchedGroupNode* b)
    { return a->GetOrder() < b->GetOrder(); };
    region.nodes.insert(std::lower_bound(region.nodes.begin(), region.nodes.end(), node, before),
                        node);
    Unbuild(region, key);
}

void CGatheredUnits::Leave(const CBatchedGroupNode* node, const CRegionKey& key)
{
    const auto it = m_Regions.find(key);
    if (it == m_Regions.end())
        return;
    std::vector<const CBatchedGroupNode*>& nodes = it->second.nodes;
    nodes.erase(std::remove(nodes.begin(), nodes.end(), node), nodes.end());
    Unbuild(it->second, key);
}

void CGatheredUnits::Unbuild(CRegion& region, const CRegionKey& key)
{
    region.built = false;
    if (!region.queued)
        m_Changed.push_back(key);
    region.queued = true;
}

// The old driver is not asked to forget its copies: the old scene may be gone already, and the
// driver lets go of what it copied when it goes.
void CGatheredUnits::FollowScene(irr::scene::ISceneManager* manager)
{
    if (manager == SceneManager)
        return;
    for (auto& [key, region] : m_Regions)
    {
        Clear(region, nullptr);
        region.built = false;
        Unbuild(region, key);
    }
    m_Drawn.clear();
    setSceneManager(manager);
}

void CGatheredUnits::Clear(CRegion& region, irr::video::IVideoDriver* driver)
{
    // The driver forgets a buffer's copy in video memory before the buffer goes.
    const CDriverContext context(driver);
    for (CBuffer& buffer : region.buffers)
    {
        if (driver)
            driver->removeHardwareBuffer(buffer.buffer);
        buffer.buffer->drop();
    }
    region.buffers.clear();
}

void CGatheredUnits::Rebuild(CRegion& region)
{
    Clear(region, SceneManager->getVideoDriver());
    ++m_nRebuilds;
    region.box.reset(0, 0, 0);
    bool first = true;
    for (const CBatchedGroupNode* node : region.nodes)
    {
        const irr::core::matrix4& world = node->getAbsoluteTransformation();
        // Normals as the driver turns them: by the inverse transpose of the world placement,
        // left unnormalised as the driver leaves them.
        irr::core::matrix4 inverse;
        world.getInverse(inverse);
        const irr::core::matrix4 normals = inverse.getTransposed();
        for (const CBatchedGroupNode::CBatch& batch : node->GetBatches())
        {
            const irr::scene::SMeshBufferLightMap& source = *batch.buffer;
            CBuffer* target = nullptr;
            for (CBuffer& candidate : region.buffers)
            {
                if (candidate.material == batch.material &&
                    candidate.buffer->getVertexCount() + source.getVertexCount() <= 65535)
                    target = &candidate;
            }
            if (!target)
            {
                region.buffers.push_back(
                    {batch.material, new irr::scene::SMeshBufferLightMap, batch.transparent});
                target = &region.buffers.back();
                target->buffer->Material = batch.material;
            }
            auto& vertices = target->buffer->Vertices;
            const irr::u32 base = vertices.size();
            vertices.reallocate(base + source.getVertexCount());
            for (irr::u32 v = 0; v < source.getVertexCount(); ++v)
            {
                irr::video::S3DVertex2TCoords vertex = source.Vertices[v];
                world.transformVect(vertex.Pos);
                normals.rotateVect(vertex.Normal);
                vertices.push_back(vertex);
                if (first)
                    region.box.reset(vertex.Pos), first = false;
                else
                    region.box.addInternalPoint(vertex.Pos);
            }
            auto& indices = target->buffer->Indices;
            indices.reallocate(indices.size() + source.getIndexCount());
            for (irr::u32 i = 0; i < source.getIndexCount(); ++i)
                indices.push_back(static_cast<irr::u16>(base + source.Indices[i]));
        }
    }
    for (CBuffer& buffer : region.buffers)
    {
        buffer.buffer->recalculateBoundingBox();
        buffer.buffer->setHardwareMappingHint(irr::scene::EHM_STATIC);
    }
    region.built = true;
}

void CGatheredUnits::Prepare()
{
    if (m_Changed.empty())
        return;
    irr::video::IVideoDriver* driver = SceneManager->getVideoDriver();
    for (const CRegionKey& key : m_Changed)
    {
        const auto it = m_Regions.find(key);
        if (it == m_Regions.end())
            continue;
        CRegion& region = it->second;
        region.queued = false;
        if (region.nodes.empty())
        {
            Clear(region, driver);
            m_Regions.erase(it);
        }
        else if (!region.built)
            Rebuild(region);
    }
    m_Changed.clear();
    ListDrawn();
}

// The buffers of every region one after another, with what a frame reads of them: a frame
// goes through them without visiting the regions.
void CGatheredUnits::ListDrawn()
{
    m_Drawn.clear();
    m_bGlass = false;
    bool first = true;
    for (const auto& [key, region] : m_Regions)
    {
        if (first)
            m_Box = region.box, first = false;
        else
            m_Box.addInternalBox(region.box);
        for (const CBuffer& buffer : region.buffers)
        {
            m_Drawn.push_back({buffer.buffer->getBoundingBox(), &buffer.material, buffer.buffer,
                               buffer.transparent});
            m_bGlass = m_bGlass || buffer.transparent;
        }
    }
}

// Each buffer is culled by its box as the scene culls a node: outside the box of the camera's
// view, not drawn.
void CGatheredUnits::render()
{
    irr::video::IVideoDriver* driver = SceneManager->getVideoDriver();
    const irr::scene::ICameraSceneNode* camera = SceneManager->getActiveCamera();
    const irr::core::aabbox3d<irr::f32>* seen =
        camera ? &camera->getViewFrustum()->getBoundingBox() : nullptr;
    const bool transparentPass =
        SceneManager->getSceneNodeRenderPass() == irr::scene::ESNRP_TRANSPARENT;
    driver->setTransform(irr::video::ETS_WORLD, irr::core::IdentityMatrix);
    for (const CDrawn& drawn : m_Drawn)
    {
        if (drawn.transparent != transparentPass || (seen && !drawn.box.intersectsWithBox(*seen)))
            continue;
        driver->setMaterial(*drawn.material);
        driver->drawMeshBuffer(drawn.buffer);
    }
}
