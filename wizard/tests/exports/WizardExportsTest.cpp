// The room wizard's entry points driven as Vellicor calls them (this program links
// libPathlume.so and libOrvex.so at load time), on the demo data folder of the build: a shape
// picked from the picture list, the wall lengths typed beside the outline, the doors and
// windows placed, and what the wizard's document and the corner points bring back.
#include "WizardRun.h"
#include "ui/GridCtrl.h"
#include "ui/ListCtrl.h"
#include "ui/ModalDriver.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace
{
using namespace wizardrun;

class PathlumeExports : public CWizardRunTest
{
};

CString GridText(CDialog& page, int row)
{
    auto* grid = dynamic_cast<CGridCtrl*>(page.GetDlgItem(kGrid));
    return grid ? grid->GetItemText(row, 1) : CString(L"<no grid>");
}

struct SCorners
{
    bool result = false;
    std::vector<CString> coordinates, flags;
    int index = 7;
};

SCorners Corners(CString text)
{
    SCorners corners;
    CStringArray coordinates, flags;
    corners.result = GetWizardArchPoints(text, coordinates, flags, corners.index);
    for (int i = 0; i < coordinates.GetSize(); ++i)
        corners.coordinates.push_back(coordinates[i]);
    for (int i = 0; i < flags.GetSize(); ++i)
        corners.flags.push_back(flags[i]);
    return corners;
}

std::vector<CString> Texts(std::initializer_list<const wchar_t*> texts)
{
    return std::vector<CString>(texts.begin(), texts.end());
}

TEST_F(PathlumeExports, EveryDemoShapeComesBackAsTyped)
{
    struct Case
    {
        const char* what;
        int shape;
        std::vector<const wchar_t*> lengths;
        std::vector<PageStep> openings;
        std::vector<CString> coordinates;
        std::vector<CString> flags;
        int index;
    };
    const Case cases[] = {
        {"rectangle", 0, {L"400cm", L"300cm", L"400cm", L"300cm"}, {},
         Texts({L"0", L"0", L"400", L"0", L"400", L"300", L"0", L"300"}),
         Texts({L"1", L"1", L"1", L"1"}), -1},
        {"rectangle of 12 m", 0, {L"1200cm", L"9m", L"12m", L"900"}, {},
         Texts({L"0", L"0", L"1200", L"0", L"1200", L"900", L"0", L"900"}),
         Texts({L"1", L"1", L"1", L"1"}), -1},
        {"rectangle with decimals", 0, {L"400.5", L"300.5cm", L"4.005m", L"300.5"}, {},
         Texts({L"0", L"0", L"400.5", L"0", L"400.5", L"300.5", L"0", L"300.5"}),
         Texts({L"1", L"1", L"1", L"1"}), -1},
        {"L", 1, {L"400cm", L"200cm", L"200cm", L"150cm", L"200cm", L"350cm"}, {},
         Texts({L"0", L"0", L"400", L"0", L"400", L"200", L"200", L"200", L"200", L"350", L"0", L"350"}),
         Texts({L"1", L"1", L"1", L"1", L"1", L"1"}), -1},
        {"partition", 2, {L"400cm", L"300cm", L"400cm", L"100cm", L"100cm", L"100cm"}, {},
         Texts({L"0", L"0", L"400", L"0", L"400", L"300", L"0", L"300", L"0", L"200", L"0", L"100"}),
         Texts({L"1", L"1", L"1", L"1", L"1", L"1"}), -1},
        {"open U", 3, {L"400cm", L"300cm", L"400cm"}, {},
         Texts({L"0", L"0", L"400", L"0", L"400", L"300", L"0", L"300"}),
         Texts({L"1", L"1", L"1", L"0"}), 0},
        {"chamfered", 4, {L"400cm", L"300cm", L"300cm"}, {},
         Texts({L"0", L"0", L"400", L"0", L"400", L"300", L"100", L"300"}),
         Texts({L"1", L"1", L"1", L"1"}), -1},
    };
    for (const Case& c : cases)
    {
        const SRun run = Run({Shape(c.shape), Lengths(c.lengths), Counts(L"0", L"0"), DeclineFurnishing()});
        ASSERT_TRUE(run.result) << c.what;
        EXPECT_EQ(run.xml.Left(41), CString(L"<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n")) << c.what;
        SDocument document(run.xml);
        // The first manufacturer's rules: "T" with its first option, "W" a yes/no rule.
        CXMLItem* rules = document.PageElement(L"0");
        ASSERT_NE(rules, nullptr) << c.what;
        EXPECT_NE(FindItemByAttribute(rules->FindChildList(L"R"), L"ID", L"TT"), nullptr) << c.what;
        EXPECT_NE(FindItemByAttribute(rules->FindChildList(L"R"), L"IDR", L"W"), nullptr) << c.what;
        EXPECT_NE(document.Page(L"3"), nullptr) << c.what;
        const SCorners corners = Corners(document.OutlineText());
        EXPECT_TRUE(corners.result) << c.what;
        EXPECT_EQ(corners.coordinates, c.coordinates) << c.what;
        EXPECT_EQ(corners.flags, c.flags) << c.what;
        EXPECT_EQ(corners.index, c.index) << c.what;
    }
    EXPECT_TRUE((m_messages.GetCount() == 0));
}

TEST_F(PathlumeExports, DoorsAndWindowsAreStoredOnTheirWalls)
{
    // The demo preferences propose a door 80 × 210 at 20 cm and a window 100 × 120 at 100 cm
    // elevation; the walls are listed A, B, C, D.
    const SRun run = Run({Shape(0), Lengths({L"400cm", L"300cm", L"400cm", L"300cm"}), Counts(L"2", L"1"),
                          Openings({{0, L"20cm", L"90cm", L"210cm"}, {1, L"100", L"80cm", L"2m"}}),
                          Openings({{2, L"150cm", L"100cm", L"120cm", L"100cm"}}), DeclineFurnishing()});
    ASSERT_TRUE(run.result);
    SDocument document(run.xml);
    CXMLDataList* openings = document.Page(L"4");
    ASSERT_NE(openings, nullptr);
    ASSERT_EQ(openings->GetCount(), 3);
    const CXMLItem* door2 = FindItemByAttribute(openings, L"Left", L"100cm");
    ASSERT_NE(door2, nullptr);
    EXPECT_EQ(door2->GetAttribute(L"Wall"), CString(L"B"));
    EXPECT_EQ(door2->GetAttribute(L"Height"), CString(L"200cm"));
    EXPECT_EQ(door2->GetAttribute(L"IsValid"), CString(L"1"));
    const CXMLItem* window = FindItemByAttribute(openings, L"Type", L"Window");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetAttribute(L"Wall"), CString(L"C"));
    EXPECT_EQ(window->GetAttribute(L"Elevation"), CString(L"100cm"));
    EXPECT_EQ(document.Attribute(L"2", L"A", L"Length_ENU"), CString(L"400cm"));
}

TEST_F(PathlumeExports, BadInputShowsOneMessageAndKeepsTheStep)
{
    struct Case
    {
        const char* what;
        std::vector<PageStep> steps;
        const wchar_t* message;
    };
    // Each run ends on the refusing page: the driver then cancels.
    const Case cases[] = {
        {"wall of 1e300", {Shape(0), Lengths({L"400cm", L"1e300", L"400cm", L"300cm"})},
         L"Walls cannot be longer than 1200cm"},
        {"not a length", {Shape(0), Lengths({L"400cm", L"abc", L"400cm", L"300cm"})},
         L"A length is empty or is not a length"},
        {"room not closed", {Shape(0), Lengths({L"400cm", L"300cm", L"400cm", L"350cm"})},
         L"The walls do not close the room"},
        {"five doors", {Shape(0), Lengths({L"400cm", L"300cm", L"400cm", L"300cm"}), Counts(L"5", L"0")},
         L"A room can have at most 4 doors and 4 windows"},
        {"door past the wall's end",
         {Shape(0), Lengths({L"400cm", L"300cm", L"400cm", L"300cm"}), Counts(L"1", L"0"),
          Openings({{1, L"250cm", L"90cm", L"210cm"}})},
         L"Door 1 does not fit in its wall"},
        {"overlapping doors",
         {Shape(0), Lengths({L"400cm", L"300cm", L"400cm", L"300cm"}), Counts(L"2", L"0"),
          Openings({{0, L"50cm", L"90cm", L"210cm"}, {0, L"100cm", L"90cm", L"210cm"}})},
         L"There is already an opening between 50cm and 140cm on wall A"},
    };
    for (const Case& c : cases)
    {
        m_messages.Clear();
        std::vector<PageStep> steps = c.steps;
        CString typed;
        steps.push_back([&](CDialogDriver&, CDialog& page)
                        {
                            // Still on the same page, with what was typed.
                            if (page.GetDlgItem(kGrid))
                                typed = GridText(page, 1);
                        });
        const SRun run = Run(steps, false, L"held");
        EXPECT_FALSE(run.result) << c.what;
        EXPECT_EQ(run.xml, CString(L"held")) << c.what;
        ASSERT_EQ(m_messages.GetRecords().size(), 1u) << c.what;
        EXPECT_EQ(m_messages.GetRecords()[0].text, CString(c.message)) << c.what;
        if (CString(c.what) == L"not a length")
        {
            EXPECT_EQ(typed, CString(L"abc"));
        }
    }
}

TEST_F(PathlumeExports, CancelKeepsTheCallersTextAndTheOutlineRunHasTwoPages)
{
    for (size_t pages = 0; pages <= 3; ++pages)
    {
        std::vector<PageStep> all = {Shape(0), Lengths({L"400cm", L"300cm", L"400cm", L"300cm"}),
                                     Counts(L"1", L"0")};
        all.resize(pages);
        const SRun run = Run(all, false, L"the caller's text");
        EXPECT_FALSE(run.result) << pages;
        EXPECT_EQ(run.xml, CString(L"the caller's text")) << pages;
    }
    // Prev from the lengths keeps what was typed, and the outline run ends after them.
    const SRun outline = Run({Shape(1), Lengths({L"400cm", L"200cm", L"200cm", L"150cm", L"200cm", L"350cm"}, false),
                              [](CDialogDriver& d, CDialog&) { EXPECT_TRUE(d.Click(kPrev)); },
                              [](CDialogDriver& d, CDialog&) { EXPECT_TRUE(d.Click(kNext)); },
                              [](CDialogDriver& d, CDialog& page)
                              {
                                  EXPECT_EQ(GridText(page, 0), CString(L"400cm"));
                                  EXPECT_TRUE(d.Click(kNext));
                              }},
                             true);
    ASSERT_TRUE(outline.result);
    SDocument document(outline.xml);
    EXPECT_NE(document.Page(L"1"), nullptr);
    EXPECT_NE(document.Page(L"2"), nullptr);
    EXPECT_EQ(document.PageElement(L"0"), nullptr);
    EXPECT_EQ(document.Page(L"3"), nullptr);
}

TEST_F(PathlumeExports, CornerPointsOfBrokenTextsAreRefused)
{
    for (const wchar_t* text : {L"", L"<xml", L"<xml/>", L"<xml><Profile/></xml>",
                                L"<xml><Profile><Point Id=\"A\" vX=\"1\" vY=\"0\"/></Profile></xml>"})
    {
        const SCorners corners = Corners(text);
        EXPECT_FALSE(corners.result) << ToUtf8(text);
        EXPECT_TRUE(corners.coordinates.empty());
        EXPECT_TRUE(corners.flags.empty());
        EXPECT_EQ(corners.index, -1);
    }
}
} // namespace

namespace
{
// Every tab of the door or window step looked at (each shows its proposal), then Next.
PageStep AcceptOpenings(int count)
{
    return [count](CDialogDriver& d, CDialog& page)
    {
        CDialogDriver boxes(page);
        for (int tab = 1; tab < count; ++tab)
        {
            EXPECT_TRUE(boxes.SelectTab(7067, tab));
        }
        EXPECT_TRUE(d.Click(kNext));
    };
}

} // namespace

// The openings each taken where the step proposes it. The demo preferences: a door 80 wide at
// 20, a window 100 wide at 100, the next start after the last opening stored. Worked by hand:
// - the rectangle (A 400) with one door and one window: the door at 20 on A (20..100), the
//   window at the next start, 100 on A: as the defaults always gave;
// - the L (A 400, B 200, C 200, D 150, E 200, F 350) with two doors and three windows: door 1
//   at 20 on A, door 2 right behind it at 100 (100..180); window 1 at the next start 180
//   (180..280), window 2 right behind it at 280 (280..380); window 3 would end at 480 on A,
//   past its end: the next wall B, nothing on it, at 0.
// Every later page is taken as offered too (the walls, the furniture, each element where its
// step proposes it). No Next is refused.
TEST_F(PathlumeExports, EveryProposedOpeningIsAccepted)
{
    struct SPlaced
    {
        const wchar_t* type;
        const wchar_t* order;
        const wchar_t* wall;
        const wchar_t* left;
    };
    struct Case
    {
        const char* what;
        int shape;
        const wchar_t* doors;
        const wchar_t* windows;
        std::vector<SPlaced> placed;
    };
    const Case cases[] = {
        {"rectangle, one of each", 0, L"1", L"1",
         {{L"Door", L"1", L"A", L"20cm"}, {L"Window", L"1", L"A", L"100cm"}}},
        {"L, two doors and three windows", 1, L"2", L"3",
         {{L"Door", L"1", L"A", L"20cm"},
          {L"Door", L"2", L"A", L"100cm"},
          {L"Window", L"1", L"A", L"180cm"},
          {L"Window", L"2", L"A", L"280cm"},
          {L"Window", L"3", L"B", L"0cm"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        m_messages.Clear();
        const SRun run = Run({Shape(c.shape), NextAsOffered(), Counts(c.doors, c.windows),
                              AcceptOpenings(static_cast<int>(std::wcstol(c.doors, nullptr, 10))),
                              AcceptOpenings(static_cast<int>(std::wcstol(c.windows, nullptr, 10))),
                              NextToTheEnd()});
        EXPECT_EQ(m_messages.GetCount(), 0) << ToUtf8(m_messages.GetLastText().Str());
        ASSERT_TRUE(run.result);
        SDocument document(run.xml);
        // The walk went through the element steps: the sink is placed.
        CXMLDataList* furniture = document.Page(L"5");
        ASSERT_NE(furniture, nullptr);
        const CXMLDataList* elements = furniture->GetFirstItem()->FindChildList(L"A");
        EXPECT_NE(FindItemByAttribute(elements, L"Type", L"Sink"), nullptr);
        CXMLDataList* openings = document.Page(L"4");
        ASSERT_NE(openings, nullptr);
        EXPECT_EQ(openings->GetCount(), static_cast<int>(c.placed.size()));
        for (const SPlaced& p : c.placed)
        {
            SCOPED_TRACE(ToUtf8(CString(p.type).Str()) + " " + ToUtf8(CString(p.order).Str()));
            const CXMLItem* opening = nullptr;
            for (POSITION pos = openings->GetHeadPosition(); pos && !opening;)
            {
                const CXMLItem* item = openings->GetNext(pos);
                if (item->GetAttribute(L"Type") == p.type && item->GetAttribute(L"Order") == p.order)
                    opening = item;
            }
            ASSERT_NE(opening, nullptr);
            EXPECT_EQ(opening->GetAttribute(L"Wall"), CString(p.wall));
            EXPECT_EQ(opening->GetAttribute(L"Left"), CString(p.left));
        }
    }
}
