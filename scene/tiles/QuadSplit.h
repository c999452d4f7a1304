// The quick split of the commonest tile outline, a convex four-corner one, into two triangles.
#pragma once

#include "geometry/Triangulate.h"

#include <span>
#include <vector>

// For four finite points whose every corner turns the same way (no straight, repeated or
// inward corner) replaces triangles with the two TriangulatePolygon gives for them, corner for
// corner, and returns true; otherwise returns false and leaves triangles alone.
bool SplitConvexQuad(std::span<const CTriangulationPoint> points,
                     std::vector<CTriangleCorners>& triangles);
