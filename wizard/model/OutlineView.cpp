/*
 * Holds a room outline and its closing walls and converts both into screen trapezoids. SetOutline
 * stores the points, derives scale and shift from the extents of the walls, and then projects each
 * wall with them. The trapezoid list has the outline's walls first and the closing walls after
 * them, an order that GetTrapezoidRecord relies on to trace an index back to its point record.
 */
#include "model/OutlineView.h"

#include <algorithm>
#include <cfloat>

void COutlineView::SetOutline(const CXMLWizardArch::CPointArray& points,
                              const CXMLWizardArch::CPointArray& closingPoints, bool leftSide,
                              int width, int height)
{
    m_Outline.SetClosedPoints(points, leftSide);
    m_ClosingWalls.SetOpenPoints(closingPoints, leftSide);
    // The fit must come before the trapezoids, which are projected with the transform it sets.
    FitToClient(width, height);
    BuildTrapezoids();
}

void COutlineView::FitToClient(int width, int height)
{
    if (m_Outline.m_AxisPoints.IsEmpty())
        return;
    double minX = DBL_MAX, minY = DBL_MAX, maxX = -DBL_MAX, maxY = -DBL_MAX;
    auto widen = [&](const AcGePoint2d& p)
    {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    };
    AcGePoint2d quad[4];
    for (int i = 0; i < m_Outline.GetWallCount(); ++i)
    {
        m_Outline.GetWallQuad(i, quad);
        widen(quad[0]);
        widen(quad[3]);
    }
    for (int i = 0; i < m_ClosingWalls.GetWallCount(); ++i)
    {
        m_ClosingWalls.GetWallQuad(i, quad);
        for (const AcGePoint2d& p : quad)
            widen(p);
    }
    // Without walls the limits keep their starting values, and a flat extent would divide by zero
    // below. The scale and transform then stay as they were.
    if (!(maxX > minX) || !(maxY > minY))
        return;
    const double W = width, H = height;
    // The smaller ratio governs, and a tenth of that side stays free. Walls 400 by 200 in a client
    // of 200 by 200 give 0.9 times 0.5, so 0.45: they are drawn 180 wide with 10 free on the left
    // and right.
    const double s = 0.9 * std::min(W / (maxX - minX), H / (maxY - minY));
    const double tx = (W - (maxX * s - minX * s)) * 0.5 - minX * s;
    const double ty = (H - (maxY * s - minY * s)) * 0.5 - minY * s;
    m_dScale = s;
    m_Transform[0][0] = s;
    m_Transform[0][1] = 0;
    m_Transform[0][2] = tx;
    m_Transform[1][0] = 0;
    m_Transform[1][1] = s;
    m_Transform[1][2] = ty;
}

void COutlineView::ProjectExact(double x, double y, double& sx, double& sy) const
{
    sx = m_Transform[0][0] * x + m_Transform[0][1] * y + m_Transform[0][2];
    sy = m_Transform[1][0] * x + m_Transform[1][1] * y + m_Transform[1][2];
}

void COutlineView::Project(double x, double y, int& sx, int& sy) const
{
    double fx = 0, fy = 0;
    ProjectExact(x, y, fx, fy);
    // Truncated toward zero; a point far off the screen (or not a number) stays far off.
    auto truncate = [](double value)
    {
        // Written as a negation so that a value that is not a number also ends here. Both limits
        // keep the cast within the range of int.
        if (!(value > -1e9))
            return -1000000000;
        return value < 1e9 ? static_cast<int>(value) : 1000000000;
    };
    sx = truncate(fx);
    sy = truncate(fy);
}

void COutlineView::BuildTrapezoids()
{
    if (m_Outline.m_AxisPoints.IsEmpty())
    {
        m_Trapezoids.RemoveAll();
        return;
    }
    m_Trapezoids.RemoveAll();
    AcGePoint2d quad[4];
    for (const CPolyWall* walls : {&m_Outline, &m_ClosingWalls})
    {
        for (int i = 0; i < walls->GetWallCount(); ++i)
        {
            walls->GetWallQuad(i, quad);
            Trapezoid t;
            for (int k = 0; k < 4; ++k)
                Project(quad[k].x, quad[k].y, t.x[k], t.y[k]);
            m_Trapezoids.Add(t);
        }
    }
}

void COutlineView::GetLabelRect(const Trapezoid& t, int& left, int& top, int& right,
                                int& bottom) const
{
    left = std::min(t.x[0], t.x[2]);
    right = std::max(t.x[0], t.x[2]);
    top = std::min(t.y[0], t.y[2]);
    bottom = std::max(t.y[0], t.y[2]);
    // The missing width is added on both sides, so a narrow label ends up wider than 20: 10 to 22
    // is 12 wide, grows by 8 each way and becomes 2 to 30.
    if (right - left < 20)
    {
        const int grow = 20 - (right - left);
        left -= grow;
        right += grow;
    }
    if (bottom - top < 20)
    {
        const int grow = 20 - (bottom - top);
        top -= grow;
        bottom += grow;
    }
}

const CXMLWizardArch::tagPointStruct* COutlineView::GetTrapezoidRecord(int index,
                                                                       bool& closing) const
{
    // With four outline walls, index 5 means record 1 of the closing walls. The closing flag is
    // set even when the index has no record and null is returned.
    const int outlineWalls = m_Outline.GetWallCount();
    closing = index >= outlineWalls;
    const CPolyWall& walls = closing ? m_ClosingWalls : m_Outline;
    const int record = closing ? index - outlineWalls : index;
    if (record < 0 || record >= walls.m_Points.GetSize())
        return nullptr;
    return &walls.m_Points[record];
}
