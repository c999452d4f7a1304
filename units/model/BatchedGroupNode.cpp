#include "model/BatchedGroupNode.h"
#include "model/GatheredUnits.h"
#include "model/UnitHolder.h"
#include "engine/DriverContext.h"

#include "tiles/PartCarrier.h"
#include "tiles/Tile.h"
#include "tiles/WatchedMeshNode.h"

#include <atomic>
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

// What a block layer's material draws with: a restyle may change any of it.
void MixMaterial(std::uint64_t& hash, const irr::video::SMaterial& material)
{
    for (irr::u32 i = 0; i < irr::video::MATERIAL_MAX_TEXTURES; ++i)
        Mix(hash, material.getTexture(i));
    Mix(hash, material.MaterialType);
    Mix(hash, material.MaterialTypeParam);
    Mix(hash, material.AmbientColor);
    Mix(hash, material.DiffuseColor);
    Mix(hash, material.EmissiveColor);
    Mix(hash, material.SpecularColor);
    Mix(hash, material.Shininess);
    Mix(hash, material.Lighting);
    Mix(hash, material.BackfaceCulling);
    Mix(hash, material.FrontfaceCulling);
    Mix(hash, material.Wireframe);
    Mix(hash, material.GouraudShading);
    Mix(hash, material.ZWriteEnable);
    Mix(hash, material.NormalizeNormals);
    Mix(hash, material.ColorMaterial);
    for (irr::u32 i = 0; i < irr::video::MATERIAL_MAX_TEXTURES; ++i)
    {
        Mix(hash, material.TextureLayer[i].BilinearFilter);
        Mix(hash, material.TextureLayer[i].TrilinearFilter);
        Mix(hash, material.TextureLayer[i].AnisotropicFilter);
    }
}

// Vertex v of a buffer the batches can take (standard or two-coordinate vertices).
irr::video::S3DVertex2TCoords VertexOf(const irr::scene::IMeshBuffer& buffer, irr::u32 v)
{
    if (buffer.getVertexType() == irr::video::EVT_2TCOORDS)
        return static_cast<const irr::video::S3DVertex2TCoords*>(buffer.getVertices())[v];
    const irr::video::S3DVertex& one = static_cast<const irr::video::S3DVertex*>(buffer.getVertices())[v];
    // The driver gives a one-coordinate vertex's coordinates to the second texture too.
    return irr::video::S3DVertex2TCoords(one.Pos, one.Normal, one.Color, one.TCoords, one.TCoords);
}

bool CanBeBatched(const irr::scene::IMeshBuffer& buffer)
{
    return (buffer.getVertexType() == irr::video::EVT_STANDARD ||
            buffer.getVertexType() == irr::video::EVT_2TCOORDS) &&
           buffer.getIndexType() == irr::video::EIT_16BIT;
}

std::atomic<std::uint64_t> g_nNodesMade{0};

} // namespace

CBatchedGroupNode::CBatchedGroupNode(irr::scene::ISceneNode* parent,
                                     irr::scene::ISceneManager* manager)
    : CDummyNode(nullptr, manager), m_nOrder(++g_nNodesMade)
{
    // Hung once whole, so that a holder knows it for a unit's node.
    if (parent)
    {
        parent->addChild(this);
        updateAbsolutePosition();
    }
}

// A node taken from its holder has left the gatherer then: it goes with its buffers alone.
CBatchedGroupNode::~CBatchedGroupNode()
{
    ClearBatches();
}

CUnitHolder* CBatchedGroupNode::Holder() const
{
    return dynamic_cast<CUnitHolder*>(Parent);
}

void CBatchedGroupNode::Wake()
{
    if (m_bAwake)
        return;
    if (CUnitHolder* holder = Holder())
    {
        m_bAwake = true;
        holder->Wake(this);
    }
}

bool CBatchedGroupNode::Settle()
{
    const bool drawnByGatherer = m_Batches.empty() || m_bGathered;
    const bool needsNoPass = m_Own.empty() && !m_bTileAnimators && Animators.empty();
    if (!IsVisible || (m_bStill && drawnByGatherer && needsNoPass))
        m_bAwake = false;
    return !m_bAwake;
}

void CBatchedGroupNode::LeaveHolder(CGatheredUnits& gatherer)
{
    gatherer.Withdraw(this);
    m_bGathered = false;
    m_bAwake = false;
}

void CBatchedGroupNode::OnTileChanged()
{
    ++m_nChanges;
    Wake();
}

void CBatchedGroupNode::OnSubtreeChanged()
{
    Wake();
    CDummyNode::OnSubtreeChanged();
}

void CBatchedGroupNode::setPosition(const irr::core::vector3df& position)
{
    CDummyNode::setPosition(position);
    Wake();
}

void CBatchedGroupNode::setRotation(const irr::core::vector3df& rotation)
{
    CDummyNode::setRotation(rotation);
    Wake();
}

void CBatchedGroupNode::setScale(const irr::core::vector3df& scale)
{
    CDummyNode::setScale(scale);
    Wake();
}

void CBatchedGroupNode::setVisible(bool visible)
{
    if (visible == IsVisible)
        return; // nothing changed: a settled unit stays settled
    CDummyNode::setVisible(visible);
    Wake();
}

void CBatchedGroupNode::addAnimator(irr::scene::ISceneNodeAnimator* animator)
{
    CDummyNode::addAnimator(animator);
    Wake();
}

void CBatchedGroupNode::removeAnimator(irr::scene::ISceneNodeAnimator* animator)
{
    CDummyNode::removeAnimator(animator);
    Wake();
}

void CBatchedGroupNode::removeAnimators()
{
    CDummyNode::removeAnimators();
    Wake();
}

// Drawn by the gatherer, the buffers need no copy in video memory (the region's buffers have
// theirs); the driver would otherwise keep one per unit, and look each drawn buffer up among them
// all. A unit that draws itself again makes its copies again.
void CBatchedGroupNode::LetGoOfVideoCopies()
{
    irr::video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver)
        return;
    const CDriverContext context(driver);
    for (CBatch& batch : m_Batches)
        driver->removeHardwareBuffer(batch.buffer);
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
    m_nBatchedMeshBuffers = 0;
    m_bKeepsDriverMaterial = false;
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

// The engine's own software renderers draw a second texture layer (a handle's reflection) by
// the vertices' second coordinates, which one-coordinate vertices do not have (they draw the
// first layer alone): such buffers keep drawing themselves there. Other drivers make the
// reflection's coordinates themselves.
bool CBatchedGroupNode::DrawsSecondLayerByItsCoordinates() const
{
    irr::video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    return driver && (driver->getDriverType() == irr::video::EDT_BURNINGSVIDEO ||
                      driver->getDriverType() == irr::video::EDT_SOFTWARE);
}

// Visible tiles are batched with their subtrees, and block layers whose every buffer the
// batches can take; anything else (markers, arrows, a transparent tile not drawn with its own
// material) registers itself as usual. Transparent parts make batches of their own, drawn in the
// transparent pass.
void CBatchedGroupNode::Collect(irr::scene::ISceneNode* node, std::vector<CPart>& batched,
                                std::vector<irr::scene::ISceneNode*>& own,
                                std::uint64_t& signature, bool& animated) const
{
    auto* tile = dynamic_cast<CTile*>(node);
    if (!tile)
    {
        // A carrier's parts show as it does: batched while it is shown, left out while hidden.
        if (dynamic_cast<CPartCarrier*>(node))
        {
            if (node->isVisible())
                for (irr::scene::ISceneNode* child : node->getChildren())
                    Collect(child, batched, own, signature, animated);
            return;
        }
        auto* mesh = dynamic_cast<CWatchedMeshNode*>(node);
        if (!mesh || !CollectMesh(*mesh, batched, signature))
        {
            own.push_back(node);
            return;
        }
        animated = animated || !mesh->getAnimators().empty();
        for (irr::scene::ISceneNode* child : node->getChildren())
            Collect(child, batched, own, signature, animated);
        return;
    }
    // Hidden or shown, drawn here or by itself: its changes matter to the batches.
    tile->SetWatched();
    if (!tile->isVisible())
        return;
    // Read without telling (the writable material would count as a change).
    const irr::video::SMaterial& material = tile->GetMeshBuffer().Material;
    if (material.isTransparent() && tile->GetDisplayMode() != ESurfaceMode::kTextured)
    {
        own.push_back(node);
        return;
    }
    // The placement is only multiplied out when the buffers are rebuilt; the signature takes
    // the tile's own position, turn and scale.
    batched.push_back({tile, &tile->GetMeshBuffer(), &material, tile->GetDisplayMode()});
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

bool CBatchedGroupNode::CollectMesh(CWatchedMeshNode& node, std::vector<CPart>& batched,
                                    std::uint64_t& signature) const
{
    node.SetWatched();
    if (!node.isVisible())
        return true;
    irr::scene::IMesh* mesh = node.getMesh();
    const bool twoLayersNeedOwnCoordinates = DrawsSecondLayerByItsCoordinates();
    for (irr::u32 i = 0; i < node.getMaterialCount(); ++i)
    {
        const irr::scene::IMeshBuffer* buffer = mesh->getMeshBuffer(i);
        const irr::video::SMaterial& material = *node.ReadMaterial(i);
        if (!buffer || !CanBeBatched(*buffer) ||
            (twoLayersNeedOwnCoordinates && material.getTexture(1) &&
             buffer->getVertexType() != irr::video::EVT_2TCOORDS))
            return false;
    }
    Mix(signature, &node);
    Mix(signature, mesh);
    for (irr::u32 i = 0; i < node.getMaterialCount(); ++i)
    {
        const irr::scene::IMeshBuffer* buffer = mesh->getMeshBuffer(i);
        batched.push_back({&node, buffer, node.ReadMaterial(i), ESurfaceMode::kTextured});
        Mix(signature, buffer);
        Mix(signature, buffer->getVertexCount());
        Mix(signature, buffer->getIndexCount());
        Mix(signature, buffer->getChangedID_Vertex());
        MixMaterial(signature, *node.ReadMaterial(i));
    }
    Mix(signature, node.getPosition());
    Mix(signature, node.getRotation());
    Mix(signature, node.getScale());
    return true;
}

void CBatchedGroupNode::Rebuild(const std::vector<CPart>& parts)
{
    ClearBatches();
    ++m_nLook;
    const bool software = IsSoftwareRasteriser();
    m_Box.reset(0, 0, 0);
    bool first = true;
    for (const CPart& part : parts)
    {
        // The part's placement in the group's frame: its own and its parents' up to the group.
        matrix4 toGroup = part.node->getRelativeTransformation();
        for (irr::scene::ISceneNode* up = part.node->getParent(); up && up != this;
             up = up->getParent())
            toGroup = up->getRelativeTransformation() * toGroup;
        const irr::scene::IMeshBuffer& source = *part.source;
        if (source.getIndexCount() == 0)
            continue;
        const ESurfaceMode mode = part.mode;
        irr::video::SMaterial material = *part.material;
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
            const bool transparent = mode == ESurfaceMode::kTextured && material.isTransparent();
            m_Batches.push_back({mode, material, new irr::scene::SMeshBufferLightMap, transparent});
            batch = &m_Batches.back();
            batch->buffer->Material = material;
        }
        const irr::u32 base = batch->buffer->getVertexCount();
        for (irr::u32 v = 0; v < source.getVertexCount(); ++v)
        {
            irr::video::S3DVertex2TCoords vertex = VertexOf(source, v);
            toGroup.transformVect(vertex.Pos);
            toGroup.rotateVect(vertex.Normal);
            vertex.Normal.normalize();
            batch->buffer->Vertices.push_back(vertex);
            if (first)
                m_Box.reset(vertex.Pos), first = false;
            else
                m_Box.addInternalPoint(vertex.Pos);
        }
        const irr::u16* indices = source.getIndices();
        for (irr::u32 i = 0; i < source.getIndexCount(); ++i)
            batch->buffer->Indices.push_back(static_cast<irr::u16>(base + indices[i]));
        if (dynamic_cast<CTile*>(part.node))
            ++m_nBatchedTiles;
        else
            ++m_nBatchedMeshBuffers;
    }
    for (CBatch& batch : m_Batches)
    {
        m_bKeepsDriverMaterial = m_bKeepsDriverMaterial || batch.mode == ESurfaceMode::kKeepMaterial;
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
    std::vector<CPart> batched;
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
    CUnitHolder* holder = Holder();
    CGatheredUnits* gatherer = holder ? &holder->Gatherer() : nullptr;
    if (!IsVisible || !SceneManager)
    {
        SetGathered(false, gatherer);
        return;
    }
    if (m_nCollectedAt != m_nChanges)
    {
        std::vector<CPart> batched;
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
    m_bStill = StoodStill();
    const bool gathered = !m_Batches.empty() && m_bStill && gatherer && CanBeGathered();
    SetGathered(gathered, gatherer);
    if (!gathered)
        RegisterBatches();
    for (irr::scene::ISceneNode* node : m_Own)
        node->OnRegisterSceneNode();
}

// Drawn by itself: in the solid pass, and in the transparent one when a batch is transparent.
void CBatchedGroupNode::RegisterBatches()
{
    bool solid = false, transparent = false;
    for (const CBatch& batch : m_Batches)
        (batch.transparent ? transparent : solid) = true;
    if (solid)
        SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_SOLID);
    if (transparent)
        SceneManager->registerNodeForRendering(this, irr::scene::ESNRP_TRANSPARENT);
}

void CBatchedGroupNode::SetGathered(bool gathered, CGatheredUnits* gatherer)
{
    // Gathered before and standing still since: its region holds it as it is.
    if (gathered && !m_bGathered)
    {
        gatherer->Present(this);
        LetGoOfVideoCopies();
    }
    else if (!gathered && m_bGathered && gatherer)
        gatherer->Withdraw(this);
    m_bGathered = gathered;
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
    return CGatheredUnits::IsEnabled() && !m_bKeepsDriverMaterial;
}

void CBatchedGroupNode::render()
{
    irr::video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver)
        return;
    const bool transparentPass =
        SceneManager->getSceneNodeRenderPass() == irr::scene::ESNRP_TRANSPARENT;
    driver->setTransform(irr::video::ETS_WORLD, AbsoluteTransformation);
    for (const CBatch& batch : m_Batches)
    {
        if (batch.transparent != transparentPass)
            continue;
        if (batch.mode != ESurfaceMode::kKeepMaterial)
            driver->setMaterial(batch.material);
        driver->drawMeshBuffer(batch.buffer);
    }
}
