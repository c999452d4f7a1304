/*
 * Works out directions, extents, crossings and distances from the points it is handed and keeps no
 * state between calls. Angles and vectors are steadied by rounding, and the winding test compares
 * directions within a small tolerance. The functions on outlines read meaning from the order of
 * the corners, so a caller must not reorder them.
 */
#include "geometry/PlaneGeometry.h"

#include "text/NumberText.h"

#include <cfloat>
#include <cmath>

using irr::core::vector3df;

namespace
{

// Tests each component by itself; a NaN in any of them gives false.
bool EqualWithin(const vector3df& a, const vector3df& b, float tolerance)
{
    return std::fabs(a.X - b.X) <= tolerance && std::fabs(a.Y - b.Y) <= tolerance &&
           std::fabs(a.Z - b.Z) <= tolerance;
}

float RoundTo(float value, int decimals)
{
    return static_cast<float>(RoundToDecimals(value, decimals));
}

} // namespace

vector3df PerpendicularXZ(const vector3df& v)
{
    const float limit = 1.0f / 64.0f;
    // A vertical vector has no horizontal part to turn: (0, 1, 0) would give zero by the rule
    // below, but gives (1, 0, 0) here.
    if (std::fabs(v.X) < limit && std::fabs(v.Z) < limit)
        return {v.Y, v.X, 0.0f};
    return {v.Z, 0.0f, -v.X};
}

void RoundVector3(vector3df& v)
{
    for (float* c : {&v.X, &v.Y, &v.Z})
    {
        // Cut before rounding, which would lift 0.0007 to 0.001 instead of dropping it.
        if (std::fabs(*c) < 0.001f)
            *c = 0.0f;
        *c = RoundTo(*c, 3);
    }
}

vector3df MakeRoundedVector(float x, float y, float z, int decimals)
{
    return {RoundTo(x, decimals), RoundTo(y, decimals), RoundTo(z, decimals)};
}

float NormalizeAngle(float degrees)
{
    // Rounded before the reduction, so that 359.6 becomes 360 and then 0, not 360.
    const float angle = RoundTo(degrees, 0);
    if (!std::isfinite(angle))
        return 0.0f;
    // fmod rather than repeated subtraction, which never ends once 360 is below the float's
    // step; whole degrees come out the same.
    float reduced = std::fmod(angle, 360.0f);
    // fmod keeps the sign: -450 leaves -90, which becomes 270.
    if (reduced < 0.0f)
        reduced += 360.0f;
    return reduced >= 360.0f ? 0.0f : reduced;
}

void NormalizeRotation(vector3df& rotation)
{
    rotation = MakeRoundedVector(NormalizeAngle(rotation.X), NormalizeAngle(rotation.Y),
                                 NormalizeAngle(rotation.Z), 3);
}

void GetBoundsXZ(const CPointArray& points, double& maxZ, double& minZ, double& minX, double& maxX)
{
    maxZ = maxX = -DBL_MAX;
    minZ = minX = DBL_MAX;
    for (int i = 0; i < points.GetSize(); ++i)
    {
        const vector3df& p = points[i];
        maxZ = std::max(maxZ, static_cast<double>(p.Z));
        minZ = std::min(minZ, static_cast<double>(p.Z));
        minX = std::min(minX, static_cast<double>(p.X));
        maxX = std::max(maxX, static_cast<double>(p.X));
    }
}

bool IntersectLines2D(const CLine2D& first, const CLine2D& second, double& x, double& y)
{
    struct Equation
    {
        double angle, a, b, c;
    };
    // a·X + b·Y + c = 0, from the line's angle; a vertical line keeps X = x exactly.
    auto equation = [](const CLine2D& line)
    {
        // Tested before the division below. dy is not looked at, so a line with no direction
        // counts as vertical.
        if (line.dx == 0.0)
            return Equation{static_cast<double>(1.5707963f), 1.0, 0.0, -line.x};
        const double angle = std::atan(line.dy / line.dx);
        const double t = std::tan(angle);
        return Equation{angle, -t, 1.0, t * line.x - line.y};
    };
    const Equation e1 = equation(first);
    const Equation e2 = equation(second);
    // atan gives opposite directions one angle, so (1, 1) and (-1, -1) are parallel. The
    // comparison is exact: nearly parallel lines still cross, far away.
    if (e1.angle == e2.angle)
        return false;
    // For the x axis (a 0, b 1, c 0) and the vertical at 3 (a 1, b 0, c -3), x is -3 / -1 = 3 and
    // y is 0.
    x = (e2.c * e1.b - e2.b * e1.c) / (e2.b * e1.a - e2.a * e1.b);
    y = (e2.c * e1.a - e2.a * e1.c) / (e2.a * e1.b - e2.b * e1.a);
    return true;
}

bool PointToPlaneCoords(const irr::core::plane3df& plane, const vector3df& point,
                        irr::core::vector2df& coords)
{
    // The normal must have unit length, or n * -D below is not a point of the plane.
    const vector3df& n = plane.Normal;
    vector3df projection;
    if (!plane.getIntersectionWithLine(point, n, projection))
        return false;
    vector3df u = PerpendicularXZ(n);
    u.normalize();
    vector3df w = u.crossProduct(n);
    w.normalize();
    // The frame's origin is the plane's point nearest the world origin; the coordinates are
    // the projections on the two axes (the same as the length times the cosine and sine of the
    // angle to the first axis, without the rounding trouble of acos near 1).
    const vector3df d = projection - n * -plane.D;
    // For the plane y = 2 and the point (3, 5, 4), the projection is (3, 2, 4), d is (3, 0, 4) and
    // the coordinates are (3, 4).
    coords.X = d.dotProduct(u);
    coords.Y = d.dotProduct(w);
    return true;
}

bool IsWindingReversed(const CPointArray& corners, const vector3df& normal)
{
    const int n = corners.GetSize();
    if (n < 2)
        return false;
    CArray<vector3df> edges;
    edges.Reserve(n);
    for (int k = 0; k + 1 < n; ++k)
        edges.Add(corners[k + 1] - corners[k]);
    // Adds the closing edge unless the last corner already repeats the first.
    if (!EqualWithin(corners[n - 1], corners[0], 0.000001f))
        edges.Add(corners[0] - corners[n - 1]);

    int with = 0;
    int against = 0;
    const int count = edges.GetSize();
    for (int i = 0; i < count; ++i)
    {
        const vector3df& e1 = edges[i];
        const vector3df& e2 = edges[(i + 1) % count];
        // A repeated corner makes an edge without length; neither of the two turns touching it is
        // counted.
        if (e1.getLength() == 0.0f || e2.getLength() == 0.0f)
            continue;
        vector3df c = e1.crossProduct(e2);
        if (c.getLength() != 0.0f)
            c.normalize();
        for (float* k : {&c.X, &c.Y, &c.Z})
        {
            // Clears slight tilts that would fail the comparison below. The normal passed in must
            // have unit length, as c has.
            if (std::fabs(*k) < 0.001f)
                *k = 0.0f;
        }
        if (EqualWithin(c, normal, 0.000001f))
            ++with;
        else if (EqualWithin(c, -normal, 0.000001f))
            ++against;
    }
    // The majority decides, since an inward corner turns the other way: an L-shaped outline has
    // five turns one way and one the other. A tie gives false.
    return with < against;
}

float DistanceToLongSides(const CPointArray& corners, const irr::core::matrix4& frame,
                          const vector3df& point, vector3df* closest)
{
    vector3df p[4];
    for (int i = 0; i < 4; ++i)
    {
        p[i] = corners[i];
        frame.transformVect(p[i]);
    }
    // The sides are segments, so a point beyond an end is measured to that end. It must be given
    // in the space that frame maps into.
    const vector3df first = irr::core::line3df(p[0], p[1]).getClosestPoint(point);
    const vector3df second = irr::core::line3df(p[3], p[2]).getClosestPoint(point);
    const float d1 = first.getDistanceFrom(point);
    const float d2 = second.getDistanceFrom(point);
    if (closest)
        *closest = d1 <= d2 ? first : second;
    return d1 <= d2 ? d1 : d2;
}
