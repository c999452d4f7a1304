// The element placement step without its window: the positions it offers, how many corner
// elements a room takes, the corner and position checks, the positions it proposes, where an
// element stands in the plan and what is written back. Lengths in centimetres; default
// preferences ("Door_Window_Min_Distance" 10, "Cabinet_Depth" 56, "Door_Separation" 0,
// "Cabinet_Min_Distance" 0.01) unless a test loads others.
#include "WizardTestSupport.h"

#include "model/AutoFurnish.h"
#include "model/ElementPlacement.h"
#include "model/FurnishSupport.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace
{
struct Wall
{
    const char* id;
    int vx, vy;
    int length;
    bool furnish = true;
};

// The rectangle 400 x 300 walked (1,0), (0,−1), (−1,0), (0,1): every turn inward, closed.
const std::vector<Wall> kRectangle = {{"A", 1, 0, 400}, {"B", 0, -1, 300}, {"C", -1, 0, 400},
                                      {"D", 0, 1, 300}};

class PlacementTest : public CWizardTest
{
protected:
    void Load(const std::vector<Wall>& walls, const std::string& openings = "",
              const std::string& elements = "", bool withWalls = true)
    {
        std::string points, page2;
        for (const Wall& w : walls)
        {
            const std::string length = std::to_string(w.length) + "cm";
            points += Point(w.id, w.vx, w.vy, length.c_str());
            page2 += std::string("<I Id=\"") + w.id + "\" Length=\"" + length +
                     "\" AutoFurnish=\"" + (w.furnish ? "1" : "0") + "\" VX=\"" +
                     std::to_string(w.vx) + "\" VY=\"" + std::to_string(w.vy) + "\"/>";
        }
        const std::string text = "<Root><P N=\"1\"><I Architecture=\"0\">" + Profile(points) +
                                 "</I></P>" + (withWalls ? "<P N=\"2\">" + page2 + "</P>" : "") +
                                 "<P N=\"4\">" + openings +
                                 "</P><P N=\"5\"><I File=\"a.xml\" Path=\"A\">" + elements +
                                 "</I></P></Root>";
        ASSERT_TRUE(m_Buffer.LoadFromUTF8(text.c_str())) << text;
    }
    // An element of the page (not in the buffer) from XML text.
    CXMLItem* Element(const std::string& attributes)
    {
        CXMLItem* item = m_Buffer.CreateItem(L"A");
        static const std::regex pair("([A-Za-z0-9_]+)=\"([^\"]*)\"");
        for (std::sregex_iterator it(attributes.begin(), attributes.end(), pair), end; it != end; ++it)
            item->SetAttribute(FromUtf8((*it)[1].str().c_str()), FromUtf8((*it)[2].str().c_str()));
        m_Elements.push_back(std::unique_ptr<CXMLItem>(item));
        return item;
    }
    SPlacementCheck Position(const std::string& attributes, const char* type, int decimals = 2)
    {
        CAutoFurnish engine(&m_Buffer);
        return CheckElementPosition(m_Buffer, engine, Element(attributes), FromUtf8(type), true,
                                    decimals);
    }
    SPlacementCheck Corner(const std::string& attributes)
    {
        return CheckCornerElement(m_Buffer, Element(attributes), true);
    }
    std::vector<std::string> Captions(const CXMLDataList& list, const wchar_t* attribute)
    {
        std::vector<std::string> captions;
        for (const CXMLItem* item : furnish::Items(&list))
            captions.push_back(ToUtf8(item->GetAttribute(attribute).Str()));
        return captions;
    }

    CXMLWizardBuffer m_Buffer;
    std::vector<std::unique_ptr<CXMLItem>> m_Elements;
};

// The message a check shows with the fallback texts; a refusal for something in the way names
// it (its type's label, here the type itself, and its "Left").
const char* const kNoFit = "Ya hay un elemento colocado en esa posicion";
std::string InTheWay(const std::string& refusal, const char* type, const char* left)
{
    return refusal + ": " + type + " en " + left;
}
const char* const kPrevWall =
    "No se puede colocar este elemento en esa posicion porque coincide con un elemento del muro anterior";
const char* const kNextWall =
    "No se puede colocar este elemento en esa posicion porque coincide con un elemento del muro siguiente";
const char* const kNoFitCorner = "El mueble de esquina no cabe en el muro ";
// Said after a refusal that only the 10 cm kept clear round a door or window makes.
const char* const kKeptClear = " (10cm libres a cada lado)";
} // namespace

TEST_F(PlacementTest, PositionsAreFurnishedWallsAndTheirInwardCorners)
{
    const struct
    {
        const char* name;
        std::vector<Wall> walls;
        std::vector<std::string> corners;
        std::vector<std::string> walls2;
        int inward;
    } cases[] = {
        {"closed rectangle: four corners, the last between D and A", kRectangle,
         {"Entre A y B", "Entre B y C", "Entre C y D", "Entre D y A"}, {"A", "B", "C", "D"}, 4},
        {"each turn to the left: none",
         {{"A", 0, 1, 300}, {"B", -1, 0, 400}, {"C", 0, -1, 300}, {"D", 1, 0, 400}},
         {},
         {"A", "B", "C", "D"},
         0},
        {"open U of three walls: two, no closing pair",
         {{"A", 0, -1, 300}, {"B", -1, 0, 400}, {"C", 0, 1, 300}},
         {"Entre A y B", "Entre B y C"},
         {"A", "B", "C"},
         2},
        {"an unfurnished wall between: neither corner by it, nor in the walls",
         {{"A", 1, 0, 400}, {"B", 0, -1, 300, false}, {"C", -1, 0, 400}, {"D", 0, 1, 300}},
         {"Entre C y D", "Entre D y A"},
         {"A", "C", "D"},
         4},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Load(c.walls);
        const bool closed = CAutoFurnish(&m_Buffer).IsOutlineClosed();
        CXMLDataList corners, walls;
        BuildCornerPositions(m_Buffer, closed, L"Entre ", L" y ", corners);
        BuildWallPositions(m_Buffer, walls);
        EXPECT_EQ(Captions(corners, L"LongName"), c.corners);
        EXPECT_EQ(Captions(walls, L"Id"), c.walls2);
        EXPECT_EQ(CountInwardCorners(m_Buffer, closed), c.inward);
        furnish::Clear(&corners);
        furnish::Clear(&walls);
    }
}

TEST_F(PlacementTest, CornerElementsAreLimitedToTwoPerInwardCornerCountingTheClosingOne)
{
    // An L of six walls walked from the inside corner's neighbour, so that the closing pair
    // (F, A) is the one turn outward: (0,1) → (1,0) inward... listed per pair below.
    //   A (1,0) 200, B (0,−1) 300, C (−1,0) 400, D (0,1) 100, E (1,0) 200, F (0,1) 200.
    // Turns: A→B, B→C, C→D inward; D→E: (0,1) → (1,0) inward; E→F: (1,0) → (0,1) outward;
    // F→A: (0,1) → (1,0) inward. Five inward corners: ten elements (a count without the
    // closing corner, plus one, would allow twelve).
    const struct
    {
        const char* name;
        std::vector<Wall> walls;
        int inward;
    } cases[] = {
        {"open U: four", {{"A", 0, -1, 300}, {"B", -1, 0, 400}, {"C", 0, 1, 300}}, 2},
        {"closed rectangle: eight", kRectangle, 4},
        {"closed L, closing corner inward: ten",
         {{"A", 1, 0, 200},
          {"B", 0, -1, 300},
          {"C", -1, 0, 400},
          {"D", 0, 1, 100},
          {"E", 1, 0, 200},
          {"F", 0, 1, 200}},
         5},
        {"two walls turning outward: none", {{"A", 1, 0, 200}, {"B", 0, 1, 300}}, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Load(c.walls);
        const bool closed = CAutoFurnish(&m_Buffer).IsOutlineClosed();
        EXPECT_EQ(MaxCornerElements(CountInwardCorners(m_Buffer, closed)), 2 * c.inward);
    }
}

TEST_F(PlacementTest, CornerCheck)
{
    // Corner elements stand where Wall1 ends and Wall2 begins.
    const struct
    {
        const char* name;
        std::vector<Wall> walls;
        std::string openings;
        std::string placed;
        std::string element;
        bool passed;
        std::string message;
    } cases[] = {
        {"two on a 240 wall, 120 + 120, same level: no room",
         {{"A", 1, 0, 400}, {"B", 0, -1, 240}, {"C", -1, 0, 400}},
         "",
         "<A Type=\"Corner\" Wall1=\"A\" Wall2=\"B\" WallUnit=\"0\" Width=\"120cm\" Width2=\"120cm\"/>",
         "Type=\"Corner\" Wall1=\"B\" Wall2=\"C\" WallUnit=\"0\" Width=\"120cm\" Width2=\"120cm\"",
         false,
         kNoFitCorner},
        {"the same, one upper and one lower: fits",
         {{"A", 1, 0, 400}, {"B", 0, -1, 240}, {"C", -1, 0, 400}},
         "",
         "<A Type=\"Corner\" Wall1=\"A\" Wall2=\"B\" WallUnit=\"1\" Width=\"120cm\" Width2=\"120cm\"/>",
         "Type=\"Corner\" Wall1=\"B\" Wall2=\"C\" WallUnit=\"0\" Width=\"120cm\" Width2=\"120cm\"",
         true,
         ""},
        // Along B the first takes its Width2 (100), the second its Width (60): 160 > 150. The
        // two Widths alone (60 + 60) would have let them overlap.
        {"extents along the shared wall",
         {{"A", 1, 0, 400}, {"B", 0, -1, 150}, {"C", -1, 0, 400}},
         "",
         "<A Type=\"Corner\" Wall1=\"A\" Wall2=\"B\" WallUnit=\"0\" Width=\"60cm\" Width2=\"100cm\"/>",
         "Type=\"Corner\" Wall1=\"B\" Wall2=\"C\" WallUnit=\"0\" Width=\"60cm\" Width2=\"60cm\"",
         false,
         kNoFitCorner},
        {"same corner, same level",
         kRectangle,
         "",
         "<A Type=\"Corner\" Wall1=\"A\" Wall2=\"B\" WallUnit=\"0\" Width=\"90cm\"/>",
         "Type=\"Corner\" Wall1=\"A\" Wall2=\"B\" WallUnit=\"0\" Width=\"90cm\"",
         false,
         "Ya hay un mueble colocado en esa esquina"},
        {"same corner, upper and lower",
         kRectangle,
         "",
         "<A Type=\"Corner\" Wall1=\"A\" Wall2=\"B\" WallUnit=\"0\" Width=\"90cm\"/>",
         "Type=\"Corner\" Wall1=\"A\" Wall2=\"B\" WallUnit=\"1\" Width=\"90cm\"",
         true,
         ""},
        // A window on A from 320 (zone 310..430) and a corner 90 wide at A's end (from 310):
        // the zone's start 310 is not beyond 310, its end 430 is.
        {"window near the corner, lower unit: windows do not count",
         kRectangle,
         "<I Type=\"Window\" Wall=\"A\" Left=\"320cm\" Width=\"60cm\"/>",
         "",
         "Type=\"Corner\" Wall1=\"A\" Wall2=\"B\" WallUnit=\"0\" Width=\"90cm\" Width2=\"90cm\"",
         true,
         ""},
        {"window near the corner, upper unit: the text and the wall",
         kRectangle,
         "<I Type=\"Window\" Wall=\"A\" Left=\"320cm\" Width=\"60cm\"/>",
         "",
         "Type=\"Corner\" Wall1=\"A\" Wall2=\"B\" WallUnit=\"1\" Width=\"90cm\" Width2=\"90cm\"",
         false,
         std::string(kNoFitCorner) + "A"},
        // A door at 50 on B (zone 40..150) and a corner 60 along B: 40 < 60.
        {"door at the start of the second wall",
         kRectangle,
         "<I Type=\"Door\" Wall=\"B\" Left=\"50cm\" Width=\"90cm\"/>",
         "",
         "Type=\"Corner\" Wall1=\"A\" Wall2=\"B\" WallUnit=\"0\" Width=\"60cm\" Width2=\"60cm\"",
         false,
         std::string(kNoFitCorner) + "B"},
        // Page 2 lacks B: its door is passed over, A's window is still looked at.
        {"an opening without its wall is skipped, the rest still tested",
         {{"A", 1, 0, 400}},
         "<I Type=\"Door\" Wall=\"B\" Left=\"50cm\" Width=\"90cm\"/>"
         "<I Type=\"Window\" Wall=\"A\" Left=\"320cm\" Width=\"60cm\"/>",
         "",
         "Type=\"Corner\" Wall1=\"A\" Wall2=\"B\" WallUnit=\"1\" Width=\"90cm\" Width2=\"90cm\"",
         false,
         std::string(kNoFitCorner) + "A"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Load(c.walls, c.openings, c.placed);
        const SPlacementCheck check = Corner(c.element);
        EXPECT_EQ(check.passed, c.passed);
        EXPECT_EQ(ToUtf8(check.message.Str()), c.message);
    }
}

TEST_F(PlacementTest, CheckRefusalsForMissingDataNameTheElement)
{
    Load(kRectangle, "", "", /*withWalls=*/false);
    EXPECT_EQ(ToUtf8(Corner("Name=\"Corner 1\" Type=\"Corner\" Wall1=\"A\" Wall2=\"B\"").message.Str()),
              "Corner 1 no puede estar fuera del muro");
    Load(kRectangle);
    EXPECT_EQ(ToUtf8(Position("Name=\"Sink\" Wall=\"Z\" Left=\"0cm\" Width=\"60cm\"", "Sink").message.Str()),
              "Sink no puede estar fuera del muro");
    // Without a chosen position: the corner text, in both checks.
    CAutoFurnish engine(&m_Buffer);
    EXPECT_EQ(ToUtf8(CheckElementPosition(m_Buffer, engine, Element("Wall=\"A\""), L"Sink", false, 0)
                         .message.Str()),
              "Debe seleccionar una esquina para cada mueble");
    EXPECT_FALSE(CheckCornerElement(m_Buffer, nullptr, true).passed);
    EXPECT_TRUE(CheckCornerElement(m_Buffer, nullptr, true).message.IsEmpty());
}

TEST_F(PlacementTest, PositionCheck)
{
    // A window on A at 120, 100 wide (zone 110..230); a door on D ending 5 cm before its
    // corner with A (D is 300 long: the door 205..295, zone 195..305).
    const std::string openings = "<I Type=\"Window\" Wall=\"A\" Left=\"120cm\" Width=\"100cm\"/>"
                                 "<I Type=\"Door\" Wall=\"D\" Left=\"205cm\" Width=\"90cm\"/>";
    const struct
    {
        const char* name;
        std::string placed;
        std::string element;
        const char* type;
        bool passed;
        std::string message;
        int decimals = 2; // the page's
    } cases[] = {
        {"wider than its wall", "", "Wall=\"B\" Left=\"0cm\" Width=\"301cm\"", "Sink", false,
         "El elemento no cabe en el muro"},
        {"0.001 before the start: no tolerance", "", "Wall=\"B\" Left=\"-0.001cm\" Width=\"60cm\"",
         "Sink", false, "La parte izquierda del elemento esta fuera del muro"},
        {"0.001 beyond the end: within the tolerance", "", "Wall=\"B\" Left=\"240.001cm\" Width=\"60cm\"",
         "Sink", true, ""},
        {"1 beyond the end", "", "Wall=\"B\" Left=\"241cm\" Width=\"60cm\"", "Sink", false,
         "La parte derecha del elemento esta fuera del muro"},
        {"a sink in front of the window", "", "Wall=\"A\" Left=\"130cm\" Width=\"80cm\"", "Sink", true, ""},
        {"a refrigerator in front of it", "", "Wall=\"A\" Left=\"130cm\" Width=\"80cm\"", "Refrigerator",
         false, InTheWay(kNoFit, "Window", "120cm")},
        {"a stove and oven in front of it", "", "Wall=\"A\" Left=\"200cm\" Width=\"60cm\"", "Stove_Oven",
         false, InTheWay(kNoFit, "Window", "120cm")},
        // The sink 60 wide at 120 ends at 180; with 0.01 after it 180.01.
        {"right after the sink plus the distance",
         "<A Type=\"Sink\" Wall=\"B\" Left=\"120cm\" Width=\"60cm\"/>",
         "Wall=\"B\" Left=\"180.01cm\" Width=\"60cm\"", "Dishwasher", true, ""},
        {"at the sink's end with 2 decimals: the 0.01 is kept",
         "<A Type=\"Sink\" Wall=\"B\" Left=\"120cm\" Width=\"60cm\"/>",
         "Wall=\"B\" Left=\"180cm\" Width=\"60cm\"", "Dishwasher", false,
         InTheWay(kNoFit, "Sink", "120cm")},
        // 0.01 is below half a step of 0 decimals (0.5): the rounded 180 right of the sink.
        {"at the sink's end with 0 decimals", "<A Type=\"Sink\" Wall=\"B\" Left=\"120cm\" Width=\"60cm\"/>",
         "Wall=\"B\" Left=\"180cm\" Width=\"60cm\"", "Dishwasher", true, "", 0},
        {"1 cm into the sink with 0 decimals", "<A Type=\"Sink\" Wall=\"B\" Left=\"120cm\" Width=\"60cm\"/>",
         "Wall=\"B\" Left=\"179cm\" Width=\"60cm\"", "Dishwasher", false,
         InTheWay(kNoFit, "Sink", "120cm"), 0},
        {"1 cm earlier", "<A Type=\"Sink\" Wall=\"B\" Left=\"120cm\" Width=\"60cm\"/>",
         "Wall=\"B\" Left=\"179.01cm\" Width=\"60cm\"", "Dishwasher", false,
         InTheWay(kNoFit, "Sink", "120cm")},
        {"left of the sink, ending at its start", "<A Type=\"Sink\" Wall=\"B\" Left=\"120cm\" Width=\"60cm\"/>",
         "Wall=\"B\" Left=\"60cm\" Width=\"60cm\"", "Dishwasher", true, ""},
        {"the same place as an element", "<A Type=\"Sink\" Wall=\"B\" Left=\"120cm\" Width=\"60cm\"/>",
         "Wall=\"B\" Left=\"120cm\" Width=\"60cm\"", "Dishwasher", false,
         InTheWay(kNoFit, "Sink", "120cm")},
        {"a hood over the stove", "<A Type=\"Stove_Oven\" Wall=\"B\" Left=\"100cm\" Width=\"60cm\"/>",
         "Wall=\"B\" Left=\"85cm\" Width=\"90cm\"", "Hood", true, ""},
        {"a hood over the sink", "<A Type=\"Sink\" Wall=\"B\" Left=\"100cm\" Width=\"60cm\"/>",
         "Wall=\"B\" Left=\"85cm\" Width=\"90cm\"", "Hood", false, InTheWay(kNoFit, "Sink", "100cm")},
        {"an element written back unchecked does not block",
         "<A Type=\"Sink\" Wall=\"B\" Left=\"100cm\" Width=\"60cm\" IsValid=\"0\"/>",
         "Wall=\"B\" Left=\"100cm\" Width=\"60cm\"", "Dishwasher", true, ""},
        {"a lower corner unit at the wall's end",
         "<A Type=\"Corner\" Wall1=\"B\" Wall2=\"C\" WallUnit=\"0\" Width=\"90cm\" Width2=\"90cm\"/>",
         "Wall=\"B\" Left=\"200cm\" Width=\"60cm\"", "Sink", false,
         InTheWay(kNoFit, "Corner", "210cm")},
        {"a lower corner unit at the wall's start",
         "<A Type=\"Corner\" Wall1=\"A\" Wall2=\"B\" WallUnit=\"0\" Width=\"90cm\" Width2=\"80cm\"/>",
         "Wall=\"B\" Left=\"70cm\" Width=\"60cm\"", "Sink", false,
         InTheWay(kNoFit, "Corner", "0cm")},
        {"beyond that corner unit", "<A Type=\"Corner\" Wall1=\"A\" Wall2=\"B\" WallUnit=\"0\" Width=\"90cm\" Width2=\"80cm\"/>",
         "Wall=\"B\" Left=\"80cm\" Width=\"60cm\"", "Sink", true, ""},
        {"an upper corner unit does not count",
         "<A Type=\"Corner\" Wall1=\"A\" Wall2=\"B\" WallUnit=\"1\" Width=\"90cm\" Width2=\"80cm\"/>",
         "Wall=\"B\" Left=\"0cm\" Width=\"60cm\"", "Sink", true, ""},
        // The door itself ends 5 cm before the corner: only its clear space reaches past.
        {"at A's start: the door of D reaches past D's end", "", "Wall=\"A\" Left=\"0cm\" Width=\"60cm\"",
         "Sink", false, InTheWay(kPrevWall, "Door", "205cm") + kKeptClear},
        {"1 cm further: clear of it", "", "Wall=\"A\" Left=\"1cm\" Width=\"60cm\"", "Sink", true, ""},
        // A sink at the end of D (240..300), 56 deep: an element at C's end (C is 400, so from
        // 340) reaches D's first 56 cm? No: D follows C, so the sink stands in C's next corner.
        {"an element of the next wall in the shared corner",
         "<A Type=\"Sink\" Wall=\"D\" Left=\"0cm\" Width=\"60cm\"/>",
         "Wall=\"C\" Left=\"340cm\" Width=\"60cm\"", "Dishwasher", false,
         InTheWay(kNextWall, "Sink", "0cm")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Load(kRectangle, openings, c.placed);
        const SPlacementCheck check = Position(c.element, c.type, c.decimals);
        EXPECT_EQ(check.passed, c.passed);
        EXPECT_EQ(ToUtf8(check.message.Str()), c.message);
    }
}

// A refusal that only the clear space kept round a door or window makes says so; one the door or
// window itself makes does not. A window on A at 120, 100 wide (zone 110..230); a door on B at
// "door" (90 wide); the element 60 wide, 56 deep (the cabinet depth).
TEST_F(PlacementTest, ARefusalForTheClearSpaceAloneSaysSo)
{
    const struct
    {
        const char* name;
        const char* door; // its "Left" on B
        const char* element;
        const char* type;
        std::string message;
    } cases[] = {
        // 225..285 meets the zone's last 5 cm, not the window (120..220).
        {"a refrigerator in the window's clear space", "150cm", "Wall=\"A\" Left=\"225cm\"",
         "Refrigerator", InTheWay(kNoFit, "Window", "120cm") + kKeptClear},
        {"a refrigerator in front of the window", "150cm", "Wall=\"A\" Left=\"215cm\"",
         "Refrigerator", InTheWay(kNoFit, "Window", "120cm")},
        // At A's end (340..400) the element takes B's first 56 cm: a door at 60 keeps 50..
        // clear, a door at 40 stands there itself.
        {"the clear space of a door of the next wall", "60cm", "Wall=\"A\" Left=\"340cm\"",
         "Sink", InTheWay(kNextWall, "Door", "60cm") + kKeptClear},
        {"a door of the next wall", "40cm", "Wall=\"A\" Left=\"340cm\"", "Sink",
         InTheWay(kNextWall, "Door", "40cm")},
        // A door on B from 150 keeps 140.. clear: an element at 80..140 ends where it begins.
        {"right before the clear space", "150cm", "Wall=\"B\" Left=\"80cm\"", "Sink", ""},
        {"in a door's clear space on its wall", "150cm", "Wall=\"B\" Left=\"85cm\"", "Sink",
         InTheWay(kNoFit, "Door", "150cm") + kKeptClear},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Load(kRectangle,
             std::string("<I Type=\"Window\" Wall=\"A\" Left=\"120cm\" Width=\"100cm\"/>"
                         "<I Type=\"Door\" Wall=\"B\" Left=\"") +
                 c.door + "\" Width=\"90cm\"/>");
        const SPlacementCheck check =
            Position(std::string(c.element) + " Width=\"60cm\"", c.type);
        EXPECT_EQ(check.passed, c.message.empty());
        EXPECT_EQ(ToUtf8(check.message.Str()), c.message);
    }
}

TEST_F(PlacementTest, ALargerCabinetDistanceIsKeptWhateverTheDecimals)
{
    LoadPreferences("<Var Nemo=\"Cabinet_Min_Distance\" Value=\"10cm\"/>");
    const struct
    {
        const char* name;
        const char* left;
        bool passed;
    } cases[] = {
        {"at the sink's end", "180cm", false},
        {"9 cm after it", "189cm", false},
        {"10 cm after it", "190cm", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Load(kRectangle, "", "<A Type=\"Sink\" Wall=\"B\" Left=\"120cm\" Width=\"60cm\"/>");
        EXPECT_EQ(Position(std::string("Wall=\"B\" Width=\"60cm\" Left=\"") + c.left + "\"",
                           "Dishwasher", 0)
                      .passed,
                  c.passed);
    }
}

// A new element whose proposal the check refuses goes to the first free place: on the
// proposal's wall from the proposal on, else from that wall's start, else on the next walls of
// the position box's list. Walls A and B furnished (A 400, B 300); a base corner unit between
// A and B (A 310..400, B 0..90), a door on B at 130, 80 wide (zone 120..220).
TEST_F(PlacementTest, ARefusedProposalMovesToTheFirstFreePlace)
{
    const std::string openings = "<I Type=\"Door\" Wall=\"B\" Left=\"130cm\" Width=\"80cm\"/>";
    const std::string corner = "<A Type=\"Corner\" Wall1=\"A\" Wall2=\"B\" WallUnit=\"0\" "
                               "Width=\"90cm\" Width2=\"90cm\"/>";
    const std::vector<Wall> walls = {{"A", 1, 0, 400}, {"B", 0, -1, 300}, {"C", -1, 0, 400, false},
                                     {"D", 0, 1, 300, false}};
    const struct
    {
        const char* name;
        std::string placed;
        std::string element; // its proposal: "Wall" and "Left"
        const char* type;
        int decimals;
        bool found;
        const char* wall;
        double left;
    } cases[] = {
        {"a proposal that passes stays", corner, "Wall=\"A\" Left=\"0cm\" Width=\"60cm\"", "Sink", 0,
         true, "A", 0},
        {"past the sink, with 0 decimals right at its end",
         corner + "<A Type=\"Sink\" Wall=\"A\" Left=\"0cm\" Width=\"60cm\"/>",
         "Wall=\"A\" Left=\"30cm\" Width=\"60cm\"", "Dishwasher", 0, true, "A", 60},
        {"past the sink and the kept 0.01 with 2 decimals",
         corner + "<A Type=\"Sink\" Wall=\"A\" Left=\"0cm\" Width=\"60cm\"/>",
         "Wall=\"A\" Left=\"30cm\" Width=\"60cm\"", "Dishwasher", 2, true, "A", 60.01},
        // 277 + 60 reaches into the corner unit at 310: nothing from 277 on; from A's start the
        // first place past the sink and the dishwasher.
        {"from the wall's start when nothing fits after the proposal",
         corner + "<A Type=\"Sink\" Wall=\"A\" Left=\"0cm\" Width=\"60cm\"/>"
                  "<A Type=\"Dishwasher\" Wall=\"A\" Left=\"60cm\" Width=\"60cm\"/>",
         "Wall=\"A\" Left=\"277cm\" Width=\"60cm\"", "Stove_Oven", 0, true, "A", 120},
        // A full: on B past the corner unit (90), 30 wide up to the door's zone (120).
        {"on the next wall, past the corner unit",
         corner + "<A Type=\"TallUnit\" Wall=\"A\" Left=\"0cm\" Width=\"310cm\"/>",
         "Wall=\"A\" Left=\"0cm\" Width=\"30cm\"", "Sink", 0, true, "B", 90},
        // 40 wide from 90 would reach into the zone: past it, at 220.
        {"a wider one on the next wall past the door's zone",
         corner + "<A Type=\"TallUnit\" Wall=\"A\" Left=\"0cm\" Width=\"310cm\"/>",
         "Wall=\"A\" Left=\"0cm\" Width=\"40cm\"", "Sink", 0, true, "B", 220},
        {"nowhere: not found", corner + "<A Type=\"TallUnit\" Wall=\"A\" Left=\"0cm\" Width=\"310cm\"/>",
         "Wall=\"A\" Left=\"0cm\" Width=\"100cm\"", "Sink", 0, false, "", 0},
        // The list's order comes round: from B, A is tried after it.
        {"round the list to the wall before", corner, "Wall=\"B\" Left=\"100cm\" Width=\"250cm\"",
         "Sink", 0, true, "A", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Load(walls, openings, c.placed);
        CAutoFurnish engine(&m_Buffer);
        CXMLItem* element = Element(c.element);
        CString wall;
        double left = -1;
        EXPECT_EQ(FindFreePosition(m_Buffer, engine, *element, FromUtf8(c.type), c.decimals,
                                   {L"A", L"B"}, wall, left),
                  c.found);
        if (c.found)
        {
            EXPECT_EQ(ToUtf8(wall.Str()), c.wall);
            EXPECT_NEAR(left, c.left, 1e-9);
        }
        // The element keeps its proposal; the caller moves it.
        EXPECT_EQ(element->GetAttribute(L"Wall"), Element(c.element)->GetAttribute(L"Wall"));
        EXPECT_EQ(element->GetAttribute(L"Left"), Element(c.element)->GetAttribute(L"Left"));
    }
}

TEST_F(PlacementTest, ProposedPositions)
{
    Load(kRectangle);
    // Window 120 + 100 / 2 − 80 / 2 = 130; oven 100 + 60 / 2 − 90 / 2 = 85.
    EXPECT_EQ(CentredStart(*Element("Left=\"120cm\" Width=\"100cm\""), L"80cm", 0), L"130cm");
    EXPECT_EQ(CentredStart(*Element("Left=\"100cm\" Width=\"60cm\""), L"90cm", 0), L"85cm");
    const CXMLItem* sink = Element("Left=\"120cm\" Width=\"60cm\" Wall=\"A\"");
    const struct
    {
        bool left;
        int decimals;
        const wchar_t* expected;
    } cases[] = {
        {true, 2, L"59.99cm"},  // 120 − 60 − 0.01
        {true, 0, L"60cm"},     // rounded
        {false, 2, L"180.01cm"}, // 120 + 60 + 0.01
        {false, 0, L"180cm"},   // rounded: the check takes it (0.01 is below half a step)
        {false, 1, L"180cm"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.decimals);
        EXPECT_EQ(BesideSinkStart(*sink, L"60cm", c.left, c.decimals), c.expected);
    }
    // A sink at its wall's start: left of it is before the wall.
    EXPECT_EQ(BesideSinkStart(*Element("Left=\"0cm\" Width=\"60cm\""), L"60cm", true, 0), L"-60cm");
}

TEST_F(PlacementTest, ElementsStandInThePlanAlongTheirWall)
{
    // Walk from (0, 0): A to (400, 0), B to (400, −300), C starts there going (−1, 0).
    Load(kRectangle);
    const struct
    {
        const char* name;
        std::string element;
        bool corner;
        bool found;
        double x, y, vx, vy;
    } cases[] = {
        {"100 along the third wall", "Wall=\"C\" Left=\"100cm\"", false, true, 300, -300, -1, 0},
        {"a corner at the end of A, 60 wide", "Wall1=\"A\" Wall2=\"B\" Width=\"60cm\"", true, true, 340, 0, 1, 0},
        {"a wall that is no point", "Wall=\"Z\" Left=\"0cm\"", false, false, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        double x = 0, y = 0, vx = 0, vy = 0;
        EXPECT_EQ(ElementPlanPosition(m_Buffer, *Element(c.element), c.corner, x, y, vx, vy), c.found);
        if (!c.found)
            continue;
        EXPECT_DOUBLE_EQ(x, c.x);
        EXPECT_DOUBLE_EQ(y, c.y);
        EXPECT_DOUBLE_EQ(vx, c.vx);
        EXPECT_DOUBLE_EQ(vy, c.vy);
    }
}

TEST_F(PlacementTest, TheFinishTextFollowsTheUsersChoices)
{
    // The choices of page 5 (not the manufacturer's): only those chosen after the step count.
    Load(kRectangle);
    const struct
    {
        const char* choices;
        const char* type;
        bool last;
    } cases[] = {
        {"Refrigerator=\"1\"", "Refrigerator", true},
        {"Hood=\"0\" TallUnit=\"0\" Refrigerator=\"0\" Sink=\"1\"", "Stove_Oven", true},
        {"Hood=\"1\"", "Stove_Oven", false},
        {"", "Stove_Oven", true}, // not chosen when missing
        {"Sink=\"1\"", "Corner", false},
        {"Sink=\"0\" Dishwasher=\"0\"", "Corner", true},
        {"Refrigerator=\"1\"", "TallUnit", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.type) + " " + c.choices);
        EXPECT_EQ(IsLastElementStep(Element(c.choices), FromUtf8(c.type)), c.last);
    }
}

TEST_F(PlacementTest, WritingBackKeepsEachElementsAppliances)
{
    Load(kRectangle, "",
         "<A Type=\"Sink\" Name=\"Sink\"/><A Type=\"Corner\" Name=\"Corner 1\"/>"
         "<A Type=\"sink\" Name=\"Second\"/>");
    CXMLDataList* chosen = m_Buffer.GetFurnitureChildList(L"A", false);
    ASSERT_NE(chosen, nullptr);
    RemoveElementsOfType(chosen, L"SINK");
    EXPECT_EQ(Captions(*chosen, L"Name"), std::vector<std::string>{"Corner 1"});

    CXMLDataList references;
    for (const auto& [id, kind] : {std::pair{L"S1", L"kSink"}, std::pair{L"S2", L"kSink"},
                                   std::pair{L"T1", L"kTap"}})
    {
        CXMLItem* item = references.CreateNamedItem(L"R");
        item->SetAttribute(L"ID", id);
        item->SetAttribute(L"K", kind);
        AddItemToList(item, &references);
    }
    CXMLItem* sink = Element("Type=\"Sink\" Name=\"Sink\" Left=\"130cm\"");
    SetElementAppliances(*sink, &references, L"S2", L"T1");
    EXPECT_EQ(ElementApplianceId(*sink, 1), L"S2");
    EXPECT_EQ(ElementApplianceId(*sink, 2), L"T1");
    SetElementAppliances(*sink, &references, L"", L"T1");
    EXPECT_EQ(ElementApplianceId(*sink, 1), L"") << "without a first one there are none";
    SetElementAppliances(*sink, &references, L"S1", L"missing");
    const CXMLItem* copy = AppendElementCopy(m_Buffer, *chosen, *sink);
    EXPECT_EQ(copy->GetAttribute(L"Left"), L"130cm");
    EXPECT_EQ(ElementApplianceId(*copy, 1), L"S1");
    EXPECT_EQ(ElementApplianceId(*copy, 2), L"");
    EXPECT_EQ(const_cast<CXMLItem*>(copy)->GetChildList(L"I")->GetFirstItem()->GetAttribute(L"K"), L"kSink");

    // Defaults: the index's default when the catalogue has it, else its first of the kind.
    CXMLDataList defaults;
    auto addDefault = [&](const wchar_t* kind, const wchar_t* id) {
        CXMLItem* item = defaults.CreateNamedItem(L"Default");
        item->SetAttribute(L"Category", L"ApplianceCatalog");
        item->SetAttribute(L"Kind", kind);
        item->SetAttribute(L"ID", id);
        AddItemToList(item, &defaults);
    };
    addDefault(L"kSink", L"S2");
    EXPECT_EQ(DefaultApplianceId(&defaults, &references, L"kSink"), L"S2");
    EXPECT_EQ(DefaultApplianceId(&defaults, &references, L"kTap"), L"") << "no default for taps";
    addDefault(L"kTap", L"OTHER");
    EXPECT_EQ(DefaultApplianceId(&defaults, &references, L"kTap"), L"T1") << "another catalogue's";
    EXPECT_EQ(DefaultApplianceId(&defaults, nullptr, L"kSink"), L"");
    furnish::Clear(&references);
    furnish::Clear(&defaults);

    // The preview's footprint handles stay in the wizard.
    const_cast<CXMLItem*>(copy)->SetAttribute(L"Unit2D", L"12");
    RemovePreviewHandles(m_Buffer);
    CString text;
    m_Buffer.GetXMLText(text);
    EXPECT_EQ(text.Find(L"Unit2D"), -1);
    EXPECT_EQ(copy->GetAttribute(L"Left"), L"130cm");
}
