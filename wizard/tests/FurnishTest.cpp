// The furnishing engine on small buffers and rules written by hand: zones, stretches, the
// choice of how a stretch is filled, the filling, the corner test and the unit lists. All
// lengths in centimetres (the drawing unit of the tests), default preferences unless a test
// loads others; "g" is the spacing "Cabinet_Min_Distance" (0.01 cm).
#include "HandWorkedRooms.h"
#include "WizardTestSupport.h"

#include "model/AutoFurnish.h"
#include "model/FurnishSupport.h"
#include "model/WizardFurniture.h"
#include "units/OrnelUnit.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace
{
struct Wall
{
    const char* id;
    int vx, vy;
    double length;
    bool furnish;
};

using Piece = handworked::SPlaced;
using handworked::Pieces;

std::string Num(double v)
{
    std::ostringstream out;
    out << v;
    return out.str();
}

// The test rules: base 60, 40 and a 20 filler; wall 60, 40 and a 20 filler; the "T" rule
// "TT"; a base style "SB" and a wall style "SW"; panels when asked for.
std::string Rules(const std::string& extraUnits = "")
{
    return "<Root><Manufacturer Name=\"Test\" File=\"test.xml\" Path=\"Test\"><Furn>" +
           std::string(handworked::kRuleUnits) + extraUnits + "</Furn></Manufacturer></Root>";
}

class FurnishTest : public CWizardTest
{
protected:
    // Page 0 rule choices, page 1 profile, page 2 walls, page 4 openings, page 5 elements.
    void Load(const std::vector<Wall>& walls, const std::string& openings = "",
              const std::string& elements = "", const std::string& units = "",
              const std::string& rules = "")
    {
        std::string points, page2;
        for (const Wall& w : walls)
        {
            points += Point(w.id, w.vx, w.vy, (Num(w.length) + "cm").c_str());
            page2 += std::string("<I Id=\"") + w.id + "\" Length=\"" + Num(w.length) +
                     "cm\" AutoFurnish=\"" + (w.furnish ? "1" : "0") + "\" VX=\"" +
                     std::to_string(w.vx) + "\" VY=\"" + std::to_string(w.vy) +
                     "\" Visible=\"On\"/>";
        }
        const std::string page0 = rules.empty() ? "<I IDR=\"T\" ID=\"TT\"/>"
                                                  "<I IDR=\"S\" ID=\"SB\" WallUnit=\"0\"/>"
                                                  "<I IDR=\"SW\" ID=\"SW\" WallUnit=\"1\"/>"
                                                : rules;
        const std::string text =
            "<Root><P N=\"0\">" + page0 + "</P><P N=\"1\"><I Architecture=\"0\">" +
            Profile(points) + "</I></P><P N=\"2\">" + page2 + "</P><P N=\"4\">" + openings +
            "</P><P N=\"5\"><I File=\"test.xml\" Path=\"Test\">" + elements + units +
            "</I></P></Root>";
        ASSERT_TRUE(m_Buffer.LoadFromUTF8(text.c_str())) << text;
    }
    void LoadRules(const std::string& text) { ASSERT_TRUE(m_Rules.LoadFromUTF8(text.c_str())); }

    std::vector<Piece> Placed()
    {
        std::vector<Piece> pieces;
        for (const CXMLItem* unit : furnish::Items(m_Buffer.GetFurnitureChildList(L"I", false)))
            pieces.push_back({ToUtf8((unit->GetAttribute(L"K").Str())),
                              ToUtf8((unit->GetAttribute(L"Wall").Str())),
                              ToUtf8((unit->GetAttribute(L"WallUnit").Str())),
                              furnish::Length(unit, L"Left"), furnish::Length(unit, L"Width"),
                              unit->GetAttribute(L"Depth").IsEmpty() ? 56.0
                                                                     : furnish::Length(unit, L"Depth")});
        return pieces;
    }
    std::string BufferText()
    {
        CString text;
        m_Buffer.GetXMLText(text);
        return ToUtf8(text.Str());
    }
    CAutoFurnish Engine()
    {
        CAutoFurnish engine(&m_Buffer);
        engine.SetRules(&m_Rules);
        return engine;
    }

    CXMLWizardBuffer m_Buffer;
    CXMLWizardFurniture m_Rules;
};

// The rectangle walked (1,0), (0,−1), (−1,0), (0,1): every corner is shared.
std::vector<Wall> RoomRectangle(double a, double b, bool furnishAll)
{
    return {{"A", 1, 0, a, true},
            {"B", 0, -1, b, furnishAll},
            {"C", -1, 0, a, furnishAll},
            {"D", 0, 1, b, furnishAll}};
}
} // namespace

// The rectangle with a window (HandWorkedRooms.h has the working).
TEST_F(FurnishTest, RectangleWithWindowIsFurnishedAsWorkedByHand)
{
    Load(RoomRectangle(300, 250, false),
         "<I Type=\"Window\" Wall=\"A\" Left=\"100cm\" Width=\"100cm\" IsValid=\"1\"/>");
    LoadRules(Rules());
    Engine().Furnish();
    EXPECT_EQ(Placed(), Pieces(handworked::kRectangleWithWindow));
}

// The rectangle with a door and base end panels of 2 (HandWorkedRooms.h has the working).
TEST_F(FurnishTest, DoorWithEndPanelsIsFurnishedAsWorkedByHand)
{
    Load(RoomRectangle(300, 250, false),
         "<I Type=\"Door\" Wall=\"A\" Left=\"100cm\" Width=\"80cm\" IsValid=\"1\"/>");
    LoadRules(Rules("<I K=\"kFinish\" WallUnit=\"0\" IDR_S=\"SB\" LeftUnit=\"1\"><I Width=\"2cm\"/></I>"
                    "<I K=\"kFinish\" WallUnit=\"0\" IDR_S=\"SB\" LeftUnit=\"0\"><I Width=\"2cm\"/></I>"));
    Engine().Furnish();
    EXPECT_EQ(Placed(), Pieces(handworked::kRectangleWithDoorAndPanels));
}

// An open L: A 200 in (1, 0), B 150 in (0, −1), a base corner unit 90 × 90 from A to B.
// Base A: corner zone 110–200; stretch 0–109.99 (Open, Corner) from the right: 60 at 49.99,
//   x1 = 49.98; 40 at 9.98, x1 = 9.97; the filler at 0 cut to 9.97.
// Base B: corner zone 0–90; stretch 90.01–150 (Corner, Open) from the left: 60 would end at
//   150.01; 40@90.01, x0 = 130.02; the filler cut to 150 − 130.02 = 19.98.
// Wall A: 0–200 (Open, Wall) from the right: 60 at 140, 79.99, 19.98; the filler at 0 cut to
//   19.97.
// Wall B: 0–150 (Wall, Open) from the left; A's wall unit 140–200 stands in A's last 35 (the
//   new unit's depth), so the corner test refuses the 60 and moves the start to its depth
//   35 + 0.01; the next, narrower unit goes from there: 40@35.01, 40@75.02 (x0 115.03; the
//   next would end at 155.03); the filler fits whole: 20@115.03.
TEST_F(FurnishTest, LWithCornerUnitIsFurnishedAsWorkedByHand)
{
    Load({{"A", 1, 0, 200, true}, {"B", 0, -1, 150, true}}, "",
         "<A Type=\"Corner\" WallUnit=\"0\" Wall1=\"A\" Wall2=\"B\" Width=\"90cm\" Width2=\"90cm\"/>");
    LoadRules(Rules());
    Engine().Furnish();
    const std::vector<Piece> expected = {
        {"kBase", "A", "0", 49.99, 60, 56},  {"kBase", "A", "0", 9.98, 40, 56},
        {"kFiller", "A", "0", 0, 9.97},      {"kBase", "B", "0", 90.01, 40, 56},
        {"kFiller", "B", "0", 130.02, 19.98},
        {"kWall", "A", "1", 140, 60, 35},    {"kWall", "A", "1", 79.99, 60, 35},
        {"kWall", "A", "1", 19.98, 60, 35},  {"kFiller", "A", "1", 0, 19.97},
        {"kWall", "B", "1", 35.01, 40, 35},  {"kWall", "B", "1", 75.02, 40, 35},
        {"kFiller", "B", "1", 115.03, 20},
    };
    EXPECT_EQ(Placed(), expected);
}

// Equal input gives equal buffer text, run after run.
TEST_F(FurnishTest, EqualInputGivesEqualText)
{
    std::string first;
    for (int run = 0; run < 2; ++run)
    {
        Load(RoomRectangle(410, 330, true),
             "<I Type=\"Door\" Wall=\"B\" Left=\"40cm\" Width=\"80cm\" IsValid=\"1\"/>",
             "<A Type=\"Refrigerator\" Wall=\"C\" Left=\"100cm\" Width=\"60cm\" Depth=\"60cm\"/>");
        LoadRules(Rules());
        Engine().Furnish();
        if (run == 0)
            first = BufferText();
        else
            EXPECT_EQ(BufferText(), first);
    }
    EXPECT_NE(first.find("kBase"), std::string::npos);
}

TEST_F(FurnishTest, SortByLengthIsStableAndKeepsNonPositiveWidthsAhead)
{
    struct Case
    {
        std::vector<const wchar_t*> values;
        bool descending;
        std::vector<int> order; // original indices
    };
    const Case cases[] = {
        {{L"60cm", L"40cm", L"60cm", L"80cm"}, true, {3, 0, 2, 1}},
        {{L"30cm", L"0cm", L"-10cm"}, false, {2, 1, 0}},
        {{L"60cm", L"0cm", L"80cm"}, true, {1, 2, 0}},
        {{L"0.6m", L"50cm", L"600mm"}, true, {0, 2, 1}},
    };
    for (const Case& c : cases)
    {
        CXMLDataList list;
        for (std::size_t i = 0; i < c.values.size(); ++i)
        {
            CXMLItem* item = furnish::AppendItem(&list);
            item->SetAttribute(L"Width", c.values[i]);
            item->SetAttribute(L"N", std::to_wstring(i).c_str());
        }
        SortItemsByLength(&list, L"Width", c.descending);
        std::vector<int> order;
        for (const CXMLItem* item : furnish::Items(&list))
            order.push_back(std::stoi(ToUtf8(item->GetAttribute(L"N").Str())));
        EXPECT_EQ(order, c.order);
    }
}

// Zones of wall A (300 cm) of the rectangle, by pass; Left and Width read back in cm.
TEST_F(FurnishTest, BlockedZonesByKindAndPass)
{
    struct Case
    {
        const char* name;
        std::string openings, elements, units;
        int pass;
        std::vector<std::pair<double, double>> zones; // left, width
        std::vector<std::string> types;
    };
    const Case cases[] = {
        {"door 100/80: margin 10 each side", "<I Type=\"Door\" Wall=\"A\" Left=\"100cm\" Width=\"80cm\"/>",
         "", "", 0, {{90, 100}}, {"Door_Window"}},
        {"door at 0: from 0, one margin", "<I Type=\"Door\" Wall=\"A\" Left=\"0cm\" Width=\"80cm\"/>",
         "", "", 0, {{0, 90}}, {"Door_Window"}},
        {"door at 5: starts at -5", "<I Type=\"Door\" Wall=\"A\" Left=\"5cm\" Width=\"80cm\"/>", "",
         "", 0, {{-5, 100}}, {"Door_Window"}},
        {"window: base pass nothing", "<I Type=\"Window\" Wall=\"A\" Left=\"100cm\" Width=\"80cm\"/>",
         "", "", 0, {}, {}},
        {"window: wall pass", "<I Type=\"Window\" Wall=\"A\" Left=\"100cm\" Width=\"80cm\"/>", "", "",
         1, {{90, 100}}, {"Door_Window"}},
        {"hood base pass nothing", "", "<A Type=\"Hood\" Wall=\"A\" Left=\"50cm\" Width=\"60cm\"/>", "",
         0, {}, {}},
        {"hood wall pass", "", "<A Type=\"Hood\" Wall=\"A\" Left=\"50cm\" Width=\"60cm\"/>", "", 1,
         {{50, 60}}, {"Appliance"}},
        {"sink wall pass nothing", "", "<A Type=\"Sink\" Wall=\"A\" Left=\"50cm\" Width=\"80cm\"/>", "",
         1, {}, {}},
        {"fridge on next wall at 40 blocks the last 56", "",
         "<A Type=\"Refrigerator\" Wall=\"B\" Left=\"40cm\" Width=\"60cm\"/>", "", 1, {{244, 56}},
         {"Appliance"}},
        {"end panel TT is a finish", "", "",
         "<I K=\"kFinish\" Type=\"kFinish\" IDR_T=\"TT\" Wall=\"A\" WallUnit=\"0\" Left=\"0cm\" Width=\"2cm\"/>",
         0, {{0, 2}}, {"Finish"}},
        {"end panel TC is an appliance", "", "",
         "<I K=\"kFinish\" Type=\"kFinish\" IDR_T=\"TC\" Wall=\"A\" WallUnit=\"0\" Left=\"0cm\" Width=\"2cm\"/>",
         0, {{0, 2}}, {"Appliance"}},
        {"units of the other pass ignored", "", "",
         "<I K=\"kWall\" Wall=\"A\" WallUnit=\"1\" Left=\"0cm\" Width=\"60cm\"/>", 0, {}, {}},
        {"sorted by Left whatever the order", "<I Type=\"Door\" Wall=\"A\" Left=\"200cm\" Width=\"50cm\"/>",
         "<A Type=\"Refrigerator\" Wall=\"A\" Left=\"0cm\" Width=\"60cm\"/>", "", 0,
         {{0, 60}, {190, 70}}, {"Appliance", "Door_Window"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Load(RoomRectangle(300, 250, true), c.openings, c.elements, c.units);
        CXMLDataList zones;
        Engine().BuildBlockedZones(L"A", c.pass, &zones);
        std::vector<std::pair<double, double>> got;
        std::vector<std::string> types;
        for (const CXMLItem* zone : furnish::Items(&zones))
        {
            got.push_back({furnish::Length(zone, L"Left"), furnish::Length(zone, L"Width")});
            types.push_back(ToUtf8((zone->GetAttribute(L"Type").Str())));
            EXPECT_EQ(zone->GetAttribute(L"WallUnit"), c.pass ? L"1" : L"0");
        }
        EXPECT_EQ(got, c.zones);
        EXPECT_EQ(types, c.types);
    }
}

// A corner element on A (its first wall) takes A's last 90 cm, written as plain numbers, and on
// B (its second wall) B's first "Width2"; both zones carry the wall's own Id, never "Wall1".
TEST_F(FurnishTest, CornerZonesCarryTheWallsOwnId)
{
    Load(RoomRectangle(300, 250, true), "",
         "<A Type=\"Corner\" Name=\"K90\" WallUnit=\"0\" Wall1=\"A\" Wall2=\"B\" Width=\"90cm\" "
         "Width2=\"100cm\"/>");
    CXMLDataList zonesA, zonesB;
    Engine().BuildBlockedZones(L"A", 0, &zonesA);
    Engine().BuildBlockedZones(L"B", 0, &zonesB);
    ASSERT_EQ(zonesA.GetCount(), 1);
    ASSERT_EQ(zonesB.GetCount(), 1);
    const CXMLItem* a = zonesA.GetFirstItem();
    EXPECT_EQ(a->GetAttribute(L"Left"), L"210");
    EXPECT_EQ(a->GetAttribute(L"Right"), L"300");
    EXPECT_EQ(a->GetAttribute(L"Wall"), L"A");
    EXPECT_EQ(a->GetAttribute(L"Name"), L"K90");
    const CXMLItem* b = zonesB.GetFirstItem();
    EXPECT_EQ(b->GetAttribute(L"Wall"), L"B");
    EXPECT_EQ(b->GetAttribute(L"Right"), L"100cm");

    // Units next to the corner carry "A" and stay short of 210.
    LoadRules(Rules());
    Engine().Furnish();
    for (const Piece& p : Placed())
    {
        EXPECT_TRUE(p.wall == "A" || p.wall == "B" || p.wall == "C" || p.wall == "D") << p;
        if (p.wall == "A" && p.pass == "0")
        {
            EXPECT_LE(p.left + p.width, 210 + 1e-6) << p;
        }
        if (p.wall == "B" && p.pass == "0")
        {
            EXPECT_GE(p.left, 100 - 1e-6) << p;
        }
    }
}

// Stretches of a 300 cm wall from its zones (left, width).
TEST_F(FurnishTest, FreeStretchesBetweenZones)
{
    struct Zone
    {
        double left, width;
        const wchar_t* type;
    };
    struct Case
    {
        const char* name;
        bool closed; // in the rectangle, else the first wall of an open run of two
        std::vector<Zone> zones;
        std::vector<std::pair<double, double>> stretches;
        std::vector<std::string> labels; // "Left_Item|Right_Item"
    };
    const Case cases[] = {
        {"no zones, neighbours", true, {}, {{0, 300}}, {"Wall|Wall"}},
        {"no zones, open start", false, {}, {{0, 300}}, {"Open|Wall"}},
        {"door zone 90+100", true, {{90, 100, L"Door_Window"}}, {{0, 89.99}, {190.01, 300}},
         {"Wall|Door_Window", "Door_Window|Wall"}},
        {"zone at 0, zone to the end", true, {{0, 50, L"Appliance"}, {250, 60, L"Appliance"}},
         {{50.01, 249.99}}, {"Appliance|Appliance"}},
        {"zone below 0 leaves nothing before it", true, {{-5, 100, L"Door_Window"}}, {{95.01, 300}},
         {"Door_Window|Wall"}},
        {"touching zones leave nothing between", true,
         {{0, 100, L"Appliance"}, {100.01, 50, L"Door_Window"}}, {{150.02, 300}},
         {"Door_Window|Wall"}},
        // A door zone inside a longer element zone: the stretch starts after the longer one.
        {"nested zone merged", true, {{50, 150, L"Appliance"}, {90, 20, L"Door_Window"}},
         {{0, 49.99}, {200.01, 300}}, {"Wall|Appliance", "Appliance|Wall"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.closed)
            Load(RoomRectangle(300, 250, true));
        else
            Load({{"A", 1, 0, 300, true}, {"B", 0, -1, 250, true}});
        CXMLDataList zones, stretches;
        for (const Zone& z : c.zones)
        {
            CXMLItem* zone = furnish::AppendItem(&zones);
            furnish::SetLength(zone, L"Left", z.left, kUnitCentimetre);
            furnish::SetLength(zone, L"Width", z.width, kUnitCentimetre);
            zone->SetAttribute(L"Type", z.type);
            zone->SetAttribute(L"Wall", L"Wall1");
            zone->SetAttribute(L"WallUnit", L"0");
        }
        Engine().BuildGaps(L"A", 0, &zones, &stretches);
        std::vector<std::pair<double, double>> got;
        std::vector<std::string> labels;
        for (const CXMLItem* s : furnish::Items(&stretches))
        {
            got.push_back({furnish::Length(s, L"Left"), furnish::Length(s, L"Right")});
            labels.push_back(ToUtf8((s->GetAttribute(L"Left_Item") + L"|" +
                                     s->GetAttribute(L"Right_Item")).Str()));
            EXPECT_EQ(s->GetAttribute(L"Wall"), L"A");
        }
        EXPECT_EQ(got, c.stretches);
        EXPECT_EQ(labels, c.labels);
    }
}

namespace
{
// A stretch of the wall A of the rectangle (300 cm), for the fill routines.
CXMLItem* Stretch(CXMLDataList& list, double left, double right, const wchar_t* li,
                  const wchar_t* ri, const wchar_t* pass = L"0")
{
    CXMLItem* s = furnish::AppendItem(&list);
    furnish::SetLength(s, L"Left", left, kUnitCentimetre);
    furnish::SetLength(s, L"Right", right, kUnitCentimetre);
    s->SetAttribute(L"Left_Item", li);
    s->SetAttribute(L"Right_Item", ri);
    s->SetAttribute(L"Wall", L"A");
    s->SetAttribute(L"WallUnit", pass);
    return s;
}

// A fill list: "K:width[:LeftUnit[:IDR_T]]" items, in the given order (already widest first).
void Units(CXMLDataList& list, const std::vector<std::string>& descriptions)
{
    for (const std::string& description : descriptions)
    {
        std::vector<std::string> parts;
        std::stringstream in(description);
        for (std::string part; std::getline(in, part, ':');)
            parts.push_back(part);
        CXMLItem* unit = furnish::AppendItem(&list);
        const CString kind(parts[0].c_str());
        unit->SetAttribute(L"K", kind);
        unit->SetAttribute(L"Type", kind);
        unit->SetAttribute(L"Width", CString((parts[1] + "cm").c_str()));
        if (parts.size() > 2)
            unit->SetAttribute(L"LeftUnit", CString(parts[2].c_str()));
        if (parts.size() > 3)
            unit->SetAttribute(L"IDR_T", CString(parts[3].c_str()));
    }
}
} // namespace

// The fill routines on one stretch of the wall A of a rectangle with nothing on its neighbours.
TEST_F(FurnishTest, FillingOneStretch)
{
    struct Case
    {
        const char* name;
        double left, right;
        const wchar_t *li, *ri;
        bool fromRight, filler, anchored, far;
        std::vector<std::string> units;
        std::vector<std::pair<double, double>> pieces; // left, width
    };
    const Case cases[] = {
        // 80@0, 80@80.01; 60 would end at 220.02, 40 at 200.02 > 200; the filler at 160.02.
        {"200 with 80, 60, 40 and a filler", 0, 200, L"Wall", L"Wall", false, true, false, false,
         {"kBase:80", "kBase:60", "kBase:40", "kFiller:20"}, {{0, 80}, {80.01, 80}, {160.02, 20}}},
        // 0, 60.01, 120.02; the filler at 180.03 cut to 190 − 180.03 = 9.97.
        {"190 with 60 and a cut filler", 0, 190, L"Wall", L"Wall", false, true, false, false,
         {"kBase:60", "kFiller:20"}, {{0, 60}, {60.01, 60}, {120.02, 60}, {180.03, 9.97}}},
        // Panel 2 wide at x0 + f = 2, units from 2 + 2 + 0.01 = 4.01.
        {"left panel TT", 0, 100, L"Door_Window", L"Wall", false, true, true, false,
         {"kBase:60", "kFinish:2:1:TT"}, {{2, 2}, {4.01, 60}}},
        // TC: no offset; panel at 0, units from 2.01.
        {"left panel TC", 0, 100, L"Door_Window", L"Wall", false, true, true, false,
         {"kBase:60", "kFinish:2:1:TC"}, {{0, 2}, {2.01, 60}}},
        // A right TC panel keeps its 2 cm (x1 = 98 − 0.01), the unit goes at 0 and the panel
        // right after it at the final x0 = 60.01; no filler before it.
        {"right panel TC after the last unit", 0, 100, L"Wall", L"Door_Window", false, true, false,
         true, {"kBase:60", "kFinish:2:0:TC", "kFiller:20"}, {{0, 60}, {60.01, 2}}},
        // Narrower than every unit between a door and a wall: no filler, no panels.
        {"narrow between door and wall", 0, 30, L"Door_Window", L"Wall", false, true, true, false,
         {"kBase:40", "kFinish:2:1:TT", "kFiller:20"}, {}},
        // From the right: 60 at 100 − 60 = 40; then 40 at 40 − 0.01 − 40 = −0.01 < 0: no; the
        // filler at x0 = 0 (never over the zone before the stretch), 20 wide.
        {"from the right, filler at x0", 0, 100, L"Wall", L"Corner", true, true, false, false,
         {"kBase:60", "kBase:40", "kFiller:20"}, {{40, 60}, {0, 20}}},
        // The left panel at 2 leaves 63 − 4.01 = 58.99 < 60: it moves against the far end,
        // 63 − 2 = 61, and nothing else goes in.
        {"left panel leaving too little", 0, 63, L"Door_Window", L"Wall", false, true, true,
         false, {"kBase:60", "kFinish:2:1:TT", "kFiller:20"}, {{61, 2}}},
        // From the right: the right panel at 63 − 4 − 0.01 = 58.99 leaves 58.99 < 60: it moves
        // against the far end, at 0.
        {"right panel leaving too little", 0, 63, L"Wall", L"Door_Window", true, true, true,
         false, {"kBase:60", "kFinish:2:0:TT", "kFiller:20"}, {{0, 2}}},
        // From the right with the far (left) panel at an open end: the panel at 0 + 2, x0 =
        // 4.01; the open end turns the filler on; 60 at 40, then the filler at x0 = 4.01.
        {"far panel at an open end brings the filler", 0, 100, L"Open", L"Wall", true, false,
         false, true, {"kBase:60", "kFinish:2:1:TT", "kFiller:20"},
         {{2, 2}, {40, 60}, {4.01, 20}}},
        // Zero and negative widths are no units: the run ends with the real ones.
        {"zero and negative widths dropped", 0, 100, L"Wall", L"Wall", false, true, false, false,
         {"kBase:0", "kBase:-20", "kBase:60"}, {{0, 60}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Load(RoomRectangle(300, 250, false));
        CXMLDataList stretches, units;
        const CXMLItem* stretch = Stretch(stretches, c.left, c.right, c.li, c.ri);
        Units(units, c.units);
        CAutoFurnish engine = Engine();
        if (c.fromRight)
            engine.FillGapFromRight(stretch, c.filler, c.anchored, c.far, &units);
        else
            engine.FillGapFromLeft(stretch, c.filler, c.anchored, c.far, &units);
        std::vector<std::pair<double, double>> got;
        for (const Piece& p : Placed())
            got.push_back({p.left, p.width});
        EXPECT_EQ(got, c.pieces);
    }
}

// How a stretch is filled follows its two labels: from which end, panels, filler.
TEST_F(FurnishTest, ChoiceOfFillByLabels)
{
    struct Case
    {
        const wchar_t *li, *ri;
        std::vector<std::pair<double, double>> pieces; // on a 0–100 stretch
    };
    // Units: panels 2 (left "1", right "0", TT), a 60 unit and a 20 filler.
    const Case cases[] = {
        // From the door with its panel at 2 (f = 2), the unit at 4.01, the filler at 64.02
        // cut to 100 − 64.02 = 35.98 → 20 whole.
        {L"Door_Window", L"Appliance", {{2, 2}, {4.01, 60}, {64.02, 20}}},
        // From the appliance (right), panel at the open (left) end at 0 + 2; the table gives
        // no filler, but the panel at an open end turns it on again: filler at x0 = 4.01.
        {L"Open", L"Appliance", {{2, 2}, {40, 60}, {4.01, 20}}},
        // Two doors: panels at both ends, from the left: left panel at 2, right panel at
        // 100 − 4 − 0.01 = 95.99, x1 = 95.99; unit at 4.01, filler at 64.02, 20 wide.
        {L"Door_Window", L"Door_Window", {{2, 2}, {95.99, 2}, {4.01, 60}, {64.02, 20}}},
        // "Finish" beside an appliance: nothing in the base pass.
        {L"Finish", L"Appliance", {}},
        // "Finish" against a wall: from the finish side, no panels.
        {L"Finish", L"Wall", {{0, 60}, {60.01, 20}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(ToUtf8((CString(c.li) + L"|" + c.ri).Str()));
        LoadRules("<Root><Manufacturer File=\"test.xml\" Path=\"Test\"><Furn>"
                  "<I K=\"kBase\" WallUnit=\"0\" IDR_S=\"SB\"><I Width=\"60cm\"/></I>"
                  "<I K=\"kFinish\" WallUnit=\"0\" IDR_S=\"SB\" LeftUnit=\"1\"><I Width=\"2cm\"/></I>"
                  "<I K=\"kFinish\" WallUnit=\"0\" IDR_S=\"SB\" LeftUnit=\"0\"><I Width=\"2cm\"/></I>"
                  "<I K=\"kFiller\" WallUnit=\"0\" IDR_S=\"SB\"><I Width=\"20cm\"/></I>"
                  "</Furn></Manufacturer></Root>");
        Load(RoomRectangle(300, 250, false));
        CXMLDataList stretches;
        Stretch(stretches, 0, 100, c.li, c.ri);
        Engine().FillGaps(&stretches, 0);
        std::vector<std::pair<double, double>> got;
        for (const Piece& p : Placed())
            got.push_back({p.left, p.width});
        EXPECT_EQ(got, c.pieces);
    }
}

// The corner test against units standing on the neighbouring walls of A (D before, B after).
TEST_F(FurnishTest, CornerClearanceMovesStartForwardOnlyAndConverges)
{
    struct Case
    {
        const char* name;
        std::string units;
        double start, width, depth;
        bool ok;
        double newStart, endLimit;
    };
    const Case cases[] = {
        // A unit in D's last 56 cm, no depth: start 0 → 56 + 0.01.
        {"previous wall unit without depth", "<I Wall=\"D\" WallUnit=\"0\" Left=\"200cm\" Width=\"50cm\"/>",
         0, 60, 0, false, 56.01, 300},
        // A wall unit 35 deep: 35.01, and asking again from there succeeds.
        {"shallow unit: start to its depth", "<I Wall=\"D\" WallUnit=\"1\" Left=\"200cm\" Width=\"50cm\" Depth=\"35cm\"/>",
         0, 60, 35, false, 35.01, 300},
        {"asked again from there", "<I Wall=\"D\" WallUnit=\"1\" Left=\"200cm\" Width=\"50cm\" Depth=\"35cm\"/>",
         35.01, 60, 35, true, 35.01, 300},
        // Never moved back: start 40 is past the 35 cm unit.
        {"never back", "<I Wall=\"D\" WallUnit=\"1\" Left=\"200cm\" Width=\"50cm\" Depth=\"35cm\"/>",
         40, 60, 35, true, 40, 300},
        // A unit at B's start: the piece must end by 300 − (56 + 0.01) = 243.99.
        {"next wall unit", "<I Wall=\"B\" WallUnit=\"0\" Left=\"0cm\" Width=\"60cm\"/>", 200, 60, 0,
         false, 200, 243.99},
        {"next wall unit, piece short of it", "<I Wall=\"B\" WallUnit=\"0\" Left=\"0cm\" Width=\"60cm\"/>",
         100, 60, 0, true, 100, 300},
        {"unit far from the corner", "<I Wall=\"D\" WallUnit=\"0\" Left=\"0cm\" Width=\"60cm\"/>", 0, 60,
         0, true, 0, 300},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Load(RoomRectangle(300, 250, true), "", "", c.units);
        double start = c.start, limit = 300;
        EXPECT_EQ(Engine().CheckCornerClearance(L"A", start, c.width, c.depth, &limit), c.ok);
        EXPECT_NEAR(start, c.newStart, 1e-9);
        EXPECT_NEAR(limit, c.endLimit, 1e-9);
    }
}

TEST_F(FurnishTest, UnitMatchesWhenEveryChosenOptionIsAmongItsOwn)
{
    struct Case
    {
        std::vector<const wchar_t*> unit, chosen;
        bool matches;
    };
    const Case cases[] = {
        {{L"A", L"B"}, {L"A", L"B"}, true},   {{L"b", L"A", L"X"}, {L"A", L"B"}, true},
        {{L"A", L"A"}, {L"A", L"B"}, false},  {{L"A"}, {}, false},
        {{}, {L"A"}, false},
    };
    for (const Case& c : cases)
    {
        CStringArray unit, chosen;
        for (const wchar_t* u : c.unit)
            unit.Add(u);
        for (const wchar_t* id : c.chosen)
            chosen.Add(id);
        EXPECT_EQ(MatchesChosenRules(unit, chosen), c.matches);
    }
}

// The fill lists: only units of the flag and the chosen options, the "T" option on panels,
// widest first, sizes not above 0 left out; no "T" rule, no list.
TEST_F(FurnishTest, FillUnitListsFollowTheRuleChoices)
{
    Load(RoomRectangle(300, 250, false));
    LoadRules(Rules("<I K=\"kBase\" WallUnit=\"0\" IDR_S=\"OTHER\"><I Width=\"90cm\"/></I>"
                    "<I K=\"kBase\" WallUnit=\"0\" IDR_S=\"SB\"><I Width=\"0cm\"/><I Width=\"-5cm\"/>"
                    "<I Width=\"80cm\"/></I>"
                    "<I K=\"kFinish\" WallUnit=\"0\" IDR_S=\"SB\" LeftUnit=\"1\"><I Width=\"2cm\"/></I>"
                    "<I K=\"kFinish\" WallUnit=\"0\" IDR_S=\"SB\" IDR_T=\"TC\" LeftUnit=\"0\">"
                    "<I Width=\"3cm\"/></I>"));
    CXMLDataList base;
    Engine().BuildFillUnitList(&base, L"WallUnit", false, L"Furn");
    std::vector<std::string> got;
    for (const CXMLItem* unit : furnish::Items(&base))
        got.push_back(ToUtf8((unit->GetAttribute(L"K") + L":" + unit->GetAttribute(L"Width") + L":" +
                              unit->GetAttribute(L"IDR_T")).Str()));
    const std::vector<std::string> expected = {"kBase:80cm:", "kBase:60cm:", "kBase:40cm:",
                                               "kFiller:20cm:", "kFinish:2cm:TT"};
    EXPECT_EQ(got, expected);

    Load(RoomRectangle(300, 250, false), "", "", "", "<I IDR=\"S\" ID=\"SB\" WallUnit=\"0\"/>");
    CXMLDataList none;
    Engine().BuildFillUnitList(&none, L"WallUnit", false, L"Furn");
    EXPECT_TRUE(none.IsEmpty());
}

// Random rooms with fixed seeds: rectangles, Ls and open Us, walls 50–800 cm, doors, windows
// and a refrigerator, a unit list with zero and negative widths and a spacing of 0. The run
// ends; no piece outside its wall, no two pieces of a pass overlapping on a wall, no base
// unit on a door, no wall unit on a door or window; the same input gives the same text.
TEST_F(FurnishTest, RandomRoomsKeepPiecesApart)
{
    for (unsigned seed = 1; seed <= 120; ++seed)
    {
        SCOPED_TRACE(seed);
        std::mt19937 random(seed);
        auto length = [&](int low, int high) {
            return std::uniform_int_distribution<int>(low, high)(random);
        };
        std::vector<Wall> walls;
        const int shape = seed % 3;
        if (shape == 0)
        {
            const double a = length(50, 800), b = length(50, 800);
            walls = RoomRectangle(a, b, true);
        }
        else if (shape == 1)
        {
            const double a = length(100, 800), b = length(100, 800);
            const double c = length(50, static_cast<int>(a) - 10),
                         d = length(50, static_cast<int>(b) - 10);
            walls = {{"A", 1, 0, a, true},          {"B", 0, -1, d, true},
                     {"C", -1, 0, a - c, true},     {"D", 0, -1, b - d, true},
                     {"E", -1, 0, c, true},         {"F", 0, 1, b, true}};
        }
        else
            walls = {{"A", 0, 1, double(length(50, 800)), true},
                     {"B", 1, 0, double(length(50, 800)), true},
                     {"C", 0, -1, double(length(50, 800)), true}};
        std::string openings;
        struct Span
        {
            std::string wall;
            double left, right;
            bool door;
        };
        std::vector<Span> spans;
        for (const Wall& w : walls)
        {
            if (w.length < 120 || length(0, 2) == 0)
                continue;
            const bool door = length(0, 1) == 0;
            const double width = length(40, 90);
            const double left = length(0, static_cast<int>(w.length - width));
            openings += std::string("<I Type=\"") + (door ? "Door" : "Window") + "\" Wall=\"" + w.id +
                        "\" Left=\"" + Num(left) + "cm\" Width=\"" + Num(width) + "cm\"/>";
            spans.push_back({w.id, left, left + width, door});
        }
        std::string elements;
        if (walls[0].length >= 200 && length(0, 1))
            elements = "<A Type=\"Refrigerator\" Wall=\"A\" Left=\"" + Num(walls[0].length - 100) +
                       "cm\" Width=\"60cm\"/>";
        std::string text;
        for (int run = 0; run < 2; ++run)
        {
            thePreferences.Clear();
            LoadPreferences("<Var Nemo=\"Cabinet_Min_Distance\" Value=\"0cm\"/>");
            Load(walls, openings, elements, "",
                 seed % 2 ? "<I IDR=\"T\" ID=\"TT\"/><I IDR=\"S\" ID=\"SB\" WallUnit=\"0\"/>"
                            "<I IDR=\"SW\" ID=\"SW\" WallUnit=\"1\"/><I IDR=\"W\" ID=\"Y\"/>"
                          : "");
            LoadRules(Rules("<I K=\"kBase\" WallUnit=\"0\" IDR_S=\"SB\"><I Width=\"0cm\"/>"
                            "<I Width=\"-30cm\"/><I Width=\"30cm\"/></I>"));
            Engine().Furnish();
            if (run == 1)
            {
                EXPECT_EQ(BufferText(), text);
                break;
            }
            text = BufferText();
        }
        const std::vector<Piece> pieces = Placed();
        EXPECT_LT(pieces.size(), 400u);
        for (std::size_t i = 0; i < pieces.size(); ++i)
        {
            const Piece& p = pieces[i];
            const auto wall = std::find_if(walls.begin(), walls.end(),
                                           [&](const Wall& w) { return p.wall == w.id; });
            ASSERT_NE(wall, walls.end()) << p;
            EXPECT_GT(p.width, 0) << p;
            EXPECT_GE(p.left, -0.005) << p;
            EXPECT_LE(p.left + p.width, wall->length + 0.005) << p;
            for (const Span& s : spans)
            {
                if (s.wall != p.wall || (!s.door && p.pass == "0"))
                    continue;
                EXPECT_FALSE(p.left < s.right - 0.005 && p.left + p.width > s.left + 0.005)
                    << p << " over opening " << s.left << "-" << s.right;
            }
            // The corner square at the end of p's wall, where the next wall turns inwards
            // ((x, y) to (y, −x)); the L's one outward corner and the open U's ends have none.
            const std::size_t w = static_cast<std::size_t>(wall - walls.begin());
            const bool closed = shape != 2;
            const Wall& next = walls[(w + 1) % walls.size()];
            if ((w + 1 < walls.size() || closed) && next.vx == wall->vy && next.vy == -wall->vx)
            {
                for (const Piece& q : pieces)
                {
                    if (q.wall != next.id || q.pass != p.pass)
                        continue;
                    EXPECT_FALSE(p.left + p.width > wall->length - q.depth + 0.005 &&
                                 q.left < p.depth - 0.005)
                        << p << " meets " << q << " in the corner";
                }
            }
            for (std::size_t j = i + 1; j < pieces.size(); ++j)
            {
                const Piece& q = pieces[j];
                if (q.wall != p.wall || q.pass != p.pass)
                    continue;
                EXPECT_FALSE(p.left < q.left + q.width - 0.005 && q.left < p.left + p.width - 0.005)
                    << p << " overlaps " << q;
            }
        }
    }
}

// Plan positions from (0, 0) along the outline: A runs 300 in (1, 0), B in (0, −1).
TEST_F(FurnishTest, PlanCoordinatesWalkTheOutline)
{
    Load(RoomRectangle(300, 250, true),
         "<I Type=\"Door\" Wall=\"C\" Left=\"100cm\" Width=\"80cm\"/>",
         "<A Type=\"Corner\" WallUnit=\"0\" Wall1=\"A\" Wall2=\"B\" Width=\"90cm\" Width2=\"90cm\"/>",
         "<I K=\"kBase\" Wall=\"B\" WallUnit=\"0\" Left=\"60cm\" Width=\"60cm\"/>"
         "<I K=\"kBase\" Wall=\"Z\" WallUnit=\"0\" Left=\"0cm\" Width=\"60cm\" VX=\"7\" VY=\"8\"/>");
    Engine().ComputePlanCoordinates();
    const std::vector<CXMLItem*> units = furnish::Items(m_Buffer.GetFurnitureChildList(L"I", false));
    EXPECT_EQ(units[0]->GetAttribute(L"VX"), L"300"); // 300 + 60·0
    EXPECT_EQ(units[0]->GetAttribute(L"VY"), L"-60"); // 0 + 60·(−1)
    EXPECT_EQ(units[1]->GetAttribute(L"VX"), L"7");   // no such wall: kept
    const CXMLItem* corner = m_Buffer.GetFurnitureChildList(L"A", false)->GetFirstItem();
    EXPECT_EQ(corner->GetAttribute(L"Left"), L"210cm"); // 300 − 90
    EXPECT_EQ(corner->GetAttribute(L"VX"), L"210");
    EXPECT_EQ(corner->GetAttribute(L"VY"), L"0");
    // C starts at (300, −250) and runs (−1, 0): the door at 100 is at x 200.
    const CXMLItem* door =
        m_Buffer.GetPageItems(EWizardBufferPage::kOpenings, false)->GetFirstItem();
    EXPECT_EQ(door->GetAttribute(L"VX"), L"200");
    EXPECT_EQ(door->GetAttribute(L"VY"), L"-250");
}

// The placement check of a unit on A (300 cm).
TEST_F(FurnishTest, UnitPlacementAgainstOpeningsAndElements)
{
    struct Case
    {
        const char* name;
        std::string openings, elements;
        const char* pass;
        double left, width;
        bool ok;
    };
    const Case cases[] = {
        // The window's stretch is 60 − 10 = 50 to 170.
        {"base unit beside a window", "<I Type=\"Window\" Wall=\"A\" Left=\"60cm\" Width=\"100cm\"/>", "",
         "0", 0, 60, true},
        {"wall unit beside a window", "<I Type=\"Window\" Wall=\"A\" Left=\"60cm\" Width=\"100cm\"/>", "",
         "1", 0, 60, false},
        // The fridge's stretch is 100 to 160 + 0.01.
        {"wall unit ending at the fridge", "", "<A Type=\"Refrigerator\" Wall=\"A\" Left=\"100cm\" Width=\"60cm\"/>",
         "1", 40, 60, true},
        {"wall unit starting at the fridge's end", "",
         "<A Type=\"Refrigerator\" Wall=\"A\" Left=\"100cm\" Width=\"60cm\"/>", "1", 160, 60, false},
        {"wall unit over a sink", "", "<A Type=\"Sink\" Wall=\"A\" Left=\"100cm\" Width=\"60cm\"/>", "1",
         100, 60, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Load(RoomRectangle(300, 250, true), c.openings, c.elements);
        CXMLDataList list;
        CXMLItem* unit = furnish::AppendItem(&list);
        unit->SetAttribute(L"Wall", L"A");
        unit->SetAttribute(L"WallUnit", CString(c.pass));
        furnish::SetLength(unit, L"Left", c.left, kUnitCentimetre);
        furnish::SetLength(unit, L"Width", c.width, kUnitCentimetre);
        double leftGap = -1, rightGap = -1;
        EXPECT_EQ(Engine().CheckUnitPlacement(unit, leftGap, rightGap), c.ok);
    }
}

// Rule "W": wall units over base units, widths compared as lengths.
TEST_F(FurnishTest, WallUnitsOverBaseUnits)
{
    struct Case
    {
        const char* name;
        std::string units;
        std::string extraRules;
        std::vector<std::pair<double, double>> wallUnits; // left, width of pass-1 units added
    };
    const Case cases[] = {
        // Window stretch 50–170. The 60 base unit at 200 gets the 60 wall unit at its place;
        // the filler gets none.
        {"unit yes, filler no",
         "<I K=\"kBase\" Wall=\"A\" WallUnit=\"0\" Left=\"200cm\" Width=\"60cm\"/>"
         "<I K=\"kFiller\" Wall=\"A\" WallUnit=\"0\" Left=\"260.01cm\" Width=\"20cm\"/>",
         "", {{200, 60}}},
        // A base width written in millimetres still finds the 60 cm wall unit.
        {"width in mm", "<I K=\"kBase\" Wall=\"A\" WallUnit=\"0\" Left=\"200cm\" Width=\"400mm\"/>", "",
         {{200, 40}}},
        // A 50 base unit has no wall unit of its width.
        {"no width", "<I K=\"kBase\" Wall=\"A\" WallUnit=\"0\" Left=\"0cm\" Width=\"50cm\"/>", "", {}},
        // With panels of 2 and 5, a gap of 1 before the window (50) is dropped: unit 0–49.
        {"gap no panel closes",
         "<I K=\"kBase\" Wall=\"A\" WallUnit=\"0\" Left=\"9cm\" Width=\"40cm\"/>",
         "<I K=\"kFinish\" WallUnit=\"1\" IDR_W=\"SW\" LeftUnit=\"1\"><I Width=\"5cm\"/><I Width=\"2cm\"/></I>",
         {}},
        // Touching the window's stretch (a gap of 0) needs no panel: kept.
        {"gap of zero kept",
         "<I K=\"kBase\" Wall=\"A\" WallUnit=\"0\" Left=\"10cm\" Width=\"40cm\"/>",
         "<I K=\"kFinish\" WallUnit=\"1\" IDR_W=\"SW\" LeftUnit=\"1\"><I Width=\"5cm\"/><I Width=\"2cm\"/></I>",
         {{10, 40}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Load(RoomRectangle(300, 250, true),
             "<I Type=\"Window\" Wall=\"A\" Left=\"60cm\" Width=\"100cm\"/>", "", c.units);
        LoadRules(Rules(c.extraRules));
        Engine().AddWallUnitsOverBaseUnits();
        std::vector<std::pair<double, double>> got;
        for (const Piece& p : Placed())
        {
            if (p.pass == "1")
                got.push_back({p.left, p.width});
        }
        EXPECT_EQ(got, c.wallUnits);
    }
}

namespace
{
std::string CornerRules(const std::string& baseVariants, const char* baseKind = "kRES")
{
    return std::string("<Root><Manufacturer File=\"test.xml\" Path=\"Test\"><Corner>") +
           "<I K=\"" + baseKind + "\" WallUnit=\"0\" IDR_S=\"SB\" Name=\"Corner base\">" + baseVariants +
           "</I><I K=\"kRCH\" WallUnit=\"1\" IDR_W=\"SW\" Name=\"Corner wall\">"
           "<I Width=\"65cm\" Width2=\"65cm\"/></I></Corner></Manufacturer></Root>";
}
} // namespace

TEST_F(FurnishTest, CornerCandidatesAtInwardCorners)
{
    struct Case
    {
        const char* name;
        bool reversed;
        std::string openings, variants;
        const char* baseKind;
        std::vector<std::string> base; // "Wall1Wall2:Width:Width2:Left" of the pass-0 corners
        size_t wallCorners;
    };
    const std::string three = "<I Width=\"90cm\" Width2=\"90cm\"/><I Width=\"80cm\" Width2=\"100cm\"/>"
                              "<I Width=\"80cm\" Width2=\"80cm\"/>";
    const Case cases[] = {
        // Four corners per pass, the smallest variant (80, 80), "Left" = length − 80; the
        // fourth from the closing pair D, A.
        {"rectangle", false, "", three, "kRES",
         {"AB:80cm:80cm:220cm", "BC:80cm:80cm:170cm", "CD:80cm:80cm:220cm", "DA:80cm:80cm:170cm"}, 4},
        {"walked the other way", true, "", three, "kRES", {}, 0},
        {"(90,90) then (90,80) keeps the first", false, "",
         "<I Width=\"90cm\" Width2=\"90cm\"/><I Width=\"90cm\" Width2=\"80cm\"/>", "kRES",
         {"AB:90cm:90cm:210cm", "BC:90cm:90cm:160cm", "CD:90cm:90cm:210cm", "DA:90cm:90cm:160cm"}, 4},
        {"no kRES: the first unit", false, "", three, "kOTHER",
         {"AB:80cm:80cm:220cm", "BC:80cm:80cm:170cm", "CD:80cm:80cm:220cm", "DA:80cm:80cm:170cm"}, 4},
        // A door at 200 on A: its stretch 190–290 reaches into A's last 80 (from 220).
        {"door in the corner", false, "<I Type=\"Door\" Wall=\"A\" Left=\"200cm\" Width=\"80cm\" IsValid=\"1\"/>",
         three, "kRES", {"BC:80cm:80cm:170cm", "CD:80cm:80cm:220cm", "DA:80cm:80cm:170cm"}, 3},
        // A window there rejects only the wall-unit corner.
        {"window in the corner", false,
         "<I Type=\"Window\" Wall=\"A\" Left=\"200cm\" Width=\"80cm\" IsValid=\"1\"/>", three, "kRES",
         {"AB:80cm:80cm:220cm", "BC:80cm:80cm:170cm", "CD:80cm:80cm:220cm", "DA:80cm:80cm:170cm"}, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<Wall> walls = RoomRectangle(300, 250, true);
        if (c.reversed)
            walls = {{"A", 1, 0, 300, true}, {"B", 0, 1, 250, true}, {"C", -1, 0, 300, true},
                     {"D", 0, -1, 250, true}};
        Load(walls, c.openings);
        LoadRules(CornerRules(c.variants, c.baseKind));
        CAutoFurnish engine = Engine();
        engine.BuildCornerCandidates(L"0");
        engine.BuildCornerCandidates(L"1");
        std::vector<std::string> base;
        size_t wallCorners = 0;
        for (const CXMLItem* e : furnish::Items(m_Buffer.GetFurnitureChildList(L"A", false)))
        {
            EXPECT_EQ(e->GetAttribute(L"Type"), L"Corner");
            if (e->GetAttribute(L"WallUnit") == L"1")
            {
                ++wallCorners;
                EXPECT_EQ(e->GetAttribute(L"K"), L"kRCH");
                continue;
            }
            base.push_back(ToUtf8((e->GetAttribute(L"Wall1") + e->GetAttribute(L"Wall2") + L":" +
                                   e->GetAttribute(L"Width") + L":" + e->GetAttribute(L"Width2") +
                                   L":" + e->GetAttribute(L"Left"))
                                      .Str()));
        }
        EXPECT_EQ(base, c.base);
        EXPECT_EQ(wallCorners, c.wallCorners);
    }
}

// Asking again replaces the proposals of the pass, except a corner the user changed.
TEST_F(FurnishTest, CornerCandidatesKeepEditedCorners)
{
    Load(RoomRectangle(300, 250, true), "",
         "<A Type=\"Corner\" WallUnit=\"0\" Wall1=\"A\" Wall2=\"B\" Width=\"100cm\" Width2=\"100cm\" "
         "Left=\"200cm\" Edited=\"1\"/>"
         "<A Type=\"Corner\" WallUnit=\"0\" Wall1=\"B\" Wall2=\"C\" Width=\"100cm\" Width2=\"100cm\" "
         "Left=\"150cm\"/>");
    LoadRules(CornerRules("<I Width=\"80cm\" Width2=\"80cm\"/>"));
    Engine().BuildCornerCandidates(L"0");
    std::vector<std::string> got;
    for (const CXMLItem* e : furnish::Items(m_Buffer.GetFurnitureChildList(L"A", false)))
        got.push_back(ToUtf8((e->GetAttribute(L"Wall1") + L":" + e->GetAttribute(L"Width")).Str()));
    // B–C's 100 would have met the edited A–B corner's 100 on B; it is proposed again at 80.
    const std::vector<std::string> expected = {"A:100cm", "B:80cm", "C:80cm", "D:80cm"};
    EXPECT_EQ(got, expected);
}

TEST_F(FurnishTest, ElementKinds)
{
    struct Case
    {
        const wchar_t* type;
        const wchar_t *kind, *first, *second;
    };
    const Case cases[] = {
        {L"Sink", L"kSink", L"kSink", L"kTap"},
        {L"stove_oven", L"kRange", L"kRange", L"kOven"},
        {L"TallUnit", L"kMicrowave", L"kOven", L"kMicrowave"},
        {L"Corner", L"kCabinet", L"kCabinet", L"kCabinet"},
        {L"Chair", L"", L"", L""},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(GetElementKind(c.type), c.kind);
        EXPECT_EQ(GetElementApplianceKind(c.type, 1), c.first);
        EXPECT_EQ(GetElementApplianceKind(c.type, 2), c.second);
        EXPECT_EQ(GetElementApplianceKind(c.type, 3), L"");
    }
}
