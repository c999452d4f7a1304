// Mesh builds of CTile: projection into the tile's plane, triangulation, texture coordinates,
// normals and the reversed copy of two-sided tiles.
#include "tiles/Tile.h"
#include "tiles/QuadSplit.h"

#include "geometry/Triangulate.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

using irr::core::vector2df;
using irr::core::vector3df;

namespace
{

constexpr float kSame = 0.000001f;

// Indices are 16 bits wide.
constexpr std::size_t kMaxVertices = 65536;

bool IsZero(const vector3df& v)
{
    return std::fabs(v.X) <= kSame && std::fabs(v.Y) <= kSame && std::fabs(v.Z) <= kSame;
}

// The first point, then the others from the last back to the second.
template <class T> void ReverseAfterFirst(T& items, int count)
{
    for (int i = 1, j = count - 1; i < j; ++i, --j)
        std::swap(items[i], items[j]);
}

// Moves the points into the positive octant (the smallest coordinate of each axis to 0 when it
// is negative), keeping the offset so the caller can take it off again.
vector3df PositiveOffset(const std::vector<vector3df>& points)
{
    vector3df low(0, 0, 0);
    for (const vector3df& p : points)
    {
        low.X = std::min(low.X, p.X);
        low.Y = std::min(low.Y, p.Y);
        low.Z = std::min(low.Z, p.Z);
    }
    return -low;
}

// Covers the area inside the last contour as well, each triangle turned the way of the outline
// (the last contour may run the other way round).
bool AddInnerTriangles(const std::vector<int>& sizes, const std::vector<CTriangulationPoint>& flat,
                       std::vector<CTriangleCorners>& triangles)
{
    const int size = sizes.back();
    const int start = static_cast<int>(flat.size()) - size;
    const std::span<const CTriangulationPoint> inner(flat.data() + start, size);
    std::vector<CTriangleCorners> filler;
    if (TriangulatePolygon(std::vector<int>{size}, inner, filler) < 1)
        return false;
    const std::span<const CTriangulationPoint> outline(flat.data(), sizes.front());
    const bool turn = (SignedDoubleArea(outline) > 0.0) != (SignedDoubleArea(inner) > 0.0);
    for (CTriangleCorners t : filler)
    {
        if (turn)
            std::swap(t[1], t[2]);
        triangles.push_back({t[0] + start, t[1] + start, t[2] + start});
    }
    return true;
}

} // namespace

bool SplitConvexQuad(std::span<const CTriangulationPoint> points,
                     std::vector<CTriangleCorners>& triangles)
{
    if (points.size() != 4)
        return false;
    for (const CTriangulationPoint& p : points)
    {
        if (!std::isfinite(p.x) || !std::isfinite(p.y))
            return false;
    }
    const double area = SignedDoubleArea(points);
    if (area == 0.0 || !std::isfinite(area))
        return false;
    const bool anticlockwise = area > 0.0;
    // The corners in anticlockwise order, each turn worked out as the triangulation does.
    const int order[4] = {0, 1, 2, 3};
    const int reversed[4] = {3, 2, 1, 0};
    const int* ring = anticlockwise ? order : reversed;
    for (int k = 0; k < 4; ++k)
    {
        const CTriangulationPoint& a = points[ring[(k + 3) % 4]];
        const CTriangulationPoint& b = points[ring[k]];
        const CTriangulationPoint& c = points[ring[(k + 1) % 4]];
        if (!((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) > 0.0))
            return false;
    }
    // The ear at the ring's first corner, then the one two corners on.
    triangles.clear();
    if (anticlockwise)
    {
        triangles.push_back({4, 1, 2});
        triangles.push_back({2, 3, 4});
    }
    else
    {
        triangles.push_back({1, 3, 4});
        triangles.push_back({3, 1, 2});
    }
    return true;
}

// One contour of a build: the vertex positions in the order of the 2D points handed to the
// triangulation.
struct CTile::Contour
{
    std::vector<vector3df> vertices;
    std::vector<CTriangulationPoint> flat;
};

bool CTile::ProjectPoints(CPointArray& points, CArray<vector2df>& projected) const
{
    const vector3df normal = IsZero(m_Normal) ? vector3df(0, 1, 0) : m_Normal;
    const irr::core::plane3df plane(vector3df(0, 0, 0), normal);
    const int n = points.GetSize();
    projected.SetSize(n);
    CPointArray flat;
    flat.Reserve(n);
    for (int i = 0; i < n; ++i)
    {
        vector2df coords(0, 0);
        PointToPlaneCoords(plane, points[i], coords);
        projected[i] = coords;
        flat.Add(vector3df(coords.X, 0, coords.Y));
    }
    // Every polygon reaches the triangulation turning one way in the plane's frame.
    if (IsWindingReversed(flat, vector3df(0, 1, 0)))
        return false;
    ReverseAfterFirst(projected, n);
    ReverseAfterFirst(points, n);
    return true;
}

void CTile::ProjectContours(Contour* contours, int count) const
{
    // One offset for all contours keeps them in place against each other.
    std::vector<vector3df> all;
    std::size_t total = 0;
    for (int c = 0; c < count; ++c)
        total += contours[c].vertices.size();
    all.reserve(total);
    for (int c = 0; c < count; ++c)
        all.insert(all.end(), contours[c].vertices.begin(), contours[c].vertices.end());
    const vector3df offset = PositiveOffset(all);

    bool outlineReversed = false;
    std::vector<CArray<vector2df>> projected(static_cast<std::size_t>(count));
    for (int c = 0; c < count; ++c)
    {
        CPointArray shifted;
        shifted.Reserve(static_cast<int>(contours[c].vertices.size()));
        for (const vector3df& p : contours[c].vertices)
            shifted.Add(p + offset);
        const bool reversed = ProjectPoints(shifted, projected[c]);
        if (reversed)
            ReverseAfterFirst(contours[c].vertices, projected[c].GetSize());
        outlineReversed = outlineReversed || (c == 0 && reversed);
    }

    double dx = 0.0;
    double dy = 0.0;
    if (outlineReversed)
    {
        for (const CArray<vector2df>& points : projected)
        {
            for (int i = 0; i < points.GetSize(); ++i)
            {
                dx = std::min(dx, static_cast<double>(points[i].X));
                dy = std::min(dy, static_cast<double>(points[i].Y));
            }
        }
    }
    for (int c = 0; c < count; ++c)
    {
        contours[c].flat.clear();
        contours[c].flat.reserve(static_cast<std::size_t>(projected[c].GetSize()));
        for (int i = 0; i < projected[c].GetSize(); ++i)
            contours[c].flat.push_back({projected[c][i].X - dx, projected[c][i].Y - dy});
    }
}

bool CTile::BuildMesh()
{
    const int n = m_Points.GetSize();
    if (n < 3)
        return false;
    Contour contour;
    contour.vertices.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        contour.vertices.push_back(SnapToZero(m_Points[i]));
    ProjectContours(&contour, 1);
    return BuildFromContours(&contour, 1);
}

bool CTile::BuildMeshWithHole(const CPointArray& hole)
{
    const int n = m_Points.GetSize();
    if (n < 3)
        return false;
    Contour contours[2];
    for (int i = 0; i < n; ++i)
        contours[0].vertices.push_back(SnapToZero(m_Points[i]));
    if (hole.GetSize() >= 3)
    {
        for (int i = 0; i < hole.GetSize(); ++i)
            contours[1].vertices.push_back(SnapToZero(hole[i]));
    }
    for (Contour& contour : contours)
    {
        for (const vector3df& p : contour.vertices)
            contour.flat.push_back({p.X, p.Z});
    }
    return BuildFromContours(contours, 2);
}

bool CTile::BuildMeshWithInset()
{
    const int n = m_Points.GetSize();
    if (n < 3)
        return false;
    // s: a quarter of the shortest edge; e_i: the edge's side vector in the plan.
    double s = 0.0;
    std::vector<vector3df> sides;
    for (int i = 0; i < n; ++i)
    {
        const vector3df d = m_Points[(i + 1) % n] - m_Points[i];
        const double quarter = d.getLength() / 4.0;
        s = i == 0 ? quarter : std::min(s, quarter);
        vector3df e(-d.Z, 0, d.X);
        if (e.getLength() != 0.0f)
            e.normalize();
        sides.push_back(e);
    }
    // The side vectors point inwards for an outline running anticlockwise in the x-z plane
    // (x to the right, z up); a clockwise outline would get its contour outside the polygon,
    // where the triangulation cannot take it.
    double area = 0.0;
    for (int i = 0; i < n; ++i)
    {
        const vector3df& a = m_Points[i];
        const vector3df& b = m_Points[(i + 1) % n];
        area += static_cast<double>(a.X) * b.Z - static_cast<double>(b.X) * a.Z;
    }
    const float step = static_cast<float>(area < 0.0 ? -s : s);

    Contour contours[2];
    for (int i = 0; i < n; ++i)
        contours[0].vertices.push_back(SnapToZero(m_Points[i]));
    contours[1].vertices.push_back(m_Points[0] + (sides[n - 1] + sides[0]) * step);
    for (int i = n - 1; i >= 1; --i)
        contours[1].vertices.push_back(m_Points[i] + (sides[i - 1] + sides[i]) * step);
    ProjectContours(contours, 2);
    // The face stays whole: the band between the two contours and the area inside the inner one
    // are both covered, so a wall or floor never shows a see-through middle.
    return BuildFromContours(contours, 2, true);
}

bool CTile::BuildFromContours(Contour* contours, int count, bool fillLast)
{
    std::vector<int> sizes;
    std::vector<CTriangulationPoint> flat;
    std::vector<vector3df> positions;
    for (int c = 0; c < count; ++c)
    {
        sizes.push_back(static_cast<int>(contours[c].flat.size()));
        flat.insert(flat.end(), contours[c].flat.begin(), contours[c].flat.end());
        positions.insert(positions.end(), contours[c].vertices.begin(), contours[c].vertices.end());
    }
    const std::size_t front = positions.size();
    const bool twoSided = m_FaceMode == ETileFaces::kBothSides;
    if (front * (twoSided ? 2 : 1) > kMaxVertices)
        return false;

    std::vector<CTriangleCorners> triangles;
    const bool onlyOutline =
        std::all_of(sizes.begin() + 1, sizes.end(), [](int size) { return size == 0; });
    const auto outline = std::span(flat).first(static_cast<std::size_t>(sizes[0]));
    const bool quad = !fillLast && onlyOutline && SplitConvexQuad(outline, triangles);
    if (!quad && TriangulatePolygon(sizes, flat, triangles) < 1)
        return false;
    if (fillLast && !AddInnerTriangles(sizes, flat, triangles))
        return false;
    for (const CTriangleCorners& t : triangles)
    {
        for (const int corner : t)
        {
            if (corner < 1 || corner > static_cast<int>(front))
                return false;
        }
    }

    vector3df normal = m_Normal;
    if (normal.getLength() != 0.0f)
        normal.normalize();
    double uMax, uMin, vMax, vMin;
    GetMappingExtents(uMax, uMin, vMax, vMin);

    auto& vertices = m_pMeshBuffer->Vertices;
    auto& indices = m_pMeshBuffer->Indices;
    // set_used keeps the storage, so a rebuild allocates only when the mesh grows; a new mesh
    // takes storage of its exact size at once instead of growing it piece by piece.
    vertices.set_used(0);
    indices.set_used(0);
    const irr::u32 sides = twoSided ? 2 : 1;
    const auto vertexCount = static_cast<irr::u32>(front * sides);
    const auto indexCount = static_cast<irr::u32>(triangles.size() * 3 * sides);
    if (vertices.allocated_size() < vertexCount)
        vertices.reallocate(vertexCount);
    if (indices.allocated_size() < indexCount)
        indices.reallocate(indexCount);
    for (const vector3df& p : positions)
    {
        const vector2df uv = TextureCoords(p, uMax, uMin, vMax, vMin);
        vertices.push_back(
            irr::video::S3DVertex2TCoords(p, normal, irr::video::SColor(0x00FFFFFF), uv, uv));
    }
    // The triangulation's corners read backwards turn every triangle to face the normal.
    for (auto t = triangles.rbegin(); t != triangles.rend(); ++t)
    {
        for (int k = 2; k >= 0; --k)
            indices.push_back(static_cast<irr::u16>((*t)[k] - 1));
    }

    irr::scene::IMeshManipulator* manipulator =
        SceneManager ? SceneManager->getMeshManipulator() : nullptr;
    if (manipulator)
        manipulator->recalculateNormals(m_pMeshBuffer, true);

    // The back face: its own vertices with the normals turned round and the triangles in the
    // other winding. Added after the normals are recalculated, which would otherwise average
    // front and back to nothing.
    if (twoSided)
    {
        for (std::size_t i = 0; i < front; ++i)
        {
            irr::video::S3DVertex2TCoords back = vertices[i];
            back.Normal = -back.Normal;
            vertices.push_back(back);
        }
        for (const CTriangleCorners& t : triangles)
        {
            for (int k = 0; k < 3; ++k)
                indices.push_back(static_cast<irr::u16>(t[k] - 1 + front));
        }
    }

    m_pMeshBuffer->BoundingBox.reset(vertices[0].Pos);
    for (irr::u32 i = 1; i < vertices.size(); ++i)
        m_pMeshBuffer->BoundingBox.addInternalPoint(vertices[i].Pos);
    m_pMeshBuffer->setDirty();
    TellWatcher();
    return true;
}

void CTile::GetMappingExtents(double& uMax, double& uMin, double& vMax, double& vMin) const
{
    auto pick = [](const vector3df& p, char axis) -> double {
        return axis == 'x' ? p.X : axis == 'y' ? p.Y : p.Z;
    };
    const char uAxis = m_bVerticalMapping != m_bMappingAxis ? 'x' : 'z';
    const char vAxis = m_bVerticalMapping ? 'y' : (m_bMappingAxis ? 'z' : 'x');

    // The value of largest and of smallest magnitude on each axis; ties keep the first found.
    auto extent = [&](char axis, double& largest, double& smallest)
    {
        largest = smallest = m_Points.GetSize() ? pick(m_Points[0], axis) : 0.0;
        for (int i = 1; i < m_Points.GetSize(); ++i)
        {
            const double value = pick(m_Points[i], axis);
            if (std::fabs(value) > std::fabs(largest))
                largest = value;
            if (std::fabs(value) < std::fabs(smallest))
                smallest = value;
        }
        if (largest == 0.0)
            largest = 1.0;
    };
    extent(uAxis, uMax, uMin);
    extent(vAxis, vMax, vMin);
}

vector2df CTile::TextureCoords(const vector3df& position, double uMax, double uMin, double vMax,
                               double vMin) const
{
    const double angle = m_dTextureAngle * std::numbers::pi / 180.0;
    const double x = position.X * std::cos(angle) - position.Z * std::sin(angle);
    const double z = position.X * std::sin(angle) + position.Z * std::cos(angle);
    const double y = position.Y;

    const bool uOnX = m_bVerticalMapping != m_bMappingAxis;
    const double w = uOnX ? x : z;
    double u = w == uMin ? 0.0 : w / uMax;
    double v;
    if (m_bVerticalMapping)
        v = y == vMax ? 0.0 : std::fabs(y - vMin - vMax) / vMax;
    else
        v = std::fabs((m_bMappingAxis ? z : x) - vMin - vMax) / vMax;
    if (m_bFlipU)
        u = 1.0 - u;
    if (m_bFlipV)
        v = 1.0 - v;
    return {static_cast<float>(m_dUScale * u), static_cast<float>(m_dVScale * v)};
}
