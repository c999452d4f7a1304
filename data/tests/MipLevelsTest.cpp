// Mip levels averaged from a picture: each texel the rounded mean, byte by byte, of the texels
// it stands for, so a line one pixel wide still darkens the levels below it wherever it lies.
#include "engine/MipLevels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace
{
constexpr std::uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;

TEST(MipLevels, EachTexelIsTheMeanOfTheTexelsItStandsFor)
{
    struct SCase
    {
        const char* what;
        std::uint32_t width, height;
        std::vector<std::uint32_t> pixels, levels;
    };
    const SCase cases[] = {
        // A black line in the last column of four, the one a level taking every second or
        // fourth pixel never meets: half grey at 2 × 2 ((255 + 0 + 1) / 2 = 128 per colour),
        // and at 1 × 1 the mean of that level ((2 × 255 + 2 × 128 + 2) / 4 = 192).
        {"line in the last column",
         4,
         4,
         {kWhite, kWhite, kWhite, kBlack, kWhite, kWhite, kWhite, kBlack, //
          kWhite, kWhite, kWhite, kBlack, kWhite, kWhite, kWhite, kBlack},
         {kWhite, 0xFF808080, kWhite, 0xFF808080, 0xFFC0C0C0}},
        // One texel high: pairs along the row, then the mean of the pair means.
        {"strip", 4, 1, {10, 20, 30, 40}, {15, 35, 25}},
        {"column", 1, 2, {0x00000010, 0x00000021}, {0x00000019}},
        // Each byte on its own: alpha and red of (0, 255) and (255, 0) both give 128.
        {"bytes apart", 2, 1, {0x00FF0000, 0xFF000000}, {0x80800000}},
        {"one pixel", 1, 1, {kBlack}, {}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(AveragedMipLevels(c.pixels.data(), c.width, c.height), c.levels);
    }
    EXPECT_TRUE(AveragedMipLevels(nullptr, 4, 4).empty());
    const std::uint32_t one = kWhite;
    EXPECT_TRUE(AveragedMipLevels(&one, 0, 4).empty());
}

TEST(MipLevels, DriversWithoutLevelsOfTheEngineTakeThePictureAsItIs)
{
    irr::IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL);
    ASSERT_NE(device, nullptr);
    irr::video::IVideoDriver* driver = device->getVideoDriver();
    irr::video::IImage* image =
        driver->createImage(irr::video::ECF_R8G8B8, irr::core::dimension2du(4, 4));
    irr::video::ITexture* texture = AddAveragedTexture(driver, "test|picture", image);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(driver->findTexture("test|picture"), texture);
    EXPECT_EQ(AddAveragedTexture(driver, "test|none", nullptr), nullptr);
    EXPECT_EQ(AddAveragedTexture(nullptr, "test|none", image), nullptr);
    image->drop();
    device->drop();
}
} // namespace
