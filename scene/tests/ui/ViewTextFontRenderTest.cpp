// The texts of the 3D view (a tool's prompt, a measure) under a display, on both drivers: its
// first frames draw them in the program's GUI font from the demo data, as the plan does, and
// not in the engine's built-in font. The pictures go into the build folder as
// view-3d-first-text-<driver>.out.png.
#include "RenderPicture.h"

#include "archive/EngineHeaders.h"

#include <cstdlib>
#include <string>

using irr::video::SColor;

namespace
{
// Named in full: other sources of the test program have pictures and driver cases of their own.
class ViewTextFontRenderTest : public roomtest::CRoomViewTest
{
};

TEST_P(ViewTextFontRenderTest, TheFirst3DFramesBoxTheirTextsForTheProgramsFont)
{
    const wchar_t* text = L"MMMMMMMMMMMMMMMMMMMM 250 cm";
    // The plan device's font is the program's font read from the same file.
    irr::gui::IGUIFont* programFont =
        m_View.m_p2DDevice->getGUIEnvironment()->getSkin()->getFont(irr::gui::EGDF_DEFAULT);
    irr::gui::IGUIFont* builtIn = m_View.m_p3DDevice->getGUIEnvironment()->getBuiltInFont();
    ASSERT_NE(programFont, builtIn) << "the program's font was not loaded for the plan";
    const int width = static_cast<int>(programFont->getDimension(text).Width);
    const int height = static_cast<int>(programFont->getDimension(text).Height);
    // The built-in font would make a box of another width: the samples below tell them apart.
    ASSERT_GE(std::abs(width - static_cast<int>(builtIn->getDimension(text).Width)), 8);

    // An empty room's 3D view, drawn once (a device's first frame keeps its texts inside the
    // GUI's size at creation), then with one text at (100, 100): its box runs
    // from 16 right of and below the point to the text's width + 40 right of it and 2.3 times
    // its height below it, filled with the 3D view's face colour (light yellow) over the
    // background (grey E6E6E6).
    m_View.m_DisplayMode = EViewMode::k3D;
    m_View.Render();
    m_View.AddOverlayText(text, {100, 100});
    m_View.Render();
    const std::string path = roomtest::OutputPath(Name("view-3d-first-text"));
    ASSERT_TRUE(m_View.SaveImage(FromUtf8(path))) << path;
    roomtest::CPicture picture(m_View.m_p3DDriver, path);
    ASSERT_TRUE(picture.IsLoaded()) << path;

    // The text's ink: the dark pixels in the rows around the box's middle, from the box's
    // left end on. It starts a few pixels into the box and is as wide as the font measures the
    // text (the last glyph's own spacing aside). The built-in font's text would end 8 or more
    // pixels away.
    const int middle = 100 + (16 + static_cast<int>(height * 2.3)) / 2;
    int first = -1, last = -1;
    for (int x = 100; x < kWidth; ++x)
        for (int y = middle - height; y <= middle + height; ++y)
            if (picture.At({x, y}).getLuminance() < 100)
            {
                if (first < 0)
                    first = x;
                last = x;
            }
    ASSERT_GE(first, 0) << "no text drawn: " << path;
    EXPECT_GE(first, 100 + 16) << path;
    EXPECT_LE(first, 100 + 16 + 6) << path;
    EXPECT_NEAR(last - first + 1, width, 3) << path;
    // Nothing else dark in the view: the background stays whole around the text.
    EXPECT_EQ(picture.CountNear({50, 50}, SColor(255, 0xE6, 0xE6, 0xE6), 3, 6), 49) << path;
}

INSTANTIATE_TEST_SUITE_P(Drivers, ViewTextFontRenderTest, roomtest::kDrivers, roomtest::DriverName);
} // namespace
