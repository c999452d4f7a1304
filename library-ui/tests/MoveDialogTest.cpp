// The move dialog's layout on screen: its pictures, made over hidden places, leave the distance
// field visible and reachable.
#include "DlgMove.h"
#include "LibraryDialogTemplates.h"
#include "LibraryResourceIds.h"
#include "Resources.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

namespace
{
class MoveDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display";
        AddLibraryDialogTemplates(m_module);
        m_previous = AfxSetResourceHandle(&m_module);
    }
    void TearDown() override { AfxSetResourceHandle(m_previous); }

    CResourceModule m_module{"MoveDialogTest"};
    CResourceModule* m_previous = nullptr;
};

CRect ScreenRect(CWnd& wnd)
{
    CRect r;
    wnd.GetWindowRect(&r);
    return r;
}
} // namespace

TEST_F(MoveDialog, PicturesDoNotCoverTheDistanceField)
{
    CRect field;
    CRect plan;
    CRect height;
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            auto& dialog = static_cast<CDlgMove&>(d.Dialog());
            field = ScreenRect(dialog.m_editDistance);
            plan = ScreenRect(dialog.m_planPicture);
            height = ScreenRect(dialog.m_heightPicture);
            d.Click(IDCANCEL);
        });
    CDlgMove dialog;
    dialog.m_dDistance = 10;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const struct
    {
        const char* name;
        CRect picture;
    } cases[] = {{"plan picture", plan}, {"height picture", height}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRect overlap;
        EXPECT_FALSE(c.picture.IsRectEmpty()) << "the picture is made";
        EXPECT_FALSE(overlap.IntersectRect(c.picture, field));
    }
    // The plan picture still starts where its place does, above the field.
    EXPECT_LT(plan.top, field.top);
    EXPECT_EQ(plan.bottom, field.top);
}
