/*
 * Turns a unit's outline and edge types into plan nodes under one group node, so moving or turning
 * the group carries them along. Build makes the group, then the outline, which has to stay first
 * in m_Outlines because both kinds of fill take their points from it; markers, dimension lines and
 * the fill follow. Two pieces of state let callers skip work: m_Shown remembers what Show last set
 * and is emptied when a line, dimension line or fill is made, and a counter shared by the symbols
 * moves when a fill or class is set.
 */
#include "model/Unit2D.h"

#include "colors/ColorTable2D.h"
#include "model/Unit.h"
#include "nodes/PlanGroupNode.h"
#include "nodes/PlanHolder.h"
#include "plan/Dim.h"
#include "plan/Polygon.h"
#include "plan/Polyline.h"
#include "view/ViewManager.h"
#include "xml/XMLFile.h"
#include "xml/XMLLists.h"

#include <atomic>

using irr::core::vector3df;

namespace
{
double Length(const wchar_t* text)
{
    return COrnelUnit(CString(text)).GetDrawingValue();
}

bool TableHasClass(const wchar_t* id)
{
    // A missing root or "C" list leaves pos null, so the loop is skipped and the answer is false.
    // GetNext also moves pos on, which is why the loop header has no step.
    CXMLItem* root = Get2DColorTable().FindRoot();
    const CXMLDataList* items = root ? root->FindChildList(L"C") : nullptr;
    for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* item = items->GetNext(pos);
        if (item && EqualNoCase(item->GetAttribute(L"ID").Str(), id))
            return true;
    }
    return false;
}

// Relaxed access is enough for this counter: it only tells that something changed and orders no
// other data.
std::atomic<std::uint64_t> s_nFillChanges{0};

vector3df Unit(vector3df v)
{
    // A vector of length 0 has no direction and is returned as it came; v is a copy because
    // normalize works in place.
    return v.getLength() > 0 ? v.normalize() : v;
}

// The view manager the unit's parts ask for what their scenes share; null without a unit.
CViewManager* ViewOf(const CUnit* unit)
{
    return unit ? unit->m_pViewManager : nullptr;
}

// The table the symbol's polygons in scene share colour fills through.
CPolygonFills* FillsOf(const CUnit* unit, const irr::scene::ISceneManager* scene)
{
    return PolygonFillsOf(ViewOf(unit), scene);
}
} // namespace

void GetUnitFillClass(double elevation, CString& name, irr::video::SColor& color, double& offset)
{
    // The comparison is strict, so a unit at exactly 100 cm already counts as a wall unit.
    const bool base = Length(L"100cm") > elevation;
    name = base ? CString(L"ID_BASE") : CString(L"ID_WALL");
    color = base ? irr::video::SColor(0, 255, 149, 96) : irr::video::SColor(0, 255, 175, 135);
    offset = base ? -Length(L"2.5mm") : -Length(L".4mm");
    // The colour set above is the default, so the lookup is made only when the table has the
    // class.
    if (TableHasClass(name.Str().c_str()))
        Get2DColor(name, color);
}

CUnit2D::CUnit2D(CUnit* unit, irr::scene::ISceneManager* manager)
    : m_pSceneManager(manager), m_pUnit(unit)
{
    Build();
    CUnit::NoteLifeChange();
}

CUnit2D::~CUnit2D()
{
    CUnit::NoteLifeChange();
    // ClearNodes leaves the arrows alone, so they go here, before the group node they hang under.
    HideArrows();
    ClearNodes();
}

std::uint64_t CUnit2D::GetFillChanges()
{
    return s_nFillChanges.load(std::memory_order_relaxed);
}

void CUnit2D::NoteFillChange()
{
    s_nFillChanges.fetch_add(1, std::memory_order_relaxed);
}

void CUnit2D::Destroy(irr::scene::ISceneNode* node)
{
    if (!node)
        return;
    // remove gives up the parent's reference and drop the one kept since new. The node may be gone
    // afterwards, so callers clear their pointer or list.
    node->remove();
    node->drop();
}

// The group node, the fill and the arrows stay; only what is listed here goes.
void CUnit2D::ClearForRebuild()
{
    for (CPolyline* line : m_Outlines)
        Destroy(line);
    m_Outlines.clear();
    Destroy(m_pHighlight);
    m_pHighlight = nullptr;
    for (CDim* dim : m_Dimensions)
        Destroy(dim);
    m_Dimensions.clear();
}

void CUnit2D::ClearNodes()
{
    // Children go before the group node they hang under.
    ClearForRebuild();
    NoteFillChange();
    Destroy(m_pFill);
    m_pFill = nullptr;
    Destroy(m_pGroupNode);
    m_pGroupNode = nullptr;
}

// Does nothing without a unit or a scene. It does not clear earlier nodes itself, so it expects a
// symbol that has none.
void CUnit2D::Build()
{
    if (!m_pUnit || !m_pSceneManager)
        return;
    // Made loose and hung under the plan's holder, which hears of its changes (made under its
    // parent, the group would be hung there before it is whole).
    auto* group = new CPlanGroupNode(nullptr, m_pSceneManager);
    // The holder takes its own reference; the one from new stays with the symbol until Destroy.
    CPlanHolder::Of(m_pSceneManager)->addChild(group);
    m_pGroupNode = group;
    // Higher units draw over lower ones: the symbol is lifted with the unit's elevation.
    const float e = static_cast<float>(Length(L"0.2cm") / Length(L"5m") * m_pUnit->m_dElevation);
    m_pGroupNode->setPosition(vector3df(0, e, 0));
    const auto newLine = [&] {
        auto* line = new CPolyline(m_pGroupNode, m_pSceneManager, m_pGroupNode->getPosition(),
                                   m_pGroupNode->getRotation());
        AddNode(m_Outlines, line);
        return line;
    };

    CPointArray outline;
    std::vector<int> fronts;
    m_pUnit->GetOutline(outline, &fronts);
    CPolyline* line = newLine();
    const int n = outline.GetSize();
    // The points carry the lift as well, so the outline keeps it when SetPosition puts the group
    // at height 0.
    for (int i = 0; i < n; ++i)
        line->AddPoint(vector3df(outline[i].X, e, outline[i].Z));

    // A marker on each front edge: a triangle from the middle of the edge to 2.5 inside it.
    for (int k : fronts)
    {
        // Without points the wrap below would divide by zero.
        if (n == 0)
            break;
        // Edge k runs from point k to the next one, and the last edge wraps: with 4 points, edge 3
        // ends at point 0.
        const vector3df p = outline[k], q = outline[(k + 1) % n];
        const vector3df d = Unit(q - p);
        // A quarter turn of d in the plan. For an edge from (0, 0) to (60, 0) in X and Z, w is (0,
        // -1) and the marker's points are (30, 0), (0, -2.5) and (60, -2.5).
        const vector3df w(d.Z, 0, -d.X);
        const float half = (p - q).getLength() / 2;
        CPolyline* marker = newLine();
        marker->AddPoint(p + d * half);
        marker->AddPoint(p + w * 2.5f);
        marker->AddPoint(q + w * 2.5f);
    }

    // A dimension line behind each back edge.
    CPointArray backs;
    m_pUnit->CollectEdgesOfType(backs, CUnit::kSideBack);
    const double offset =
        EqualNoCase(m_pUnit->GetFA().Str(), L"U1") ? Length(L"10cm") : Length(L"27cm");
    // The points come in pairs, two for each edge; a single one left over is ignored.
    for (int i = 0; i + 1 < backs.GetSize(); i += 2)
    {
        const vector3df a = backs[i], b = backs[i + 1];
        // Taken from the second point to the first, so the quarter turn gives the side opposite to
        // a marker's: a (0, 0) and b (60, 0) give (0, 1).
        const vector3df d = Unit(a - b);
        auto* dim =
            new CDim(m_pSceneManager, m_pUnit->m_pViewManager, m_pGroupNode, vector3df(0, 0, 0),
                     vector3df(0, 0, 0), vector3df(1, 1, 1), vector3df(d.Z, 0, -d.X), true);
        dim->SetStart(b);
        dim->SetEnd(a);
        dim->SetExtensionStart(Length(L"10cm"));
        dim->SetOffset(offset);
        dim->SetDecimals(2);
        AddNode(m_Dimensions, dim);
    }

    CString name;
    irr::video::SColor color;
    double fillOffset = 0;
    GetUnitFillClass(m_pUnit->m_dElevation, name, color, fillOffset);
    SetFillColor(color, fillOffset, CString());
    // Named separately because SetFillColor returns before naming the class when the outline has
    // fewer than three points.
    SetColorID(name);
}

void CUnit2D::SetFillColor(irr::video::SColor color, double offset, const CString& name)
{
    // Counted before the early return, since the old fill is taken away in either case. After that
    // return the previous class and offset still stand.
    NoteFillChange();
    Destroy(m_pFill);
    m_pFill = nullptr;
    if (m_Outlines.empty() || !m_pGroupNode || m_Outlines.front()->GetPointCount() < 3)
        return;
    const CPolyline* outline = m_Outlines.front();
    NewFill();
    // The fill lies flat at this height under the group; the height of the outline's points is not
    // used.
    const float y = static_cast<float>(offset);
    for (int i = 0; i < outline->GetPointCount(); ++i)
    {
        const vector3df p = outline->GetPoint(i);
        m_pFill->AddPoint(vector3df(p.X, y, p.Z), false);
    }
    // Triangles (kTTR) are filled as well as larger outlines.
    if (CTile* tile = m_pFill->GetFillTile())
        tile->BuildMesh();
    m_pFill->SetColor(color);
    SetColorID(name);
    m_dColorOffset = offset;
}

// Overwrites m_pFill, so the caller must have destroyed the old fill and checked that the group
// node exists.
void CUnit2D::NewFill()
{
    m_Shown.reset();
    m_pFill = new CPolygon(m_pGroupNode, m_pSceneManager, FillsOf(m_pUnit, m_pSceneManager));
}

void CUnit2D::SetColorID(const CString& name)
{
    // A completed SetFillColor counts twice, once itself and once here, so compare the counter for
    // change and not for how many fills were set.
    NoteFillChange();
    m_strColorName = name;
    m_ColorClass = ColorClassOf(name);
}

std::optional<irr::video::SColor> CUnit2D::GetFillColor() const
{
    return m_pFill ? m_pFill->GetColor() : std::nullopt;
}

void CUnit2D::SetSelected(const bool& selected)
{
    Destroy(m_pHighlight);
    m_pHighlight = nullptr;
    // Deselecting gives black with alpha 0. The colour goes to the front markers too, but lines
    // added later do not get it until the next call.
    const irr::video::SColor color =
        selected && m_pSceneManager ? irr::video::SColor(127, 255, 0, 0) : irr::video::SColor(0);
    for (CPolyline* line : m_Outlines)
        line->SetColors(color, color);
}

void CUnit2D::SetPosition(const vector3df& position)
{
    // The height passed in is dropped, which also replaces the lift Build gave the group.
    if (m_pGroupNode)
        m_pGroupNode->setPosition(vector3df(position.X, 0, position.Z));
}

void CUnit2D::SetRotation(const vector3df& degrees)
{
    if (m_pGroupNode)
        m_pGroupNode->setRotation(degrees);
}

void CUnit2D::SetVisible(const bool& visible)
{
    Show(visible, visible);
}

void CUnit2D::Show(bool symbol, bool dimensions)
{
    // An empty m_Shown fails this test, so after a new node the state is applied to every part
    // again. Arrows are not covered by Show.
    if (m_Shown && m_Shown->symbol == symbol && m_Shown->dimensions == dimensions)
        return;
    for (CPolyline* line : m_Outlines)
        line->setVisible(symbol);
    if (m_pHighlight)
        m_pHighlight->setVisible(symbol);
    if (m_pFill)
        m_pFill->setVisible(symbol);
    SetDimensionsVisible(dimensions);
    m_Shown = SShown{symbol, dimensions};
}

void CUnit2D::SetDimensionsVisible(const bool& visible)
{
    for (CDim* dim : m_Dimensions)
        dim->setVisible(visible);
    // Keeps the record true: after Show(true, true) and hiding the dimension lines here, another
    // Show(true, true) finds a difference and shows them again. An empty record stays empty, as
    // the outline's state is not known.
    if (m_Shown)
        m_Shown->dimensions = visible;
}

void CUnit2D::ShowArrows(const vector3df& leftJoint, const vector3df& rightJoint,
                         const vector3df& leftDirection, const vector3df& rightDirection)
{
    // The old arrows go first because their pointers are overwritten below; without a group node
    // the call just hides them.
    HideArrows();
    if (!m_pGroupNode)
        return;
    const float lift = static_cast<float>(Length(L"1cm"));
    CPolygonFills* fills = FillsOf(m_pUnit, m_pSceneManager);
    const auto make = [&](const vector3df& joint, const vector3df& direction, bool flip,
                          irr::video::SColor color) {
        auto* arrow = new CArrowPolygon(m_pGroupNode, m_pSceneManager, fills);
        arrow->m_Base = vector3df(joint.X, lift, joint.Z);
        // A direction of length 0 falls back to +Z, so the arrow always has one.
        arrow->m_Direction = direction.getLength() > 0 ? Unit(direction) : vector3df(0, 0, 1);
        arrow->m_bFlip = flip;
        arrow->Rebuild();
        arrow->SetColor(color);
        return arrow;
    };
    // Colours are given as alpha, red, green, blue: the left arrow is red and flipped, the right
    // one blue.
    m_pLeftArrow = make(leftJoint, leftDirection, true, irr::video::SColor(0, 200, 0, 10));
    m_pRightArrow = make(rightJoint, rightDirection, false, irr::video::SColor(0, 0, 10, 200));
}

void CUnit2D::HideArrows()
{
    Destroy(m_pLeftArrow);
    Destroy(m_pRightArrow);
    m_pLeftArrow = m_pRightArrow = nullptr;
}

bool CUnit2D::OwnsNode(irr::scene::ISceneNode* node) const
{
    if (!node)
        return false;
    // Front markers count as outlines here. The fill, dimension lines, arrows and group node are
    // not recognised.
    for (CPolyline* line : m_Outlines)
        if (line == node)
            return true;
    return m_pHighlight && node == m_pHighlight;
}

void CUnit2D::SetOutlineFill(const CString& image)
{
    // Unlike SetFillColor, this leaves the class name, class number and offset as they were.
    NoteFillChange();
    Destroy(m_pFill);
    m_pFill = nullptr;
    if (m_Outlines.empty() || !m_pGroupNode)
        return;
    NewFill();
    m_pFill->SetPoints(m_Outlines.front());
    m_pFill->SetTexture(image, TextureRecipesOf(ViewOf(m_pUnit)));
}
