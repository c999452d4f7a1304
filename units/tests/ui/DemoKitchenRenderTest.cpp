// The demo kitchen under a display: a dishwasher front with its dishwasher in its opening, a
// sink cabinet with its sink and tap set into the countertop, a hob cabinet with its hob and the
// hood hung under the wall unit above, an oven in its front opening, a fridge housing whose two
// doors cover the fridge standing in it, a dishwasher standing on its own as a photo box and a
// glass fruit bowl on the worktop; in 3D and in the plan, and again in 3D after a style with
// navy doors, oak carcasses and a stone worktop was put on every cabinet. The pictures go into
// the build folder and the gallery (Vellicor_DemoKitchen*.png) and are checked by pixels at
// places worked out from the units' measures.
#include "DemoStyle.h"
#include "DemoUnitsView.h"

#include "blocks/MeshLayer.h"
#include "colors/ColorTable2D.h"
#include "model/Accessory.h"
#include "model/Appliance.h"
#include "model/Counter.h"
#include "model/Unit2D.h"
#include "tiles/Tile.h"

#include <functional>
#include <string>

using irr::core::vector3df;
using irr::video::SColor;

namespace
{
using namespace roomtest;
using namespace demo_units;

// A free-standing dishwasher as the appliance insertion gives it: 60 × 55 × 82, photo "dw-60".
const wchar_t* const kDishwasher =
    LR"(<Root><Tab Category="ApplianceCatalog" Kind="kDishwasher" Path="Aldermoor" Reference="DW-60"><TabVar Kind="kAppliance"><I ID="DW-60" Photo="dw-60" DWG="dw-60">
<Var Name="X" Type="InputX" Value="60"/><Var Name="Y" Type="InputY" Value="55"/><Var Name="Z" Type="InputZ" Value="82"/>
<G Layer="Body" Material="ENAMEL-WHITE"/><G Layer="Door" Material="ENAMEL-WHITE"/></I></TabVar></Tab></Root>)";

// The glass fruit bowl of the decoration catalog, 30 × 30 × 12.
const wchar_t* const kBowl =
    LR"(<Root><Tab Category="Accesory" Kind="kOrnel" Name="Fruit bowl" Cabinet="ORN" Reference="TW-BOWL-G" Description="Glass fruit bowl" DWG="bowl">
<Var Name="X" Type="InputX" Value="30cm"/><Var Name="Y" Type="InputY" Value="30cm"/><Var Name="Z" Type="InputZ" Value="12cm"/>
<G Layer="Ceramic" Material="GLASS-CLEAR"/><G Layer="Fruit" Material="FRUIT"/></Tab></Root>)";

class DemoKitchenRenderTest : public CDemoUnitsViewTest
{
protected:
    void SetUp() override
    {
        SetUpView(0.5f, 0.6f);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(Load2DColorTable());
    }
    void TearDown() override
    {
        if (m_pBowl)
            m_pBowl->DeleteParts();
        m_pBowl.reset();
        if (m_pDishwasher)
            m_pDishwasher->DeleteParts();
        m_pDishwasher.reset();
        CDemoUnitsViewTest::TearDown();
    }
    // The cabinet with its appliances at z along the wall, with its plan symbol.
    CUnit& PlaceCabinet(std::initializer_list<const wchar_t*> references, float z)
    {
        CUnit& unit = Place(DemoApplianceTable(references), {0, 0, z});
        unit.Set2D(std::make_unique<CUnit2D>(&unit, m_View.m_p2DSceneManager));
        unit.SetPosition(unit.m_Position);
        return unit;
    }
    void BuildKitchen()
    {
        m_pDishwasherFront = &PlaceCabinet({L"BUDW60", L"DW-60"}, -60);
        m_pSink = &PlaceCabinet({L"BUSK80", L"SK-1B", L"TP-MIX"}, 0);
        m_pHob = &PlaceCabinet({L"BUHB60", L"HB-IND60"}, 80);
        m_pWall = &PlaceCabinet({L"WUHD60", L"HD-60"}, 80);
        m_pOven = &PlaceCabinet({L"BUOV60", L"OV-60"}, 140);
        m_pFridge = &PlaceCabinet({L"TUFR60", L"FR-INT"}, 200);

        // The dishwasher on its own, 20 in front of the row's end.
        m_pDishwasher = std::make_unique<CAppliance>(20, vector3df(), vector3df(),
                                                     m_View.m_p3DSceneManager, m_View.m_p3DDriver,
                                                     &m_View, nullptr);
        m_pDishwasher->SetMaterials(&m_Materials);
        m_pDishwasher->m_strTable = CString(kDishwasher);
        CXML3DTabCabinet document;
        document.LoadFromString(m_pDishwasher->m_strTable);
        ASSERT_TRUE(m_pDishwasher->ReadFromTable(document.FindTabByKind(CString(L"kDishwasher"))));
        m_pDishwasher->SetPosition({0, 0, 280});

        // The bowl on the oven cabinet's worktop, in the creator's order.
        const double top = m_pOven->m_dElevation + m_pOven->m_dZ +
                           m_pOven->GetCounter()->m_fThickness;
        m_pBowl = std::make_unique<CAccessory>(21, vector3df(), vector3df(),
                                               m_View.m_p3DSceneManager, m_View.m_p3DDriver,
                                               &m_View, 30, 30, 12);
        m_pBowl->SetMaterials(&m_Materials);
        m_pBowl->m_strBlockFile = CString(L"catalog/accessories/blocks/ornel/bowl.xvl");
        m_pBowl->m_pPlanView = &m_View;
        m_pBowl->m_strTable = CString(kBowl);
        m_pBowl->m_dElevation = top;
        ASSERT_TRUE(m_pBowl->BuildFromBlock());
        m_pBowl->SetRotation({0, 0, 0});
        m_pBowl->SetPosition({15, float(top), 155});
    }
    std::string Save(const char* what)
    {
        m_View.Render();
        const std::string path = OutputPath(Name(what));
        EXPECT_TRUE(m_View.SaveImage(FromUtf8(path)));
        return path;
    }
    // The colour at a point with the part shown and hidden (the hide callback switches it).
    std::pair<SColor, SColor> ShownAndHidden(const vector3df& point,
                                              const std::function<void(bool)>& show,
                                              const char* what)
    {
        const irr::core::position2di at = m_View.GetScreenPoint(point);
        // Named after what the case hides: the cases of one driver run side by side, and a
        // picture written under one name by both was read half written.
        CPicture shown(m_View.m_p3DDriver, Save((std::string(what) + "-before").c_str()));
        show(false);
        CPicture hidden(m_View.m_p3DDriver, Save(what));
        show(true);
        EXPECT_TRUE(shown.IsLoaded() && hidden.IsLoaded()) << what;
        if (!shown.IsLoaded() || !hidden.IsLoaded())
            return {};
        return {shown.At(at), hidden.At(at)};
    }
    const CAppliance* Housed(const CUnit& unit, const wchar_t* kind)
    {
        for (const auto& appliance : unit.GetAppliances())
            if (appliance->GetKind() == kind)
                return appliance.get();
        ADD_FAILURE() << "no " << ToUtf8(kind);
        return nullptr;
    }

    CUnit *m_pDishwasherFront = nullptr, *m_pSink = nullptr, *m_pHob = nullptr,
          *m_pWall = nullptr, *m_pOven = nullptr, *m_pFridge = nullptr;
    std::unique_ptr<CAppliance> m_pDishwasher;
    std::unique_ptr<CAccessory> m_pBowl;
};

TEST_P(DemoKitchenRenderTest, KitchenIn3DPlanAndAfterAStyle)
{
    BuildKitchen();
    ASSERT_FALSE(HasFatalFailure());
    const CAppliance* sink = Housed(*m_pSink, L"kSink");
    const CAppliance* hood = Housed(*m_pWall, L"kHood");
    const CAppliance* oven = Housed(*m_pOven, L"kOven");
    const CAppliance* fridge = Housed(*m_pFridge, L"kFridge");
    const CAppliance* dishwasher = Housed(*m_pDishwasherFront, L"kDishwasher");
    ASSERT_TRUE(sink && hood && oven && fridge && dishwasher);
    Housed(*m_pSink, L"kTap");
    Housed(*m_pHob, L"kRange");
    EXPECT_EQ(oven->GetApplianceMeshes()->GetCount(), 6) << "the oven is a photo box";
    EXPECT_EQ(fridge->GetApplianceMeshes()->GetCount(), 6) << "the fridge is a photo box";
    EXPECT_EQ(dishwasher->GetApplianceMeshes()->GetCount(), 6) << "the dishwasher is a photo box";

    // --- 3D, from the room, a little above the worktops ---------------------------------------
    m_View.SetActiveCamera(m_View.AddCamera({330, 190, 170}, {0, 80, 170}, {0, 1, 0}, 1.0f));
    const std::string path3d = Save("kitchen-3d");
    CopyToGallery(path3d, Name("Vellicor_DemoKitchen3D") + ".png");
    CPicture before(m_View.m_p3DDriver, path3d);
    ASSERT_TRUE(before.IsLoaded());

    // Each appliance and the bowl is seen where it stands: hiding it changes the picture at
    // the middle of its front (or top) face, worked out from its box in the cabinet's frame.
    const auto middleOfFront = [](const CUnit& unit, const CAppliance& appliance) {
        // Box corners 0..3 at the bottom, 4..7 at the top; the front is the largest x.
        vector3df low = appliance.m_Outline[0], high = appliance.m_Outline[0];
        for (int i = 0; i < appliance.m_Outline.GetSize(); ++i)
        {
            low.X = std::min(low.X, appliance.m_Outline[i].X);
            high.X = std::max(high.X, appliance.m_Outline[i].X);
            low.Y = std::min(low.Y, appliance.m_Outline[i].Y);
            high.Y = std::max(high.Y, appliance.m_Outline[i].Y);
            low.Z = std::min(low.Z, appliance.m_Outline[i].Z);
            high.Z = std::max(high.Z, appliance.m_Outline[i].Z);
        }
        // The group node stands at the cabinet's elevation.
        return unit.m_Position + vector3df(high.X, (low.Y + high.Y) / 2, (low.Z + high.Z) / 2);
    };
    const struct
    {
        const char* what;
        const CUnit* unit;
        CUnit* part;
        vector3df point;
    } parts[] = {
        // The oven's front photo (black glass) in its opening, the dishwasher's in the
        // dishwasher front's.
        {"oven", m_pOven, const_cast<CAppliance*>(oven), middleOfFront(*m_pOven, *oven)},
        {"dishwasher", m_pDishwasherFront, const_cast<CAppliance*>(dishwasher),
         middleOfFront(*m_pDishwasherFront, *dishwasher)},
        // The hood under the wall unit: the middle of its box's front.
        {"hood", m_pWall, const_cast<CAppliance*>(hood), middleOfFront(*m_pWall, *hood)},
    };
    for (const auto& p : parts)
    {
        const auto [shown, hidden] =
            ShownAndHidden(p.point, [&](bool on) { p.part->SetVisible(on); }, "kitchen-hidden-3d");
        EXPECT_GT(Difference(shown, hidden), 40)
            << p.what << " " << Describe(shown) << " hidden " << Describe(hidden);
    }
    // The fridge housing's doors cover the fridge standing in it: hiding the fridge changes
    // nothing at the middle of its lower door (the door's face 1.9 in front of the housing's
    // front edge, 61 up: half of its 122), where the door's light face shows.
    {
        const vector3df lowerDoor =
            m_pFridge->m_Position + vector3df(float(m_pFridge->m_dY) + 1.9f, 61, 30);
        const auto [shown, hidden] = ShownAndHidden(
            lowerDoor, [&](bool on) { const_cast<CAppliance*>(fridge)->SetVisible(on); },
            "kitchen-no-fridge-3d");
        EXPECT_LT(Difference(shown, hidden), 10)
            << "fridge door " << Describe(shown) << " without the fridge " << Describe(hidden);
        EXPECT_GT(shown.getRed() + shown.getGreen() + shown.getBlue(), 3 * 150)
            << "the fridge housing's door " << Describe(shown);
    }
    // The oven's photo is its dark glass door.
    const SColor ovenFront = before.At(m_View.GetScreenPoint(parts[0].point));
    EXPECT_LT(ovenFront.getRed() + ovenFront.getGreen() + ovenFront.getBlue(), 3 * 90)
        << "oven front " << Describe(ovenFront);
    // The sink bowl seen in the counter's hole: its middle, 2 below the worktop.
    {
        const vector3df bowl = middleOfFront(*m_pSink, *sink) -
                               vector3df(float(sink->m_dY) / 2, 0, 0);
        const auto [shown, hidden] = ShownAndHidden(
            bowl, [&](bool on) { const_cast<CAppliance*>(sink)->SetVisible(on); },
            "kitchen-no-sink-3d");
        EXPECT_GT(Difference(shown, hidden), 30)
            << "sink " << Describe(shown) << " hidden " << Describe(hidden);
    }
    // The bowl on the oven cabinet's worktop, the dishwasher on its own.
    {
        const vector3df middle = m_pBowl->m_Position + vector3df(15, 6, 15);
        const auto [shown, hidden] =
            ShownAndHidden(middle, [&](bool on) { m_pBowl->SetVisible(on); }, "kitchen-no-bowl-3d");
        EXPECT_GT(Difference(shown, hidden), 30)
            << "bowl " << Describe(shown) << " hidden " << Describe(hidden);
        const vector3df front = m_pDishwasher->m_Position + vector3df(55, 41, 30);
        const auto [dw, dwHidden] = ShownAndHidden(
            front, [&](bool on) { m_pDishwasher->SetVisible(on); }, "kitchen-no-dishwasher-3d");
        EXPECT_GT(Difference(dw, dwHidden), 40)
            << "dishwasher " << Describe(dw) << " hidden " << Describe(dwHidden);
    }

    // --- the plan --------------------------------------------------------------------------------
    m_View.m_DisplayMode = EViewMode::kPlan;
    m_View.FitToBox({140, 0, 360}, {-40, 0, -40}, 0);
    m_View.ResetCameras();
    m_View.Render();
    const std::string plan = OutputPath(Name("kitchen-plan"));
    ASSERT_TRUE(m_View.SaveImage(FromUtf8(plan)));
    CopyToGallery(plan, Name("Vellicor_DemoKitchenPlan") + ".png");
    CPicture planPicture(m_View.m_p2DDriver, plan);
    ASSERT_TRUE(planPicture.IsLoaded());
    // Fills lie a fraction of a centimetre apart (a base cabinet's 0.25 below the plan, an
    // appliance's 0.06 below its own lift of 0.04 per metre of elevation, a hood's right at its
    // lift): the higher one shows on both drivers, whatever order the engine draws them in.
    // The class colours of data/2DColors.xml, opaque: ID_SINK 150,200,235, ID_RANGE 90,90,90.
    // The sink's symbol is its block's plan lines over its box; the middle of its box is
    // filled. The hob's too.
    const auto planMiddle = [](const CUnit& unit, const CAppliance& appliance) {
        vector3df sum;
        for (int i = 0; i < 4; ++i)
            sum += appliance.m_Outline[i];
        sum /= 4;
        return vector3df(unit.m_Position.X + sum.X, 0, unit.m_Position.Z + sum.Z);
    };
    const SColor sinkFill = planPicture.At(m_View.GetScreenPoint(planMiddle(*m_pSink, *sink)));
    EXPECT_LT(Difference(sinkFill, SColor(255, 150, 200, 235)), 45)
        << Describe(sinkFill);
    // The hood's fill (ID_HOOD 190,190,190) covers the hob below it, over the wall unit's; with
    // the wall unit and its hood hidden, the hob's fill (ID_RANGE 90,90,90) shows.
    const CAppliance* hob = Housed(*m_pHob, L"kRange");
    ASSERT_TRUE(hob);
    m_pWall->SetVisible(false);
    m_View.Render();
    const std::string planNoWall = OutputPath(Name("kitchen-plan-no-wall-unit"));
    ASSERT_TRUE(m_View.SaveImage(FromUtf8(planNoWall)));
    m_pWall->SetVisible(true);
    CPicture noWall(m_View.m_p2DDriver, planNoWall);
    const SColor hobFill = noWall.At(m_View.GetScreenPoint(planMiddle(*m_pHob, *hob)));
    EXPECT_LT(Difference(hobFill, SColor(255, 90, 90, 90)), 45)
        << Describe(hobFill);
    ASSERT_TRUE(hood->Get2D());
    EXPECT_EQ(hood->Get2D()->GetColorID(), L"ID_HOOD");
    const SColor hoodFill = planPicture.At(m_View.GetScreenPoint(planMiddle(*m_pWall, *hood)));
    EXPECT_LT(Difference(hoodFill, SColor(255, 190, 190, 190)), 45)
        << Describe(hoodFill);

    // --- the style on every cabinet ----------------------------------------------------------
    m_View.m_DisplayMode = EViewMode::k3D;
    const vector3df door = m_pSink->m_Position +
                           vector3df(float(m_pSink->m_dY) + 2.5f,
                                     float(m_pSink->m_dElevation + m_pSink->m_dZ * 0.4), 20);
    // The wall unit's right side board, facing the camera: its outer face at z = 80 + 60.
    const vector3df side(float(m_pWall->m_dY) / 2,
                         float(m_pWall->m_dElevation + m_pWall->m_dZ / 2), 140.2f);
    const SColor sideBefore = before.At(m_View.GetScreenPoint(side));
    const SColor doorBefore = before.At(m_View.GetScreenPoint(door));
    const CString style = NavyOakStyle(m_pSink->m_strTable, m_pHob->m_strTable);
    ASSERT_FALSE(style.IsEmpty());
    for (CUnit* unit : {m_pDishwasherFront, m_pSink, m_pHob, m_pWall, m_pOven, m_pFridge})
        unit->ApplyStyle(style, false);
    m_View.SetActiveCamera(m_View.AddCamera({330, 190, 170}, {0, 80, 170}, {0, 1, 0}, 1.0f));
    const std::string styled = Save("kitchen-styled-3d");
    CopyToGallery(styled, Name("Vellicor_DemoKitchenStyled3D") + ".png");
    CPicture after(m_View.m_p3DDriver, styled);
    ASSERT_TRUE(after.IsLoaded());
    const SColor doorAfter = after.At(m_View.GetScreenPoint(door));
    EXPECT_GT(doorAfter.getBlue(), doorAfter.getRed() + 25)
        << "navy door " << Describe(doorAfter) << " was " << Describe(doorBefore);
    EXPECT_GT(Difference(doorAfter, doorBefore), 60);
    // The carcass from white to oak: red well above blue.
    const SColor sideAfter = after.At(m_View.GetScreenPoint(side));
    EXPECT_GT(sideAfter.getRed(), sideAfter.getBlue() + 30)
        << "oak side " << Describe(sideAfter) << " was " << Describe(sideBefore);
    EXPECT_GT(Difference(sideAfter, sideBefore), 40);
}

// The hob base with its hob, the hood unit over it and a wall unit beside, seen from the room
// at the height between them: the hood unit's top is level with the wall unit's (140 + 72 =
// 212: the hood unit 42 high at 170); its canopy hood, 15 high, hangs under it from 170 to 155,
// 70 above the worktop (10 + 72 + 3 = 85).
// Between the worktop and the hood nothing but the wall shows: hiding the hood changes nothing
// at 120 high, 20 out from the wall over the hob's middle, where a hood reaching down to the
// worktop would stand.
TEST_P(DemoKitchenRenderTest, HoodHangsClearAboveTheHob)
{
    CUnit& hobBase = PlaceCabinet({L"BUHB60", L"HB-IND60"}, 80);
    CUnit& hoodUnit = PlaceCabinet({L"WUHD60", L"HD-60"}, 80);
    CUnit& wallUnit = PlaceCabinet({L"WU2D60"}, 140);
    ASSERT_FALSE(HasFatalFailure());
    const CAppliance* hob = Housed(hobBase, L"kRange");
    const CAppliance* hood = Housed(hoodUnit, L"kHood");
    ASSERT_TRUE(hob && hood);
    EXPECT_DOUBLE_EQ(hoodUnit.m_dElevation + hoodUnit.m_dZ, 212);
    EXPECT_DOUBLE_EQ(wallUnit.m_dElevation + wallUnit.m_dZ, 212);
    EXPECT_DOUBLE_EQ(hoodUnit.m_dElevation + hood->m_dElevation + hood->m_dZ, 170);
    EXPECT_DOUBLE_EQ(hoodUnit.m_dElevation + hood->m_dElevation, 155);
    EXPECT_NEAR(hobBase.m_dElevation + hob->m_dElevation, 85, 1e-4);

    m_View.SetActiveCamera(m_View.AddCamera({230, 140, 110}, {0, 140, 110}, {0, 1, 0}, 1.0f));
    const std::string path = Save("hood-over-hob-3d");
    CopyToGallery(path, Name("Vellicor_DemoHoodOverHob3D") + ".png");
    const auto show = [&](bool on) { const_cast<CAppliance*>(hood)->SetVisible(on); };
    const auto [gap, gapHidden] = ShownAndHidden({20, 120, 110}, show, "hood-hidden-3d");
    EXPECT_LT(Difference(gap, gapHidden), 10)
        << "under the hood " << Describe(gap) << " without it " << Describe(gapHidden);
    // The hood itself is seen: the middle of its front, 30 out from the wall, 162.5 high.
    const auto [front, frontHidden] = ShownAndHidden({30, 162.5f, 110}, show, "hood-hidden-3d");
    EXPECT_GT(Difference(front, frontHidden), 40)
        << "hood front " << Describe(front) << " without it " << Describe(frontHidden);
}

INSTANTIATE_TEST_SUITE_P(Drivers, DemoKitchenRenderTest, kDrivers);
} // namespace
