#include "ArchiveTestFixture.h"

#include "engine/TextureRecipes.h"

namespace
{
using TextureRecipesTest = CArchiveTestFixture;

// A null-driver device, dropped at the end of the scope.
struct SNullDevice
{
    SNullDevice() : device(irr::createDevice(irr::video::EDT_NULL)) {}
    ~SNullDevice() { device->drop(); }
    irr::video::IVideoDriver* Driver() const { return device->getVideoDriver(); }
    irr::scene::ISceneManager* Scene() const { return device->getSceneManager(); }
    irr::IrrlichtDevice* device;
};

// A stand-in driver's textures hold no pixels: each is made again on another driver the way it
// was made, a generated one from the picture the stand-in kept. Other drivers keep nothing.
TEST_F(TextureRecipesTest, AStandInsTexturesAreMadeAgainOnAnotherDriver)
{
    WriteArchive("data.dll", {{"textures/wpine1.pgj", std::string(1, '\0') + test_zip::MakeBmp()}});
    ASSERT_TRUE(AddDataArchive(g_strDataFolder + L"/data.dll"));
    SNullDevice standIn, real, other;
    MarkStandInDriver(standIn.Driver(), true);
    ASSERT_TRUE(IsStandInDriver(standIn.Driver()));
    ASSERT_FALSE(IsStandInDriver(real.Driver()));

    irr::video::ITexture* picture = LoadArchiveTexture(L"textures/wpine1.jpg", standIn.Driver());
    ASSERT_NE(picture, nullptr);
    irr::video::IImage* image =
        standIn.Driver()->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(2, 2));
    irr::video::ITexture* generated = AddDriverTexture(standIn.Driver(), "door|mask|a|b", image);
    irr::video::ITexture* elsewhere = AddDriverTexture(real.Driver(), "door|mask|c|d", image);
    image->drop();
    ASSERT_NE(generated, nullptr);
    ASSERT_NE(elsewhere, nullptr);

    irr::video::ITexture* remade = RemakeTexture(picture, real.Driver());
    ASSERT_NE(remade, nullptr);
    EXPECT_EQ(real.Driver()->findTexture("textures/wpine1.pgj"), remade);
    irr::video::ITexture* composed = RemakeTexture(generated, real.Driver());
    ASSERT_NE(composed, nullptr);
    EXPECT_EQ(real.Driver()->findTexture("door|mask|a|b"), composed);
    // Made once per driver: asked again, the driver's own is given.
    EXPECT_EQ(RemakeTexture(generated, real.Driver()), composed);
    // A generated texture of a driver that stands in for none cannot be made again.
    EXPECT_EQ(RemakeTexture(elsewhere, other.Driver()), nullptr);

    ForgetTextureMaking(standIn.Driver());
    MarkStandInDriver(standIn.Driver(), false);
    EXPECT_FALSE(IsStandInDriver(standIn.Driver()));
    EXPECT_EQ(RemakeTexture(generated, other.Driver()), nullptr);
}
} // namespace
