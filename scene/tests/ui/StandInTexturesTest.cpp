// The 3D scene built on the null device while the 3D driver waits, then moved to the OpenGL
// device: the textures made meanwhile arrive on the drawing driver with their pixels, made again
// from the recipe book the view manager handed the waiting scene's makers. The picture goes
// into the build folder as stand-in-textures.out.png.
#include "RenderPicture.h"

#include "engine/DriverContext.h"
#include "engine/TextureRecipes.h"

#include <filesystem>
#include <string>

#include <unistd.h>

using irr::core::vector3df;
using irr::video::SColor;

namespace
{
// A flat square of one texture facing the camera, unlit.
void AddSquare(irr::scene::ISceneManager* scene, const vector3df& at, irr::video::ITexture* texture)
{
    irr::scene::IBillboardSceneNode* square = scene->addBillboardSceneNode(
        scene->getRootSceneNode(), irr::core::dimension2df(40, 40), at);
    ASSERT_NE(square, nullptr);
    square->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    square->setMaterialType(irr::video::EMT_SOLID);
    square->setMaterialTexture(0, texture);
}

// An 8 x 8 picture of one colour made on driver (the caller drops it).
irr::video::IImage* MakeImage(irr::video::IVideoDriver* driver, SColor color)
{
    irr::video::IImage* image =
        driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(8, 8));
    image->fill(color);
    return image;
}

TEST(StandInTextures, TexturesMadeWhileTheSceneWaitedArriveOnTheDrawingDriverWithTheirPixels)
{
    static const bool started = AfxInitToolkit();
    ASSERT_TRUE(started) << "needs a display";
    // A folder for the test's picture file, gone however the test ends.
    struct SFolder
    {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("vlcr-stand-in-" + std::to_string(getpid()));
        SFolder() { std::filesystem::create_directories(path); }
        ~SFolder() { std::filesystem::remove_all(path); }
    } scratch;
    const std::filesystem::path& folder = scratch.path;
    const SColor red(255, 220, 30, 30), green(255, 30, 200, 40);
    {
        CViewManager view;
        view.m_DriverType = irr::video::EDT_OPENGL;
        ASSERT_TRUE(view.Create3DDevice(nullptr, true));
        ASSERT_TRUE(view.Is3DDeviceWaiting());
        irr::scene::ISceneManager* waiting = view.m_p3DSceneManager;
        irr::video::IVideoDriver* nullDriver = view.m_p3DDriver;
        CTextureRecipes* book = view.GetTextureRecipes();
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->GetDriver(), nullDriver);

        // A generated picture (kept by the book) and a file's picture, both made on the null
        // driver by makers given the manager's book.
        irr::video::IImage* image = MakeImage(nullDriver, red);
        irr::video::ITexture* generated =
            AddDriverTexture(nullDriver, "test|generated", image, TextureRecipesOf(&view));
        image->drop();
        const std::string file = (folder / "green.bmp").string();
        image = MakeImage(nullDriver, green);
        ASSERT_TRUE(nullDriver->writeImageToFile(image, file.c_str()));
        image->drop();
        irr::video::ITexture* loaded =
            GetDriverTexture(nullDriver, file.c_str(), TextureRecipesOf(&view));
        ASSERT_NE(generated, nullptr);
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(book->GetCount(), 2u);
        AddSquare(waiting, {-30, 0, 0}, generated);
        AddSquare(waiting, {30, 0, 0}, loaded);
        ASSERT_EQ(view.AddCamera({0, 0, -150}, {0, 0, 0}, {0, 1, 0}, 0.8f), 0);
        view.SetActiveCamera(0);

        // The picture asks for the drawing driver: the scene moves to it.
        view.m_DisplayMode = EViewMode::k3D;
        view.OnResize(320, 200);
        const std::string path = roomtest::OutputPath("stand-in-textures");
        ASSERT_TRUE(view.SaveImage(FromUtf8(path)));
        ASSERT_FALSE(view.Is3DDeviceWaiting());
        ASSERT_EQ(view.GetDeviceDriverType(EViewMode::k3D), irr::video::EDT_OPENGL);
        // The book went with the move; the manager hands none for the drawing device's scene.
        EXPECT_EQ(view.GetTextureRecipes(), nullptr);
        irr::video::IVideoDriver* driver = view.m_p3DDriver;
        irr::video::ITexture* movedGenerated = driver->findTexture("test|generated");
        ASSERT_NE(movedGenerated, nullptr);
        EXPECT_EQ(movedGenerated->getOriginalSize(), irr::core::dimension2du(8, 8));
        EXPECT_NE(driver->findTexture(file.c_str()), nullptr);

        roomtest::CPicture picture(driver, path);
        ASSERT_TRUE(picture.IsLoaded());
        const irr::core::position2di left = view.GetScreenPoint({-30, 0, 0});
        const irr::core::position2di right = view.GetScreenPoint({30, 0, 0});
        EXPECT_GE(picture.CountNear(left, red, 3, 24), 40) << left.X << "," << left.Y;
        EXPECT_GE(picture.CountNear(right, green, 3, 24), 40) << right.X << "," << right.Y;
    }
    // A view manager made after the first one is gone (its null device often where the first
    // one's was) starts a book of its own, empty.
    {
        CViewManager view;
        view.m_DriverType = irr::video::EDT_OPENGL;
        ASSERT_TRUE(view.Create3DDevice(nullptr, true));
        const CTextureRecipes* book = view.GetTextureRecipes();
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->GetDriver(), view.m_p3DDriver);
        EXPECT_EQ(book->GetCount(), 0u);
    }
}
} // namespace
