#include "plan/PlanLabel.h"

#include "view/ViewManager.h"

irr::core::position2di ProjectToScreen(irr::scene::ISceneManager* scene,
                                       const irr::core::vector3df& point)
{
    if (!scene || !scene->getActiveCamera() || !scene->getSceneCollisionManager())
        return irr::core::position2di(0, 0);
    return scene->getSceneCollisionManager()->getScreenCoordinatesFrom3DPosition(point);
}

irr::gui::IGUIStaticText* AddPlanLabel(const CString& text, irr::core::position2di centre,
                                       double widthFactor, double heightFactor, bool border,
                                       irr::core::dimension2di& size)
{
    size = irr::core::dimension2di(0, 0);
    CViewManager* view = CViewManager::GetPlanViewManager();
    irr::gui::IGUIEnvironment* gui =
        view && view->m_p2DDevice ? view->m_p2DDevice->getGUIEnvironment() : nullptr;
    if (!gui)
        return nullptr;
    irr::gui::IGUISkin* skin = gui->getSkin();
    irr::video::SColor savedFace;
    irr::gui::IGUIFont* font = nullptr;
    if (skin)
    {
        savedFace = skin->getColor(irr::gui::EGDC_3D_FACE);
        skin->setColor(irr::gui::EGDC_3D_FACE, view->m_2DClearColor);
        font = skin->getFont(irr::gui::EGDF_DEFAULT);
    }
    if (font)
    {
        const irr::core::dimension2du textSize = font->getDimension(text.GetString());
        size.Width = static_cast<int>(textSize.Width * widthFactor);
        size.Height = static_cast<int>(textSize.Height * heightFactor);
    }
    const irr::core::recti box(centre.X - size.Width / 2, centre.Y - size.Height / 2,
                               centre.X - size.Width / 2 + size.Width,
                               centre.Y - size.Height / 2 + size.Height);
    irr::gui::IGUIStaticText* label = gui->addStaticText(text.GetString(), box, border, true,
                                                         gui->getRootGUIElement(), -1, true);
    if (skin)
        skin->setColor(irr::gui::EGDC_3D_FACE, savedFace);
    return label;
}
