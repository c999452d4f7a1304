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
// material is the one change of the tile told to no one (see SetColor). Polygons that change
// colour together (a colour class's plan symbols) may instead be drawn in one shared fill
// (plan/SharedFill.h), whose colour is theirs until one is coloured on its own.
#pragma once

#include "entity/Entity.h"
#include "plan/Polyline.h"
#include "plan/SharedFill.h"
#include "tiles/Tile.h"

#include <memory>
#include <optional>
#include <vector>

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
    // Each polygon of one scene given the colour as SetColor gives one (but one that has it
    // already is left as it is), the driver, its context and the shared texture looked up once
    // for all: the 2D colours' change of a class recolours thousands of plan symbols, and each
    // look-up per fill cost more than the fill's own change. A polygon not sharing through the
    // first one's table is coloured on its own.
    static void SetColor(const std::vector<CPolygon*>& polygons, irr::video::SColor color);
    // From now on drawn in the shared fill (its colour given), its own colour texture let go,
    // until it is coloured on its own again; whether it could be: the fill's textures must
    // come through the table the polygon shares through, that of its scene's driver.
    bool ShareFill(const std::shared_ptr<CSharedFill>& fill);
    // Each polygon drawn in the shared fill as ShareFill draws one (those that cannot be keep
    // their own), the context looked up once and the own textures let go of in runs: a
    // class's symbols join it together.
    static void ShareFill(const std::vector<CPolygon*>& polygons,
                          const std::shared_ptr<CSharedFill>& fill);
    // The shared fill's new colour moved its polygons to another pass: the polygon, when still
    // drawn in it, is filed again.
    void OnSharedPassChanged(const CSharedFill& fill);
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
    irr::video::ITexture* GetFillTexture() const
    {
        return m_pSharedFill ? m_pSharedFill->GetTexture() : m_pFillTexture;
    }
    // The colour the fill was last given (the shared fill's while drawn in one); none while it
    // is an image or was given none.
    std::optional<irr::video::SColor> GetColor() const
    {
        if (m_pSharedFill)
            return m_pSharedFill->GetColor();
        return m_bColored ? std::optional(m_Color) : std::nullopt;
    }
    // The table the polygon's maker gave it to share colour textures through (may be null).
    CPolygonFills* GetFillsTable() const { return m_pSharedFills; }
    // The shared fill the polygon is drawn in; null while its fill is its own.
    const CSharedFill* GetSharedFill() const { return m_pSharedFill.get(); }

protected:
    class CLetGoRuns;
    void ReleaseColorTexture();
    // The own colour texture let go of: into the runs when shared through fills (the table
    // the runs let go through), else at once.
    void LetGoColorTexture(CLetGoRuns& letGo, const CPolygonFills* fills);
    // Drawn in the fill from now on, its own texture let go of already; told.
    void DrawIn(const std::shared_ptr<CSharedFill>& fill);
    // Drawn in its own material again (no one told: the caller tells).
    void LeaveSharedFill();
    // Whether colour textures of fills are shared with this polygon's (its scene's driver's).
    bool SharesThrough(const CPolygonFills* fills) const;
    // The tile's material made that of a fill of the colour's kind, with the fill texture, and
    // the change told (see SetColor).
    void ApplyColorMaterial(irr::video::SColor color);

    // What a recolouring reads and writes of each fill lies together, after the tile: at
    // thousands of fills, each further block of memory a fill is reached through costs more
    // than the change itself.
    CTile* m_pTile = nullptr; // owned
    // The tile's material (its mesh buffer's, kept as long as the tile), reached without the
    // tile. Drawn in a shared fill, the tile keeps that fill's kind of material in its own (the
    // engine files the tile by its own) but no texture.
    irr::video::SMaterial* m_pFillMaterial = nullptr;
    // The fill of a class of polygons the tile is drawn in; null: its own material.
    std::shared_ptr<CSharedFill> m_pSharedFill;
    irr::video::ITexture* m_pFillTexture = nullptr; // the driver's
    // The table the colour texture is shared through (null: the texture is the polygon's own).
    CPolygonFills* m_pFills = nullptr;
    // The table the polygon's maker gave it to share colour textures through.
    CPolygonFills* m_pSharedFills;
    // The colour last given (none since an image fill or before any).
    irr::video::SColor m_Color;
    bool m_bColored = false;
    // The fill texture is a colour texture this polygon holds a use of (not an image).
    bool m_bColorTexture = false;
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
