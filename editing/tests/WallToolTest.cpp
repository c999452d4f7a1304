// The wall drawing tool and the view's draw-walls command: where clicks and typed lengths put
// the corners, the panel's undo, the keys, the Length and Angle prompts' answers, and what the
// command builds from the outline.
#include "ShippedLabels.h"
#include "ViewFixture.h"

#include "tools/JigPolyline.h"

#include "plan/Polygon.h"
#include "plan/Polyline.h"
#include "prefs/XMLPreferences.h"
#include "services/MessageRecorder.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/ModalDriver.h"

#include <cmath>
#include <string>

using namespace edittest;
using irr::core::vector3df;

namespace
{
const float kSin60 = static_cast<float>(std::sqrt(3.0) / 2.0);

void ExpectNear(const vector3df& actual, const vector3df& expected)
{
    EXPECT_NEAR(actual.X, expected.X, 0.01) << "x";
    EXPECT_NEAR(actual.Y, expected.Y, 0.01) << "y";
    EXPECT_NEAR(actual.Z, expected.Z, 0.01) << "z";
}

class WallToolTest : public ViewTest
{
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        if (HasFatalFailure())
            return;
        m_view.OnInitialUpdate();
    }
    void TearDown() override
    {
        thePreferences.Clear();
        ViewTest::TearDown();
    }

    // Keys as the user types them: digits and "." as characters, the rest by name.
    static void Type(CJig& tool, const std::wstring& keys)
    {
        for (wchar_t c : keys)
        {
            UINT key = c == L'.' ? VK_OEM_PERIOD : static_cast<UINT>(c);
            tool.OnKeyDown(key);
        }
    }
    static void Press(CJig& tool, UINT key) { tool.OnKeyDown(key); }

    // Posts typed input for the view's tool loop.
    void Later(std::function<void()> action) { AfxPostCallback(std::move(action)); }
    void TypeLater(const std::wstring& keys)
    {
        Later(
            [this, keys]
            {
                for (wchar_t c : keys)
                {
                    const UINT key = c == L'R' ? VK_RIGHT
                                     : c == L'U' ? VK_UP
                                     : c == L'L' ? VK_LEFT
                                     : c == L'D' ? VK_DOWN
                                     : c == L'.' ? VK_OEM_PERIOD
                                     : c == L'E' ? VK_ESCAPE
                                                 : static_cast<UINT>(c);
                    AfxSimulateKey(m_view, key);
                }
            });
    }

    // A room of four walls already there.
    void BuildSquareRoom()
    {
        CPolyline outline;
        for (const vector3df& p : {vector3df(0, 0, 0), vector3df(0, 0, 300),
                                   vector3df(-300, 0, 300), vector3df(-300, 0, 0)})
            outline.AddPoint(p);
        ASSERT_TRUE(m_Room.BuildFromPolyline(&outline));
        ASSERT_EQ(m_Room.m_Walls.GetCount(), 4);
    }
};

TEST_F(WallToolTest, TheFirstCornerTurnsFromTheOriginAlongMinusX)
{
    CJigPolyline tool;
    tool.SetViewManager(&m_ViewManager);
    ASSERT_NE(tool.m_pOutline, nullptr);
    EXPECT_EQ(tool.m_pOutline->GetPointCount(), 1);
    // (0, 0, 1) turned by 90 degrees is (-1, 0, 0); the length is the cursor's distance from
    // the origin: |(100, 0, 200)| = 223.607.
    ExpectNear(tool.CandidateCorner(vector3df(100, 0, 200)), vector3df(-223.607f, 0, 0));
    // Without an angle the corner is where the cursor is.
    tool.m_strAngle.Empty();
    ExpectNear(tool.CandidateCorner(vector3df(100, 0, 200)), vector3df(100, 0, 200));
}

TEST_F(WallToolTest, AClickAddsTheCornerAndResetsLengthAndAngle)
{
    CJigPolyline tool;
    tool.SetViewManager(&m_ViewManager);
    tool.m_strAngle = L"45";
    Type(tool, L"80");
    // A click right of the panel.
    CPoint click(500, 300);
    vector3df ground;
    ASSERT_TRUE(m_ViewManager.GetGroundPoint(vector3df(0, 1, 0), click.x, click.y, ground));
    m_view.ClientToScreen(&click);
    EXPECT_EQ(tool.OnLButtonDown(click), EToolResult::kGoOn);
    ASSERT_EQ(tool.m_pOutline->GetPointCount(), 2);
    EXPECT_EQ(tool.m_Bands.size(), 1u);
    EXPECT_TRUE(tool.m_strLength.IsEmpty());
    EXPECT_EQ(tool.m_strAngle, CString(L"90"));
    // The first wall 80 long at 45 degrees: (0, 0, 1) turned by 45 is (-0.707, 0, 0.707).
    ExpectNear(tool.m_pOutline->GetPoint(1), vector3df(-40 * std::sqrt(2.0f), 0, 40 * std::sqrt(2.0f)));
}

TEST_F(WallToolTest, TypedLengthsAddWallsAndADigitAfterwardsStartsANewLength)
{
    CJigPolyline tool;
    tool.SetViewManager(&m_ViewManager);
    Type(tool, L"300");
    Press(tool, VK_RETURN);
    // 300 cm along (0, 0, 1) turned by 90: (-300, 0, 0).
    ASSERT_EQ(tool.m_pOutline->GetPointCount(), 2);
    ExpectNear(tool.m_pOutline->GetPoint(1), vector3df(-300, 0, 0));
    // Enter keeps both texts.
    EXPECT_EQ(tool.m_strLength, CString(L"300"));
    EXPECT_EQ(tool.m_strAngle, CString(L"90"));
    Type(tool, L"5");
    EXPECT_EQ(tool.m_strLength, CString(L"5"));
    Press(tool, VK_BACK);
    EXPECT_TRUE(tool.m_strLength.IsEmpty());
    // With no length, Enter and the arrows add nothing.
    Press(tool, VK_RETURN);
    Press(tool, VK_UP);
    EXPECT_EQ(tool.m_pOutline->GetPointCount(), 2);
    Type(tool, L"12.5");
    EXPECT_EQ(tool.m_strLength, CString(L"12.5"));
    UINT numpad = VK_NUMPAD0 + 7;
    tool.OnKeyDown(numpad);
    EXPECT_EQ(tool.m_strLength, CString(L"12.57"));
    // A second decimal sign is not taken: the length keeps reading as one number.
    Type(tool, L".");
    EXPECT_EQ(tool.m_strLength, CString(L"12.57"));
}

TEST_F(WallToolTest, ATypedWallTurnsAsAClickDoes)
{
    // After a first wall from the origin to (-300, 0, 0) the next one turns by the corner angle
    // towards the cursor's side. The click puts the cursor at the typed length along its
    // direction first; the key uses the cursor point itself: both give the same corner.
    const struct
    {
        const wchar_t* angle;
        vector3df cursor;
        vector3df corner;
    } cases[] = {
        // 60 degrees between the walls: the new wall runs along (cos 60, 0, sin 60) from
        // (-300, 0, 0) on the +z side: (-300 + 50, 0, 86.603).
        {L"60", vector3df(-300, 0, 200), vector3df(-250, 0, 100 * kSin60)},
        {L"60", vector3df(-300, 0, -200), vector3df(-250, 0, -100 * kSin60)},
        {L"90", vector3df(-300, 0, -200), vector3df(-300, 0, -100)},
        {L"90", vector3df(-200, 0, 50), vector3df(-300, 0, 100)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.cursor.Z) + " " + std::to_string(c.corner.X));
        for (bool byKey : {true, false})
        {
            CJigPolyline tool;
            tool.SetViewManager(&m_ViewManager);
            Type(tool, L"300");
            Press(tool, VK_RETURN);
            tool.m_strAngle = c.angle;
            Type(tool, L"100");
            if (byKey)
            {
                tool.m_CursorPoint = c.cursor;
                Press(tool, VK_SPACE);
                ASSERT_EQ(tool.m_pOutline->GetPointCount(), 3);
                ExpectNear(tool.m_pOutline->GetPoint(2), c.corner);
            }
            else
                ExpectNear(tool.CandidateCorner(c.cursor), c.corner);
        }
    }
}

TEST_F(WallToolTest, UndoKeepsTheFirstWallAndDropsItsBand)
{
    CJigPolyline tool;
    tool.SetViewManager(&m_ViewManager);
    const CPoint undo = [&]
    {
        CPoint p(20, 150);
        m_view.ClientToScreen(&p);
        return p;
    }();
    Type(tool, L"300");
    Press(tool, VK_LEFT);
    EXPECT_EQ(tool.OnLButtonDown(undo), EToolResult::kGoOn); // the origin and one corner: nothing to undo
    EXPECT_EQ(tool.m_pOutline->GetPointCount(), 2);
    Type(tool, L"200");
    Press(tool, VK_UP);
    ASSERT_EQ(tool.m_Bands.size(), 2u);
    EXPECT_EQ(tool.OnLButtonDown(undo), EToolResult::kGoOn);
    EXPECT_EQ(tool.m_pOutline->GetPointCount(), 2);
    EXPECT_EQ(tool.m_Bands.size(), 1u);
    ExpectNear(tool.m_LastPoint, vector3df(0, 0, -300));
}

TEST_F(WallToolTest, PanelButtonsAndKeysEndTheTool)
{
    const struct
    {
        const char* name;
        std::function<EToolResult(CJigPolyline&, const CPoint& ok, const CPoint& cancel)> act;
        EToolResult result;
    } cases[] = {
        {"OK", [](CJigPolyline& t, const CPoint& ok, const CPoint&) { return t.OnLButtonDown(ok); },
         EToolResult::kAccepted},
        {"Cancel", [](CJigPolyline& t, const CPoint&, const CPoint& c) { return t.OnLButtonDown(c); },
         EToolResult::kCancelled},
        {"Escape with a typed length",
         [](CJigPolyline& t, const CPoint&, const CPoint&)
         {
             Type(t, L"250");
             UINT escape = VK_ESCAPE;
             return t.OnKeyDown(escape);
         },
         EToolResult::kCancelled},
    };
    CPoint ok(100, 220), cancel(100, 280);
    m_view.ClientToScreen(&ok);
    m_view.ClientToScreen(&cancel);
    for (const auto& c : cases)
    {
        CJigPolyline tool;
        tool.SetViewManager(&m_ViewManager);
        EXPECT_EQ(c.act(tool, ok, cancel), c.result) << c.name;
    }
    // Without a view manager there is nothing to draw on.
    CJigPolyline unbound;
    EXPECT_EQ(unbound.Step(), EToolResult::kNothing);
    EXPECT_EQ(unbound.OnLButtonDown(ok), EToolResult::kNothing);
}

TEST_F(WallToolTest, ABackwardWheelNotchZoomsOutByTen)
{
    CJigPolyline tool;
    tool.SetViewManager(&m_ViewManager);
    const float before = m_ViewManager.m_p2DCamera->getPosition().Y;
    int delta = -120;
    EXPECT_EQ(tool.OnMouseWheel(delta), EToolResult::kGoOn);
    EXPECT_NEAR(m_ViewManager.m_p2DCamera->getPosition().Y, before + 10, 0.01);
}

TEST_F(WallToolTest, FourTypedWallsCloseTheOutline)
{
    CJigPolyline tool;
    tool.SetViewManager(&m_ViewManager);
    for (const auto& [length, key] : {std::pair{L"400", VK_RIGHT}, std::pair{L"300", VK_UP},
                                      std::pair{L"400", VK_LEFT}, std::pair{L"300", VK_DOWN}})
    {
        EXPECT_FALSE(tool.IsClosed());
        Type(tool, length);
        Press(tool, key);
    }
    ASSERT_EQ(tool.m_pOutline->GetPointCount(), 5);
    ExpectNear(tool.m_pOutline->GetPoint(1), vector3df(0, 0, 400));
    ExpectNear(tool.m_pOutline->GetPoint(2), vector3df(-300, 0, 400));
    ExpectNear(tool.m_pOutline->GetPoint(3), vector3df(-300, 0, 0));
    ExpectNear(tool.m_pOutline->GetPoint(4), vector3df(0, 0, 0));
    EXPECT_TRUE(tool.IsClosed());
    EXPECT_EQ(tool.Step(), EToolResult::kAccepted);
}

TEST_F(WallToolTest, DrawWallsBuildsTheRoomFromTypedWallsAndKeepsThePlan)
{
    CXMLFileGenericNew project;
    ASSERT_TRUE(project.LoadFromString(L"<Project><U P=\"1,0,1\"/></Project>"));
    CMessageRecorder messages;
    m_Plan.LoadFromXML(&project);
    BuildSquareRoom();
    messages.Answer(IDYES);
    TypeLater(L"400R300U400L300D");
    m_view.DrawArchitecture();
    // The question, then the room: four walls on the typed outline (the repeated origin is
    // dropped before building).
    ASSERT_EQ(messages.GetCount(), 2);
    EXPECT_EQ(messages.GetRecords()[1].buttons, static_cast<unsigned>(MB_YESNO));
    EXPECT_EQ(messages.GetRecords()[1].icon, static_cast<unsigned>(MB_ICONWARNING));
    EXPECT_EQ(m_Room.m_Walls.GetCount(), 4);
    EXPECT_TRUE(m_Room.IsOnFloor(vector3df(-150, 0, 350))); // inside 400 x 300, not 300 x 300
    EXPECT_FALSE(m_Plan.IsEmpty());
}

TEST_F(WallToolTest, AnOutlineEndingNearTheStartIsClosedByDroppingItsLastCorner)
{
    thePreferences.LoadFromString(
        L"<Prefs><G Group=\"1\"><Var Nemo=\"Wall_Min_Distance\" Value=\"1cm\"/></G></Prefs>");
    // The last wall stops 0.5 short of the origin: nearer than 1 cm, so the tool ends and the
    // command drops that corner.
    TypeLater(L"400R300U400L299.5D");
    m_view.DrawArchitecture();
    EXPECT_EQ(m_Room.m_Walls.GetCount(), 4);
}

TEST_F(WallToolTest, AnExistingRoomStaysUnlessAValidOutlineReplacesIt)
{
    BuildSquareRoom();
    const struct
    {
        const char* name;
        int answer;
        std::wstring input;
    } cases[] = {
        {"No: the tool does not start", IDNO, L""},
        {"Yes, then Escape", IDYES, L"E"},
        // Yes, one wall, then OK: two points make no room.
        {"Yes, then an outline of one wall", IDYES, L"300R"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMessageRecorder messages;
        messages.Answer(c.answer);
        if (!c.input.empty())
            TypeLater(c.input);
        if (c.input == L"300R")
        {
            Later(
                [this]
                {
                    CPoint ok(100, 220);
                    AfxSimulateMouse(m_view, WM_LBUTTONDOWN, ok, MK_LBUTTON);
                });
        }
        m_view.DrawArchitecture();
        EXPECT_EQ(messages.GetCount(), 1);
        EXPECT_EQ(m_Room.m_Walls.GetCount(), 4);
        EXPECT_TRUE(m_Room.IsOnFloor(vector3df(-150, 0, 150)));
        AfxPumpMessages();
    }
}
} // namespace

namespace
{
constexpr int kPromptText = 1073;  // the prompt's question
constexpr int kPromptValue = 1188; // the prompt's field

// One answer typed into the tool's Length or Angle prompt and confirmed. A refused answer shows
// its message and brings the prompt back at once with that answer, selected, which the second
// driver sees and cancels.
struct SPromptAnswer
{
    int button; // 0: Length, 1: Angle
    const wchar_t* typed;
    const wchar_t* kept; // the tool's length or angle text after the prompt
    const wchar_t* message; // null: no message
    bool askedAgain;
};
} // namespace

TEST_F(WallToolTest, ThePromptsReadAsEveryLengthFieldAndAskAgainWhenRefused)
{
    // The shipped texts: the questions are the labels', the refusals the measures grid's.
    const CShippedLabels labels(L"ENU");
    ASSERT_TRUE(labels.IsLoaded());
    const wchar_t* const questions[2] = {L"Wall length", L"Corner angle (0: none)"};
    const wchar_t* const length = L"Please enter a length, such as 60cm.";
    const wchar_t* const number = L"Please enter a number.";
    const wchar_t* const positive = L"Please enter a number greater than 0.";
    const wchar_t* const notNegative = L"Please enter a number of 0 or more.";
    const SPromptAnswer cases[] = {
        {0, L"90,5", L"90.5", nullptr, false},
        {0, L"0,905 m", L"90.5", nullptr, false},
        // A wall has a length: Backspace or a click clears a typed one, the prompt never does.
        {0, L"-5", L"250", positive, true},
        {0, L"0", L"250", positive, true},
        {0, L"abc", L"250", length, true},
        {0, L"1.234,5", L"250", length, true},
        {0, L"1e9", L"250", length, true},
        {0, L"", L"250", nullptr, false}, // the prompt itself keeps an empty answer, then Cancel
        {1, L"90,5", L"90.5", nullptr, false},
        {1, L"0", L"", nullptr, false}, // no corner angle: the wall follows the cursor
        {1, L"-5", L"45", notNegative, true},
        {1, L"abc", L"45", number, true},
        {1, L"1.234,5", L"45", number, true},
        {1, L"1e9", L"45", number, true},
        {1, L"90,5 cm", L"45", number, true},
        {1, L"", L"45", nullptr, false},
    };
    CPoint buttons[2] = {CRect(CJigPolyline::kButtons[0]).CenterPoint(),
                         CRect(CJigPolyline::kButtons[1]).CenterPoint()};
    for (CPoint& button : buttons)
        m_view.ClientToScreen(&button);
    for (const SPromptAnswer& c : cases)
    {
        SCOPED_TRACE(std::string(c.button == 0 ? "length" : "angle") + " typed \"" +
                     ToUtf8(c.typed) + "\"");
        CMessageRecorder messages;
        CJigPolyline tool;
        tool.SetViewManager(&m_ViewManager);
        tool.m_strLength = L"250";
        tool.m_strAngle = L"45";
        CString asked, again, selected;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                asked = d.GetText(kPromptText);
                d.SetText(kPromptValue, c.typed);
                d.Click(IDOK);
                if (d.Dialog().IsModalRunning())
                    d.Click(IDCANCEL); // the empty answer
            });
        drivers.Add(
            [&](CDialogDriver& d)
            {
                again = d.GetText(kPromptValue);
                int from = 0, to = 0;
                static_cast<CEdit*>(d.Dialog().GetDlgItem(kPromptValue))->GetSel(from, to);
                selected = again.Mid(from, to - from);
                d.Click(IDCANCEL);
            });
        EXPECT_EQ(tool.OnLButtonDown(buttons[c.button]), EToolResult::kGoOn);
        EXPECT_EQ(asked, CString(questions[c.button]));
        EXPECT_EQ(c.button == 0 ? tool.m_strLength : tool.m_strAngle, c.kept);
        EXPECT_EQ(messages.GetLastText(), CString(c.message ? c.message : L""));
        EXPECT_EQ(drivers.GetPending(), c.askedAgain ? 0 : 1) << "the prompt asked again";
        if (c.askedAgain)
        {
            EXPECT_EQ(again, c.typed);
            EXPECT_EQ(selected, c.typed) << "the refused answer selected";
        }
        EXPECT_EQ(tool.m_pOutline->GetPointCount(), 1) << "no key went into the plan";
    }
}
