// A dialog's paint handler runs when its own surface is to be painted, not when one of its
// children repaints itself: a button's hover look inside a popup must not paint the popup again
// (a popup that restarts a timer at each paint would never hide).
#include "UiTestSupport.h"
#include "ui/Dialog.h"
#include "ui/ModalDriver.h"
#include "ui/Wnd.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
enum : unsigned
{
    kDlgCountingPopup = 400,
};

CResourceModule& PaintModule()
{
    static CResourceModule module("DialogPaintTest");
    static const bool filled = []
    {
        // A popup without a caption, as a flyout is.
        module.AddDialog(kDlgCountingPopup,
                         {WS_POPUP, 0, 0, 0, 120, 90, L"", L"MS Shell Dlg", 8, {}});
        return true;
    }();
    (void)filled;
    return module;
}

// A child that paints itself all over and counts its paints.
class CCountingChild : public CWnd
{
public:
    int m_paints = 0;

protected:
    void OnPaint() override
    {
        CPaintDC dc(this);
        CRect client;
        GetClientRect(&client);
        dc.FillSolidRect(&client, RGB(196, 222, 240));
        ++m_paints;
    }
};

// A popup with two children stacked one above the other, 10 px apart, as a flyout's buttons.
class CDlgCountingPopup : public CDialog
{
public:
    CDlgCountingPopup() : CDialog(kDlgCountingPopup) {}
    int m_paints = 0;
    CCountingChild m_upper;
    CCountingChild m_lower;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_upper.Create(L"VlcrUpper", L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 150, 50), this, 0);
        m_lower.Create(L"VlcrLower", L"", WS_CHILD | WS_VISIBLE, CRect(10, 60, 150, 100), this, 0);
        return TRUE;
    }
    void OnPaint() override
    {
        CPaintDC dc(this);
        ++m_paints;
    }
};

class DialogPaint : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        if (HasFatalFailure())
            return;
        m_previous = AfxSetResourceHandle(&PaintModule());
        ASSERT_TRUE(m_popup.Create(kDlgCountingPopup, nullptr));
        m_popup.ShowWindow(SW_SHOWNOACTIVATE);
        // Shown and painted all over once, every exposure of the showing done with.
        ASSERT_TRUE(uitest::PumpUntil([&] { return Painted(); })) << "the popup was never painted";
        Reset();
        m_popup.Invalidate();
        ASSERT_TRUE(uitest::PumpUntil([&] { return Painted(); })) << "the popup was not painted again";
        Reset();
    }
    void TearDown() override
    {
        m_popup.DestroyWindow();
        AfxPumpMessages();
        AfxSetResourceHandle(m_previous);
    }
    bool Painted() const
    {
        return m_popup.m_paints > 0 && m_popup.m_upper.m_paints > 0 &&
               m_popup.m_lower.m_paints > 0;
    }
    void Reset()
    {
        m_popup.m_paints = 0;
        m_popup.m_upper.m_paints = 0;
        m_popup.m_lower.m_paints = 0;
    }

    CResourceModule* m_previous = nullptr;
    CDlgCountingPopup m_popup;
};
} // namespace

TEST_F(DialogPaint, AChildsRepaintLeavesTheDialogsPaintHandlerAlone)
{
    struct SCase
    {
        const char* name;
        std::function<void(CDlgCountingPopup&)> repaint;
        bool upper; // which children must be painted
        bool lower;
    };
    const CRect part(5, 5, 40, 20);
    const std::vector<SCase> cases = {
        {"one child", [](CDlgCountingPopup& p) { p.m_upper.Invalidate(); }, true, false},
        {"a part of a child", [&](CDlgCountingPopup& p) { p.m_lower.InvalidateRect(&part); },
         false, true},
        // Both in one frame: the toolkit's area to draw then spans the gap between them too.
        {"two children at once",
         [](CDlgCountingPopup& p)
         {
             p.m_upper.Invalidate();
             p.m_lower.Invalidate();
         },
         true, true},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        c.repaint(m_popup);
        ASSERT_TRUE(uitest::PumpUntil(
            [&]
            {
                return (!c.upper || m_popup.m_upper.m_paints > 0) &&
                       (!c.lower || m_popup.m_lower.m_paints > 0);
            }))
            << "the child was not repainted";
        // The toolkit draws a parent before its children in one frame: a paint of the popup for
        // this repaint would have come by now.
        AfxPumpMessages();
        EXPECT_EQ(m_popup.m_paints, 0) << "the child's repaint ran the popup's paint handler";
    }
}

TEST_F(DialogPaint, TheDialogsOwnRepaintReachesItsPaintHandler)
{
    struct SCase
    {
        const char* name;
        std::function<void(CDlgCountingPopup&)> repaint;
    };
    // A place of the popup that is partly its own, partly the upper child's.
    const CRect across(0, 0, 60, 30);
    // A place of the popup under a child only: its own invalidation still paints it.
    const CRect underChild(20, 20, 40, 40);
    const std::vector<SCase> cases = {
        {"all of it", [](CDlgCountingPopup& p) { p.Invalidate(); }},
        {"its own part and a child's", [&](CDlgCountingPopup& p) { p.InvalidateRect(&across); }},
        {"under a child", [&](CDlgCountingPopup& p) { p.InvalidateRect(&underChild); }},
        {"a child's and its own at once",
         [](CDlgCountingPopup& p)
         {
             p.m_upper.Invalidate();
             p.Invalidate();
         }},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        c.repaint(m_popup);
        EXPECT_TRUE(uitest::PumpUntil([&] { return m_popup.m_paints > 0; }))
            << "the popup's paint handler did not run";
    }
}
