// Triangulation of flat polygons with holes: the one geometric kernel under every surface the
// scene builds. Deterministic: the same input always gives the same triangles.
#pragma once

#include "PlatformApi.h"

#include <array>
#include <span>
#include <vector>

struct CTriangulationPoint
{
    double x = 0.0;
    double y = 0.0;
};

// Three point numbers counted from 1 (the first point of the first contour is 1).
using CTriangleCorners = std::array<int, 3>;

// Splits a simple polygon into triangles. contourSizes gives the point count of each contour:
// the first is the polygon's outline, every further one a hole lying inside it (a contour of
// size 0 stands for no hole). points holds the contours one after another, the outline first;
// either contour may run either way round. Each triangle turns the same way as the outline.
//
// Returns the triangle count (triangles is replaced), or -1 with triangles empty when the input
// cannot be triangulated: no contour, sizes that do not add up to the point count, an outline
// or hole of fewer than 3 points or of no area, a point that is not finite, a hole outside the
// outline, or edges that cross so that the triangles would not cover the polygon exactly.
// Points on a straight stretch of an edge and repeated points may be left out of every triangle.
VLCR_PLATFORM_API int TriangulatePolygon(std::span<const int> contourSizes,
                                         std::span<const CTriangulationPoint> points,
                                         std::vector<CTriangleCorners>& triangles);

// Twice the signed area of a closed contour: positive when it runs anticlockwise (x to the
// right, y up).
VLCR_PLATFORM_API double SignedDoubleArea(std::span<const CTriangulationPoint> contour);
