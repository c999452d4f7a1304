#include "view/HomeFit.h"

#include <algorithm>
#include <cmath>

// With the camera at (s, d, 0) over the origin of the extent (s the side offset, d the height
// above the tops) looking at (0, d - drop, 0) with up (0, 1, 0), the view's right is +z and
// its top is nearly -x. A top point (u, 0, v) lies, in the camera's frame scaled by
// n = |(s, drop)|, at right v * n, up (-drop u + drop s - s d) and depth (-s u + s^2 + drop d).
// It is inside the view when |right| <= th depth and |up| <= tv depth, th and tv the tangents
// of the half fields across and up; each edge then gives a least d, linear in the extent.
double HomeHeightAboveTops(const SHomeFitExtent& extent, const SHomeFitView& view)
{
    const double s = view.side;
    const double drop = view.drop;
    const double half = std::tan(view.fieldOfView / 2);
    const double w = view.width > 0 && view.height > 0 ? view.width : 1;
    const double h = view.width > 0 && view.height > 0 ? view.height : 1;
    const double spare = view.width > 0 && view.height > 0 ? view.spare : 0;
    const double tv = half * std::max(0.0, 1 - 2 * spare / h);
    const double th = half * (w / h) * std::max(0.0, 1 - 2 * spare / w);
    const double n = std::sqrt(s * s + drop * drop);

    // The bottom edge (+x) is nearest to the camera's foot and the tilt pushes it down.
    const double bottom = (extent.maxX - s) * (drop + tv * s) / (drop * tv - s);
    const double top = (-extent.minX + s) * (drop - tv * s) / (drop * tv + s);
    // Across, the corners on the bottom edge stand nearest and so spread widest.
    const double across = std::max(-extent.minZ, extent.maxZ);
    const double sides = (across * n / th + s * extent.maxX - s * s) / drop;
    return std::max({bottom, top, sides, 0.0});
}
