// What every display test that draws with the engine shares: a written picture read back to
// check its pixels, and the drivers a view test runs on. Kept free of the room and its data so
// that a test of the bare view can use it too.
#pragma once

#include "archive/EngineHeaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>

namespace roomtest
{
// True when every channel of a is within tolerance of b's; alpha is not compared, as a picture
// file may store none.
inline bool ColorNear(irr::video::SColor a, irr::video::SColor b, int tolerance)
{
    return std::abs(static_cast<int>(a.getRed()) - static_cast<int>(b.getRed())) <= tolerance &&
           std::abs(static_cast<int>(a.getGreen()) - static_cast<int>(b.getGreen())) <= tolerance &&
           std::abs(static_cast<int>(a.getBlue()) - static_cast<int>(b.getBlue())) <= tolerance;
}

// A picture read back from its file by the engine. A pixel outside the picture reads as
// transparent black, as the engine's images give it.
class CPicture
{
public:
    CPicture(irr::video::IVideoDriver* driver, const std::string& path)
        : m_pImage(driver->createImageFromFile(path.c_str()))
    {
    }
    ~CPicture()
    {
        if (m_pImage)
            m_pImage->drop();
    }
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    bool IsLoaded() const { return m_pImage != nullptr; }
    irr::core::dimension2du Size() const { return m_pImage->getDimension(); }
    irr::video::SColor At(irr::core::position2di p) const { return m_pImage->getPixel(p.X, p.Y); }
    // The count of pixels in a box around p whose colour is within tolerance of color.
    int CountNear(irr::core::position2di p, irr::video::SColor color, int radius,
                  int tolerance) const
    {
        int count = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
                count += ColorNear(At({p.X + dx, p.Y + dy}), color, tolerance);
        return count;
    }
    // True when a pixel within radius of p has the colour.
    bool Near(irr::core::position2di p, irr::video::SColor color, int radius = 1,
              int tolerance = 12) const
    {
        return CountNear(p, color, radius, tolerance) > 0;
    }
    // The darkest pixel's brightness in a box (its lower right corner left out).
    int Darkest(const irr::core::recti& box) const
    {
        int darkest = 255;
        for (int y = box.UpperLeftCorner.Y; y < box.LowerRightCorner.Y; ++y)
            for (int x = box.UpperLeftCorner.X; x < box.LowerRightCorner.X; ++x)
                darkest = std::min(darkest, static_cast<int>(At({x, y}).getLuminance()));
        return darkest;
    }

private:
    irr::video::IImage* m_pImage;
};

struct DriverCase
{
    const char* name;
    irr::video::E_DRIVER_TYPE type;
};

inline void PrintTo(const DriverCase& driver, std::ostream* out)
{
    *out << driver.name;
}

// The driver's name as the test's name: "<suite>/<case>/OpenGL".
inline std::string DriverName(const ::testing::TestParamInfo<DriverCase>& info)
{
    return info.param.name;
}

inline const auto kDrivers =
    ::testing::Values(DriverCase{"OpenGL", irr::video::EDT_OPENGL},
                      DriverCase{"BurningsVideo", irr::video::EDT_BURNINGSVIDEO});
} // namespace roomtest
