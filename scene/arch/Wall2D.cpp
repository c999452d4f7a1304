/*
 * Draws a wall in the plan as a closed polyline and manages the nodes hung on it. Points 0 and 1
 * of the outline are the face that the dimensions run along, so the point order matters to the
 * constructor and to the chain. Adding or deleting a single opening symbol ends in
 * BuildDimensionChain, which throws the old chain away and measures again from the symbols left.
 * Deletion can start from the 3D opening (DeleteOpeningSymbol) or from a node picked in the plan
 * (DeletePickedOpening). Child nodes are released through RemoveNode.
 */
#include "arch/Wall2D.h"

#include "arch/ArchDoorWindow.h"
#include "arch/Wall.h"
#include "labels/XLabels.h"
#include "plan/Dim.h"
#include "plan/Polygon.h"
#include "services/MessageService.h"
#include "units/OrnelUnit.h"

#include <limits>
#include <vector>

using irr::core::vector3df;

vector3df UnitVector(const vector3df& a, const vector3df& b)
{
    vector3df d = b - a;
    if (d.getLength() != 0.0f)
        d.normalize();
    return d;
}

CWall2D::CWall2D(const CPointArray& outline, double height, irr::scene::ISceneNode* parent,
                 irr::scene::ISceneManager* manager, CViewManager* view, CPolygonFills* fills,
                 double width, double depth, bool withDimension)
    : CPolyline(parent, manager), m_fWidth(static_cast<float>(width)),
      m_fDepth(static_cast<float>(depth)), m_fHeight(static_cast<float>(height)),
      m_pViewManager(view), m_pFills(fills)
{
    m_LineColor = irr::video::SColor(255, 0, 0, 0);
    m_CloseColor = m_LineColor;
    m_fThickness = 1.5f;
    m_bClosed = true;
    for (int i = 0; i < outline.GetSize(); ++i)
        AddPoint(outline[i]);
    if (withDimension && outline.GetSize() >= 2)
    {
        m_bWithDimension = true;
        // The points are passed in reverse order, which stands in for the minus sign
        // BuildDimensionChain puts before PerpendicularXZ, so both dimensions lie on the same
        // side.
        m_pDim = CreateDim(outline[0], outline[1],
                           PerpendicularXZ(UnitVector(outline[1], outline[0])), L"40cm");
    }
}

CWall2D::~CWall2D()
{
    ClearEntities();
}

// A child node carries two references, one held by its parent and one from its creation: remove
// gives up the first, drop the second. Null is accepted, so callers need not test optional nodes.
void CWall2D::RemoveNode(irr::scene::ISceneNode* node)
{
    if (!node)
        return;
    node->remove();
    node->drop();
}

CDim* CWall2D::CreateDim(const vector3df& a, const vector3df& b, const vector3df& direction,
                         const wchar_t* offset)
{
    CDim* dim = new CDim(SceneManager, m_pViewManager, this, vector3df(0, 0, 0), vector3df(0, 0, 0),
                         vector3df(1, 1, 1), direction, true);
    dim->SetStart(a);
    dim->SetEnd(b);
    dim->SetOffset(COrnelUnit(offset).GetDrawingValue());
    dim->SetExtensionStart(m_fDepth);
    dim->SetDecimals(2);
    return dim;
}

void CWall2D::BuildFill(irr::video::SColor color)
{
    RemoveNode(m_pFill);
    m_pFill = new CPolygon(this, SceneManager, m_pFills);
    const float drop = static_cast<float>(COrnelUnit(L"1mm").GetDrawingValue());
    for (int i = 0; i < m_Points.GetSize(); ++i)
        m_pFill->AddPoint(m_Points[i] - vector3df(0, drop, 0), true);
    m_pFill->SetColor(color);
}

float CWall2D::GetDistance(const vector3df& point, vector3df* closest) const
{
    // Without four corners there are no two long sides; the largest float lets any real distance
    // win a nearest-wall comparison, and closest is left unwritten.
    if (m_Points.GetSize() < 4)
        return std::numeric_limits<float>::max();
    return DistanceToLongSides(m_Points, getAbsoluteTransformation(), point, closest);
}

void CWall2D::BuildRectangle()
{
    m_Points.RemoveAll();
    const vector3df corners[] = {
        {0, 0.1f, 0}, {0, 0.1f, m_fWidth}, {-m_fDepth, 0.1f, m_fWidth}, {-m_fDepth, 0.1f, 0}};
    for (vector3df corner : corners)
    {
        // Turning by 270 degrees maps (x, z) to (z, -x), up to rounding. With width 100 and depth
        // 20 the corners become (0, 0), (100, 0), (100, 20) and (0, 20), so p0->p1 runs along the
        // width.
        corner.rotateXZBy(270.0);
        AddPoint(corner);
    }
}

void CWall2D::SetHighlight(bool on)
{
    m_bHighlighted = on;
    if (on && !m_pHighlight)
    {
        m_pHighlight = new CPolygon(this, SceneManager, m_pFills);
        m_pHighlight->SetPoints(this);
        m_pHighlight->SetColor(irr::video::SColor(0x00C80000));
    }
    else if (!on && m_pHighlight)
    {
        RemoveNode(m_pHighlight);
        m_pHighlight = nullptr;
    }
}

void CWall2D::AddDoorSymbol(CArchDoorWindow2D* symbol)
{
    m_DoorSymbols.AddTail(symbol);
    BuildDimensionChain();
}

void CWall2D::AddWindowSymbol(CArchDoorWindow2D* symbol)
{
    m_WindowSymbols.AddTail(symbol);
    BuildDimensionChain();
}

bool CWall2D::DeleteSymbolFrom(CObList& symbols, CArchDoorWindow2D* symbol)
{
    // Only the pointer value is compared here, so a symbol that is not in the list is never
    // dereferenced or dropped.
    POSITION pos = symbols.Find(symbol);
    if (!pos)
        return false;
    symbols.RemoveAt(pos);
    RemoveNode(symbol);
    return true;
}

// Removes only the plan symbol; the 3D opening is not touched. Returning right after the deletion
// keeps the loop from walking a list that has just changed.
int CWall2D::DeleteOpeningSymbol(CArchDoorWindow* opening, bool ask)
{
    for (CObList* symbols : {&m_DoorSymbols, &m_WindowSymbols})
    {
        for (POSITION pos = symbols->GetHeadPosition(); pos;)
        {
            CArchDoorWindow2D* symbol = static_cast<CArchDoorWindow2D*>(symbols->GetNext(pos));
            if (!symbol || symbol->m_pOpening != opening)
                continue;
            if (ask && !ConfirmOpeningDeletion(symbols == &m_DoorSymbols))
                return -1;
            DeleteSymbolFrom(*symbols, symbol);
            BuildDimensionChain();
            return 1;
        }
    }
    return 0;
}

bool CWall2D::DeletePickedOpening(const irr::scene::ISceneNode* node)
{
    for (CObList* symbols : {&m_DoorSymbols, &m_WindowSymbols})
    {
        for (POSITION pos = symbols->GetHeadPosition(); pos;)
        {
            CArchDoorWindow2D* symbol = static_cast<CArchDoorWindow2D*>(symbols->GetNext(pos));
            if (!symbol || !symbol->IsSymbolNode(node))
                continue;
            // The 3D wall asks the question and deletes its opening first; on any result but 1 the
            // symbol stays. Without a linked wall the symbol goes unasked.
            if (m_pWall && m_pWall->DeleteOpening(true, symbol->m_pOpening) != 1)
                return false;
            DeleteSymbolFrom(*symbols, symbol);
            BuildDimensionChain();
            return true;
        }
    }
    return false;
}

void CWall2D::ShowAll(bool show)
{
    for (CObList* symbols : {&m_DoorSymbols, &m_WindowSymbols})
    {
        for (POSITION pos = symbols->GetHeadPosition(); pos;)
        {
            if (CArchDoorWindow2D* symbol = static_cast<CArchDoorWindow2D*>(symbols->GetNext(pos)))
                symbol->ShowAll(show);
        }
    }
    // Showing the wall also brings back dimensions that an earlier ShowDims(false) had hidden.
    ShowDims(show);
    if (m_pHighlight)
        m_pHighlight->setVisible(show);
    setVisible(show);
}

void CWall2D::ShowDims(bool show)
{
    if (m_pDim)
        m_pDim->setVisible(show);
    for (POSITION pos = m_DimChain.GetHeadPosition(); pos;)
    {
        if (CDim* dim = static_cast<CDim*>(m_DimChain.GetNext(pos)))
            dim->setVisible(show);
    }
}

void CWall2D::ClearDimensionChain()
{
    for (POSITION pos = m_DimChain.GetHeadPosition(); pos;)
        RemoveNode(static_cast<CDim*>(m_DimChain.GetNext(pos)));
    m_DimChain.RemoveAll();
}

void CWall2D::BuildDimensionChain()
{
    ClearDimensionChain();
    // With the last opening gone no chain is built; the overall dimension, if there is one, is
    // unaffected.
    if (m_DoorSymbols.IsEmpty() && m_WindowSymbols.IsEmpty())
        return;
    const vector3df start = GetPoint(0);
    const vector3df end = GetPoint(1);
    // Doors, then windows, each before the first already ordered symbol lying farther away.
    std::vector<CArchDoorWindow2D*> ordered;
    for (CObList* symbols : {&m_DoorSymbols, &m_WindowSymbols})
    {
        for (POSITION pos = symbols->GetHeadPosition(); pos;)
        {
            CArchDoorWindow2D* symbol = static_cast<CArchDoorWindow2D*>(symbols->GetNext(pos));
            if (!symbol)
                continue;
            const float distance = start.getDistanceFrom(symbol->GetPoint(0));
            auto at = ordered.begin();
            // The <= places a symbol after those at an equal distance, so a door precedes a window
            // there.
            while (at != ordered.end() && start.getDistanceFrom((*at)->GetPoint(0)) <= distance)
                ++at;
            ordered.insert(at, symbol);
        }
    }
    // Only the gaps are measured, not the openings: on a wall of 400 with a door from 100 to 180
    // and a window from 250 to 330, the chain reads 100, 70 and 70. This relies on each symbol's
    // point 0 being its end nearer the start, in the same coordinates as the wall's points.
    vector3df from = start;
    for (CArchDoorWindow2D* symbol : ordered)
    {
        const vector3df to = symbol->GetPoint(0);
        m_DimChain.AddTail(CreateDim(from, to, -PerpendicularXZ(UnitVector(from, to)), L"20cm"));
        from = symbol->GetPoint(1);
    }
    m_DimChain.AddTail(CreateDim(from, end, -PerpendicularXZ(UnitVector(from, end)), L"20cm"));
}

// Pointers are nulled and lists emptied after the release, so a second call, such as the
// destructor's, finds nothing left to drop.
void CWall2D::ClearEntities()
{
    for (CObList* symbols : {&m_DoorSymbols, &m_WindowSymbols})
    {
        for (POSITION pos = symbols->GetHeadPosition(); pos;)
            RemoveNode(static_cast<CArchDoorWindow2D*>(symbols->GetNext(pos)));
        symbols->RemoveAll();
    }
    RemoveNode(m_pDim);
    m_pDim = nullptr;
    ClearDimensionChain();
    RemoveNode(m_pHighlight);
    m_pHighlight = nullptr;
    RemoveNode(m_pFill);
    m_pFill = nullptr;
}
