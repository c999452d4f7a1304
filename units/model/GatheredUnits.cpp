#include "model/GatheredUnits.h"
#include "model/BatchedGroupNode.h"
#include "engine/DriverContext.h"

#include <algorithm>
#include <cmath>

namespace
{
// The side of a region, in scene units (cm): a few units along a run, so that a unit that
// moves or changes builds a small region again, and the regions of a large room stay few.
constexpr float kRegionSize = 400.0f;

thread_local bool t_bEnabled = true;

// The gatherer of each scene manager of this thread, while one lives.
std::map<irr::scene::ISceneManager*, CGatheredUnits*>& Gatherers()
{
    thread_local std::map<irr::scene::ISceneManager*, CGatheredUnits*> gatherers;
    return gatherers;
}

std::pair<int, int> RegionOf(const irr::core::matrix4& world)
{
    const irr::core::vector3df at = world.getTranslation();
    return {static_cast<int>(std::floor(at.X / kRegionSize)),
            static_cast<int>(std::floor(at.Z / kRegionSize))};
}
} // namespace

CGatheredUnits* CGatheredUnits::Grab(irr::scene::ISceneManager* manager)
{
    CGatheredUnits*& gatherer = Gatherers()[manager];
    if (gatherer)
        gatherer->grab();
    else
        gatherer = new CGatheredUnits(manager); // the caller's reference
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
    // Registered by its nodes, never culled as a whole: each region is culled by its own box.
    setAutomaticCulling(irr::scene::EAC_OFF);
}

CGatheredUnits::~CGatheredUnits()
{
    for (auto& [key, region] : m_Regions)
        Clear(region);
    auto& gatherers = Gatherers();
    const auto it = gatherers.find(SceneManager);
    if (it != gatherers.end() && it->second == this)
        gatherers.erase(it);
}

void CGatheredUnits::Present(CBatchedGroupNode* node)
{
    if (m_Present.empty())
        SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_SOLID);
    m_Present.push_back({{node, node->GetLook()}, RegionOf(node->getAbsoluteTransformation())});
}

void CGatheredUnits::Forget(const CBatchedGroupNode* node)
{
    const auto same = [node](const CMember& member) { return member.first == node; };
    m_Present.erase(std::remove_if(m_Present.begin(), m_Present.end(),
                                   [&](const CPresent& present) { return same(present.member); }),
                    m_Present.end());
    m_Grouped.clear();
    // A node made later at the same address is another node: the region is built again.
    for (auto& [key, region] : m_Regions)
        for (CMember& member : region.builtFrom)
            if (same(member))
                member.first = nullptr;
}

void CGatheredUnits::Clear(CRegion& region)
{
    // The driver forgets a buffer's copy in video memory before the buffer goes.
    irr::video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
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
    Clear(region);
    ++m_nRebuilds;
    region.box.reset(0, 0, 0);
    bool first = true;
    for (const CMember& member : region.present)
    {
        const CBatchedGroupNode* node = member.first;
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
                region.buffers.push_back({batch.material, new irr::scene::SMeshBufferLightMap});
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
    region.builtFrom = region.present;
}

// As the scene culls a node by its box: outside the box of the camera's view, not drawn.
bool CGatheredUnits::IsCulled(const CRegion& region) const
{
    const irr::scene::ICameraSceneNode* camera = SceneManager->getActiveCamera();
    return camera && !region.box.intersectsWithBox(camera->getViewFrustum()->getBoundingBox());
}

void CGatheredUnits::Group()
{
    for (auto& [key, region] : m_Regions)
        region.present.clear();
    for (const CPresent& present : m_Present)
        m_Regions[present.region].present.push_back(present.member);
}

void CGatheredUnits::render()
{
    // A frame of units standing still hands in the nodes of the frame before: the regions
    // keep them (sorting thousands of nodes again would visit each).
    if (m_Present != m_Grouped)
    {
        Group();
        m_Grouped.swap(m_Present);
    }
    m_nNodes = static_cast<int>(m_Grouped.size());
    m_Present.clear();

    irr::video::IVideoDriver* driver = SceneManager->getVideoDriver();
    driver->setTransform(irr::video::ETS_WORLD, irr::core::IdentityMatrix);
    bool first = true;
    for (auto it = m_Regions.begin(); it != m_Regions.end();)
    {
        CRegion& region = it->second;
        if (region.present.empty())
        {
            Clear(region);
            it = m_Regions.erase(it);
            continue;
        }
        if (region.present != region.builtFrom)
            Rebuild(region);
        if (first)
            m_Box = region.box, first = false;
        else
            m_Box.addInternalBox(region.box);
        if (!IsCulled(region))
        {
            for (const CBuffer& buffer : region.buffers)
            {
                driver->setMaterial(buffer.material);
                driver->drawMeshBuffer(buffer.buffer);
            }
        }
        ++it;
    }
}
