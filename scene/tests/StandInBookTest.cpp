#include "SceneTestSupport.h"

#include "engine/TextureRecipes.h"
#include "view/ViewManager.h"

#include <memory>

namespace
{
// A 2 x 2 picture made on driver, added as a texture of that name given book.
irr::video::ITexture* AddPicture(irr::video::IVideoDriver* driver, const char* name,
                                 CTextureRecipes* book)
{
    irr::video::IImage* image =
        driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(2, 2));
    image->fill(irr::video::SColor(255, 10, 200, 30));
    irr::video::ITexture* made = AddDriverTexture(driver, name, image, book);
    image->drop();
    return made;
}

// The book a view manager hands the parts of its 3D scene is that scene's own while it waits
// for its device: its makers note in it, a maker on another driver notes nothing. A scene that
// does not wait has none, and a manager made after another is gone (its null device often
// where the other's was) starts an empty book of its own.
TEST(StandInBook, AManagerHandsTheBookOfItsWaitingSceneOnly)
{
    EXPECT_EQ(TextureRecipesOf(nullptr), nullptr);
    {
        CViewManager drawing;
        drawing.m_DriverType = irr::video::EDT_NULL;
        ASSERT_TRUE(drawing.Create3DDevice(nullptr, true));
        EXPECT_FALSE(drawing.Is3DDeviceWaiting());
        EXPECT_EQ(drawing.GetTextureRecipes(), nullptr) << "a scene on its own device";
    }
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        // A device of another driver, dropped at the end of the round.
        const std::unique_ptr<irr::IrrlichtDevice, void (*)(irr::IrrlichtDevice*)> other(
            irr::createDevice(irr::video::EDT_NULL), [](irr::IrrlichtDevice* d) { d->drop(); });
        ASSERT_NE(other, nullptr);
        CViewManager view;
        view.m_DriverType = irr::video::EDT_OPENGL;
        EXPECT_EQ(view.GetTextureRecipes(), nullptr) << "no scene yet";
        ASSERT_TRUE(view.Create3DDevice(nullptr, true));
        ASSERT_TRUE(view.Is3DDeviceWaiting());
        CTextureRecipes* book = TextureRecipesOf(&view);
        ASSERT_NE(book, nullptr);
        EXPECT_EQ(book->GetDriver(), view.m_p3DDriver);
        EXPECT_EQ(book->GetCount(), 0u);
        EXPECT_NE(AddPicture(view.m_p3DDriver, "test|made", book), nullptr);
        EXPECT_EQ(book->GetCount(), 1u);
        EXPECT_NE(AddPicture(other->getVideoDriver(), "test|other", book), nullptr);
        EXPECT_EQ(book->GetCount(), 1u) << "another driver's texture";
    }
}
} // namespace
