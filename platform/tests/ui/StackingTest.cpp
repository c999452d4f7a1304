// The stacking of sibling windows: a dialog's controls lie in template order (the first on
// top), a window made later lies below them, and SetWindowPos restacks them; the dialog's
// picture and the mouse follow that order.
#include "UiTestSupport.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/Display.h"
#include "ui/ModalDriver.h"

#include <functional>
#include <vector>

namespace
{
enum : unsigned
{
    kDlgStack = 300,
    kDlgPopup = 301,
    kField = 3001,
    kCover = 3002,
};

constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);

CResourceModule& StackModule()
{
    static CResourceModule module("StackingTest");
    static const bool filled = []
    {
        module.AddDialog(
            kDlgStack,
            {WS_POPUP | WS_CAPTION,
             0,
             0,
             0,
             160,
             80,
             L"Stack",
             L"MS Shell Dlg",
             8,
             {{L"Edit", L"", kField, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 30, 20, 50, 14},
              {L"Button", L"Cancel", IDCANCEL, WS_CHILD | WS_VISIBLE | WS_TABSTOP, 103, 59, 50, 14},
              // A frame is drawn as its outline only: what lies under it shows.
              {L"Button", L"Frame", 0, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 2, 2, 120, 62}}});
        // A popup without a caption, as a flyout under its launcher.
        module.AddDialog(kDlgPopup, {WS_POPUP,
                                     0,
                                     0,
                                     0,
                                     80,
                                     40,
                                     L"",
                                     L"MS Shell Dlg",
                                     8,
                                     {{L"Button", L"Go", IDOK, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                       10, 10, 50, 14}}});
        return true;
    }();
    (void)filled;
    return module;
}

// A window painted in one colour all over.
class CColourWnd : public CWnd
{
public:
    explicit CColourWnd(COLORREF colour) : m_colour(colour) {}
    int m_presses = 0;
    // Draws a text before the colour, as a preview draws its labels before the later shapes.
    bool m_textFirst = false;

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect r;
        GetClientRect(&r);
        if (m_textFirst)
        {
            CRect label(0, 0, 30, 20);
            dc.DrawText(L"A", &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
        dc.FillSolidRect(&r, m_colour);
    }
    void OnLButtonDown(UINT flags, CPoint point) override
    {
        ++m_presses;
        CWnd::OnLButtonDown(flags, point);
    }
    COLORREF m_colour;
};

// A dialog whose red window, made after the template's controls, covers the field's place,
// and a blue one, made after it, overlaps the red one.
class CDlgStack : public CDialog
{
public:
    CDlgStack() : CDialog(kDlgStack) {}
    CColourWnd m_cover{kRed};
    CColourWnd m_second{kBlue};

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_cover.Create(L"VlcrRed", L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 80), this,
                       kCover);
        m_second.Create(L"VlcrBlue", L"", WS_CHILD | WS_VISIBLE, CRect(150, 60, 250, 120), this, 0);
        return TRUE;
    }
};

std::vector<int> StackedIds(CWnd& parent)
{
    std::vector<int> ids;
    for (CWnd* w = parent.GetWindow(GW_CHILD); w; w = w->GetWindow(GW_HWNDNEXT))
        if (w->GetDlgCtrlID() != 0)
            ids.push_back(w->GetDlgCtrlID());
    return ids;
}

class Stacking : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        if (HasFatalFailure())
            return;
        m_previous = AfxSetResourceHandle(&StackModule());
    }
    void TearDown() override { AfxSetResourceHandle(m_previous); }
    CResourceModule* m_previous = nullptr;
};
} // namespace

TEST_F(Stacking, SetWindowPosRestacksSiblings)
{
    const struct
    {
        const char* name;
        std::function<void(CDlgStack&)> restack;
        std::vector<int> order; // top first
    } cases[] = {
        {"made later: below the template's controls",
         [](CDlgStack&) {},
         {kField, IDCANCEL, kCover}},
        {"to the top",
         [](CDlgStack& d)
         { d.m_cover.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); },
         {kCover, kField, IDCANCEL}},
        {"below a sibling",
         [](CDlgStack& d)
         { d.m_cover.SetWindowPos(d.GetDlgItem(kField), 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); },
         {kField, kCover, IDCANCEL}},
        {"to the bottom",
         [](CDlgStack& d) {
             d.GetDlgItem(kField)->SetWindowPos(&CWnd::wndBottom, 0, 0, 0, 0,
                                                SWP_NOMOVE | SWP_NOSIZE);
         },
         {IDCANCEL, kCover, kField}},
        {"no z-order flag keeps the place",
         [](CDlgStack& d)
         { d.m_cover.SetWindowPos(&CWnd::wndTop, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER); },
         {kField, IDCANCEL, kCover}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<int> order;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                auto& dialog = static_cast<CDlgStack&>(d.Dialog());
                c.restack(dialog);
                order = StackedIds(dialog);
                d.Click(IDCANCEL);
            });
        CDlgStack dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(order, c.order);
    }
}

// The dialog's picture shows the stacking order, whatever order the windows were made in: the
// field (first in the template) over the red window made after it, the red window over the
// blue one made after it, and the red window over the field once it is raised to the top; the
// group frame above them all hides neither.
TEST_F(Stacking, PictureShowsTheStackingOrder)
{
    const struct
    {
        const char* name;
        bool raiseCover;
        bool fieldShows;
        bool textFirst = false;
    } cases[] = {
        {"made later: under the field", false, true},
        {"raised to the top: over the field", true, false},
        // A text drawn (and clipped to its rectangle) does not lift the cut: what the blue
        // window paints after it stays under the red one.
        {"a text before the colour keeps the cut", false, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = uitest::OutputPath(
            std::string("Stacking_") + (c.raiseCover ? "CoverOnTop" : "FieldOnTop") +
            (c.textFirst ? "TextFirst" : "") + ".png");
        CRect field;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                auto& dialog = static_cast<CDlgStack&>(d.Dialog());
                dialog.m_second.m_textFirst = c.textFirst;
                if (c.raiseCover)
                    dialog.m_cover.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
                dialog.GetDlgItem(kField)->GetWindowRect(&field);
                dialog.ScreenToClient(&field);
                EXPECT_TRUE(AfxWriteWindowPicture(dialog, path.c_str()));
                d.Click(IDCANCEL);
            });
        CDlgStack dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        CBitmap picture;
        ASSERT_TRUE(uitest::LoadPicture(path, picture));
        const CPoint fieldMiddle = field.CenterPoint();
        ASSERT_TRUE(CRect(10, 10, 200, 80).PtInRect(fieldMiddle)) << "the field lies on red";
        // An edit's face is light (white in every theme the tests run with), never red.
        EXPECT_EQ(picture.GetPixel(fieldMiddle.x, fieldMiddle.y) == kRed, !c.fieldShows);
        // Red only (left of the field) and where red overlaps blue (150..200, 60..80).
        EXPECT_EQ(picture.GetPixel(15, 15), kRed);
        EXPECT_EQ(picture.GetPixel(175, 70), kRed);
        EXPECT_EQ(picture.GetPixel(225, 100), kBlue);
    }
}

// A press where the field lies over the red window goes to the field, not to the red window
// under it; a press on the red window elsewhere reaches it.
TEST_F(Stacking, PressesGoToTheWindowOnTop)
{
    uitest::CXPointer pointer;
    ASSERT_TRUE(pointer.IsReady()) << "needs the X server's XTest extension (Xvfb has it)";
    const struct
    {
        const char* name;
        bool onField;
        int presses; // reaching the red window
    } cases[] = {{"on the field", true, 0}, {"on the red window beside it", false, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        int presses = -1;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                auto& dialog = static_cast<CDlgStack&>(d.Dialog());
                // Away from the middle of the screen, where the dialogs of other test programs
                // on the same display open.
                CRect place;
                dialog.GetWindowRect(&place);
                const int right = AfxGetScreenSize().cx - 20;
                dialog.MoveWindow(right - place.Width(), 20, place.Width(), place.Height());
                CRect field;
                dialog.GetDlgItem(kField)->GetWindowRect(&field);
                CRect cover;
                dialog.m_cover.GetWindowRect(&cover);
                for (int round = 0; round < 20; ++round) // the desktop shows the window
                    AfxPumpMessages();
                pointer.Click(c.onField ? field.CenterPoint()
                                        : CPoint(cover.left + 5, cover.top + 5));
                uitest::PumpUntil([&] { return dialog.m_cover.m_presses > 0; });
                presses = dialog.m_cover.m_presses;
                d.Click(IDCANCEL);
            });
        CDlgStack dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(presses, c.presses);
    }
}

// A popup shown and put on top without activation leaves the desktop's keyboard focus with the
// window that had it: the keys a person types go on reaching it while the popup shows.
TEST_F(Stacking, APopupPutOnTopWithoutActivationLeavesTheFocus)
{
    unsigned long before = 0;
    unsigned long after = 0;
    bool popupShown = false;
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            // The dialog has been given the focus once the screen shows it.
            uitest::PumpUntil([] { return uitest::XKeyboardFocus() != 0; });
            for (int round = 0; round < 20; ++round)
                AfxPumpMessages();
            before = uitest::XKeyboardFocus();
            CDialog popup(kDlgPopup, &d.Dialog());
            ASSERT_TRUE(popup.Create(kDlgPopup, &d.Dialog()));
            popup.ShowWindow(SW_SHOWNOACTIVATE);
            popup.SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0,
                               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
            popupShown = popup.IsWindowVisible() != FALSE;
            for (int round = 0; round < 20; ++round) // the desktop's answers come in
                AfxPumpMessages();
            after = uitest::XKeyboardFocus();
            popup.DestroyWindow();
            d.Click(IDCANCEL);
        });
    CDlgStack dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(popupShown);
    EXPECT_NE(before, 0u);
    EXPECT_EQ(after, before);
}

// Without a window manager a dialog that opens under the resting pointer gets the keyboard
// focus as well: the toolkit counts the pointer's window as focused (the server sends it the
// keys while the pointer stays), but the pointer may leave, and the keys must stay with the
// dialog.
TEST_F(Stacking, ADialogOpenedUnderThePointerTakesTheKeyboardFocus)
{
    uitest::CXPointer pointer;
    ASSERT_TRUE(pointer.IsReady()) << "needs the X server's XTest extension (Xvfb has it)";
    unsigned long focus = 0;
    CRect place;
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            d.Dialog().GetWindowRect(&place);
            uitest::PumpUntil([] { return uitest::XKeyboardFocus() != 0; });
            focus = uitest::XKeyboardFocus();
            d.Click(IDCANCEL);
        });
    // A dialog without owner opens in the middle of the screen: the pointer rests there.
    const CSize screen = AfxGetScreenSize();
    const CPoint middle(screen.cx / 2, screen.cy / 2);
    pointer.MoveTo(middle);
    CDlgStack dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(place.PtInRect(middle)) << "the dialog opened away from the pointer";
    EXPECT_NE(focus, 0u) << "the keyboard focus stayed with the pointer";
}
