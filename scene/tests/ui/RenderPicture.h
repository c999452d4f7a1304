// What the room's display tests share: where pictures go (the build folder, named by the test
// environment) and a picture read back to check its pixels.
#pragma once

#include "archive/EngineHeaders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <string>

namespace roomtest
{
inline std::filesystem::path Folder(const char* variable, const std::filesystem::path& fallback)
{
    const char* value = std::getenv(variable);
    return value ? std::filesystem::path(value) : fallback;
}

// The build folder: named by the test environment, else the one holding bin/ of this program.
inline std::filesystem::path BuildDir()
{
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return Folder("VLCR_BINARY_DIR",
                  error ? std::filesystem::path(".") : self.parent_path().parent_path());
}

inline std::string OutputPath(const std::string& name)
{
    return (BuildDir() / (name + ".out.png")).string();
}

inline std::filesystem::path SourceDir()
{
    return Folder(
        "VLCR_SOURCE_DIR",
        std::filesystem::path(__FILE__).parent_path().parent_path().parent_path().parent_path());
}

// A picture read back from its file.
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
    irr::video::SColor At(irr::core::position2di p) const { return m_pImage->getPixel(p.X, p.Y); }
    // The count of pixels in a box around p whose colour is within tolerance of color.
    int CountNear(irr::core::position2di p, irr::video::SColor color, int radius,
                  int tolerance) const
    {
        int count = 0;
        for (int dy = -radius; dy <= radius; ++dy)
            for (int dx = -radius; dx <= radius; ++dx)
            {
                const irr::video::SColor c = m_pImage->getPixel(p.X + dx, p.Y + dy);
                if (std::abs(int(c.getRed()) - int(color.getRed())) <= tolerance &&
                    std::abs(int(c.getGreen()) - int(color.getGreen())) <= tolerance &&
                    std::abs(int(c.getBlue()) - int(color.getBlue())) <= tolerance)
                    ++count;
            }
        return count;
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

inline const auto kDrivers =
    ::testing::Values(DriverCase{"OpenGL", irr::video::EDT_OPENGL},
                      DriverCase{"BurningsVideo", irr::video::EDT_BURNINGSVIDEO});
} // namespace roomtest
