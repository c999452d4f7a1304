#include "arch/DoorSide.h"

#include "plan/Circle.h"

namespace
{
// How a side's swing is drawn: about which outline corner, the closed leaf along the wall's
// direction (H to M) or against it, and which way the leaf opens from there.
struct SDoorSwing
{
    int hinge;    // the outline corner, 0 to 3 (H, M, R, S)
    double reach; // the radius in door widths: +1 along H to M, -1 against
    double sweep; // degrees
};

// Indexed by the side's number.
constexpr SDoorSwing kSwings[4] = {{2, -1, 30}, {3, 1, -30}, {0, 1, 30}, {1, -1, -30}};
} // namespace

EDoorSide DoorSideOfNumber(int number)
{
    return number >= 0 && number <= 3 ? static_cast<EDoorSide>(number) : EDoorSide::kNone;
}

int DoorSideNumber(EDoorSide side)
{
    return static_cast<int>(side);
}

bool ShapeDoorSwing(CCircle& arc, EDoorSide side, const irr::core::vector3df (&corners)[4],
                    double width)
{
    const int number = DoorSideNumber(side);
    if (number < 0 || number > 3)
        return false;
    const SDoorSwing& swing = kSwings[number];
    arc.m_dRadius = swing.reach * width;
    arc.BuildSector(swing.sweep);
    arc.setRotation((corners[1] - corners[0]).normalize().getHorizontalAngle());
    arc.setPosition(corners[swing.hinge]);
    return true;
}
