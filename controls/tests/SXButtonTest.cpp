// The owner-drawn push button: where image and text go, the focus rectangle's inset, icons from
// resources and from bytes, and the pressed offset as drawn.
#include "SXButton.h"
#include "BuiltInIcons.h"
#include "ControlsTestSupport.h"
#include "IconPainter.h"
#include "Resources.h"

namespace
{
// SetUp registers the test icon under this id. The "missing icon resource" case asks for 9999,
// which the module does not hold.
constexpr UINT kTestIcon = 700;
}

TEST(SXButtonPlacement, ImageAndTextGoWhereTheRulesSay)
{
    // Worked on a 100 x 20 button. Text alone, 30 x 10: x = (100 - 30) / 2 = 35, y = (20 - 10) / 2
    // - 1 = 4. With a 16 pixel image the text starts no further left than 8 + 16 + 4 = 28; a 90
    // pixel text would leave 100 - 28 - 90 = -18, which counts as 0, so x stays 28. Fixed
    // positions centre without the one pixel lift: y = (20 - 10) / 2 = 5.
    struct Case
    {
        const char* name;
        bool autoPlace;
        CPoint imageAt, textAt; // used without automatic placement
        CSize image, text;
        bool hasText;
        CPoint expectImage, expectText;
    } cases[] = {
        {"text only: centred, one pixel above the middle",
         true,
         {},
         {},
         {0, 0},
         {30, 10},
         true,
         {4, 10},
         {35, 4}},
        {"image only: centred", true, {}, {}, {16, 16}, {0, 0}, false, {42, 2}, {64, 9}},
        {"image and text: image at the margin, text in the free width",
         true,
         {},
         {},
         {16, 16},
         {30, 10},
         true,
         {4, 2},
         {8 + 16 + 4 + (100 - 8 - 16 - 4 - 30) / 2, 4}},
        {"text wider than the room: no negative free width",
         true,
         {},
         {},
         {16, 16},
         {90, 10},
         true,
         {4, 2},
         {28, 4}},
        {"fixed positions, -1 centres that axis",
         false,
         {-1, 3},
         {5, -1},
         {16, 16},
         {30, 10},
         true,
         {42, 3},
         {5, 5}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSXButton button;
        button.m_bAutoPlace = c.autoPlace;
        button.m_ptImage = c.imageAt;
        button.m_ptText = c.textAt;
        // The client size is passed in, so the placement is checked on a button that has no
        // window.
        const auto at = button.Place(CSize(100, 20), c.image, c.text, c.hasText);
        EXPECT_EQ(at.image, c.expectImage);
        EXPECT_EQ(at.text, c.expectText);
    }
}

TEST(SXButtonPlacement, FocusRectangleInset)
{
    // The smaller side decides: below 16 pixels the inset is a quarter of it in whole numbers (10
    // / 4 = 2, 15 / 4 = 3, 7 / 4 = 1), from 16 on it is fixed at 3. The 16 x 40 case marks the
    // border, where a quarter would already give 4.
    const struct
    {
        const char* name;
        CSize client;
        int inset;
    } cases[] = {{"40 x 10: a quarter of 10", {40, 10}, 2},
                 {"40 x 20: 3 pixels", {40, 20}, 3},
                 {"exactly 16: 3 pixels", {16, 40}, 3},
                 {"15 high: a quarter, rounded down", {40, 15}, 3},
                 {"7 wide", {7, 40}, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CSXButton::GetFocusInset(c.client), c.inset);
    }
}

class SXButtonUi : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // A fatal failure in the base SetUp leaves only that function, so it has to be asked for
        // here before going on.
        if (HasFatalFailure())
            return;
        // The image is one plain blue, so the drawing test can find the icon by colour at whatever
        // size it was loaded.
        m_module.AddData(
            L"ICON", kTestIcon,
            MakeIconFile({PaintIconImage(32, 8, [](int, int) { return RGB(0, 0, 255); })}));
        // Icon ids are looked up in the current resource module; the one in use before is kept for
        // TearDown to put back.
        m_previous = AfxSetResourceHandle(&m_module);
    }
    void TearDown() override { AfxSetResourceHandle(m_previous); }

    // Being a member, the module lives until after TearDown has put the previous handle back, so
    // the resource handle does not point at a destroyed module.
    CResourceModule m_module{"SXButtonTest"};
    CResourceModule* m_previous = nullptr;
};

TEST_F(SXButtonUi, IconsFromResourcesAndFromBytes)
{
    // As long as the built-in 16 x 16 image, so the length alone cannot decide between an icon
    // image and other bytes.
    const std::string garbage(296, '\x7f');
    const struct
    {
        const char* name;
        std::function<BOOL(CSXButton&)> set;
        bool result;
        CSize size;
    } cases[] = {
        {"icon resource at the size asked",
         [](CSXButton& b) { return b.SetIcon(kTestIcon, 24, 24); },
         true,
         {24, 24}},
        {"missing icon resource", [](CSXButton& b) { return b.SetIcon(9999, 16, 16); }, false, {}},
        {"built-in 16 x 16 image of 296 bytes",
         [](CSXButton& b) { return b.SetIconFromBits(BuiltInOkIcon()); },
         true,
         {16, 16}},
        {"32 x 32 image of 256 colours",
         [](CSXButton& b) { return b.SetIconFromBits(BuiltInPlaneIcon()); },
         true,
         {32, 32}},
        {"bytes that are no icon image",
         [&](CSXButton& b) { return b.SetIconFromBits(garbage); },
         false,
         {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CSXButton button;
        // Each case starts with an icon in place. Without it, a failed call that wrongly kept the
        // old icon would look the same as one that cleared it.
        ASSERT_TRUE(button.SetIcon(kTestIcon, 16, 16)) << "a previous icon to be replaced";
        EXPECT_EQ(button.GetSafeHwnd(), nullptr);
        // BOOL is an int in which any nonzero value means success, so it is turned into a bool
        // before the comparison.
        EXPECT_EQ(c.set(button) != FALSE, c.result);
        EXPECT_EQ(button.GetButtonIcon() != nullptr, c.result) << "no icon kept on failure";
        if (c.result)
        {
            EXPECT_EQ(button.GetImageSize(), c.size);
        }
    }
}

TEST_F(SXButtonUi, APressedButtonDrawsItsIconOnePixelLowerAndRight)
{
    // Testing blue alone would also match the white canvas, whose blue is 255 too; the low red
    // tells the icon from it.
    const auto isBlue = [](COLORREF c) { return GetBValue(c) > 200 && GetRValue(c) < 50; };
    CPoint at[2];
    for (int pressed = 0; pressed < 2; ++pressed)
    {
        // A fresh white canvas for each state, so that the icon drawn in the first pass cannot be
        // found in the second.
        controlstest::CCanvas canvas(60, 40, RGB(255, 255, 255));
        CSXButton button;
        ASSERT_TRUE(button.SetIcon(kTestIcon, 16, 16));
        DRAWITEMSTRUCT draw;
        draw.CtlType = ODT_BUTTON;
        draw.itemAction = ODA_DRAWENTIRE;
        draw.itemState = pressed ? UINT(ODS_SELECTED) : 0u;
        draw.pDC = &canvas.Dc();
        draw.rcItem = CRect(0, 0, 60, 40);
        button.DrawItem(&draw);
        at[pressed] = canvas.Find(isBlue);
    }
    // (60 - 16) / 2 = 22 across and (40 - 16) / 2 = 12 down.
    EXPECT_EQ(at[0], CPoint(22, 12)) << "centred without text";
    EXPECT_EQ(at[1], at[0] + CPoint(1, 1));
}

TEST_F(SXButtonUi, TooltipIsMadeOnFirstUseWithOneTool)
{
    // Declared before the button, so the parent is destroyed after its child.
    controlstest::CHost host;
    CSXButton button;
    ASSERT_TRUE(
        button.Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(5, 5, 80, 30), &host, 10));
    button.SetTooltipText(nullptr);
    EXPECT_EQ(button.GetToolTip().GetSafeHwnd(), nullptr) << "a null text does nothing";
    button.SetTooltipText(L"first");
    // The second text has to replace the first in the existing tool; adding another tool would
    // make the count 2.
    button.SetTooltipText(L"second");
    EXPECT_EQ(button.GetToolTip().GetToolCount(), 1);
    EXPECT_EQ(button.GetToolTip().GetText(&button), L"second");
    EXPECT_TRUE(button.GetToolTip().IsActive());
}
