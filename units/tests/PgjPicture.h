// Pictures written where the model reads its textures: ".pgj" files.
#pragma once

#include "archive/EngineHeaders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

// Writes image at folder/name as a ".pgj" picture: a count byte 0, then the image as a BMP.
inline void WritePgjPicture(irr::video::IVideoDriver* driver, irr::video::IImage* image,
                            const std::filesystem::path& folder, const char* name)
{
    const auto bmp = folder / "picture.bmp";
    ASSERT_TRUE(driver->writeImageToFile(image, bmp.string().c_str()));
    std::string bytes;
    {
        std::ifstream in(bmp, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    std::filesystem::remove(bmp);
    const auto target = folder / name;
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out.put('\0');
    out << bytes;
}
