// The selection box, the pick and footprint selectors and the lighting switch of a unit.
#include "engine/DriverContext.h"
#include "model/Unit.h"

#include "model/Counter.h"
#include "molding/Molding.h"
#include "plan/Polygon.h"
#include "tiles/Tile.h"
#include "units/OrnelUnit.h"
#include "view/ViewManager.h"

#include <cfloat>

using irr::core::vector3df;

namespace
{
// The unit's selection marks, pick geometry and lighting flags are worked out from state it
// already holds: the outline, the tile lists, the joints and the measures. Markers, arrows and the
// footprint tile hang from the group node, or from the root node while there is no group. The box
// and the arrows clear their previous nodes before new ones are made, so repeated calls do not
// pile them up. Both selector methods return a selector whose reference the caller must drop.
double Length(const wchar_t* text)
{
    return COrnelUnit(CString(text)).GetDrawingValue();
}
} // namespace

// Valid indexes are 0 to 7, and others throw. The result is null for a slot without a marker; the
// node belongs to its parent, so the caller must not drop it.
irr::scene::ISceneNode* CUnit::GetMarker(int index) const
{
    if (index < 0 || index >= 8)
        AfxThrowInvalidArgException("selection marker index");
    return m_Markers[index];
}

// remove() makes the parent give up its reference, so the pointer is reset at once; otherwise
// GetMarker would hand out a dead node and the next call would remove it again.
void CUnit::ClearMarkers()
{
    for (irr::scene::ISceneNode*& marker : m_Markers)
    {
        if (marker)
            marker->remove();
        marker = nullptr;
    }
}

void CUnit::ShowSelectionBox(const bool& show)
{
    // Clearing comes before the early return, so calling with show false hides the box. A slot
    // whose cube cannot be created below also stays null.
    ClearMarkers();
    if (!show || !m_pSceneManager)
        return;
    // Without an outline the box spans the unit's measures.
    double minX = 0, maxX = m_dY, minZ = 0, maxZ = m_dX;
    if (m_Outline.GetSize() > 0)
    {
        // The minimums start at DBL_MAX so that the first point replaces them. An outline (0,0),
        // (0,600), (300,600), (300,0) in X and Z gives X 0 to 300 and Z 0 to 600.
        maxX = maxZ = 0;
        minX = minZ = DBL_MAX;
        for (int i = 0; i < m_Outline.GetSize(); ++i)
        {
            minX = std::min(minX, double(m_Outline[i].X));
            maxX = std::max(maxX, double(m_Outline[i].X));
            minZ = std::min(minZ, double(m_Outline[i].Z));
            maxZ = std::max(maxZ, double(m_Outline[i].Z));
        }
    }
    const float edge = static_cast<float>(Length(L"3cm"));
    irr::video::ITexture* texture =
        GetDriverTexture(m_pDriver, "images/selectedunit.bmp", TextureRecipesOf(m_pViewManager));
    const float h = static_cast<float>(m_dZ);
    // Entries 0 to 3 go round the bottom and entry i + 4 lies straight above entry i. With X up to
    // 300, Z up to 600 and h = 720, corner 2 is (300, 0, 600) and corner 6 is (300, 720, 600).
    // GetMarker's index follows this order.
    const vector3df corners[8] = {
        {float(minX), 0, float(minZ)}, {float(minX), 0, float(maxZ)},
        {float(maxX), 0, float(maxZ)}, {float(maxX), 0, float(minZ)},
        {float(minX), h, float(minZ)}, {float(minX), h, float(maxZ)},
        {float(maxX), h, float(maxZ)}, {float(maxX), h, float(minZ)},
    };
    irr::scene::ISceneNode* parent = m_pGroupNode ? m_pGroupNode : GetRootNode();
    for (int i = 0; i < 8; ++i)
    {
        irr::scene::ISceneNode* marker = m_pSceneManager->addCubeSceneNode(edge, parent, -1);
        if (!marker)
            continue;
        marker->setPosition(corners[i]);
        for (irr::u32 m = 0; m < marker->getMaterialCount(); ++m)
        {
            irr::video::SMaterial& material = marker->getMaterial(m);
            material.MaterialType = irr::video::EMT_SOLID;
            material.setTexture(0, texture);
            // Unlit, the marker texture shows at the same brightness wherever the lights stand.
            material.Lighting = false;
        }
        m_Markers[i] = marker;
    }
}

irr::scene::ITriangleSelector* CUnit::GetTriangleSelector()
{
    if (!m_pSceneManager)
        return nullptr;
    irr::scene::IMetaTriangleSelector* meta = m_pSceneManager->createMetaTriangleSelector();
    auto add = [meta](CTile* tile)
    {
        if (!tile)
            return;
        if (irr::scene::ITriangleSelector* selector = tile->CreateTriangleSelector())
        {
            meta->addTriangleSelector(selector);
            // The meta selector holds its own reference, so the one from creation is released
            // here; without this each call would leak a selector.
            selector->drop();
        }
    };
    for (POSITION pos = m_OuterTiles.GetHeadPosition(); pos;)
        add(static_cast<CTile*>(m_OuterTiles.GetNext(pos)));
    // The doors stand in front of the carcass: a click on a door picks the unit.
    for (CTile* tile : m_DoorTiles)
        add(tile);
    return meta;
}

irr::scene::ITriangleSelector* CUnit::GetFootprintSelector()
{
    if (!m_pSceneManager)
        return nullptr;
    // Fewer than three points enclose no area. The old footprint is cleared and an empty selector
    // returned, which differs from the null given without a scene manager.
    if (m_Outline.GetSize() < 3)
    {
        ClearTiles(m_FootprintTiles);
        return m_pSceneManager->createMetaTriangleSelector();
    }
    // The footprint lies below the unit's local zero by its elevation plus one centimetre, so a
    // unit with a greater elevation gets a lower footprint in its own frame.
    const float y = -static_cast<float>(Length(L"1cm") + m_dElevation);
    CPointArray points;
    for (int i = 0; i < m_Outline.GetSize(); ++i)
        points.Add(vector3df(m_Outline[i].X, y, m_Outline[i].Z));
    return MakeFootprintSelector(points);
}

// Needs a scene manager, which GetFootprintSelector has checked. The previous footprint tile is
// cleared first, so a new outline or place replaces the old one.
irr::scene::IMetaTriangleSelector* CUnit::MakeFootprintSelector(const CPointArray& points)
{
    ClearTiles(m_FootprintTiles);
    irr::scene::IMetaTriangleSelector* meta = m_pSceneManager->createMetaTriangleSelector();
    irr::scene::ISceneNode* parent = m_pGroupNode ? m_pGroupNode : GetRootNode();
    CTile* tile = new CTile(parent, m_pSceneManager, vector3df(0, 1, 0));
    tile->SetFaceMode(ETileFaces::kBothSides);
    for (int i = 0; i < points.GetSize(); ++i)
        tile->AddPoint(points[i]);
    tile->BuildMesh();
    // A hidden node is not brought up to date by the scene's passes: its world place is
    // fixed here, where the selector is made for the unit's current place.
    if (irr::scene::ISceneNode* group = GetGroupNode())
        group->updateAbsolutePosition();
    // A node's absolute place is its parent's combined with its own, so the group is updated
    // before the tile.
    tile->updateAbsolutePosition();
    if (irr::scene::ITriangleSelector* selector = tile->CreateTriangleSelector())
    {
        meta->addTriangleSelector(selector);
        selector->drop();
    }
    tile->setVisible(false);
    m_FootprintTiles.AddTail(tile);
    return meta;
}

// Both switches are stored, but only lit reaches the materials here. ApplyStyle calls this again
// with the stored values after it has changed the carcass materials.
void CUnit::SetLighting(const bool& lit, const bool& lights)
{
    m_bLit = lit;
    m_bLights = lights;
    auto light = [lit](CTile* tile)
    {
        tile->setMaterialFlag(irr::video::EMF_LIGHTING, lit);
        tile->setMaterialFlag(irr::video::EMF_NORMALIZE_NORMALS, lit);
    };
    for (const CObList* tiles : {&m_InnerTiles, &m_OuterTiles})
        for (POSITION pos = tiles->GetHeadPosition(); pos;)
            if (CTile* tile = static_cast<CTile*>(tiles->GetNext(pos)))
                light(tile);
    for (CTile* tile : m_DoorTiles)
        light(tile);
    if (m_pCounter)
        m_pCounter->SetLighting(lit);
    for (auto* run : {&m_Backsplash, &m_Crown, &m_LightRail, &m_Baseboard})
        for (const auto& molding : *run)
            for (POSITION pos = molding->m_Tiles.GetHeadPosition(); pos;)
                if (CTile* tile = static_cast<CTile*>(molding->m_Tiles.GetNext(pos)))
                    tile->setMaterialFlag(irr::video::EMF_LIGHTING, lit);
}

namespace
{
// The direction comes by value because normalize() changes the vector in place, and the unit's
// joint direction must keep its length. (0, 0, -900) becomes (0, 0, -1), and a zero direction
// becomes (0, 0, 1).
CArrowPolygon* MakeArrow(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                         CPolygonFills* fills, const vector3df& base, vector3df direction,
                         bool flip, irr::video::SColor color)
{
    auto* arrow = new CArrowPolygon(parent, manager, fills);
    arrow->m_Base = base;
    arrow->m_Direction = direction.getLength() > 0.0f ? direction.normalize() : vector3df(0, 0, 1);
    arrow->m_bFlip = flip;
    arrow->Rebuild();
    arrow->SetColor(color);
    return arrow;
}
} // namespace

// The arrows take the joints BuildShape has set, so they have to be shown again after the shape
// changes.
void CUnit::ShowSelectionArrows()
{
    HideSelectionArrows();
    if (!m_pSceneManager)
        return;
    irr::scene::ISceneNode* parent = m_pGroupNode ? m_pGroupNode : GetRootNode();
    CPolygonFills* fills = PolygonFillsOf(m_pViewManager, m_pSceneManager);
    // An alpha byte of 0 draws opaque.
    m_pLeftArrow = MakeArrow(parent, m_pSceneManager, fills, m_LeftJoint, m_LeftDirection, true,
                             irr::video::SColor(0, 200, 0, 10));
    m_pRightArrow = MakeArrow(parent, m_pSceneManager, fills, m_RightJoint, m_RightDirection, false,
                              irr::video::SColor(0, 0, 10, 200));
}

void CUnit::HideSelectionArrows()
{
    for (CArrowPolygon** arrow : {&m_pLeftArrow, &m_pRightArrow})
    {
        // An arrow has two references, its parent's and the unit's own from new. remove() gives up
        // the first and drop() the second, so both calls are needed.
        if (*arrow)
        {
            (*arrow)->remove();
            (*arrow)->drop();
        }
        *arrow = nullptr;
    }
}
