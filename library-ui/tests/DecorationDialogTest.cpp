// The decoration insertion dialog without a catalog: where it reopens (a remembered place off
// the screen is brought back onto it), its smallest size and the layout on resizing.
#include "DlgOrnelInsert.h"
#include "InsertionPictures.h"
#include "LibraryDialogFixture.h"
#include "PanelTemplates.h"
#include "Resources.h"
#include "ui/Display.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

namespace
{
class DecorationDialog : public CLibraryDialogTest
{
protected:
    void SetUp() override
    {
        CLibraryDialogTest::SetUp();
        if (HasFatalFailure())
            return;
        AddPanelTemplates(m_module);
        AddInsertionPictures(m_module);
    }
    void TearDown() override
    {
        CDlgOrnelInsert::s_rcWindow = CRect(-1, -1, -1, -1);
        CLibraryDialogTest::TearDown();
    }
};

CRect ClientRectOf(CWnd& parent, CWnd& child)
{
    CRect rect;
    child.GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
    return rect;
}

TEST_F(DecorationDialog, ARememberedPlaceOffTheScreenComesBackOntoIt)
{
    CDlgOrnelInsert::s_rcWindow = CRect(5000, 4000, 5600, 4600);
    CDlgOrnelInsert dialog;
    CModalDrivers drivers;
    CRect shown;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            d.Dialog().GetWindowRect(&shown);
            d.Key(VK_ESCAPE);
        });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(dialog.m_nStatus, EInsertionStatus::kNone);
    const CSize screen = AfxGetScreenSize();
    EXPECT_GE(shown.left, 0);
    EXPECT_GE(shown.top, 0);
    EXPECT_LE(shown.right, screen.cx);
    EXPECT_LE(shown.bottom, screen.cy);
    // Cancel does not change the remembered place.
    EXPECT_EQ(CDlgOrnelInsert::s_rcWindow, CRect(5000, 4000, 5600, 4600));
}

TEST_F(DecorationDialog, ResizingKeepsTheCornersAndTheSmallestSize)
{
    CDlgOrnelInsert dialog;
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            CRect window;
            dialog.GetWindowRect(&window);
            dialog.MoveWindow(window.left, window.top, window.Width() + 100, window.Height() + 60);
            CRect client;
            dialog.GetClientRect(&client);
            const CRect cancel = ClientRectOf(dialog, dialog.m_btnCancel);
            EXPECT_EQ(cancel.right, client.right - 8);
            EXPECT_EQ(cancel.bottom, client.bottom - 8);
            const CRect photo = ClientRectOf(dialog, dialog.m_photo);
            EXPECT_EQ(photo.right, client.right - 8);
            const CRect pad = ClientRectOf(dialog, dialog.m_pad);
            EXPECT_EQ(pad.bottom, client.bottom - 35);
            // The browser reaches down to the pad and across to the photo less 20 pixels.
            const CRect browser = ClientRectOf(dialog, dialog.m_browser);
            EXPECT_EQ(browser.bottom, pad.top);
            EXPECT_EQ(browser.right, client.right - photo.Width() - 20);

            // Far too small: kept at the distances panel's and pad's extent.
            dialog.MoveWindow(window.left, window.top, 100, 100);
            CRect small;
            dialog.GetWindowRect(&small);
            EXPECT_GE(small.Width(), 370);
            EXPECT_GE(small.Height(), 400);
            d.Key(VK_ESCAPE);
        });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}
} // namespace
