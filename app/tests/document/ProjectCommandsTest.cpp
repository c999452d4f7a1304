// Opening and saving as the user sees it: a file that cannot be read says so once and leaves
// the project as it was; what a readable file leaves out is listed in one message, in the
// program's language; a failed save says so.
#include "DemoLabelTable.h"
#include "ProjectTestSupport.h"

#include "InjectedFaults.h"
#include "ProjectCommands.h"
#include "ProjectScene.h"
#include "xml/XMLReader.h"
#include "services/MessageRecorder.h"
#include "text/NumberText.h"

#include <algorithm>
#include <cwctype>
#include <set>
#include <vector>

using namespace project_test;

using ProjectCommands = CProjectSceneTest;

TEST_F(ProjectCommands, FileThatCannotBeReadLeavesTheProjectAsItWas)
{
    bool loading = false;
    const CString sample = EncodedProject(
        "sample.vlp", ReadBytes(SourceDir() / "demo-data/folder/Docs/Sample room.vlp"));
    ASSERT_TRUE(OpenProjectFile(m_Scene, sample, loading));
    ASSERT_EQ(m_Room.m_Walls.GetCount(), 8);
    const CString viewName = m_Views.GetFirstItem()->GetAttribute(L"Name");

    struct Case
    {
        const char* name;
        std::string bytes;
        const wchar_t* reason;
    };
    const std::string encoded = EncodeXmlFile("<Root><A/></Root>");
    const std::vector<Case> cases = {
        {"empty", "", L"the file is empty"},
        {"plain", "<Root><A/></Root>", L"the file is not a Vellicor project"},
        {"truncated", encoded.substr(0, encoded.size() - 6), L"the file is damaged or incomplete"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteBytes(m_Folder / "bad.vlp", c.bytes);
        CMessageRecorder messages;
        EXPECT_FALSE(OpenProjectFile(m_Scene, Path("bad.vlp"), loading));
        ASSERT_EQ(messages.GetCount(), 1);
        EXPECT_EQ(messages.GetLastText(),
                  L"Could not read file: " + Path("bad.vlp") + L"\n" + c.reason);
        EXPECT_FALSE(loading);
        EXPECT_EQ(m_Room.m_Walls.GetCount(), 8);
        EXPECT_EQ(m_Views.GetFirstItem()->GetAttribute(L"Name"), viewName);
    }
}

// A room part and a view that cannot be read: one message names both; the rest loads.
TEST_F(ProjectCommands, WhatIsLeftOutIsListedInOneMessage)
{
    const std::string room = ReadBytes(SourceDir() / "scene/tests/fixtures/arch/room.xml");
    const std::string a = room.substr(room.find("<A "), room.find("</A>") + 4 - room.find("<A "));
    const std::string shortWall = "<A><Wall><Point Value=\"0,0,0\"/></Wall>" + a.substr(a.find('>') + 1);
    CMessageRecorder messages;
    bool loading = false;
    ASSERT_TRUE(OpenProjectFile(
        m_Scene,
        EncodedProject("notes.vlp",
                       "<Root>" + shortWall +
                           "<View Name=\"Lost\"><C P=\"nan,0,0\" T=\"0,0,0\" N=\"0,1,0\" "
                           "FOV=\"1\"/></View><View Name=\"Kept\"><C P=\"1,0,0\" T=\"0,0,0\" "
                           "N=\"0,1,0\" FOV=\"1\"/></View></Root>"),
        loading));
    ASSERT_EQ(messages.GetCount(), 1);
    const CString text = messages.GetLastText();
    EXPECT_EQ(text.Find(L"Parts of the project " + Path("notes.vlp") + L" could not be read"), 0)
        << ToUtf8(text.Str());
    EXPECT_NE(text.Find(L"Wall"), -1) << ToUtf8(text.Str());
    EXPECT_NE(text.Find(L"View 1 \"Lost\": a number that is not finite; left out."), -1)
        << ToUtf8(text.Str());
    EXPECT_EQ(m_Views.GetCount(), 1);
    EXPECT_EQ(m_Room.m_Walls.GetCount(), 8);

    // The next project, without anything left out, shows nothing.
    messages.Clear();
    ASSERT_TRUE(OpenProjectFile(m_Scene, EncodedProject("plain.vlp", "<Root/>"), loading));
    EXPECT_EQ(messages.GetCount(), 0);
    EXPECT_EQ(m_Room.m_Walls.GetCount(), 0);
}

// A unit or plan text whose position is not a number or lies beyond the room's limit is placed
// at the origin and listed in the loading message; the others are not mentioned.
TEST_F(ProjectCommands, AStrayPositionIsListedAndPlacedAtTheOrigin)
{
    const struct
    {
        const char* name;
        const char* position;
        bool listed;
    } texts[] = {
        {"nan", "nan,0,0", true},
        {"a number", "20,0,30.5", false},
        {"beyond 1 km", "0,0,1e9", true},
        {"negative infinity", "0,-inf,0", true},
        {"a word", "left,0,0", true},
        {"two numbers only", "1,2", true},
        {"just inside 1 km", "-100000,0,.5", false},
    };
    std::string xml = "<Root><U P=\"nan,10,60\" R=\"0,180,0\"/><U P=\"10,10,60\" R=\"0,0,0\"/>";
    for (const auto& t : texts)
        xml += std::string("<T Text=\"") + t.name + "\" Pos=\"" + t.position + "\"/>";
    xml += "</Root>";

    CMessageRecorder messages;
    bool loading = false;
    ASSERT_TRUE(OpenProjectFile(m_Scene, EncodedProject("stray.vlp", xml), loading));
    ASSERT_EQ(messages.GetCount(), 1);
    const CString text = messages.GetLastText();
    EXPECT_NE(text.Find(L"Unit 1: the position \"nan,10,60\" is not a number or lies more than "
                        L"1 km from the origin; placed at the origin."),
              -1)
        << ToUtf8(text.Str());
    EXPECT_EQ(text.Find(L"Unit 2"), -1) << ToUtf8(text.Str());
    for (std::size_t i = 0; i < std::size(texts); ++i)
    {
        SCOPED_TRACE(texts[i].name);
        const CString line = L"Text " + IntToString(static_cast<int>(i + 1)) + L": the position \"" +
                             CString(texts[i].position) + L"\"";
        EXPECT_EQ(text.Find(line) != -1, texts[i].listed) << ToUtf8(text.Str());
    }

    // What is saved holds the origin, not the stray value.
    CXMLFileGenericNew saved;
    WriteProject(m_Scene, saved);
    const CXMLDataList* units = saved.FindRoot()->FindChildList(L"U");
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->GetFirstItem()->GetAttribute(L"P"), CString(L"0,0,0"));
}

namespace
{
// A wall 100 long, 12 thick and 250 high whose first footprint point is given.
std::string WallWithFirstPoint(const std::string& first, const std::string& inside = "")
{
    return "<Wall><Point Value=\"" + first +
           "\"/><Point Value=\"100,0,0\"/><Point Value=\"100,0,12\"/><Point Value=\"0,0,12\"/>"
           "<Point Value=\"0,250,12\"/><Point Value=\"100,250,12\"/><Point Value=\"100,250,0\"/>"
           "<Point Value=\"0,250,0\"/>" +
           inside + "</Wall>";
}

std::string Door(const std::string& first)
{
    return "<D Height=\"200\" Width=\"80\" Depth=\"12\"><Point Value=\"" + first +
           "\"/><Point Value=\"90,0,0\"/><Point Value=\"90,0,12\"/><Point Value=\"10,0,12\"/></D>";
}

std::string Pillar(const std::string& position, const std::string& rotation)
{
    return "<Pillar Height=\"250cm\" Width=\"40cm\" Depth=\"30cm\" Position=\"" + position +
           "\" Rotation=\"" + rotation +
           "\"><Point Value=\"0,0,0\"/><Point Value=\"0,0,40\"/><Point Value=\"30,0,40\"/>"
           "<Point Value=\"30,0,0\"/></Pillar>";
}
} // namespace

// Every number a project holds that is not a number, not finite or out of its range is named
// in the loading message, whatever element holds it; the program's own value takes its place,
// and a save writes that value. Items of one kind share one line.
TEST_F(ProjectCommands, EveryUnusableNumberIsNamedInTheLoadingMessage)
{
    const std::string goodWall = WallWithFirstPoint("0,0,0");
    const struct
    {
        const char* name;
        std::string xml; // the root's children
        const wchar_t* line;
        const wchar_t* attribute = nullptr; // of the saved first "U" or "T"
        const wchar_t* saved = nullptr;
    } cases[] = {
        {"wall point nan", "<A>" + WallWithFirstPoint("nan,0,0") + "</A>",
         L"Wall 1: a point lies more than 1 km from the origin or is not a number; left out"},
        {"wall point a word", "<A>" + WallWithFirstPoint("0,zero,0") + "</A>",
         L"Wall 1: a point lies more than 1 km"},
        {"two walls' points, one line",
         "<A>" + WallWithFirstPoint("nan,0,0") + goodWall + WallWithFirstPoint("0,-inf,0") + "</A>",
         L"Walls 1 and 3: a point lies more than 1 km from the origin or is not a number; left "
         L"out"},
        {"wall point beyond 1 km", "<A>" + WallWithFirstPoint("1e38,0,0") + "</A>",
         L"Wall 1: a point lies more than 1 km"},
        {"floor point inf",
         "<A><Floor><Point Value=\"0,0,0\"/><Point Value=\"inf,0,0\"/><Point Value=\"0,0,9\"/>"
         "</Floor>" + goodWall + "</A>",
         L"Floor outline: a point lies more than 1 km"},
        {"profile step nan",
         "<A><Profile><Point vX=\"nan\" vY=\"0\" Length=\"100cm\"/><Point vX=\"0\" vY=\"1\" "
         "Length=\"100cm\"/><Point vX=\"0\" vY=\"0\" Length=\"0cm\"/></Profile>" + goodWall +
             "</A>",
         L"Profile: a point lies more than 1 km"},
        {"door point nan", "<A>" + WallWithFirstPoint("0,0,0", Door("nan,0,0")) + "</A>",
         L"Door 1 of wall 1: a point lies more than 1 km"},
        {"pillar position nan", "<A>" + goodWall + Pillar("nan,0,0", "0,30,0") + "</A>",
         L"Pillar 1: the position \"nan,0,0\" is not a number or lies more than 1 km"},
        {"pillar rotation nan", "<A>" + goodWall + Pillar("330,0,170", "0,nan,0") + "</A>",
         L"Pillar 1: the rotation is not a number; 0 is used"},
        {"wall material angle nan", "<A Wall_Material_Angle=\"nan\">" + goodWall + "</A>",
         L"Wall material: the material angle is not a number; 0 is used"},
        {"floor tile measures nan", "<A Floor_Material_Measures=\"nan x 120cm\">" + goodWall + "</A>",
         L"Floor material: the tile measures are not lengths within 1 km"},
        {"unit position nan", "<U P=\"nan,0,0\" R=\"0,0,0\"/>",
         L"Unit 1: the position \"nan,0,0\" is not a number", L"P", L"0,0,0"},
        {"unit rotation nan", "<U P=\"0,0,0\" R=\"nan,nan,nan\"/>",
         L"Unit 1: the rotation \"nan,nan,nan\" is not three finite numbers; 0,0,0 is used.",
         L"R", L"0,0,0"},
        {"two units' rotations, one line",
         "<U P=\"0,0,0\" R=\"0,inf,0\"/><U P=\"0,0,0\" R=\"0,90,0\"/><U P=\"0,0,0\" R=\"a,b,c\"/>",
         L"Units 1 and 3: the rotation \"0,inf,0\" (the first) is not three finite numbers; "
         L"0,0,0 is used.",
         L"R", L"0,0,0"},
        {"unit colour offset nan", "<U P=\"0,0,0\" R=\"0,0,0\" 2DColorOffset=\"nan\"/>",
         L"Unit 1: the plan colour offset \"nan\" is not a number within 1000 of 0; the offset "
         L"of the unit's colour class is used.",
         L"2DColorOffset", L""},
        {"unit colour offset too large", "<U P=\"0,0,0\" R=\"0,0,0\" 2DColorOffset=\"1e300\"/>",
         L"Unit 1: the plan colour offset \"1e300\" is not a number within 1000 of 0"},
        {"text position beyond 1 km", "<T Text=\"a\" Pos=\"0,0,1e9\"/>",
         L"Text 1: the position \"0,0,1e9\" is not a number or lies more than 1 km"},
        {"text background", "<T Text=\"a\" Pos=\"0,0,0\" BgColor=\"999,-1,nan,abc\"/>",
         L"Text 1: the background colour \"999,-1,nan,abc\" is not four components from 0 to "
         L"255; opaque white is used.",
         L"BgColor", L"255,255,255,255"},
        {"text background component 256", "<T Text=\"a\" Pos=\"0,0,0\" BgColor=\"255,256,0,0\"/>",
         L"Text 1: the background colour \"255,256,0,0\" is not four components"},
        {"view angle nan",
         "<View Name=\"V\"><C P=\"1,2,3\" T=\"0,0,0\" N=\"0,1,0\" FOV=\"nan\"/></View>",
         L"View 1 \"V\": a number that is not finite; left out."},
        {"view eye beyond 1 km",
         "<View Name=\"V\"><C P=\"1,2,1e9\" T=\"0,0,0\" N=\"0,1,0\" FOV=\"1\"/></View>",
         L"View 1 \"V\": a position more than 1 km from the origin; left out."},
        {"light intensity a word", "<L Name=\"Lamp\" PosX=\"100cm\" Intensity=\"bright\"/>",
         L"Light 1 \"Lamp\": a number that is not finite; left out."},
        {"2D colour component 999", "<C ID=\"ID_BASE\" Color=\"0,999,0,0\"/>",
         L"Plan colour 1 \"ID_BASE\": a colour that is not four components from 0 to 255; left out."},
        {"2D colour nan", "<C ID=\"ID_BASE\" Color=\"0,nan,0,0\"/>",
         L"Plan colour 1 \"ID_BASE\": a number that is not finite; left out."},
    };
    bool loading = false;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMessageRecorder messages;
        ASSERT_TRUE(OpenProjectFile(m_Scene, EncodedProject("numbers.vlp", "<Root>" + c.xml + "</Root>"),
                                    loading));
        if (messages.GetCount() != 1)
        {
            ADD_FAILURE() << messages.GetCount() << " messages: the bad number is not named";
            continue;
        }
        const CString text = messages.GetLastText();
        EXPECT_NE(text.Find(c.line), -1) << ToUtf8(text.Str());
        // One line below the heading: one per kind.
        EXPECT_EQ(text.Find(L'\n'), text.ReverseFind(L'\n')) << ToUtf8(text.Str());
        if (!c.attribute)
            continue;
        CXMLFileGenericNew saved;
        WriteProject(m_Scene, saved);
        const CXMLDataList* items = saved.FindRoot()->FindChildList(c.xml.substr(1, 1) == "U" ? L"U" : L"T");
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(items->GetFirstItem()->GetAttribute(c.attribute), CString(c.saved));
    }

    // The same elements with good numbers open without a message.
    CMessageRecorder messages;
    ASSERT_TRUE(OpenProjectFile(
        m_Scene,
        EncodedProject("good.vlp",
                       "<Root><A Wall_Material_Angle=\"30\" Floor_Material_Measures=\"120cm x 120cm\">" +
                           WallWithFirstPoint("0,0,0", Door("10,0,0")) +
                           Pillar("330,0,170", "0,30,0") +
                           "</A><U P=\"0,0,0\" R=\"0,90,0\" 2DColorOffset=\"-0.25\"/><T Text=\"a\" "
                           "Pos=\"1,0,2\" BgColor=\"255,10,20,30\"/><View Name=\"V\"><C P=\"1,2,3\" "
                           "T=\"0,0,0\" N=\"0,1,0\" FOV=\".8\"/></View><L Name=\"Lamp\" PosX=\"100cm\" "
                           "Intensity=\"0.5\"/><C ID=\"ID_BASE\" Color=\"0,255,0,0\"/></Root>"),
        loading));
    EXPECT_EQ(messages.GetCount(), 0) << ToUtf8(messages.GetLastText().Str());
    EXPECT_EQ(m_Room.m_Walls.GetCount(), 2);
}

// A unit's own table holds numbers too: one written as "nan", "inf" or too large for a double
// is named, and 0 in its unit takes its place in the saved table.
TEST_F(ProjectCommands, ATableValueThatIsNotFiniteIsNamedAndZeroTakesItsPlace)
{
    const auto unit = [](const char* value) {
        return std::string("<U P=\"0,0,0\" R=\"0,0,0\"><Tab><TabVar><Var Name=\"X\" Value=\"60cm\"/>"
                           "<I><Var Name=\"LateralThick\" Value=\"") +
               value + "\"/></I></TabVar></Tab></U>";
    };
    const struct
    {
        const char* name;
        std::string xml;
        const wchar_t* line; // empty: no message
        const wchar_t* saved; // the first unit's LateralThick
    } cases[] = {
        {"nan with its unit", unit("nancm"),
         L"Unit 1: the table value \"LateralThick\" (\"nancm\") is not a finite number; 0 is used.",
         L"0cm"},
        {"two units, one line", unit("-INF") + unit("1.6cm") + unit("1e999mm"),
         L"Units 1 and 3: the table value \"LateralThick\" (\"-INF\") (the first) is not a finite "
         L"number; 0 is used.",
         L"0"},
        {"finite values and words are left alone", unit("1.6cm") + unit("X-2cm") + unit("Info"),
         L"", L"1.6cm"},
    };
    bool loading = false;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMessageRecorder messages;
        ASSERT_TRUE(OpenProjectFile(m_Scene, EncodedProject("table.vlp", "<Root>" + c.xml + "</Root>"),
                                    loading));
        if (*c.line)
        {
            ASSERT_EQ(messages.GetCount(), 1);
            EXPECT_NE(messages.GetLastText().Find(c.line), -1) << ToUtf8(messages.GetLastText().Str());
        }
        else
            EXPECT_EQ(messages.GetCount(), 0) << ToUtf8(messages.GetLastText().Str());
        CXMLFileGenericNew saved;
        WriteProject(m_Scene, saved);
        const CXMLItem* first = saved.FindRoot()->FindChildList(L"U")->GetFirstItem();
        const CXMLItem* tab = first->FindChildList(L"Tab")->GetFirstItem();
        const CXMLItem* group = tab->FindChildList(L"TabVar")->GetFirstItem();
        const CXMLItem* item = group->FindChildList(L"I")->GetFirstItem();
        EXPECT_EQ(item->FindChildList(L"Var")->GetFirstItem()->GetAttribute(L"Value"), CString(c.saved));
    }
}

TEST_F(ProjectCommands, FailedSaveSaysSo)
{
    CMessageRecorder messages;
    const CString path = Path("no-such-folder/room.vlp");
    EXPECT_FALSE(SaveProjectFile(m_Scene, path));
    ASSERT_EQ(messages.GetCount(), 1);
    EXPECT_EQ(messages.GetLastText().Find(L"Could not save file: " + path + L"\n"), 0)
        << ToUtf8(messages.GetLastText().Str());

    messages.Clear();
    EXPECT_TRUE(SaveProjectFile(m_Scene, Path("room.vlp")));
    EXPECT_EQ(messages.GetCount(), 0);
}

namespace
{
// A wall of 8 points along x at z, 20 thick and 250 high; its first coordinate may be given as
// text ("nan").
std::string WallOf(const std::string& x0, int z, const std::string& openings = "")
{
    const std::string z0 = std::to_string(z), z1 = std::to_string(z + 20);
    std::string xml = "<Wall>";
    const std::string corners[8][3] = {{x0, "0", z0},   {"400", "0", z0},   {"400", "0", z1},
                                       {"0", "0", z1},  {"0", "250", z1},   {"400", "250", z1},
                                       {"400", "250", z0}, {"0", "250", z0}};
    for (const auto& c : corners)
        xml += "<Point Value=\"" + c[0] + "," + c[1] + "," + c[2] + "\"/>";
    return xml + openings + "</Wall>";
}

// A door or window ("D", "W") of the given number of points on a wall at z 0.
std::string OpeningOf(const char* group, int points = 8)
{
    const char* corners[] = {"50,0,-1", "130,0,-1", "130,0,21", "50,0,21",
                             "50,200,21", "130,200,21", "130,200,-1", "50,200,-1"};
    std::string xml = std::string("<") + group + " Height=\"200\" Width=\"80\" Depth=\"22\">";
    for (int i = 0; i < points; ++i)
        xml += std::string("<Point Value=\"") + corners[i] + "\"/>";
    return xml + "</" + group + ">";
}

// A pillar 30 wide and 20 deep at the position given as text.
std::string PillarAt(const std::string& position)
{
    return "<Pillar Height=\"250cm\" Width=\"30cm\" Depth=\"20cm\" Position=\"" + position +
           "\" Rotation=\"0,0,0\"><Point Value=\"0,0,0\"/><Point Value=\"0,0,30\"/>"
           "<Point Value=\"20,0,30\"/><Point Value=\"20,0,0\"/></Pillar>";
}

// The texts of the messages the opening of the project file shows.
CString TextsOfOpening(CProjectScene& scene, const CString& path)
{
    CMessageRecorder messages;
    bool loading = false;
    EXPECT_TRUE(OpenProjectFile(scene, path, loading));
    return AllTexts(messages);
}

void ExpectLines(const CString& text, const std::vector<const wchar_t*>& lines)
{
    for (const wchar_t* line : lines)
        EXPECT_NE(text.Find(line), -1) << ToUtf8(line) << "\nin\n" << ToUtf8(text.Str());
}

const std::string kFloorOutline =
    "<Floor><Point Value=\"0,0,0\"/><Point Value=\"400,0,0\"/><Point Value=\"400,0,300\"/>"
    "<Point Value=\"0,0,300\"/></Floor>";

} // namespace

using WholeLoadNotes = CDemoArchivesProjectTest;

// What a load leaves out or changes is named whole, in the message that names the file: the
// doors and windows that go with a wall left out, a door by the number of its own wall, a
// pillar's position, a unit or a plan text without a position, a floor picture the data folder
// lacks, a floor outline and pillars without walls, names and values that are not UTF-8.
TEST_F(WholeLoadNotes, EverythingLeftOutIsNamedWithWhatItCameWith)
{
    struct Case
    {
        const char* name;
        std::string xml; // the root's content
        std::vector<const wchar_t*> lines;
    };
    const std::string pillar = PillarAt("nan,0,100");
    const std::vector<Case> cases = {
        {"a wall left out with its door and window",
         "<A>" + kFloorOutline + WallOf("nan", 0, OpeningOf("D") + OpeningOf("W")) + WallOf("0", 300) +
             "</A>",
         {L"Wall 1: a point lies more than 1 km from the origin or is not a number; left out",
          L"Door 1 of wall 1: left out with its wall", L"Window 1 of wall 1: left out with its wall"}},
        {"a door after a wall left out is named by its own wall",
         "<A>" + kFloorOutline + WallOf("nan", 300) + WallOf("0", 0, OpeningOf("D", 3)) + "</A>",
         {L"Door 1 of wall 2: 3 points where 4 are needed"}},
        {"a pillar's position",
         "<A>" + kFloorOutline + WallOf("0", 0) + pillar + "</A>",
         {L"Pillar 1: the position \"nan,0,100\" is not a number or lies more than 1 km from the "
          L"origin; left out"}},
        {"a floor picture the data folder lacks",
         "<A FloorMaterial=\"textures/no such floor.jpg\">" + WallOf("0", 0) + "</A>",
         {L"Floor: the material \"textures/no such floor.jpg\" is not in the data folder; the "
          L"default material is shown"}},
        {"a floor outline without walls", "<A>" + kFloorOutline + "</A>",
         {L"Floor outline: the project has no walls, which a floor needs; left out"}},
        {"a unit without a position", "<U R=\"0,0,0\"/>",
         {L"Unit 1: no position is stored; placed at the origin."}},
        {"pillars without walls", "<A>" + PillarAt("100,0,100") + PillarAt("200,0,100") + "</A>",
         {L"Pillars 1 and 2: the project has no walls, which a pillar needs; left out"}},
        {"a plan text without a position",
         "<T Text=\"a\" Pos=\"0,0,0\"/><T Text=\"Fridge here\" BgColor=\"255,255,255,255\"/>",
         {L"Text 2: no position is stored; placed at the origin."}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CString path = EncodedProject("dropped.vlp", "<Root>" + c.xml + "</Root>");
        const CString text = TextsOfOpening(m_Scene, path);
        // A unit that cannot be placed has a message of its own before.
        EXPECT_NE(text.Find(L"Parts of the project " + path + L" could not be read"), -1)
            << ToUtf8(text.Str());
        ExpectLines(text, c.lines);
    }
}

// A project whose names or values hold bytes that are not UTF-8 (written by another program in
// a single-byte code page) opens with those bytes as their windows-1252 letters, and one line of
// the loading message names the file.
TEST_F(WholeLoadNotes, BytesThatAreNotUtf8AreReadAsLettersAndTheFileIsNamed)
{
    CMessageRecorder messages;
    bool loading = false;
    const CString path = EncodedProject(
        "latin.vlp", "<Root><T Text=\"Caf\xE9\" Pos=\"0,0,0\" \xFC" "ber=\"1\" \xE4" "ber=\"2\"/>"
                     "<T Text=\"plain\" Pos=\"1,0,0\"/></Root>");
    ASSERT_TRUE(OpenProjectFile(m_Scene, path, loading));
    ASSERT_EQ(messages.GetCount(), 1);
    const CString text = messages.GetLastText();
    EXPECT_NE(text.Find(path + L": names or values hold bytes that are not UTF-8"), -1)
        << ToUtf8(text.Str());
    EXPECT_EQ(text.Find(L"Text 2"), -1) << ToUtf8(text.Str());
    CXMLFileGenericNew saved;
    WriteProject(m_Scene, saved);
    const CXMLDataList* texts = saved.FindRoot()->FindChildList(L"T");
    ASSERT_NE(texts, nullptr);
    EXPECT_EQ(texts->GetFirstItem()->GetAttribute(L"Text"), CString(L"Caf\u00E9"));

    // A project in UTF-8 throughout says nothing of it.
    messages.Clear();
    ASSERT_TRUE(OpenProjectFile(
        m_Scene, EncodedProject("utf8.vlp", "<Root><T Text=\"Caf\xC3\xA9\" Pos=\"0,0,0\"/></Root>"),
        loading));
    EXPECT_EQ(messages.GetCount(), 0) << ToUtf8(messages.GetLastText().Str());
}

namespace
{
// Words of English that a Spanish message must not hold (none of them is a Spanish word).
const std::set<std::wstring> kEnglishWords = {
    L"the",      L"of",       L"and",     L"or",        L"is",       L"are",     L"not",
    L"left",     L"out",      L"with",    L"without",   L"its",      L"could",   L"be",
    L"placed",   L"kept",     L"saved",   L"project",   L"unit",     L"units",   L"wall",
    L"walls",    L"pillar",   L"pillars", L"text",      L"door",     L"window",  L"point",
    L"points",   L"lies",     L"more",    L"than",      L"from",     L"origin",  L"number",
    L"table",    L"has",      L"which",   L"needs",     L"position", L"stored",  L"used",
    L"light",    L"view",     L"colour",  L"finite",    L"rotation", L"three",   L"parts",
    L"read",     L"given",    L"some",    L"they",      L"unchanged", L"accessory", L"cabinet",
    L"block",    L"found",    L"side",    L"first",     L"default",  L"outline", L"floor",
};

// The English words of text, each once, in the order met.
std::vector<std::wstring> EnglishWordsIn(const std::wstring& text)
{
    std::vector<std::wstring> found;
    std::wstring word;
    for (std::size_t i = 0; i <= text.size(); ++i)
    {
        if (i < text.size() && std::iswalpha(text[i]))
        {
            word += static_cast<wchar_t>(std::towlower(text[i]));
            continue;
        }
        if (kEnglishWords.count(word) && std::find(found.begin(), found.end(), word) == found.end())
            found.push_back(word);
        word.clear();
    }
    return found;
}

} // namespace

// In Spanish, what a load says holds no English word: the loading message with its names and
// notes, the message of the units that could not be placed with their reasons.
TEST_F(WholeLoadNotes, InSpanishWhatALoadSaysHoldsNoEnglishWord)
{
    const CDemoLabelTable labels;
    ASSERT_TRUE(labels.IsLoaded());
    m_settings.Language(L"ESP");
    const std::string door = "<D Side=\"7\" Height=\"200\" Width=\"80\" Depth=\"22\">"
                             "<Point Value=\"50,0,-1\"/><Point Value=\"130,0,-1\"/>"
                             "<Point Value=\"130,0,21\"/><Point Value=\"50,0,21\"/></D>";
    const struct
    {
        const char* name;
        std::string xml; // the root's content
        std::vector<const wchar_t*> lines;
    } cases[] = {
        {"a wall left out with its door, a door's side",
         "<A>" + kFloorOutline + WallOf("nan", 300, OpeningOf("D")) + WallOf("0", 0, door) + "</A>",
         {L"Pared 1: un punto está a más de 1 km del origen o no es un número; sin cargar",
          L"Puerta 1 de la pared 1: omitida con su pared",
          L"Puerta 1 de la pared 2: el lado \"7\" no es 0, 1, 2 ni 3; se usa el lado 2"}},
        {"pillars without walls",
         "<A>" + PillarAt("100,0,100") + PillarAt("200,0,100") + PillarAt("nan,0,0") + "</A>",
         {L"Pilares 1, 2 y 3: el proyecto no tiene paredes, que un pilar necesita; sin cargar"}},
        {"texts without a position or beyond 1 km, a light",
         "<T Text=\"Nevera\"/><T Text=\"Horno\" Pos=\"0,0,1e9\"/>"
         "<L Name=\"Lámpara\" Intensity=\"mucha\"/>",
         {L"Texto 1: sin posición guardada; se usa el origen.",
          L"Texto 2: la posición \"0,0,1e9\" no es un número o está a más de 1 km del origen; se "
          L"usa el origen.",
          L"Luz 1 \"Lámpara\": un número que no es finito; sin cargar."}},
        {"units that cannot be placed",
         "<U P=\"0,0,0\" R=\"nan,0,0\"/><U P=\"0,0,0\" R=\"nan,0,0\" IsAccessory=\"1\"/>",
         {L"Muebles 1 y 2: el giro \"nan,0,0\" (el primero) no son tres números finitos; se usa "
          L"0,0,0.",
          L"Algunos muebles de este proyecto no se pudieron colocar. Se conservan y se guardan con "
          L"el proyecto sin cambios:",
          L"Mueble 2: La tabla no tiene ningún accesorio."}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CString path = EncodedProject("carga.vlp", "<Root>" + c.xml + "</Root>");
        CString text = TextsOfOpening(m_Scene, path);
        text.Replace(path.GetString(), L"");
        ExpectLines(text, c.lines);
        std::string english;
        for (const std::wstring& word : EnglishWordsIn(text.Str()))
            english += " " + ToUtf8(word);
        EXPECT_EQ(english, "") << ToUtf8(text.Str());
    }
}

namespace
{
// The whole scene as a project's text.
std::wstring SceneText(CProjectScene& scene)
{
    CXMLFileGenericNew project;
    WriteProject(scene, project);
    return TreeBelowRoot(project);
}

// The names of the files in folder, save the ones given.
std::vector<std::string> OtherFiles(const fs::path& folder, const std::set<std::string>& known)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        if (!known.count(entry.path().filename().string()))
            names.push_back(entry.path().filename().string());
    return names;
}

const wchar_t* const kNoMemory = L"Cannot allocate memory";
} // namespace

// Memory running out at any step of an open leaves the project that was shown, whole, the
// loading flag down and a message that names memory; a save then writes that project's own
// bytes into its file. The project shown comes back from its file when the scene is that
// file's unchanged, else from a tree written before the scene was emptied (the file then holds
// something else, which must not come back). Running out a second time, while that project is
// built again, leaves an empty scene and says that project is closed.
TEST_F(ProjectCommands, AnOpenThatRunsOutOfMemoryKeepsTheProjectThatWasThere)
{
    bool loading = false;
    const CString previous = EncodedProject(
        "previous.vlp", ReadBytes(SourceDir() / "demo-data/folder/Docs/Sample room.vlp"));
    ASSERT_TRUE(OpenProjectFile(m_Scene, previous, loading));
    ASSERT_TRUE(SaveProjectFile(m_Scene, previous));
    const std::string previousBytes = ReadBytes(m_Folder / "previous.vlp");
    const std::wstring shown = SceneText(m_Scene);
    ASSERT_EQ(m_Room.m_Walls.GetCount(), 8);
    // Another room, of one wall.
    const std::string otherXml = "<Root><A>" + WallWithFirstPoint("0,0,0") +
                                 "</A><T Text=\"other\" Pos=\"0,0,0\"/></Root>";
    const CString other = EncodedProject("other.vlp", otherXml);

    struct Case
    {
        const char* name;
        const char* step;
        int times;
        bool fromFile; // the scene is its file's unchanged
        bool leftEmpty;
    };
    const std::vector<Case> cases = {
        {"reading the file", kXmlParseStep, 1, true, false},
        {"keeping the project shown", kProjectTreeStep, 1, false, false},
        {"building the new project, the one shown read again", kSceneRebuildStep, 1, true, false},
        {"building the new project, the one shown from its tree", kSceneRebuildStep, 1, false,
         false},
        {"building it, then the one shown from its file", kSceneRebuildStep, 2, true, true},
        {"building it, then the one shown from its tree", kSceneRebuildStep, 2, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (!c.fromFile)
            EncodedProject("previous.vlp", otherXml);
        CMessageRecorder messages;
        SShownProject shownProject;
        shownProject.unchangedFile = c.fromFile ? previous : CString();
        shownProject.leftEmpty = !c.leftEmpty;
        {
            const CInjectedMemoryFailure failure(c.step, c.times);
            EXPECT_FALSE(OpenProjectFile(m_Scene, other, loading, &shownProject));
            EXPECT_EQ(failure.GetUnused(), 0) << "the open did not pass the step";
        }
        EXPECT_FALSE(loading);
        EXPECT_EQ(shownProject.leftEmpty, c.leftEmpty);
        CString expected = L"Could not read file: " + other + L"\n" + kNoMemory;
        if (c.leftEmpty)
            expected += L"\n\nThe project that was open could not be shown again either: it is "
                        L"closed, and its file is as it was last saved.";
        ASSERT_EQ(messages.GetCount(), 1);
        EXPECT_EQ(messages.GetLastText(), expected);
        EXPECT_EQ(messages.GetLastIcon(), static_cast<unsigned int>(MB_ICONERROR));
        if (c.leftEmpty)
        {
            EXPECT_EQ(m_Room.m_Walls.GetCount(), 0);
            EXPECT_TRUE(m_Plan.GetTexts().empty());
            WriteBytes(m_Folder / "previous.vlp", previousBytes);
            ASSERT_TRUE(OpenProjectFile(m_Scene, previous, loading));
            continue;
        }
        EXPECT_EQ(SceneText(m_Scene), shown);
        ASSERT_TRUE(SaveProjectFile(m_Scene, previous));
        EXPECT_TRUE(ReadBytes(m_Folder / "previous.vlp") == previousBytes)
            << "the save wrote another project into the file of the one shown";
    }
}

// A save that runs out of memory, while the tree is written or encoded, says so with the
// file's name and leaves the file as it was, without a temporary file beside it.
TEST_F(ProjectCommands, ASaveThatRunsOutOfMemorySaysSoAndKeepsTheFile)
{
    bool loading = false;
    const CString path = EncodedProject(
        "room.vlp", ReadBytes(SourceDir() / "demo-data/folder/Docs/Sample room.vlp"));
    const std::string before = ReadBytes(m_Folder / "room.vlp");
    ASSERT_TRUE(OpenProjectFile(m_Scene, path, loading));
    for (const char* step : {kProjectTreeStep, kEncodingStep})
    {
        SCOPED_TRACE(step);
        CMessageRecorder messages;
        {
            const CInjectedMemoryFailure failure(step);
            EXPECT_FALSE(SaveProjectFile(m_Scene, path));
            EXPECT_EQ(failure.GetUnused(), 0) << "the save did not pass the step";
        }
        ASSERT_EQ(messages.GetCount(), 1);
        EXPECT_EQ(messages.GetLastText(), L"Could not save file: " + path + L"\n" + kNoMemory);
        EXPECT_TRUE(ReadBytes(m_Folder / "room.vlp") == before);
        EXPECT_EQ(OtherFiles(m_Folder, {"room.vlp"}), std::vector<std::string>());
    }
}

// In Spanish the memory reason is Spanish too.
TEST_F(WholeLoadNotes, MemoryRunningOutIsSaidInTheProgramsLanguage)
{
    const CDemoLabelTable labels;
    ASSERT_TRUE(labels.IsLoaded());
    m_settings.Language(L"ESP");
    const CString path = EncodedProject("sala.vlp", "<Root/>");
    CMessageRecorder messages;
    bool loading = false;
    {
        const CInjectedMemoryFailure failure(kXmlParseStep);
        EXPECT_FALSE(OpenProjectFile(m_Scene, path, loading));
    }
    {
        const CInjectedMemoryFailure failure(kEncodingStep);
        EXPECT_FALSE(SaveProjectFile(m_Scene, path));
    }
    ASSERT_EQ(messages.GetCount(), 2);
    EXPECT_EQ(messages.GetRecords()[0].text,
              L"No se pudo leer el archivo: " + path + L"\nNo se puede asignar memoria");
    EXPECT_EQ(messages.GetRecords()[1].text,
              L"No se pudo guardar el archivo: " + path + L"\nNo se puede asignar memoria");
}
