/*
 * Paints a plan of walls as filled, labelled polygons in a static control, and in the derived
 * control also units and openings on top. SetOutline hands the points and the client size to the
 * view, whose trapezoids the wall and label passes then read as pixels; units and openings are
 * projected through the same view. OnPaint only supplies a context and the client rectangle to the
 * virtual Paint. The two controls share the wall and label passes and differ in the wall colour
 * and the added layers.
 */
#include "ui/StaticWall.h"

#include "model/PlanPreview.h"
#include "model/UnitFootprint.h"
#include "ui/Dc.h"

#include <vector>

namespace
{
POINT Screen(const COutlineView& view, const AcGePoint2d& p)
{
    int x = 0, y = 0;
    view.Project(p.x, p.y, x, y);
    return POINT{x, y};
}

void FillPolygon(CDC* dc, const std::vector<POINT>& points, COLORREF colour)
{
    CBrush brush;
    brush.CreateSolidBrush(colour);
    // The brush is local, so the former one is selected back before it is destroyed. The polygon's
    // border comes from the pen the caller has selected; PaintUnits selects none, so units get the
    // pen already in the context.
    CBrush* previous = dc->SelectObject(&brush);
    dc->Polygon(points.data(), static_cast<int>(points.size()));
    dc->SelectObject(previous);
}
} // namespace

CStaticWall::CStaticWall()
{
    // The size counts in tenths of a point: 110 is 11 points.
    m_LabelFont.CreatePointFont(110, L"MS sans Serif");
}

CStaticWall::~CStaticWall() = default;

void CStaticWall::SetThickness(double thickness)
{
    // Walls, closing walls and opening depth share one value, so a door is drawn as deep as its
    // wall. Nothing is rebuilt or repainted here, hence the callers set the thickness before the
    // outline.
    m_View.m_Outline.m_dThickness = thickness;
    m_View.m_ClosingWalls.m_dThickness = thickness;
    m_View.m_dOpeningDepth = thickness;
}

void CStaticWall::SetOutline(const CXMLWizardArch::CPointArray& points,
                             const CXMLWizardArch::CPointArray& closingPoints, bool leftSide)
{
    // Without a window the view still gets the points, with a client size of 0 by 0.
    CRect client(0, 0, 0, 0);
    if (m_hWnd)
        GetClientRect(&client);
    m_View.SetOutline(points, closingPoints, leftSide, client.Width(), client.Height());
    if (m_hWnd)
        Invalidate(TRUE);
}

void CStaticWall::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    Paint(&dc, client);
}

void CStaticWall::Paint(CDC* dc, const CRect& client)
{
    // The background is filled before the test for an empty outline, so that a former drawing is
    // wiped even when there is nothing to draw.
    dc->FillSolidRect(&client, RGB(255, 255, 255));
    if (m_View.m_Outline.m_AxisPoints.IsEmpty())
        return;
    PaintWalls(dc);
    PaintLabels(dc);
}

COLORREF CStaticWall::WallColour(const CXMLWizardArch::tagPointStruct*) const
{
    return m_crFill;
}

void CStaticWall::PaintWalls(CDC* dc)
{
    CPen pen;
    pen.CreatePen(PS_SOLID, 0, m_crPen);
    CPen* previousPen = dc->SelectObject(&pen);
    for (int d = 0; d < m_View.m_Trapezoids.GetSize(); ++d)
    {
        const COutlineView::Trapezoid& t = m_View.m_Trapezoids[d];
        std::vector<POINT> corners;
        for (int k = 0; k < 4; ++k)
            corners.push_back(POINT{t.x[k], t.y[k]});
        bool closing = false;
        const CXMLWizardArch::tagPointStruct* record = m_View.GetTrapezoidRecord(d, closing);
        // Closing walls take the fill colour directly and never reach WallColour, so per-wall
        // flags cannot recolour them.
        if (!record || record->Visible)
            FillPolygon(dc, corners, closing ? m_crFill : WallColour(record));
        else if (!closing)
        {
            // The open side of the room: one line along the axis.
            dc->MoveTo(corners[0].x, corners[0].y);
            dc->LineTo(corners[1].x, corners[1].y);
        }
        else
        {
            dc->MoveTo(corners[0].x, corners[0].y);
            // Ending at corner 0 closes the frame of a hidden closing wall, which stays unfilled.
            for (int k : {1, 2, 3, 0})
                dc->LineTo(corners[k].x, corners[k].y);
        }
    }
    dc->SelectObject(previousPen);
}

void CStaticWall::PaintLabels(CDC* dc)
{
    CFont* previousFont = dc->SelectObject(&m_LabelFont);
    for (int d = 0; d < m_View.m_Trapezoids.GetSize(); ++d)
    {
        bool closing = false;
        const CXMLWizardArch::tagPointStruct* record = m_View.GetTrapezoidRecord(d, closing);
        if (!record)
            continue;
        CRect box;
        m_View.GetLabelRect(m_View.m_Trapezoids[d], box.left, box.top, box.right, box.bottom);
        // The Id of an outline wall gets a white ground to stay readable on the fill; that of a
        // closing wall is written straight over it.
        dc->SetBkMode(closing ? TRANSPARENT : OPAQUE);
        dc->SetBkColor(RGB(255, 255, 255));
        dc->SetTextColor(RGB(0, 0, 0));
        CString id = record->Id;
        dc->DrawText(id, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    }
    dc->SetBkMode(OPAQUE);
    dc->SelectObject(previousFont);
}

CStaticWall3DWizard::~CStaticWall3DWizard() = default;

COLORREF CStaticWall3DWizard::WallColour(const CXMLWizardArch::tagPointStruct* record) const
{
    if (!record)
        return m_crFill;
    const auto flag = m_WallFlags.find(record->Id);
    // With flags A = 0 and B = 1, A gets the second colour, while B and an unlisted C keep the
    // fill colour.
    return flag == m_WallFlags.end() || flag->second != 0 ? m_crFill : m_crSecond;
}

void CStaticWall3DWizard::Paint(CDC* dc, const CRect& client)
{
    dc->FillSolidRect(&client, RGB(255, 255, 255));
    if (m_View.m_Outline.m_AxisPoints.IsEmpty())
        return;
    PaintWalls(dc);
    PaintLabels(dc);
    PaintUnits(dc);
    PaintOpenings(dc);
    // Units and openings may have covered the Ids, so the labels are painted once more on top.
    PaintLabels(dc);
}

void CStaticWall3DWizard::PaintOpenings(CDC* dc)
{
    CPen pen;
    pen.CreatePen(PS_SOLID, 0, m_crPen);
    CPen* previousPen = dc->SelectObject(&pen);
    for (POSITION pos = m_Openings.GetHeadPosition(); pos;)
    {
        const CXMLItem* opening = m_Openings.GetNext(pos);
        if (!opening)
            continue;
        AcGePoint2d rectangle[4], leaf[3];
        const bool door = GetOpeningShape(*opening, m_View.m_dOpeningDepth, rectangle, leaf);
        std::vector<POINT> corners;
        for (const AcGePoint2d& p : rectangle)
            corners.push_back(Screen(m_View, p));
        FillPolygon(dc, corners, RGB(150, 220, 255));
        if (door)
            FillPolygon(dc, {Screen(m_View, leaf[0]), Screen(m_View, leaf[1]), Screen(m_View, leaf[2])},
                        RGB(255, 255, 255));
    }
    dc->SelectObject(previousPen);
}

void CStaticWall3DWizard::PaintUnits(CDC* dc)
{
    if (!m_pUnits)
        return;
    // Two passes over the list: the other units first, then the wall units, which therefore stay
    // visible where they overlap.
    for (bool wallUnits : {false, true})
    {
        for (POSITION pos = m_pUnits->GetHeadPosition(); pos;)
        {
            const auto* unit = static_cast<const CWizardUnit2D*>(m_pUnits->GetNext(pos));
            if (!unit || unit->m_bWallUnit != wallUnits)
                continue;
            const COLORREF colour = unit->m_bHighlighted ? RGB(83, 56, 29) : RGB(227, 183, 134);
            for (int i = 0; i < unit->m_Polylines.GetCount(); ++i)
            {
                std::vector<POINT> corners;
                for (const AcGePoint2d& p : GetFootprintPlanPoints(*unit, i))
                    corners.push_back(Screen(m_View, p));
                if (!corners.empty())
                    FillPolygon(dc, corners, colour);
            }
        }
    }
}
