// The caption strip on a test window: its buttons at the right end, hot tracking, clicks
// reported to the parent with the clicked index; the popup text sizing itself and showing
// without the focus when its timer fires; and the gallery pictures of the strip and of the
// floating progress frame.
#include "GalleryCheck.h"
#include "HostWindow.h"
#include "StaticMenu.h"
#include "services/ProgressService.h"
#include "ui/ModalDriver.h"
#include "ui/ProgressDisplay.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
constexpr int kStripId = 500;

class CHost : public CWnd
{
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kStripId)
        {
            commands.push_back(HIWORD(wParam));
            return TRUE;
        }
        return CWnd::OnCommand(wParam, lParam);
    }
    std::vector<int> commands;
};

// Lets the event loop deliver what was posted.
void Settle()
{
    for (int i = 0; i < 5; ++i)
        AfxPumpMessages();
}

class CaptionStrip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display";
        ASSERT_TRUE(CreateHostWindow(m_host, L"Strip", CRect(100, 100, 320, 160)));
        ASSERT_TRUE(m_strip.Create(L"Doors", WS_CHILD | WS_VISIBLE | SS_NOTIFY,
                                   CRect(0, 0, 200, 24), &m_host, kStripId));
        m_images.Create(16, 16, ILC_COLOR24, 0, 1);
        const COLORREF colours[3] = {RGB(200, 0, 0), RGB(0, 150, 0), RGB(0, 0, 200)};
        for (COLORREF colour : colours)
        {
            std::vector<DWORD> bits(256, DWORD(GetBValue(colour)) | DWORD(GetGValue(colour)) << 8 |
                                             DWORD(GetRValue(colour)) << 16);
            CBitmap square;
            square.CreateBitmap(16, 16, 1, 32, bits.data());
            m_images.Add(&square);
        }
        m_tips.Add(L"Red");
        m_tips.Add(L"Green");
        m_tips.Add(L"Blue");
        m_strip.m_nButtons = 3;
        m_strip.m_pImages = &m_images;
        m_strip.m_pTips = &m_tips;
        m_strip.LayoutButtons();
        m_strip.LoadButtonIcons();
    }

    CHost m_host;
    CStaticMenu m_strip;
    CImageList m_images;
    CStringArray m_tips;
};

TEST_F(CaptionStrip, ButtonsSitAtTheRightEnd)
{
    // 24 high, margin 1: squares of 22; the last ends at 200 - 1.
    const int lefts[3] = {131, 154, 177};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(m_strip.GetButtonRect(i).TopLeft(), CPoint(lefts[i], 1));
        EXPECT_EQ(m_strip.GetButtonRect(i).Size(), CSize(22, 22));
    }
}

TEST_F(CaptionStrip, AClickReportsTheButtonAndAReleaseElsewhereReportsNothing)
{
    const CPoint second = m_strip.GetButtonRect(1).CenterPoint();
    AfxSimulateMouse(m_strip, WM_MOUSEMOVE, second);
    EXPECT_EQ(m_strip.m_nHot, 1);
    AfxSimulateMouse(m_strip, WM_LBUTTONDOWN, second, MK_LBUTTON);
    AfxSimulateMouse(m_strip, WM_LBUTTONUP, second);
    Settle();
    EXPECT_EQ(m_host.commands, (std::vector<int>{0}));
    EXPECT_EQ(m_strip.m_nClicked, 1);

    // Pressed on the third, released over the text: no click.
    m_host.commands.clear();
    AfxSimulateMouse(m_strip, WM_LBUTTONDOWN, m_strip.GetButtonRect(2).CenterPoint(), MK_LBUTTON);
    AfxSimulateMouse(m_strip, WM_LBUTTONUP, CPoint(20, 12));
    Settle();
    EXPECT_TRUE(m_host.commands.empty());
    EXPECT_EQ(m_strip.m_nClicked, -1);

    // Onto the text: no button is hot at once.
    AfxSimulateMouse(m_strip, WM_MOUSEMOVE, CPoint(20, 12));
    EXPECT_EQ(m_strip.m_nHot, -1);
}

TEST_F(CaptionStrip, APopupTextKeepsItsRightEdgeAndShowsWhenItsTimerFires)
{
    CPopupText popup;
    popup.m_nAlign = 1;
    ASSERT_TRUE(popup.Create(&m_host, CPoint(400, 300)));
    popup.SetPopupText(L"Short");
    CRect before;
    popup.GetWindowRect(&before);
    popup.SetPopupText(L"A much longer text than before");
    CRect after;
    popup.GetWindowRect(&after);
    EXPECT_EQ(after.right, before.right);
    EXPECT_GT(after.Width(), before.Width());
    EXPECT_FALSE(popup.IsWindowVisible());
    popup.SetTimer(1, 10);
    for (int i = 0; i < 100 && !popup.IsWindowVisible(); ++i)
    {
        AfxPumpMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(popup.IsWindowVisible());
    EXPECT_NE(CWnd::GetFocus(), &popup);
}

TEST_F(CaptionStrip, GalleryPictures)
{
    AfxSimulateMouse(m_strip, WM_MOUSEMOVE, m_strip.GetButtonRect(0).CenterPoint());
    m_strip.m_nChecked = 2;
    m_strip.m_bChecked = true;
    m_strip.Invalidate();
    Settle();
    gallery::WritePicture(m_host, "Orvex_CaptionStrip");

    CFloatingProgressService progress;
    const int bar = progress.Open(10);
    for (int i = 0; i < 4; ++i)
        progress.Step(bar);
    Settle();
    gallery::WritePicture(*progress.GetFrame(bar), "Orvex_ProgressFrame");
    progress.Close(bar);
}
} // namespace
