// The side of a door: the corner of its plan outline its leaf is hinged at and the face of the
// wall it opens beyond. A door's outline runs H (corner 0: its start on the wall's base line),
// M (1: its end on the base line), R (2: its end on the far face), S (3: its start on the far
// face). The numbers are those a project stores as the door's "Side".
#pragma once

#include "archive/EngineHeaders.h"

class CCircle;

enum class EDoorSide
{
    kNone = -1,     // a window; a door placed in 3D, or without a plan symbol
    kEndFar = 0,    // hinged at R, opening beyond the far face
    kStartFar = 1,  // hinged at S, opening beyond the far face
    kStartBase = 2, // hinged at H, opening beyond the base line
    kEndBase = 3,   // hinged at M, opening beyond the base line
};

// The side the plan's placing tool shows first when its caller gives none.
constexpr EDoorSide kPlacingStartSide = EDoorSide::kEndBase;

// The side a stored number names; kNone for a number that is not one of the four.
EDoorSide DoorSideOfNumber(int number);
// The number a project stores for the side; -1 for none.
int DoorSideNumber(EDoorSide side);

// Makes the arc the swing of a door of the side, as the plan draws it while the door is placed
// and once it stands: a 30-degree sector about the hinge corner of the outline corners (H, M, R,
// S), of the door's width, from the closed leaf along the wall. False, the arc untouched, for
// kNone.
bool ShapeDoorSwing(CCircle& arc, EDoorSide side, const irr::core::vector3df (&corners)[4],
                    double width);
