// Filled areas of the plan. CPolygon fills its outline with one textured tile (a colour or an
// image); CArrowPolygon is the filled arrow that marks the opening side of units.
//
// The fill tile is the polygon's child with no transformation of its own, so it sits where the
// polygon is, hides with it and is drawn once by the scene. The polygon watches it and passes
// each change of it on to its own parent, as entities tell theirs (a plan group above keeps
// what it knows of the fill until then). The polygon owns the tile: it takes
// the tile out of the scene and drops it when it is destroyed. The fill texture belongs to the
// driver; a colour fill's texture is shared, through the table of the driver's owner that the
// polygon's maker hands it (plan/PolygonFills.h), by every polygon of the scene filled with
// that colour, and leaves the driver with the last of them. A new colour of the same kind of
// material is the one change of the tile told to no one (see SetColor).
#pragma once

#include "entity/Entity.h"
#include "plan/Polyline.h"
#include "tiles/Tile.h"

class CPolygonFills;
class CTextureRecipes;

class CPolygon : public CEntity, public ITileWatcher
{
public:
    // fills: the table the scene's driver shares colour fills through (null, or another
    // driver's: the polygon's colour texture is its own).
    CPolygon(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
             CPolygonFills* fills,
             const irr::core::vector3df& position = irr::core::vector3df(0, 0, 0),
             const irr::core::vector3df& rotation = irr::core::vector3df(0, 0, 0),
             const irr::core::vector3df& scale = irr::core::vector3df(1, 1, 1));
    ~CPolygon() override;

    // Appends the polyline's points to the fill (points already there stay) and rebuilds it.
    void SetPoints(const CPolyline* points);
    // Appends a point; with rebuild, rebuilds the fill once it has more than 3 points.
    void AddPoint(const irr::core::vector3df& point, bool rebuild);
    // A one-colour fill: solid, or additive when the colour has any alpha.
    void SetColor(irr::video::SColor color);
    // The pass the fill is drawn in: solid (the default), or transparent for a fill that lies
    // over the solid ones.
    void SetFillPass(irr::scene::E_SCENE_NODE_RENDER_PASS pass)
    {
        if (m_pTile)
            m_pTile->SetRenderPass(pass);
    }
    // An image fill, the texture asked from the driver by file name (noted in recipes when it
    // records the driver); nothing for an empty name.
    void SetTexture(const CString& fileName, CTextureRecipes* recipes);

    // The fill tile draws; the polygon itself draws nothing.
    bool DrawsItself() const override { return false; }
    void OnTileChanged() override { OnSubtreeChanged(); }

    CTile* GetFillTile() const { return m_pTile; }
    irr::video::ITexture* GetFillTexture() const { return m_pFillTexture; }

protected:
    void ReleaseColorTexture();

    CTile* m_pTile = nullptr;                       // owned
    irr::video::ITexture* m_pFillTexture = nullptr; // the driver's
    // The fill texture is a colour texture this polygon holds a use of (not an image).
    bool m_bColorTexture = false;
    // The table the polygon's maker gave it to share colour textures through.
    CPolygonFills* m_pSharedFills;
    // The table the colour texture is shared through (null: the texture is the polygon's own).
    CPolygonFills* m_pFills = nullptr;
};

class CArrowPolygon : public CPolygon
{
public:
    using CPolygon::CPolygon;

    // Adds the arrow's outline to the fill from base point, direction and flip flag: a shaft 2h
    // wide and 2h long beside the base point, and a head 4h wide and 2h long (h = "5cm").
    void Rebuild();

    irr::core::vector3df m_Base{0, 0, 0};
    irr::core::vector3df m_Direction{0, 0, -1};
    bool m_bFlip = false;
};
