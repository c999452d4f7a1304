/*
 * Checks numbers against the limits of a room and brings them within those limits. The Is and
 * Reduce functions report a bad value to their caller, while the Bounded ones replace it with one
 * that can be written.
 */
#include "arch/RoomBounds.h"

#include "units/OrnelUnit.h"

#include <algorithm>
#include <cmath>

double GetRoomLimit()
{
    return 1000.0 * GetMeterToUnit();
}

bool IsRoomCoordinate(double value)
{
    return std::isfinite(value) && std::fabs(value) <= GetRoomLimit();
}

bool IsRoomPoint(const irr::core::vector3df& point)
{
    return IsRoomCoordinate(point.X) && IsRoomCoordinate(point.Y) && IsRoomCoordinate(point.Z);
}

bool IsRoomSize(double value)
{
    return IsRoomCoordinate(value) && value > 0.0;
}

bool ReduceRoomAngle(double angle, double& reduced)
{
    if (!std::isfinite(angle))
        return false;
    // fmod keeps the sign of the angle, so -90 stays -90 and becomes 270 below; 725 gives 5.
    double turned = std::fmod(angle, 360.0);
    if (turned < 0.0)
        turned += 360.0;
    // A tiny negative angle comes out of fmod as 360 after the addition.
    reduced = turned >= 360.0 ? 0.0 : turned;
    return true;
}

bool ReduceRoomAngles(irr::core::vector3df& angles)
{
    // All three are reduced into locals first, so one bad angle leaves the vector untouched.
    double x = 0, y = 0, z = 0;
    if (!ReduceRoomAngle(angles.X, x) || !ReduceRoomAngle(angles.Y, y) ||
        !ReduceRoomAngle(angles.Z, z))
        return false;
    angles.set(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
    return true;
}

double BoundedRoomValue(double value)
{
    // Caught before the clamp, which would hand a NaN back; an infinite value ends at the limit.
    if (std::isnan(value))
        return 0.0;
    const double limit = GetRoomLimit();
    return std::clamp(value, -limit, limit);
}

irr::core::vector3df BoundedRoomPoint(const irr::core::vector3df& point)
{
    return irr::core::vector3df(static_cast<float>(BoundedRoomValue(point.X)),
                                static_cast<float>(BoundedRoomValue(point.Y)),
                                static_cast<float>(BoundedRoomValue(point.Z)));
}
