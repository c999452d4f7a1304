// Mitres where two molding pieces of a run meet.
#pragma once

#include "archive/EngineHeaders.h"

// The turn between two pieces: the second piece's perpendicular angle minus the first's
// (degrees), brought into (−180, 180] so that a quarter turn is ±90 whichever way the angles
// wrap.
double MitreTurn(double perpendicularAngleFirst, double perpendicularAngleSecond);
// The horizontal angle (degrees, 0 to 360) of the plan perpendicular (d.z, 0, −d.x) of the
// piece's direction.
double PerpendicularAngle(const irr::core::vector3df& start, const irr::core::vector3df& end);
