// The plan's labels drawn together on OpenGL (boxes of a run in one call, their texts' glyphs
// in another) give the very pixels of each label drawn alone, fill then text through the
// font: labels side by side, a label over an earlier one, labels cut by the screen's edges, a
// text of two lines and a bordered label among them. The two pictures go into the build folder
// as plan-labels-together-OpenGL.out.png and plan-labels-alone-OpenGL.out.png.
#include "RenderPicture.h"

#include "engine/DriverContext.h"
#include "plan/PlanLabel.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

using irr::video::SColor;

namespace
{
// Named in full: other sources of the test program have fixtures of their own.
class LabelRunRenderTest : public roomtest::CRoomViewTest
{
protected:
    // The picture of draw on the plan's driver, on a grey ground, written to the build folder.
    CViewFrame Draw(const std::function<void()>& draw, const char* what)
    {
        irr::video::IVideoDriver* driver = m_View.m_p2DDriver;
        const CDriverContext context(driver);
        irr::video::ITexture* target = EnsureRenderTarget(driver, m_pTarget, "label-run-test");
        CViewFrame frame;
        if (!target)
            return frame;
        driver->beginScene(false, false);
        driver->setRenderTarget(target, true, true, SColor(255, 200, 200, 200));
        draw();
        bool read = ReadBackDrawnTarget(driver, target, frame);
        driver->setRenderTarget(nullptr, false, false);
        driver->endScene();
        // Drivers other than OpenGL are read once their target is let go.
        read = read || ReadBackTarget(driver, target, frame);
        EXPECT_TRUE(read);
        irr::video::IImage* image = driver->createImage(
            irr::video::ECF_A8R8G8B8, irr::core::dimension2du(static_cast<irr::u32>(frame.width),
                                                               static_cast<irr::u32>(frame.height)));
        frame.CopyOpaque(static_cast<std::uint8_t*>(image->lock()));
        image->unlock();
        driver->writeImageToFile(image, roomtest::OutputPath(Name(what)).c_str());
        image->drop();
        return frame;
    }
    irr::video::ITexture* m_pTarget = nullptr;
};

TEST_P(LabelRunRenderTest, LabelsDrawnTogetherLookAsEachDrawnAlone)
{
    m_View.m_DisplayMode = EViewMode::kPlan;
    m_View.Render();
    irr::gui::IGUISkin* skin = m_View.m_p2DDevice->getGUIEnvironment()->getSkin();
    irr::gui::IGUIFont* font = skin->getFont(irr::gui::EGDF_DEFAULT);
    ASSERT_NE(font, nullptr);
    const auto text = [&](const wchar_t* words, bool border = false)
    { return std::make_shared<const CLabelText>(CString(words), font, 1.4, 1.3, border); };
    const auto at = [](const std::shared_ptr<const CLabelText>& laid, int x, int y)
    {
        const irr::core::dimension2di size = laid->GetSize();
        return irr::core::recti(x, y, x + size.Width, y + size.Height);
    };
    const SColor white(255, 255, 255, 255), yellow(255, 255, 255, 200);
    std::vector<SPlanLabel> labels;
    const auto add = [&](const std::shared_ptr<const CLabelText>& laid, int x, int y, SColor fill)
    { labels.push_back({laid, at(laid, x, y), fill}); };
    // A row of dimension labels side by side, of two fills.
    for (int i = 0; i < 8; ++i)
        add(text(L"  60.00"), 40 + 90 * i, 40, i % 2 ? white : yellow);
    // A label over the one before it: its box hides part of that text.
    add(text(L"  123.45"), 300, 120, white);
    add(text(L"  9.99"), 320, 126, yellow);
    // Cut by the left, right and bottom edges of the screen.
    add(text(L"  250.00"), -25, 200, white);
    add(text(L"  250.00"), kWidth - 30, 220, white);
    add(text(L"  77.70"), 400, kHeight - 8, yellow);
    // Two lines, a bordered label, and a label after them over the first row.
    add(text(L"Hob\nBase 60"), 100, 300, white);
    add(text(L"A note", true), 250, 300, yellow);
    add(text(L"  0.50"), 60, 45, white);

    const CViewFrame together = Draw([&] { DrawPlanLabels(labels, m_View.m_p2DDevice); },
                                     "plan-labels-together");
    irr::video::IVideoDriver* driver = m_View.m_p2DDriver;
    const SColor ink = skin->getColor(irr::gui::EGDC_BUTTON_TEXT);
    const CViewFrame alone = Draw(
        [&]
        {
            const irr::core::recti screen(0, 0, kWidth, kHeight);
            const SColor corners[4] = {white, white, white, white};
            for (const SPlanLabel& label : labels)
            {
                irr::core::recti clip = label.box;
                clip.clipAgainst(screen);
                if (clip.getArea() == 0)
                    continue;
                irr::video::IImage* pixel =
                    driver->createImage(irr::video::ECF_A8R8G8B8, irr::core::dimension2du(1, 1));
                pixel->setPixel(0, 0, label.fill);
                const std::string name = "label-run-fill-" + std::to_string(label.fill.color);
                irr::video::ITexture* fill = driver->findTexture(name.c_str());
                if (!fill)
                    fill = driver->addTexture(name.c_str(), pixel);
                pixel->drop();
                driver->draw2DImage(fill, label.box, irr::core::recti(0, 0, 1, 1), &clip, corners,
                                    false);
                label.text->Draw(skin, label.box, ink, clip);
            }
        },
        "plan-labels-alone");
    ASSERT_EQ(together.width, kWidth);
    ASSERT_EQ(alone.width, kWidth);
    ASSERT_EQ(together.height, alone.height);

    int differing = 0, inked = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
            const SColor a = together.GetPixel(x, y), b = alone.GetPixel(x, y);
            differing += a != b;
            inked += b.getLuminance() < 100;
        }
    // The texts are there (a hundred dark pixels or so each)...
    EXPECT_GT(inked, 800);
    // ...and every pixel is the same.
    EXPECT_EQ(differing, 0);
    // The later label of the overlapping pair hides the earlier one's text where it lies:
    // the boxes' shared part is the later box's fill.
    const irr::core::recti later = labels[9].box;
    for (int x = later.UpperLeftCorner.X; x < later.UpperLeftCorner.X + 4; ++x)
        EXPECT_EQ(together.GetPixel(x, later.UpperLeftCorner.Y + 1), yellow) << x;
}

// Labels of several fills, interleaved, each show their own fill on every driver (drawn alone
// or in runs), and a label whose fill changed shows the new one in the next drawing.
using LabelFillRenderTest = LabelRunRenderTest;

TEST_P(LabelFillRenderTest, EachLabelShowsItsOwnFill)
{
    m_View.m_DisplayMode = EViewMode::kPlan;
    m_View.Render();
    irr::gui::IGUIFont* font =
        m_View.m_p2DDevice->getGUIEnvironment()->getSkin()->getFont(irr::gui::EGDF_DEFAULT);
    ASSERT_NE(font, nullptr);
    const auto laid = std::make_shared<const CLabelText>(CString(L"  60.00"), font, 1.4, 1.3, false);
    const SColor fills[] = {SColor(255, 255, 255, 200), SColor(255, 255, 255, 255),
                            SColor(255, 120, 160, 230)};
    // Two drawings, the second with each label's fill moved on by one.
    for (int drawing = 0; drawing < 2; ++drawing)
    {
        SCOPED_TRACE(drawing == 0 ? "first drawing" : "fills changed");
        std::vector<SPlanLabel> labels;
        for (int i = 0; i < 7; ++i)
        {
            const irr::core::position2di at(40 + 90 * i, 40 + 30 * (i % 2));
            labels.push_back({laid, irr::core::recti(at, laid->GetSize()),
                              fills[(i * 2 + drawing) % 3]});
        }
        const CViewFrame frame = Draw([&] { DrawPlanLabels(labels, m_View.m_p2DDevice); },
                                      drawing == 0 ? "plan-label-fills" : "plan-label-fills-changed");
        ASSERT_EQ(frame.width, kWidth);
        // The blanks before the text show the fill only.
        for (const SPlanLabel& label : labels)
            EXPECT_EQ(frame.GetPixel(label.box.UpperLeftCorner.X + 2, label.box.UpperLeftCorner.Y + 2),
                      label.fill)
                << label.box.UpperLeftCorner.X;
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, LabelFillRenderTest,
                         ::testing::Values(roomtest::DriverCase{"OpenGL", irr::video::EDT_OPENGL},
                                           roomtest::DriverCase{"Software",
                                                                irr::video::EDT_BURNINGSVIDEO}),
                         roomtest::DriverName);

INSTANTIATE_TEST_SUITE_P(OpenGL, LabelRunRenderTest,
                         ::testing::Values(roomtest::DriverCase{"OpenGL", irr::video::EDT_OPENGL}),
                         roomtest::DriverName);
} // namespace
