#include "plan/PlanLabel.h"

#include "engine/DriverContext.h"
#include "view/ViewManager.h"

#include <cstdio>

irr::core::position2di ProjectToScreen(irr::scene::ISceneManager* scene,
                                       const irr::core::vector3df& point)
{
    if (!scene || !scene->getActiveCamera() || !scene->getSceneCollisionManager())
        return irr::core::position2di(0, 0);
    return scene->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(point);
}

namespace
{
// A one-pixel texture of the colour, made once per colour and kept by the driver.
irr::video::ITexture* FillTexture(irr::video::IVideoDriver* driver, irr::video::SColor color)
{
    char name[32];
    std::snprintf(name, sizeof name, "plan-label-fill-%08X", color.color);
    if (irr::video::ITexture* known = driver->findTexture(name))
        return known;
    const CDriverContext context(driver);
    irr::video::IImage* image =
        driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(1, 1));
    if (!image)
        return nullptr;
    image->setPixel(0, 0, color);
    irr::video::ITexture* texture = driver->addTexture(name, image);
    image->drop();
    return texture;
}
} // namespace

irr::core::dimension2di PlanLabelSize(const CString& text, double widthFactor,
                                      double heightFactor)
{
    CViewManager* view = CViewManager::GetPlanViewManager();
    irr::gui::IGUIEnvironment* gui =
        view && view->m_p2DDevice ? view->m_p2DDevice->getGUIEnvironment() : nullptr;
    irr::gui::IGUISkin* skin = gui ? gui->getSkin() : nullptr;
    irr::gui::IGUIFont* font = skin ? skin->getFont(irr::gui::EGDF_DEFAULT) : nullptr;
    if (!font)
        return irr::core::dimension2di(0, 0);
    const irr::core::dimension2du textSize = font->getDimension(text.GetString());
    return irr::core::dimension2di(static_cast<int>(textSize.Width * widthFactor),
                                   static_cast<int>(textSize.Height * heightFactor));
}

irr::gui::IGUIStaticText* AddPlanLabel(const CString& text, irr::core::position2di centre,
                                       double widthFactor, double heightFactor, bool border,
                                       irr::core::dimension2di& size,
                                       const irr::video::SColor* fill)
{
    size = irr::core::dimension2di(0, 0);
    CViewManager* view = CViewManager::GetPlanViewManager();
    irr::gui::IGUIEnvironment* gui =
        view && view->m_p2DDevice ? view->m_p2DDevice->getGUIEnvironment() : nullptr;
    if (!gui)
        return nullptr;
    size = PlanLabelSize(text, widthFactor, heightFactor);
    const irr::core::recti box(centre.X - size.Width / 2, centre.Y - size.Height / 2,
                               centre.X - size.Width / 2 + size.Width,
                               centre.Y - size.Height / 2 + size.Height);
    // The box is a stretched one-pixel picture, not the text's own background: Burning's Video
    // draws no filled rectangles into the render target the view draws in, but it does draw
    // pictures, so the label hides the lines under it on every driver.
    irr::video::SColor color = fill ? *fill : view->m_2DClearColor;
    color.setAlpha(255);
    if (irr::video::ITexture* texture = FillTexture(view->m_p2DDevice->getVideoDriver(), color))
    {
        irr::gui::IGUIImage* back = gui->addImage(box, gui->getRootGUIElement());
        back->setImage(texture);
        back->setScaleImage(true);
        back->setUseAlphaChannel(false);
    }
    return gui->addStaticText(text.GetString(), box, border, true, gui->getRootGUIElement(), -1,
                              false);
}
