/*
 * Checks TriangulatePolygon on hand-picked shapes, on input it must refuse and on random simple
 * polygons. Triangulate joins a Polygon's outline and hole into one point list, and ExpectCovers
 * judges the result without caring how the polygon was cut: corner range, turn, total area and
 * sample points. Corner numbers count from 1 through the outline and then the hole, so both
 * functions have to join the points in the same order. Random shapes come from fixed seeds, so a
 * failing seed can be run again.
 */
#include "geometry/Triangulate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace
{

using Points = std::vector<CTriangulationPoint>;

// Either contour may turn either way; the checks take the hole's area without its sign.
struct Polygon
{
    Points outline;
    Points hole; // empty: no hole
};

// Counts the edges that a ray from p towards greater x crosses; an odd number means inside,
// whichever way the contour turns. For (5, 5) in Square(0, 0, 10) the edge at x = 10 flips the
// flag and the one at x = 0 does not, so the result is true.
bool InsideContour(const CTriangulationPoint& p, const Points& contour)
{
    bool inside = false;
    // j trails i by one and starts at the last point, which brings in the closing edge. For an
    // empty contour size() - 1 wraps around, but the loop body is not entered.
    for (std::size_t i = 0, j = contour.size() - 1; i < contour.size(); j = i++)
    {
        const auto& a = contour[i];
        const auto& b = contour[j];
        // The first test passes only edges with one end above p.y and one not, so a level edge is
        // skipped before b.y - a.y could divide by zero.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

// Twice the signed area of a, b, c: positive when they turn anticlockwise with y pointing up, zero
// when they lie on one line. (0, 0), (1, 0), (0, 1) gives 1.
double Cross(const CTriangulationPoint& a, const CTriangulationPoint& b,
             const CTriangulationPoint& c)
{
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// p must lie strictly on the same side of all three edges, so either turning direction works and a
// point on an edge counts as outside.
bool InsideTriangle(const CTriangulationPoint& p, const CTriangulationPoint& a,
                    const CTriangulationPoint& b, const CTriangulationPoint& c)
{
    const double d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    return (d1 > 0 && d2 > 0 && d3 > 0) || (d1 < 0 && d2 < 0 && d3 < 0);
}

int Triangulate(const Polygon& polygon, std::vector<CTriangleCorners>& triangles)
{
    Points all = polygon.outline;
    all.insert(all.end(), polygon.hole.begin(), polygon.hole.end());
    std::vector<int> sizes{static_cast<int>(polygon.outline.size())};
    // An empty hole is left out of the sizes instead of being passed as a zero.
    if (!polygon.hole.empty())
        sizes.push_back(static_cast<int>(polygon.hole.size()));
    return TriangulatePolygon(sizes, all, triangles);
}

// The triangles cover the polygon exactly: numbers in range, every triangle turning as the
// outline does, their areas adding up to the polygon's, and sample points lying in exactly one
// triangle when inside the polygon and in none when outside.
void ExpectCovers(const Polygon& polygon, const std::vector<CTriangleCorners>& triangles,
                  unsigned seed)
{
    Points all = polygon.outline;
    all.insert(all.end(), polygon.hole.begin(), polygon.hole.end());
    // The sign is kept: it tells the outline's turning direction to the check on each triangle.
    const double outlineArea = SignedDoubleArea(polygon.outline);
    const double holeArea = polygon.hole.empty() ? 0.0 : std::fabs(SignedDoubleArea(polygon.hole));
    // Square(0, 0, 10) with the hole Square(3, 3, 4) gives (200 - 32) / 2 = 84.
    const double expected = (std::fabs(outlineArea) - holeArea) / 2;

    double sum = 0.0;
    for (const auto& t : triangles)
    {
        for (int corner : t)
        {
            // A number out of range leaves the function here, before it could index outside the
            // joined points.
            ASSERT_GE(corner, 1);
            ASSERT_LE(corner, static_cast<int>(all.size()));
        }
        const double a = Cross(all[t[0] - 1], all[t[1] - 1], all[t[2] - 1]) / 2;
        // The product is positive only if both turn the same way; a triangle without area gives
        // zero and fails too.
        EXPECT_GT(a * outlineArea, 0.0) << "triangle turning against the outline";
        sum += std::fabs(a);
    }
    EXPECT_NEAR(sum, expected, 1e-7 * expected);

    double minX = 1e300, maxX = -1e300, minY = 1e300, maxY = -1e300;
    for (const auto& p : polygon.outline)
    {
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> xs(minX, maxX), ys(minY, maxY);
    // The area sum alone would miss an overlap that makes up for a gap, so each sample point
    // counts the triangles over it. The box around the outline also takes in notches, where no
    // triangle may lie.
    for (int k = 0; k < 200; ++k)
    {
        const CTriangulationPoint p{xs(random), ys(random)};
        const bool inside = InsideContour(p, polygon.outline) &&
                            (polygon.hole.empty() || !InsideContour(p, polygon.hole));
        int hits = 0;
        for (const auto& t : triangles)
            hits += InsideTriangle(p, all[t[0] - 1], all[t[1] - 1], all[t[2] - 1]) ? 1 : 0;
        ASSERT_EQ(hits, inside ? 1 : 0) << "sample point " << p.x << ", " << p.y;
    }
}

// Works on its own copy; the reversed order turns the contour the other way.
Points Reversed(Points points)
{
    std::reverse(points.begin(), points.end());
    return points;
}

// Anticlockwise with y pointing up, starting at the corner with the smallest coordinates.
Points Square(double x, double y, double size)
{
    return {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
}

struct ShapeCase
{
    std::string name;
    Polygon polygon;
};

TEST(TriangulatePolygonTest, CoversConvexConcaveAndHoledPolygons)
{
    const Points lShape{{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
    const Points comb{{0, 0}, {9, 0}, {9, 5}, {8, 5}, {8, 1}, {6, 1}, {6, 5}, {5, 5},
                      {5, 1}, {3, 1}, {3, 5}, {2, 5}, {2, 1}, {1, 1}, {1, 5}, {0, 5}};
    const std::vector<ShapeCase> cases = {
        {"triangle", {{{0, 0}, {1, 0}, {0, 1}}, {}}},
        {"square anticlockwise", {Square(0, 0, 100), {}}},
        {"square clockwise", {Reversed(Square(0, 0, 100)), {}}},
        {"L shape", {lShape, {}}},
        {"L shape clockwise", {Reversed(lShape), {}}},
        {"comb with deep notches", {comb, {}}},
        {"far from the origin", {Square(1e6, -2e6, 3), {}}},
        // A corner in the middle of a straight edge and a repeated corner are allowed.
        {"straight corner on an edge", {{{0, 0}, {2, 0}, {4, 0}, {4, 4}, {0, 4}}, {}}},
        {"repeated corner", {{{0, 0}, {4, 0}, {4, 0}, {4, 4}, {0, 4}}, {}}},
        {"square with clockwise hole", {Square(0, 0, 10), Reversed(Square(3, 3, 4))}},
        {"square with anticlockwise hole", {Square(0, 0, 10), Square(3, 3, 4)}},
        {"clockwise square with hole", {Reversed(Square(0, 0, 10)), Square(2, 5, 3)}},
        {"hole in the arm of an L",
         {{{0, 0}, {40, 0}, {40, 10}, {10, 10}, {10, 30}, {0, 30}}, Square(4, 20, 2)}},
        {"hole beside a notch", {comb, {{6.5, 0.2}, {7.5, 0.2}, {7.5, 0.8}, {6.5, 0.8}}}},
    };
    for (const ShapeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<CTriangleCorners> triangles;
        const int count = Triangulate(c.polygon, triangles);
        ASSERT_GT(count, 0);
        ASSERT_EQ(count, static_cast<int>(triangles.size()));
        // Without a hole n corners give at most n - 2 triangles; a hole adds two to that limit.
        // The square with a square hole may have 4 + 4 + 2 - 2 = 8. It is only an upper limit: the
        // square with a repeated corner has 5 points and a limit of 3, yet two triangles cover it.
        const int holeCorners = c.polygon.hole.empty() ? 0 : 2;
        EXPECT_LE(count, static_cast<int>(c.polygon.outline.size() + c.polygon.hole.size()) +
                             holeCorners - 2);
        ExpectCovers(c.polygon, triangles, 7);
    }
}

// Calls TriangulatePolygon directly, because the Triangulate helper drops an empty hole and would
// not pass the zero size.
TEST(TriangulatePolygonTest, TwoContoursWithAnEmptyHoleAreOnePolygon)
{
    const Points square = Square(0, 0, 5);
    std::vector<CTriangleCorners> triangles;
    const int sizes[] = {4, 0};
    ASSERT_EQ(TriangulatePolygon(sizes, square, triangles), 2);
    ExpectCovers({square, {}}, triangles, 3);
}

// Sizes and points are kept apart so that a case can make them disagree.
struct FailureCase
{
    std::string name;
    std::vector<int> sizes;
    Points points;
};

TEST(TriangulatePolygonTest, ReportsInputItCannotTriangulate)
{
    const Points square = Square(0, 0, 10);
    auto join = [](Points a, const Points& b)
    {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    // The last two outlines cross themselves but keep a net area (doubled: 8 and -4), so a test
    // for zero area alone would not refuse them.
    const std::vector<FailureCase> cases = {
        {"no contour", {}, {}},
        {"two points", {2}, {{0, 0}, {1, 1}}},
        {"sizes not matching the points", {5}, square},
        {"negative size", {4, -1}, square},
        {"all corners on one line", {4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
        {"point not finite", {4}, {{0, 0}, {1, 0}, {1, NAN}, {0, 1}}},
        {"point infinite", {4}, {{0, 0}, {INFINITY, 0}, {1, 1}, {0, 1}}},
        {"hole of two points", {4, 2}, join(square, {{2, 2}, {3, 3}})},
        {"hole outside", {4, 4}, join(square, Square(20, 20, 2))},
        {"hole without area", {4, 3}, join(square, {{2, 2}, {3, 3}, {4, 4}})},
        {"hole crossing the outline", {4, 4}, join(square, Square(8, 4, 4))},
        {"figure of eight", {6}, {{0, 0}, {4, 0}, {4, 4}, {6, 4}, {6, 2}, {0, 2}}},
        {"crossed quad", {4}, {{0, 0}, {4, 4}, {4, 0}, {0, 3}}},
    };
    for (const FailureCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts with a leftover triangle, so that finding the vector empty shows the failed call
        // cleared it.
        std::vector<CTriangleCorners> triangles{{1, 2, 3}};
        EXPECT_EQ(TriangulatePolygon(c.sizes, c.points, triangles), -1);
        EXPECT_TRUE(triangles.empty());
    }
}

// A star-shaped polygon around the origin, one corner per equal sector of the turn, so the
// origin lies inside and no point nearer than half the smallest radius is outside it. With
// rounding the corners fall on a grid, giving straight corners and many equal coordinates.
Points RandomStar(std::mt19937& random, int n, double minRadius, double maxRadius, bool round)
{
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_real_distribution<double> radius(minRadius, maxRadius);
    Points points;
    for (int k = 0; k < n; ++k)
    {
        // Corner k falls somewhere in sector k, so the angles rise and the star runs
        // anticlockwise. With n = 4, corner 1 lies between 90 and 180 degrees.
        const double a = (k + unit(random)) * 2 * std::numbers::pi / n;
        const double r = radius(random);
        CTriangulationPoint p{r * std::cos(a), r * std::sin(a)};
        if (round)
            p = {std::round(p.x), std::round(p.y)};
        // Drops a point equal to the one before it, as rounding can produce; the last is not
        // compared with the first.
        if (points.empty() || p.x != points.back().x || p.y != points.back().y)
            points.push_back(p);
    }
    return points;
}

// True only for a crossing inside both segments: a shared end, a touch or a common line makes a
// product zero and gives false.
bool SegmentsCross(const CTriangulationPoint& a, const CTriangulationPoint& b,
                   const CTriangulationPoint& c, const CTriangulationPoint& d)
{
    return Cross(a, b, c) * Cross(a, b, d) < 0 && Cross(c, d, a) * Cross(c, d, b) < 0;
}

// Compares each pair of edges that are not neighbours; unlike SegmentsCross it also counts a mere
// touch as a fault.
bool IsSimple(const Points& points)
{
    const std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i)
    {
        for (std::size_t j = i + 1; j < n; ++j)
        {
            const std::size_t i2 = (i + 1) % n, j2 = (j + 1) % n;
            // Neighbouring edges share a corner and would be reported as touching.
            if (j == i2 || i == j2)
                continue;
            const auto &a = points[i], &b = points[i2], &c = points[j], &d = points[j2];
            const double d1 = Cross(a, b, c), d2 = Cross(a, b, d);
            const double d3 = Cross(c, d, a), d4 = Cross(c, d, b);
            if (d1 * d2 <= 0 && d3 * d4 <= 0 && !(d1 == 0 && d2 == 0 && d3 == 0 && d4 == 0))
                return false;
            // Edges on one line collide only if their extents overlap: (0,0)-(1,0) and (2,0)-(3,0)
            // stay apart, since 1 < 2.
            if (d1 == 0 && d2 == 0 && std::max(a.x, b.x) >= std::min(c.x, d.x) &&
                std::max(c.x, d.x) >= std::min(a.x, b.x) &&
                std::max(a.y, b.y) >= std::min(c.y, d.y) &&
                std::max(c.y, d.y) >= std::min(a.y, b.y))
                return false;
        }
    }
    return true;
}

// Random points made into a simple polygon by undoing crossings (each undo shortens it).
Points RandomUntangled(std::mt19937& random, int n)
{
    std::uniform_real_distribution<double> coordinate(0.0, 100.0);
    Points points(static_cast<std::size_t>(n));
    for (auto& p : points)
        p = {coordinate(random), coordinate(random)};
    // An undo can create a crossing with an edge already looked at, so passes repeat until one
    // finds nothing. As the outline gets shorter each time, no order of the points comes back.
    for (bool changed = true; changed;)
    {
        changed = false;
        for (std::size_t i = 0; i < points.size(); ++i)
        {
            for (std::size_t j = i + 2; j < points.size(); ++j)
            {
                const std::size_t i2 = i + 1, j2 = (j + 1) % points.size();
                if (j2 == i)
                    continue;
                if (SegmentsCross(points[i], points[i2], points[j], points[j2]))
                {
                    // Reversing the points i2 to j replaces the two crossing edges by i-j and
                    // i2-j2. For (0,0), (4,4), (4,0), (0,4) it swaps the middle two and leaves a
                    // square.
                    std::reverse(points.begin() + static_cast<std::ptrdiff_t>(i2),
                                 points.begin() + static_cast<std::ptrdiff_t>(j) + 1);
                    changed = true;
                }
            }
        }
    }
    return points;
}

// Random simple polygons up to 500 corners, some with a hole, some with corners on a grid: each
// is covered exactly, and a second run gives the very same triangles.
TEST(TriangulatePolygonTest, RandomSimplePolygonsAreCoveredExactly)
{
    for (unsigned seed = 1; seed <= 60; ++seed)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        // Gives 3 to 500 corners.
        const int n = 3 + static_cast<int>(random() % 498);
        Polygon polygon;
        switch (seed % 4)
        {
        case 0:
            polygon.outline = RandomStar(random, n, 5.0, 100.0, false);
            break;
        case 1:
            // With at least 8 corners neighbours are less than 90 degrees apart, so the outline
            // stays 20 * cos 45 = 14.1 or more from the origin, clear of a hole reaching at most
            // 9.
            polygon.outline = RandomStar(random, std::max(n, 8), 20.0, 100.0, false);
            polygon.hole = Reversed(RandomStar(random, 3 + n / 10, 2.0, 9.0, false));
            break;
        case 2:
            // Rounding may make edges cross; only simple outlines are fed.
            do
                polygon.outline = RandomStar(random, 4 + n % 120, 30.0, 60.0, true);
            while (!IsSimple(polygon.outline));
            break;
        default:
            polygon.outline = RandomUntangled(random, 3 + n % 60);
            break;
        }
        // Seeds 5, 13, 21 and so on also satisfy seed % 4 == 1, so it is star outlines with a hole
        // that get tested in both directions.
        if (seed % 8 == 5)
            polygon.outline = Reversed(polygon.outline);

        std::vector<CTriangleCorners> first, second;
        const int count = Triangulate(polygon, first);
        ASSERT_EQ(Triangulate(polygon, second), count);
        EXPECT_EQ(first, second);
        // These polygons are all simple, so giving up on one would be a fault too.
        ASSERT_GT(count, 0);
        ExpectCovers(polygon, first, seed);
    }
}

} // namespace
