// The move and rotate dialogs on screen: the move dialog's pictures take their whole places with
// the distance field shown over the plan picture, and both dialogs reopen where they were left;
// the distance and angles typed in them, in the unit rotation and in the number prompt are
// read alike.
#include "DlgBwPide.h"
#include "DlgMove.h"
#include "DlgRotate.h"
#include "DlgUnitRotation.h"
#include "GalleryCheck.h"
#include "LibraryDialogFixture.h"
#include "LibraryResourceIds.h"
#include "Resources.h"
#include "services/MessageRecorder.h"
#include "ui/Gdi.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
class MoveDialog : public CLibraryDialogTest
{
protected:
    void SetUp() override
    {
        CLibraryDialogTest::SetUp();
        if (HasFatalFailure())
            return;
        CDlgMove::s_rcMove = CRect(-1, -1, -1, -1);
        CDlgRotate::s_rcRotate = CRect(-1, -1, -1, -1);
        CDlgRotate::s_strAngle.Empty();
    }

};

CRect ScreenRect(CWnd& wnd)
{
    CRect r;
    wnd.GetWindowRect(&r);
    return r;
}

int OpenMove()
{
    CDlgMove dialog;
    return dialog.DoModal();
}

int OpenRotate()
{
    CDlgRotate dialog;
    return dialog.DoModal();
}

// One dialog run with a text typed into its field and the button that uses it clicked: how the
// dialog ended (-1: still open, the text refused), the value it gives its caller, the message.
struct SDialogRun
{
    int result = 0;
    double value = 0;
    CString message;
};

SDialogRun RunTyped(CDialog& dialog, int field, int button, const wchar_t* typed,
                    const double& value)
{
    CMessageRecorder messages;
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            EXPECT_TRUE(d.SetText(field, typed));
            EXPECT_TRUE(d.Focus(field));
            d.Click(button);
        });
    SDialogRun run;
    run.result = dialog.DoModal();
    run.value = value;
    run.message = messages.GetLastText();
    return run;
}

SDialogRun Move(const wchar_t* typed)
{
    CDlgMove dialog;
    dialog.m_dDistance = 5;
    return RunTyped(dialog, IDC_MOVE_DISTANCE, IDC_MOVE_PLAN_RIGHT, typed, dialog.m_dDistance);
}

SDialogRun Rotate(const wchar_t* typed)
{
    CDlgRotate dialog;
    dialog.m_dAngle = 15;
    return RunTyped(dialog, IDC_ROTATE_ANGLE, IDC_ROTATE_POSITIVE, typed, dialog.m_dAngle);
}

SDialogRun AskNumber(const wchar_t* typed)
{
    CDlgBwPide dialog;
    dialog.m_dNumber = 15;
    return RunTyped(dialog, IDC_PROMPT_VALUE, IDOK, typed, dialog.m_dNumber);
}

SDialogRun UnitRotation(const wchar_t* typed)
{
    double angle = 15;
    CDlgUnitRotation dialog;
    dialog.m_pAngle = &angle;
    return RunTyped(dialog, IDC_UNIT_ANGLE, IDOK, typed, angle);
}
} // namespace

TEST_F(MoveDialog, TypedDistanceAnglesAndNumbersReadAsTheyAreMeant)
{
    const wchar_t* const length = L"Please enter a length, such as 60cm.";
    const wchar_t* const number = L"Please enter a number.";
    const struct
    {
        const char* name;
        SDialogRun (*run)(const wchar_t* typed);
        double value; // what the caller gets; the value it had when refused
        const wchar_t* message; // null: taken, the dialog ends
        std::vector<const wchar_t*> typed; // the texts that each give the above
    } cases[] = {
        {"move", Move, 90.5, nullptr, {L"90,5", L"90.5", L"90,5 cm", L"0,905 m"}},
        {"move", Move, -5, nullptr, {L"-5"}}, // the other way
        {"move", Move, 5, length, {L"1.234,5", L"abc", L"1e9", L""}},
        {"rotate", Rotate, 90.5, nullptr, {L"90,5", L"90.5"}},
        {"rotate", Rotate, -5, nullptr, {L"-5"}}, // either sign
        {"rotate", Rotate, 15, number, {L"90,5 cm", L"0,905 m", L"1.234,5", L"abc", L"1e9", L""}},
        {"unit rotation", UnitRotation, 90.5, nullptr, {L"90,5", L"90.5"}},
        {"unit rotation", UnitRotation, 15, number, {L"90,5 cm", L"1.234,5"}},
        {"ask a number", AskNumber, 90.5, nullptr, {L"90,5"}},
        {"ask a number", AskNumber, 15, number, {L"2,5m"}},
    };
    for (const auto& c : cases)
    {
        for (const wchar_t* typed : c.typed)
        {
            SCOPED_TRACE(std::string(c.name) + " typed " + ToUtf8(typed));
            const SDialogRun run = c.run(typed);
            EXPECT_EQ(run.result, c.message ? -1 : IDOK) << "refused: the dialog stays open";
            EXPECT_DOUBLE_EQ(run.value, c.value);
            EXPECT_EQ(run.message, CString(c.message ? c.message : L""));
        }
    }
}

TEST_F(MoveDialog, PicturesTakeTheirWholePlacesUnderTheField)
{
    const char* folder = std::getenv("VLCR_BINARY_DIR");
    const std::string path = std::string(folder ? folder : "/tmp") + "/MoveDialog_Field.png";
    CRect field, plan, planPlace, height, heightPlace, client;
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            auto& dialog = static_cast<CDlgMove&>(d.Dialog());
            field = ScreenRect(dialog.m_editDistance);
            plan = ScreenRect(dialog.m_planPicture);
            height = ScreenRect(dialog.m_heightPicture);
            // The template's hidden places come first among controls of their ids.
            planPlace = ScreenRect(*dialog.GetDlgItem(IDC_MOVE_PLAN_PLACE));
            heightPlace = ScreenRect(*dialog.GetDlgItem(IDC_MOVE_HEIGHT_PLACE));
            client = field;
            dialog.ScreenToClient(&client);
            EXPECT_TRUE(AfxWriteWindowPicture(dialog, path.c_str()));
            d.Click(IDCANCEL);
        });
    CDlgMove dialog;
    dialog.m_dDistance = 10;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(plan, planPlace);
    EXPECT_EQ(height, heightPlace);
    CRect inside;
    EXPECT_TRUE(inside.IntersectRect(plan, field) && inside == field) << "the field lies on it";
    // The field shows over the picture: its face (white) right of the text "10".
    CBitmap picture;
    ASSERT_TRUE(gallery::LoadPicture(path, picture));
    EXPECT_EQ(picture.GetPixel(client.right - 6, client.CenterPoint().y), RGB(255, 255, 255));
}

TEST_F(MoveDialog, MoveAndRotateReopenWhereTheyWereLeft)
{
    const struct
    {
        const char* name;
        int (*open)();
        int leaveBy; // the button the user leaves with
        CRect (*remembered)();
    } cases[] = {
        {"move, left by a direction", OpenMove, IDC_MOVE_PLAN_RIGHT,
         [] { return CDlgMove::s_rcMove; }},
        {"move, left by Cancel", OpenMove, IDCANCEL, [] { return CDlgMove::s_rcMove; }},
        {"rotate, left by a sense", OpenRotate, IDC_ROTATE_NEGATIVE,
         [] { return CDlgRotate::s_rcRotate; }},
        {"rotate, left by Cancel", OpenRotate, IDCANCEL, [] { return CDlgRotate::s_rcRotate; }},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRect moved;
        CRect reopened;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                // The user drags the dialog away from the centre, then leaves it (an angle
                // typed: an empty one is refused).
                if (dynamic_cast<CDlgRotate*>(&d.Dialog()))
                    EXPECT_TRUE(d.SetText(IDC_ROTATE_ANGLE, L"90"));
                CRect r = ScreenRect(d.Dialog());
                r.OffsetRect(-r.left + 37, -r.top + 41);
                d.Dialog().MoveWindow(&r);
                moved = ScreenRect(d.Dialog());
                d.Click(c.leaveBy);
            });
        drivers.Add(
            [&](CDialogDriver& d)
            {
                reopened = ScreenRect(d.Dialog());
                d.Click(IDCANCEL);
            });
        c.open();
        EXPECT_EQ(moved.TopLeft(), CPoint(37, 41));
        EXPECT_EQ(c.remembered(), moved);
        c.open();
        EXPECT_EQ(reopened, moved);
    }
}
