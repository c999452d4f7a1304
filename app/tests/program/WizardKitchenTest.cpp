// The room wizard's furnished kitchen in Vellicor: the view's room-wizard command runs the wizard
// of libPathlume.so on the demo data as the program does, the pages driven through the layer's
// drivers as a user fills them, and Vellicor builds what the wizard returns with libOrvex.so's
// tables: the walls, the door and window, the chosen elements and the units of the furnishing.
// The plan and the 3D view go to the gallery and are checked by their pixels.
#include "AppTestFixture.h"
#include "DomoraDoc.h"
#include "DomoraFrameView.h"
#include "GalleryCheck.h"
#include "MainFrm.h"
#include "PlanEditor.h"
#include "VellicorResources.h"
#include "ViewCommands.h"
#include "WizardRun.h"
#include "arch/Architecture.h"
#include "arch/Wall.h"
#include "colors/ColorTable2D.h"
#include "model/Appliance.h"
#include "model/Unit.h"
#include "resources/PlacementResourceIds.h"
#include "services/MessageRecorder.h"
#include "table/TabCabinet.h"
#include "ui/ModalDriver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace apptest;
using namespace wizardrun;

namespace
{
// What the test expects of one placed unit, worked by hand: its width, its start along wall A
// (cm from the wall's start) and whether it hangs (a wall unit).
struct SUnitAt
{
    const char* what;
    double width, left;
    bool hangs;
};

// The kitchen on wall A (600 cm) of the demo rectangle A 600, B 300, C 600, D 300, walked
// (1,0), (0,−1), (−1,0), (0,1): a door at 470 (80 wide), a window at 230 (100 wide, 100 up);
// only A furnished; Aldermoor with every appliance and the default rules (end panels in the
// door style "TT", base units with doors "SD", wall units with two doors "WD", wall units over
// base units "W"). The elements, as the steps place them (sizes listed narrowest first, the
// first taken):
//   sink BUSK60 centred under the window: 230 + 50 − 30 = 250;
//   dishwasher BUDW45 right of the sink: 310 + 0.01 rounded to whole cm = 310 (a kept distance
//     under half a step of the page's decimals is none, so it may touch the sink);
//   hob and oven BUOV60 typed at 130; hood WUHD60 centred over it: 130 + 30 − 30 = 130;
//   oven housing TUOV60 typed at 61; fridge TUFR60 typed at 0.
// Base pass (g = 0.01): zones fridge 0–60, housing 61–121, hob 130–190, sink 250–310,
// dishwasher 310–355 and the door's 470 − 10 = 460 to 470 + 80 + 10 = 560. Stretches, widest
// unit first (120 … 30 of the SD units, then the fillers 20 and 10):
//   60.01–60.99 and 121.01–129.99 (element, element: from the left, filler): no unit; the 10
//     filler cut to 0.98 and 8.98;
//   190.01–249.99: 50@190.01, x0 240.02; the filler gets a = 9.97 < 20: the 10 one, cut;
//   355.01–459.99 (element, door: from the right, a panel at the door): right panel 1.9 + 2:
//     s = 456.09, panel at 456.08, x1 456.08; 100 at 356.08, x1 356.07; filler cut to 1.06
//     at 355.01;
//   560.01–600 (door, wall: from the left, a panel at the door): left panel at 562.01,
//     x0 = 563.91 + 0.01 = 563.92; 30@563.92, x0 593.93; filler cut to 6.07 at 593.93.
// Rule "W": of the base units only the 100 has a wall unit of its width (WU2D100@356.08).
// Wall pass: zones fridge 0–60, housing 61–121, hob and hood 130–190, window 220–340, the
// wall unit 356.08–456.08, door 460–560:
//   60.01–60.99, 121.01–129.99: the 10 wall filler cut to 0.98 and 8.98;
//   190.01–219.99 (element, window: from the right): no unit fits (narrowest 60); the 20
//     filler whole at x0;
//   340.01–356.07 (window, unit): the 20 filler cut to 16.06;
//   456.09–459.99 (unit, door): the 10 filler cut to 3.9;
//   560.01–600 is narrower than every wall unit and has no element beside it: nothing.
const std::vector<SUnitAt> kKitchen = {
    {"sink", 60, 250, false},
    {"dishwasher", 45, 310, false},
    {"hob and oven", 60, 130, false},
    {"hood", 60, 130, true},
    {"oven housing", 60, 61, false},
    {"fridge", 60, 0, false},
    {"filler", 0.98, 60.01, false},
    {"filler", 8.98, 121.01, false},
    {"base 50", 50, 190.01, false},
    {"filler", 9.97, 240.02, false},
    {"right panel", 1.9, 456.08, false},
    {"base 100", 100, 356.08, false},
    {"filler", 1.06, 355.01, false},
    {"left panel", 1.9, 562.01, false},
    {"base 30", 30, 563.92, false},
    {"filler", 6.07, 593.93, false},
    {"wall 100 over the base 100", 100, 356.08, true},
    {"wall filler", 0.98, 60.01, true},
    {"wall filler", 8.98, 121.01, true},
    {"wall filler", 20, 190.01, true},
    {"wall filler", 16.06, 340.01, true},
    {"wall filler", 3.9, 456.09, true},
};

// The least distance in pixels between a box of the screen and the segment a..b: 0 when they
// meet.
double BoxToSegment(const irr::core::recti& box, irr::core::position2di a, irr::core::position2di b)
{
    const auto at = [](int x, int y)
    { return irr::core::vector2df(static_cast<float>(x), static_cast<float>(y)); };
    const irr::core::line2df segment(at(a.X, a.Y), at(b.X, b.Y));
    const irr::core::vector2df corners[4] = {at(box.UpperLeftCorner.X, box.UpperLeftCorner.Y),
                                             at(box.LowerRightCorner.X, box.UpperLeftCorner.Y),
                                             at(box.LowerRightCorner.X, box.LowerRightCorner.Y),
                                             at(box.UpperLeftCorner.X, box.LowerRightCorner.Y)};
    if (box.isPointInside(a) || box.isPointInside(b))
        return 0;
    double least = 1e9;
    for (int k = 0; k < 4; ++k)
    {
        irr::core::vector2df crossing;
        if (segment.intersectWith(irr::core::line2df(corners[k], corners[(k + 1) % 4]), crossing))
            return 0;
        least = std::min(
            least,
            static_cast<double>(segment.getClosestPoint(corners[k]).getDistanceFrom(corners[k])));
    }
    for (const irr::core::position2di& end : {a, b})
    {
        const int dx = std::max({box.UpperLeftCorner.X - end.X, 0, end.X - box.LowerRightCorner.X});
        const int dy = std::max({box.UpperLeftCorner.Y - end.Y, 0, end.Y - box.LowerRightCorner.Y});
        least = std::min(least, std::hypot(static_cast<double>(dx), static_cast<double>(dy)));
    }
    return least;
}

// The placement steps of the kitchen, known by their titles.
std::map<std::wstring, PlacementAction> KitchenSteps()
{
    return {
        {L"Step 5. Sink", [](CDialogDriver& page) { EXPECT_TRUE(page.Click(IDC_PLC_CENTRE)); }},
        {L"Step 5. Dishwasher", [](CDialogDriver& page) { EXPECT_TRUE(page.Click(IDC_PLC_LOWER)); }},
        {L"Step 5. Hob and oven", [](CDialogDriver& page) { EXPECT_TRUE(page.SetText(IDC_PLC_LEFT, L"130")); }},
        {L"Step 5. Tall unit", [](CDialogDriver& page) { EXPECT_TRUE(page.SetText(IDC_PLC_LEFT, L"61")); }},
        {L"Step 5. Refrigerator", [](CDialogDriver& page) { EXPECT_TRUE(page.SetText(IDC_PLC_LEFT, L"0")); }},
    };
}

class WizardKitchenTest : public DomoraAppTest
{
protected:
    // Runs the view's room-wizard command with the wizard driven by the steps; the titles of
    // the placement steps met are kept.
    void RunWizard(const std::vector<PageStep>& steps)
    {
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                RunSteps(d, steps);
                if (d.Dialog().IsModalRunning())
                {
                    ADD_FAILURE() << "the wizard did not finish";
                    d.Click(IDCANCEL);
                }
            });
        m_pApp->m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ROOM_WIZARD_NEW, 0), 0);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
    }
    // The kitchen on wall A worked out above.
    void RunKitchenWizard()
    {
        RunWizard({Shape(0), Lengths({L"600cm", L"300cm", L"600cm", L"300cm"}), Counts(L"1", L"1"),
                   Openings({{0, L"470cm", L"80cm", L"210cm"}}),
                   Openings({{0, L"230cm", L"100cm", L"120cm", L"100cm"}}),
                   FurnishWalls({true, false, false, false}), Appliances(true),
                   Placements(KitchenSteps(), &m_Titles)});
    }
    // The program with its own frame and view, in English (or the language given), on the demo
    // data.
    CMainFrame* StartProgram(const wchar_t* language = L"ENU")
    {
        EXPECT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0", L"Country",
                                   language));
        m_pPrevious = AfxSetResourceHandle(&VellicorResourceModule());
        CDomoraApp& app = MakeApp(32, {L"Vellicor"}, RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CDomoraFrameView));
        if (!app.InitInstance())
            return nullptr;
        for (int i = 0; i < 10; ++i)
            AfxPumpMessages();
        return dynamic_cast<CMainFrame*>(app.m_pMainWnd);
    }
    void TearDown() override
    {
        CloseApp();
        if (m_pPrevious)
            AfxSetResourceHandle(m_pPrevious);
        DomoraAppTest::TearDown();
    }
    // Every unit of the plan is one of the expected, and each expected is there: along the
    // wall that starts at start and runs along the unit vector along, "Left" cm from its start,
    // turned by the wall's yaw (its depth into the room), as wide as placed (a filler cut to
    // the room left keeps its cut width); base units on their 10 cm plinth, wall units hung at
    // the catalog's 140, the hood unit at its 170 (42 high, its top level with the others'
    // 140 + 72).
    void ExpectUnits(const std::vector<SUnitAt>& expected, irr::core::vector3df start,
                     irr::core::vector3df along, float yaw)
    {
        std::vector<bool> found(expected.size(), false);
        for (const auto& unit : m_pApp->m_State.m_PlanEditor.GetUnits())
        {
            const irr::core::vector3df p = unit->GetGroupNode()->getPosition();
            const irr::core::vector3df r = unit->GetGroupNode()->getRotation();
            const float left = (p - start).dotProduct(along);
            bool known = false;
            for (std::size_t i = 0; i < expected.size() && !known; ++i)
            {
                const SUnitAt& e = expected[i];
                if (found[i] || std::fabs(left - e.left) > 0.005 || std::fabs(unit->m_dX - e.width) > 0.005 ||
                    (p.Y > 100) != e.hangs)
                    continue;
                SCOPED_TRACE(e.what);
                const irr::core::vector3df at = start + along * static_cast<float>(e.left);
                EXPECT_NEAR(p.X, at.X, 0.005);
                EXPECT_NEAR(p.Z, at.Z, 0.005);
                const bool hood = std::string(e.what) == "hood";
                EXPECT_NEAR(p.Y, hood ? 170 : e.hangs ? 140 : 10, 0.005);
                EXPECT_NEAR(std::fmod(r.Y + 360.0, 360.0), yaw, 0.01);
                found[i] = known = true;
            }
            EXPECT_TRUE(known) << "a unit not worked out: " << unit->m_dX << " wide at " << p.X << ", "
                               << p.Y << ", " << p.Z;
        }
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(found[i]) << expected[i].what << " " << expected[i].width << " at " << expected[i].left;
    }
    // The plan's fill colour of a unit class.
    static COLORREF FillColour(const wchar_t* unitClass)
    {
        irr::video::SColor fill;
        Get2DColor(unitClass, fill);
        return RGB(fill.getRed(), fill.getGreen(), fill.getBlue());
    }

    std::vector<std::wstring> m_Titles;
    CResourceModule* m_pPrevious = nullptr;
};
} // namespace

TEST_F(WizardKitchenTest, TheFurnishedKitchenStandsInThePlanAndIn3D)
{
    CMainFrame* frame = StartProgram();
    ASSERT_NE(frame, nullptr);
    CDomoraApp& app = *m_pApp;
    CMessageRecorder messages;

    RunKitchenWizard();
    EXPECT_EQ(m_Titles, (std::vector<std::wstring>{L"Step 5. Sink", L"Step 5. Dishwasher",
                                                   L"Step 5. Hob and oven", L"Step 5. Hood",
                                                   L"Step 5. Tall unit", L"Step 5. Refrigerator"}));
    EXPECT_EQ(messages.GetCount(), 0) << ToUtf8(messages.GetLastText().Str());

    // The room: four walls, the door and the window on the first one.
    CArchitecture& room = app.m_State.m_Architecture;
    ASSERT_EQ(room.m_Walls.GetCount(), 4);
    const auto* wallA = static_cast<const CWall*>(room.m_Walls.GetHead());
    EXPECT_EQ(wallA->m_Doors.GetCount(), 1);
    EXPECT_EQ(wallA->m_Windows.GetCount(), 1);

    // Every unit worked out by hand, and no other. Wall A runs from the origin along the
    // scene's +z (the wizard's (1, 0) is (−y, 0, x) = (0, 0, 1)), turned 0: depth along +x.
    ExpectUnits(kKitchen, {0, 0, 0}, {0, 0, 1}, 0);

    // The plan: the 50 cm base unit (190.01 to 240.01 along A, 56 deep, nothing hangs over its
    // middle) in the base units' fill colour at its middle (28, 215). Where a unit would stand
    // with the plan's x and y swapped, (200, 8) by wall D (off its size label), and in the middle of the room,
    // (150, 300), the floor shows: no unit fill there.
    CViewManager& view = app.m_State.m_ViewManager;
    ASSERT_EQ(view.m_DisplayMode, EViewMode::kPlan);
    const CPoint origin = ViewOrigin(*frame);
    const std::string plan = (gallery::Folder() / "Vellicor_WizardKitchen_Plan.png").string();
    ASSERT_TRUE(AfxWriteWindowPicture(*frame, plan.c_str()));
    CBitmap planPicture;
    ASSERT_TRUE(gallery::LoadPicture(plan, planPicture));
    const COLORREF baseFill = FillColour(L"ID_BASE"), wallFill = FillColour(L"ID_WALL");
    EXPECT_EQ(PixelAt(planPicture, origin, view.GetScreenPoint({28, 0, 215})), baseFill) << plan;
    for (const irr::core::vector3df& floor : {irr::core::vector3df(200, 0, 8), irr::core::vector3df(150, 0, 300)})
    {
        const COLORREF c = PixelAt(planPicture, origin, view.GetScreenPoint(floor));
        EXPECT_TRUE(c != baseFill && c != wallFill) << floor.X << "," << floor.Z << " " << plan;
    }

    // The 3D view from above: the grey top of the wall unit over the 100 cm base unit (its top
    // at 140 + 72, its middle 17 from the wall and 356.08 + 50 along it) and of the fridge
    // housing (10 + 214 high, 30, 30) where the cabinets must stand; the lit oak floor, red well
    // over blue, in the middle of the room.
    frame->m_wndTopBar.OnView2D3D();
    for (int i = 0; i < 10; ++i)
        AfxPumpMessages();
    ASSERT_EQ(view.m_DisplayMode, EViewMode::k3D);
    const std::string solid = (gallery::Folder() / "Vellicor_WizardKitchen_3D.png").string();
    ASSERT_TRUE(AfxWriteWindowPicture(*frame, solid.c_str()));
    CBitmap solidPicture;
    ASSERT_TRUE(gallery::LoadPicture(solid, solidPicture));
    const auto grey = [](COLORREF c)
    {
        return std::abs(static_cast<int>(GetRValue(c)) - static_cast<int>(GetBValue(c))) < 15 &&
               GetRValue(c) < 170;
    };
    const auto oak = [](COLORREF c) { return GetRValue(c) - GetBValue(c) > 25 && GetRValue(c) > 90; };
    for (const irr::core::vector3df& top : {irr::core::vector3df(17, 212, 406.08f), irr::core::vector3df(28, 224, 30)})
    {
        const COLORREF c = PixelAt(solidPicture, origin, view.GetScreenPoint(top));
        EXPECT_TRUE(grey(c)) << top.Z << ": " << int(GetRValue(c)) << "," << int(GetGValue(c)) << ","
                             << int(GetBValue(c)) << " " << solid;
    }
    const COLORREF floor = PixelAt(solidPicture, origin, view.GetScreenPoint({150, 0, 300}));
    EXPECT_TRUE(oak(floor)) << int(GetRValue(floor)) << "," << int(GetGValue(floor)) << ","
                            << int(GetBValue(floor)) << " " << solid;
}

// The kitchen above seen in 3D from the room at the hood's height, over the hob and oven (130
// to 190 along wall A, the hood unit over it): the hood hangs from 170 to 155, its front 30 out
// from the wall. At 120 high, 20 out from the wall over the hob's middle, the view shows what it
// shows with the hood hidden (the wall); at the middle of the hood's front, 162.5 high, it does
// not.
TEST_F(WizardKitchenTest, TheHoodHangsClearAboveTheHobIn3D)
{
    CMainFrame* frame = StartProgram();
    ASSERT_NE(frame, nullptr);
    RunKitchenWizard();
    CAppliance* hood = nullptr;
    for (const auto& unit : m_pApp->m_State.m_PlanEditor.GetUnits())
        for (const auto& appliance : unit->GetAppliances())
            if (appliance->GetKind() == L"kHood")
                hood = appliance.get();
    ASSERT_NE(hood, nullptr);

    CViewManager& view = m_pApp->m_State.m_ViewManager;
    frame->m_wndTopBar.OnView2D3D();
    for (int i = 0; i < 10; ++i)
        AfxPumpMessages();
    ASSERT_EQ(view.m_DisplayMode, EViewMode::k3D);
    view.SetCameraView({250, 140, 160}, {0, 140, 160}, {0, 1, 0}, 0.75f);
    const auto picture = [&](const char* name, CBitmap& bitmap)
    {
        view.Render();
        const std::string path = (gallery::Folder() / name).string();
        ASSERT_TRUE(view.SaveImage(FromUtf8(path)));
        ASSERT_TRUE(gallery::LoadPicture(path, bitmap));
    };
    CBitmap shown, hidden;
    picture("Vellicor_WizardKitchen_HoodOverHob.png", shown);
    hood->SetVisible(false);
    picture("Vellicor_WizardKitchen_HoodHidden.png", hidden);
    hood->SetVisible(true);
    const auto difference = [&](const irr::core::vector3df& point)
    {
        const irr::core::position2di at = view.GetScreenPoint(point);
        const COLORREF a = shown.GetPixel(at.X, at.Y), b = hidden.GetPixel(at.X, at.Y);
        return std::max({std::abs(GetRValue(a) - GetRValue(b)), std::abs(GetGValue(a) - GetGValue(b)),
                         std::abs(GetBValue(a) - GetBValue(b))});
    };
    EXPECT_LT(difference({20, 120, 160}), 10) << "something hangs between the hood and the hob";
    EXPECT_GT(difference({30, 162.5f, 160}), 40) << "the hood is not seen at its place";
}

// The kitchen above with all six elements and the appliances their steps hand them, the
// catalogs index's defaults (the dishwasher of its unit's width): the sink base BUSK60 its sink
// SK-1B and tap TP-MIX, the dishwasher front BUDW45 the DW-45, the oven base BUOV60 its hob
// HB-IND60 and oven OV-60, the hood unit WUHD60 its canopy hood HD-60, the oven housing TUOV60 an OV-60 and
// the microwave MW-60, the fridge housing TUFR60 its FR-INT. Each is switched on in its unit's
// table, housed by the unit, and so has its row in the item list (which the spreadsheet and the
// estimate print); no other unit has an appliance.
TEST_F(WizardKitchenTest, EveryApplianceOfTheKitchenIsHousedAndListed)
{
    CMainFrame* frame = StartProgram();
    ASSERT_NE(frame, nullptr);
    CMessageRecorder messages;
    RunKitchenWizard();
    EXPECT_EQ(messages.GetCount(), 0) << ToUtf8(messages.GetLastText().Str());
    CPlanEditor& plan = m_pApp->m_State.m_PlanEditor;
    ASSERT_EQ(plan.GetUnits().size(), kKitchen.size());

    std::vector<std::wstring> switchedOn, housed;
    for (const auto& unit : plan.GetUnits())
    {
        CXML3DTabCabinet table;
        table.LoadFromString(unit->GetTableText());
        const CXMLDataList* tabs = table.FindRoot()->FindChildList(L"Tab");
        for (POSITION pos = tabs ? tabs->GetHeadPosition() : nullptr; pos;)
        {
            const CXMLItem* tab = tabs->GetNext(pos);
            if (tab->GetAttribute(L"Category") == L"ApplianceCatalog" && tab->GetAttribute(L"bUse") != L"0")
                switchedOn.push_back(tab->GetAttribute(L"Reference").Str());
        }
        for (const auto& appliance : unit->GetAppliances())
        {
            const CXMLItem* chosen = GetChosenAppliance(table.FindTabByKind(appliance->GetKind()));
            housed.push_back(chosen ? chosen->GetAttribute(L"ID").Str() : L"?");
            // The hood hangs under its unit (at 170), 15 high: its underside at 155, 70 above
            // the worktop of the hob and oven below (10 + 72 + 3 = 85).
            if (appliance->GetKind() == L"kHood")
            {
                EXPECT_DOUBLE_EQ(unit->m_dElevation + appliance->m_dElevation + appliance->m_dZ, 170);
                EXPECT_DOUBLE_EQ(unit->m_dElevation + appliance->m_dElevation, 155);
            }
        }
    }
    const std::vector<std::wstring> expected = {L"DW-45", L"FR-INT", L"HB-IND60", L"HD-60", L"MW-60",
                                                L"OV-60", L"OV-60", L"SK-1B", L"TP-MIX"};
    std::sort(switchedOn.begin(), switchedOn.end());
    std::sort(housed.begin(), housed.end());
    EXPECT_EQ(switchedOn, expected);
    EXPECT_EQ(housed, expected);

    CXMLItemList list;
    ASSERT_TRUE(plan.BuildItemList(&list));
    const CXMLDataList* rows = list.GetFirstItem()->FindChildList(L"App");
    ASSERT_NE(rows, nullptr);
    std::vector<std::wstring> listed;
    for (POSITION pos = rows->GetHeadPosition(); pos;)
        listed.push_back(rows->GetNext(pos)->GetAttribute(L"ID").Str());
    std::sort(listed.begin(), listed.end());
    EXPECT_EQ(listed, expected);
}

// The kitchen above crowds its labels: the widths of its 22 units, 0.98 to 100 cm, base and wall
// units alike, stand on the one line 37 cm behind their backs along wall A, beside the wall's
// and the openings' rows. Each label's box stands by its own dimension line, no further from
// it than two rows of its own size (on the line, beside its end, or on one of the two rows out
// from it), and no two boxes cover one another.
TEST_F(WizardKitchenTest, TheKitchensCrowdedLabelsStandByTheirLinesApart)
{
    CMainFrame* frame = StartProgram();
    ASSERT_NE(frame, nullptr);
    CMessageRecorder messages;
    RunKitchenWizard();
    EXPECT_EQ(messages.GetCount(), 0) << ToUtf8(messages.GetLastText().Str());
    ASSERT_EQ(m_pApp->m_State.m_PlanEditor.GetUnits().size(), kKitchen.size());

    CViewManager& view = m_pApp->m_State.m_ViewManager;
    ASSERT_EQ(view.m_DisplayMode, EViewMode::kPlan);
    const std::string plan = (gallery::Folder() / "Vellicor_WizardKitchen_Labels.png").string();
    ASSERT_TRUE(AfxWriteWindowPicture(*frame, plan.c_str()));
    // The boxes of the frame just shown and the dimension line of each.
    const std::vector<irr::core::recti>& boxes = view.m_PlanLabels.GetBoxes();
    const std::vector<SLabelLine>& lines = view.m_PlanLabels.GetLines();
    ASSERT_EQ(lines.size(), boxes.size());
    ASSERT_GE(boxes.size(), kKitchen.size()) << plan;
    for (std::size_t i = 0; i < boxes.size(); ++i)
    {
        // Its rows lie a box and a small gap apart: its height beside a line across the screen,
        // its width beside one down it.
        const irr::core::recti& box = boxes[i];
        const bool acrossScreen =
            std::abs(lines[i].to.X - lines[i].from.X) >= std::abs(lines[i].to.Y - lines[i].from.Y);
        const int row = (acrossScreen ? box.getHeight() : box.getWidth()) + 4;
        EXPECT_LE(BoxToSegment(box, lines[i].from, lines[i].to), 2 * row)
            << plan << ": the label box " << i << " at " << box.UpperLeftCorner.X << ","
            << box.UpperLeftCorner.Y << " stands off its line from " << lines[i].from.X << ","
            << lines[i].from.Y << " to " << lines[i].to.X << "," << lines[i].to.Y;
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(box.isRectCollided(boxes[j]))
                << plan << ": the label box " << j << " at " << boxes[j].UpperLeftCorner.X << ","
                << boxes[j].UpperLeftCorner.Y << " covers the label box " << i << " at "
                << box.UpperLeftCorner.X << "," << box.UpperLeftCorner.Y;
    }
}

// The other turn: only wall B of the rectangle A 600, B 300 furnished, no appliances, the same
// default rules. B starts at the end of A, (0, 0, 600), and runs along the wizard's (0, −1),
// the scene's (1, 0, 0): its units are turned 90 (their depth along −z, into the room).
// Base pass, one stretch 0–300 between two walls, from the left, widest first:
//   120@0, 120@120.01, x0 240.02; 60 would end at 300.02; 50@240.02, x0 290.03; the filler
//   gets a = 9.97: the 10 one cut to 9.97 at 290.03.
// Rule "W": a 120 wall unit over each 120 base unit (at 0 and 120.01); none for the 50.
// Wall pass: zones 0–120 and 120.01–240.01 (the wall units); 240.02–300 (unit, wall: from the
// right) is narrower than every wall unit (59.98 < 60), so only the 20 filler, whole, at x0.
TEST_F(WizardKitchenTest, UnitsAlongTheSecondWallAreTurnedWithIt)
{
    CMainFrame* frame = StartProgram();
    ASSERT_NE(frame, nullptr);
    CMessageRecorder messages;
    RunWizard({Shape(0), Lengths({L"600cm", L"300cm", L"600cm", L"300cm"}), Counts(L"0", L"0"),
               FurnishWalls({false, true, false, false}), Appliances(false), Placements({}, &m_Titles)});
    EXPECT_TRUE(m_Titles.empty());
    EXPECT_EQ(messages.GetCount(), 0) << ToUtf8(messages.GetLastText().Str());
    ExpectUnits({{"base 120", 120, 0, false},
                 {"base 120", 120, 120.01, false},
                 {"base 50", 50, 240.02, false},
                 {"filler", 9.97, 290.03, false},
                 {"wall 120", 120, 0, true},
                 {"wall 120", 120, 120.01, true},
                 {"wall filler", 20, 240.02, true}},
                {0, 0, 600}, {1, 0, 0}, 90);

    // The plan: over the first 120 (x 0–120 along B, from the wall's face z 600 into the room)
    // the wall unit (35 deep) covers z 565–600: its fill at (60, 585); the base unit alone
    // shows beyond it, at (60, 550); the room's middle, (150, 300), shows no unit.
    CViewManager& view = m_pApp->m_State.m_ViewManager;
    const CPoint origin = ViewOrigin(*frame);
    const std::string plan = (gallery::Folder() / "Vellicor_WizardKitchen_WallB.png").string();
    ASSERT_TRUE(AfxWriteWindowPicture(*frame, plan.c_str()));
    CBitmap picture;
    ASSERT_TRUE(gallery::LoadPicture(plan, picture));
    EXPECT_EQ(PixelAt(picture, origin, view.GetScreenPoint({60, 0, 585})), FillColour(L"ID_WALL")) << plan;
    EXPECT_EQ(PixelAt(picture, origin, view.GetScreenPoint({60, 0, 550})), FillColour(L"ID_BASE")) << plan;
    const COLORREF middle = PixelAt(picture, origin, view.GetScreenPoint({150, 0, 300}));
    EXPECT_TRUE(middle != FillColour(L"ID_BASE") && middle != FillColour(L"ID_WALL")) << plan;
}

// The wizard walked with every default (Next on every page as offered: a rectangle 400 x 300, a
// door and a window on A, every wall furnished): the plan's dimensions of the walls, openings
// and units, many of them on the same lines (units of 3 and 120 cm side by side, 90 and 60),
// have their lengths in boxes that do not cover one another.
TEST_F(WizardKitchenTest, TheDefaultKitchensDimensionTextsDoNotCoverOneAnother)
{
    CMainFrame* frame = StartProgram();
    ASSERT_NE(frame, nullptr);
    CMessageRecorder messages;
    RunWizard({[](CDialogDriver& d, CDialog&)
               {
                   for (int page = 0; page < 20 && d.Dialog().IsModalRunning(); ++page)
                       EXPECT_TRUE(d.Click(kNext));
               }});
    EXPECT_EQ(messages.GetCount(), 0) << ToUtf8(messages.GetLastText().Str());
    ASSERT_GT(m_pApp->m_State.m_PlanEditor.GetUnits().size(), 20u);

    CViewManager& view = m_pApp->m_State.m_ViewManager;
    ASSERT_EQ(view.m_DisplayMode, EViewMode::kPlan);
    const std::string plan = (gallery::Folder() / "Vellicor_WizardDefaults_Plan.png").string();
    ASSERT_TRUE(AfxWriteWindowPicture(*frame, plan.c_str()));
    // The boxes of the frame just shown: every unit's width, the walls' and openings' lengths.
    const std::vector<irr::core::recti>& boxes = view.m_PlanLabels.GetBoxes();
    ASSERT_GT(boxes.size(), 40u) << plan;
    int covered = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            if (boxes[i].isRectCollided(boxes[j]))
            {
                ++covered;
                ADD_FAILURE() << plan << ": the label box " << j << " at " << boxes[j].UpperLeftCorner.X
                              << "," << boxes[j].UpperLeftCorner.Y << " covers the label box " << i
                              << " at " << boxes[i].UpperLeftCorner.X << ","
                              << boxes[i].UpperLeftCorner.Y;
            }
    EXPECT_EQ(covered, 0);
}

// The wizard replaces the whole project (room and units): what it built is a new project with
// no file yet, shown so in the title, and saving it asks for a name instead of overwriting the
// file that was open before.
TEST_F(WizardKitchenTest, AProjectTheWizardReplacedIsNewAndUnnamedUntilSaved)
{
    CMainFrame* frame = StartProgram();
    ASSERT_NE(frame, nullptr);
    ASSERT_TRUE(m_pApp->OpenProject(ProjectPath("Sample room.vlp")));
    CString title;
    frame->GetWindowText(title);
    EXPECT_EQ(title, L"Sample room.vlp - Vellicor");

    CMessageRecorder messages;
    messages.Answer(IDYES); // the room that was there may go
    RunWizard({Shape(0), Lengths({L"600cm", L"300cm", L"600cm", L"300cm"}), Counts(L"0", L"0"),
               FurnishWalls({false, true, false, false}), Appliances(false), Placements({}, &m_Titles)});
    ASSERT_EQ(m_pApp->m_State.m_Architecture.m_Walls.GetCount(), 4);
    frame->GetWindowText(title);
    EXPECT_EQ(title, L"Untitled - Vellicor");
    CDomoraDoc* document = m_pApp->GetDocument();
    ASSERT_NE(document, nullptr);
    EXPECT_TRUE(document->GetPathName().IsEmpty());
    EXPECT_TRUE(document->IsModified());
}

// The L of the designers' run, in Spanish: walls typed "412,5", "212,5", "212,5 cm", "1,5 m",
// "200", "362,5"; a door 90 wide on A at 151, a window 100 wide on A at 241 (106 up); A and B
// furnished; every appliance; every placement step as offered. The steps before leave the
// corner base on A/B, the sink at A 0, the dishwasher right of it, the hob and hood at B 90 and
// the oven housing at B 150..210 on B's 212.5: the fridge housing fits on neither wall. The
// fridge step says so once, Terminar goes on, and the kitchen is built without a fridge.
TEST_F(WizardKitchenTest, AnLWithoutRoomForTheFridgeIsBuiltWithoutIt)
{
    CMainFrame* frame = StartProgram(L"ESP");
    ASSERT_NE(frame, nullptr);
    CMessageRecorder messages;
    RunWizard({Shape(1),
               Lengths({L"412,5", L"212,5", L"212,5 cm", L"1,5 m", L"200", L"362,5"}),
               Counts(L"1", L"1"), Openings({{0, L"151", L"90", L"210"}}),
               Openings({{0, L"241", L"100", L"120", L"106"}}),
               FurnishWalls({true, true, false, false, false}), Appliances(true),
               Placements({}, &m_Titles)});
    EXPECT_EQ(m_Titles, (std::vector<std::wstring>{
                            L"Paso 5. Muebles de esquina", L"Paso 5. Fregadero",
                            L"Paso 5. Lavavajillas", L"Paso 5. Placa y horno", L"Paso 5. Campana",
                            L"Paso 5. Columna", L"Paso 5. Frigor\u00edfico"}));
    ASSERT_EQ(messages.GetCount(), 1) << ToUtf8(messages.GetLastText().Str());
    EXPECT_EQ(messages.GetLastText(), L"No queda sitio para el Frigor\u00edfico en los muros amueblados");

    std::vector<std::wstring> references;
    for (const auto& unit : m_pApp->m_State.m_PlanEditor.GetUnits())
        references.push_back(unit->GetReference().Str());
    for (const wchar_t* element : {L"BUCL9090", L"BUSK60", L"BUDW45", L"BUOV60", L"WUHD60", L"TUOV60"})
        EXPECT_EQ(std::count(references.begin(), references.end(), element), 1) << ToUtf8(element);
    EXPECT_EQ(std::count(references.begin(), references.end(), L"TUFR60"), 0) << "no fridge housing";
    CXMLItemList list;
    ASSERT_TRUE(m_pApp->m_State.m_PlanEditor.BuildItemList(&list));
    const CXMLDataList* appliances = list.GetFirstItem()->FindChildList(L"App");
    ASSERT_NE(appliances, nullptr);
    EXPECT_EQ(FindItemByAttribute(appliances, L"ID", L"FR-INT"), nullptr) << "no fridge";
}
