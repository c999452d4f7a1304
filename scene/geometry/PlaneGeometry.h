// Helpers on points, vectors and lines of the scene, where y is up and the plan is the x-z
// plane: a horizontal perpendicular, rounding of vectors and angles, the extent of a point
// list, the crossing of two plan lines, 2D coordinates in a plane, a polygon's turning sense and the distance to a wall's sides.
#pragma once

#include "Collections.h"
#include "archive/EngineHeaders.h"

using CPointArray = CArray<irr::core::vector3df>;

// A line of the plan: a point and a direction.
struct CLine2D
{
    double x = 0.0;
    double y = 0.0;
    double dx = 0.0;
    double dy = 0.0;
};

// (z, 0, -x); (y, x, 0) when x and z are both smaller than 1/64. Not normalised.
irr::core::vector3df PerpendicularXZ(const irr::core::vector3df& v);

// Components smaller than 0.001 become 0, then each is rounded to 3 decimals.
void RoundVector3(irr::core::vector3df& v);
irr::core::vector3df MakeRoundedVector(float x, float y, float z, int decimals);

// Degrees rounded to a whole number and brought into [0, 360).
float NormalizeAngle(float degrees);
// Each angle by NormalizeAngle, then the vector rounded to 3 decimals.
void NormalizeRotation(irr::core::vector3df& rotation);

// The extent of the points in the plan. With no points the largest values stay at the lowest
// double and the smallest at the largest.
void GetBoundsXZ(const CPointArray& points, double& maxZ, double& minZ, double& minX, double& maxX);

// The crossing point of two infinite lines; false, with the point untouched, when they are
// parallel.
bool IntersectLines2D(const CLine2D& first, const CLine2D& second, double& x, double& y);

// The coordinates of the point's projection on the plane in the plane's frame: first axis
// PerpendicularXZ of the normal, second axis that axis crossed with the normal, origin the
// plane's point nearest the world origin. False, with the output untouched, for a zero normal.
bool PointToPlaneCoords(const irr::core::plane3df& plane, const irr::core::vector3df& point,
                        irr::core::vector2df& coords);

// True when more corners of the polygon turn against the normal than with it; a corner turns
// with the normal when the cross product of its incoming and outgoing edges points along it.
// In the plan with the normal (0, 1, 0), a polygon running from +x towards +z is reversed.
// Two corners, or corners on one line, give false.
bool IsWindingReversed(const CPointArray& corners, const irr::core::vector3df& normal);

// The distance from point to the nearer long side of a four-corner outline (corners 0 to 1 and 3
// to 2, each moved by frame); closest, when given, gets the nearest point on that side. The
// outline must have at least four corners.
float DistanceToLongSides(const CPointArray& corners, const irr::core::matrix4& frame,
                          const irr::core::vector3df& point, irr::core::vector3df* closest);
