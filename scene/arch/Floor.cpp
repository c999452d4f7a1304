/*
 * Builds the slab of a room's floor by sweeping its outline, then changes the look, visibility and
 * picking of the tiles that come out. The outline is filled first, Build turns it and fills
 * m_Tiles, and the later calls walk that list, so before Build they find no tile to change. A
 * tile's place in the list tells what it is, which Build and SetTileSize rely on for the top at 1.
 * SetMaterial keeps the texture path that Build, SetDisplayMode and WriteXML read again.
 */
#include "arch/Floor.h"
#include "engine/DriverContext.h"
#include "view/ViewManager.h"

#include "arch/Wall.h"
#include "archive/ArchiveFileSystem.h"
#include "text/ValueText.h"
#include "tiles/TileFactory.h"
#include "units/OrnelUnit.h"
#include "view/EngineMove.h"
#include "xml/XMLLists.h"

using irr::core::vector3df;

namespace
{
const vector3df kUp(0, 1, 0);
} // namespace

// The thickness is 1 cm turned into drawing units once, here; a floor that already exists does not
// follow a later change of the units.
CFloor::CFloor(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
               irr::video::IVideoDriver* driver, CViewManager* view)
    : m_pParent(parent), m_pSceneManager(manager), m_pDriver(driver), m_pViewManager(view),
      m_fThickness(static_cast<float>(COrnelUnit(L"1cm").GetDrawingValue()))
{
}

CFloor::~CFloor()
{
    ClearTiles();
}

// Walks the list to the index, and gives null for an index outside it, so callers can ask for a
// tile before Build or after ClearTiles.
CTile* CFloor::GetTile(int index) const
{
    if (index < 0 || index >= m_Tiles.GetCount())
        return nullptr;
    return static_cast<CTile*>(m_Tiles.GetAt(m_Tiles.FindIndex(index)));
}

bool CFloor::Build()
{
    irr::video::ITexture* texture =
        LoadArchiveTexture(m_strTexture, m_pDriver, TextureRecipesOf(m_pViewManager));
    const int n = m_Outline.GetSize();
    if (n >= 3 && !IsWindingReversed(m_Outline, kUp))
    {
        // Swaps from both ends but leaves point 0 in place: with five points the order becomes 0,
        // 4, 3, 2, 1. The stored outline itself is turned, so WriteXML and ContainsPoint see the
        // new order too.
        for (int i = 1, j = n - 1; i < j; ++i, --j)
            std::swap(m_Outline[i], m_Outline[j]);
    }
    // The path runs one thickness below the outline, so that sweeping it by the thickness brings
    // the top back to the outline's own height.
    CPointArray path;
    for (int i = 0; i < n; ++i)
        path.Add(m_Outline[i] - vector3df(0, m_fThickness, 0));
    SweepProfile(path, m_fThickness, nullptr, &m_Tiles, m_pSceneManager, nullptr, texture, nullptr,
                 2.0 * m_Material.tileSizeX, 2.0 * m_Material.tileSizeY, m_Material.angle, true,
                 ESweepMode::kPlain);
    // Tile 1 is the top. An outline that gave no tiles ends here with false.
    CTile* top = GetTile(1);
    if (!top)
        return false;
    top->SetFaceMode(ETileFaces::kFrontOnly);
    return top->BuildMeshWithInset();
}

// Each tile's own selector is collected in one meta selector. A tile that gives none is passed
// over, so the result can hold fewer selectors than there are tiles.
irr::scene::IMetaTriangleSelector* CFloor::CreateTriangleSelector()
{
    if (!m_pSceneManager || !HasTiles())
        return nullptr;
    irr::scene::IMetaTriangleSelector* meta = m_pSceneManager->createMetaTriangleSelector();
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
    {
        CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos));
        if (!tile)
            continue;
        if (irr::scene::ITriangleSelector* own = tile->CreateTriangleSelector())
        {
            meta->addTriangleSelector(own);
            // The meta selector took its own reference when the selector was added; this gives
            // back the one from its creation, which would otherwise leak.
            own->drop();
        }
    }
    return meta;
}

void CFloor::WriteXML(CXMLDataList* list)
{
    CXMLItem* item = AddOutlineElement(list, L"Floor", m_Outline, m_Outline.GetSize(), m_fThickness);
    if (!item)
        return;
    // The paths are written without the data folder. The bump attribute is "Bump" here but
    // "Bumpmap" on a wall, so the two cannot share a reader by name.
    item->SetAttribute(L"Material", StripDataFolder(m_strTexture));
    item->SetAttribute(L"Bump", StripDataFolder(m_strBump));
}

// Keeps both paths even when there are no tiles yet. The bump layer, the filter flags and the
// shininess reach only the tiles present at the call, because Build itself passes on the texture
// alone.
void CFloor::SetMaterial(const CString& texturePath, const CString& bumpPath)
{
    m_strTexture = texturePath;
    m_strBump = bumpPath;
    ApplyMaterial(LoadArchiveTexture(texturePath, m_pDriver, TextureRecipesOf(m_pViewManager)),
                  bumpPath);
}

// Changes the tiles but not the stored paths, so a later SetDisplayMode that loads m_strTexture
// replaces a texture given only here.
void CFloor::ApplyMaterial(irr::video::ITexture* texture, const CString& bumpPath)
{
    // A path ending in a backslash names a folder and no file, and counts as no bump map, just
    // like an empty one.
    const bool solid = bumpPath.IsEmpty() || bumpPath.Right(1) == L"\\";
    irr::video::ITexture* bump =
        solid ? nullptr : LoadArchiveTexture(bumpPath, m_pDriver, TextureRecipesOf(m_pViewManager));
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
    {
        CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos));
        if (!tile)
            continue;
        SetTextureLayer(*tile, 0, texture);
        // Without a bump map, layer 1 keeps whatever it held. That does not show, as the solid
        // material type below draws layer 0 alone.
        if (!solid)
            SetTextureLayer(*tile, 1, bump);
        SetRoomFilterFlags(*tile);
        tile->setMaterialType(solid ? irr::video::EMT_SOLID : irr::video::EMT_LIGHTMAP_LIGHTING);
        tile->getMaterial(0).Shininess = 50.0f;
    }
}

void CFloor::SetTileSize(double size)
{
    m_dTileSize = size;
    int index = 0;
    // The index moves on for empty places too, so it stays the tile's place in the list. Tile 1
    // gets false because its mesh was made with an inset by Build; the others get true and are
    // rebuilt.
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos; ++index)
    {
        if (CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos)))
            tile->SetTileSize(size, index != 1);
    }
}

void CFloor::FollowMove(const CEngineMove& move)
{
    move.Rebind(m_pParent);
    move.Rebind(m_pSceneManager);
    move.Rebind(m_pDriver);
}

void CFloor::ClearTiles()
{
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
    {
        if (CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos)))
        {
            // Leaving the scene gives up the parent's reference, and the drop then gives up the
            // floor's own. In this order the tile is still alive while it is being detached.
            tile->remove();
            tile->drop();
        }
    }
    m_Tiles.RemoveAll();
}

// Without tiles nothing is noted either: m_bVisible keeps its old value, so hiding a floor before
// Build has no effect.
void CFloor::SetVisible(bool visible)
{
    if (!HasTiles())
        return;
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
    {
        if (CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos)))
            tile->setVisible(visible);
    }
    m_bVisible = visible;
}

void CFloor::SetDisplayMode(ESurfaceMode mode)
{
    if (!HasTiles())
        return;
    irr::video::ITexture* texture = nullptr;
    // Plain mode takes the neutral texture. The other modes load the floor's own texture again,
    // which undoes an earlier plain mode, except kKeepMaterial, which leaves layer 0 alone.
    if (mode == ESurfaceMode::kPlain && m_pDriver)
        texture =
            GetDriverTexture(m_pDriver, "textures/NoTexture.jpg", TextureRecipesOf(m_pViewManager));
    else if (mode != ESurfaceMode::kKeepMaterial)
        texture = LoadArchiveTexture(m_strTexture, m_pDriver, TextureRecipesOf(m_pViewManager));
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
    {
        CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos));
        if (!tile)
            continue;
        tile->SetDisplayMode(mode);
        if (mode != ESurfaceMode::kKeepMaterial)
            SetTextureLayer(*tile, 0, texture);
    }
}

// ApplyMaterial turns lighting on again through SetRoomFilterFlags, so a floor that must stay
// unlit needs this call after each change of material.
void CFloor::SetLighting(bool on)
{
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
    {
        if (CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos)))
            tile->setMaterialFlag(irr::video::EMF_LIGHTING, on);
    }
}

// Counts how often a ray from the point towards greater X crosses the outline in the XZ plane; an
// odd count means inside. Y is ignored. In a square from (0, 0) to (4, 4), the point (1, 2) meets
// only the side at X = 4, so it is inside.
bool CFloor::ContainsPoint(const vector3df& point) const
{
    const int n = m_Outline.GetSize();
    if (n < 3)
        return false;
    const double x = point.X, z = point.Z;
    bool inside = false;
    // j trails i by one, so the first edge tested is the closing one, from the last point to point
    // 0.
    for (int i = 0, j = n - 1; i < n; j = i++)
    {
        const double xi = m_Outline[i].X, zi = m_Outline[i].Z;
        const double xj = m_Outline[j].X, zj = m_Outline[j].Z;
        // On an edge counts as inside.
        const double cross = (xj - xi) * (z - zi) - (zj - zi) * (x - xi);
        if (std::abs(cross) < 1e-6 && x >= std::min(xi, xj) - 1e-6 &&
            x <= std::max(xi, xj) + 1e-6 && z >= std::min(zi, zj) - 1e-6 &&
            z <= std::max(zi, zj) + 1e-6)
            return true;
        // One end must lie above z and the other not. An edge along X is thus skipped before the
        // division by zj - zi, and a corner at exactly the ray's height is not counted twice where
        // the outline passes through it.
        if ((zi > z) != (zj > z) && x < (xj - xi) * (z - zi) / (zj - zi) + xi)
            inside = !inside;
    }
    return inside;
}

// --- CFloor2D --------------------------------------------------------------------------------

CFloor2D::CFloor2D(irr::scene::ISceneManager* manager, irr::scene::ISceneNode* parent,
                   const vector3df& position, const vector3df& rotation, const vector3df& scale)
    : CPolyline(parent, manager, position, rotation, scale)
{
    // SColor takes alpha first, so this is opaque black.
    m_LineColor = irr::video::SColor(255, 0, 0, 0);
    m_CloseColor = m_LineColor;
}
