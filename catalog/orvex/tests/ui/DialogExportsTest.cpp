// The small dialog entry points driven as the host calls them: the library's resource module is
// current while each dialog runs and the caller's is back on every return; results and the
// caller's values as the entry points promise. Also writes the gallery pictures of these
// dialogs into the build folder.
#include "GalleryCheck.h"
#include "Resources.h"
#include "OrvexExports.h"
#include "services/MessageRecorder.h"
#include "ui/Dialog.h"
#include "ui/Gdi.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Control ids of the dialogs, as the user meets them.
enum : int
{
    kMoveDistance = 1049,
    kMoveUp = 1033,
    kMoveDown = 1041,
    kMoveLeft = 1037,
    kMoveRight = 1039,
    kMoveHeightUp = 1044,
    kMoveHeightDown = 1046,
    kRotateAngle = 1318,
    kRotatePositive = 1031,
    kRotateNegative = 1028,
    kUnitAngle = 1188,
    kUnit90 = 1181,
    kUnit180 = 1183,
    kUnit270 = 1185,
    // The same number as kUnitAngle: an id has to be unique only within its own dialog, and these
    // two fields belong to different ones.
    kPromptValue = 1188,
};

// Plays the host: SetUp makes m_host the current module, a driver wrapped by Noting records which
// module is current inside the dialog, and ExpectHostModuleBack checks the state after the entry
// point returns.
class DialogExports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failure here returns before the module is swapped, and the test body is then skipped.
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display (run under scripts/with-display.sh)";
        // The handle returned is the one that was current before; TearDown needs it to put the
        // process back for the next test.
        m_previous = AfxSetResourceHandle(&m_host);
    }
    void TearDown() override { AfxSetResourceHandle(m_previous); }

    // Wraps a driver: notes which module is current while the dialog runs.
    ModalDriver Noting(ModalDriver driver)
    {
        // The driver is captured by copy because the wrapper outlives the parameter. The fixture
        // is captured by pointer, so the wrapper may run only while the test is alive.
        return [this, driver](CDialogDriver& d)
        {
            // Read before the driver runs, since the driver normally ends the dialog. With no
            // current module the name becomes "none", which fails the comparison with "Orvex"
            // without touching a null pointer.
            CResourceModule* current = AfxGetResourceHandle();
            m_moduleInDialog = current ? current->GetName() : "none";
            driver(d);
        };
    }
    void ExpectHostModuleBack()
    {
        // Compares the address, not the name, so only the very module set in SetUp passes.
        EXPECT_EQ(AfxGetResourceHandle(), &m_host) << "the caller's module is restored";
    }

    // Its name must differ from "Orvex", or the name noted in a dialog could not tell the
    // library's module from the caller's.
    CResourceModule m_host{"Host"};
    CResourceModule* m_previous = nullptr;
    std::string m_moduleInDialog;
    CMessageRecorder m_messages;
};
} // namespace

// The code returned is 0 or 1 for plan up or down, 2 or 3 for left or right, 4 or 5 for height up
// or down, and -1 when the dialog ends without a direction. Only a direction button writes the
// distance back.
TEST_F(DialogExports, MoveGivesTheDirectionAndTheTypedDistance)
{
    const struct
    {
        const char* name;
        ModalDriver driver;
        int code;
        double distance;
    } cases[] = {
        {"typed 25, right",
         [](CDialogDriver& d)
         {
             // The field opens on the caller's distance, which the loop below sets to 10.
             EXPECT_EQ(d.GetText(kMoveDistance), L"10");
             d.SetText(kMoveDistance, L"25");
             d.Click(kMoveRight);
         },
         3, 25},
        {"left with the distance shown", [](CDialogDriver& d) { d.Click(kMoveLeft); }, 2, 10},
        {"plan up", [](CDialogDriver& d) { d.Click(kMoveUp); }, 0, 10},
        {"plan down", [](CDialogDriver& d) { d.Click(kMoveDown); }, 1, 10},
        {"height up", [](CDialogDriver& d) { d.Click(kMoveHeightUp); }, 4, 10},
        {"height down, a text that is no length refused until corrected",
         [](CDialogDriver& d)
         {
             // A text that is no length keeps the dialog open, so the same button can be clicked
             // again after the correction. "7,5" is read with a decimal comma and gives 7.5.
             d.SetText(kMoveDistance, L"far");
             d.Click(kMoveHeightDown);
             EXPECT_TRUE(d.IsVisible(kMoveDistance)) << "still open";
             d.SetText(kMoveDistance, L"7,5");
             d.Click(kMoveHeightDown);
         },
         5, 7.5},
        {"Cancel leaves the distance",
         [](CDialogDriver& d)
         {
             // An edit made before Cancel must be dropped: the caller still finds 10, not 99.
             d.SetText(kMoveDistance, L"99");
             d.Click(IDCANCEL);
         },
         -1, 10},
        {"Escape is Cancel", [](CDialogDriver& d) { d.Key(VK_ESCAPE); }, -1, 10},
        {"Enter in the field: no direction, distance untouched",
         [](CDialogDriver& d)
         {
             // Enter closes the dialog but chooses no direction, so the typed 40 is lost and the
             // result is the same as for Cancel.
             d.Focus(kMoveDistance);
             d.SetText(kMoveDistance, L"40");
             d.Key(VK_RETURN);
         },
         -1, 10},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Cleared so that a case whose dialog never opens cannot pass on the name noted by the
        // case before it.
        m_moduleInDialog.clear();
        CModalDrivers drivers;
        // The driver has to be queued before the call: DlgMove is modal and returns only once its
        // dialog has ended.
        drivers.Add(Noting(c.driver));
        // Set afresh for each case, because the cases that choose a direction write to it.
        double distance = 10;
        EXPECT_EQ(DlgMove(&distance), c.code);
        EXPECT_DOUBLE_EQ(distance, c.distance);
        EXPECT_EQ(m_moduleInDialog, "Orvex");
        ExpectHostModuleBack();
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
    }
}

// The cases depend on their order: the dialog keeps its text from one opening to the next, and the
// second case expects what the first one typed.
TEST_F(DialogExports, RotateGivesTheSignedAngleAndRemembersTheText)
{
    const struct
    {
        const char* name;
        ModalDriver driver;
        bool result;
        double angle;
    } cases[] = {
        {"typed 30, negative",
         [](CDialogDriver& d)
         {
             // The sign comes from the button, not from the text: 30 with the negative button
             // gives -30.
             d.SetText(kRotateAngle, L"30");
             d.Click(kRotateNegative);
         },
         true, -30},
        {"the next opening shows 30; positive",
         [](CDialogDriver& d)
         {
             // The remembered text is shown without the sign of the last result (-30), and in
             // place of the 7 the caller passes in.
             EXPECT_EQ(d.GetText(kRotateAngle), L"30");
             d.Click(kRotatePositive);
         },
         true, 30},
        {"Enter in the field turns by the typed angle",
         [](CDialogDriver& d)
         {
             // Enter counts as the positive sense here, so 45 gives 45; in the move dialog the
             // same key gives no result.
             d.Focus(kRotateAngle);
             d.SetText(kRotateAngle, L"45");
             d.Key(VK_RETURN);
         },
         true, 45},
        {"Cancel leaves the angle", [](CDialogDriver& d) { d.Click(IDCANCEL); }, false, 7},
        {"Escape leaves the angle", [](CDialogDriver& d) { d.Key(VK_ESCAPE); }, false, 7},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CModalDrivers drivers;
        drivers.Add(Noting(c.driver));
        // No case types 7, so finding it afterwards proves that a cancelled dialog did not write
        // the angle.
        double angle = 7;
        EXPECT_EQ(DlgRotate(&angle), c.result);
        EXPECT_DOUBLE_EQ(angle, c.angle);
        EXPECT_EQ(m_moduleInDialog, "Orvex");
        ExpectHostModuleBack();
    }
}

TEST_F(DialogExports, UnitRotationWritesTheChosenAngle)
{
    const struct
    {
        const char* name;
        int mode;
        ModalDriver driver;
        bool result;
        double angle;
        // The number of messages the case must raise; only the refused text raises one.
        int messages;
    } cases[] = {
        {"a right-angle button", 0, [](CDialogDriver& d) { d.Click(kUnit90); }, true, 90, 0},
        {"Enter on a focused angle button", -1,
         [](CDialogDriver& d)
         {
             // Enter presses the button that has the focus, so the result is 180 and not the 12.5
             // in the field.
             d.Focus(kUnit180);
             d.Key(VK_RETURN);
         },
         true, 180, 0},
        {"typed 45 and Enter", -2,
         [](CDialogDriver& d)
         {
             // The field opens on the caller's angle, with its decimals.
             EXPECT_EQ(d.GetText(kUnitAngle), L"12.5");
             d.Focus(kUnitAngle);
             d.SetText(kUnitAngle, L"45");
             d.Key(VK_RETURN);
         },
         true, 45, 0},
        {"OK reads the typed angle", 5,
         [](CDialogDriver& d)
         {
             // A typed angle need not be a multiple of 90, and its fraction is kept.
             d.SetText(kUnitAngle, L"270.5");
             d.Click(IDOK);
         },
         true, 270.5, 0},
        {"not a number is refused with the standard message", 0,
         [](CDialogDriver& d)
         {
             // The refusal leaves the dialog running with the focus back in the field, so Escape
             // is needed to end it. The result is then false and the angle stays 12.5, with one
             // message recorded.
             d.SetText(kUnitAngle, L"abc");
             d.Click(IDOK);
             EXPECT_TRUE(d.Dialog().IsModalRunning());
             EXPECT_TRUE(d.HasFocus(kUnitAngle));
             d.Key(VK_ESCAPE);
         },
         false, 12.5, 1},
        {"Escape leaves the angle", 0, [](CDialogDriver& d) { d.Key(VK_ESCAPE); }, false, 12.5, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The count is checked per case: without this the message of the refused text would also
        // be counted in the Escape case after it.
        m_messages.Clear();
        CModalDrivers drivers;
        drivers.Add(Noting(c.driver));
        double angle = 12.5;
        EXPECT_EQ(UnitRotation(&angle, c.mode), c.result);
        EXPECT_DOUBLE_EQ(angle, c.angle);
        EXPECT_EQ(m_messages.GetCount(), c.messages);
        EXPECT_EQ(m_moduleInDialog, "Orvex");
        ExpectHostModuleBack();
    }
}

// The mode decides which of the two arguments receives the answer, and the other must stay as it
// was: "Corner 2" in text mode leaves 12.3456, and 3.25 in number mode leaves "keep".
TEST_F(DialogExports, PromptReplacesTheValueOnlyWhenConfirmed)
{
    const struct
    {
        const char* name;
        bool textMode;
        ModalDriver driver;
        bool result;
        const wchar_t* text;
        double value;
    } cases[] = {
        {"number: OK unedited keeps the unrounded value", false,
         [](CDialogDriver& d) { d.Click(IDOK); }, true, L"keep", 12.3456},
        {"number: typed", false,
         [](CDialogDriver& d)
         {
             d.SetText(kPromptValue, L"3.25");
             d.Key(VK_RETURN);
         },
         true, L"keep", 3.25},
        {"number: not a number, then Cancel", false,
         [](CDialogDriver& d)
         {
             // OK is refused for this text, so the dialog is still there for Cancel to end. Had OK
             // been accepted, the result would be true.
             d.SetText(kPromptValue, L"abc");
             d.Click(IDOK);
             d.Click(IDCANCEL);
         },
         false, L"keep", 12.3456},
        {"text: typed", true,
         [](CDialogDriver& d)
         {
             d.SetText(kPromptValue, L"Corner 2");
             d.Click(IDOK);
         },
         true, L"Corner 2", 12.3456},
        {"text: Escape", true, [](CDialogDriver& d) { d.Key(VK_ESCAPE); }, false, L"keep", 12.3456},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CModalDrivers drivers;
        drivers.Add(Noting(c.driver));
        CString text(L"keep");
        // Has four decimals so that a value read back from a rounded display would be noticed when
        // OK is pressed without an edit.
        double value = 12.3456;
        EXPECT_EQ(BwPide(L"Value", &text, &value, c.textMode), c.result);
        EXPECT_EQ(text, c.text);
        EXPECT_DOUBLE_EQ(value, c.value);
        EXPECT_EQ(m_moduleInDialog, "Orvex");
        ExpectHostModuleBack();
    }
}

TEST_F(DialogExports, MissingArgumentsAndNoPersonEndAtOnce)
{
    double value = 5;
    CString text(L"t");
    EXPECT_EQ(DlgMove(nullptr), -1);
    EXPECT_FALSE(DlgRotate(nullptr));
    EXPECT_FALSE(UnitRotation(nullptr, 0));
    // In each of these two calls the missing argument is the one that the mode would write: the
    // text in text mode, the number in number mode.
    EXPECT_FALSE(BwPide(L"p", nullptr, &value, true));
    EXPECT_FALSE(BwPide(L"p", &text, nullptr, false));
    ExpectHostModuleBack();
    // No driver: no dialog opens and nothing changes.
    EXPECT_EQ(DlgMove(&value), -1);
    EXPECT_FALSE(DlgRotate(&value));
    EXPECT_FALSE(UnitRotation(&value, 0));
    EXPECT_FALSE(BwPide(L"p", &text, &value, false));
    // The same variable went through all the calls above, so one check at the end covers them.
    EXPECT_DOUBLE_EQ(value, 5);
    ExpectHostModuleBack();
}

// The gallery: a picture of each dialog as it looks, in the build folder, checked there.
TEST_F(DialogExports, GalleryPictures)
{
    const auto picture = [](std::string name)
    {
        // The name is captured by copy, because the driver runs after this lambda has returned.
        return [name](CDialogDriver& d)
        {
            gallery::WritePicture(d.Dialog(), name);
            // Escape ends the dialog without writing, so the 60 below reaches the next dialog
            // unchanged.
            d.Key(VK_ESCAPE);
        };
    };
    for (const char* language : {"ENU", "ESP"})
    {
        const std::string suffix = std::string("_") + language;
        CModalDrivers drivers;
        // The drivers are used up in the order in which dialogs open, so these four lines must
        // follow the order of the four calls below; otherwise a picture gets another dialog's
        // name.
        drivers.Add(picture("Orvex_DlgMove" + suffix));
        drivers.Add(picture("Orvex_DlgRotate" + suffix));
        drivers.Add(picture("Orvex_DlgUnitRotation" + suffix));
        drivers.Add(picture("Orvex_DlgBwPide" + suffix));
        double value = 60;
        CString text;
        DlgMove(&value);
        DlgRotate(&value);
        UnitRotation(&value, 0);
        BwPide(std::string(language) == "ESP" ? L"Altura" : L"Height", &text, &value, false);
        // Zero means that all four dialogs opened and each took its driver.
        EXPECT_EQ(drivers.GetPending(), 0);
    }
}

namespace
{
// The ink pixels of a button's picture, relative to their bounding box.
struct CInk
{
    std::vector<CPoint> points;
    CSize box;
};

// Scans row by row, so the points come out in reading order, the order Mirrored sorts into;
// comparing the two vectors relies on this. Only pixels of exactly the ink colour count, so
// blended edge pixels are left out.
CInk InkOf(const CBitmap& picture, const CRect& button)
{
    constexpr COLORREF kInk = RGB(17, 54, 102); // the colour of the library's line pictures
    CInk ink;
    // Starts inside out, so the first ink pixel sets all four sides. Right and bottom are
    // exclusive: a single pixel at (5, 7) gives 5, 7, 6, 8 and a box of 1 by 1.
    CRect bounds(button.right, button.bottom, button.left, button.top);
    for (int y = button.top; y < button.bottom; ++y)
        for (int x = button.left; x < button.right; ++x)
            if (picture.GetPixel(x, y) == kInk)
            {
                ink.points.push_back(CPoint(x, y));
                bounds.left = std::min<int>(bounds.left, x);
                bounds.top = std::min<int>(bounds.top, y);
                bounds.right = std::max<int>(bounds.right, x + 1);
                bounds.bottom = std::max<int>(bounds.bottom, y + 1);
            }
    // Made relative to the ink's own corner, so that pictures on buttons at different places can
    // be compared.
    for (CPoint& p : ink.points)
        p = CPoint(p.x - bounds.left, p.y - bounds.top);
    ink.box = bounds.Size();
    return ink;
}

// The picture turned over left to right, its points in reading order.
std::vector<CPoint> Mirrored(const CInk& ink)
{
    std::vector<CPoint> points;
    // In a box 10 wide, x = 0 becomes 9 and x = 9 becomes 0.
    for (const CPoint& p : ink.points)
        points.push_back(CPoint(ink.box.cx - 1 - p.x, p.y));
    // Turning over reverses each row, so the points must be sorted again before they can be
    // compared with those of InkOf.
    std::sort(points.begin(), points.end(),
              [](const CPoint& a, const CPoint& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
    return points;
}
} // namespace

// The two sense buttons of the rotate dialog show the two senses of turning: each picture has
// an arrow head (it is not its own mirror image), and the one is the other's mirror image.
TEST_F(DialogExports, RotateSenseButtonsShowOppositeTurns)
{
    const char* folder = std::getenv("VLCR_BINARY_DIR");
    const std::string path = std::string(folder ? folder : "/tmp") + "/RotateSenses.png";
    CRect positive, negative;
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            // The rectangles are taken while the dialog is open, as its controls are gone after
            // DlgRotate returns. They are turned from screen to client coordinates because InkOf
            // uses them as pixel positions in the dialog's picture.
            for (auto [id, rect] :
                 {std::pair{kRotatePositive, &positive}, std::pair{kRotateNegative, &negative}})
            {
                d.Dialog().GetDlgItem(id)->GetWindowRect(rect);
                d.Dialog().ScreenToClient(rect);
            }
            EXPECT_TRUE(AfxWriteWindowPicture(d.Dialog(), path.c_str()));
            d.Key(VK_ESCAPE);
        });
    double angle = 0;
    DlgRotate(&angle);
    CBitmap picture;
    ASSERT_TRUE(gallery::LoadPicture(path, picture));
    const CInk turnPositive = InkOf(picture, positive);
    const CInk turnNegative = InkOf(picture, negative);
    // Fatal, because two blank buttons would count as mirror images of each other and the last
    // check would prove nothing.
    ASSERT_GT(turnPositive.points.size(), 50u) << "a picture is drawn on the button";
    EXPECT_FALSE(Mirrored(turnPositive) == turnPositive.points) << "an arrow head shows the sense";
    EXPECT_FALSE(Mirrored(turnNegative) == turnNegative.points) << "an arrow head shows the sense";
    EXPECT_TRUE(Mirrored(turnPositive) == turnNegative.points)
        << "the other sense: " << turnPositive.points.size() << " and "
        << turnNegative.points.size() << " ink pixels, not mirror images";
}
