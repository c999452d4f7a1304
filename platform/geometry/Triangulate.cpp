// Ear clipping on a doubly linked ring of corners. Holes are joined to the outline by a bridge
// (a cut travelled both ways) so that one ring remains. When no ear can be found, repeated and
// straight corners are dropped, then the ring is split along a diagonal that lies inside it. The
// result is checked against the polygon's area, so a triangulation that does not cover the
// polygon exactly (crossing edges, a hole outside) is reported as a failure, never returned.
#include "Triangulate.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

namespace
{

struct Corner
{
    int index; // 0-based point number in the caller's array
    double x;
    double y;
    int prev;
    int next;
};

class CEarClipper
{
public:
    CEarClipper(std::span<const CTriangulationPoint> points, std::vector<CTriangleCorners>& out,
                bool reverseOutput)
        : m_points(points), m_out(out), m_reverseOutput(reverseOutput)
    {
        m_corners.reserve(points.size() + 8);
    }

    // Links a contour as a ring turning anticlockwise (wantAnticlockwise) or clockwise.
    int LinkContour(int first, int count, bool anticlockwise, bool wantAnticlockwise)
    {
        int head = -1;
        int last = -1;
        for (int k = 0; k < count; ++k)
        {
            const int i = anticlockwise == wantAnticlockwise ? first + k : first + count - 1 - k;
            last = Insert(i, last);
            if (head < 0)
                head = last;
        }
        return head;
    }

    bool JoinHole(int outline, int hole)
    {
        const int m = Leftmost(hole);
        const int bridge = FindBridge(m, outline);
        if (bridge < 0 || CrossesAnyEdge(bridge, m))
            return false;
        Split(bridge, m);
        return true;
    }

    bool Clip(int start)
    {
        std::vector<int> rings{start};
        while (!rings.empty())
        {
            const int ring = Filter(rings.back());
            rings.pop_back();
            if (ring < 0)
                continue;
            if (!ClipRing(ring, rings))
                return false;
        }
        return true;
    }

private:
    int Leftmost(int ring) const
    {
        int best = ring;
        for (int p = Next(ring); p != ring; p = Next(p))
        {
            const Corner& c = m_corners[p];
            const Corner& b = m_corners[best];
            if (c.x < b.x || (c.x == b.x && c.y < b.y))
                best = p;
        }
        return best;
    }

    int Insert(int index, int after)
    {
        const int n = static_cast<int>(m_corners.size());
        m_corners.push_back({index, m_points[index].x, m_points[index].y, n, n});
        if (after >= 0)
        {
            Corner& a = m_corners[after];
            Corner& c = m_corners[n];
            c.next = a.next;
            c.prev = after;
            m_corners[a.next].prev = n;
            a.next = n;
        }
        return n;
    }

    int Next(int c) const { return m_corners[c].next; }
    int Prev(int c) const { return m_corners[c].prev; }

    void Remove(int c)
    {
        const Corner& k = m_corners[c];
        m_corners[k.prev].next = k.next;
        m_corners[k.next].prev = k.prev;
    }

    // Twice the signed area of the triangle a, b, c: positive for a left turn.
    double Cross(int a, int b, int c) const
    {
        const Corner& p = m_corners[a];
        const Corner& q = m_corners[b];
        const Corner& r = m_corners[c];
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    }

    bool Same(int a, int b) const
    {
        return m_corners[a].x == m_corners[b].x && m_corners[a].y == m_corners[b].y;
    }

    void Emit(int a, int b, int c)
    {
        const int ia = m_corners[a].index + 1;
        const int ib = m_corners[b].index + 1;
        const int ic = m_corners[c].index + 1;
        m_out.push_back(m_reverseOutput ? CTriangleCorners{ia, ic, ib}
                                        : CTriangleCorners{ia, ib, ic});
    }

    // Drops repeated corners and corners where the ring goes straight on or turns back; a
    // corner of the ring that remains, or -1 when fewer than 3 remain.
    int Filter(int start)
    {
        int p = start;
        int stop = start;
        for (;;)
        {
            const Corner& c = m_corners[p];
            if (c.next == c.prev)
                return -1;
            if (Same(p, c.next) || Cross(c.prev, p, c.next) == 0.0)
            {
                const int back = c.prev;
                Remove(p);
                p = stop = back;
                continue;
            }
            p = c.next;
            if (p == stop)
                return p;
        }
    }

    bool ClipRing(int ear, std::vector<int>& rings)
    {
        int stop = ear;
        bool filtered = false;
        while (Prev(ear) != Next(ear))
        {
            const int prev = Prev(ear);
            const int next = Next(ear);
            if (IsEar(ear))
            {
                Emit(prev, ear, next);
                Remove(ear);
                // Skipping one corner keeps the fan from growing thin slivers.
                ear = stop = Next(next);
                continue;
            }
            ear = next;
            if (ear != stop)
                continue;
            if (!filtered)
            {
                filtered = true;
                ear = stop = Filter(ear);
                if (ear < 0)
                    return true;
                continue;
            }
            int a = -1;
            int b = -1;
            if (!FindDiagonal(ear, a, b))
                return false;
            rings.push_back(a);
            rings.push_back(Split(a, b));
            return true;
        }
        return true;
    }

    bool InTriangle(int a, int b, int c, int p) const
    {
        return Cross(a, b, p) >= 0.0 && Cross(b, c, p) >= 0.0 && Cross(c, a, p) >= 0.0;
    }

    bool IsEar(int ear) const
    {
        const int a = Prev(ear);
        const int c = Next(ear);
        if (Cross(a, ear, c) <= 0.0)
            return false;
        const Corner& A = m_corners[a];
        const Corner& B = m_corners[ear];
        const Corner& C = m_corners[c];
        const double minX = std::min({A.x, B.x, C.x});
        const double maxX = std::max({A.x, B.x, C.x});
        const double minY = std::min({A.y, B.y, C.y});
        const double maxY = std::max({A.y, B.y, C.y});
        for (int p = Next(c); p != a; p = Next(p))
        {
            const Corner& P = m_corners[p];
            if (P.x < minX || P.x > maxX || P.y < minY || P.y > maxY)
                continue;
            if (Same(p, a) || Same(p, ear) || Same(p, c))
                continue;
            // Only a corner that turns right (or goes straight) can lie inside an ear's triangle
            // without some other such corner lying inside it too.
            if (Cross(P.prev, p, P.next) <= 0.0 && InTriangle(a, ear, c, p))
                return false;
        }
        return true;
    }

    // Whether the direction from a to b starts inside the ring at a.
    bool LocallyInside(int a, int b) const
    {
        const int prev = Prev(a);
        const int next = Next(a);
        if (Cross(prev, a, next) >= 0.0)
            return Cross(a, next, b) > 0.0 && Cross(a, b, prev) > 0.0;
        return Cross(a, prev, b) < 0.0 || Cross(a, b, next) < 0.0;
    }

    bool MiddleInside(int a, int b) const
    {
        const double mx = (m_corners[a].x + m_corners[b].x) / 2;
        const double my = (m_corners[a].y + m_corners[b].y) / 2;
        bool inside = false;
        int p = a;
        do
        {
            const Corner& P = m_corners[p];
            const Corner& Q = m_corners[P.next];
            if ((P.y > my) != (Q.y > my) && mx < (Q.x - P.x) * (my - P.y) / (Q.y - P.y) + P.x)
                inside = !inside;
            p = P.next;
        } while (p != a);
        return inside;
    }

    static int Sign(double v) { return (v > 0.0) - (v < 0.0); }

    bool OnSegment(int p, int q, int r) const
    {
        const Corner& P = m_corners[p];
        const Corner& Q = m_corners[q];
        const Corner& R = m_corners[r];
        return Q.x <= std::max(P.x, R.x) && Q.x >= std::min(P.x, R.x) &&
               Q.y <= std::max(P.y, R.y) && Q.y >= std::min(P.y, R.y);
    }

    // Whether segment p1-q1 and segment p2-q2 share a point.
    bool Intersect(int p1, int q1, int p2, int q2) const
    {
        const int o1 = Sign(Cross(p1, q1, p2));
        const int o2 = Sign(Cross(p1, q1, q2));
        const int o3 = Sign(Cross(p2, q2, p1));
        const int o4 = Sign(Cross(p2, q2, q1));
        if (o1 != o2 && o3 != o4)
            return true;
        return (o1 == 0 && OnSegment(p1, p2, q1)) || (o2 == 0 && OnSegment(p1, q2, q1)) ||
               (o3 == 0 && OnSegment(p2, p1, q2)) || (o4 == 0 && OnSegment(p2, q1, q2));
    }

    // Whether the segment a-b meets an edge of a's ring that does not end at a or b.
    bool CrossesAnyEdge(int a, int b) const
    {
        const int ia = m_corners[a].index;
        const int ib = m_corners[b].index;
        int p = a;
        do
        {
            const int q = Next(p);
            const int ip = m_corners[p].index;
            const int iq = m_corners[q].index;
            if (ip != ia && iq != ia && ip != ib && iq != ib && Intersect(p, q, a, b))
                return true;
            p = q;
        } while (p != a);
        return false;
    }

    bool IsValidDiagonal(int a, int b) const
    {
        return Next(a) != b && Prev(a) != b && m_corners[a].index != m_corners[b].index &&
               !Same(a, b) && LocallyInside(a, b) && LocallyInside(b, a) && !CrossesAnyEdge(a, b) &&
               MiddleInside(a, b);
    }

    bool FindDiagonal(int start, int& a, int& b) const
    {
        a = start;
        do
        {
            for (b = Next(Next(a)); b != Prev(a); b = Next(b))
            {
                if (IsValidDiagonal(a, b))
                    return true;
            }
            a = Next(a);
        } while (a != start);
        return false;
    }

    // Joins a and b by a cut: the ring through a and b becomes two rings, a-b-... and
    // b'-a'-..., where b' and a' are new copies of the two corners. Returns b'.
    int Split(int a, int b)
    {
        const int a2 = Insert(m_corners[a].index, -1);
        const int b2 = Insert(m_corners[b].index, -1);
        const int an = Next(a);
        const int bp = Prev(b);
        m_corners[a].next = b;
        m_corners[b].prev = a;
        m_corners[a2].next = an;
        m_corners[an].prev = a2;
        m_corners[b2].next = a2;
        m_corners[a2].prev = b2;
        m_corners[bp].next = b2;
        m_corners[b2].prev = bp;
        return b2;
    }

    // The outline corner to join the hole corner m to: a ray from m to the left meets the
    // nearest outline edge; of the corners that could block the view to that edge's far end,
    // the one nearest the ray's direction is taken.
    int FindBridge(int m, int outline) const
    {
        const double hx = m_corners[m].x;
        const double hy = m_corners[m].y;
        double qx = -std::numeric_limits<double>::infinity();
        int hit = -1;
        int p = outline;
        do
        {
            const Corner& P = m_corners[p];
            const Corner& Q = m_corners[P.next];
            // Edges running downwards have the inside on their right, facing m.
            if (hy <= P.y && hy >= Q.y && Q.y != P.y)
            {
                const double x = P.x + (hy - P.y) * (Q.x - P.x) / (Q.y - P.y);
                if (x <= hx && x > qx)
                {
                    qx = x;
                    hit = P.x < Q.x ? p : P.next;
                    if (x == hx)
                        return hit;
                }
            }
            p = P.next;
        } while (p != outline);
        if (hit < 0)
            return -1;

        const double mx = m_corners[hit].x;
        const double my = m_corners[hit].y;
        int best = hit;
        double bestTan = std::numeric_limits<double>::infinity();
        p = hit;
        do
        {
            const Corner& P = m_corners[p];
            if (hx >= P.x && P.x >= mx && hx != P.x &&
                InTriangleXY(hx, hy, qx, hy, mx, my, P.x, P.y))
            {
                const double tan = std::fabs(hy - P.y) / (hx - P.x);
                if (LocallyInside(p, m) &&
                    (tan < bestTan || (tan == bestTan && P.x > m_corners[best].x)))
                {
                    best = p;
                    bestTan = tan;
                }
            }
            p = P.next;
        } while (p != hit);
        return best;
    }

    static bool InTriangleXY(double ax, double ay, double bx, double by, double cx, double cy,
                             double px, double py)
    {
        const double d1 = (bx - ax) * (py - ay) - (by - ay) * (px - ax);
        const double d2 = (cx - bx) * (py - by) - (cy - by) * (px - bx);
        const double d3 = (ax - cx) * (py - cy) - (ay - cy) * (px - cx);
        const bool hasNegative = d1 < 0 || d2 < 0 || d3 < 0;
        const bool hasPositive = d1 > 0 || d2 > 0 || d3 > 0;
        return !(hasNegative && hasPositive);
    }

    std::span<const CTriangulationPoint> m_points;
    std::vector<CTriangleCorners>& m_out;
    bool m_reverseOutput;
    std::vector<Corner> m_corners;
};

bool PointInContour(const CTriangulationPoint& p, std::span<const CTriangulationPoint> contour)
{
    bool inside = false;
    const std::size_t n = contour.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++)
    {
        const CTriangulationPoint& a = contour[i];
        const CTriangulationPoint& b = contour[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

double TriangleDoubleArea(const CTriangulationPoint& a, const CTriangulationPoint& b,
                          const CTriangulationPoint& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

} // namespace

double SignedDoubleArea(std::span<const CTriangulationPoint> contour)
{
    if (contour.size() < 3)
        return 0.0;
    // Relative to the first point, so that far-off coordinates keep their precision.
    const CTriangulationPoint& o = contour[0];
    double sum = 0.0;
    for (std::size_t i = 1; i + 1 < contour.size(); ++i)
        sum += TriangleDoubleArea(o, contour[i], contour[i + 1]);
    return sum;
}

int TriangulatePolygon(std::span<const int> contourSizes,
                       std::span<const CTriangulationPoint> points,
                       std::vector<CTriangleCorners>& triangles)
{
    triangles.clear();
    if (contourSizes.empty() || contourSizes[0] < 3)
        return -1;
    std::size_t total = 0;
    for (const int size : contourSizes)
    {
        if (size < 0 || (size > 0 && size < 3))
            return -1;
        total += static_cast<std::size_t>(size);
    }
    if (total != points.size() ||
        total > static_cast<std::size_t>(std::numeric_limits<int>::max() / 2))
        return -1;

    double minX = DBL_MAX, minY = DBL_MAX, maxX = -DBL_MAX, maxY = -DBL_MAX;
    for (const CTriangulationPoint& p : points)
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return -1;
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }

    const auto outline = points.first(static_cast<std::size_t>(contourSizes[0]));
    const double outlineArea = SignedDoubleArea(outline);
    if (outlineArea == 0.0)
        return -1;
    const bool anticlockwise = outlineArea > 0.0;

    // The rings are clipped anticlockwise; a clockwise outline gets its triangles turned back.
    CEarClipper clipper(points, triangles, !anticlockwise);
    const int ring = clipper.LinkContour(0, contourSizes[0], anticlockwise, true);

    struct Hole
    {
        int ring;
        double leftX;
    };
    std::vector<Hole> holes;
    double expectedArea = std::fabs(outlineArea);
    int first = contourSizes[0];
    for (std::size_t h = 1; h < contourSizes.size(); ++h)
    {
        const int size = contourSizes[h];
        if (size == 0)
            continue;
        const auto contour =
            points.subspan(static_cast<std::size_t>(first), static_cast<std::size_t>(size));
        const double area = SignedDoubleArea(contour);
        if (area == 0.0 || !PointInContour(contour[0], outline))
            return -1;
        expectedArea -= std::fabs(area);
        double leftX = DBL_MAX;
        for (const CTriangulationPoint& p : contour)
            leftX = std::min(leftX, p.x);
        holes.push_back({clipper.LinkContour(first, size, area > 0.0, false), leftX});
        first += size;
    }
    // Joined left to right, each hole's bridge can reach the holes already joined.
    std::stable_sort(holes.begin(), holes.end(),
                     [](const Hole& a, const Hole& b) { return a.leftX < b.leftX; });
    for (const Hole& hole : holes)
    {
        if (!clipper.JoinHole(ring, hole.ring))
        {
            triangles.clear();
            return -1;
        }
    }

    if (!clipper.Clip(ring) || triangles.empty())
    {
        triangles.clear();
        return -1;
    }

    // Every clipped triangle turns left in the rings, so the sum of their areas equals the
    // polygon's only when they cover it without overlapping.
    double sum = 0.0;
    for (const CTriangleCorners& t : triangles)
    {
        const double a = TriangleDoubleArea(points[t[0] - 1], points[t[1] - 1], points[t[2] - 1]);
        sum += anticlockwise ? a : -a;
    }
    const double extent = std::max(maxX - minX, maxY - minY);
    const double tolerance = 1e-9 * std::fabs(outlineArea) +
                             64.0 * DBL_EPSILON * extent * extent * static_cast<double>(total);
    if (std::fabs(sum - expectedArea) > tolerance)
    {
        triangles.clear();
        return -1;
    }
    return static_cast<int>(triangles.size());
}
