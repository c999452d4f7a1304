// Dialogs built from templates made in memory: the template rectangle grown around controls,
// the OK and Cancel buttons made in code, their layout, and the ending keys.
#include "DlgDynamic.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

namespace
{
// Checks the geometry and the ending of a dialog that has no controls of its own. One test works
// on template rectangles alone, without a window; the others run the dialog modally and need the
// toolkit that the DynamicDialog fixture starts. This subclass hooks the moment between making the
// buttons and laying them out, and keeps what it saw in members that are still readable after
// DoModal returns. Drivers are queued before DoModal and see the final layout.
class CDlgEmpty : public CDlgDynamic
{
public:
    // The base call comes first because the buttons do not exist before it. Their rectangles
    // arrive in screen coordinates and are converted, so that they can be compared with positions
    // inside the dialog.
    void CreateButtons() override
    {
        CDlgDynamic::CreateButtons();
        m_btnOK.GetWindowRect(&m_okMade);
        ScreenToClient(&m_okMade);
        m_btnCancel.GetWindowRect(&m_cancelMade);
        ScreenToClient(&m_cancelMade);
        m_templateAfterButtons = GetTemplateRect();
    }
    CRect m_okMade, m_cancelMade, m_templateAfterButtons;
};

class DynamicDialog : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(AfxInitToolkit()) << "needs a display"; }
};
} // namespace

TEST(DynamicDialogTemplate, IncludeRectGrowsTheTemplate)
{
    // Growth on the right adds 9 pixels, but only once the control passes the edge: a control
    // ending at 100 leaves a width of 100, one ending at 101 gives 101 + 9 = 110. The other sides
    // move exactly to the control's edge.
    const struct
    {
        const char* name;
        CRect start, control, grown;
    } cases[] = {
        {"right edge on the template's: no growth",
         {0, 0, 100, 50},
         {10, 10, 100, 30},
         {0, 0, 100, 50}},
        {"one pixel beyond: that edge + 9", {0, 0, 100, 50}, {10, 10, 101, 30}, {0, 0, 110, 50}},
        {"below: no margin", {0, 0, 100, 50}, {10, 40, 90, 70}, {0, 0, 100, 70}},
        {"left of and above: the origin moves", {10, 10, 100, 50}, {0, 0, 20, 20}, {0, 0, 100, 50}},
        {"the first button of an empty dialog", {0, 0, 0, 0}, {10, 16, 80, 40}, {0, 0, 89, 40}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDlgDynamic dialog;
        dialog.SetTemplateRect(c.start);
        dialog.IncludeRect(c.control);
        EXPECT_EQ(dialog.GetTemplateRect(), c.grown);
    }
}

TEST_F(DynamicDialog, ButtonsAreMadeInCodeAndLaidOut)
{
    CModalDrivers drivers;
    CRect client, ok, cancel;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            // The rectangles are copied out while the dialog is open, since its windows exist only
            // during DoModal.
            d.Dialog().GetClientRect(&client);
            d.Dialog().GetDlgItem(IDOK)->GetWindowRect(&ok);
            d.Dialog().ScreenToClient(&ok);
            d.Dialog().GetDlgItem(IDCANCEL)->GetWindowRect(&cancel);
            d.Dialog().ScreenToClient(&cancel);
            d.Click(IDOK);
        });
    CDlgEmpty dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_okMade, CRect(10, 16, 80, 40));
    EXPECT_EQ(dialog.m_cancelMade, CRect(10, 16, 80, 40)) << "on top of OK until the layout";
    // OK grows the empty template to 80 + 9 = 89 by 40. Cancel is made at the same place and
    // therefore adds nothing.
    EXPECT_EQ(dialog.m_templateAfterButtons, CRect(0, 0, 89, 40));
    // OK keeps its left edge and follows the bottom, while Cancel follows the bottom right corner.
    // In a client area of 200 by 100, OK would be at (10, 66, 80, 90) and Cancel at (121, 66, 191,
    // 90).
    EXPECT_EQ(ok, CRect(10, client.Height() - 34, 80, client.Height() - 10));
    EXPECT_EQ(cancel, CRect(client.Width() - 79, client.Height() - 34, client.Width() - 9,
                            client.Height() - 10));
    EXPECT_TRUE(dialog.m_btnOK.GetButtonIcon()) << "the built-in tick";
    EXPECT_TRUE(dialog.m_btnCancel.GetButtonIcon()) << "the built-in cross";
}

TEST_F(DynamicDialog, EndingKeysAndButtons)
{
    const struct
    {
        const char* name;
        bool withButtons;
        ModalDriver driver;
        int result;
    } cases[] = {
        {"Cancel", true, [](CDialogDriver& d) { d.Click(IDCANCEL); }, IDCANCEL},
        {"Escape", true, [](CDialogDriver& d) { d.Key(VK_ESCAPE); }, IDCANCEL},
        {"Enter", true, [](CDialogDriver& d) { d.Key(VK_RETURN); }, IDOK},
        {"without buttons there are none, and Enter is still OK", false,
         [](CDialogDriver& d)
         {
             // With no button to press, the Enter key below has to reach IDOK without one.
             EXPECT_EQ(d.Dialog().GetDlgItem(IDOK), nullptr);
             EXPECT_EQ(d.Dialog().GetDlgItem(IDCANCEL), nullptr);
             d.Key(VK_RETURN);
         },
         IDOK},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CModalDrivers drivers;
        drivers.Add(c.driver);
        CDlgEmpty dialog;
        // Set before DoModal, because the buttons are made while the dialog opens.
        dialog.m_bWithButtons = c.withButtons;
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
    }
}

// The minimum tracking size holds: the dialog opens at least that large, and a later resize
// to something smaller stops there. Without one, the empty dialog opens at its template size
// with room for the frame (89 + 10 by 40 + 37 pixels).
TEST_F(DynamicDialog, MinimumTrackingSizeIsKept)
{
    const struct
    {
        const char* name;
        // Each direction is limited on its own, and 0 means no limit. With {150, 0} the width
        // opens at 150 instead of 99 and stays there, while the height opens at 40 + 37 = 77 and
        // shrinks freely to 30.
        CSize minimum;
        CSize opened;
        CSize afterShrinking; // after MoveWindow to 50 x 30
    } cases[] = {
        {"no minimum", {0, 0}, {99, 77}, {50, 30}},
        {"a minimum larger than the template", {300, 200}, {300, 200}, {300, 200}},
        {"a minimum wider only", {150, 0}, {150, 77}, {150, 30}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRect opened, shrunk;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                // The opening size has to be read before the window is resized. Both sizes include
                // the frame.
                d.Dialog().GetWindowRect(&opened);
                d.Dialog().MoveWindow(opened.left, opened.top, 50, 30);
                d.Dialog().GetWindowRect(&shrunk);
                d.Click(IDCANCEL);
            });
        CDlgEmpty dialog;
        dialog.m_nMinTrackWidth = c.minimum.cx;
        dialog.m_nMinTrackHeight = c.minimum.cy;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(opened.Size(), c.opened);
        EXPECT_EQ(shrunk.Size(), c.afterShrinking);
    }
}
