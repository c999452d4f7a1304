/*
 * Builds a room's wall faces from its corner records. Setting the points copies the records,
 * derives the axis, then the mitred outline and the square offsets, and GetWallQuad later picks
 * from these for each wall. The thickness is read while the points are set, so it must be in place
 * before then; a later change has no effect on the stored outline until the points are set again.
 */
#include "model/PolyWall.h"

#include "geometry/PlaneGeometry.h"

#include <cmath>

namespace
{
AcGePoint2d Add(const AcGePoint2d& a, const AcGePoint2d& b)
{
    return {a.x + b.x, a.y + b.y};
}

bool SamePoint(const AcGePoint2d& a, const AcGePoint2d& b)
{
    return a.x == b.x && a.y == b.y;
}

// At least two distinct corners: anything less has no wall.
bool HasTwoDistinct(const Point2dArray<AcGePoint2d>& points)
{
    for (int i = 1; i < points.GetSize(); ++i)
    {
        if (!SamePoint(points[i], points[0]))
            return true;
    }
    return false;
}
} // namespace

void CPolyWall::TakePoints(const CXMLWizardArch::CPointArray& points, bool open, bool leftSide)
{
    m_bOpen = open;
    m_bLeftSide = leftSide;
    m_AxisPoints.RemoveAll();
    m_Points.RemoveAll();
    m_MitredOutline.RemoveAll();
    m_StartOffsets.RemoveAll();
    m_EndOffsets.RemoveAll();
    for (int i = 0; i < points.GetSize(); ++i)
    {
        m_Points.Add(points[i]);
        m_AxisPoints.Add({points[i].X, points[i].Y});
    }
}

// Drops a last corner that repeats the first, since the closing wall is implied and would
// otherwise have no length. The comparison is exact. Only the axis loses the corner: m_Points
// keeps its record, and the indices before it still match.
void CPolyWall::SetClosedPoints(const CXMLWizardArch::CPointArray& points, bool leftSide)
{
    TakePoints(points, false, leftSide);
    const int n = m_AxisPoints.GetSize();
    if (n > 1 && SamePoint(m_AxisPoints[0], m_AxisPoints[n - 1]))
        m_AxisPoints.RemoveAt(n - 1);
    if (!HasTwoDistinct(m_AxisPoints))
    {
        // An empty axis makes GetWallCount return 0; TakePoints has already cleared the outline
        // and the offsets.
        m_AxisPoints.RemoveAll();
        return;
    }
    ComputeMitredClosed();
    ComputeSegmentOffsets();
}

void CPolyWall::SetOpenPoints(const CXMLWizardArch::CPointArray& points, bool leftSide)
{
    TakePoints(points, true, leftSide);
    if (points.IsEmpty())
        return;
    const CXMLWizardArch::tagPointStruct& last = points[points.GetSize() - 1];
    const double length = last.Length.GetDrawingValue();
    const double dx = leftSide ? -last.vX : last.vX;
    // The last record describes a wall with no end point of its own, so the end is computed. From
    // (300, 0) with length 200 and direction (0, 1) it is (300, -200), as y runs against vY; on
    // the left side x is mirrored too.
    m_AxisPoints.Add({last.X + length * dx, last.Y - length * last.vY});
    if (!HasTwoDistinct(m_AxisPoints))
    {
        m_AxisPoints.RemoveAll();
        return;
    }
    ComputeMitredOpen();
    ComputeSegmentOffsets();
}

int CPolyWall::GetWallCount() const
{
    const int n = m_AxisPoints.GetSize();
    if (n < 2)
        return 0;
    return m_bOpen ? n - 1 : n;
}

AcGePoint2d CPolyWall::Direction(int segment) const
{
    const int n = m_AxisPoints.GetSize();
    const AcGePoint2d& a = m_AxisPoints[segment];
    const AcGePoint2d& b = m_AxisPoints[(segment + 1) % n];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (length == 0.0)
        return {0.0, 0.0};
    return {(b.x - a.x) / length, (b.y - a.y) / length};
}

// Turns the segment's direction by a right angle, to one side or the other. With direction (1, 0)
// and thickness 200 this is (0, 200) on the left side and (0, -200) otherwise. A segment of no
// length gives no offset.
AcGePoint2d CPolyWall::Offset(int segment) const
{
    const AcGePoint2d u = Direction(segment);
    if (m_bLeftSide)
        return {-u.y * m_dThickness, u.x * m_dThickness};
    return {u.y * m_dThickness, -u.x * m_dThickness};
}

AcGePoint2d CPolyWall::Corner(const AcGePoint2d& from, int a, const AcGePoint2d& through, int b,
                              const AcGePoint2d& fallback) const
{
    const AcGePoint2d ua = Direction(a);
    const AcGePoint2d ub = Direction(b);
    // A segment of no length has no line: its corner is the fallback.
    if ((ua.x == 0.0 && ua.y == 0.0) || (ub.x == 0.0 && ub.y == 0.0))
        return fallback;
    AcGePoint2d corner;
    if (!IntersectLines2D({from.x, from.y, ua.x, ua.y}, {through.x, through.y, ub.x, ub.y},
                          corner.x, corner.y))
        return fallback;
    return corner;
}

// Corner k is where the face lines of walls k - 1 and k meet. For corners (0, 0), (300, 0), (300,
// 200), (0, 200), thickness 20 and the right side, corner 1 is (320, -20). The loop runs to n, so
// the list has n + 1 entries and closes on corner 0.
void CPolyWall::ComputeMitredClosed()
{
    const int n = m_AxisPoints.GetSize();
    m_MitredOutline.RemoveAll();
    m_MitredOutline.Add(Corner(Add(m_AxisPoints[n - 1], Offset(n - 1)), n - 1,
                               Add(m_AxisPoints[1], Offset(0)), 0,
                               Add(m_AxisPoints[0], Offset(n - 1))));
    for (int k = 1; k <= n; ++k)
    {
        const int at = k % n;
        // The previous corner already lies on the face line of wall k - 1, so it serves as that
        // line's point.
        const AcGePoint2d last = m_MitredOutline[m_MitredOutline.GetSize() - 1];
        m_MitredOutline.Add(Corner(last, k - 1, Add(m_AxisPoints[(k + 1) % n], Offset(at)), at,
                                   Add(m_AxisPoints[at], Offset(k - 1))));
    }
}

// The two ends have no neighbour and stay square; only the corners between are mitred. With two
// axis points the loop does not run and the outline is the two offset ends.
void CPolyWall::ComputeMitredOpen()
{
    const int n = m_AxisPoints.GetSize();
    m_MitredOutline.RemoveAll();
    m_MitredOutline.Add(Add(m_AxisPoints[0], Offset(0)));
    for (int k = 1; k <= n - 2; ++k)
    {
        const AcGePoint2d last = m_MitredOutline[m_MitredOutline.GetSize() - 1];
        m_MitredOutline.Add(Corner(last, k - 1, Add(m_AxisPoints[k + 1], Offset(k)), k,
                                   Add(m_AxisPoints[k], Offset(k - 1))));
    }
    m_MitredOutline.Add(Add(m_AxisPoints[n - 1], Offset(n - 2)));
}

void CPolyWall::ComputeSegmentOffsets()
{
    const int n = m_AxisPoints.GetSize();
    m_StartOffsets.RemoveAll();
    m_EndOffsets.RemoveAll();
    for (int i = 0; i < n; ++i)
    {
        const AcGePoint2d v = Offset(i);
        m_StartOffsets.Add(Add(m_AxisPoints[i], v));
        m_EndOffsets.Add(Add(m_AxisPoints[(i + 1) % n], v));
    }
}

void CPolyWall::GetWallQuad(int wall, AcGePoint2d quad[4]) const
{
    const int n = m_AxisPoints.GetSize();
    // The arrays are indexed without further checks below, so a wrong index must stop here.
    if (wall < 0 || wall >= GetWallCount())
        AfxThrowInvalidArgException("wall index outside the outline");
    const int records = m_Points.GetSize();
    // -1: no neighbour; 0: an invisible one; 1: a visible one.
    auto visibility = [&](int record) { return record >= 0 && record < records ? (m_Points[record].Visible ? 1 : 0) : -1; };
    const int before = wall > 0 ? visibility(wall - 1) : (m_bOpen ? -1 : visibility(n - 1));
    // An open axis has one point more than there are records, so the record after its last wall
    // does not exist and gives -1. A closed outline wraps to record 0 instead.
    const int after = (!m_bOpen && wall + 1 == n) ? visibility(0) : visibility(wall + 1);
    quad[0] = m_AxisPoints[wall];
    quad[1] = m_AxisPoints[(wall + 1) % n];
    if (visibility(wall) != 0)
    {
        quad[2] = m_MitredOutline[(wall + 1) % n];
        quad[3] = m_MitredOutline[wall];
        // Missing and invisible neighbours are treated alike: that end is cut square with the
        // wall's own offset. Start and end are decided separately, so one wall can have a mitre at
        // one end only.
        if (before != 1)
            quad[3] = m_StartOffsets[wall];
        if (after != 1)
            quad[2] = m_EndOffsets[wall];
    }
    else
    {
        quad[2] = m_EndOffsets[wall];
        quad[3] = m_StartOffsets[wall];
    }
}

void CPolyWall::GetOpenFlags(CArray<int, int>& flags) const
{
    flags.RemoveAll();
    for (int i = 0; i < m_Points.GetSize(); ++i)
        flags.Add(m_Points[i].Open);
}
