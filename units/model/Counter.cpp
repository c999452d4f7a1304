/*
 * Builds a countertop slab from a plan outline and keeps the resulting tiles. SetOutline and
 * AddEdge supply the points and overhangs; Build then moves the outline outwards in place, notches
 * it if asked, and sweeps it into tiles. CutOut comes after Build, because it measures the sink
 * against the rewritten outline and pierces the second tile. The list holds one reference to each
 * tile, which ClearParts or the destructor gives back.
 */
#include "model/Counter.h"

#include "model/PartMaterial.h"

#include "archive/ArchiveFileSystem.h"
#include "labels/XLabels.h"
#include "services/MessageService.h"
#include "tiles/TileFactory.h"
#include "units/OrnelUnit.h"
#include "view/EngineMove.h"
#include "view/ViewManager.h"

#include <cmath>

using irr::core::vector3df;

namespace
{
double Length(const wchar_t* text)
{
    return COrnelUnit(CString(text)).GetDrawingValue();
}

vector3df UnitVector(const vector3df& v)
{
    vector3df u = v;
    return u.getLength() > 0.0f ? u.normalize() : vector3df(0, 0, 0);
}

CTile* TileAt(const CObList& tiles, int index)
{
    POSITION pos = tiles.FindIndex(index);
    return pos ? static_cast<CTile*>(tiles.GetAt(pos)) : nullptr;
}
} // namespace

// Without a parent the tiles hang under the scene's root node.
CCounter::CCounter(irr::scene::ISceneManager* manager, irr::video::IVideoDriver* driver,
                   irr::scene::ISceneNode* parent, CViewManager* view)
    : m_pSceneManager(manager), m_pDriver(driver),
      m_pParent(parent ? parent : (manager ? manager->getRootSceneNode() : nullptr)),
      m_pViewManager(view), m_fThickness(static_cast<float>(Length(L"3cm")))
{
}

CCounter::~CCounter()
{
    // The owner calls ClearParts first; tiles still listed are only released here.
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
        if (CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos)))
            tile->drop();
}

// The name is kept even without a driver, and Build passes it back here once the tiles exist. An
// empty name puts a null texture on them.
void CCounter::SetMaterial(const CString& name)
{
    m_strMaterial = name;
    if (!m_pDriver)
        return;
    irr::video::ITexture* texture =
        name.IsEmpty() ? nullptr
                       : LoadArchiveTexture(name, m_pDriver, TextureRecipesOf(m_pViewManager));
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
    {
        CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos));
        if (!tile)
            continue;
        ApplyPartTexture(tile, texture);
        tile->getMaterial(0).Shininess = 50.0f;
    }
}

void CCounter::SetEdgeMaterial(const CString& name)
{
    m_strEdgeMaterial = name;
    if (m_pDriver && !name.IsEmpty())
        LoadArchiveTexture(name, m_pDriver, TextureRecipesOf(m_pViewManager));
}

void CCounter::SetOutline(const CPointArray& points, const vector3df& offset)
{
    m_Outline.RemoveAll();
    for (int i = 0; i < points.GetSize(); ++i)
        m_Outline.Add(points[i] + offset + vector3df(0, 0.001f, 0));
}

void CCounter::AddEdge(int sideType)
{
    // Overhangs are held as whole drawing units, so a fraction in either field is cut off.
    m_Overhangs.push_back(sideType == 0 ? static_cast<int>(m_fFrontOverhang)
                                        : static_cast<int>(m_fSideOverhang));
}

// Each edge moves outwards by its overhang; a corner moves to where its two moved edges meet.
void CCounter::OffsetOutline()
{
    const int n = m_Outline.GetSize();
    // The moved corners are collected apart, since each one is computed from its neighbours'
    // unmoved places.
    CPointArray moved;
    for (int i = 0; i < n; ++i)
    {
        const int prev = (i + n - 1) % n, next = (i + 1) % n;
        const vector3df a = UnitVector(m_Outline[i] - m_Outline[prev]);
        const vector3df b = UnitVector(m_Outline[i] - m_Outline[next]);
        // The weights are crossed: sliding along one edge's line changes only the distance to the
        // other edge. Edge i runs from point i to the next. For the corner (0, 10) in x and z,
        // between (0, 0) and (10, 10), with overhangs 0 before and 3 after, s is (0, 3), c is -1
        // and the corner moves to (0, 13). The opposite winding turns the sign of c and would move
        // corners inwards.
        vector3df s = a * static_cast<float>(m_Overhangs[static_cast<size_t>(i)]) +
                      b * static_cast<float>(m_Overhangs[static_cast<size_t>(prev)]);
        // The sine of the angle between the two edges, with its sign; near 0 they lie on one line.
        const float c = b.X * a.Z - b.Z * a.X;
        if (!s.equals(vector3df(0, 0, 0), 0.000001f))
        {
            // Edges on one line (c = 0) cannot meet: such a corner keeps its place.
            if (std::fabs(c) < 1e-6f)
                s = vector3df(0, 0, 0);
            else
                s /= c;
        }
        moved.Add(m_Outline[i] - s);
    }
    m_Outline.RemoveAll();
    for (int i = 0; i < n; ++i)
        m_Outline.Add(moved[i]);
}

// The notch of a free-standing unit: the side from p1 stops t short of the front and runs back
// parallel to it. When the notch would run past the back edge (its length, the side's, is not
// below the front's), the six points would cross themselves: the outline stays unnotched.
void CCounter::Notch()
{
    if (m_Outline.GetSize() < 4)
        return;
    const vector3df p0 = m_Outline[0], p1 = m_Outline[1], p2 = m_Outline[2], p3 = m_Outline[3];
    const vector3df A = UnitVector(p3 - p2), B = UnitVector(p2 - p1);
    const float len = (p2 - p1).getLength();
    if (len >= (p3 - p2).getLength())
    {
        m_Notes.Add(CString(L"countertop notch left out: it would cross the back edge"));
        return;
    }
    const float t = m_fThickness;
    // With p1 (0, 0), p2 (50, 0), p3 (50, 80) in x and z and t = 3, len is 50 and the new points
    // are (47, 0), (47, 50) and (50, 50); p2 itself drops out.
    const vector3df c2 = p1 + B * (len - t);
    const vector3df c3 = c2 + A * len;
    const vector3df c4 = c3 + B * t;
    m_Outline.RemoveAll();
    for (const vector3df& p : {p0, p1, c2, c3, c4, p3})
        m_Outline.Add(p);
}

void CCounter::Build(bool notched)
{
    const int n = m_Outline.GetSize();
    if (m_Overhangs.empty())
        m_Overhangs.assign(static_cast<size_t>(n), 0);
    // OffsetOutline reads one overhang for each point, so edges that were given none count as 0.
    if (static_cast<int>(m_Overhangs.size()) < n)
        m_Overhangs.resize(static_cast<size_t>(n), 0);
    if (n < 3)
    {
        m_Notes.Add(CString(L"countertop left out: the outline has fewer than 3 points"));
        return;
    }
    OffsetOutline();
    if (notched)
        Notch();
    // The sweep gets the points in reverse, while m_Outline keeps its own order for CutOut.
    CPointArray path;
    for (int i = m_Outline.GetSize() - 1; i >= 0; --i)
        path.Add(m_Outline[i]);
    irr::video::ITexture* texture =
        (m_pDriver && !m_strMaterial.IsEmpty())
            ? LoadArchiveTexture(m_strMaterial, m_pDriver, TextureRecipesOf(m_pViewManager))
            : nullptr;
    // A missing texture is only noted; the slab is still swept, untextured.
    if (!m_strMaterial.IsEmpty() && m_pDriver && !texture)
        m_Notes.Add(CString(L"countertop texture not found: ") + m_strMaterial);
    // Both tile lists are m_Tiles, so everything the sweep makes is owned here, and GetTop relies
    // on the order in which it is added.
    SweepProfile(path, m_fThickness, &m_Tiles, &m_Tiles, m_pSceneManager, m_pParent, texture,
                 texture, 60, 60, 0.0, false, ESweepMode::kPlain);
    SetMaterial(m_strMaterial);
}

CTile* CCounter::GetTop() const
{
    return TileAt(m_Tiles, 1);
}

bool ComputeSinkHole(const CPointArray& outline, double width, double depth, double offset,
                     double& minX, double& maxX, double& minZ, double& maxZ)
{
    if (outline.GetSize() < 3)
        return false;
    // GetBoundsXZ takes its results in another order than this function does: z first, with the
    // maximum ahead of the minimum.
    GetBoundsXZ(outline, maxZ, minZ, minX, maxX);
    const double ez = maxZ - minZ, ex = maxX - minX;
    // Written as negated comparisons so that a NaN size is refused too. By now the outputs already
    // hold the outline's bounds, so they are no hole when the result is false.
    if (!(width <= ez) || !(depth + offset <= ex) || !(width > 0) || !(depth > 0))
        return false;
    // The hole is smaller than the sink by the margin, half of it on each side. With bounds x 0 to
    // 60 and z 0 to 100, width 80, depth 50, offset 5 and a margin of 0.5, the hole runs from 5.25
    // to 54.75 in x and from 10.25 to 89.75 in z.
    const double margin = Length(L"0.5cm");
    const double holeWidth = width - margin, holeDepth = depth - margin;
    const double back = minX + offset + margin / 2;
    const double side = minZ + (ez - holeWidth) / 2;
    minX = back, maxX = back + holeDepth;
    minZ = side, maxZ = side + holeWidth;
    return true;
}

bool CCounter::CutOut(double width, double depth, double offset)
{
    CTile* top = GetTop();
    double minX, maxX, minZ, maxZ;
    if (!top || !ComputeSinkHole(m_Outline, width, depth, offset, minX, maxX, minZ, maxZ))
    {
        CString text = GetLabelText(CString(L"MSG_SINKCUT"), theMessageLabelsGroup);
        if (text.IsEmpty())
            text = L"The sink does not fit into the worktop.";
        AfxMessageBox(text, MB_OK);
        return false;
    }
    // The top face lies in the frame of the sweep's carrier (the bottom face): hole corners
    // are taken there.
    irr::core::matrix4 toTile;
    // A top tile exists here, so the list has at least two entries and a head.
    const CTile* carrier = static_cast<const CTile*>(m_Tiles.GetHead());
    carrier->getRelativeTransformation().getInverse(toTile);
    CPointArray hole;
    const float y = m_Outline[0].Y + m_fThickness;
    for (const auto& corner : {vector3df(float(minX), y, float(minZ)),
                               vector3df(float(maxX), y, float(minZ)),
                               vector3df(float(maxX), y, float(maxZ)),
                               vector3df(float(minX), y, float(maxZ))})
    {
        vector3df local = corner;
        toTile.transformVect(local);
        hole.Add(local);
    }
    return top->BuildMeshWithHole(hole);
}

void CCounter::FollowMove(const CEngineMove& move)
{
    move.Rebind(m_pSceneManager);
    move.Rebind(m_pDriver);
    move.Rebind(m_pParent);
}

void CCounter::ClearParts()
{
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
    {
        if (CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos)))
        {
            // Taken out of the scene first, while the reference held here still keeps the tile
            // alive. The list is emptied afterwards so that the destructor does not drop the tiles
            // again.
            tile->remove();
            tile->drop();
        }
    }
    m_Tiles.RemoveAll();
}

// Like SetLighting and SetVisible, this reaches the tiles listed at the time of the call; tiles
// swept later need it called again.
void CCounter::SetDisplayMode(ESurfaceMode mode)
{
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
        if (CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos)))
            tile->SetDisplayMode(mode);
}

void CCounter::SetLighting(bool lit)
{
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
        if (CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos)))
            tile->setMaterialFlag(irr::video::EMF_LIGHTING, lit);
}

void CCounter::SetVisible(bool visible)
{
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
        if (CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos)))
            tile->setVisible(visible);
    m_bVisible = visible;
}

bool CCounter::OwnsNode(irr::scene::ISceneNode* node) const
{
    // A null node is refused first, since a null entry in the list would otherwise equal it.
    if (!node)
        return false;
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
        if (static_cast<irr::scene::ISceneNode*>(static_cast<CTile*>(m_Tiles.GetNext(pos))) == node)
            return true;
    return false;
}
