// The furnishing steps driven through PageWizard1 as Vellicor calls it: the walls to furnish,
// the furniture choice, the rules dialog and the furnished kitchen in the wizard's document,
// on the demo data and on data folders built from the demo sources with other rules files.
#include "../HandWorkedRooms.h"
#include "BuildFolders.h"
#include "DemoDataBuild.h"
#include "GalleryCheck.h"
#include "WizardRun.h"
#include "resources/PlacementResourceIds.h"
#include "ui/Controls.h"
#include "ui/GridCtrl.h"

#include <unistd.h>

#include <cmath>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>

namespace
{
using namespace wizardrun;
namespace fs = std::filesystem;

enum : int
{
    kFurnishCheck = 7081,
    kFurnishCaption = 7098,
    kWallGrid = 99988,
    kRefrigeratorBox = 7084,
    kTallUnitBox = 7090,
    kRulesButton = 7109,
    kRulesGrid = 99997,
};

// The rules of the hand-worked rooms: base 60, 40 and a 20 filler; wall 60, 40 and a 20
// filler; "T" = "TT"; a base style and a wall style; no rule "W"; panels and element units
// only when given.
std::string TestRules(const std::string& moreUnits = "", const std::string& elements = "")
{
    return "<Root><Manufacturer Name=\"Test\" Path=\"Aldermoor\" File=\"Aldermoor.xml\"><Rules>"
           "<R IDR=\"T\" Name=\"Panels\"><R ID=\"TT\" Name=\"TT\"/><R ID=\"TC\" Name=\"TC\"/></R>"
           "<R IDR=\"S\" ID=\"SB\" Name=\"Base style\" WallUnit=\"0\"/>"
           "<R IDR=\"SW\" ID=\"SW\" Name=\"Wall style\" WallUnit=\"1\"/></Rules><Furn>" +
           std::string(handworked::kRuleUnits) + moreUnits + "</Furn>" + elements +
           "</Manufacturer></Root>";
}

class FurnishRun : public CWizardRunTest
{
protected:
    static void TearDownTestSuite() { fs::remove_all(Base()); }
    static fs::path Base()
    {
        return fs::temp_directory_path() / ("vlcr-wizard-data-" + std::to_string(getpid()));
    }
    // A data folder built from the demo sources with this rules file (once per name).
    static CString DataFolderWithRules(const std::string& name, const std::string& rules)
    {
        const fs::path sources = Base() / name / "sources";
        const fs::path folder = Base() / name / "data";
        if (!fs::exists(folder))
        {
            fs::create_directories(sources);
            fs::copy(buildfolders::DemoSources(), sources, fs::copy_options::recursive);
            // No text: no rules file at all.
            if (rules.empty())
                fs::remove(sources / "data.dll/data/wizardfurn.xml");
            else
                std::ofstream(sources / "data.dll/data/wizardfurn.xml", std::ios::trunc) << rules;
            std::string error;
            EXPECT_TRUE(BuildDemoData(sources, folder, error)) << error;
        }
        return CString(FromUtf8(folder.string()));
    }
};

using SPiece = handworked::SPlaced;
using handworked::Pieces;

double Centimetres(const CString& text)
{
    return std::wcstod(text.GetString(), nullptr);
}

// The placed units of the document's page 5, in order.
std::vector<SPiece> Placed(SDocument& document)
{
    std::vector<SPiece> pieces;
    CXMLItem* item = document.Page(L"5") ? document.Page(L"5")->GetFirstItem() : nullptr;
    CXMLDataList* units = item ? item->FindChildList(L"I") : nullptr;
    for (POSITION pos = units ? units->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* u = units->GetNext(pos);
        pieces.push_back({ToUtf8(u->GetAttribute(L"K").Str()), ToUtf8(u->GetAttribute(L"Wall").Str()),
                          ToUtf8(u->GetAttribute(L"WallUnit").Str()),
                          Centimetres(u->GetAttribute(L"Left")), Centimetres(u->GetAttribute(L"Width"))});
    }
    return pieces;
}

// The demo rectangle (shape 0) A 300, B 250, C 300, D 250 (walked as the engine's tests walk
// it), a window on A at 100, 100 wide, only A furnished, no appliances: the pieces worked by
// hand in HandWorkedRooms.h.
TEST_F(FurnishRun, TheRectangleWithAWindowIsFurnishedAsWorkedByHand)
{
    SetLanguage(L"ENU", DataFolderWithRules("test-rules", TestRules()));
    const SRun run = Run({Shape(0), Lengths({L"300cm", L"250cm", L"300cm", L"250cm"}), Counts(L"0", L"1"),
                          Openings({{0, L"100cm", L"100cm", L"120cm", L"100cm"}}),
                          FurnishWalls({true, false, false, false}), Appliances(false)});
    ASSERT_TRUE(run.result);
    SDocument document(run.xml);
    EXPECT_EQ(Placed(document), Pieces(handworked::kRectangleWithWindow));
    EXPECT_EQ(document.Attribute(L"2", L"B", L"AutoFurnish"), CString(L"0"));
    const CXMLItem* choice = document.Page(L"5")->GetFirstItem();
    EXPECT_EQ(choice->GetAttribute(L"Manufacturer"), CString(L"Test"));
    EXPECT_EQ(choice->GetAttribute(L"Sink"), CString(L"0"));
    EXPECT_EQ(m_messages.GetCount(), 0);
}

// Every demo shape furnished on every listed wall with the demo rules and their defaults: the
// pieces stay on their walls, no two pieces of a pass overlap on a wall, and a second run of
// the same answers gives the same text.
TEST_F(FurnishRun, EveryDemoShapeIsFurnishedWithinItsWalls)
{
    struct Case
    {
        const char* what;
        int shape;
        std::vector<const wchar_t*> lengths;
    } cases[] = {
        {"rectangle", 0, {L"400cm", L"300cm", L"400cm", L"300cm"}},
        {"L", 1, {L"400cm", L"200cm", L"200cm", L"150cm", L"200cm", L"350cm"}},
        {"partition", 2, {L"400cm", L"300cm", L"400cm", L"100cm", L"100cm", L"100cm"}},
        {"open U", 3, {L"400cm", L"300cm", L"400cm"}},
        {"chamfered", 4, {L"400cm", L"300cm", L"300cm"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CString first;
        for (int repeat = 0; repeat < 2; ++repeat)
        {
            const SRun run = Run({Shape(c.shape), Lengths(c.lengths), Counts(L"0", L"0"),
                                  FurnishWalls(), Appliances(false), AcceptPlacements()});
            ASSERT_TRUE(run.result);
            if (repeat == 1)
            {
                EXPECT_TRUE(run.xml == first) << "the same answers give the same text";
                continue;
            }
            first = run.xml;
            SDocument document(run.xml);
            const std::vector<SPiece> pieces = Placed(document);
            EXPECT_GT(pieces.size(), 6u);
            for (size_t i = 0; i < pieces.size(); ++i)
            {
                const SPiece& p = pieces[i];
                const double wall = Centimetres(document.Attribute(L"2", FromUtf8(p.wall).GetString(), L"Length"));
                EXPECT_GE(p.left, -1e-6) << p;
                EXPECT_LE(p.left + p.width, wall + 1e-6) << p;
                EXPECT_GT(p.width, 0) << p;
                for (size_t j = i + 1; j < pieces.size(); ++j)
                {
                    const SPiece& q = pieces[j];
                    if (p.wall != q.wall || p.pass != q.pass)
                        continue;
                    EXPECT_TRUE(p.left + p.width <= q.left + 1e-6 || q.left + q.width <= p.left + 1e-6)
                        << p << " and " << q;
                }
            }
        }
    }
}

// The wizard walked with every default: the rectangle 400 x 300, a door and a window on A,
// every wall furnished, Aldermoor with its appliances, each element where the page proposes
// it. Next on every page runs to Finish without a refusal; every element is written on a
// furnished wall, and no two pieces of a pass overlap on a wall.
TEST_F(FurnishRun, TheDefaultWalkRunsToFinishWithoutARefusal)
{
    std::vector<std::wstring> titles;
    const PageStep nextUntilTheEnd = [&](CDialogDriver& d, CDialog&)
    {
        for (int page = 0; page < 20 && d.Dialog().IsModalRunning(); ++page)
        {
            if (CDialog* shown = VisiblePage(d.Dialog()))
                titles.push_back(CDialogDriver(*shown).GetText(7057).GetString());
            const int before = m_messages.GetCount();
            EXPECT_TRUE(d.Click(kNext));
            EXPECT_EQ(m_messages.GetCount(), before)
                << "refused on " << ToUtf8(titles.back()) << ": "
                << ToUtf8(m_messages.GetLastText().Str());
        }
    };
    const SRun run = Run({nextUntilTheEnd});
    ASSERT_TRUE(run.result);
    EXPECT_EQ(m_messages.GetCount(), 0) << ToUtf8(m_messages.GetLastText().Str());
    SDocument document(run.xml);
    CXMLDataList* elements = document.Page(L"5")->GetFirstItem()->FindChildList(L"A");
    ASSERT_NE(elements, nullptr);
    for (POSITION pos = elements->GetHeadPosition(); pos;)
    {
        const CXMLItem* e = elements->GetNext(pos);
        if (e->GetAttribute(L"Type") == L"Corner")
            continue;
        EXPECT_TRUE(e->GetAttribute(L"Wall") == L"A" || e->GetAttribute(L"Wall") == L"B")
            << ToUtf8(e->GetAttribute(L"Type").Str());
        EXPECT_EQ(e->GetAttribute(L"IsValid"), CString(L"1"));
    }
    // Worked by hand: every wall furnished, a door on A at 20 (80 wide: zone 10..110), a window
    // on A at 100 (100 wide: zone 90..210, which blocks only the hob); base corner units 90 by
    // 90 at A-B (A 310..400, B 0..90), B-C and C-D. The sink's proposal 0 meets the door's zone:
    // past it, 110. Each next one right behind the last (0.01 cm is below half a step of 0
    // decimals): the 45 cm dishwasher front (the narrowest size) at 170, the hob at 215 (clear
    // of the window's zone), the hood centred over it. The tall unit's 275 would reach into the
    // corner unit at 310 and A holds no 60 cm from its start: on B past the corner unit, 90; the
    // refrigerator right behind it, 150..210, up to B's corner unit at 210.
    const struct
    {
        const wchar_t* type;
        const wchar_t* wall;
        const wchar_t* left;
    } placed[] = {{L"Sink", L"A", L"110cm"},     {L"Dishwasher", L"A", L"170cm"},
                  {L"Stove_Oven", L"A", L"215cm"}, {L"Hood", L"A", L"215cm"},
                  {L"TallUnit", L"B", L"90cm"},   {L"Refrigerator", L"B", L"150cm"}};
    for (const auto& e : placed)
    {
        SCOPED_TRACE(ToUtf8(e.type));
        const CXMLItem* element = FindItemByAttribute(elements, L"Type", e.type);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetAttribute(L"Wall"), CString(e.wall));
        EXPECT_EQ(element->GetAttribute(L"Left"), CString(e.left));
    }
    const std::vector<SPiece> pieces = Placed(document);
    EXPECT_GT(pieces.size(), 6u);
    for (size_t i = 0; i < pieces.size(); ++i)
    {
        const SPiece& p = pieces[i];
        for (size_t j = i + 1; j < pieces.size(); ++j)
        {
            const SPiece& q = pieces[j];
            if (p.wall == q.wall && p.pass == q.pass)
            {
                EXPECT_TRUE(p.left + p.width <= q.left + 1e-6 || q.left + q.width <= p.left + 1e-6)
                    << p << " and " << q;
            }
        }
    }
}

// The catalogue item of an appliance reference of the demo catalog (the references are nested
// "I" items under the catalog's categories); null when none has that ID.
const CXMLItem* FindCatalogItem(const CXMLDataList* items, const CString& id)
{
    for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* item = items->GetNext(pos);
        if (item->GetAttribute(L"ID") == id)
            return item;
        if (const CXMLItem* found = FindCatalogItem(item->FindChildList(L"I"), id))
            return found;
    }
    return nullptr;
}

CString CatalogWidth(CXMLFileGenericNew& catalog, const CString& id)
{
    const CXMLItem* root = catalog.FindRoot();
    const CXMLDataList* categories = root ? root->FindChildList(L"Category") : nullptr;
    for (POSITION pos = categories ? categories->GetHeadPosition() : nullptr; pos;)
        if (const CXMLItem* item = FindCatalogItem(categories->GetNext(pos)->FindChildList(L"I"), id))
            return item->GetAttribute(L"X_1");
    return CString(L"<no item>");
}

// The dishwasher's and refrigerator's appliance fills its unit: for every size the demo steps
// offer, the proposed appliance is one whose catalogue width ("X_1") is that size (DW-45 and
// DW-60 are 45cm and 60cm; the fridge FR-INT, a 56 cm body for a 60 cm housing, is 60cm), on
// the button and in the written element.
TEST_F(FurnishRun, TheProposedDishwasherAndRefrigeratorHaveTheWidthOfTheirUnit)
{
    CXMLFileGenericNew catalog;
    ASSERT_TRUE(catalog.Open(
        CString(buildfolders::DemoData()) + L"/Catalog/Aldermoor/Aldermoor.xml", false));
    const std::map<std::wstring, int> sizesOfStep = {{L"Step 5. Dishwasher", 2},
                                                     {L"Step 5. Refrigerator", 1}};
    const struct
    {
        const char* name;
        const wchar_t* title;
        const wchar_t* type;
        int size; // in the size box, narrowest first
        const wchar_t* width;
        const wchar_t* appliance;
    } cases[] = {
        {"dishwasher front 45", L"Step 5. Dishwasher", L"Dishwasher", 0, L"45cm", L"DW-45"},
        {"dishwasher front 60", L"Step 5. Dishwasher", L"Dishwasher", 1, L"60cm", L"DW-60"},
        {"fridge housing 60", L"Step 5. Refrigerator", L"Refrigerator", 0, L"60cm", L"FR-INT"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_messages.Clear();
        CString shown;
        const PageStep untilTheElements = [](CDialogDriver& d, CDialog&)
        {
            for (int page = 0; page < 10 && d.Dialog().IsModalRunning(); ++page)
            {
                CDialog* shown = VisiblePage(d.Dialog());
                if (shown && CDialogDriver(*shown).GetText(7057).Left(7) == L"Step 5.")
                    return;
                EXPECT_TRUE(d.Click(kNext));
            }
        };
        const SRun run = Run({untilTheElements,
                              Placements({{c.title, [&](CDialogDriver& page)
                                           {
                                               const auto* sizes = dynamic_cast<CComboBox*>(
                                                   page.Dialog().GetDlgItem(IDC_PLC_SIZE));
                                               ASSERT_NE(sizes, nullptr);
                                               EXPECT_EQ(sizes->GetCount(), sizesOfStep.at(c.title));
                                               EXPECT_TRUE(page.Select(IDC_PLC_SIZE, c.size));
                                               shown = page.GetText(IDC_PLC_APPLIANCE1);
                                           }}})});
        ASSERT_TRUE(run.result);
        EXPECT_EQ(m_messages.GetCount(), 0) << ToUtf8(m_messages.GetLastText().Str());
        EXPECT_EQ(shown, CString(c.appliance));
        EXPECT_EQ(CatalogWidth(catalog, shown), CString(c.width)) << "the catalogue width of " << ToUtf8(shown.Str());
        SDocument document(run.xml);
        const CXMLItem* element =
            FindItemByAttribute(document.Page(L"5")->GetFirstItem()->FindChildList(L"A"), L"Type", c.type);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->GetAttribute(L"Width"), CString(c.width));
        const CXMLDataList* appliances = element->FindChildList(L"I");
        ASSERT_NE(appliances, nullptr);
        ASSERT_FALSE(appliances->IsEmpty());
        EXPECT_EQ(appliances->GetFirstItem()->GetAttribute(L"ID"), CString(c.appliance));
    }
}

// The rectangle A 300, B 250, only A furnished, a door on A at 100, 80 wide, with base end
// panels of 2 cm: the pieces worked by hand in HandWorkedRooms.h.
TEST_F(FurnishRun, TheRectangleWithADoorGetsItsEndPanelsAsWorkedByHand)
{
    SetLanguage(L"ENU", DataFolderWithRules(
                            "panel-rules",
                            TestRules("<I K=\"kFinish\" WallUnit=\"0\" IDR_S=\"SB\" LeftUnit=\"1\"><I Width=\"2cm\"/></I>"
                                      "<I K=\"kFinish\" WallUnit=\"0\" IDR_S=\"SB\" LeftUnit=\"0\"><I Width=\"2cm\"/></I>")));
    const SRun run = Run({Shape(0), Lengths({L"300cm", L"250cm", L"300cm", L"250cm"}), Counts(L"1", L"0"),
                          Openings({{0, L"100cm", L"80cm", L"210cm"}}),
                          FurnishWalls({true, false, false, false}), Appliances(false)});
    ASSERT_TRUE(run.result);
    SDocument document(run.xml);
    EXPECT_EQ(Placed(document), Pieces(handworked::kRectangleWithDoorAndPanels));
}

// Walls A (300) and B (250) of the rectangle furnished: an L with one inward corner, where
// Next on the furniture page proposes the corner units of the rules (base 90 × 90, wall
// 65 × 65) from A's end: "Left" = 300 − 90 = 210 and 300 − 65 = 235. The furnishing then
// keeps every unit of a pass out of its corner unit: on A below its Left (less the spacing
// 0.01), on B from its Width2 (plus the spacing) on.
TEST_F(FurnishRun, AnLGetsItsCornerUnitsAndTheUnitsKeepClear)
{
    SetLanguage(L"ENU", DataFolderWithRules(
                            "corner-rules",
                            TestRules("", "<Corner><I K=\"kRES\" WallUnit=\"0\" IDR_S=\"SB\" Name=\"Corner base\">"
                                          "<I Width=\"90cm\" Width2=\"90cm\"/></I>"
                                          "<I K=\"kRCH\" WallUnit=\"1\" IDR_W=\"SW\" Name=\"Corner wall\">"
                                          "<I Width=\"65cm\" Width2=\"65cm\"/></I></Corner>")));
    const SRun run = Run({Shape(0), Lengths({L"300cm", L"250cm", L"300cm", L"250cm"}), Counts(L"0", L"0"),
                          FurnishWalls({true, true, false, false}), Appliances(false),
                          AcceptPlacements()});
    ASSERT_TRUE(run.result);
    SDocument document(run.xml);
    CXMLDataList* elements = document.Page(L"5")->GetFirstItem()->FindChildList(L"A");
    ASSERT_NE(elements, nullptr);
    std::map<std::string, double> cornerLeft, cornerWidth2;
    for (POSITION pos = elements->GetHeadPosition(); pos;)
    {
        const CXMLItem* e = elements->GetNext(pos);
        EXPECT_EQ(e->GetAttribute(L"Type"), CString(L"Corner"));
        EXPECT_EQ(e->GetAttribute(L"Wall1") + e->GetAttribute(L"Wall2"), CString(L"AB"));
        const std::string pass = ToUtf8(e->GetAttribute(L"WallUnit").Str());
        cornerLeft[pass] = Centimetres(e->GetAttribute(L"Left"));
        cornerWidth2[pass] = Centimetres(e->GetAttribute(L"Width2"));
    }
    const std::map<std::string, double> lefts = {{"0", 210}, {"1", 235}};
    const std::map<std::string, double> widths2 = {{"0", 90}, {"1", 65}};
    EXPECT_EQ(cornerLeft, lefts);
    EXPECT_EQ(cornerWidth2, widths2);
    int onA = 0, onB = 0;
    for (const SPiece& p : Placed(document))
    {
        if (p.wall == "A")
        {
            ++onA;
            EXPECT_LE(p.left + p.width, cornerLeft[p.pass] - 0.01 + 1e-6) << p;
        }
        else
        {
            ASSERT_EQ(p.wall, "B") << p;
            ++onB;
            EXPECT_GE(p.left, cornerWidth2[p.pass] + 0.01 - 1e-6) << p;
        }
    }
    EXPECT_GT(onA, 3);
    EXPECT_GT(onB, 3);
}

// No wall ticked: Next says so once and keeps the page; Prev goes back without a word and
// keeps the ticks as they were left.
TEST_F(FurnishRun, NoWallTickedIsRefusedOnNextOnly)
{
    CString titleAfterNext, shownAfterPrev;
    const SRun run = Run({Shape(0), Lengths({L"400cm", L"300cm", L"400cm", L"300cm"}), Counts(L"0", L"0"),
                          [&](CDialogDriver& d, CDialog& page)
                          {
                              auto* grid = dynamic_cast<CGridCtrl*>(page.GetDlgItem(kWallGrid));
                              ASSERT_NE(grid, nullptr);
                              for (int row = 0; row < grid->GetRowCount(); ++row)
                              {
                                  CRect rect;
                                  grid->GetCellRect(row, 1, &rect);
                                  AfxSimulateMouse(*grid, WM_LBUTTONDOWN, rect.CenterPoint(), MK_LBUTTON);
                                  AfxSimulateMouse(*grid, WM_LBUTTONUP, rect.CenterPoint());
                              }
                              EXPECT_TRUE(d.Click(kNext));
                              titleAfterNext = CDialogDriver(*VisiblePage(d.Dialog())).GetText(7057);
                              EXPECT_EQ(m_messages.GetCount(), 1);
                              EXPECT_TRUE(d.Click(7106));
                              shownAfterPrev = CDialogDriver(*VisiblePage(d.Dialog())).GetText(7057);
                          }});
    EXPECT_FALSE(run.result);
    ASSERT_EQ(m_messages.GetCount(), 1);
    EXPECT_EQ(m_messages.GetRecords()[0].text, CString(L"Choose a wall to furnish"));
    EXPECT_EQ(titleAfterNext, CString(L"Choice of walls"));
    EXPECT_EQ(shownAfterPrev, CString(L"Step 3. Doors and windows"));
}

// Without manufacturers the furnishing cannot run: page 5 says so, its box is cleared and
// disabled, and Next (captioned as the last one) ends the wizard with the room alone.
TEST_F(FurnishRun, WithoutRulesTheWizardEndsWithTheRoom)
{
    for (const auto& [name, rules] : std::map<std::string, std::string>{
             {"no-manufacturer", "<Root><Nothing/></Root>"}, {"no-rules-file", ""}})
    {
        SCOPED_TRACE(name);
        SetLanguage(L"ENU", DataFolderWithRules(name, rules));
        bool checked = true;
        const SRun run = Run({Shape(0), Lengths({L"400cm", L"300cm", L"400cm", L"300cm"}), Counts(L"0", L"0"),
                              [&](CDialogDriver& d, CDialog& page)
                              {
                                  CDialogDriver walls(page);
                                  checked = static_cast<CButton*>(page.GetDlgItem(kFurnishCheck))->GetCheck() ==
                                            BST_CHECKED;
                                  EXPECT_FALSE(walls.IsEnabled(kFurnishCheck));
                                  EXPECT_FALSE(walls.Click(kFurnishCaption));
                                  EXPECT_NE(walls.GetText(7058).Find(L"No furnishing rules"), -1)
                                      << ToUtf8(walls.GetText(7058).Str());
                                  EXPECT_EQ(d.GetText(kNext), CString(L"Finish"));
                                  EXPECT_TRUE(d.Click(kNext));
                              }});
        ASSERT_TRUE(run.result);
        EXPECT_FALSE(checked);
        SDocument document(run.xml);
        EXPECT_TRUE(!document.Page(L"5") || document.Page(L"5")->IsEmpty());
        EXPECT_EQ(document.Attribute(L"2", L"A", L"Length_ENU"), CString(L"400cm"));
    }
}

// The element steps driven as a user fills them, the wizard finished and the elements read back
// from its document. Rules: Aldermoor's references with a 90 × 90 base corner and a 60 wall
// corner, sinks 60 and 80, a 60 dishwasher, a 60 hob and a 90 hood. The demo rectangle
// A 400, B 300, C 400, D 300 with one window on A, 100 wide:
// - every wall furnished: the corner step lists the four corners; a window at 120 and the 80
//   sink centred: 120 + 50 − 40 = 130; the dishwasher right of it: 130 + 80 + 0.01 = 210.01,
//   rounded up to whole cm 211;
// - D not furnished (corners AB, BC): a window at 100 and the 60 sink: 100 + 50 − 30 = 120;
//   the dishwasher right: 180.01 → 181; left: 120 − 60 − 0.01 = 59.99 → 60;
// - in those three the hob is typed at 130 on B (clear of the base corner's 90 along B) and
//   the hood hangs centred over it: 130 + 30 − 45 = 115;
// - only A furnished (no corner step): a window at 300, the 60 sink at 320, the dishwasher
//   left of it at 260; the hob typed at 100 on A and the hood over it: 100 + 30 − 45 = 85.
// Each is accepted by Next: the wizard ends without a message.
TEST_F(FurnishRun, PlacedElementsReachTheDocumentAsTheStepsShowThem)
{
    std::string rules = TestRules(
        "", "<Corner><I K=\"kRES\" WallUnit=\"0\" IDR_S=\"SB\" Name=\"Corner base\">"
            "<I ID=\"BUCL9090\" Width=\"90cm\" Width2=\"90cm\"/></I>"
            "<I K=\"kRCH\" WallUnit=\"1\" IDR_W=\"SW\" Name=\"Corner wall\">"
            "<I ID=\"WUCB60L\" Width=\"60cm\" Width2=\"60cm\"/></I></Corner>"
            "<Sink><I K=\"kSink\" WallUnit=\"0\" IDR_S=\"SB\" Name=\"Sink base\">"
            "<I ID=\"BUSK60\" Width=\"60cm\"/><I ID=\"BUSK80\" Width=\"80cm\"/></I></Sink>"
            "<Dishwasher><I K=\"kDishWasher\" WallUnit=\"0\" IDR_S=\"SB\" Name=\"Dishwasher\">"
            "<I ID=\"BUDW60\" Width=\"60cm\"/></I></Dishwasher>"
            "<Stove_Oven><I K=\"kRange\" WallUnit=\"0\" IDR_S=\"SB\" Name=\"Hob base\">"
            "<I ID=\"BUHB60\" Width=\"60cm\"/></I></Stove_Oven>"
            "<Hood><I K=\"kHood\" WallUnit=\"1\" IDR_W=\"SW\" Name=\"Hood unit\">"
            "<I ID=\"WUHD90\" Width=\"90cm\"/></I></Hood>");
    const std::string opening = "File=\"Aldermoor.xml\">";
    rules.replace(rules.find(opening), opening.size(),
                  "File=\"Aldermoor.xml\" Sink=\"1\" Dishwasher=\"1\" Stove_Oven=\"1\" Hood=\"1\">");
    SetLanguage(L"ENU", DataFolderWithRules("element-rules", rules));

    const std::vector<std::wstring> allSteps = {L"Step 5. Corner units", L"Step 5. Sink", L"Step 5. Dishwasher",
                                                L"Step 5. Hob and oven", L"Step 5. Hood"};
    const std::vector<std::wstring> noCorners(allSteps.begin() + 1, allSteps.end());
    const struct
    {
        const char* name;
        std::vector<bool> walls;
        const wchar_t* window;
        int sinkSize; // in the size box, narrowest first
        const wchar_t* sinkId;
        const wchar_t* sinkLeft;
        int side; // the dishwasher's side button
        const wchar_t* dishwasherLeft;
        int hobWall; // in the position box: the furnished walls
        const wchar_t* hobWallId;
        const wchar_t* hobLeft;
        const wchar_t* hoodLeft;
        std::vector<std::wstring> corners;
        std::vector<std::wstring> steps;
    } cases[] = {
        {"every wall, sink 80", {true, true, true, true}, L"120cm", 1, L"BUSK80", L"130cm", IDC_PLC_LOWER, L"210cm", 1,
         L"B", L"130cm", L"115cm", {L"Between A and B", L"Between B and C", L"Between C and D", L"Between D and A"},
         allSteps},
        {"D left bare, dishwasher right", {true, true, true, false}, L"100cm", 0, L"BUSK60", L"120cm",
         IDC_PLC_LOWER, L"180cm", 1, L"B", L"130cm", L"115cm",
         {L"Between A and B", L"Between B and C"}, allSteps},
        {"D left bare, dishwasher left", {true, true, true, false}, L"100cm", 0, L"BUSK60", L"120cm",
         IDC_PLC_UPPER, L"60cm", 1, L"B", L"130cm", L"115cm",
         {L"Between A and B", L"Between B and C"}, allSteps},
        {"only A: the hood at 85", {true, false, false, false}, L"300cm", 0, L"BUSK60", L"320cm", IDC_PLC_UPPER,
         L"260cm", 0, L"A", L"100cm", L"85cm", {}, noCorners},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_messages.Clear();
        std::vector<std::wstring> titles, corners;
        const auto cornerStep = [&](CDialogDriver& page)
        {
            auto* positions = dynamic_cast<CComboBox*>(page.Dialog().GetDlgItem(IDC_PLC_POSITION));
            ASSERT_NE(positions, nullptr);
            for (int i = 0; i < positions->GetCount(); ++i)
            {
                CString caption;
                positions->GetLBText(i, caption);
                corners.push_back(caption.GetString());
            }
        };
        const SRun run = Run(
            {Shape(0), Lengths({L"400cm", L"300cm", L"400cm", L"300cm"}), Counts(L"0", L"1"),
             Openings({{0, c.window, L"100cm", L"120cm", L"100cm"}}), FurnishWalls(c.walls),
             [](CDialogDriver& d, CDialog& page)
             {
                 // Every appliance the rules have: all ticked, then the refrigerator and the
                 // tall unit taken off again.
                 CDialogDriver choice(page);
                 auto* all = dynamic_cast<CButton*>(page.GetDlgItem(kAllAppliances));
                 ASSERT_NE(all, nullptr);
                 if (all->GetCheck() != BST_CHECKED)
                 {
                     EXPECT_TRUE(choice.Click(kAllAppliances));
                 }
                 EXPECT_TRUE(choice.Click(kRefrigeratorBox));
                 EXPECT_TRUE(choice.Click(kTallUnitBox));
                 EXPECT_TRUE(d.Click(kNext));
             },
             Placements({{L"Step 5. Corner units", cornerStep},
                         {L"Step 5. Sink",
                          [&](CDialogDriver& page)
                          {
                              EXPECT_TRUE(page.Select(IDC_PLC_SIZE, c.sinkSize));
                              EXPECT_TRUE(page.Click(IDC_PLC_CENTRE));
                              EXPECT_EQ(page.GetText(IDC_PLC_LEFT), CString(c.sinkLeft));
                          }},
                         {L"Step 5. Dishwasher",
                          [&](CDialogDriver& page)
                          {
                              EXPECT_TRUE(page.Click(c.side));
                              EXPECT_EQ(page.GetText(IDC_PLC_LEFT), CString(c.dishwasherLeft));
                          }},
                         {L"Step 5. Hob and oven",
                          [&](CDialogDriver& page)
                          {
                              EXPECT_TRUE(page.Select(IDC_PLC_POSITION, c.hobWall));
                              EXPECT_TRUE(page.SetText(IDC_PLC_LEFT, c.hobLeft));
                          }},
                         {L"Step 5. Hood",
                          [&](CDialogDriver& page) { EXPECT_EQ(page.GetText(IDC_PLC_LEFT), CString(c.hoodLeft)); }}},
                        &titles)});
        EXPECT_EQ(m_messages.GetCount(), 0) << ToUtf8(m_messages.GetLastText().Str());
        EXPECT_EQ(titles, c.steps);
        EXPECT_EQ(corners, c.corners);
        ASSERT_TRUE(run.result);

        SDocument document(run.xml);
        CXMLDataList* elements = document.Page(L"5")->GetFirstItem()->FindChildList(L"A");
        ASSERT_NE(elements, nullptr);
        const struct
        {
            const wchar_t* type;
            const wchar_t* id;
            const wchar_t* wall;
            const wchar_t* left;
        } placed[] = {{L"Sink", c.sinkId, L"A", c.sinkLeft},
                      {L"Dishwasher", L"BUDW60", L"A", c.dishwasherLeft},
                      {L"Stove_Oven", L"BUHB60", c.hobWallId, c.hobLeft},
                      {L"Hood", L"WUHD90", c.hobWallId, c.hoodLeft}};
        // A base corner unit proposed on each corner listed ("Between A and B": walls A, B).
        std::vector<std::wstring> baseCorners, listed;
        for (POSITION pos = elements->GetHeadPosition(); pos;)
        {
            const CXMLItem* e = elements->GetNext(pos);
            if (e->GetAttribute(L"Type") == L"Corner" && e->GetAttribute(L"WallUnit") == L"0")
                baseCorners.push_back((e->GetAttribute(L"Wall1") + e->GetAttribute(L"Wall2")).GetString());
        }
        for (const std::wstring& caption : c.corners)
            listed.push_back({caption[8], caption.back()});
        EXPECT_EQ(baseCorners, listed);
        for (const auto& e : placed)
        {
            SCOPED_TRACE(ToUtf8(e.type));
            const CXMLItem* element = FindItemByAttribute(elements, L"Type", e.type);
            ASSERT_NE(element, nullptr);
            EXPECT_EQ(element->GetAttribute(L"ID"), CString(e.id));
            EXPECT_EQ(element->GetAttribute(L"Wall"), CString(e.wall));
            EXPECT_EQ(element->GetAttribute(L"Left"), CString(e.left));
        }
    }
}

// Every variant of the demo rules names a cabinet of the manufacturer's catalog.
TEST_F(FurnishRun, EveryDemoUnitIsACabinetOfTheCatalog)
{
    CXMLFileGenericNew rules;
    ASSERT_TRUE(rules.LoadPlain(
        FromUtf8(std::string(buildfolders::DemoSources()) + "/data.dll/data/wizardfurn.xml")));
    CXMLDataList* manufacturers = rules.GetRootChildList(L"Manufacturer", false);
    ASSERT_NE(manufacturers, nullptr);
    int checked = 0;
    for (POSITION m = manufacturers->GetHeadPosition(); m;)
    {
        const CXMLItem* manufacturer = manufacturers->GetNext(m);
        for (const wchar_t* type : {L"Furn", L"Corner", L"Sink", L"Dishwasher", L"Refrigerator",
                                    L"Stove_Oven", L"Hood", L"TallUnit"})
        {
            const CXMLDataList* holders = manufacturer->FindChildList(type);
            ASSERT_NE(holders, nullptr) << ToUtf8(type);
            const CXMLDataList* units = holders->GetFirstItem()->FindChildList(L"I");
            ASSERT_NE(units, nullptr) << ToUtf8(type);
            for (POSITION u = units->GetHeadPosition(); u;)
            {
                const CXMLDataList* variants = units->GetNext(u)->FindChildList(L"I");
                ASSERT_NE(variants, nullptr) << ToUtf8(type);
                for (POSITION v = variants->GetHeadPosition(); v;)
                {
                    const CString id = variants->GetNext(v)->GetAttribute(L"ID");
                    CString table;
                    EXPECT_TRUE(GetXMLTabCabinet(manufacturer->GetAttribute(L"Path"),
                                                 manufacturer->GetAttribute(L"File"), id, table))
                        << ToUtf8(type) << " " << ToUtf8(id.Str());
                    ++checked;
                }
            }
        }
    }
    EXPECT_GT(checked, 40);
}

// The appliances the placement steps fit by default: one per kind of the element table, each
// an appliance of that kind in its catalog.
TEST_F(FurnishRun, EveryElementApplianceHasADefault)
{
    CXMLFileGenericNew index, catalog;
    ASSERT_TRUE(index.LoadPlain(
        FromUtf8(std::string(buildfolders::DemoSources()) + "/data.dll/data/Catalogs.xml")));
    ASSERT_TRUE(catalog.LoadPlain(FromUtf8(std::string(buildfolders::DemoSources()) +
                                           "/folder/Catalog/Aldermoor/Aldermoor.xml")));
    const CXMLItem* appliances =
        FindItemByAttribute(catalog.GetRootChildList(L"Category", false), L"K", L"ApplianceCatalog");
    ASSERT_NE(appliances, nullptr);
    for (const wchar_t* kind : {L"kSink", L"kTap", L"kRange", L"kOven", L"kHood", L"kFridge",
                                L"kDishWasher", L"kMicrowave"})
    {
        const CXMLItem* found = nullptr;
        for (POSITION pos = index.GetRootChildList(L"Default", false)->GetHeadPosition(); pos;)
        {
            const CXMLItem* entry = index.GetRootChildList(L"Default", false)->GetNext(pos);
            if (entry->GetAttribute(L"Category") == L"ApplianceCatalog" &&
                entry->GetAttribute(L"Kind").CompareNoCase(kind) == 0)
                found = entry;
        }
        ASSERT_NE(found, nullptr) << ToUtf8(kind);
        const CXMLItem* group = FindItemByAttribute(appliances->FindChildList(L"I"), L"K", kind);
        ASSERT_NE(group, nullptr) << ToUtf8(kind);
        // The kind's appliances stand in its groups (one level below the kind) or under the kind.
        const CXMLItem* appliance =
            FindItemByAttribute(group->FindChildList(L"I"), L"ID", found->GetAttribute(L"ID"));
        for (POSITION pos = group->FindChildList(L"I") ? group->FindChildList(L"I")->GetHeadPosition()
                                                       : nullptr;
             pos && !appliance;)
            appliance = FindItemByAttribute(group->FindChildList(L"I")->GetNext(pos)->FindChildList(L"I"),
                                            L"ID", found->GetAttribute(L"ID"));
        EXPECT_NE(appliance, nullptr) << ToUtf8(kind);
    }
}

// The rules dialog on page 6 of the demo data: the defaults shown, drawers chosen for the
// base units and rule "W" answered No; the furnishing then lines the walls with drawer units.
TEST_F(FurnishRun, RulesChosenInTheDialogDriveTheFurnishing)
{
    std::vector<std::string> shown;
    const ModalDriver rulesDriver =
        [&](CDialogDriver& d)
        {
            auto* grid = dynamic_cast<CGridCtrl*>(d.Dialog().GetDlgItem(kRulesGrid));
            ASSERT_NE(grid, nullptr);
            for (int row = 0; row < grid->GetRowCount(); ++row)
                shown.push_back(ToUtf8((grid->GetItemText(row, 0) + L"=" + grid->GetItemText(row, 1)).Str()));
            // As the user picks from a cell's list: rows "Base units" (1) and "W" (3).
            for (const auto& [row, choice] : std::vector<std::pair<int, int>>{{1, 1}, {3, 1}})
            {
                ASSERT_TRUE(grid->EditCell(row, 1));
                CComboBox* list = grid->GetInPlaceList();
                ASSERT_NE(list, nullptr);
                list->SetCurSel(choice);
                grid->EndEditing(TRUE);
            }
            EXPECT_TRUE(d.Click(IDOK));
        };
    const SRun run = Run({Shape(0), Lengths({L"400cm", L"300cm", L"400cm", L"300cm"}), Counts(L"0", L"0"),
                          FurnishWalls({true, true, true, true}),
                          [](CDialogDriver& d, CDialog& page)
                          {
                              EXPECT_TRUE(CDialogDriver(page).Click(kRulesButton));
                              Appliances(false)(d, page);
                          },
                          AcceptPlacements()},
                         false, L"", {rulesDriver});
    ASSERT_TRUE(run.result);
    EXPECT_EQ(shown, (std::vector<std::string>{"End panels=In the door style", "Base units=With doors",
                                               "Wall units=Two doors",
                                               "Wall units over base units=Yes"}));
    SDocument document(run.xml);
    std::vector<std::string> answers;
    for (POSITION pos = document.PageElement(L"0")->FindChildList(L"R")->GetHeadPosition(); pos;)
        answers.push_back(ToUtf8(document.PageElement(L"0")->FindChildList(L"R")->GetNext(pos)->GetAttribute(L"ID").Str()));
    EXPECT_EQ(answers, (std::vector<std::string>{"TT", "SK", "WD"}));
    // Every base unit placed is a drawer unit or a filler, every corner the L-shaped one.
    int drawers = 0;
    CXMLItem* choice = document.Page(L"5")->GetFirstItem();
    for (const wchar_t* list : {L"I", L"A"})
    {
        CXMLDataList* items = choice->FindChildList(list);
        for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
        {
            const CXMLItem* unit = items->GetNext(pos);
            const CString id = unit->GetAttribute(L"ID");
            if (unit->GetAttribute(L"WallUnit") != L"0")
                continue;
            EXPECT_TRUE(id.Left(4) == L"BU3K" || id.Left(3) == L"FIL" || id.Left(3) == L"PNL" || id == L"BUCL9090")
                << ToUtf8(id.Str());
            drawers += id.Left(4) == L"BU3K" ? 1 : 0;
        }
    }
    EXPECT_GT(drawers, 4);
}
} // namespace
