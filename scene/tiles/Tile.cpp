/*
 * Draws a flat mesh as a scene node, through a batch or by its own draw call, and reports its
 * changes upwards. The node setters and the display mode change their state first and then call
 * TellWatcher, which stays silent until the tile is watched and while it registers.
 * TellTileWatcher then climbs the parents to find who listens. Adding or clearing corners only
 * edits the list: the drawn mesh stays until the next build.
 */
#include "tiles/Tile.h"

#include "nodes/DrawBatch.h"

#include <cmath>
#include <cstring>

using irr::core::vector3df;

IMPLEMENT_DYNAMIC(CTile, CObject)

vector3df SnapToZero(const vector3df& v)
{
    // The limit itself is kept out: 0.0009 and -0.0009 become 0, while 0.002 stays.
    auto snap = [](float c) { return std::fabs(c) < 0.001f ? 0.0f : c; };
    return {snap(v.X), snap(v.Y), snap(v.Z)};
}

CTile::CTile(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
             const vector3df& normal, const vector3df& position, const vector3df& rotation,
             const vector3df& scale)
    : irr::scene::ISceneNode(parent, manager, -1, position, rotation, scale),
      m_pMeshBuffer(new irr::scene::SMeshBufferLightMap), m_Normal(normal)
{
    // Tiles are rebuilt only when their owner changes, so the driver may keep them on the card.
    m_pMeshBuffer->setHardwareMappingHint(irr::scene::EHM_STATIC);
}

CTile::~CTile()
{
    // Gives up the reference that new gave the constructor; whoever else grabbed the buffer keeps
    // it alive.
    m_pMeshBuffer->drop();
}

void CTile::deserializeAttributes(irr::io::IAttributes* in,
                                  irr::io::SAttributeReadWriteOptions* options)
{
    irr::scene::ISceneNode::deserializeAttributes(in, options);
}

void CTile::WriteAttributes(irr::io::IAttributes* out,
                            irr::io::SAttributeReadWriteOptions* options) const
{
    serializeAttributes(out, options);
}

namespace
{
// One counter for all tiles, so a reader compares a single number instead of each tile's matrix.
unsigned long s_nPlacementGeneration = 0;
} // namespace

void CTile::updateAbsolutePosition()
{
    const irr::core::matrix4 before = AbsoluteTransformation;
    irr::scene::ISceneNode::updateAbsolutePosition();
    // The sixteen floats are compared bit by bit: the smallest move counts, and so does 0 turning
    // into -0, which merely makes the counter grow once more.
    if (std::memcmp(before.pointer(), AbsoluteTransformation.pointer(), 16 * sizeof(irr::f32)) != 0)
        ++s_nPlacementGeneration;
}

unsigned long CTile::GetPlacementGeneration()
{
    return s_nPlacementGeneration;
}

void CTile::OnRegisterSceneNode()
{
    if (IsVisible && SceneManager)
    {
        // The engine reads the material to sort the tile into its pass: not a change.
        m_bRegistering = true;
        SceneManager->registerNodeForRendering(this, m_ePass);
        m_bRegistering = false;
    }
    // The base call hands registration on to the children and checks visibility itself, so a
    // hidden tile hides them as well.
    irr::scene::ISceneNode::OnRegisterSceneNode();
}

void CTile::render()
{
    if (!IsVisible || !SceneManager)
        return;
    irr::video::IVideoDriver* driver = SceneManager->getVideoDriver();
    if (!driver)
        return;
    if (CDrawBatch* batch = GetDrawBatch())
    {
        // A fill of the solid or the transparent pass with its own material joins the batch
        // (the plan's fills of each unit's class colour are in the transparent one: a draw
        // each was a fifth of a 1,000-unit plan's frame); anything else is drawn at once,
        // after what the batch holds.
        const irr::scene::E_SCENE_NODE_RENDER_PASS pass = batch->PassIn(SceneManager);
        if (!m_bKeepMaterial && !m_bPlain &&
            (pass == irr::scene::ESNRP_SOLID || pass == irr::scene::ESNRP_TRANSPARENT))
        {
            if (m_pSharedMaterial)
                batch->NoteShared(m_pSharedMaterial);
            batch->AddTriangles(GetDrawnMaterial(), AbsoluteTransformation, *m_pMeshBuffer);
            return;
        }
        batch->Flush();
    }
    // Keep-material is asked first and sets nothing, so it wins over plain when both flags are on.
    if (!m_bKeepMaterial)
    {
        if (m_bPlain)
        {
            irr::video::SMaterial plain;
            plain.Lighting = false;
            plain.BackfaceCulling = false;
            driver->setMaterial(plain);
        }
        else
        {
            driver->setMaterial(GetDrawnMaterial());
        }
    }
    driver->setTransform(irr::video::ETS_WORLD, AbsoluteTransformation);
    driver->drawMeshBuffer(m_pMeshBuffer);
}

const irr::core::aabbox3d<irr::f32>& CTile::getBoundingBox() const
{
    return m_pMeshBuffer->getBoundingBox();
}

irr::video::SMaterial& CTile::getMaterial(irr::u32 /*num*/)
{
    // The report goes out before the caller has written through the reference, and also when it
    // only reads; later writes through a kept reference are not reported.
    TellWatcher();
    return m_pMeshBuffer->Material;
}

void CTile::TellWatcher()
{
    if (m_bWatched && !m_bRegistering)
        TellTileWatcher(this);
}

void TellTileWatcher(const irr::scene::ISceneNode* part)
{
    for (irr::scene::ISceneNode* up = part->getParent(); up; up = up->getParent())
    {
        // The watcher test comes before the tile test, so the climb can end at a watcher that is
        // no tile.
        if (auto* watcher = dynamic_cast<ITileWatcher*>(up))
        {
            watcher->OnTileChanged();
            return;
        }
        // A node that is neither watcher nor tile ends the climb: with tile, plain node, watcher
        // going upwards, the watcher hears nothing.
        if (!dynamic_cast<CTile*>(up))
            return;
    }
}

void CTile::setVisible(bool isVisible)
{
    if (isVisible == IsVisible)
        return; // nothing changed: the watcher keeps what it gathered
    irr::scene::ISceneNode::setVisible(isVisible);
    TellWatcher();
}

void CTile::setPosition(const vector3df& position)
{
    irr::scene::ISceneNode::setPosition(position);
    TellWatcher();
}

void CTile::setRotation(const vector3df& rotation)
{
    irr::scene::ISceneNode::setRotation(rotation);
    TellWatcher();
}

void CTile::setScale(const vector3df& scale)
{
    irr::scene::ISceneNode::setScale(scale);
    TellWatcher();
}

void CTile::addChild(irr::scene::ISceneNode* child)
{
    irr::scene::ISceneNode::addChild(child);
    TellWatcher();
}

bool CTile::removeChild(irr::scene::ISceneNode* child)
{
    // The engine drops its reference to the child here, so the child may be gone afterwards unless
    // someone else holds it.
    const bool removed = irr::scene::ISceneNode::removeChild(child);
    if (removed)
        TellWatcher();
    return removed;
}

void CTile::removeAll()
{
    irr::scene::ISceneNode::removeAll();
    TellWatcher();
}

void CTile::addAnimator(irr::scene::ISceneNodeAnimator* animator)
{
    irr::scene::ISceneNode::addAnimator(animator);
    TellWatcher();
}

irr::scene::ESCENE_NODE_TYPE CTile::GetEntityType() const
{
    return irr::scene::ESNT_MESH;
}

void CTile::SetTileSize(double size, bool rebuild)
{
    m_dTileSize = size;
    if (rebuild)
        BuildMesh();
}

void CTile::ClearPoints()
{
    m_Points.RemoveAll();
}

void CTile::AddPoint(const vector3df& point)
{
    m_Points.Add(point);
}

vector3df CTile::GetPoint(int index) const
{
    // The origin can also be a real corner, so the result alone does not tell a bad index; compare
    // with GetPointCount.
    if (index < 0 || index >= m_Points.GetSize())
        return {0, 0, 0};
    return m_Points[index];
}

void CTile::SetDisplayMode(ESurfaceMode mode)
{
    // Both flags come from one mode, so textured clears them both and they are never on together
    // after this call.
    m_bKeepMaterial = mode == ESurfaceMode::kKeepMaterial;
    m_bPlain = mode == ESurfaceMode::kPlain;
    TellWatcher();
}

irr::scene::ITriangleSelector* CTile::CreateTriangleSelector()
{
    if (!SceneManager)
        return nullptr;
    irr::scene::SMesh* mesh = new irr::scene::SMesh;
    // The mesh is only a wrapper that shares the tile's buffer and takes its own reference, so
    // dropping it below leaves the buffer to the tile.
    mesh->addMeshBuffer(m_pMeshBuffer);
    mesh->recalculateBoundingBox();
    irr::scene::ITriangleSelector* selector =
        SceneManager->createOctreeTriangleSelector(mesh, this, 32);
    // The tile grabs a reference of its own here, which leaves the caller holding the one from
    // creation.
    setTriangleSelector(selector);
    mesh->drop();
    return selector;
}
