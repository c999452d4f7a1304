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

irr::gui::IGUISkin* PlanSkin(CViewManager* view)
{
    irr::gui::IGUIEnvironment* gui =
        view && view->m_p2DDevice ? view->m_p2DDevice->getGUIEnvironment() : nullptr;
    return gui ? gui->getSkin() : nullptr;
}
} // namespace

const CLabelText* LayOutPlanLabel(std::shared_ptr<const CLabelText>& laid, const CString& text,
                                  double widthFactor, double heightFactor, bool border)
{
    irr::gui::IGUISkin* skin = PlanSkin(CViewManager::GetPlanViewManager());
    irr::gui::IGUIFont* font = skin ? skin->getFont(irr::gui::EGDF_DEFAULT) : nullptr;
    if (!font)
        return nullptr;
    if (!laid || !laid->IsLayoutOf(text, font, widthFactor, heightFactor, border))
        laid = std::make_shared<const CLabelText>(text, font, widthFactor, heightFactor, border);
    return laid.get();
}

irr::core::recti QueuePlanLabel(const std::shared_ptr<const CLabelText>& laid,
                                irr::core::position2di centre, const irr::video::SColor* fill)
{
    CViewManager* view = CViewManager::GetPlanViewManager();
    if (!laid || !view || !view->m_p2DDevice)
        return irr::core::recti(0, 0, 0, 0);
    const irr::core::dimension2di size = laid->GetSize();
    const irr::core::recti box(centre.X - size.Width / 2, centre.Y - size.Height / 2,
                               centre.X - size.Width / 2 + size.Width,
                               centre.Y - size.Height / 2 + size.Height);
    irr::video::SColor color = fill ? *fill : view->m_2DClearColor;
    color.setAlpha(255);
    view->m_PlanLabelTexts.push_back({laid, box, color});
    return box;
}

void DrawPlanLabels(const std::vector<SPlanLabel>& labels, irr::IrrlichtDevice* device)
{
    irr::gui::IGUIEnvironment* gui = device ? device->getGUIEnvironment() : nullptr;
    irr::gui::IGUISkin* skin = gui ? gui->getSkin() : nullptr;
    irr::video::IVideoDriver* driver = device ? device->getVideoDriver() : nullptr;
    if (!skin || !driver || labels.empty())
        return;
    // Clipped as the GUI clips its elements: to the screen.
    const irr::core::dimension2du screen = driver->getScreenSize();
    const irr::core::recti whole(0, 0, static_cast<int>(screen.Width),
                                 static_cast<int>(screen.Height));
    const irr::video::SColor text = skin->getColor(irr::gui::EGDC_BUTTON_TEXT);
    const irr::video::SColor white(255, 255, 255, 255);
    const irr::video::SColor corners[4] = {white, white, white, white};
    for (const SPlanLabel& label : labels)
    {
        irr::core::recti clip = label.box;
        clip.clipAgainst(whole);
        if (!clip.isValid() || clip.getArea() == 0)
            continue;
        // The box is a stretched one-pixel picture, not a filled rectangle: Burning's Video
        // draws no filled rectangles into the render target the view draws in, but it does
        // draw pictures, so the label hides the lines under it on every driver.
        if (irr::video::ITexture* fill = FillTexture(driver, label.fill))
            driver->draw2DImage(fill, label.box, irr::core::recti(0, 0, 1, 1), &clip, corners,
                                false);
        label.text->Draw(skin, label.box, text, clip);
    }
}
