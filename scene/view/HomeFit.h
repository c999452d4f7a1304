// The height of the default 3D placement over a room: the camera stands a little to +x of a
// point over the room's middle and looks at a point straight below that point, so the view is
// tilted slightly; the height is the least at which the room's walls, seen at their tops, lie
// inside the view of the given size with a few pixels to spare.
#pragma once

// The room's outer extent at the wall tops, measured from the point the camera stands over.
struct SHomeFitExtent
{
    double minX = 0, maxX = 0; // towards the view's top (-x) and bottom (+x)
    double minZ = 0, maxZ = 0; // towards the view's left and right
};

struct SHomeFitView
{
    double side = 10;          // the camera's offset to +x of the point it stands over
    double drop = 300;         // how far below that point it looks
    double fieldOfView = 0.75; // vertical, radians
    int width = 0, height = 0; // the view's size in pixels
    int spare = 4;             // pixels left free at each edge
};

// The height above the wall tops; the extent alone (a view without a size is taken as square).
double HomeHeightAboveTops(const SHomeFitExtent& extent, const SHomeFitView& view);
