#include "plan/LabelLayout.h"

#include <algorithm>
#include <cmath>

namespace
{
// Pixels kept free between two labels side by side, and between two one above the other (the
// plan's rows of dimensions stand about a box's height apart).
constexpr int kGapX = 4;
constexpr int kGapY = 2;
// The rows out from its line a label may stand on before it goes further along the line.
constexpr int kRowsOut = 2;

using irr::core::position2di;
using irr::core::recti;
using irr::core::vector2df;

bool BoxesTouch(const recti& a, const recti& b)
{
    // Boxes closer than a small gap count as overlapping: two boxes side by side read as one
    // label.
    return a.UpperLeftCorner.X < b.LowerRightCorner.X + kGapX &&
           b.UpperLeftCorner.X < a.LowerRightCorner.X + kGapX &&
           a.UpperLeftCorner.Y < b.LowerRightCorner.Y + kGapY &&
           b.UpperLeftCorner.Y < a.LowerRightCorner.Y + kGapY;
}

// True when the segment p..q has a point inside the box (edges included): the segment clipped
// to the box's four sides keeps a part.
bool SegmentMeetsBox(vector2df p, vector2df q, const recti& box)
{
    const float left = static_cast<float>(box.UpperLeftCorner.X);
    const float right = static_cast<float>(box.LowerRightCorner.X);
    const float top = static_cast<float>(box.UpperLeftCorner.Y);
    const float bottom = static_cast<float>(box.LowerRightCorner.Y);
    const vector2df d = q - p;
    float t0 = 0.0f, t1 = 1.0f;
    // Each side: the segment's part on the inner side of d.t * s <= r.
    const float s[4] = {-d.X, d.X, -d.Y, d.Y};
    const float r[4] = {p.X - left, right - p.X, p.Y - top, bottom - p.Y};
    for (int k = 0; k < 4; ++k)
    {
        if (s[k] == 0.0f)
        {
            if (r[k] < 0.0f)
                return false;
            continue;
        }
        const float t = r[k] / s[k];
        if (s[k] < 0.0f)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

bool InsideOutline(vector2df point, const std::vector<position2di>& outline)
{
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
    {
        const vector2df a(static_cast<float>(outline[i].X), static_cast<float>(outline[i].Y));
        const vector2df b(static_cast<float>(outline[j].X), static_cast<float>(outline[j].Y));
        if ((a.Y > point.Y) != (b.Y > point.Y) &&
            point.X < (b.X - a.X) * (point.Y - a.Y) / (b.Y - a.Y) + a.X)
            inside = !inside;
    }
    return inside;
}

// True when the box, grown by the gaps, meets one of the outline's lines or lies inside it.
bool BoxMeetsOutline(const recti& box, const std::vector<position2di>& outline)
{
    if (outline.empty())
        return false;
    const recti grown(box.UpperLeftCorner - position2di(kGapX, kGapY),
                      box.LowerRightCorner + position2di(kGapX, kGapY));
    for (std::size_t i = 0; i < outline.size(); ++i)
    {
        const position2di a = outline[i], b = outline[(i + 1) % outline.size()];
        if (SegmentMeetsBox(vector2df(static_cast<float>(a.X), static_cast<float>(a.Y)),
                            vector2df(static_cast<float>(b.X), static_cast<float>(b.Y)), grown))
            return true;
    }
    const position2di centre = box.getCenter();
    return InsideOutline(vector2df(static_cast<float>(centre.X), static_cast<float>(centre.Y)),
                         outline);
}
} // namespace

void CLabelLayout::StartFrame(unsigned frame)
{
    if (frame == m_nFrame)
        return;
    m_Boxes.clear();
    m_Lines.clear();
    m_KeptOff.clear();
    m_nFrame = frame;
}

void CLabelLayout::KeepOff(std::vector<position2di> outline)
{
    if (!outline.empty())
        m_KeptOff.push_back(std::move(outline));
}

bool CLabelLayout::IsFree(const recti& box, const std::vector<recti>& boxes) const
{
    for (const recti& taken : boxes)
        if (BoxesTouch(box, taken))
            return false;
    for (const std::vector<position2di>& outline : m_KeptOff)
        if (BoxMeetsOutline(box, outline))
            return false;
    return true;
}

recti CLabelLayout::Place(const recti& box, const SLabelLine& line, int reach)
{
    recti placed = box;
    vector2df along(static_cast<float>(line.to.X - line.from.X),
                    static_cast<float>(line.to.Y - line.from.Y));
    const float length = along.getLength();
    if (!IsFree(box, m_Boxes) && length > 0.0f)
    {
        along /= length;
        // Across the line, on the side the dimension stands off its points (either side when
        // it names none).
        vector2df across = line.outward - along * line.outward.dotProduct(along);
        if (across.getLength() < 1e-3f)
            across = vector2df(-along.Y, along.X);
        across.normalize();
        const float width = static_cast<float>(box.getWidth());
        const float height = static_cast<float>(box.getHeight());
        const float row =
            std::fabs(across.X) * (width + kGapX) + std::fabs(across.Y) * (height + kGapY);
        const float boxLength = std::fabs(along.X) * width + std::fabs(along.Y) * height;
        const int near = std::min(reach, static_cast<int>(std::ceil(length / 2 + boxLength)));

        // Only the boxes within the reach of every place tried can be met: along a line across
        // or down the screen, the band of its rows (a plan of many units holds many labels).
        recti sweep = box;
        for (const int shift : {-reach, reach})
            for (const int rowIndex : {0, kRowsOut})
            {
                const vector2df offset = along * static_cast<float>(shift) +
                                         across * (row * static_cast<float>(rowIndex));
                const position2di move(static_cast<int>(std::floor(offset.X)),
                                       static_cast<int>(std::floor(offset.Y)));
                sweep.addInternalPoint(box.UpperLeftCorner + move);
                sweep.addInternalPoint(box.LowerRightCorner + move + position2di(1, 1));
            }
        std::vector<recti> nearBoxes;
        for (const recti& taken : m_Boxes)
            if (BoxesTouch(sweep, taken))
                nearBoxes.push_back(taken);

        bool found = false;
        const auto tryAt = [&](int shift, int rowIndex)
        {
            if (found)
                return;
            const vector2df offset =
                along * static_cast<float>(shift) + across * (row * static_cast<float>(rowIndex));
            const position2di move(static_cast<int>(std::lround(offset.X)),
                                   static_cast<int>(std::lround(offset.Y)));
            const recti moved(box.UpperLeftCorner + move, box.LowerRightCorner + move);
            if (IsFree(moved, nearBoxes))
            {
                placed = moved;
                found = true;
            }
        };
        // Each row in turn within the line's bounds, its own row first.
        for (int rowIndex = 0; rowIndex <= kRowsOut && !found; ++rowIndex)
        {
            if (rowIndex > 0)
                tryAt(0, rowIndex);
            for (int step = 1; step <= near && !found; ++step)
            {
                tryAt(step, rowIndex);
                tryAt(-step, rowIndex);
            }
        }
        for (int step = near + 1; step <= reach && !found; ++step)
            for (int rowIndex = 0; rowIndex <= kRowsOut; ++rowIndex)
            {
                tryAt(step, rowIndex);
                tryAt(-step, rowIndex);
            }
    }
    m_Boxes.push_back(placed);
    m_Lines.push_back(line);
    return placed;
}
