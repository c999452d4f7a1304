#include "UnitTables.h"
#include "UnitTestSupport.h"

#include "model/Appliance.h"
#include "model/Counter.h"
#include "model/Unit2D.h"
#include "services/MessageRecorder.h"
#include "settings/Settings.h"

namespace
{
using irr::core::vector3df;
using namespace unit_tables;

// An appliance tab: kind, tab attributes, chosen item attributes and its Vars (cm).
std::wstring Tab(const std::wstring& kind, const std::wstring& attributes,
                 const std::wstring& item, double x, double y, double z)
{
    auto cm = [](double v) { return std::to_wstring(v) + L"cm"; };
    return L"<Tab Kind=\"" + kind + L"\" Path=\"T\" " + attributes +
           L"><TabVar Kind=\"kAppliance\"><I " + item + L"><Var Name=\"X\" Value=\"" + cm(x) +
           L"\"/><Var Name=\"Y\" Value=\"" + cm(y) + L"\"/><Var Name=\"Z\" Value=\"" + cm(z) +
           L"\"/><G Layer=\"Steel\"/></I></TabVar></Tab>";
}

// BUSK80: 80 wide, 58 deep, 72 high on a 10 cm plinth, with the appliance tabs given.
CString BUSK80(const std::wstring& tabs, const std::wstring& itemAttributes = L"",
               const std::wstring& elevation = L"10cm")
{
    std::wstring table = CabinetTable(L"kNOR", L"BUSK80",
                                      L"<Var Name=\"X\" Value=\"80cm\"/><Var Name=\"Y\" Value=\"58cm\"/>"
                                      L"<Var Name=\"Z\" Value=\"72cm\"/><Var Name=\"Elevation\" Value=\"" +
                                          elevation + L"\"/>",
                                      itemAttributes);
    table.insert(table.find(L"<Category"), tabs);
    return CString(table.c_str());
}

const std::wstring kSink60 = Tab(L"kSink", L"", L"ID=\"SK-1B\" Photo=\"sk1b\"", 60, 50, 20);
const std::wstring kSink90 = Tab(L"kSink", L"", L"ID=\"SK-15B\" Photo=\"sk15b\"", 90, 50, 20);
const std::wstring kTap = Tab(L"kTap", L"", L"ID=\"TP-MIX\" Photo=\"tp\" DWG=\"tap\"", 6, 20, 30);
const std::wstring kHood = Tab(L"kHood", L"", L"ID=\"HD-60\" Photo=\"hd\"", 60, 50, 40);
const std::wstring kFridge = Tab(L"kFridge", L"", L"ID=\"FR-INT\" Photo=\"fr\"", 56, 55, 80);

class UnitAppliances : public CUnitCentimetreTest
{
protected:
    static const CAppliance* Find(const CUnit& unit, const wchar_t* kind)
    {
        for (const auto& appliance : unit.GetAppliances())
            if (appliance->GetKind() == kind)
                return appliance.get();
        return nullptr;
    }
    // The box of an appliance in the cabinet's frame: x, y, z ranges of its eight corners.
    static CBox BoxOf(const CAppliance& appliance)
    {
        CBox box{1e9f, 1e9f, 1e9f, -1e9f, -1e9f, -1e9f};
        for (int i = 0; i < appliance.m_Outline.GetSize(); ++i)
        {
            const vector3df& p = appliance.m_Outline[i];
            box = {std::min(box.minX, p.X), std::min(box.minY, p.Y), std::min(box.minZ, p.Z),
                   std::max(box.maxX, p.X), std::max(box.maxY, p.Y), std::max(box.maxZ, p.Z)};
        }
        return box;
    }
    static void ExpectBox(const CBox& box, CBox expected, const char* what)
    {
        EXPECT_NEAR(box.minX, expected.minX, 1e-3f) << what;
        EXPECT_NEAR(box.minY, expected.minY, 1e-3f) << what;
        EXPECT_NEAR(box.minZ, expected.minZ, 1e-3f) << what;
        EXPECT_NEAR(box.maxX, expected.maxX, 1e-3f) << what;
        EXPECT_NEAR(box.maxY, expected.maxY, 1e-3f) << what;
        EXPECT_NEAR(box.maxZ, expected.maxZ, 1e-3f) << what;
    }
};

TEST_F(UnitAppliances, ASinkStandsInTheHoleOfTheCountertop)
{
    CMessageRecorder messages;
    bool built = false;
    auto unit = Build(BUSK80(kSink60 + kTap), &built);
    ASSERT_TRUE(built);
    EXPECT_EQ(messages.GetCount(), 0);
    const CAppliance* sink = Find(*unit, L"kSink");
    ASSERT_NE(sink, nullptr);
    EXPECT_TRUE(sink->m_bHoused);
    EXPECT_TRUE(sink->m_bSink);
    // Back edge (0,0,0)→(0,0,80) taken end first: dir −z, perpendicular +x. Offset from the
    // edge −2 → x + 2; along −(80 − 60)/2 = −10 → z + 10. Depth 50: x 2–52; width 60: z 10–70;
    // base at the countertop 72 + 3 = 75, top 95.
    ExpectBox(BoxOf(*sink), {2, 75, 10, 52, 95, 70}, "sink");
    EXPECT_EQ(sink->GetApplianceMeshes()->GetCount(), 6);
    // The tap, 6 wide: along −(80 − 6)/2 = −37 → z 37–43, centred like the sink.
    const CAppliance* tap = Find(*unit, L"kTap");
    ASSERT_NE(tap, nullptr);
    ExpectBox(BoxOf(*tap), {2, 75, 37, 22, 105, 43}, "tap");
    // The hole: 0.25 inside the sink's box: x 2.25–51.75, z 10.25–69.75.
    ASSERT_NE(unit->GetCounter(), nullptr);
    CTile* top = unit->GetCounter()->GetTop();
    ASSERT_NE(top, nullptr);
    EXPECT_GT(top->GetTriangleCount(), 2u);
    const int holeCorners =
        CountTopCorners(*unit->GetCounter(), {2.25f, 51.75f}, {10.25f, 69.75f});
    EXPECT_GE(holeCorners, 4);
}

// Picking a housed appliance picks its cabinet: the cabinet owns the appliance's nodes.
TEST_F(UnitAppliances, TheCabinetOwnsTheNodesOfItsHousedAppliances)
{
    bool built = false;
    auto unit = Build(BUSK80(kSink60), &built);
    ASSERT_TRUE(built);
    const CAppliance* sink = Find(*unit, L"kSink");
    ASSERT_NE(sink, nullptr);
    ASSERT_GT(sink->GetApplianceMeshes()->GetCount(), 0);
    auto* face = static_cast<CTile*>(sink->GetApplianceMeshes()->GetHead());
    EXPECT_TRUE(sink->OwnsNode(face));
    EXPECT_TRUE(unit->OwnsNode(face));
    auto other = Build(BUSK80(L""), &built);
    EXPECT_FALSE(other->OwnsNode(face));
}

TEST_F(UnitAppliances, ASinkWiderThanItsCabinetStaysCentredAndCutsNoHole)
{
    CMessageRecorder messages;
    bool built = false;
    auto unit = Build(BUSK80(kSink90), &built);
    ASSERT_TRUE(built);
    const CAppliance* sink = Find(*unit, L"kSink");
    ASSERT_NE(sink, nullptr);
    // along −(80 − 90)/2 = +5 → z − 5: z −5 to 85, centred on the 80 of the cabinet.
    ExpectBox(BoxOf(*sink), {2, 75, -5, 52, 95, 85}, "wide sink");
    EXPECT_EQ(messages.GetCount(), 1); // "MSG_SINKCUT", once
    EXPECT_EQ(unit->GetCounter()->GetTop()->GetTriangleCount(), 2u);
}

TEST_F(UnitAppliances, HoodUnderTheCabinetAndFridgeOnTheFloor)
{
    bool built = false;
    auto unit = Build(BUSK80(kHood + kFridge, L"", L"140cm"), &built);
    ASSERT_TRUE(built);
    const CAppliance* hood = Find(*unit, L"kHood");
    const CAppliance* fridge = Find(*unit, L"kFridge");
    ASSERT_NE(hood, nullptr);
    ASSERT_NE(fridge, nullptr);
    // Edge start first: (0,0,0)→(0,0,80), dir +z, perpendicular −x, no offsets: x 0–50,
    // z 0–60; elevation −Z = −40, so y −40 to 0 under the cabinet.
    ExpectBox(BoxOf(*hood), {0, -40, 0, 50, 0, 60}, "hood");
    // Fridge at −140 in the frame of a cabinet 140 up: on the floor, 80 high, in the middle of
    // the cabinet's width: along (80 − 56)/2 = 12, z 12–68.
    ExpectBox(BoxOf(*fridge), {0, -140, 12, 55, -60, 68}, "fridge");
    EXPECT_EQ(hood->GetGroupNode(), unit->GetGroupNode());
    // Housed appliances go with the cabinet's parts; the cabinet's node stays.
    unit->DeleteParts();
    EXPECT_TRUE(unit->GetAppliances().empty());
}

TEST_F(UnitAppliances, PlanSymbolsInTheirClassColours)
{
    m_View.Create2DDevice(nullptr);
    ASSERT_NE(m_View.m_p2DSceneManager, nullptr);
    bool built = false;
    auto unit = Build(BUSK80(Tab(L"kRange", L"", L"ID=\"HB\" Photo=\"hb\"", 60, 50, 5) + kHood),
                      &built);
    ASSERT_TRUE(built);
    const CAppliance* range = Find(*unit, L"kRange");
    const CAppliance* hood = Find(*unit, L"kHood");
    ASSERT_NE(range, nullptr);
    ASSERT_NE(hood, nullptr);
    // Photo boxes get their symbol from the placement: the range's 0.6 mm (0.06 drawing
    // units) inset below the outline, the hood's none.
    ASSERT_NE(range->Get2D(), nullptr);
    EXPECT_EQ(range->Get2D()->GetColorID(), L"ID_RANGE");
    EXPECT_NEAR(range->Get2D()->GetColorOffset(), -0.06, 1e-9);
    EXPECT_NE(range->Get2D()->GetFill(), nullptr);
    // The hood reads its tab as a photo box and makes no symbol of its own: nothing to colour.
    EXPECT_EQ(hood->Get2D(), nullptr);

    auto sinkUnit = Build(BUSK80(kSink60), &built);
    ASSERT_TRUE(built);
    const CAppliance* sink = Find(*sinkUnit, L"kSink");
    ASSERT_NE(sink, nullptr);
    ASSERT_NE(sink->Get2D(), nullptr);
    EXPECT_EQ(sink->Get2D()->GetColorID(), L"ID_SINK");
}

TEST_F(UnitAppliances, TablesThatPlaceLess)
{
    const struct
    {
        const char* why;
        CString table;
        std::vector<const wchar_t*> kinds;
    } cases[] = {
        {"no countertop: no sink or tap, but hood and fridge",
         BUSK80(kSink60 + kTap + kHood + kFridge, L"UseCounter=\"0\""),
         {L"kHood", L"kFridge"}},
        {"a fridge already in an opening",
         BUSK80(Tab(L"kFridge", L"kDFridge=\"1\"", L"Photo=\"fr\"", 56, 55, 80)), {}},
        {"a fridge with kDFridge 0", BUSK80(Tab(L"kFridge", L"kDFridge=\"0\"", L"Photo=\"fr\"", 56, 55, 80)),
         {L"kFridge"}},
        {"switched-off tabs", BUSK80(Tab(L"kSink", L"bUse=\"0\"", L"Photo=\"s\"", 60, 50, 20) +
                                     Tab(L"kHood", L"bUse=\"0\"", L"Photo=\"h\"", 60, 50, 40)),
         {}},
        {"a tap without a block", BUSK80(kSink60 + Tab(L"kTap", L"", L"Photo=\"tp\"", 6, 20, 30)),
         {L"kSink"}},
        {"a hood that cannot read its tab", BUSK80(Tab(L"kHood", L"", L"", 60, 50, 40)), {}},
    };
    for (const auto& c : cases)
    {
        CMessageRecorder messages;
        bool built = false;
        auto unit = Build(c.table, &built);
        ASSERT_TRUE(built) << c.why;
        std::vector<std::wstring> kinds;
        for (const auto& appliance : unit->GetAppliances())
            kinds.push_back(appliance->GetKind().Str());
        EXPECT_EQ(kinds, std::vector<std::wstring>(c.kinds.begin(), c.kinds.end())) << c.why;
    }
}
} // namespace

namespace
{
// BU2D60 (60 wide, 56 deep, 72 high) whose front is one opening of the kind, with the tabs.
CString OpeningTable(const std::wstring& openingKind, const std::wstring& tabs)
{
    std::wstring table =
        FrontTable(kFrontOnSegment1, L"<I ID=\"DC1\"><D K=\"" + openingKind + L"\"/></I>").Str();
    table.insert(table.find(L"<Category"), tabs);
    // The opening's definition among the door definitions.
    table = ReplaceFirst(table, L"<I K=\"kFixedFront\"",
                         L"<I K=\"" + openingKind + L"\" Path=\"T\"/><I K=\"kFixedFront\"");
    return CString(table.c_str());
}

TEST_F(UnitAppliances, AnOpeningTakesTheFirstApplianceOfItsKindSizedToIt)
{
    bool built = false;
    auto unit = Build(OpeningTable(L"kOvenOpening",
                                   Tab(L"kOven", L"", L"ID=\"OV-60\" Photo=\"ov\"", 59.5, 55, 59) +
                                       Tab(L"kOven", L"", L"ID=\"OV-2\" Photo=\"ov2\"", 40, 40, 40)),
                      &built);
    ASSERT_TRUE(built);
    ASSERT_EQ(unit->GetAppliances().size(), 1u);
    const CAppliance& oven = *unit->GetAppliances()[0];
    EXPECT_EQ(oven.GetKind(), L"kOven");
    EXPECT_EQ(oven.m_strPhotoPath, L"Catalog/T/Material/High/ov.jpg"); // the first tab
    // Sized to the opening, not to the table's 59.5 × 55 × 59: the front edge 60 less 2 mm,
    // the side edge 56 plus 2 cm; the one opening fills the front, 0 to 72 high.
    EXPECT_NEAR(oven.m_dX, 59.8, 1e-4);
    EXPECT_NEAR(oven.m_dY, 58.0, 1e-4);
    EXPECT_NEAR(oven.m_dElevation, 0.0, 1e-4);
    EXPECT_NEAR(oven.m_dZ, 72.0, 1e-4);
    // 1 mm along the front edge: the box spans z 0.1 to 59.9 of the cabinet's 60.
    const CBox box = BoxOf(oven);
    EXPECT_NEAR(std::min(box.minZ, box.maxZ), 0.1f, 1e-3f);
    EXPECT_NEAR(std::max(box.minZ, box.maxZ), 59.9f, 1e-3f);
}

TEST_F(UnitAppliances, AnOpeningPartOfTheFrontGivesItsHeightAndElevation)
{
    // Stacked on the 72 high front: a 10 drawer, the 60 oven opening, a 2 drawer above.
    std::wstring table =
        OpeningTable(L"kOvenOpening", Tab(L"kOven", L"", L"ID=\"OV-60\" Photo=\"ov\"", 59.5, 55, 59))
            .Str();
    table = ReplaceFirst(table, L"<D K=\"kOvenOpening\"/>",
                         L"<D D=\"V\"><D K=\"kDrawer\" Z=\"10cm\"/><D K=\"kOvenOpening\" Z=\"60cm\"/>"
                         L"<D K=\"kDrawer\"/></D>");
    bool built = false;
    auto unit = Build(CString(table.c_str()), &built);
    ASSERT_TRUE(built);
    ASSERT_EQ(unit->GetAppliances().size(), 1u);
    EXPECT_EQ(unit->GetDoorItems().size(), 2u) << "the two drawers";
    const CAppliance& oven = *unit->GetAppliances()[0];
    // Elevation 10 (the opening's bottom), height 70 − 10 = 60, the front 60 less 2 mm.
    EXPECT_NEAR(oven.m_dElevation, 10.0, 1e-4);
    EXPECT_NEAR(oven.m_dZ, 60.0, 1e-4);
    EXPECT_NEAR(oven.m_dX, 59.8, 1e-4);
    const CBox box = BoxOf(oven);
    EXPECT_NEAR(std::min(box.minY, box.maxY), 10.0f, 1e-3f);
    EXPECT_NEAR(std::max(box.minY, box.maxY), 70.0f, 1e-3f);
}

TEST_F(UnitAppliances, AFridgeInItsOpeningIsNotPlacedAgain)
{
    bool built = false;
    auto unit = Build(OpeningTable(L"kFridgeOpening",
                                   Tab(L"kFridge", L"", L"ID=\"FR\" Photo=\"fr\"", 56, 55, 80)),
                      &built);
    ASSERT_TRUE(built);
    ASSERT_EQ(unit->GetAppliances().size(), 1u);
    EXPECT_NE(unit->m_strTable.Str().find(L"kDFridge=\"1\""), std::wstring::npos);

    const struct
    {
        const char* why;
        CString table;
    } empty[] = {
        {"no oven tab", OpeningTable(L"kOvenOpening", Tab(L"kHob", L"", L"Photo=\"h\"", 60, 50, 5))},
        {"oven switched off",
         OpeningTable(L"kOvenOpening", Tab(L"kOven", L"bUse=\"0\"", L"Photo=\"ov\"", 60, 55, 60))},
    };
    for (const auto& c : empty)
    {
        auto none = Build(c.table, &built);
        ASSERT_TRUE(built) << c.why;
        EXPECT_TRUE(none->GetAppliances().empty()) << c.why;
    }
}
} // namespace
