// The element placement page's plan preview as the user meets it: the demo L-shaped room with
// the door and the window the wizard offers on wall A, every offered wall furnished, every
// appliance, up to the corner step; the preview's pixels read from the page's picture.
#include "GalleryCheck.h"
#include "WizardRun.h"
#include "model/OutlineView.h"
#include "resources/PlacementResourceIds.h"
#include "ui/Dc.h"
#include "ui/Gdi.h"

namespace
{
using namespace wizardrun;

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kOpening = RGB(150, 220, 255);

class PlacementPreviewRun : public CWizardRunTest
{
};

// The demo L (shape 1) as offered: A 400 (1,0), B 200 (0,−1), C 200 (−1,0), D 150 (0,−1),
// E 200 (−1,0), F 350 (0,1). In plan (y = −vY · length, drawn downward) its corners are
// A (0,0), B (400,0), C (400,200), D (200,200), E (200,350), F (0,350). Offered openings:
// the door on A at 20, 80 wide; the window on A at 100, 100 wide; both 7 deep on the wall's
// outer side (plan y 0 … −7), as the wall itself.
//
// The preview's fit, walls 7 cm thick outside: the outline walls widen the bounds by their
// axis start and outer start corner, the mitred corners (−7,−7), (407,−7), (407,207),
// (207,207), (207,357), (−7,357): x −7 … 407 (414 wide), y −7 … 357 (364 high). For a
// client area of W × H pixels:
//   s = 0.9 · min(W / 414, H / 364), tx = (W − 414 s) / 2 + 7 s, ty = (H − 364 s) / 2 + 7 s.
// The template's 103 × 103 dialog units come to W × H = 206 × 219 pixels with the fonts the
// tests run with (the picture's preview; the checks below follow the size actually met):
//   s = 0.9 · min(0.497585, 0.601648) = 0.447826;
//   tx = (206 − 185.40) / 2 + 3.135 = 13.435; ty = (219 − 163.01) / 2 + 3.135 = 31.130.
// Wall A's band, middle plan y −3.5: screen y = 31.130 − 1.567 = 29.56 → 29.
// Between the window's end (200) and the corner with B (400), plan x 300:
//   screen x = 13.435 + 134.35 = 147.78 → 147: the furnished wall's red.
// Inside the window, plan x 150: screen x = 13.435 + 67.17 = 80.61 → 80: the opening colour.
// Wall A's label box runs from p0 (0,0) → (13,31) to p2 (407,−7) → (195,27), grown to 20
// pixels high; its letter sits at its middle, screen x ≈ 104 (plan x 200), clear of both.
// On this step the add/delete strip is shown: it lay over the preview's top band (from
// x 133 dialog units, the preview spanning 98 … 201), hiding wall A from about plan x 125 on.
TEST_F(PlacementPreviewRun, TheLShapedRoomsWallAIsDrawnWholeOnTheCornerStep)
{
    bool checked = false;
    const auto cornerStep = [&](CDialogDriver& driver)
    {
        CDialog& page = driver.Dialog();
        CWnd* control = page.GetDlgItem(IDC_PLC_PREVIEW);
        ASSERT_NE(control, nullptr);
        CRect client;
        control->GetClientRect(&client);
        POINT origin{0, 0};
        control->ClientToScreen(&origin);
        page.ScreenToClient(&origin);

        // The same fit, worked by the outline view for the client area the page has.
        CXMLWizardArch::CPointArray points, closing;
        const double corners[6][2] = {{0, 0},     {400, 0},   {400, 200},
                                      {200, 200}, {200, 350}, {0, 350}};
        for (const auto& c : corners)
        {
            CXMLWizardArch::tagPointStruct point;
            point.X = c[0];
            point.Y = c[1];
            points.Add(point);
        }
        COutlineView view;
        view.m_Outline.m_dThickness = 7;
        view.SetOutline(points, closing, false, client.Width(), client.Height());
        const auto at = [&](double x, double y)
        {
            int sx = 0, sy = 0;
            view.Project(x, y, sx, sy);
            return CPoint(origin.x + sx, origin.y + sy);
        };
        if (client.Width() == 206 && client.Height() == 219)
        {
            // The hand-worked points above.
            EXPECT_EQ(at(300, -3.5), CPoint(origin.x + 147, origin.y + 29));
            EXPECT_EQ(at(150, -3.5), CPoint(origin.x + 80, origin.y + 29));
        }

        gallery::WritePicture(page, "Pathlume_Page7CornerL_ENU");
        CBitmap picture;
        ASSERT_TRUE(gallery::LoadPicture(
            (gallery::Folder() / "Pathlume_Page7CornerL_ENU.png").string(), picture));
        // Wall A from the window's end to the corner with B (its label lies at 200).
        for (double x : {230.0, 260.0, 300.0, 330.0, 370.0})
        {
            const CPoint p = at(x, -3.5);
            EXPECT_EQ(picture.GetPixel(p.x, p.y), kRed) << "wall A at plan x " << x;
        }
        const CPoint window = at(150, -3.5);
        EXPECT_EQ(picture.GetPixel(window.x, window.y), kOpening) << "inside the window";
        const CPoint door = at(60, -3.5);
        EXPECT_EQ(picture.GetPixel(door.x, door.y), kOpening) << "inside the door";
        const CPoint wallB = at(403.5, 50);
        EXPECT_EQ(picture.GetPixel(wallB.x, wallB.y), kRed) << "wall B";
        checked = true;
    };
    const SRun run = Run({Shape(1), NextAsOffered(), Counts(L"1", L"1"), NextAsOffered(), NextAsOffered(), FurnishWalls(),
                          Appliances(true), Placements({{L"Step 5. Corner units", cornerStep}})});
    EXPECT_TRUE(checked) << "the corner step was not shown";
}

// The strip shown on the corner step lies beside the preview, not over it: no visible control
// above the preview in the stacking order covers any of it.
TEST_F(PlacementPreviewRun, NoControlAboveThePreviewCoversIt)
{
    bool checked = false;
    const auto cornerStep = [&](CDialogDriver& driver)
    {
        CDialog& page = driver.Dialog();
        CWnd* preview = page.GetDlgItem(IDC_PLC_PREVIEW);
        ASSERT_NE(preview, nullptr);
        CRect place;
        preview->GetWindowRect(&place);
        ASSERT_TRUE(page.GetDlgItem(IDC_PLC_MENU) &&
                    page.GetDlgItem(IDC_PLC_MENU)->IsWindowVisible())
            << "the strip is shown on the corner step";
        for (CWnd* w = page.GetWindow(GW_CHILD); w && w != preview; w = w->GetWindow(GW_HWNDNEXT))
        {
            if (!w->IsWindowVisible())
                continue;
            CRect r, common;
            w->GetWindowRect(&r);
            EXPECT_FALSE(common.IntersectRect(r, place)) << "control " << w->GetDlgCtrlID();
        }
        checked = true;
    };
    Run({Shape(1), NextAsOffered(), Counts(L"1", L"1"), NextAsOffered(), NextAsOffered(), FurnishWalls(), Appliances(true),
         Placements({{L"Step 5. Corner units", cornerStep}})});
    EXPECT_TRUE(checked) << "the corner step was not shown";
}
} // namespace

namespace
{
// Whether a pixel is the frame's dark border rather than the page's white or the dialog's grey.
bool IsBorder(COLORREF pixel)
{
    return GetRValue(pixel) + GetGValue(pixel) + GetBValue(pixel) < 3 * 128;
}
} // namespace

// The white frame behind the element controls lies inside the page on every element step, in
// both languages: its right border is drawn whole, a column of dark pixels down the frame's
// right edge, with the page's own white beyond it (a frame that reaches the page's edge has its
// border cut off, or drawn on the last column where the page ends). The two choices' captions
// (wall or base unit; the dishwasher's sides of the sink) are one line each: a longer one
// breaks onto a second line that their height does not show ("A la izquierda del").
TEST_F(PlacementPreviewRun, TheElementFrameAndItsChoicesLieInsideThePageOnEveryStep)
{
    for (const wchar_t* language : {L"ENU", L"ESP"})
    {
        SetLanguage(language);
        int steps = 0, choices = 0;
        const PageStep everyStep = [&](CDialogDriver& d, CDialog&)
        {
            for (int step = 8; step <= 14 && d.Dialog().IsModalRunning(); ++step)
            {
                CDialog* page = VisiblePage(d.Dialog());
                ASSERT_NE(page, nullptr);
                const std::string title = ToUtf8(CDialogDriver(*page).GetText(7057).Str());
                SCOPED_TRACE(title);
                CWnd* frame = page->GetDlgItem(IDC_PLC_FRAME);
                ASSERT_NE(frame, nullptr);
                CRect box, client, pageBox;
                frame->GetWindowRect(&box);
                d.Dialog().ScreenToClient(&box);
                d.Dialog().GetClientRect(&client);
                page->GetWindowRect(&pageBox);
                d.Dialog().ScreenToClient(&pageBox);
                client.IntersectRect(client, pageBox);
                const std::string name = "Pathlume_Step5Frame_" + std::to_string(step) + "_" +
                                         ToUtf8(std::wstring(language));
                gallery::WritePicture(d.Dialog(), name);
                CBitmap picture;
                ASSERT_TRUE(gallery::LoadPicture((gallery::Folder() / (name + ".png")).string(), picture));
                EXPECT_LE(box.right + 4, client.right) << name << ": no room right of the frame";
                int dark = 0, beyond = 0;
                const int x = box.right - 1;
                for (int y = box.top + 2; y < box.bottom - 2; ++y)
                {
                    dark += x < picture.GetSize().cx && IsBorder(picture.GetPixel(x, y)) ? 1 : 0;
                    beyond += x + 2 < picture.GetSize().cx &&
                                      picture.GetPixel(x + 2, y) == RGB(255, 255, 255)
                                  ? 1
                                  : 0;
                }
                EXPECT_GT(dark, (box.Height() - 4) * 9 / 10) << name << ": the right border at x " << x;
                EXPECT_GT(beyond, (box.Height() - 4) * 9 / 10) << name << ": the page beyond it";
                for (const int choice : {IDC_PLC_UPPER, IDC_PLC_LOWER})
                {
                    CWnd* control = page->GetDlgItem(choice);
                    ASSERT_NE(control, nullptr);
                    if (!control->IsWindowVisible())
                        continue;
                    CString caption;
                    control->GetWindowText(caption);
                    CRect area;
                    control->GetClientRect(&area);
                    CClientDC dc(control);
                    if (CFont* font = control->GetFont())
                        dc.SelectObject(font);
                    // The radio mark takes the leftmost 24 pixels.
                    EXPECT_LE(dc.GetTextExtent(caption).cx, area.Width() - 24)
                        << name << ": \"" << ToUtf8(caption.Str()) << "\" is cut";
                    ++choices;
                }
                ++steps;
                EXPECT_TRUE(d.Click(kNext));
            }
        };
        Run({Shape(1), NextAsOffered(), Counts(L"1", L"1"), NextAsOffered(), NextAsOffered(), FurnishWalls(), Appliances(true),
             everyStep});
        EXPECT_GE(steps, 5) << "the element steps were not all shown";
        EXPECT_GE(choices, 4) << "the wall unit's and the dishwasher's choices were not shown";
    }
}
