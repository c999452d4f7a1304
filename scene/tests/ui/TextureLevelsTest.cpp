// The smaller levels of the view's OpenGL textures, read back from the driver: a line of the
// picture still shows in them wherever it lies, as the mean of the texels each level's texel
// stands for. The engine's own levels took one pixel per texel (every fourth one at a quarter
// of the size), which dropped the lines no such pixel met: a door picture's frame on its right
// and top, so a narrow door seen from the room showed only two sides of its frame.
#include "RenderPicture.h"

#include "engine/TextureRecipes.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace
{
using roomtest::CRoomViewTest;

using TextureLevelsTest = CRoomViewTest;

// The red byte of each texel of one mip level of texture, row by row (empty when it cannot be
// read); its width in width.
std::vector<int> LevelReds(irr::video::ITexture* texture, unsigned level, unsigned& width)
{
    std::vector<int> reds;
    const irr::core::dimension2du size = texture->getSize();
    width = std::max(size.Width >> level, 1u);
    const unsigned height = std::max(size.Height >> level, 1u);
    const auto* texels =
        static_cast<const std::uint32_t*>(texture->lock(irr::video::ETLM_READ_ONLY, level));
    if (!texels)
        return reds;
    for (unsigned i = 0; i < width * height; ++i)
        reds.push_back(int((texels[i] >> 16) & 0xFF));
    texture->unlock();
    return reds;
}

TEST_P(TextureLevelsTest, AThinLineShowsInTheQuarterLevelOfAMadePicture)
{
    // 16 × 16 white with a black line in column 13. At a quarter (4 × 4) texel column 3
    // stands for columns 12 to 15: a half-grey 128 ((255 + 0 + 1) / 2) and a white at the half
    // level, (2 × 255 + 2 × 128 + 2) / 4 = 192 at the quarter, in every row (the line runs the
    // picture's height, so the rows' order does not matter). Taking column 12 gave 255.
    irr::video::IVideoDriver* driver = m_View.m_p3DDriver;
    irr::video::IImage* image =
        driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(16, 16));
    ASSERT_NE(image, nullptr);
    image->fill(irr::video::SColor(255, 255, 255, 255));
    for (unsigned y = 0; y < 16; ++y)
        image->setPixel(13, y, irr::video::SColor(255, 0, 0, 0));
    irr::video::ITexture* texture = AddDriverTexture(driver, "test|line", image, nullptr);
    image->drop();
    ASSERT_NE(texture, nullptr);
    unsigned width = 0;
    const std::vector<int> reds = LevelReds(texture, 2, width);
    ASSERT_EQ(reds.size(), 16u);
    for (unsigned y = 0; y < 4; ++y)
    {
        SCOPED_TRACE("row " + std::to_string(y));
        EXPECT_EQ(reds[y * width + 0], 255);
        EXPECT_EQ(reds[y * width + 2], 255);
        EXPECT_EQ(reds[y * width + 3], 192) << "the line";
    }
}

TEST_P(TextureLevelsTest, TheShakerDoorPictureKeepsItsWholeFrameAtAQuarter)
{
    // The demo catalog's framed door picture: 128 × 128 white, its frame a grey (150) line
    // three pixels wide at 20 to 22 and 105 to 107 from each side (tools/make_door_pictures.py).
    // At a quarter (32 × 32) texel 5 stands for 20 to 23 and texel 26 for 104 to 107: three
    // grey of four, (3 × 150 + 255) / 4 ≈ 176; texel 16, the panel's middle, stays white.
    // Taking every fourth pixel met the line at 20 but never the one at 105 to 107.
    irr::video::ITexture* texture = LoadArchiveTexture(
        CString(L"catalog/Aldermoor/blocks/door/shaker.jpg"), m_View.m_p3DDriver, nullptr);
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->getSize(), irr::core::dimension2du(128, 128));
    unsigned width = 0;
    const std::vector<int> reds = LevelReds(texture, 2, width);
    ASSERT_EQ(reds.size(), 32u * 32u);
    const auto at = [&](unsigned x, unsigned y) { return reds[y * width + x]; };
    EXPECT_GT(at(16, 16), 240) << "the panel";
    for (unsigned side : {5u, 26u})
    {
        SCOPED_TRACE("frame at texel " + std::to_string(side));
        EXPECT_NEAR(at(side, 16), 176, 12) << "a side";
        EXPECT_NEAR(at(16, side), 176, 12) << "the top or the bottom";
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, TextureLevelsTest,
                         ::testing::Values(roomtest::DriverCase{"OpenGL", irr::video::EDT_OPENGL}),
                         roomtest::DriverName);
} // namespace
