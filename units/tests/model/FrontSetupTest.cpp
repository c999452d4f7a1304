// The front set-up over laid-out door combinations: kinds, records, gaps, hinge sides, handles.
// Drawing units are centimetres, so "60cm" reads as 60.
#include "TableTestDocument.h"

#include "model/FrontSetup.h"
#include "param/FrontLayout.h"
#include "param/ItemD.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace
{
// A door combination laid out over width × height, and the set-up's records for it. The
// definitions are the unit's "kDoor" items; the handles the "HandleCatalog" items.
struct CLaidOut
{
    CXML3DTabCabinet table;
    C3DDoorSetup setup;
    CString before; // the table's text before the layout

    CLaidOut(const std::string& combination, double width, double height, bool hingeLeft = true,
             const std::string& definitions = "", const std::string& handles = "")
    {
        const std::string xml = "<Root><C>" + combination + "</C><Defs>" + definitions +
                                "</Defs><Handles>" + handles + "</Handles></Root>";
        EXPECT_TRUE(table.LoadFromUTF8(xml.c_str()));
        before = table.GetXML();
        CXMLItem* root = table.FindRoot();
        CXMLItem* c = root->FindChildList(L"C")->GetHead();
        CXMLDataList* items = c->FindChildList(L"D");
        const CXMLDataList* vars = c->FindChildList(L"Var");
        DistributeItemSizes(items, COrnelUnit(CString(L"0cm")), COrnelUnit(CString(L"0cm")),
                            COrnelUnit(width, 0), COrnelUnit(height, 0), vars);
        setup.SetRecordCount(0);
        setup.ReadParameters(vars);
        CXMLItem* defs = root->FindChildList(L"Defs")->GetHead();
        CXMLItem* hs = root->FindChildList(L"Handles")->GetHead();
        setup.FrontList = setup.ParameterList = defs->FindChildList(L"I");
        setup.HandleList = hs->FindChildList(L"I");
        setup.LayoutFronts(items, hingeLeft);
    }
    const FrontRecord& operator[](int i) const { return setup.GetRecord(i); }
    int count() const { return setup.GetRecordCount(); }
};

const char* kDoorDef = R"(<I K="kDoor" PHOTO="p" IDH="H1"/>)";
} // namespace

TEST(FrontKinds, NamesAndCodes)
{
    const struct
    {
        const wchar_t* name;
        int code;
    } cases[] = {
        {L"kDoor", 0}, {L"KDOOR", 0}, {L"kDrawer", 2}, {L"kSidePanel", 18},
        {L"kWashMachineOpening", 23}, {L"kWashingMachineOpening", 23},
        {L"kGlassDoorDeca", 35}, {L"kUnknown", 99}, {L"", 99}, {L"kOvenPlace", 99},
        {L"kFridgePlace", 99}, {L"kDoor ", 99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FrontKindFromName(CString(c.name)), c.code) << CString(c.name).Str().size();
    // Every named code reads back to itself; 29, 36..98, negative and 100 have no name.
    for (int code = -2; code <= 101; ++code)
    {
        const CString name = FrontKindToName(code);
        const bool named = (code >= 0 && code <= 35 && code != 29) || code == 99;
        EXPECT_EQ(!name.IsEmpty(), named) << code;
        if (named)
        {
            EXPECT_EQ(FrontKindFromName(name), code) << code;
        }
    }
    EXPECT_EQ(FrontKindToName(23), L"kWashMachineOpening");
    EXPECT_EQ(FrontKindToName(29), L"");
    for (int code : {5, 6, 7, 8, 22, 23})
        EXPECT_TRUE(IsApplianceOpening(code)) << code;
    for (int code : {0, 2, 4, 9, 18, 21, 24, 99})
        EXPECT_FALSE(IsApplianceOpening(code)) << code;
}

TEST(FrontSetup, TwoDoorsSideBySideHingeOutwards)
{
    CLaidOut f(R"(<D K="kDoor" Qty="2" QD="H" HPos="TA"/>)", 60, 72, true, kDoorDef);
    ASSERT_EQ(f.count(), 2);
    // Half of 60 each: 0..30 and 30..60.
    EXPECT_DOUBLE_EQ(f[0].Corners[0].x, 0);
    EXPECT_DOUBLE_EQ(f[0].Corners[1].x, 30);
    EXPECT_DOUBLE_EQ(f[1].Corners[0].x, 30);
    EXPECT_DOUBLE_EQ(f[1].Corners[2].x, 60);
    EXPECT_DOUBLE_EQ(f[1].Corners[2].z, 72);
    EXPECT_DOUBLE_EQ(f[1].Corners[3].x, 30);
    EXPECT_EQ(f[0].Kind, 0);
    EXPECT_EQ(f[0].HingeSide, 0);
    EXPECT_EQ(f[1].HingeSide, 1);
    ASSERT_EQ(f[0].HandleCount(), 1);
    ASSERT_EQ(f[1].HandleCount(), 1);
    EXPECT_EQ(f[0].Handles[0].PositionCode, 12) << "left door: handle at its right edge";
    EXPECT_EQ(f[1].Handles[0].PositionCode, 10) << "right door: handle at its left edge";
}

TEST(FrontSetup, GapsBetweenAndAroundPieces)
{
    CLaidOut f(R"(<Var Name="Gap" Value="3"/><Var Name="GapCenter" Value="4"/>
<D K="kDoor" Qty="3" QD="H"/>)", 90, 72);
    ASSERT_EQ(f.count(), 3);
    const double expected[3][2] = {{3, 2}, {2, 2}, {2, 3}};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_DOUBLE_EQ(f[i].GapLeft, expected[i][0]) << i;
        EXPECT_DOUBLE_EQ(f[i].GapRight, expected[i][1]) << i;
        EXPECT_DOUBLE_EQ(f[i].GapBottom, 3) << i;
        EXPECT_DOUBLE_EQ(f[i].GapTop, 3) << i;
        EXPECT_EQ(f[i].Kind, 99) << "no definitions given";
    }
    // Stacked: the gaps before and after go to bottom and top.
    CLaidOut v(R"(<Var Name="Gap" Value="3"/><Var Name="GapCenter" Value="4"/>
<D K="kDrawer" Qty="2"/>)", 60, 40);
    ASSERT_EQ(v.count(), 2);
    EXPECT_DOUBLE_EQ(v[0].GapBottom, 3);
    EXPECT_DOUBLE_EQ(v[0].GapTop, 2);
    EXPECT_DOUBLE_EQ(v[1].GapBottom, 2);
    EXPECT_DOUBLE_EQ(v[1].Corners[0].z, 20);
    EXPECT_DOUBLE_EQ(v[0].GapLeft, 3);
}

TEST(FrontSetup, HingeSides)
{
    const struct
    {
        const char* combination;
        bool hingeLeft;
        int hinge;
    } cases[] = {
        {R"(<D K="kDoor" HPos="TA"/>)", true, 0},
        {R"(<D K="kDoor" HPos="TA"/>)", false, 1},
        {R"(<D K="kDoor" HPos="TR"/>)", true, 1},
        {R"(<D K="kDoor" HPos="TL"/>)", false, 0},
        {R"(<D K="kDoor" HPos="TC"/>)", true, 2},
        {R"(<D K="kDoor" HPos="TR" RL="0"/>)", true, 2},
        {R"(<D K="kDoor" HPos="T"/>)", false, 0},   // no second character: not read past
        {R"(<D K="kDoor"/>)", false, 0},
    };
    for (const auto& c : cases)
    {
        CLaidOut f(c.combination, 60, 72, c.hingeLeft);
        ASSERT_EQ(f.count(), 1) << c.combination;
        EXPECT_EQ(f[0].HingeSide, c.hinge) << c.combination;
    }
    CLaidOut pair(R"(<D K="kDoor" Qty="2" QD="H" HPos="TR" RL="0"/>)", 60, 72);
    EXPECT_EQ(pair[0].HingeSide, 2);
    EXPECT_EQ(pair[1].HingeSide, 2);
}

// The one reader of "HPos": the first character the row, the second the hinge (and the half
// after an "M"), the last the column, without regard to case; a letter it does not know reads
// as the bottom row, the right column and the left hinge, as the catalogs have always had it.
TEST(FrontSetup, HandlePositionTexts)
{
    using Row = EHandleRow;
    using Column = EHandleColumn;
    using Hinge = EHingeChoice;
    const struct
    {
        const char* text;
        bool none;
        Row row;
        Column column;
        Hinge hinge;
    } cases[] = {
        {"TA", false, Row::kTop, Column::kAuto, Hinge::kAuto},
        {"ta", false, Row::kTop, Column::kAuto, Hinge::kAuto},
        {"BA", false, Row::kBottom, Column::kAuto, Hinge::kAuto},
        {"BR", false, Row::kBottom, Column::kRight, Hinge::kRight},
        {"TL", false, Row::kTop, Column::kLeft, Hinge::kLeft},
        {"CC", false, Row::kCentre, Column::kCentre, Hinge::kCentred},
        {"MTR", false, Row::kUpperMiddle, Column::kRight, Hinge::kLeft},
        {"mbl", false, Row::kLowerMiddle, Column::kLeft, Hinge::kLeft},
        {"TAC", false, Row::kTop, Column::kCentre, Hinge::kAuto},
        // One character is the first and the last; there is no second.
        {"T", false, Row::kTop, Column::kRight, Hinge::kLeft},
        {"M", false, Row::kLowerMiddle, Column::kRight, Hinge::kLeft},
        {"C", false, Row::kCentre, Column::kCentre, Hinge::kLeft},
        // Letters no position has.
        {"XYZ", false, Row::kBottom, Column::kRight, Hinge::kLeft},
        {"1", false, Row::kBottom, Column::kRight, Hinge::kLeft},
        // No handle; the hinge is read all the same.
        {"NO", true, Row::kBottom, Column::kRight, Hinge::kLeft},
        {"No", true, Row::kBottom, Column::kRight, Hinge::kLeft},
        {"", true, Row::kBottom, Column::kRight, Hinge::kLeft},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        const SHandlePosition place = ReadHandlePosition(CString(c.text));
        EXPECT_EQ(place.none, c.none);
        EXPECT_EQ(place.row, c.row);
        EXPECT_EQ(place.column, c.column);
        EXPECT_EQ(place.hinge, c.hinge);
    }
}

TEST(FrontSetup, QuantityReadsAsAtLeastOneAndIsCutToCentimetrePieces)
{
    for (const char* qty : {"0", "-3", "abc", ""})
    {
        CLaidOut f(std::string(R"(<D K="kDoor" QD="H" Qty=")") + qty + "\"/>", 60, 72);
        EXPECT_EQ(f.count(), 1) << qty;
        EXPECT_DOUBLE_EQ(f[0].Corners[1].x, 60) << qty;
        EXPECT_EQ(f.setup.GetNotes().GetSize(), 0) << qty;
    }
    // 2000000000 pieces on 60 cm: cut to 60 pieces of 1 cm, and noted.
    CLaidOut f(R"(<D K="kDoor" QD="H" Qty="2000000000"/>)", 60, 72);
    EXPECT_EQ(f.count(), 60);
    EXPECT_DOUBLE_EQ(f[59].Corners[1].x, 60);
    EXPECT_EQ(f.setup.GetNotes().GetSize(), 1);
}

TEST(FrontSetup, ItemsWithoutKindLayOutTheirChildren)
{
    // A 72 high region stacked: a 14 drawer, a 28 drawer, the rest (30) a third one.
    CLaidOut f(R"(<D D="V"><D K="kDrawer" Z="14cm"/><D K="kDrawer" Z="28cm"/><D K="kDrawer"/></D>)",
               60, 72, true, R"(<I K="kDrawer"/>)");
    ASSERT_EQ(f.count(), 3);
    const double bottom[3] = {0, 14, 42}, top[3] = {14, 42, 72};
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_DOUBLE_EQ(f[i].Corners[0].z, bottom[i]) << i;
        EXPECT_DOUBLE_EQ(f[i].Corners[3].z, top[i]) << i;
        EXPECT_DOUBLE_EQ(f[i].Corners[1].x, 60) << i;
        EXPECT_EQ(f[i].Kind, 2) << i;
    }
}

TEST(FrontSetup, OverlaysWidenThePieceAndDeepTreesStop)
{
    CLaidOut f(R"(<D K="kDoor"/>)", 60, 72, true,
               R"(<I K="kDoor"><Var Name="Overlay" Value="1cm"/><Var Name="Inset" Value="0.5cm"/></I>)");
    ASSERT_EQ(f.count(), 1);
    // Overlay 1 on each side: from (-1, -1) to (61, 73).
    EXPECT_DOUBLE_EQ(f[0].Corners[0].x, -1);
    EXPECT_DOUBLE_EQ(f[0].Corners[0].z, -1);
    EXPECT_DOUBLE_EQ(f[0].Corners[2].x, 61);
    EXPECT_DOUBLE_EQ(f[0].Corners[2].z, 73);
    EXPECT_DOUBLE_EQ(f[0].Overlay, 1);
    EXPECT_DOUBLE_EQ(f[0].Inset, 0.5);

    std::string deep;
    for (int i = 0; i < 40; ++i)
        deep += R"(<D K="kDoor">)";
    for (int i = 0; i < 40; ++i)
        deep += "</D>";
    CLaidOut d(deep, 60, 72);
    EXPECT_EQ(d.count(), 32) << "32 levels walked, the deeper ones left out";
    EXPECT_EQ(d.setup.GetNotes().GetSize(), 1);
}

TEST(FrontHandles, PlacesByPositionAndOrientation)
{
    const struct
    {
        const char* name;
        const char* attributes;
        int handles;
        double x, z, xLen, zLen;
        bool vertical, left, down;
        int code;
    } cases[] = {
        // Without handle item: 8 × 2. "BR" horizontal: anchor (W, 2) on 60 × 72.
        {"BR horizontal", R"(HPos="BR" HSPin="H")", 1, 60, 2, 8, 2, false, true, true, 52},
        // Empty HSPin: vertical, X and Z exchange: 2 wide, 8 high; anchor (60, 8).
        {"BR vertical", R"(HPos="BR")", 1, 60, 8, 2, 8, true, true, true, 52},
        // "TL": z = 72 - 8 = 64, x = 0.
        {"TL vertical", R"(HPos="TL")", 1, 0, 64, 2, 8, true, false, false, 10},
        // "CC" horizontal: z = 36 - 1 = 35, x = 30 - 4 = 26.
        {"CC horizontal", R"(HPos="CC" HSPin="h")", 1, 26, 35, 8, 2, false, false, false, 31},
        // "MT": z = 54 - 4 = 50; "M" otherwise: z = 4 + 18 = 22, extending down.
        {"MT", R"(HPos="MTR")", 1, 60, 50, 2, 8, true, true, false, 22},
        {"MB", R"(HPos="MBR")", 1, 60, 22, 2, 8, true, true, true, 42},
        // One character: v = "T", m and h absent (right).
        {"T alone", R"(HPos="T")", 1, 60, 64, 2, 8, true, true, false, 12},
        // Offsets from HPosX / HPosZ: "TR" horizontal with 3 and 4: x = 57, z = 72 - 2 - 4.
        {"offsets", R"(HPos="TR" HSPin="H" HPosX="1+2" HPosZ="4cm")", 1, 57, 66, 8, 2, false,
         true, false, 12},
        {"NO", R"(HPos="NO")", 0, 0, 0, 0, 0, false, false, false, 0},
        {"no", R"(HPos="no")", 0, 0, 0, 0, 0, false, false, false, 0},
        {"empty", R"(HPos="")", 0, 0, 0, 0, 0, false, false, false, 0},
        // Pull-out: hinged left (handle right), a second one on the left at x = 0.
        {"pull-out", R"(HPos="BA" HSPin="H" Pullout="1")", 2, 60, 2, 8, 2, false, true, true,
         52},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLaidOut f(std::string(R"(<D K="kDoor" )") + c.attributes + "/>", 60, 72, true);
        ASSERT_EQ(f.count(), 1);
        ASSERT_EQ(f[0].HandleCount(), c.handles);
        if (!c.handles)
            continue;
        const HandleRecord& h = f[0].Handles[0];
        EXPECT_DOUBLE_EQ(h.Corners[0].x, c.x);
        EXPECT_DOUBLE_EQ(h.Corners[0].z, c.z);
        EXPECT_DOUBLE_EQ(std::abs(h.Corners[1].x - h.Corners[0].x), c.xLen);
        EXPECT_DOUBLE_EQ(std::abs(h.Corners[3].z - h.Corners[0].z), c.zLen);
        EXPECT_EQ(h.Vertical, c.vertical);
        EXPECT_EQ(h.ExtendsLeft, c.left);
        EXPECT_EQ(h.ExtendsDown, c.down);
        EXPECT_EQ(h.PositionCode, c.code);
        // Corners run from the anchor along the reversed axes.
        EXPECT_DOUBLE_EQ(h.Corners[1].x, c.x + (c.left ? -c.xLen : c.xLen));
        EXPECT_DOUBLE_EQ(h.Corners[3].z, c.z + (c.down ? -c.zLen : c.zLen));
        if (c.handles == 2)
        {
            EXPECT_DOUBLE_EQ(f[0].Handles[1].Corners[0].x, 0);
            EXPECT_FALSE(f[0].Handles[1].ExtendsLeft);
            EXPECT_DOUBLE_EQ(f[0].Handles[1].Corners[0].z, c.z);
        }
    }
}

TEST(FrontHandles, OffsetThatDoesNotEvaluateReadsAsZeroAndIsNotedOnce)
{
    CLaidOut f(R"(<D K="kDoor" Qty="2" QD="H" HPos="TR" HSPin="H" HPosX="nothing*2"/>)", 60, 72);
    ASSERT_EQ(f.count(), 2);
    EXPECT_DOUBLE_EQ(f[0].Handles[0].Corners[0].x, 30);
    EXPECT_DOUBLE_EQ(f[1].Handles[0].Corners[0].x, 60);
    EXPECT_EQ(f.setup.GetNotes().GetSize(), 1);
}

TEST(FrontHandles, HandleItemSizesHolesAndBarVariants)
{
    // A 12 × 1.5 handle with holes 1 from its ends, hung horizontally at the top right, its
    // hole 3 from the right edge: x = 60 - 3 + 1 (outwards, it extends left), z = 72 - 1.5.
    const char* knob = R"(<I ID="H1" DWG="knob" GR="H" FA="1"><Var Name="X" Value="12cm"/>
<Var Name="Z" Value="1.5cm"/><Var Name="HoleX" Value="1cm"/></I>)";
    CLaidOut f(R"(<D K="kDoor" HPos="TR" HSPin="H" HPosX="3cm"/>)", 60, 72, true, kDoorDef, knob);
    ASSERT_EQ(f[0].HandleCount(), 1);
    EXPECT_DOUBLE_EQ(f[0].Handles[0].Corners[0].x, 58);
    EXPECT_DOUBLE_EQ(f[0].Handles[0].Corners[0].z, 70.5);
    EXPECT_DOUBLE_EQ(f[0].Handles[0].Corners[0].x - f[0].Handles[0].Corners[1].x, 12);
    EXPECT_EQ(f[0].Handles[0].Block, L"knob");

    // A handle item without Vars: size 0.
    CLaidOut bare(R"(<D K="kDoor" HPos="TR" HSPin="H"/>)", 60, 72, true, kDoorDef,
                  R"(<I ID="H1" DWG="knob"/>)");
    EXPECT_DOUBLE_EQ(bare[0].Handles[0].Corners[1].x, bare[0].Handles[0].Corners[0].x);

    // A bar handle spans the piece: horizontal length W + 2·HoleX − 2·Offset, then takes the
    // shortest variant that reaches it. 50 → 60 cm; 100 → 90 cm (none reaches: the longest).
    const char* bar = R"(<I ID="H1" DWG="*" Offset="0cm"><Var Name="X" Value="1cm"/>
<Var Name="Z" Value="1cm"/><To X="30cm" DWG="bar30" XPRM="a"/><To X="60cm" DWG="bar60" XPRM="b"/>
<To X="90cm" DWG="bar90" XPRM="c"/></I>)";
    const struct
    {
        double width;
        const wchar_t* block;
        const wchar_t* xprm;
        double drawn; // the variant's length, never beyond the bar's own
    } bars[] = {{50, L"bar60", L"b", 50}, {100, L"bar90", L"c", 90}, {30, L"bar30", L"a", 30},
                {60, L"bar60", L"b", 60}};
    for (const auto& b : bars)
    {
        CLaidOut g(R"(<D K="kDoor" HPos="TC" HSPin="H"/>)", b.width, 72, true, kDoorDef, bar);
        ASSERT_EQ(g[0].HandleCount(), 1) << b.width;
        const HandleRecord& h = g[0].Handles[0];
        EXPECT_DOUBLE_EQ(std::abs(h.Corners[1].x - h.Corners[0].x), b.width) << b.width;
        EXPECT_EQ(h.Block, b.block) << b.width;
        EXPECT_EQ(h.Xprm, b.xprm) << b.width;
        EXPECT_DOUBLE_EQ(h.BlockLength, b.drawn) << b.width;
        // The shared handle item, and the whole table, keep their text.
        CXMLItem* item = g.setup.HandleList->GetHead();
        EXPECT_EQ(item->GetAttribute(L"DWG"), L"*");
        EXPECT_EQ(item->GetAttribute(L"XPRM"), L"");
        EXPECT_EQ(item->GetAttribute(L"Type"), L"");
        EXPECT_EQ(g.table.GetXML(), g.before);
    }
    // A bar of no length (a 4 cm piece less the offsets of 2 at either end): no block, not
    // one drawn at the item's own size.
    std::string offsetBar = bar;
    offsetBar.replace(offsetBar.find("Offset=\"0cm\""), 12, "Offset=\"2cm\"");
    CLaidOut narrow(R"(<D K="kDoor" HPos="TC" HSPin="H"/>)", 4, 72, true, kDoorDef, offsetBar);
    ASSERT_EQ(narrow[0].HandleCount(), 1);
    EXPECT_EQ(narrow[0].Handles[0].Block, L"");
    // Without "To" children: no block.
    CLaidOut none(R"(<D K="kDoor" HPos="TC" HSPin="H"/>)", 50, 72, true, kDoorDef,
                  R"(<I ID="H1" DWG="*"/>)");
    EXPECT_EQ(none[0].Handles[0].Block, L"");
    // Variants of no length (0, negative, not a length) reach nothing and are no longest one.
    CLaidOut nothing(R"(<D K="kDoor" HPos="TC" HSPin="H"/>)", 50, 72, true, kDoorDef,
                     R"(<I ID="H1" DWG="*"><To X="0cm" DWG="a"/><To X="-5cm" DWG="b"/><To X="x" DWG="c"/></I>)");
    EXPECT_EQ(nothing[0].Handles[0].Block, L"");
    // Two pieces of different widths each get their own variant.
    CLaidOut two(R"(<D D="H"><D K="kDoor" X="25cm" HPos="TC" HSPin="H"/><D K="kDoor" HPos="TC" HSPin="H"/></D>)",
                 100, 72, true, kDoorDef, bar);
    ASSERT_EQ(two.count(), 2);
    EXPECT_EQ(two[0].Handles[0].Block, L"bar30");
    EXPECT_EQ(two[1].Handles[0].Block, L"bar90");
}

// A handle stands on its piece's face (the piece within its gaps of 0.2) at the top as at the
// bottom. The 16 × 1.2 handle has its holes 1.6 from its ends; upright (the default) it is
// 1.2 wide and 16 high, lying ("HSPin" "H") 16 wide and 1.2 high. Hinged left, "A" puts it at
// the right. The offsets measure from the edge to the hole: with the kitchen's 3 and 4 the
// handle stands inside with margins the same at the top as at the bottom; a definition without
// offsets (as a style's may be) would stand the hole on the edge and the handle 1.6 past it,
// so the handle is moved in until its end meets the face's edge.
TEST(FrontHandles, AHandleStandsOnItsFaceAtTheTopAsAtTheBottom)
{
    const std::string handle = R"(<I ID="H1" DWG="pull"><Var Name="X" Value="16cm"/>
<Var Name="Z" Value="1.2cm"/><Var Name="HoleX" Value="1.6cm"/></I>)";
    // A bar spanning its piece, 2 in from the ends to its holes and reaching 3 beyond them:
    // W + 2·3 − 2·2 long, from 2 − 3 = −1 to W + 1, cut to the face.
    const std::string bar = R"(<I ID="H1" DWG="*" Offset="2cm"><Var Name="X" Value="30cm"/>
<Var Name="Z" Value="1.2cm"/><Var Name="HoleX" Value="3cm"/><To X="60cm" DWG="bar60"/></I>)";
    const std::string offsets =
        R"(<Var Name="Handle_Offset_X" Value="3cm"/><Var Name="Handle_Offset_Z" Value="4cm"/>)";
    const struct
    {
        const char* name;
        const char* kind;
        double width, height;
        const char* attributes;
        bool withOffsets;
        const std::string& item;
        double xFrom, xTo, zFrom, zTo;
    } cases[] = {
        // Door 30 × 72, face 0.2 to 29.8 and 0.2 to 71.8.
        // Upright, no offsets: z from 72 − 16 + 1.6 = 57.6 to 73.6 and from −1.6 to 14.4,
        // moved to end at 71.8 and start at 0.2; x from 30 − 1.2 to 30, moved to end at 29.8.
        {"door, top, upright", "kDoor", 30, 72, R"(HPos="TA")", false, handle, 28.6, 29.8, 55.8,
         71.8},
        {"door, bottom, upright", "kDoor", 30, 72, R"(HPos="BA")", false, handle, 28.6, 29.8,
         0.2, 16.2},
        // With offsets: z 72 − 16 − 4 + 1.6 = 53.6 to 69.6, and 4 − 1.6 = 2.4 to 18.4;
        // x 30 − 3 = 27 back to 25.8. Margins of 2.2 to the face, top and bottom alike.
        {"door, top, upright, offsets", "kDoor", 30, 72, R"(HPos="TA")", true, handle, 25.8, 27,
         53.6, 69.6},
        {"door, bottom, upright, offsets", "kDoor", 30, 72, R"(HPos="BA")", true, handle, 25.8, 27,
         2.4, 18.4},
        // Lying, no offsets: x from 30 + 1.6 − 16 = 15.6 to 31.6, moved to 13.8 to 29.8; z 70.8
        // to 72 and 0 to 1.2, moved to 70.6 to 71.8 and 0.2 to 1.4.
        {"door, top, lying", "kDoor", 30, 72, R"(HPos="TA" HSPin="H")", false, handle, 13.8,
         29.8, 70.6, 71.8},
        {"door, bottom, lying", "kDoor", 30, 72, R"(HPos="BA" HSPin="H")", false, handle, 13.8,
         29.8, 0.2, 1.4},
        // With offsets: x 30 − 3 + 1.6 = 28.6 back to 12.6; z 72 − 1.2 − 4 = 66.8 to 68, and 4
        // to 5.2.
        {"door, top, lying, offsets", "kDoor", 30, 72, R"(HPos="TA" HSPin="H")", true, handle,
         12.6, 28.6, 66.8, 68},
        {"door, bottom, lying, offsets", "kDoor", 30, 72, R"(HPos="BA" HSPin="H")", true, handle,
         12.6, 28.6, 4, 5.2},
        // Drawer 60 × 30, face 0.2 to 59.8 and 0.2 to 29.8. Upright, no offsets: z 30 − 16 +
        // 1.6 = 15.6 to 31.6, and −1.6 to 14.4.
        {"drawer, top, upright", "kDrawer", 60, 30, R"(HPos="TA")", false, handle, 58.6, 59.8,
         13.8, 29.8},
        {"drawer, bottom, upright", "kDrawer", 60, 30, R"(HPos="BA")", false, handle, 58.6, 59.8,
         0.2, 16.2},
        // Lying: x 60 + 1.6 − 16 = 45.6 to 61.6; z 28.8 to 30, and 0 to 1.2.
        {"drawer, top, lying", "kDrawer", 60, 30, R"(HPos="TA" HSPin="H")", false, handle, 43.8,
         59.8, 28.6, 29.8},
        {"drawer, bottom, lying", "kDrawer", 60, 30, R"(HPos="BA" HSPin="H")", false, handle,
         43.8, 59.8, 0.2, 1.4},
        // The bar lying across the drawer: −1 to 61, cut to the face.
        {"drawer, top, bar", "kDrawer", 60, 30, R"(HPos="TA" HSPin="H")", false, bar, 0.2, 59.8,
         28.6, 29.8},
        {"drawer, bottom, bar", "kDrawer", 60, 30, R"(HPos="BA" HSPin="H")", false, bar, 0.2,
         59.8, 0.2, 1.4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string definition = std::string(R"(<I K=")") + c.kind +
                                       R"(" IDH="H1"><Var Name="Gap" Value="0.2cm"/>)" +
                                       (c.withOffsets ? offsets : "") + "</I>";
        CLaidOut f(std::string(R"(<D K=")") + c.kind + "\" " + c.attributes + "/>", c.width,
                   c.height, true, definition, c.item);
        ASSERT_EQ(f.count(), 1);
        ASSERT_EQ(f[0].HandleCount(), 1);
        const HandleRecord& h = f[0].Handles[0];
        EXPECT_NEAR(std::min(h.Corners[0].x, h.Corners[1].x), c.xFrom, 1e-9);
        EXPECT_NEAR(std::max(h.Corners[0].x, h.Corners[1].x), c.xTo, 1e-9);
        EXPECT_NEAR(std::min(h.Corners[0].z, h.Corners[3].z), c.zFrom, 1e-9);
        EXPECT_NEAR(std::max(h.Corners[0].z, h.Corners[3].z), c.zTo, 1e-9);
    }
}

// A piece takes the handle its definition names by "IDH"; a definition naming none of the
// list (or nothing) takes none: its handle record names no block and has the 8 cm length of a
// handle without an item.
TEST(FrontHandles, PieceTakesTheHandleItsDefinitionNames)
{
    const std::string knob = R"(<I ID="K1" DWG="knob"><Var Name="X" Value="3cm"/></I>)";
    const std::string pull = R"(<I ID="P1" DWG="pull"><Var Name="X" Value="16cm"/></I>)";
    const struct
    {
        const char* name;
        const char* idh;
        std::string handles;
        const wchar_t* block;
        double length; // upright: the handle's height
    } cases[] = {
        {"names the second", "P1", knob + pull, L"pull", 16},
        {"names the first", "K1", knob + pull, L"knob", 3},
        {"named without regard to case", "p1", knob + pull, L"pull", 16},
        {"names the second, listed the other way", "K1", pull + knob, L"knob", 3},
        {"names none of the list", "X9", pull + knob, L"", 8},
        {"names nothing", "", knob + pull, L"", 8},
        {"one handle, not the one named", "X9", pull, L"", 8},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string definition =
            std::string(R"(<I K="kDoor" PHOTO="p" IDH=")") + c.idh + R"("/>)";
        CLaidOut f(R"(<D K="kDoor" HPos="TL"/>)", 60, 72, true, definition, c.handles);
        ASSERT_EQ(f[0].HandleCount(), 1);
        const HandleRecord& h = f[0].Handles[0];
        EXPECT_EQ(h.Block, c.block);
        EXPECT_DOUBLE_EQ(h.Corners[3].z - h.Corners[0].z, c.length);
    }
}

TEST(FrontSetup, RecordSlotsAreReusedWithoutOldHandles)
{
    CLaidOut f(R"(<D K="kDoor" Qty="2" QD="H" HPos="TA"/>)", 60, 72);
    ASSERT_EQ(f[0].HandleCount(), 1);
    f.setup.SetRecordCount(0);
    f.setup.AddFrontRecord({0, 0}, 10, 10, CString(L"kDoor"), 0, 0, 0, 0, 2, nullptr);
    EXPECT_EQ(f.setup.GetRecordCount(), 1);
    EXPECT_EQ(f[0].HandleCount(), 0);
    EXPECT_DOUBLE_EQ(f[0].Corners[2].x, 10);
}
