#include "ViewTestSupport.h"

#include "plan/CoveredPixels.h"
#include "plan/Dim.h"
#include "plan/MText.h"
#include "plan/PlanLabel.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

using irr::core::vector3df;

namespace
{
class PlanLabelTest : public CNullViewTest
{
protected:
    // A frame of the plan's scene and its labels, as the view's render step draws them; or with
    // the labels asked for in the reverse of the order the scene drew their dimensions in.
    void DrawPlan(bool asksReversed = false)
    {
        ++m_View.m_nFrame;
        m_View.m_PlanLabelTexts.clear();
        m_View.m_AskedPlanLabels.clear();
        m_View.m_p2DSceneManager->drawAll();
        if (asksReversed)
            std::reverse(m_View.m_AskedPlanLabels.begin(), m_View.m_AskedPlanLabels.end());
        PlaceAskedPlanLabels(&m_View);
    }
    // The labels the plan's drawing queued.
    const std::vector<SPlanLabel>& Labels() const { return m_View.m_PlanLabelTexts; }
    CDim* MakeDim(vector3df start, vector3df end)
    {
        auto* dim = new CDim(m_View.m_p2DSceneManager, &m_View,
                             m_View.m_p2DSceneManager->getRootSceneNode(), {0, 0, 0}, {0, 0, 0},
                             {1, 1, 1}, {0, 0, 1}, true);
        dim->SetStart(start);
        dim->SetEnd(end);
        dim->drop(); // the scene keeps it
        return dim;
    }
    irr::core::dimension2du TextSize(const wchar_t* text) const
    {
        return m_View.m_p2DDevice->getGUIEnvironment()->getSkin()->getFont()->getDimension(text);
    }
    // A dimension's label box as it asks for it: the text's size times the factors of a
    // computed label, centred on the screen point of its line's middle.
    irr::core::recti AskedBox(vector3df lineMiddle, const wchar_t* text) const
    {
        const irr::core::position2di centre = m_View.GetScreenPoint(lineMiddle);
        const irr::core::dimension2du size = TextSize(text);
        const int width = static_cast<int>(size.Width * 1.4);
        const int height = static_cast<int>(size.Height * 1.3);
        return irr::core::recti(centre.X - width / 2, centre.Y - height / 2,
                                centre.X - width / 2 + width, centre.Y - height / 2 + height);
    }

    // What the queued labels show: their texts and boxes.
    struct SShown
    {
        CString text;
        irr::core::recti box;
        bool operator==(const SShown& other) const
        {
            return text == other.text && box == other.box;
        }
    };
    std::vector<SShown> Shown() const
    {
        std::vector<SShown> labels;
        for (const SPlanLabel& label : Labels())
            labels.push_back({label.text->GetText(), label.box});
        return labels;
    }
    // The labels a view drawing the plan for the first time shows; the view keeps what it
    // kept of the frames before.
    std::vector<SShown> ShownAfresh()
    {
        const CLabelLayout layout = m_View.m_PlanLabels;
        const std::vector<SAskedPlanLabel> asked = m_View.m_LastAskedPlanLabels;
        const std::vector<std::uint32_t> order = m_View.m_PlanLabelOrder;
        const SOverfilledPlanLabels overfilled = m_View.m_OverfilledPlanLabels;
        m_View.m_PlanLabels = CLabelLayout();
        m_View.m_LastAskedPlanLabels.clear();
        m_View.m_PlanLabelOrder.clear();
        m_View.m_OverfilledPlanLabels = SOverfilledPlanLabels();
        DrawPlan();
        const std::vector<SShown> labels = Shown();
        m_View.m_PlanLabels = layout;
        m_View.m_LastAskedPlanLabels = asked;
        m_View.m_PlanLabelOrder = order;
        m_View.m_OverfilledPlanLabels = overfilled;
        return labels;
    }
};

TEST_F(PlanLabelTest, DimensionLabelShowsTheLengthWithItsDecimals)
{
    struct Case
    {
        const char* name;
        float length;
        int decimals;
        const wchar_t* label;
    };
    const std::vector<Case> cases = {
        {"two decimals", 123.456f, 2, L"  123.46"},
        {"no decimals", 123.456f, 0, L"  123"},
        {"whole length", 60, 2, L"  60"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDim* dim = MakeDim({-200, 0, 200}, {-200 + c.length, 0, 200});
        dim->SetDecimals(c.decimals);
        DrawPlan();
        ASSERT_EQ(Labels().size(), 1u);
        EXPECT_EQ(Labels()[0].text->GetText(), CString(c.label));
        EXPECT_EQ(dim->GetLabel(), CString(c.label));
        dim->remove();
    }
}

// A dimension keeps its lines and label from one drawing to the next: each change of what they
// are made of shows at the next drawing. The dimension runs from (0, 0, 0) to (60, 0, 0) and
// stands off along -z: its line 10 + 2 out, at z = -12; its ticks 3 each way about its ends.
TEST_F(PlanLabelTest, DimensionChangedAfterADrawingShowsItsNewLengthAndLines)
{
    struct Case
    {
        const char* name;
        std::function<void(CDim&)> change;
        const wchar_t* label;
        std::size_t lineCount;
        vector3df lineEnd;        // the dimension line's end
        irr::video::SColor color; // the lines' colour
    };
    const irr::video::SColor black(0), red(255, 255, 0, 0);
    const std::vector<Case> cases = {
        {"nothing", [](CDim&) {}, L"  60", 5, {60, 0, -12}, black},
        {"end moved", [](CDim& d) { d.SetEnd({80, 0, 0}); }, L"  80", 5, {80, 0, -12}, black},
        {"end moved a hundredth",
         [](CDim& d) { d.SetEnd({60.01f, 0, 0}); },
         L"  60.01", 5, {60.01f, 0, -12}, black},
        {"decimals", [](CDim& d) { d.SetEnd({60.26f, 0, 0}); d.SetDecimals(1); }, L"  60.3",
         5, {60.26f, 0, -12}, black},
        {"offset", [](CDim& d) { d.SetOffset(20); }, L"  60", 5, {60, 0, -22}, black},
        {"turned", [](CDim& d) { d.SetDirection({0, 0, 1}); }, L"  60", 5, {60, 0, 12}, black},
        {"colour", [red](CDim& d) { d.SetLineColor(red); }, L"  60", 5, {60, 0, -12}, red},
        {"no ticks", [](CDim& d) { d.SetEndMarkStyle(0); }, L"  60", 3, {60, 0, -12}, black},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* dim = new CDim(m_View.m_p2DSceneManager, &m_View,
                             m_View.m_p2DSceneManager->getRootSceneNode(), {0, 0, 0}, {0, 0, 0},
                             {1, 1, 1}, {0, 0, -1}, true);
        dim->SetEnd({60, 0, 0});
        dim->SetExtensionStart(2);
        dim->SetOffset(10);
        DrawPlan();
        c.change(*dim);
        DrawPlan();
        EXPECT_EQ(dim->GetLabel(), CString(c.label));
        ASSERT_EQ(Labels().size(), 1u);
        EXPECT_EQ(Labels()[0].text->GetText(), CString(c.label));
        const CDrawnLines& lines = dim->GetDrawnLines();
        ASSERT_EQ(lines.size(), c.lineCount);
        EXPECT_TRUE(NearVector(lines[1].end, c.lineEnd));
        for (const CDrawnLine& line : lines)
            EXPECT_EQ(line.color, c.color);
        dim->remove();
        dim->drop();
    }
}

TEST_F(PlanLabelTest, LabelBoxIsCentredOnTheMiddleOfTheDimensionLine)
{
    CDim* dim = MakeDim({-250, 0, 150}, {-150, 0, 150});
    DrawPlan();
    ASSERT_EQ(Labels().size(), 1u);
    // The dimension line lies 10 (the offset) along the direction from the measured points.
    const irr::core::position2di centre = m_View.GetScreenPoint({-200, 0, 160});
    const irr::core::dimension2du size = TextSize(L"  100");
    const int width = static_cast<int>(size.Width * 1.4), height = static_cast<int>(size.Height * 1.3);
    const irr::core::recti box = Labels()[0].box;
    EXPECT_EQ(box.getWidth(), width);
    EXPECT_EQ(box.getHeight(), height);
    EXPECT_EQ(box.UpperLeftCorner.X, centre.X - width / 2);
    EXPECT_EQ(box.UpperLeftCorner.Y, centre.Y - height / 2);
    // Its box takes the plan's background, opaque.
    irr::video::SColor background = m_View.m_2DClearColor;
    background.setAlpha(255);
    EXPECT_EQ(Labels()[0].fill, background);
    dim->remove();
}

TEST_F(PlanLabelTest, CrowdingLabelsStandWhereTheirPlacesSayNotWhereTheSceneDrawsThem)
{
    // Two dimensions side by side, their labels too close to stand both where they ask: the
    // label of the longer dimension keeps its place, though the other asks for one further up
    // the screen's reading order, and the other steps aside, whichever dimension the scene
    // holds (and draws) first.
    struct SDimension
    {
        vector3df start, end;
        const wchar_t* label;
        irr::core::recti asked;
    };
    SDimension dims[2] = {{{-250, 0, 150}, {-150, 0, 150}, L"  100", {}},
                          {{-245, 0, 138}, {-155, 0, 138}, L"  90", {}}};
    // The dimension line stands 10 (the offset) off the measured points, towards +z.
    for (SDimension& dim : dims)
        dim.asked = AskedBox((dim.start + dim.end) * 0.5f + vector3df(0, 0, 10), dim.label);
    ASSERT_TRUE(dims[0].asked.isRectCollided(dims[1].asked)) << "the fixture's labels crowd";
    ASSERT_EQ(dims[0].asked.UpperLeftCorner.Y, dims[1].asked.UpperLeftCorner.Y);
    ASSERT_LT(dims[1].asked.UpperLeftCorner.X, dims[0].asked.UpperLeftCorner.X)
        << "the shorter dimension's label asks for the place first in reading order";
    const SDimension& keeps = dims[0]; // 100 against 90
    const SDimension& steps = dims[1];

    for (const int firstMade : {0, 1})
    {
        SCOPED_TRACE(firstMade == 0 ? "the 100 made first" : "the 90 made first");
        CDim* first = MakeDim(dims[firstMade].start, dims[firstMade].end);
        CDim* second = MakeDim(dims[1 - firstMade].start, dims[1 - firstMade].end);
        m_View.m_PlanLabels = CLabelLayout();
        DrawPlan();
        ASSERT_EQ(Labels().size(), 2u);
        // Queued in the order they were placed.
        EXPECT_EQ(Labels()[0].text->GetText(), CString(keeps.label));
        EXPECT_EQ(Labels()[0].box, keeps.asked);
        EXPECT_EQ(Labels()[1].text->GetText(), CString(steps.label));
        EXPECT_NE(Labels()[1].box, steps.asked);
        EXPECT_FALSE(Labels()[1].box.isRectCollided(Labels()[0].box));
        first->remove();
        second->remove();
    }
}

// The order the labels are placed in follows what they ask for: a frame asking for just what
// the frame before asked places them as it did, and one whose label grew longer than its
// neighbour's puts it first, though the frame asks for as many labels as before.
TEST_F(PlanLabelTest, ALabelThatGrewLongerIsPlacedBeforeItsShorterNeighbour)
{
    CDim* upper = MakeDim({-250, 0, 150}, {-150, 0, 150}); // 100 long
    CDim* lower = MakeDim({-245, 0, 138}, {-155, 0, 138}); // 90 long, its label crowding
    m_View.m_PlanLabels = CLabelLayout();
    struct Case
    {
        const char* name;
        float lowerHalfLength;
        const wchar_t* first;  // keeps the place it asks for
        const wchar_t* second; // steps aside
    };
    const Case cases[] = {
        {"the 100 is longer", 45, L"  100", L"  90"},
        {"asked again as before", 45, L"  100", L"  90"},
        {"the lower grew to 110", 55, L"  110", L"  100"},
        {"and shrank back", 45, L"  100", L"  90"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        lower->SetStart({-200 - c.lowerHalfLength, 0, 138});
        lower->SetEnd({-200 + c.lowerHalfLength, 0, 138});
        DrawPlan();
        ASSERT_EQ(Labels().size(), 2u);
        EXPECT_EQ(Labels()[0].text->GetText(), CString(c.first));
        EXPECT_EQ(Labels()[1].text->GetText(), CString(c.second));
        // The first keeps its box centred on its line's middle (both middles at x = -200).
        const irr::core::position2di middle =
            m_View.GetScreenPoint({-200, 0, c.first == std::wstring(L"  100") ? 160.f : 148.f});
        EXPECT_EQ(Labels()[0].box.getCenter().X, middle.X);
        EXPECT_FALSE(Labels()[1].box.isRectCollided(Labels()[0].box));
    }
    upper->remove();
    lower->remove();
}

// A frame after a change orders and places its labels as a view drawing the plan for the first
// time does, though it keeps the order and the places of the frame before where they hold: a
// crowd of dimensions, several of one length, changed frame after frame in each way.
TEST_F(PlanLabelTest, AFrameAfterAChangeOrdersAndPlacesItsLabelsAsAFreshView)
{
    std::vector<CDim*> dims;
    const auto add = [&](float x, float z, float length)
    { dims.push_back(MakeDim({x, 0, z}, {x + length, 0, z})); };
    for (int i = 0; i < 24; ++i)
        add(-300.0f + 25.0f * static_cast<float>(i % 8), 100.0f + 12.0f * static_cast<float>(i / 8),
            60.0f + 10.0f * static_cast<float>(i % 3));
    struct Case
    {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}},
        {"one grew longer than all", [&] { dims[5]->SetEnd(dims[5]->GetEnd() + vector3df(100, 0, 0)); }},
        {"one moved into the crowd",
         [&]
         {
             CDim& d = *dims[20];
             d.SetStart({d.GetStart().X, d.GetStart().Y, 112});
             d.SetEnd({d.GetEnd().X, d.GetEnd().Y, 112});
         }},
        {"one shrank to another's length", [&] { dims[5]->SetEnd(dims[5]->GetEnd() - vector3df(110, 0, 0)); }},
        {"one gone", [&] { dims[9]->setVisible(false); }},
        {"one come first in the reading order", [&] { add(-320, 90, 70); }},
        {"the one gone back", [&] { dims[9]->setVisible(true); }},
        {"several changed", [&]
         {
             for (int i : {1, 7, 13})
             {
                 CDim& d = *dims[static_cast<std::size_t>(i)];
                 d.SetEnd(d.GetEnd() + vector3df(10, 0, 0));
             }
         }},
    };
    DrawPlan();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        c.change();
        DrawPlan();
        const std::vector<SShown> labels = Shown();
        ASSERT_EQ(labels.size(), Labels().size());
        EXPECT_TRUE(labels == ShownAfresh());
    }
    for (CDim* dim : dims)
        dim->remove();
}

// Labels counted against the screen, worked out by hand on a screen of 100 x 50 = 5,000
// pixels: each label by its part on the screen, labels over one another each.
TEST(LabelsOverfillScreen, EachLabelCountsByItsPartOnTheScreen)
{
    using irr::core::recti;
    struct Case
    {
        const char* name;
        std::vector<recti> boxes;
        bool overfilled;
    };
    const std::vector<Case> cases = {
        {"no label", {}, false},
        {"one label as large as the screen", {recti(0, 0, 100, 50)}, false},
        {"a pixel more than the screen", {recti(0, 0, 100, 50), recti(10, 10, 11, 11)}, true},
        {"two labels over one another, 3,000 each", {recti(0, 0, 60, 50), recti(40, 0, 100, 50)},
         true},
        {"two labels half off the screen, 2,500 of 5,000 each",
         {recti(-50, 0, 50, 50), recti(50, 0, 150, 50)}, false},
        {"labels beside the screen on every side, and one pixel on it",
         {recti(100, 0, 200, 50), recti(0, 50, 100, 100), recti(-100, -50, 0, 0),
          recti(0, -50, 100, 0), recti(0, 0, 1, 1)},
         false},
        {"a label beyond a corner and the whole screen",
         {recti(90, 40, 200, 100), recti(0, 0, 100, 50)}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<SAskedPlanLabel> asked;
        for (const recti& box : c.boxes)
            asked.push_back({nullptr, {box, {}, 4000}, box.getCenter(), 0});
        EXPECT_EQ(LabelsOverfillScreen(asked, {100, 50}), c.overfilled);
    }
    EXPECT_FALSE(LabelsOverfillScreen({{nullptr, {recti(0, 0, 10, 10), {}, 4000}, {5, 5}, 0}},
                                      {0, 0}))
        << "no screen, no overfilling";
}

// A 1000 and copies of a 100 on one line's middle in the middle of a small screen, and a 90 on a
// line of its own beside them: as many as the screen holds are laid out, the 100s stepping aside
// from the 1000. One copy more, and the labels would cover more than the screen: each stands on
// its line's middle, the 1000 drawn over the 100s (a layout places it first), and the 100s, wholly
// under it, are left out. Frame after frame, as the last copy comes and goes, the labels stand as
// a view drawing the plan afresh puts them, drawn again as they are or asked for in another
// order.
TEST_F(PlanLabelTest, LabelsThatWouldOverfillTheScreenKeepTheMiddlesOfTheirLines)
{
    m_View.m_p2DDriver->OnResize({320, 240});
    const irr::core::recti screen(0, 0, 320, 240);
    const vector3df middle = m_View.m_p2DSceneManager->getActiveCamera()->getTarget();
    const irr::core::recti asked1000 = AskedBox(middle, L"  1000");
    const irr::core::recti asked100 = AskedBox(middle, L"  100");
    // The 90's line four label widths from the others, on the side away from the one they
    // stand off their points to (the plan shows its z across the screen).
    const irr::core::position2di across =
        m_View.GetScreenPoint(middle + vector3df(0, 0, 1000)) - m_View.GetScreenPoint(middle);
    const float pixelsAUnit =
        std::sqrt(static_cast<float>(across.X * across.X + across.Y * across.Y)) / 1000;
    ASSERT_GT(pixelsAUnit, 0.0f);
    const vector3df middle90 =
        middle - vector3df(0, 0, 4.0f * static_cast<float>(asked100.getWidth()) / pixelsAUnit);
    const irr::core::recti asked90 = AskedBox(middle90, L"  90");
    for (const irr::core::recti& asked : {asked90, asked100, asked1000})
    {
        irr::core::recti onScreen = asked;
        onScreen.clipAgainst(screen);
        ASSERT_EQ(onScreen, asked) << "the fixture's labels lie on the screen";
    }
    ASSERT_FALSE(asked90.isRectCollided(asked1000));
    irr::core::recti under = asked100;
    under.clipAgainst(asked1000);
    ASSERT_EQ(under, asked100) << "the 1000's label covers a 100's";
    // The dimension lines stand 10 (the offset) off the measured points, towards +z.
    const auto make = [&](vector3df lineMiddle, float halfLength)
    {
        return MakeDim({lineMiddle.X - halfLength, 0, lineMiddle.Z - 10},
                       {lineMiddle.X + halfLength, 0, lineMiddle.Z - 10});
    };
    // The most copies of the 100 whose labels, with the others', cover no more than the screen.
    const int fits =
        (screen.getArea() - asked90.getArea() - asked1000.getArea()) / asked100.getArea();
    ASSERT_GT(fits, 1);
    std::vector<CDim*> dims = {make(middle90, 45), make(middle, 500)};
    for (int i = 0; i <= fits; ++i)
        dims.push_back(make(middle, 50));

    struct Case
    {
        const char* name;
        bool lastShown;
        bool overfilled;
    };
    const Case frames[] = {
        {"as many as the screen holds", false, false},
        {"one more", true, true},
        {"the one more gone", false, false},
        {"and back", true, true},
        {"gone again", false, false},
    };
    for (const Case& c : frames)
    {
        SCOPED_TRACE(c.name);
        dims.back()->setVisible(c.lastShown);
        DrawPlan();
        const std::vector<SShown> shown = Shown();
        if (c.overfilled)
        {
            const std::vector<SShown> onTop = {{CString(L"  90"), asked90},
                                               {CString(L"  1000"), asked1000}};
            EXPECT_TRUE(shown == onTop);
        }
        else
        {
            ASSERT_EQ(shown.size(), static_cast<std::size_t>(fits + 2));
            EXPECT_TRUE(shown.front() == (SShown{CString(L"  1000"), asked1000}));
            EXPECT_TRUE(shown.back() == (SShown{CString(L"  90"), asked90}));
            EXPECT_TRUE(std::none_of(shown.begin(), shown.end(), [&](const SShown& label)
                                     { return label.box.isRectCollided(asked1000) &&
                                              label.text == CString(L"  100"); }))
                << "the 100s step aside from the 1000";
        }
        DrawPlan();
        EXPECT_TRUE(Shown() == shown) << "drawn again as it is";
        EXPECT_TRUE(shown == ShownAfresh());
        DrawPlan(true);
        EXPECT_TRUE(Shown() == shown) << "the labels asked for in the reverse order";
    }
    for (CDim* dim : dims)
        dim->remove();
}

// Boxes drawn over one another, taken from the one on top down, on a screen of 10 x 10: a
// box shows when one of its pixels on the screen is not under the boxes taken before it.
TEST(CoveredPixels, ABoxShowsWhenOneOfItsPixelsIsUncovered)
{
    using irr::core::recti;
    struct SStep
    {
        recti box;
        bool shows;
    };
    struct Case
    {
        const char* name;
        std::vector<SStep> steps;
    };
    const std::vector<Case> cases = {
        {"one box", {{recti(2, 2, 6, 6), true}}},
        {"the same box again", {{recti(2, 2, 6, 6), true}, {recti(2, 2, 6, 6), false}}},
        {"a box inside", {{recti(2, 2, 6, 6), true}, {recti(3, 3, 5, 5), false}}},
        {"a box reaching one pixel out",
         {{recti(2, 2, 6, 6), true}, {recti(3, 3, 6, 7), true}, {recti(3, 2, 6, 7), false}}},
        {"under two boxes, under neither alone",
         {{recti(0, 0, 5, 10), true}, {recti(5, 0, 10, 10), true}, {recti(3, 3, 7, 7), false}}},
        {"a column between two boxes left uncovered",
         {{recti(0, 0, 5, 10), true}, {recti(6, 0, 10, 10), true}, {recti(3, 3, 7, 7), true}}},
        {"only its first column uncovered",
         {{recti(5, 0, 10, 10), true}, {recti(4, 2, 8, 6), true}, {recti(4, 2, 8, 6), false}}},
        {"only its last column uncovered",
         {{recti(0, 0, 5, 10), true}, {recti(2, 2, 6, 6), true}, {recti(2, 2, 6, 6), false}}},
        {"under two boxes one above the other",
         {{recti(0, 0, 10, 2), true}, {recti(0, 2, 10, 4), true}, {recti(0, 0, 10, 3), false}}},
        {"only its last row uncovered",
         {{recti(0, 0, 10, 5), true}, {recti(2, 2, 6, 6), true}, {recti(2, 2, 6, 6), false}}},
        {"off the screen", {{recti(10, 0, 20, 10), false}, {recti(-5, -5, 0, 0), false}}},
        {"its part on the screen covered",
         {{recti(0, 0, 5, 5), true}, {recti(-5, -5, 3, 3), false}, {recti(8, 8, 12, 12), true}}},
        {"an empty box", {{recti(4, 4, 4, 8), false}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCoveredPixels covered({10, 10});
        for (std::size_t i = 0; i < c.steps.size(); ++i)
            EXPECT_EQ(covered.Cover(c.steps[i].box), c.steps[i].shows) << "box " << i;
    }
}

TEST_F(PlanLabelTest, LabelFollowsTheMeasuredPoints)
{
    CDim* dim = MakeDim({0, 0, 0}, {60, 0, 0});
    DrawPlan();
    dim->SetEnd({250, 0, 0});
    DrawPlan();
    ASSERT_EQ(Labels().size(), 1u);
    EXPECT_EQ(Labels()[0].text->GetText(), CString(L"  250"));
    const irr::core::dimension2du size = TextSize(L"  250");
    EXPECT_EQ(Labels()[0].box.getWidth(), static_cast<int>(size.Width * 1.4));
    dim->remove();
}

TEST_F(PlanLabelTest, DimensionLinesAndTicks)
{
    struct Case
    {
        const char* name;
        vector3df end;
        bool lines;
        int style;
        std::size_t lineCount;
        std::size_t labels;
    };
    const std::vector<Case> cases = {
        {"full dimension", {100, 0, 0}, true, 6, 5, 1},
        {"style 7 ticks too", {100, 0, 0}, true, 7, 5, 1},
        {"style 0 has no ticks", {100, 0, 0}, true, 0, 3, 1},
        {"label only", {100, 0, 0}, false, 6, 0, 1},
        {"shorter than 1cm draws nothing", {0.9f, 0, 0}, true, 6, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* dim = new CDim(m_View.m_p2DSceneManager, &m_View,
                             m_View.m_p2DSceneManager->getRootSceneNode(), {0, 0, 0}, {0, 0, 0},
                             {1, 1, 1}, {0, 0, -1}, c.lines);
        dim->SetEnd(c.end);
        dim->SetEndMarkStyle(c.style);
        dim->SetExtensionStart(2);
        const CDrawnLines lines = dim->GetLines();
        EXPECT_EQ(lines.size(), c.lineCount);
        if (c.lineCount >= 3)
        {
            EXPECT_TRUE(NearVector(lines[0].start, {0, 0, -2}));
            EXPECT_TRUE(NearVector(lines[1].start, {0, 0, -12}));
            EXPECT_TRUE(NearVector(lines[1].end, {100, 0, -12}));
        }
        if (c.lineCount == 5)
        {
            EXPECT_TRUE(NearVector(lines[3].start, {-3, 0, -9}));
            EXPECT_TRUE(NearVector(lines[3].end, {3, 0, -15}));
        }
        DrawPlan();
        EXPECT_EQ(Labels().size(), c.labels);
        dim->remove();
        dim->drop();
    }
}

TEST_F(PlanLabelTest, TextIsHitOnlyInsideItsLastBox)
{
    auto* text =
        new CMText(m_View.m_p2DSceneManager, &m_View, m_View.m_p2DSceneManager->getRootSceneNode(),
                   {-200, 0, 200}, {0, 0, 0}, {1, 1, 1}, true);
    text->m_strText = L"Pantry";
    EXPECT_FALSE(text->HitTest(400, 300)) << "never before the first drawing";
    DrawPlan();
    const irr::core::dimension2du size = TextSize(L"Pantry");
    EXPECT_EQ(text->GetBoxWidth(), static_cast<int>(size.Width * 1.4));
    EXPECT_EQ(text->GetBoxHeight(), static_cast<int>(size.Height * 1.3));
    ASSERT_EQ(Labels().size(), 1u);
    EXPECT_TRUE(Labels()[0].text->HasBorder());
    EXPECT_EQ(Labels()[0].fill, irr::video::SColor(0xFFFFFFE6));

    const irr::core::position2di c = m_View.GetScreenPoint({-200, 0, 200});
    const int left = c.X - text->GetBoxWidth() / 2, top = c.Y - text->GetBoxHeight() / 2;
    struct Case
    {
        const char* name;
        int x, y;
        bool hit;
    };
    const std::vector<Case> cases = {
        {"centre", c.X, c.Y, true},
        {"left edge", left, c.Y, false},
        {"just inside the left edge", left + 1, c.Y, true},
        {"top edge", c.X, top, false},
        {"right of the box", left + text->GetBoxWidth() + 3, c.Y, false},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(text->HitTest(k.x, k.y), k.hit);
    }
    text->remove();
    text->drop();
}

// A label is laid out (measured, its lines found) when its text changes, not at every paint:
// a text of 1 MB painted again costs no new layout, nor do unchanged dimensions.
TEST_F(PlanLabelTest, ALabelIsLaidOutOncePerChangeOfItsText)
{
    auto* text =
        new CMText(m_View.m_p2DSceneManager, &m_View, m_View.m_p2DSceneManager->getRootSceneNode(),
                   {-200, 0, 200}, {0, 0, 0}, {1, 1, 1}, false);
    std::wstring words;
    while (words.size() < (1u << 20))
        words += L"Lorem ipsum dolor sit amet ";
    words.resize(1u << 20);
    text->m_strText = CString(words.c_str());
    CDim* dim = MakeDim({-250, 0, 150}, {-150, 0, 150});

    const std::size_t before = CLabelText::GetLayoutCount();
    DrawPlan();
    EXPECT_EQ(CLabelText::GetLayoutCount(), before + 2) << "the text's and the dimension's";
    ASSERT_EQ(Labels().size(), 2u);
    const irr::core::dimension2du size = TextSize(text->m_strText.GetString());
    EXPECT_EQ(text->GetBoxWidth(), static_cast<int>(size.Width * 1.4));
    for (int paint = 0; paint < 3; ++paint)
        DrawPlan();
    EXPECT_EQ(CLabelText::GetLayoutCount(), before + 2) << "painted again, nothing changed";

    text->m_strText = L"Pantry";
    dim->SetEnd({-140, 0, 150});
    DrawPlan();
    DrawPlan();
    EXPECT_EQ(CLabelText::GetLayoutCount(), before + 4) << "each changed once";
    EXPECT_EQ(text->GetBoxWidth(), static_cast<int>(TextSize(L"Pantry").Width * 1.4));
    ASSERT_EQ(Labels().size(), 2u);
    std::vector<std::wstring> shown = {Labels()[0].text->GetText().GetString(),
                                       Labels()[1].text->GetText().GetString()};
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"  110", L"Pantry"}));
    text->remove();
    text->drop();
    dim->remove();
}

// Labels of one text share one layout: dimensions of one length are laid out once, a length
// changed to another's takes that one's layout, and a layout no label holds any more is laid
// out anew when a label shows its text again.
TEST_F(PlanLabelTest, LabelsOfOneTextShareOneLayout)
{
    CDim* first = MakeDim({-250, 0, 150}, {-150, 0, 150});
    CDim* second = MakeDim({-250, 0, 50}, {-150, 0, 50});
    CDim* other = MakeDim({-250, 0, -50}, {-190, 0, -50});
    const std::size_t before = CLabelText::GetLayoutCount();
    DrawPlan();
    EXPECT_EQ(CLabelText::GetLayoutCount(), before + 2) << "\"  100\" and \"  60\"";
    const auto layoutOf = [this](const wchar_t* text)
    {
        std::vector<const CLabelText*> layouts;
        for (const SPlanLabel& label : Labels())
            if (label.text->GetText() == CString(text))
                layouts.push_back(label.text.get());
        return layouts;
    };
    ASSERT_EQ(layoutOf(L"  100").size(), 2u);
    EXPECT_EQ(layoutOf(L"  100")[0], layoutOf(L"  100")[1]);
    ASSERT_EQ(layoutOf(L"  60").size(), 1u);

    second->SetEnd({-190, 0, 50});
    DrawPlan();
    EXPECT_EQ(CLabelText::GetLayoutCount(), before + 2) << "a length another label shows";
    ASSERT_EQ(layoutOf(L"  60").size(), 2u);
    EXPECT_EQ(layoutOf(L"  60")[0], layoutOf(L"  60")[1]);

    first->SetEnd({-120, 0, 150});
    DrawPlan();
    EXPECT_EQ(CLabelText::GetLayoutCount(), before + 3) << "\"  130\"; \"  100\" is held no more";
    first->SetEnd({-150, 0, 150});
    DrawPlan();
    EXPECT_EQ(CLabelText::GetLayoutCount(), before + 4) << "\"  100\" laid out anew";
    for (CDim* dim : {first, second, other})
        dim->remove();
}

// The layouts are told apart by everything a label's box and lines are made of: its text, font,
// factors and border; any one differing lays out a layout of its own. Layouts no label holds
// are forgotten on the way (more than a few dozen made and let go).
TEST_F(PlanLabelTest, ALayoutIsSharedOnlyByLabelsAlikeInTextFontFactorsAndBorder)
{
    irr::gui::IGUIFont* font = m_View.m_p2DDevice->getGUIEnvironment()->getSkin()->getFont();
    CLabelTexts layouts;
    for (int i = 0; i < 200; ++i)
        layouts.LayOut(CString(std::to_wstring(i).c_str()), font, 1.4, 1.3, false);
    const std::shared_ptr<const CLabelText> laid = layouts.LayOut(L"  60", font, 1.4, 1.3, false);
    struct Case
    {
        const char* name;
        const wchar_t* text;
        irr::gui::IGUIFont* font;
        double widthFactor, heightFactor;
        bool border;
        bool shared;
    };
    const Case cases[] = {
        {"alike", L"  60", font, 1.4, 1.3, false, true},
        {"another text", L"  61", font, 1.4, 1.3, false, false},
        {"no font", L"  60", nullptr, 1.4, 1.3, false, false},
        {"wider", L"  60", font, 1.5, 1.3, false, false},
        {"higher", L"  60", font, 1.4, 1.4, false, false},
        {"bordered", L"  60", font, 1.4, 1.3, true, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::shared_ptr<const CLabelText> got =
            layouts.LayOut(c.text, c.font, c.widthFactor, c.heightFactor, c.border);
        EXPECT_EQ(got == laid, c.shared);
        EXPECT_TRUE(got->IsLayoutOf(c.text, c.font, c.widthFactor, c.heightFactor, c.border));
    }
}

TEST_F(PlanLabelTest, TextIsWrittenAsElementT)
{
    CMText text(m_View.m_p2DSceneManager, &m_View, nullptr, {100.25f, 0, -40}, {0, 0, 0}, {1, 1, 1},
                false);
    text.m_strText = L"Fridge <A&B>";
    text.m_BgColor = irr::video::SColor(255, 10, 20, 30);
    CXMLDataList list;
    text.WriteXML(&list);
    text.WriteXML(nullptr);
    ASSERT_EQ(list.GetCount(), 1);
    CXMLItem* item = list.GetHead();
    EXPECT_EQ(item->GetElementName(), CString(L"T"));
    EXPECT_EQ(item->GetAttribute(L"Text"), CString(L"Fridge <A&B>"));
    EXPECT_EQ(item->GetAttribute(L"Pos"), CString(L"100.25,0,-40"));
    EXPECT_EQ(item->GetAttribute(L"BgColor"), CString(L"255,10,20,30"));
    EXPECT_EQ(item->GetParentList(), &list);
}

TEST(PlanLabelWithoutView, NothingIsDrawnWithoutThePlanDevice)
{
    irr::IrrlichtDevice* device = irr::createDevice(irr::video::EDT_NULL);
    device->getLogger()->setLogLevel(irr::ELL_NONE);
    irr::scene::ISceneManager* scene = device->getSceneManager();
    auto* dim = new CDim(scene, nullptr, scene->getRootSceneNode(), {0, 0, 0}, {0, 0, 0}, {1, 1, 1},
                         {0, 0, 1}, true);
    dim->SetEnd({100, 0, 0});
    dim->drop();
    device->getVideoDriver()->beginScene();
    scene->drawAll();
    device->getVideoDriver()->endScene();
    EXPECT_TRUE(dim->GetLabel().IsEmpty());
    device->drop();
}
} // namespace
