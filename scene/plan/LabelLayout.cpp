#include "plan/LabelLayout.h"

#include <cmath>

namespace
{
// Pixels kept free between two labels side by side, and between two one above the other (the
// plan's rows of dimensions stand about a box's height apart).
constexpr int kGapX = 4;
constexpr int kGapY = 2;
} // namespace

void CLabelLayout::StartFrame(unsigned frame)
{
    if (frame == m_nFrame)
        return;
    m_Boxes.clear();
    m_nFrame = frame;
}

bool CLabelLayout::IsFree(const irr::core::recti& box) const
{
    for (const irr::core::recti& taken : m_Boxes)
    {
        // Boxes closer than a small gap count as overlapping: two boxes side by side read as
        // one label.
        if (box.UpperLeftCorner.X < taken.LowerRightCorner.X + kGapX &&
            taken.UpperLeftCorner.X < box.LowerRightCorner.X + kGapX &&
            box.UpperLeftCorner.Y < taken.LowerRightCorner.Y + kGapY &&
            taken.UpperLeftCorner.Y < box.LowerRightCorner.Y + kGapY)
            return false;
    }
    return true;
}

irr::core::recti CLabelLayout::Place(const irr::core::recti& box, irr::core::vector2df along,
                                     int reach)
{
    irr::core::recti placed = box;
    if (!IsFree(box) && along.getLength() > 0.0f)
    {
        along.normalize();
        for (int step = 1; step <= reach; ++step)
        {
            bool found = false;
            for (const int sign : {1, -1})
            {
                const irr::core::position2di shift(
                    static_cast<int>(std::lround(along.X * static_cast<float>(sign * step))),
                    static_cast<int>(std::lround(along.Y * static_cast<float>(sign * step))));
                const irr::core::recti moved(box.UpperLeftCorner + shift,
                                             box.LowerRightCorner + shift);
                if (IsFree(moved))
                {
                    placed = moved;
                    found = true;
                    break;
                }
            }
            if (found)
                break;
        }
    }
    m_Boxes.push_back(placed);
    return placed;
}
