#include "model/BatchedGroupNode.h"
#include "model/GatheredUnits.h"
#include "engine/DriverContext.h"

#include "tiles/Tile.h"

#include <cstring>

using irr::core::matrix4;

namespace
{
// Eight bytes at a time: the signature is taken for every tile of every frame.
void Mix(std::uint64_t& hash, const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0)
    {
        std::uint64_t word = 0;
        const std::size_t n = size < sizeof(word) ? size : sizeof(word);
        std::memcpy(&word, bytes, n);
        hash = (hash ^ word) * 0x9E3779B97F4A7C15ull;
        hash ^= hash >> 29;
        bytes += n;
        size -= n;
    }
}

template <class T>
void Mix(std::uint64_t& hash, const T& value)
{
    Mix(hash, &value, sizeof(value));
}

} // namespace

CBatchedGroupNode::CBatchedGroupNode(irr::scene::ISceneNode* parent,
                                     irr::scene::ISceneManager* manager)
    : CDummyNode(parent, manager)
{
}

CBatchedGroupNode::~CBatchedGroupNode()
{
    if (m_pGatherer)
    {
        m_pGatherer->Forget(this);
        m_pGatherer->drop();
    }
    ClearBatches();
}

void CBatchedGroupNode::ClearBatches()
{
    // The driver forgets a buffer's copy in video memory before the buffer goes.
    irr::video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    const CDriverContext context(driver);
    for (CBatch& batch : m_Batches)
    {
        if (driver)
            driver->removeHardwareBuffer(batch.buffer);
        batch.buffer->drop();
    }
    m_Batches.clear();
    m_nBatchedTiles = 0;
}

bool CBatchedGroupNode::IsSoftwareRasteriser() const
{
    irr::video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver)
        return false;
    if (driver->getDriverType() == irr::video::EDT_BURNINGSVIDEO ||
        driver->getDriverType() == irr::video::EDT_SOFTWARE)
        return true;
    const irr::core::stringc vendor = driver->getVendorInfo();
    return vendor.find("Mesa") >= 0 && vendor.find("Intel") < 0 && vendor.find("AMD") < 0;
}

// Visible tiles of solid materials are batched with their subtrees; anything else (markers,
// arrows, transparent tiles) registers itself as usual.
void CBatchedGroupNode::Collect(irr::scene::ISceneNode* node, std::vector<CTile*>& batched,
                                std::vector<irr::scene::ISceneNode*>& own,
                                std::uint64_t& signature, bool& animated) const
{
    auto* tile = dynamic_cast<CTile*>(node);
    if (!tile)
    {
        own.push_back(node);
        return;
    }
    // Hidden or shown, drawn here or by itself: its changes matter to the batches.
    tile->SetWatched();
    if (!tile->isVisible())
        return;
    // Read without telling (the writable material would count as a change).
    const irr::video::SMaterial& material = tile->GetMeshBuffer().Material;
    if (material.isTransparent())
    {
        own.push_back(node);
        return;
    }
    // The placement is only multiplied out when the buffers are rebuilt; the signature takes
    // the tile's own position, turn and scale.
    batched.push_back(tile);
    Mix(signature, tile);
    Mix(signature, tile->GetDisplayMode());
    Mix(signature, material.getTexture(0));
    Mix(signature, material.MaterialType);
    Mix(signature, material.Lighting);
    Mix(signature, material.BackfaceCulling);
    Mix(signature, tile->GetMeshBuffer().getVertexCount());
    Mix(signature, tile->GetMeshBuffer().getIndexCount());
    // A rebuild of the same size is a change too.
    Mix(signature, tile->GetMeshBuffer().getChangedID_Vertex());
    Mix(signature, tile->getPosition());
    Mix(signature, tile->getRotation());
    Mix(signature, tile->getScale());
    animated = animated || !tile->getAnimators().empty();
    for (irr::scene::ISceneNode* child : node->getChildren())
        Collect(child, batched, own, signature, animated);
}

void CBatchedGroupNode::Rebuild(const std::vector<CTile*>& tiles)
{
    ClearBatches();
    ++m_nLook;
    const bool software = IsSoftwareRasteriser();
    m_Box.reset(0, 0, 0);
    bool first = true;
    for (CTile* tile : tiles)
    {
        // The tile's placement in the group's frame: its own and its parents' up to the group.
        matrix4 toGroup = tile->getRelativeTransformation();
        for (irr::scene::ISceneNode* up = tile->getParent(); up && up != this; up = up->getParent())
            toGroup = up->getRelativeTransformation() * toGroup;
        const irr::scene::SMeshBufferLightMap& source = tile->GetMeshBuffer();
        if (source.getIndexCount() == 0)
            continue;
        const ESurfaceMode mode = tile->GetDisplayMode();
        irr::video::SMaterial material = source.Material;
        if (software)
        {
            material.setFlag(irr::video::EMF_BILINEAR_FILTER, true);
            material.setFlag(irr::video::EMF_TRILINEAR_FILTER, false);
            material.setFlag(irr::video::EMF_ANISOTROPIC_FILTER, false);
        }
        if (mode == ESurfaceMode::kPlain)
        {
            material = irr::video::SMaterial();
            material.Lighting = false;
            material.BackfaceCulling = false;
        }
        CBatch* batch = nullptr;
        for (CBatch& candidate : m_Batches)
        {
            if (candidate.mode == mode &&
                (mode == ESurfaceMode::kKeepMaterial || candidate.material == material) &&
                candidate.buffer->getVertexCount() + source.getVertexCount() <= 65535)
                batch = &candidate;
        }
        if (!batch)
        {
            m_Batches.push_back({mode, material, new irr::scene::SMeshBufferLightMap});
            batch = &m_Batches.back();
            batch->buffer->Material = material;
        }
        const irr::u32 base = batch->buffer->getVertexCount();
        for (irr::u32 v = 0; v < source.getVertexCount(); ++v)
        {
            irr::video::S3DVertex2TCoords vertex = source.Vertices[v];
            toGroup.transformVect(vertex.Pos);
            toGroup.rotateVect(vertex.Normal);
            vertex.Normal.normalize();
            batch->buffer->Vertices.push_back(vertex);
            if (first)
                m_Box.reset(vertex.Pos), first = false;
            else
                m_Box.addInternalPoint(vertex.Pos);
        }
        for (irr::u32 i = 0; i < source.getIndexCount(); ++i)
            batch->buffer->Indices.push_back(static_cast<irr::u16>(base + source.Indices[i]));
        ++m_nBatchedTiles;
    }
    for (CBatch& batch : m_Batches)
    {
        batch.buffer->recalculateBoundingBox();
        batch.buffer->setHardwareMappingHint(irr::scene::EHM_STATIC);
    }
}

void CBatchedGroupNode::addChild(irr::scene::ISceneNode* child)
{
    CDummyNode::addChild(child);
    ++m_nChanges;
}

bool CBatchedGroupNode::removeChild(irr::scene::ISceneNode* child)
{
    const bool removed = CDummyNode::removeChild(child);
    if (removed)
        ++m_nChanges;
    return removed;
}

void CBatchedGroupNode::removeAll()
{
    CDummyNode::removeAll();
    ++m_nChanges;
}

void CBatchedGroupNode::OnAnimate(irr::u32 timeMs)
{
    if (!IsVisible)
        return;
    AnimateOwnPlacement(timeMs);
    const bool tilesCurrent =
        m_nAnimatedAt == m_nChanges && m_nKnownAt == m_nChanges && !m_bTileAnimators &&
        std::memcmp(m_AnimatedFrom.pointer(), AbsoluteTransformation.pointer(),
                    16 * sizeof(irr::f32)) == 0;
    if (tilesCurrent)
    {
        // The tiles' world transformations are what a full pass would give; the nodes drawn by
        // themselves (and what hangs under them) are animated as usual.
        for (irr::scene::ISceneNode* node : m_Own)
            node->OnAnimate(timeMs);
        return;
    }
    for (irr::scene::ISceneNode* child : getChildren())
        child->OnAnimate(timeMs);
    m_AnimatedFrom = AbsoluteTransformation;
    m_nAnimatedAt = m_nChanges;
    // A scene that is not drawn (the 3D scene behind the plan) has no registration pass to
    // collect the parts: the animation pass collects them itself, right after the full pass,
    // so that its next pass may leave them as they are too.
    if (m_nKnownAt != m_nChanges)
        LearnOwnNodes();
}

void CBatchedGroupNode::LearnOwnNodes()
{
    std::vector<CTile*> batched;
    std::vector<irr::scene::ISceneNode*> own;
    std::uint64_t signature = 0;
    bool animated = false;
    for (irr::scene::ISceneNode* child : getChildren())
        Collect(child, batched, own, signature, animated);
    m_Own = std::move(own);
    m_bTileAnimators = animated;
    m_nKnownAt = m_nChanges;
}

void CBatchedGroupNode::OnRegisterSceneNode()
{
    if (!IsVisible || !SceneManager)
        return;
    if (m_nCollectedAt != m_nChanges)
    {
        std::vector<CTile*> batched;
        std::vector<irr::scene::ISceneNode*> own;
        std::uint64_t signature = 1469598103934665603ull;
        // Buffers are built for a driver (a software rasteriser's filtering): a scene moved to
        // another device builds them again.
        Mix(signature, SceneManager->getVideoDriver());
        bool animated = false;
        for (irr::scene::ISceneNode* child : getChildren())
            Collect(child, batched, own, signature, animated);
        if (signature != m_nSignature || (batched.empty() != m_Batches.empty()))
        {
            Rebuild(batched);
            m_nSignature = signature;
        }
        m_Own = std::move(own);
        m_bTileAnimators = animated;
        m_nCollectedAt = m_nKnownAt = m_nChanges;
    }
    const bool still = StoodStill();
    m_bGathered = false;
    if (!m_Batches.empty())
    {
        if (still && CanBeGathered())
        {
            if (!m_pGatherer)
                m_pGatherer = CGatheredUnits::Grab(SceneManager);
            m_pGatherer->Present(this);
            m_bGathered = true;
        }
        else
            SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_SOLID);
    }
    for (irr::scene::ISceneNode* node : m_Own)
        node->OnRegisterSceneNode();
}

bool CBatchedGroupNode::StoodStill()
{
    if (!m_bRegistered || std::memcmp(m_RegisteredAt.pointer(), AbsoluteTransformation.pointer(),
                                      16 * sizeof(irr::f32)) != 0)
    {
        ++m_nLook;
        m_RegisteredAt = AbsoluteTransformation;
    }
    const bool still = m_bRegistered && m_nLook == m_nRegisteredLook;
    m_bRegistered = true;
    m_nRegisteredLook = m_nLook;
    return still;
}

// A batch that keeps the driver's material draws with whatever the node drawn before it left:
// only in its own place among the scene's nodes.
bool CBatchedGroupNode::CanBeGathered() const
{
    if (!CGatheredUnits::IsEnabled())
        return false;
    for (const CBatch& batch : m_Batches)
        if (batch.mode == ESurfaceMode::kKeepMaterial)
            return false;
    return true;
}

void CBatchedGroupNode::render()
{
    irr::video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver)
        return;
    driver->setTransform(irr::video::ETS_WORLD, AbsoluteTransformation);
    for (const CBatch& batch : m_Batches)
    {
        if (batch.mode != ESurfaceMode::kKeepMaterial)
            driver->setMaterial(batch.material);
        driver->drawMeshBuffer(batch.buffer);
    }
}
