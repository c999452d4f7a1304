/*
 * Computes camera moves from mouse and wheel input; each result depends on the arguments alone.
 */
#include "CameraMath.h"

using irr::core::vector3df;

double WheelZoomAmount(int delta, double speedFactor)
{
    // Integer division: a delta of 120 gives 10, one of 11 gives 0.
    return static_cast<double>(delta / 12) * speedFactor;
}

tagCameraPlace PanCamera(const tagCameraPlace& camera, int dx, int dy, bool in3D)
{
    vector3df direction = camera.target - camera.position;
    direction.normalize();
    const vector3df angles = direction.getHorizontalAngle();
    const float pitch = angles.X;
    const float yaw = angles.Y;
    vector3df up = camera.up;
    up.normalize();
    // Near vertical, an upright up vector is almost parallel to direction, and the cross product
    // below would shrink towards zero.
    if (in3D && pitch > 80.0f)
    {
        // Looking (nearly) straight down: "up" on the screen is the view's heading.
        up = vector3df(0, 0, -1);
        up.rotateXZBy(yaw, vector3df(0, 0, 0));
        up.normalize();
    }
    vector3df right = direction.crossProduct(up);
    right.normalize();
    const vector3df shift = right * static_cast<float>(dx) + up * static_cast<float>(dy);
    return {camera.position - shift, camera.target - shift, camera.up};
}

vector3df OrbitCamera(const vector3df& position, const vector3df& target, int dx, int dy)
{
    vector3df direction = target - position;
    direction.normalize();
    const float yaw = direction.getHorizontalAngle().Y;
    const double turn = 0.1 * dy;
    vector3df moved = position;
    // Tilts in the vertical plane nearest the view direction; opposite quarters take opposite
    // signs, so dy tilts alike from either side.
    if (yaw >= 315.0f || yaw < 45.0f)
        moved.rotateYZBy(turn, target);
    else if (yaw < 135.0f)
        moved.rotateXYBy(-turn, target);
    else if (yaw < 225.0f)
        moved.rotateYZBy(-turn, target);
    else
        moved.rotateXYBy(turn, target);
    // Looking up reads as 270 or more, so this test refuses it too; the turn below still applies.
    if ((target - moved).getHorizontalAngle().X > 89.0f)
        moved = position;
    moved.rotateXZBy(0.1 * dx, target);
    return moved;
}
