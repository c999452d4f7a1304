// What the view shows: the 3D view or the plan. The mode decides which of the view manager's two
// devices renders, is picked in and takes the view's new size; the top bar's 2D/3D switch, the
// view's commands and the tools read and set it. The numbers are the modes' own since the
// first version; nothing stores them.
#pragma once

enum class EViewMode : int
{
    k3D = 0,   // the 3D device, seen through the perspective cameras
    kPlan = 1, // the 2D device, its camera looking straight down on the plan grid
};

// The slot of the mode's device among the view manager's per-device members.
inline int DeviceSlot(EViewMode mode)
{
    return mode == EViewMode::k3D ? 0 : 1;
}
