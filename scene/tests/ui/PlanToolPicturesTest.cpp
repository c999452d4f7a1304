// The pictures the wall tool draws over the plan come from an archive the plan's device mounts:
// its panel ("images/archt2.png", 232 × 315: a light panel with five framed buttons, each with
// a round mark on its left) and a button's hover picture, drawn through the plan device's GUI
// as the tool draws them, over the plan's grid. Picture: plan-wall-panel-<driver>.out.png in
// the build folder.
#include "RenderPicture.h"

#include "engine/DriverContext.h"

#include <string>

using irr::video::SColor;

namespace
{
using namespace roomtest;

using PlanToolPicturesTest = CRoomViewTest;

TEST_P(PlanToolPicturesTest, TheWallToolsPanelAndAHoveredButtonAreDrawnInThePlan)
{
    m_View.m_DisplayMode = EViewMode::kPlan;
    irr::video::IVideoDriver* driver = m_View.m_p2DDriver;
    irr::gui::IGUIEnvironment* gui = m_View.m_p2DDevice->getGUIEnvironment();
    ASSERT_NE(gui, nullptr);
    irr::video::ITexture* panel = GetDriverPicture(driver, "images/archt2.png", nullptr);
    ASSERT_NE(panel, nullptr) << "the plan's device does not find the panel's picture";
    EXPECT_EQ(panel->getOriginalSize(), irr::core::dimension2du(232, 315));
    for (const char* hover : {"images/M_OVER.png", "images/ANGLE_OVER.png",
                              "images/UNDO_OVER.png", "images/OK_OVER.png",
                              "images/CANCEL_OVER.png"})
        EXPECT_NE(GetDriverPicture(driver, hover, nullptr), nullptr) << hover;
    // As the tool draws them: the panel at the view's corner, the pointed button's hover
    // picture over the fourth button (OK, from y 195).
    gui->addImage(panel, irr::core::position2di(0, 0), false, nullptr, 0);
    if (irr::video::ITexture* hover = GetDriverPicture(driver, "images/OK_OVER.png", nullptr))
        gui->addImage(hover, irr::core::position2di(10, 195), true, nullptr, -1);
    const std::string path = OutputPath(Name("plan-wall-panel"));
    ASSERT_TRUE(m_View.SaveImage(FromUtf8(path)));
    CPicture picture(driver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;

    // The panel's face (236, 240, 246) between the first two buttons (y 71 to 78) and right of
    // the title; a button's face (250, 252, 255) right of its mark; the mark's disc
    // (196, 222, 240) left of its glyph (the disc's centre 34, 25 below the button's top);
    // the panel's frame (17, 54, 102) along its left edge.
    const struct
    {
        const char* name;
        irr::core::position2di at;
        SColor color;
    } cases[] = {
        {"panel between buttons", {150, 74}, SColor(255, 236, 240, 246)},
        {"panel right of the title", {200, 10}, SColor(255, 236, 240, 246)},
        {"first button's face", {150, 45}, SColor(255, 250, 252, 255)},
        {"last button's face", {150, 277}, SColor(255, 250, 252, 255)},
        {"first button's mark", {22, 46}, SColor(255, 196, 222, 240)},
        {"panel's frame", {1, 150}, SColor(255, 17, 54, 102)},
    };
    for (const auto& c : cases)
        EXPECT_GE(picture.CountNear(c.at, c.color, 1, 8), 5)
            << c.name << " at " << c.at.X << "," << c.at.Y << " is " << picture.At(c.at).getRed()
            << "," << picture.At(c.at).getGreen() << "," << picture.At(c.at).getBlue() << " see "
            << path;
    // The hovered OK button is tinted blue over its face: bluer and darker than the others.
    const SColor plain = picture.At({150, 45});
    const SColor hovered = picture.At({150, 220});
    EXPECT_LT(hovered.getRed() + 20, plain.getRed()) << path;
    EXPECT_GT(hovered.getBlue(), hovered.getRed() + 15) << path;
}

INSTANTIATE_TEST_SUITE_P(Drivers, PlanToolPicturesTest, kDrivers);
} // namespace
