#include "ArchiveTestFixture.h"

#include "engine/DriverContext.h"
#include "engine/TextureRecipes.h"

#include <functional>
#include <iterator>
#include <string>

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

// A 2 x 2 picture made on driver (the caller drops it).
irr::video::IImage* MakeImage(irr::video::IVideoDriver* driver)
{
    irr::video::IImage* image =
        driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(2, 2));
    image->fill(irr::video::SColor(255, 10, 200, 30));
    return image;
}

// A stand-in driver's textures hold no pixels: each maker given the driver's book notes how it
// made its texture, and the book makes it again on another driver under the same name, a
// generated one from the picture the book kept. Made once per driver: asked again, the
// driver's own is given. (Null drivers here: their textures have no size; the pixels that
// arrive on a drawing driver are looked at in scene's StandInTexturesTest.)
TEST_F(TextureRecipesTest, EachMakerGivenTheBookHasItsTextureMadeAgainOnAnotherDriver)
{
    WriteArchive("data.dll", {{"textures/wpine1.pgj", std::string(1, '\0') + test_zip::MakeBmp()}});
    ASSERT_TRUE(AddDataArchive(g_strDataFolder + L"/data.dll"));
    for (const char* name : {"images/mark.bmp", "images/panel.bmp", "images/plain.bmp"})
        WriteDiskFile(name, test_zip::MakeBmp());
    const std::string file = (m_folder / "images/mark.bmp").string();
    const std::string panel = (m_folder / "images/panel.bmp").string();
    const std::string plain = (m_folder / "images/plain.bmp").string();
    SNullDevice standIn, real;
    CTextureRecipes book(standIn.Driver());

    struct Case
    {
        const char* name;
        const char* madeAs; // the name the driver keeps the texture under
        std::function<irr::video::ITexture*(irr::video::IVideoDriver*, CTextureRecipes*)> make;
    };
    const Case cases[] = {
        {"archive picture", "textures/wpine1.pgj",
         [](irr::video::IVideoDriver* driver, CTextureRecipes* recipes)
         { return LoadArchiveTexture(L"textures/wpine1.jpg", driver, recipes); }},
        {"file", file.c_str(),
         [&file](irr::video::IVideoDriver* driver, CTextureRecipes* recipes)
         { return GetDriverTexture(driver, file.c_str(), recipes); }},
        {"picture at its own size", panel.c_str(),
         [&panel](irr::video::IVideoDriver* driver, CTextureRecipes* recipes)
         { return GetDriverPicture(driver, panel.c_str(), recipes); }},
        {"generated picture", "door|mask|a|b",
         [](irr::video::IVideoDriver* driver, CTextureRecipes* recipes)
         {
             irr::video::IImage* image = MakeImage(driver);
             irr::video::ITexture* made = AddDriverTexture(driver, "door|mask|a|b", image, recipes);
             image->drop();
             return made;
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::size_t before = book.GetCount();
        irr::video::ITexture* made = c.make(standIn.Driver(), &book);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(book.GetCount(), before + 1);
        irr::video::ITexture* remade = book.Remake(made, real.Driver());
        ASSERT_NE(remade, nullptr);
        EXPECT_NE(remade, made);
        EXPECT_EQ(real.Driver()->findTexture(c.madeAs), remade);
        EXPECT_EQ(book.Remake(made, real.Driver()), remade);
    }
    // A texture the book never saw is loaded by its name.
    irr::video::ITexture* unnoted = GetDriverTexture(standIn.Driver(), plain.c_str(), nullptr);
    ASSERT_NE(unnoted, nullptr);
    EXPECT_EQ(book.GetCount(), std::size(cases));
    irr::video::ITexture* byName = book.Remake(unnoted, real.Driver());
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(real.Driver()->findTexture(plain.c_str()), byName);
}

// A maker given no book, or the book of another driver, makes its texture all the same and
// notes nothing; a generated picture is then not kept (the caller's is its only holder), and
// a generated texture the book never saw cannot be made again.
TEST_F(TextureRecipesTest, AMakerGivenNoBookOrAnotherDriversMakesItsTextureAndNotesNothing)
{
    WriteArchive("data.dll", {{"textures/wpine1.pgj", std::string(1, '\0') + test_zip::MakeBmp()}});
    ASSERT_TRUE(AddDataArchive(g_strDataFolder + L"/data.dll"));
    SNullDevice standIn, other;
    CTextureRecipes book(standIn.Driver());
    for (CTextureRecipes* given : {static_cast<CTextureRecipes*>(nullptr), &book})
    {
        SCOPED_TRACE(given ? "another driver's book" : "no book");
        irr::video::IVideoDriver* driver = other.Driver();
        EXPECT_NE(LoadArchiveTexture(L"textures/wpine1.jpg", driver, given), nullptr);
        irr::video::IImage* image = MakeImage(driver);
        const std::string name = given ? "door|given" : "door|none";
        irr::video::ITexture* generated = AddDriverTexture(driver, name.c_str(), image, given);
        ASSERT_NE(generated, nullptr);
        EXPECT_EQ(image->getReferenceCount(), 1) << "the picture is kept by no book";
        image->drop();
        EXPECT_EQ(book.GetCount(), 0u);
        EXPECT_EQ(book.Remake(generated, standIn.Driver()), nullptr);
    }
}
} // namespace
