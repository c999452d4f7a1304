/*
 * Marks screen pixels box by box in a byte map, so the answer for a box depends on those passed
 * before it.
 */
#include "plan/CoveredPixels.h"

#include <cstring>

CCoveredPixels::CCoveredPixels(const irr::core::dimension2du& screen)
    : m_Screen(0, 0, static_cast<int>(screen.Width), static_cast<int>(screen.Height)),
      m_Covered(static_cast<std::size_t>(screen.Width) * screen.Height, 0)
{
}

bool CCoveredPixels::Cover(const irr::core::recti& box)
{
    irr::core::recti shown = box;
    shown.clipAgainst(m_Screen);
    const int width = shown.getWidth();
    if (width <= 0 || shown.getHeight() <= 0)
        return false;
    bool shows = false;
    for (int y = shown.UpperLeftCorner.Y; y < shown.LowerRightCorner.Y; ++y)
    {
        // Clipping keeps this inside the map: on a screen 10 wide, x = 2 and y = 3 start at byte
        // 32.
        std::uint8_t* row = m_Covered.data() +
                            static_cast<std::size_t>(y) * static_cast<std::size_t>(m_Screen.getWidth()) +
                            static_cast<std::size_t>(shown.UpperLeftCorner.X);
        if (std::memchr(row, 0, static_cast<std::size_t>(width)))
        {
            // No early return here, as the remaining rows must be marked too.
            shows = true;
            std::memset(row, 1, static_cast<std::size_t>(width));
        }
    }
    return shows;
}
