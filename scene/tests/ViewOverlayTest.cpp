/*
 * Checks the overlays a CViewManager draws over its scenes, along with the skin colours and the
 * saving of pictures. Adding a line, rectangle or text only queues an item with string attributes,
 * shapes in one list and texts in another. Render empties both lists and leaves no GUI elements
 * behind, while AddQueuedTexts, called alone, turns the queued texts into static text elements
 * that stay. The tests of text boxes use the second way, since after Render there would be nothing
 * to measure.
 */
#include "ViewTestSupport.h"

#include "services/MessageRecorder.h"

using irr::core::vector3df;

namespace
{
// Adds nothing to the base fixture. TEST_F takes its suite name from the class, so this gives the
// overlay tests a suite of their own.
class ViewOverlayTest : public CNullViewTest
{
};

TEST_F(ViewOverlayTest, OverlaysAreQueuedAsItems)
{
    // Coordinates are written with at most three decimals and no trailing zeros: 1.23456 becomes
    // 1.235, and 0.0004 becomes 0.
    m_View.AddOverlayLine({1.23456f, 0, -2}, {10, 0.0004f, 20}, irr::video::SColor(255, 1, 2, 3),
                          1.5);
    // The fill colour has alpha 0, yet it is expected in the item as "0,9,9,9": the colour is
    // stored as given, and "Filled" is a separate attribute.
    m_View.AddOverlayRect({0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0},
                          irr::video::SColor(128, 200, 0, 0), 2, true,
                          irr::video::SColor(0, 9, 9, 9));
    m_View.AddOverlayRect({0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, 0, 1, false, 0);
    m_View.AddOverlayText(L"120cm", {15.5f, 300});
    ASSERT_EQ(m_View.m_ShapeOverlays.GetCount(), 3);
    ASSERT_EQ(m_View.m_TextOverlays.GetCount(), 1);

    struct Case
    {
        const char* name;
        CXMLItem* item;
        const wchar_t* attribute;
        const wchar_t* value;
    };
    CXMLItem* line = m_View.m_ShapeOverlays.GetHead();
    // Items keep the order of the calls, and FindIndex counts from 0, so index 1 is the filled
    // rectangle between the line at the head and the unfilled one at the tail.
    CXMLItem* rect = m_View.m_ShapeOverlays.GetAt(m_View.m_ShapeOverlays.FindIndex(1));
    CXMLItem* open = m_View.m_ShapeOverlays.GetTail();
    CXMLItem* text = m_View.m_TextOverlays.GetHead();
    const std::vector<Case> cases = {
        {"line name", line, L"Name", L"3DLine"},
        {"line start rounded", line, L"Start", L"1.235,0,-2"},
        {"line end", line, L"End", L"10,0,20"},
        {"line colour", line, L"Color", L"255,1,2,3"},
        {"line thickness", line, L"Thickness", L"1.5"},
        {"rect name", rect, L"Name", L"3DRect"},
        {"rect third corner", rect, L"Right", L"10,0,10"},
        {"rect border", rect, L"BorderColor", L"128,200,0,0"},
        {"rect filled", rect, L"Filled", L"1"},
        {"rect fill colour", rect, L"FillColor", L"0,9,9,9"},
        {"rect not filled", open, L"Filled", L""},
        {"text", text, L"Text", L"120cm"},
        {"text position", text, L"Position", L"15.5,300"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.item->GetElementName(), CString(L"I"));
        EXPECT_EQ(c.item->GetAttribute(c.attribute), CString(c.value));
    }
}

TEST_F(ViewOverlayTest, ARenderStepEmptiesBothListsAndTheGui)
{
    for (EViewMode mode : {EViewMode::k3D, EViewMode::kPlan})
    {
        SCOPED_TRACE(static_cast<int>(mode));
        m_View.m_DisplayMode = mode;
        m_View.AddOverlayLine({0, 0, 0}, {1, 1, 1}, 0xFF000000, 1);
        m_View.AddOverlayRect({0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, 0, 1, true, 0);
        m_View.AddOverlayText(L"Hello", {10, 10});
        m_View.Render();
        EXPECT_EQ(m_View.m_ShapeOverlays.GetCount(), 0);
        EXPECT_EQ(m_View.m_TextOverlays.GetCount(), 0);
        irr::IrrlichtDevice* device =
            mode == EViewMode::k3D ? m_View.m_p3DDevice : m_View.m_p2DDevice;
        // Texts become GUI elements for the frame. If they stayed after it, each frame would add
        // more, and old texts would be drawn again.
        EXPECT_TRUE(device->getGUIEnvironment()->getRootGUIElement()->getChildren().empty());
    }
}

TEST_F(ViewOverlayTest, TextsBecomeBoxesBelowAndRightOfTheirPosition)
{
    m_View.AddOverlayText(L"Wall 250cm", {100, 40});
    // The negative fraction pins down the rounding. The offset is added before the cut to whole
    // pixels: -5.75 + 16 = 10.25 gives 10, whereas cutting first would give -5 + 16 = 11.
    m_View.AddOverlayText(L"Second", {-5.75f, 0});
    m_View.AddQueuedTexts(m_View.m_p2DDevice);
    EXPECT_EQ(m_View.m_TextOverlays.GetCount(), 0);

    irr::gui::IGUIEnvironment* gui = m_View.m_p2DDevice->getGUIEnvironment();
    irr::gui::IGUIFont* font = gui->getSkin()->getFont(irr::gui::EGDF_DEFAULT);
    const std::vector<irr::gui::IGUIStaticText*> texts = PlanTexts();
    ASSERT_EQ(texts.size(), 2u);
    struct Case
    {
        const char* name;
        const wchar_t* text;
        float x, y;
    };
    const std::vector<Case> cases = {{"first", L"Wall 250cm", 100, 40}, {"second", L"Second",
                                                                        -5.75f, 0}};
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const irr::core::dimension2du size = font->getDimension(c.text);
        // The text height times 2.3 is cut to whole pixels before y is added. For a text 14 high
        // at y 40, that is 32.2, cut to 32, so the bottom is at 72 and the top at 56.
        const irr::core::recti expected(static_cast<int>(c.x + 16), static_cast<int>(c.y + 16),
                                        static_cast<int>(c.x + size.Width + 40),
                                        static_cast<int>(c.y + static_cast<int>(size.Height * 2.3)));
        EXPECT_EQ(texts[i]->getRelativePosition(), expected);
        EXPECT_STREQ(texts[i]->getText(), c.text);
        EXPECT_TRUE(texts[i]->isDrawBackgroundEnabled());
        EXPECT_TRUE(texts[i]->isDrawBorderEnabled());
        EXPECT_EQ(texts[i]->getBackgroundColor(), gui->getSkin()->getColor(irr::gui::EGDC_3D_FACE));
    }
}

TEST_F(ViewOverlayTest, ATextNearTheViewsEdgeTurnsToTheCursorsOtherSideWhole)
{
    irr::gui::IGUIEnvironment* gui = m_View.m_p2DDevice->getGUIEnvironment();
    const irr::core::recti view = gui->getRootGUIElement()->getAbsolutePosition();
    const int right = view.LowerRightCorner.X, bottom = view.LowerRightCorner.Y;
    const wchar_t* prompt = L"Press space to release the angle...";
    const irr::core::dimension2du size =
        gui->getSkin()->getFont(irr::gui::EGDF_DEFAULT)->getDimension(prompt);
    // The box is the text's width + 24 wide and 2.3 times its height - 16 high, 16 right of and
    // below the cursor; past the right edge it stands 16 left of the cursor, past the bottom
    // 16 above it, whole.
    const int w = static_cast<int>(size.Width) + 24;
    const int h = static_cast<int>(size.Height * 2.3) - 16;
    struct Case
    {
        const char* name;
        int x, y;
        int left, top; // the box's expected corner
    };
    // Each axis turns by itself. With the cursor 40 left of the right edge, the box would start 24
    // before the edge and be w wide, more than fits, so its right side goes to 16 left of the
    // cursor. Its top stays at 100 + 16 = 116, because there is room below.
    const Case cases[] = {
        {"near the right edge", right - 40, 100, right - 40 - 16 - w, 116},
        {"near the bottom edge", 100, bottom - 10, 116, bottom - 10 - 16 - h},
        {"near the bottom right corner", right - 5, bottom - 5, right - 5 - 16 - w,
         bottom - 5 - 16 - h},
        {"in the open", 100, 100, 116, 116},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The casts are needed because braces do not allow an int variable to narrow to float.
        m_View.AddOverlayText(prompt, {static_cast<float>(c.x), static_cast<float>(c.y)});
        m_View.AddQueuedTexts(m_View.m_p2DDevice);
        const std::vector<irr::gui::IGUIStaticText*> texts = PlanTexts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->getRelativePosition(),
                  irr::core::recti(c.left, c.top, c.left + w, c.top + h));
        // Removes this case's box; otherwise the next case would find two texts and fail the size
        // check.
        gui->clear();
    }
}

// With an empty queue, AddQueuedTexts still adds one element, a single space without a background
// at the origin, so code that counts GUI texts cannot take one element as proof of a queued text.
TEST_F(ViewOverlayTest, AFrameWithoutTextsHasOneBlankOfZeroSize)
{
    m_View.AddQueuedTexts(m_View.m_p2DDevice);
    const std::vector<irr::gui::IGUIStaticText*> texts = PlanTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_STREQ(texts[0]->getText(), L" ");
    // The engine gives every element at least one pixel.
    const irr::core::recti box = texts[0]->getRelativePosition();
    EXPECT_EQ(box.UpperLeftCorner, irr::core::position2di(0, 0));
    EXPECT_LE(box.getArea(), 1);
    EXPECT_FALSE(texts[0]->isDrawBackgroundEnabled());
}

TEST_F(ViewOverlayTest, SkinColoursOfTheTwoDevices)
{
    auto face = [](irr::IrrlichtDevice* device)
    { return device->getGUIEnvironment()->getSkin()->getColor(irr::gui::EGDC_3D_FACE); };
    // Irrlicht packs colours as alpha, red, green, blue, so 0xD7FFFFE1 has alpha 0xD7, or 215 of
    // 255: a slightly see-through face behind the texts.
    EXPECT_EQ(face(m_View.m_p3DDevice), irr::video::SColor(0xD7FFFFE1));
    EXPECT_EQ(face(m_View.m_p2DDevice).getAlpha(), 0xD7u);
    EXPECT_EQ(m_View.m_3DClearColor, irr::video::SColor(0x00E6E6E6));
    EXPECT_EQ(m_View.m_2DClearColor, irr::video::SColor(0xD7FFFFE6));
    EXPECT_EQ(m_View.m_DisplayMode, EViewMode::kPlan) << "the plan device is made last";
}

// Without a device, Render must keep the queued items instead of dropping them, so both counts
// stay at 1. SaveImage then fails quietly: it returns false and shows no message, unlike a failed
// write.
TEST(ViewWithoutDevices, OverlaysWaitForAFrameThatCanDrawThem)
{
    CViewManager view;
    view.AddOverlayLine({0, 0, 0}, {1, 0, 0}, 0xFF000000, 1);
    view.AddOverlayText(L"x", {0, 0});
    view.Render();
    EXPECT_EQ(view.m_ShapeOverlays.GetCount(), 1);
    EXPECT_EQ(view.m_TextOverlays.GetCount(), 1);

    CMessageRecorder messages;
    EXPECT_FALSE(view.SaveImage(L"/tmp/never.png"));
    EXPECT_EQ(messages.GetCount(), 0);
}

TEST_F(ViewOverlayTest, APictureThatCannotBeWrittenIsReported)
{
    CMessageRecorder messages;
    // The folder is not expected to exist, so the write fails and the path shows up at the end of
    // the message.
    const CString path = L"/nonexistent-folder/view.png";
    EXPECT_FALSE(m_View.SaveImage(path));
    ASSERT_EQ(messages.GetCount(), 1);
    EXPECT_EQ(messages.GetLastText(), CString(L"Could not write file: ") + path);
    EXPECT_FALSE(m_View.SaveImage(L""));
    EXPECT_EQ(messages.GetCount(), 1);
    // The plan's own colours are back after the picture.
    EXPECT_EQ(m_View.m_2DClearColor, irr::video::SColor(0xD7FFFFE6));
}
} // namespace
