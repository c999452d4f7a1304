// The coloured radio button: the mark at the left of its own background, a click that marks it
// and still tells the parent, and the frame-control marks it stands on.
#include "ControlsTestSupport.h"
#include "RadioButtonColor.h"

using controlstest::CCanvas;
using controlstest::CHost;
using RadioButtonColor = UiTest;

namespace
{
// The mark box of a 120 x 13 control is x 0..23; the 13-pixel disc stands in its middle:
// left (24 - 13) / 2 = 5, so its centre is (11, 6).
const CPoint kMarkCentre(11, 6);
const CPoint kRing(5, 6); // the disc's left edge: the ring
const CPoint kInside(8, 6); // between ring and dot
} // namespace

TEST_F(RadioButtonColor, DrawsTheMarkOnItsBackgroundWithTheDotWhenChosen)
{
    const COLORREF white = RGB(255, 255, 255);
    const struct
    {
        const char* name;
        const wchar_t* caption;
        bool chosen;
    } cases[] = {{"empty caption, not chosen", L"", false},
                 {"caption, chosen", L"Mueble alto", true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CHost host;
        CRadioButtonColor radio;
        ASSERT_TRUE(radio.Create(c.caption, WS_CHILD | WS_VISIBLE | SS_NOTIFY, CRect(5, 5, 125, 18),
                                 &host, 7103));
        radio.m_crBackground = white;
        radio.SetTextFont(80, L"Tahoma", false);
        radio.m_bChosen = c.chosen;
        CCanvas canvas(120, 13, RGB(255, 0, 0));
        radio.Paint(&canvas.Dc(), CRect(0, 0, 120, 13));
        const CBitmap& bitmap = canvas.Bitmap();
        EXPECT_EQ(bitmap.GetPixel(0, 0), white) << "the background fills the control";
        EXPECT_EQ(bitmap.GetPixel(23, 12), white);
        EXPECT_EQ(bitmap.GetPixel(kRing.x, kRing.y), GetSysColor(COLOR_BTNSHADOW)) << "the ring";
        EXPECT_EQ(bitmap.GetPixel(kInside.x, kInside.y), GetSysColor(COLOR_WINDOW));
        EXPECT_EQ(bitmap.GetPixel(kMarkCentre.x, kMarkCentre.y),
                  c.chosen ? GetSysColor(COLOR_BTNTEXT) : GetSysColor(COLOR_WINDOW))
            << "the dot only when chosen";
        // Text pixels only right of the mark box, and only with a caption.
        const CPoint dark = canvas.Find([](COLORREF p) { return p == RGB(0, 0, 0); });
        if (c.caption[0])
        {
            // The dot is black too: look for text beyond the mark box.
            bool text = false;
            for (int y = 0; y < 13 && !text; ++y)
                for (int x = CRadioButtonColor::kMarkWidth; x < 120 && !text; ++x)
                    text = GetRValue(bitmap.GetPixel(x, y)) < 100;
            EXPECT_TRUE(text);
        }
        else
            EXPECT_EQ(dark, CPoint(-1, -1)) << "nothing but background and mark";
    }
}

TEST_F(RadioButtonColor, AClickMarksItAndTellsTheParentEvenWhenAlreadyChosen)
{
    CHost host;
    CRadioButtonColor radio;
    ASSERT_TRUE(radio.Create(L"Mueble bajo", WS_CHILD | WS_VISIBLE | SS_NOTIFY,
                             CRect(5, 5, 125, 18), &host, 7104));
    for (int click = 1; click <= 2; ++click)
    {
        SCOPED_TRACE(click);
        AfxSimulateMouse(radio, WM_LBUTTONDOWN, CPoint(4, 4), MK_LBUTTON);
        AfxSimulateMouse(radio, WM_LBUTTONUP, CPoint(4, 4));
        EXPECT_TRUE(radio.m_bChosen);
        EXPECT_EQ(host.m_commands, click);
        EXPECT_EQ(host.m_lastId, 7104);
    }
}

TEST_F(RadioButtonColor, FrameControlMarksKeepTheBackgroundWhenTransparent)
{
    // A 13 x 13 rectangle holds the marks exactly. The check box: a shadow frame, white inside;
    // the tick starts at (x0, y0) = (2, 1 + 11 / 2 - 1) = (2, 5) and runs down 11 / 3 = 3 rows.
    const struct
    {
        const char* name;
        UINT state;
        CPoint probe;
        COLORREF expected;
    } cases[] = {
        {"radio, corner left alone", DFCS_BUTTONRADIO | DFCS_TRANSPARENT, CPoint(0, 0), RGB(255, 0, 0)},
        {"radio, corner filled", DFCS_BUTTONRADIO, CPoint(0, 0), GetSysColor(COLOR_BTNFACE)},
        {"radio checked, dot", DFCS_BUTTONRADIO | DFCS_CHECKED, CPoint(6, 6), GetSysColor(COLOR_BTNTEXT)},
        {"radio, no dot", DFCS_BUTTONRADIO, CPoint(6, 6), GetSysColor(COLOR_WINDOW)},
        {"radio inactive", DFCS_BUTTONRADIO | DFCS_INACTIVE, CPoint(6, 3), GetSysColor(COLOR_BTNFACE)},
        {"check, frame", DFCS_BUTTONCHECK, CPoint(0, 6), GetSysColor(COLOR_BTNSHADOW)},
        {"check, empty", DFCS_BUTTONCHECK, CPoint(3, 6), GetSysColor(COLOR_WINDOW)},
        {"check, tick", DFCS_BUTTONCHECK | DFCS_CHECKED, CPoint(3, 6), GetSysColor(COLOR_BTNTEXT)},
        {"check, tick bottom", DFCS_BUTTONCHECK | DFCS_CHECKED, CPoint(5, 8), GetSysColor(COLOR_BTNTEXT)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCanvas canvas(13, 13, RGB(255, 0, 0));
        CRect box(0, 0, 13, 13);
        EXPECT_TRUE(canvas.Dc().DrawFrameControl(&box, DFC_BUTTON, c.state));
        EXPECT_EQ(canvas.Bitmap().GetPixel(c.probe.x, c.probe.y), c.expected);
    }
}
