// CSharedFill: the one-colour fill of polygons that change colour together, the plan symbols
// of one colour class. Their fill tiles are drawn in its material (nodes/SharedMaterial.h), so
// the class's new colour is one change however many symbols it has: written into each fill,
// thousands of them scattered on the heap, the colour, material and texture of each cost more
// than the change itself. A polygon coloured on its own (CPolygon::SetColor, an image) leaves it
// and keeps its own fill.
//
// Its colour texture is taken from the table of the driver's owner (plan/PolygonFills.h), like
// a polygon's own, with one use for the whole fill: the texture stays while the fill has a
// polygon and goes with the last. Each polygon drawn in it keeps it (std::shared_ptr), so it
// goes, and lets go of its texture, with its last polygon, before the table does.
#pragma once

#include "archive/EngineHeaders.h"
#include "nodes/SharedMaterial.h"

#include <memory>
#include <optional>
#include <vector>

class CPolygon;
class CPolygonFills;

class CSharedFill
{
public:
    // A fill without colour yet, whose textures come from fills (not null).
    explicit CSharedFill(CPolygonFills* fills);
    ~CSharedFill();
    CSharedFill(const CSharedFill&) = delete;
    CSharedFill& operator=(const CSharedFill&) = delete;

    // The fill given the colour, as CPolygon::SetColor gives one polygon's: solid, or additive
    // when the colour has any alpha. Nothing for the colour it has. users: the polygons drawn
    // in it, told when the new colour moves them to another pass (only then is each reached).
    void Paint(irr::video::SColor color, const std::vector<CPolygon*>& users);

    CPolygonFills* GetFills() const { return m_pFills; }
    // The colour last given; none before any.
    std::optional<irr::video::SColor> GetColor() const { return m_Color; }
    irr::video::ITexture* GetTexture() const { return m_pTexture; }
    const std::shared_ptr<CSharedMaterial>& GetMaterial() const { return m_pMaterial; }

private:
    void ReleaseTexture();

    CPolygonFills* m_pFills;
    std::shared_ptr<CSharedMaterial> m_pMaterial = std::make_shared<CSharedMaterial>();
    std::optional<irr::video::SColor> m_Color;
    irr::video::ITexture* m_pTexture = nullptr; // one use of the table's
};

// The kind of material a one-colour fill is drawn in: solid, or added when the colour has any
// alpha.
irr::video::E_MATERIAL_TYPE FillMaterialType(irr::video::SColor color);
