// Door textures: the pixel rule over a small mask worked out by hand, and the composed
// textures made from pictures of a data folder.
#include "model/DoorTexture.h"
#include "model/Unit.h"

#include "PgjPicture.h"

#include "archive/ArchiveFileSystem.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"

#include <gtest/gtest.h>
#include <irrlicht.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

TEST(DoorTexture, PixelRuleOnAFourByFourMask)
{
    constexpr std::uint32_t W = 0xFFFFFFFF, R = 0xFFFF0000, K = 0xFF000000;
    constexpr std::uint32_t G = 0xFF808080; // a frame colour drawn into the mask: kept
    constexpr std::uint32_t T = 0x00FFFFFF; // white but transparent: no key
    const std::uint32_t mask[16] = {W, W, R, R, //
                                    W, G, R, K, //
                                    K, K, T, G, //
                                    W, R, K, G};
    std::uint32_t a[16], b[16], c[16];
    for (int i = 0; i < 16; ++i)
        a[i] = 0xFF000100u + i, b[i] = 0xFF002000u + i, c[i] = 0xFF300000u + i;
    const std::uint32_t* images[3] = {a, b, c};
    const std::uint32_t keys[3] = {W, R, K};
    std::uint32_t out[16];
    // 4 whites (0, 1, 4, 12), 4 reds (2, 3, 6, 13), 4 blacks (7, 8, 9, 14) take pictures;
    // the frame pixels (5, 11, 15) and the transparent white (10) stay.
    EXPECT_EQ(ComposeDoorPixels(mask, images, keys, out, 16), 12u);
    const std::uint32_t expected[16] = {a[0], a[1], b[2], b[3],   a[4],  G,     b[6], c[7],
                                        c[8], c[9], T,    G,      a[12], b[13], c[14], G};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(out[i], expected[i]) << i;
}

namespace
{
class DoorTextureFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "vlcr-door-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
        m_settings.DataFolder(CString(m_folder.string()));
        ASSERT_TRUE(OpenArchiveFileSystem());
        m_device = irr::createDevice(irr::video::EDT_NULL);
        ASSERT_TRUE(m_device);
        m_driver = m_device->getVideoDriver();
    }
    void TearDown() override
    {
        if (m_device)
            m_device->drop();
        CloseArchiveFileSystem();
        std::filesystem::remove_all(m_folder);
    }
    // A BMP picture of side × side pixels (the four colours repeated) in a ".pgj" container (count byte 0).
    void WritePicture(const char* name, const std::uint32_t (&pixels)[4], unsigned side = 2)
    {
        irr::video::IImage* image =
            m_driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(side, side));
        for (unsigned i = 0; i < side * side; ++i)
            image->setPixel(i % side, i / side, irr::video::SColor(pixels[i % 4]));
        WritePgjPicture(m_driver, image, m_folder, name);
        image->drop();
    }
    static std::uint32_t Pixel(irr::video::IImage* image, int x, int y)
    {
        return image->getPixel(x, y).color;
    }

    std::filesystem::path m_folder;
    CSettingsScope m_settings;
    irr::IrrlichtDevice* m_device = nullptr;
    irr::video::IVideoDriver* m_driver = nullptr;
};
} // namespace

TEST_F(DoorTextureFiles, OneMaskTwoFinishesMaskUnchangedCacheHit)
{
    constexpr std::uint32_t W = 0xFFFFFFFF, R = 0xFFFF0000, K = 0xFF000000, G = 0xFF808080;
    WritePicture("door/m/d.pgj", {W, R, K, G});
    WritePicture("oak.pgj", {0xFF102030, 0xFF102030, 0xFF102030, 0xFF102030});
    WritePicture("ash.pgj", {0xFFA0B0C0, 0xFFA0B0C0, 0xFFA0B0C0, 0xFFA0B0C0});
    WritePicture("steel.pgj", {0xFF404040, 0xFF404040, 0xFF404040, 0xFF404040});
    WritePicture("big/x.pgj", {0, 0, 0, 0}, 4);

    SDoorTextures oak{{CString(L"oak.jpg"), CString(L"steel.jpg"), CString(L"oak.jpg")}};
    SDoorTextures ash{{CString(L"ash.jpg"), CString(L"steel.jpg"), CString(L"ash.jpg")}};
    const CString mask(L"door/m/d.jpg");
    irr::video::IImage* first = ComposeDoorImage(mask, oak, m_driver);
    irr::video::IImage* second = ComposeDoorImage(mask, ash, m_driver);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    // White → first picture, red → second, black → third, the frame grey stays.
    EXPECT_EQ(Pixel(first, 0, 0), 0xFF102030u);
    EXPECT_EQ(Pixel(first, 1, 0), 0xFF404040u);
    EXPECT_EQ(Pixel(first, 0, 1), 0xFF102030u);
    EXPECT_EQ(Pixel(first, 1, 1), G);
    EXPECT_EQ(Pixel(second, 0, 0), 0xFFA0B0C0u);
    EXPECT_EQ(Pixel(second, 1, 0), 0xFF404040u);
    EXPECT_EQ(Pixel(second, 1, 1), G);
    first->drop();
    second->drop();

    irr::video::ITexture* oakDoor = ComposeDoorTexture(mask, oak, m_driver, nullptr);
    irr::video::ITexture* ashDoor = ComposeDoorTexture(mask, ash, m_driver, nullptr);
    ASSERT_TRUE(oakDoor);
    ASSERT_TRUE(ashDoor);
    EXPECT_NE(oakDoor, ashDoor) << "another finish composes a texture of its own";
    // The mask keeps its key colours: a third finish still composes from them.
    irr::video::IImage* maskAfter = LoadArchiveImage(mask, m_driver);
    ASSERT_TRUE(maskAfter);
    EXPECT_EQ(Pixel(maskAfter, 0, 0), W);
    EXPECT_EQ(Pixel(maskAfter, 1, 0), R);
    maskAfter->drop();
    EXPECT_EQ(m_driver->findTexture("door/m/d.pgj"), nullptr) << "no texture named as the mask";
    // The same inputs find the texture made before.
    const irr::u32 count = m_driver->getTextureCount();
    EXPECT_EQ(ComposeDoorTexture(mask, oak, m_driver, nullptr), oakDoor);
    EXPECT_EQ(m_driver->getTextureCount(), count);
    // Through the unit: the same texture on the unit's driver.
    CUnit unit(1, {0, 0, 0}, {0, 0, 0}, nullptr, m_driver, nullptr);
    EXPECT_EQ(unit.ComposeTexture(mask, oak), oakDoor);

    // Missing pictures: no texture.
    SDoorTextures missing{{CString(L"oak.jpg"), CString(L"none.jpg"), CString(L"oak.jpg")}};
    EXPECT_EQ(ComposeDoorTexture(CString(L"door/m/d.jpg"), missing, m_driver, nullptr), nullptr);
    EXPECT_EQ(ComposeDoorTexture(CString(L"door/m/none.jpg"), oak, m_driver, nullptr), nullptr);
    EXPECT_EQ(ComposeDoorTexture(CString(L"door/m/d.jpg"), oak, nullptr, nullptr), nullptr);
    // A picture of another size than the mask: no texture.
    SDoorTextures wrongSize{{CString(L"oak.jpg"), CString(L"big/x.jpg"), CString(L"oak.jpg")}};
    EXPECT_EQ(ComposeDoorTexture(mask, wrongSize, m_driver, nullptr), nullptr);
}
