// The camera moves of the view's mouse, as plain arithmetic on the camera's position, target
// and up vector. Angles are the engine's: yaw about the vertical in [0, 360), pitch 0 looking
// level, up to 90 looking straight down, from 270 upwards when looking up.
#pragma once

#include "archive/EngineHeaders.h"

struct tagCameraPlace
{
    irr::core::vector3df position;
    irr::core::vector3df target;
    irr::core::vector3df up;
};

// The zoom of a wheel message: (delta / 12, truncated towards zero) times the speed factor.
double WheelZoomAmount(int delta, double speedFactor);

// Pans by the mouse's move (dx = last x - x, dy = last y - y, in pixels): position and target
// move together, one drawing unit per pixel, across the view. In the 3D view a camera looking
// down more steeply than 80 degrees pans along the ground as seen from above.
tagCameraPlace PanCamera(const tagCameraPlace& camera, int dx, int dy, bool in3D);

// Orbits the position about the target by the mouse's move: 0.1 degree per pixel, up and down
// first (refused when the camera would look down more steeply than 89 degrees or look up at
// all), then around the vertical.
irr::core::vector3df OrbitCamera(const irr::core::vector3df& position,
                                 const irr::core::vector3df& target, int dx, int dy);
