// The limits of what a room may hold. Every coordinate lies within 1 km of the origin and every
// size lies above 0 and within 1 km, both in drawing units (so the limit follows the drawing
// units per metre); angles are finite and kept in [0, 360). Rooms read from projects are held
// to these limits entity by entity, and the writers keep to them, so no number of a project
// grows past a few digits and the view's fit of the room stays finite.
#pragma once

#include "archive/EngineHeaders.h"

// Walls are eight points (footprint and top), pillars their four footprint points.
inline constexpr int kRoomWallPoints = 8;
inline constexpr int kRoomPillarPoints = 4;
inline constexpr int kRoomOpeningPoints = 4;
// A floor outline or a wizard profile with more points is not a room's floor.
inline constexpr int kMaxRoomOutlinePoints = 10000;

// 1000 metres in drawing units.
double GetRoomLimit();
// Finite and within the limit either side of 0.
bool IsRoomCoordinate(double value);
bool IsRoomPoint(const irr::core::vector3df& point);
// Finite, above 0 and within the limit.
bool IsRoomSize(double value);
// The angle turned into [0, 360); false, leaving reduced, for an angle that is not finite.
bool ReduceRoomAngle(double angle, double& reduced);
bool ReduceRoomAngles(irr::core::vector3df& angles);
// What a writer puts down for a value: the value itself within the limit, the limit beyond it
// and 0 for a value that is not a number.
double BoundedRoomValue(double value);
irr::core::vector3df BoundedRoomPoint(const irr::core::vector3df& point);
