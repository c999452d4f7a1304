// The coloured static: its background always, its text only when it has one.
#include "StaticColor.h"
#include "ControlsTestSupport.h"

using StaticColor = UiTest;

TEST_F(StaticColor, PaintsItsBackgroundAndItsText)
{
    const struct
    {
        const char* name;
        const wchar_t* text;
        bool textDrawn;
    } cases[] = {{"an empty text paints only the background", L"", false},
                 {"a text is drawn over it", L"Kitchen", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        controlstest::CHost host;
        CStaticColor label(RGB(0, 0, 0), DT_WORDBREAK);
        // The label is 100 x 30, the same as the canvas and the rectangle painted below.
        ASSERT_TRUE(label.Create(c.text, WS_CHILD | WS_VISIBLE, CRect(5, 5, 105, 35), &host, 3));
        label.SetBkColor(RGB(0, 0, 160));
        label.SetTextColor(RGB(255, 255, 255));
        label.SetTextFont(120, L"Tahoma", true);
        // Red is neither the label's background nor its text colour, so a red pixel left after
        // painting is one the label did not fill.
        controlstest::CCanvas canvas(100, 30, RGB(255, 0, 0));
        label.Paint(&canvas.Dc(), CRect(0, 0, 100, 30));
        EXPECT_EQ(canvas.Find([](COLORREF p) { return p == RGB(255, 0, 0); }), CPoint(-1, -1))
            << "the whole client area is filled";
        // The background has no red and the white text has 255, so a pixel above 128 comes from
        // the text. This relies on the check before it: canvas red left over would match as well.
        const CPoint light = canvas.Find([](COLORREF p) { return GetRValue(p) > 128; });
        EXPECT_EQ(light != CPoint(-1, -1), c.textDrawn);
        EXPECT_EQ(label.m_font.m_logFont.lfWeight, FW_BOLD);
    }
}
