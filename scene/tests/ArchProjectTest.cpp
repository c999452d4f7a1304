// The project element "A": a room written by the program loads and writes back unchanged;
// hand-written rooms, wizard profiles, short point lists and names that leave the data folder.
#include "ArchTestSupport.h"

#include "arch/ArchDoorWindow.h"
#include "arch/ArchPillar.h"
#include "arch/Floor.h"
#include "arch/Wall2D.h"
#include "plan/Dim.h"
#include "services/MessageRecorder.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

using irr::core::vector3df;

namespace
{
// VLCR_SOURCE_DIR wins when it is set. Otherwise the root is found from this file's own path:
// dropping the file name gives scene/tests, and two more parents give the folder that holds scene.
// If the compiler was handed a relative path, __FILE__ is relative too, and the fallback then
// works only from the matching working directory.
std::filesystem::path SourceDir()
{
    const char* dir = std::getenv("VLCR_SOURCE_DIR");
    return dir ? std::filesystem::path(dir)
               : std::filesystem::path(__FILE__).parent_path().parent_path().parent_path();
}

// Returns the whole file as wide text. A file that cannot be opened gives an empty text and no
// error here, so a wrong path shows up later, in the caller's checks.
std::wstring ReadText(const std::filesystem::path& path)
{
    // Binary mode keeps the line ends as they are stored. The byte-for-byte comparison with the
    // reference file needs that on Windows, where text mode would turn CR LF into LF.
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return CString(bytes.str()).Str();
}

// A project holding "A" with the given attributes and content.
std::wstring Project(const std::wstring& attributes, const std::wstring& content)
{
    // Both parts go in as they stand, without escaping, so callers pass ready XML and must quote
    // attribute values themselves.
    return L"<Project><A " + attributes + L">" + content + L"</A></Project>";
}

// std::to_wstring writes six decimals, so 400 becomes "400.000000". Rows that damage one number
// through Replaced search for exactly that form, so another number format here would break them.
// The decimal sign follows the C locale, and a comma there would split a coordinate in two.
std::wstring PointsXml(const std::vector<vector3df>& points)
{
    std::wstring xml;
    for (const vector3df& p : points)
        xml += L"<Point Value=\"" + std::to_wstring(p.X) + L"," + std::to_wstring(p.Y) + L"," +
               std::to_wstring(p.Z) + L"\"/>";
    return xml;
}

// A wall of the given length along x at z, 20 thick and 250 high.
std::wstring WallXml(float x0, float x1, float z, const std::wstring& attributes = L"",
                     const std::wstring& openings = L"", int pointCount = 8)
{
    // The first four points go round the bottom and the last four go back round the top: point 4
    // stands above point 3, 5 above 2, 6 above 1 and 7 above 0. Mitre and thickness checks further
    // down rely on points 0 and 3 being the two ends of one corner.
    std::vector<vector3df> points = {{x0, 0, z},      {x1, 0, z},        {x1, 0, z + 20},
                                     {x0, 0, z + 20}, {x0, 250, z + 20}, {x1, 250, z + 20},
                                     {x1, 250, z},    {x0, 250, z}};
    // Cuts from the end: with a count of 5 the bottom loop and the first top point are left. A
    // count above the list's size would add points at the origin.
    points.resize(static_cast<std::size_t>(pointCount));
    return L"<Wall " + attributes + L">" + PointsXml(points) + openings + L"</Wall>";
}

// Writes a "D" or "W" element, as group says. Height and Depth are fixed at 200 and 20.2, and
// width sets both the attribute and the corners, so the two agree unless a test replaces one of
// them.
std::wstring OpeningXml(const wchar_t* group, float x0, float width, int pointCount = 8,
                        const std::wstring& attributes = L"")
{
    // The corners reach 0.1 beyond both faces of a 20 thick wall standing at z = 0, which gives
    // the depth of 20.2. They do not follow the wall's z: the rows that put an opening into the
    // wall at z = 300 all expect it to be refused.
    std::vector<vector3df> points = {
        {x0, 0, -0.1f},   {x0 + width, 0, -0.1f},   {x0 + width, 0, 20.1f},   {x0, 0, 20.1f},
        {x0, 200, 20.1f}, {x0 + width, 200, 20.1f}, {x0 + width, 200, -0.1f}, {x0, 200, -0.1f}};
    points.resize(static_cast<std::size_t>(pointCount));
    return std::wstring(L"<") + group + L" Height=\"200\" Width=\"" + std::to_wstring(width) +
           L"\" Depth=\"20.2\" " + attributes + L">" + PointsXml(points) + L"</" + group + L">";
}

std::wstring PillarXml(int pointCount = 4, const std::wstring& attributes = L"")
{
    // The outline is drawn at the origin, 20 along x and 30 along z; where the pillar stands and
    // how it is turned come from Position and Rotation.
    std::vector<vector3df> points = {{0, 0, 0}, {0, 0, 30}, {20, 0, 30}, {20, 0, 0}};
    // PillarXml(5) gets its extra point here: resize appends one at the origin, so that row is
    // wrong in its count alone.
    points.resize(static_cast<std::size_t>(pointCount));
    return L"<Pillar Height=\"250cm\" Width=\"30cm\" Depth=\"20cm\" Position=\"100,0,100\" "
           L"Rotation=\"0,90,0\" " +
           attributes + L">" + PointsXml(points) + L"</Pillar>";
}

// A floor of 400 by 300 with a texture inside the data folder. It loads without a note, so tests
// that expect exactly one note can put it beside the bad entity.
const std::wstring kSquareFloor = L"<Floor Material=\"textures/wpine1.jpg\">" +
                                  PointsXml({{0, 0, 0}, {400, 0, 0}, {400, 0, 300}, {0, 0, 300}}) +
                                  L"</Floor>";

// Adds counting to the shared fixture. Walls and pillars share the list m_Walls, so tests get the
// number of real walls as m_Walls.GetCount() - CountPillars().
class ArchProjectTest : public CArchRoomTest
{
protected:
    int CountDoors() const { return CountOpenings(false); }
    int CountOpenings(bool windows) const
    {
        int count = 0;
        // GetNext returns the current element and moves pos on, which is why the loop has no step
        // of its own. Calling it twice in one pass would skip a wall.
        for (POSITION pos = m_pArch->m_Walls.GetHeadPosition(); pos;)
        {
            const CWall* wall = static_cast<const CWall*>(m_pArch->m_Walls.GetNext(pos));
            count += (windows ? wall->m_Windows : wall->m_Doors).GetCount();
        }
        return count;
    }
    int CountPillars() const
    {
        int count = 0;
        for (POSITION pos = m_pArch->m_Walls.GetHeadPosition(); pos;)
            count += static_cast<const CWall*>(m_pArch->m_Walls.GetNext(pos))->IsPillar();
        return count;
    }
};

// Checks the writer twice over: against a stored reference, which catches a change of format, and
// against itself after a reload, which catches anything the loader and the writer do not agree on.
TEST_F(ArchProjectTest, WrittenRoomLoadsAndWritesBackByteForByte)
{
    ASSERT_TRUE(LoadProject(ReadText(SourceDir() / "scene/tests/fixtures/arch/room.xml")));
    EXPECT_TRUE(m_pArch->GetLoadNotes().IsEmpty());
    EXPECT_EQ(m_pArch->m_Walls.GetCount(), 8); // seven walls and the pillar
    const std::wstring first = WriteProject();
    // The writer's format is pinned by the reference file beside this test; a differing result
    // is left as room.written.out.xml in the build folder to be looked at.
    const std::wstring reference =
        ReadText(SourceDir() / "scene/tests/fixtures/arch/room.written.xml");
    // EXPECT and not ASSERT, so that after a difference the test goes on and leaves the written
    // text for comparison.
    EXPECT_EQ(first, reference);
    if (first != reference)
    {
        // Without VLCR_BINARY_DIR the result goes into the working directory.
        const char* build = std::getenv("VLCR_BINARY_DIR");
        std::ofstream out(std::filesystem::path(build ? build : ".") / "room.written.out.xml",
                          std::ios::binary);
        out << ToUtf8(first);
    }
    // Loads the writer's own output: a second round that changes nothing shows that the written
    // form is stable, whatever the form of the hand-made file was.
    ASSERT_TRUE(LoadProject(first));
    EXPECT_EQ(WriteProject(), first);
    // CheckInvariants answers with a text, and an empty one means it found nothing wrong.
    EXPECT_EQ(m_pArch->CheckInvariants(), CString());
}

// Hand-written rooms (other layouts, other number forms) are taken in and then written back
// unchanged after one round.
TEST_F(ArchProjectTest, OtherRoomsRoundTripAsTheSameRoom)
{
    // The walls column leaves the pillars out, although both are kept in one list.
    struct Case
    {
        const char* name;
        std::wstring xml;
        int walls, doors, windows, pillars;
    };
    // The wizard profile gives steps and no coordinates. Each step moves x by -vY * Length and z
    // by vX * Length, and the last point is not read, so this one runs (0,0), (0,300), (400,300),
    // (400,0) in x and z.
    const std::vector<Case> cases = {
        {"demo project", ReadText(SourceDir() / "demo-data/folder/Docs/Sample room.vlp"), 7, 2, 2,
         1},
        {"groups in another order, no floor",
         Project(L"Wall_Material_Measures=\"30cm x 30cm\"",
                 PillarXml() +
                     WallXml(0, 400, 0, L"Material=\"textures/wall.bmp\"",
                             OpeningXml(L"W", 50, 100) + OpeningXml(L"D", 200, 80)) +
                     WallXml(0, 400, 300, L"Material_Angle=\"45\"")),
         2, 1, 1, 1},
        {"wizard profile",
         Project(L"FloorMaterial=\"textures/wpine1.jpg\"",
                 L"<Profile><Point vY=\"0\" vX=\"1\" Length=\"300cm\"/>"
                 L"<Point vY=\"-1\" vX=\"0\" Length=\"400cm\"/>"
                 L"<Point vY=\"0\" vX=\"-1\" Length=\"300cm\"/>"
                 L"<Point vY=\"1\" vX=\"0\" Length=\"400cm\"/></Profile>" +
                     WallXml(0, 400, -20)),
         1, 0, 0, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LoadProject(c.xml));
        // The hand-written text itself is not compared, as its number forms and group order may
        // differ from the writer's. From this first written text on, nothing may change.
        const std::wstring first = WriteProject();
        ASSERT_TRUE(LoadProject(first));
        // The counts are taken from the room loaded the second time, so something lost by the
        // loader and something lost by the writer both show here.
        EXPECT_EQ(m_pArch->m_Walls.GetCount() - CountPillars(), c.walls);
        EXPECT_EQ(CountDoors(), c.doors);
        EXPECT_EQ(CountOpenings(true), c.windows);
        EXPECT_EQ(CountPillars(), c.pillars);
        EXPECT_EQ(WriteProject(), first);
        EXPECT_EQ(m_pArch->CheckInvariants(), CString());
    }
}

// What cannot be read is left out or given the default material, the rest of the room loads,
// and one message says what was skipped. The project written holds what was kept and reads back
// as itself: written again, the same bytes.
TEST_F(ArchProjectTest, UnreadableEntitiesAreSkippedAndReported)
{
    // The doors column counts "D" openings alone, so the row with a window expects 0. noteHas
    // needs to be just a part of the note, which leaves the rest of its wording free.
    struct Case
    {
        const char* name;
        std::wstring content;
        int walls, doors, pillars;
        const wchar_t* noteHas;
        const wchar_t* writtenHas = L""; // what the written project holds of the entity
    };
    // Notes number entities by their place in the project, counting from 1 and including refused
    // ones: the bad second wall is "Wall 2", and the bad door is "Door 1" though a good one
    // follows it. Pillars have a numbering of their own, so a pillar after one wall is "Pillar 1".
    const std::vector<Case> cases = {
        {"wall of five points", WallXml(0, 400, 0) + WallXml(0, 400, 300, L"", L"", 5), 1, 0, 0,
         L"Wall 2: 5 points where 8 are needed"},
        {"door of three points",
         WallXml(0, 400, 0, L"", OpeningXml(L"D", 50, 80, 3) + OpeningXml(L"D", 200, 80)), 1, 1, 0,
         L"Door 1 of wall 1: 3 points where 4 are needed"},
        {"pillar of two points", WallXml(0, 400, 0) + PillarXml(2) + PillarXml(), 1, 0, 1,
         L"Pillar 1: 2 points where 4 are needed"},
        {"texture climbing out of the data folder",
         WallXml(0, 400, 0, L"Material=\"../../etc/passwd.jpg\""), 1, 0, 0,
         L"Wall 1: \"../../etc/passwd.jpg\" lies outside the data folder; the default"},
        {"absolute pillar texture", WallXml(0, 400, 0) + PillarXml(4, L"Material=\"/tmp/a.jpg\""),
         1, 0, 1, L"Pillar 1: \"/tmp/a.jpg\" lies outside"},
        {"door picture outside",
         WallXml(0, 400, 0, L"", OpeningXml(L"D", 50, 80, 8, L"Material=\"..\\x.jpg\"")), 1, 1, 0,
         L"Door 1 of wall 1: \"..\\x.jpg\" lies outside the data folder; left without"},
        {"block name with a folder",
         WallXml(0, 400, 0, L"", OpeningXml(L"W", 50, 80, 8, L"BlockName=\"../ad1\"")), 1, 0, 0,
         L"Window 1 of wall 1: block \"../ad1\" is not a block name"},
        // Refused, the block is taken from the picture, as for a door written without one.
        {"block name with a folder, the picture in the block folder",
         WallXml(0, 400, 0, L"",
                 OpeningXml(L"D", 50, 80, 8,
                            L"Material=\"lib/arch/doors/blocks/ad1.pgj\" BlockName=\"x/../ad1\"")),
         1, 1, 0, L"Door 1 of wall 1: block \"x/../ad1\" is not a block name",
         L"BlockName=\"ad1\""},
        {"a block name of dots, the picture in the block folder",
         WallXml(0, 400, 0, L"",
                 OpeningXml(L"D", 50, 80, 8,
                            L"Material=\"lib/arch/doors/blocks/ad2.jpg\" BlockName=\"..\"")),
         1, 1, 0, L"Door 1 of wall 1: block \"..\" is not a block name", L"BlockName=\"ad2\""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Made anew for each row, so messages of an earlier row cannot count towards this one.
        CMessageRecorder messages;
        ASSERT_TRUE(LoadProject(Project(L"", kSquareFloor + c.content)));
        EXPECT_EQ(m_pArch->m_Walls.GetCount() - CountPillars(), c.walls);
        EXPECT_EQ(CountDoors(), c.doors);
        EXPECT_EQ(CountPillars(), c.pillars);
        // ASSERT, because the following checks read element 0. Exactly one note also means that a
        // refused entity does not set off further notes about its parts.
        ASSERT_EQ(m_pArch->GetLoadNotes().GetSize(), 1);
        EXPECT_NE(m_pArch->GetLoadNotes()[0].Find(c.noteHas), -1)
            << ToUtf8(m_pArch->GetLoadNotes()[0].Str());
        EXPECT_EQ(m_pArch->CheckInvariants(), CString());
        // Nothing refused reaches the written project.
        const std::wstring written = WriteProject();
        // These two texts come from the texture rows. A refused name must not survive in the
        // room's data and slip out again when it is saved.
        EXPECT_EQ(written.find(L"passwd"), std::wstring::npos);
        EXPECT_EQ(written.find(L"/tmp/"), std::wstring::npos);
        EXPECT_NE(written.find(c.writtenHas), std::wstring::npos) << ToUtf8(written);
        // The notes are gathered while loading and sent when this is called. The total of one
        // message leaves no room for another sent by LoadProject.
        m_pArch->ReportLoadNotes(L"/docs/room.vlp");
        ASSERT_EQ(messages.GetCount(), 1);
        EXPECT_NE(messages.GetLastText().Find(c.noteHas), -1);
        // Reloading without notes shows that the writer put down the replaced values and not the
        // refused ones; otherwise the user would be told of the same trouble at each opening.
        ASSERT_TRUE(LoadProject(written));
        EXPECT_TRUE(m_pArch->GetLoadNotes().IsEmpty());
        EXPECT_EQ(WriteProject(), written);
    }
}

// False for infinity as well as for NaN. The components are floats, so a value such as 1e300,
// which a double still holds, does not fit here.
bool IsFinite(const vector3df& p)
{
    return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
}

// The longest run of digits in a text.
std::size_t LongestDigitRun(const std::wstring& text)
{
    // Any other character ends a run, the decimal point and the minus sign included: "100000.000"
    // gives 6 and not 9. That makes the result a measure of size, whatever the number of decimals.
    std::size_t longest = 0, run = 0;
    for (wchar_t c : text)
    {
        run = (c >= L'0' && c <= L'9') ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// The text with the first occurrence of from replaced.
std::wstring Replaced(std::wstring text, const std::wstring& from, const std::wstring& to)
{
    // The searched text must be there: with nothing found, replace gets npos as its position and
    // throws std::out_of_range. A row whose pattern no longer fits the builders therefore fails
    // loudly and does not load an undamaged entity.
    return text.replace(text.find(from), from.size(), to);
}

std::wstring ManyPoints(int count)
{
    std::wstring xml;
    // One point takes 22 characters, so 24 for each is enough to build the text of a million
    // points without growing it on the way.
    xml.reserve(static_cast<std::size_t>(count) * 24);
    for (int i = 0; i < count; ++i)
        xml += L"<Point Value=\"0,0,0\"/>";
    return xml;
}

// Numbers beyond the room's limits (1 km at 100 drawing units per metre: 100000), counts beyond
// what a wall, a pillar or an outline holds, and sizes that are not above 0. Each row loads
// beside a good floor and wall; the bad entity alone is left out with one note, the camera
// and the insertion point stay finite and nothing long is written back.
TEST_F(ArchProjectTest, OutOfBoundsInputIsSkippedAndTheRestLoads)
{
    // The walls column includes the good wall: 1 means that the added wall was refused or that
    // none was added, 2 that the added one was kept. Here doors stands for doors and windows
    // together.
    struct Case
    {
        const char* name;
        std::wstring content; // after the square floor and a good wall, unless it has a floor
        int walls, doors, pillars, floorPoints;
        const wchar_t* noteHas;
    };
    // The last four points lie at y = 0 like the first four, so the height comes out as 0 while
    // the length of 400 and the thickness of 20 are good. Eight points are given, so the count
    // cannot be the reason for refusal.
    const std::wstring flatWall = L"<Wall>" +
                                  PointsXml({{0, 0, 300},
                                             {400, 0, 300},
                                             {400, 0, 320},
                                             {0, 0, 320},
                                             {0, 0, 320},
                                             {400, 0, 320},
                                             {400, 0, 300},
                                             {0, 0, 300}}) +
                                  L"</Wall>";
    // Eight good corners with the last one given twice: nothing but the count is wrong, and the
    // note has to say so.
    const std::wstring nineWallPoints = L"<Wall>" +
                                        PointsXml({{0, 0, 300},
                                                   {400, 0, 300},
                                                   {400, 0, 320},
                                                   {0, 0, 320},
                                                   {0, 250, 320},
                                                   {400, 250, 320},
                                                   {400, 250, 300},
                                                   {0, 250, 300},
                                                   {0, 250, 300}}) +
                                        L"</Wall>";
    // The first "400.000000" is the x of the second point, so a single coordinate is spoiled.
    // 1e999 is beyond the range of a double.
    const std::wstring infiniteWall = Replaced(WallXml(0, 400, 300), L"400.000000", L"1e999");
    // The width is written before the points, but as "80.000000", so the first match is the x of
    // the first corner. 1e300 fits a double but not a float.
    const std::wstring farDoor = Replaced(OpeningXml(L"D", 50, 80), L"50.000000", L"1e300");
    // Three outcomes are mixed here. A bad wall, opening or pillar is left out; a bad floor leaves
    // an outline of 0 points, while a bad profile falls back to the square floor's 4; and a bad
    // angle, tile measure or rotation costs just that value, so its wall or pillar is still
    // counted. The floor point at 100001 is one unit past the limit of 100000, a difference a
    // float can still hold.
    const std::vector<Case> cases = {
        // inf * 0 is not a number: the step is NaN, so the profile is left and "Floor" used.
        {"NaN: a profile step of endless direction and no length",
         L"<Profile><Point vY=\"1e999\" vX=\"0\" Length=\"0cm\"/><Point vY=\"0\" vX=\"1\" "
         L"Length=\"1m\"/></Profile>",
         1, 0, 0, 4, L"Profile: a point lies more than 1 km from the origin"},
        {"inf: a wall point", infiniteWall, 1, 0, 0, 4,
         L"Wall 2: a point lies more than 1 km from the origin"},
        {"1e300: a door corner", WallXml(0, 400, 300, L"", farDoor), 2, 0, 0, 4,
         L"Door 1 of wall 2: a point lies more than 1 km"},
        {"1e300: a pillar's height", Replaced(PillarXml(), L"250cm", L"1e300cm"), 1, 0, 0, 4,
         L"Pillar 1: the height, width and depth must be above 0 and within 1 km"},
        {"1e300: a pillar's position", Replaced(PillarXml(), L"100,0,100", L"1e300,0,0"), 1, 0, 0,
         4, L"Pillar 1: the position \"1e300,0,0\" is not a number or lies more than 1 km"},
        // 1 km and a centimetre: just beyond the limit.
        {"a floor point just beyond 1 km",
         L"<Floor>" + PointsXml({{0, 0, 0}, {100001, 0, 0}, {0, 0, 300}}) + L"</Floor>", 1, 0, 0, 0,
         L"Floor outline: a point lies more than 1 km"},
        {"10^6 points in a wall", L"<Wall>" + ManyPoints(1000000) + L"</Wall>", 1, 0, 0, 4,
         L"Wall 2: 1000000 points where 8 are needed"},
        {"a wall of nine points", nineWallPoints, 1, 0, 0, 4,
         L"Wall 2: 9 points where 8 are needed"},
        {"a pillar of five points", PillarXml(5), 1, 0, 0, 4,
         L"Pillar 1: 5 points where 4 are needed"},
        {"a floor of 10001 points", L"<Floor>" + ManyPoints(10001) + L"</Floor>", 1, 0, 0, 0,
         L"Floor: 10001 points where at most 10000 are taken"},
        {"a profile of 10001 points, then the floor",
         L"<Profile>" + ManyPoints(10001) + L"</Profile>", 1, 0, 0, 4,
         L"Profile: 10001 points where at most 10000 are taken"},
        {"zero height: a wall lying flat", flatWall, 1, 0, 0, 4,
         L"Wall 2: the height and thickness its points give must be above 0"},
        {"negative depth of a door",
         WallXml(0, 400, 300, L"", Replaced(OpeningXml(L"D", 50, 80), L"\"20.2\"", L"\"-20\"")), 2,
         0, 0, 4, L"Door 1 of wall 2: the height, width and depth must be above 0"},
        {"negative depth of a pillar", Replaced(PillarXml(), L"\"20cm\"", L"\"-20cm\""), 1, 0, 0, 4,
         L"Pillar 1: the height, width and depth must be above 0"},
        {"a door of no height",
         WallXml(0, 400, 300, L"", Replaced(OpeningXml(L"W", 50, 80), L"\"200\"", L"\"0\"")), 2, 0,
         0, 4, L"Window 1 of wall 2: the height, width and depth"},
        {"an endless material angle: 0 is used", WallXml(0, 400, 300, L"Material_Angle=\"-1e999\""),
         2, 0, 0, 4, L"Wall 2: the material angle is not a number; 0 is used"},
        {"tile measures of 1e300: the ones before are kept",
         WallXml(0, 400, 300, L"Material_Measures=\"1e300cm x 10cm\""), 2, 0, 0, 4,
         L"Wall 2: the tile measures are not lengths within 1 km"},
        {"an endless pillar rotation: 0 is used", Replaced(PillarXml(), L"0,90,0", L"0,1e999,0"), 1,
         0, 1, 4, L"Pillar 1: the rotation is not a number; 0 is used"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts-with test: rfind with position 0 can match at the very beginning only. A row that
        // brings its own floor must not get the square one as well, or the good outline could hide
        // the refused one.
        const bool ownFloor = c.content.rfind(L"<Floor", 0) == 0;
        ASSERT_TRUE(LoadProject(
            Project(L"", (ownFloor ? L"" : kSquareFloor) + WallXml(0, 400, 0) + c.content)));
        EXPECT_EQ(m_pArch->m_Walls.GetCount() - CountPillars(), c.walls);
        EXPECT_EQ(CountDoors() + CountOpenings(true), c.doors);
        EXPECT_EQ(CountPillars(), c.pillars);
        // The floor object is there even when its outline was refused; m_Outline then has no
        // points.
        ASSERT_NE(m_pArch->m_pFloor, nullptr);
        EXPECT_EQ(m_pArch->m_pFloor->m_Outline.GetSize(), c.floorPoints);
        ASSERT_EQ(m_pArch->GetLoadNotes().GetSize(), 1);
        EXPECT_NE(m_pArch->GetLoadNotes()[0].Find(c.noteHas), -1)
            << ToUtf8(m_pArch->GetLoadNotes()[0].Str());
        EXPECT_EQ(m_pArch->CheckInvariants(), CString());

        // A single infinite or NaN coordinate that reached the room's extent would spread into
        // these points, and the view would show nothing, though the lists above looked right.
        EXPECT_TRUE(IsFinite(m_Host.insertionPoint));
        ASSERT_NE(m_View.GetCamera(0), nullptr);
        EXPECT_TRUE(IsFinite(m_View.GetCamera(0)->getPosition()));
        EXPECT_TRUE(IsFinite(m_View.GetCamera(0)->getTarget()));
        for (POSITION pos = m_pArch->m_Walls.GetHeadPosition(); pos;)
        {
            const CWall* wall = static_cast<const CWall*>(m_pArch->m_Walls.GetNext(pos));
            // The pair of checks also catches NaN, since every comparison with it is false.
            EXPECT_GE(wall->m_Material.angle, 0.0);
            EXPECT_LT(wall->m_Material.angle, 360.0);
        }
        // What was written loads again without a note: nothing refused reaches the file, and
        // no number there is longer than "100000.000" (the limit with three decimals).
        const std::wstring written = WriteProject();
        // The largest number allowed, 100000, has six digits; 1e300 written out would run to 301.
        EXPECT_LE(LongestDigitRun(written), 6u);
        ASSERT_TRUE(LoadProject(written));
        // The text after << is evaluated only when the check fails, so reading element 0 of an
        // empty list does not happen on success.
        EXPECT_TRUE(m_pArch->GetLoadNotes().IsEmpty()) << ToUtf8(m_pArch->GetLoadNotes()[0].Str());
    }
}

// Angles are kept in one turn: -90 is 270, 400 is 40.
TEST_F(ArchProjectTest, AnglesAreReducedIntoOneTurn)
{
    ASSERT_TRUE(LoadProject(Project(L"Wall_Material_Angle=\"400\" Floor_Material_Angle=\"-90\"",
                                    WallXml(0, 400, 0, L"Material_Angle=\"-90\"") +
                                        Replaced(PillarXml(), L"0,90,0", L"-30,720,390"))));
    // An angle outside one turn is a good value written differently, so it is reduced without a
    // note; an endless one is replaced by 0 and reported.
    EXPECT_TRUE(m_pArch->GetLoadNotes().IsEmpty());
    // The project's floor angle is kept although this project has no floor element.
    EXPECT_EQ(m_pArch->m_FloorMaterial.angle, 270.0);
    const CWall* wall = static_cast<const CWall*>(m_pArch->m_Walls.GetHead());
    EXPECT_EQ(wall->m_Material.angle, 270.0);
    const std::wstring written = WriteProject();
    // Each axis is reduced by itself: -30 + 360 = 330, 720 - 2 * 360 = 0 and 390 - 360 = 30.
    EXPECT_NE(written.find(L"Rotation=\"330,0,30\""), std::wstring::npos);
    EXPECT_NE(written.find(L"Floor_Material_Angle=\"270\""), std::wstring::npos);
}

// Writers never put down more than the room's limits: a value set beyond them by hand is
// written at the limit (100000 at 100 drawing units per metre), not as a 300-digit number.
TEST_F(ArchProjectTest, LengthsAreWrittenWithinTheLimits)
{
    ASSERT_TRUE(LoadProject(Project(L"", WallXml(0, 400, 0) + PillarXml())));
    // The pillar stands at the tail because it comes after the wall in the project; the check
    // below guards the cast's use against a change of that order.
    CWall* pillar = static_cast<CWall*>(m_pArch->m_Walls.GetTail());
    ASSERT_TRUE(pillar->IsPillar());
    // Set directly in the loaded room, past the loader's checks, so that the limits of the writer
    // itself are put to the test.
    pillar->m_dHeight = 1e300;
    pillar->m_dDepth = std::numeric_limits<double>::quiet_NaN();
    m_pArch->m_WallMaterial.tileSizeX = -1e300;
    // Too large a value is written at the limit with its sign kept, so 1e300 gives 100000 and
    // -1e300 gives -100000. NaN has no nearest limit and is written as 0.
    const std::wstring written = WriteProject();
    EXPECT_NE(written.find(L"Height=\"100000cm\""), std::wstring::npos);
    EXPECT_NE(written.find(L"Depth=\"0cm\""), std::wstring::npos);
    EXPECT_NE(written.find(L"Wall_Material_Measures=\"-100000cm x"), std::wstring::npos);
    EXPECT_LE(LongestDigitRun(written), 6u);
}

TEST_F(ArchProjectTest, RefusedWallTextureGetsTheDefault)
{
    ASSERT_TRUE(LoadProject(Project(L"", WallXml(0, 400, 0, L"Material=\"../secret.jpg\""))));
    const CWall* wall = static_cast<const CWall*>(m_pArch->m_Walls.GetHead());
    // The default is already in the loaded wall, so whatever shows the room uses it too, and not
    // just the written project.
    EXPECT_EQ(wall->m_strTexture, CString(CArchitecture::kDefaultWallTexture));
}

TEST_F(ArchProjectTest, ProfileStepsMakeTheFloorOutline)
{
    struct Case
    {
        const char* name;
        std::wstring profile;
        std::vector<vector3df> outline;
    };
    // Starting at the origin, a step adds -vY * Length to x and vX * Length to z. In the first row
    // 100 cm with vY = 1 leads to (-100, 0), then 50 cm with vX = 1 to (-100, 50). In the second
    // the two steps of no length add no corner, and 2 m gives z = 200. In the third Length_ENU, 30
    // cm, goes before Length, 10 cm.
    const std::vector<Case> cases = {
        {"three points: the last is not read",
         L"<Point vY=\"1\" vX=\"0\" Length=\"100cm\"/><Point vY=\"0\" vX=\"1\" Length=\"50cm\"/>"
         L"<Point vY=\"5\" vX=\"5\" Length=\"999cm\"/>",
         {{0, 0, 0}, {-100, 0, 0}, {-100, 0, 50}}},
        {"zero steps add nothing",
         L"<Point vY=\"1\" vX=\"0\" Length=\"0cm\"/><Point vY=\"0\" vX=\"1\" Length=\"0cm\"/>"
         L"<Point vY=\"0\" vX=\"1\" Length=\"2m\"/><Point vY=\"1\" vX=\"0\" Length=\"1m\"/>",
         {{0, 0, 0}, {0, 0, 200}}},
        {"the language's length first",
         L"<Point vY=\"0\" vX=\"1\" Length=\"10cm\" Length_ENU=\"30cm\"/>"
         L"<Point vY=\"0\" vX=\"1\" Length=\"1cm\"/>",
         {{0, 0, 0}, {0, 0, 30}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LoadProject(
            Project(L"", L"<Profile>" + c.profile + L"</Profile>" + WallXml(0, 400, 0))));
        ASSERT_NE(m_pArch->m_pFloor, nullptr);
        const CPointArray& outline = m_pArch->m_pFloor->m_Outline;
        // The equal count matters for the search below: the expected points differ from one
        // another, so finding each of them in a list of the same size means there is no stray
        // point.
        ASSERT_EQ(outline.GetSize(), static_cast<int>(c.outline.size()));
        // Build may have turned the outline round after its first point.
        for (const vector3df& p : c.outline)
        {
            bool found = false;
            for (int i = 0; i < outline.GetSize(); ++i)
                found = found || Near(outline[i], p);
            EXPECT_TRUE(found) << p.X << "," << p.Z;
        }
        // The plan's floor has to follow the same outline as the room's, corner for corner.
        EXPECT_EQ(m_pArch->m_pFloor2D->GetPointCount(), static_cast<int>(c.outline.size()));
        EXPECT_FALSE(m_pArch->m_strProfile.IsEmpty());
    }
}

TEST_F(ArchProjectTest, FloorTextureComesFromFloorElseFromFloorMaterial)
{
    struct Case
    {
        const char* name;
        std::wstring content;
        const wchar_t* texture;
    };
    const std::wstring profile =
        L"<Profile><Point vY=\"0\" vX=\"1\" Length=\"1m\"/><Point vY=\"1\" vX=\"0\" "
        L"Length=\"1m\"/><Point vY=\"0\" vX=\"-1\" Length=\"1m\"/></Profile>";
    // FloorMaterial is given in the first three rows. It gives way to the material of the "Floor"
    // element, but as soon as a profile makes the outline it is used, even with a "Floor" beside
    // it.
    const std::vector<Case> cases = {
        {"floor keeps its own material", kSquareFloor, L"textures/wpine1.jpg"},
        {"profile takes FloorMaterial", profile, L"textures/t-blue.jpg"},
        {"profile wins over a floor", profile + kSquareFloor, L"textures/t-blue.jpg"},
        {"neither: the default", PointsXml({}), CArchitecture::kDefaultFloorTexture},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The row that expects the default leaves FloorMaterial out, so that nothing in the
        // project names a texture.
        const std::wstring attributes = c.texture == CArchitecture::kDefaultFloorTexture
                                            ? L""
                                            : L"FloorMaterial=\"textures/t-blue.jpg\"";
        ASSERT_TRUE(LoadProject(Project(attributes, c.content + WallXml(0, 400, 0))));
        // Holds for the last row too: with neither profile nor floor element there is still a
        // floor object, and it carries the default texture.
        ASSERT_NE(m_pArch->m_pFloor, nullptr);
        EXPECT_EQ(m_pArch->m_pFloor->m_strTexture, CString(c.texture));
    }
}

// Measures are carried from wall to wall and angles are not. The first wall takes the project's 10
// x 20, the second brings 60 x 30, and the third takes 60 x 30 from the second and not the
// project's. The project's angle of 15 reaches none of them.
TEST_F(ArchProjectTest, WallsTakeTheMeasuresOfTheWallBefore)
{
    ASSERT_TRUE(LoadProject(Project(
        L"Wall_Material_Measures=\"10cm x 20cm\" Wall_Material_Angle=\"15\" Wall_Material=\"W1\"",
        WallXml(0, 400, 0) + WallXml(0, 400, 100, L"Material_Measures=\"60cm x 30cm\"") +
            WallXml(0, 400, 200))));
    std::vector<std::pair<double, double>> sizes;
    for (POSITION pos = m_pArch->m_Walls.GetHeadPosition(); pos;)
    {
        const CWall* wall = static_cast<const CWall*>(m_pArch->m_Walls.GetNext(pos));
        sizes.emplace_back(wall->m_Material.tileSizeX, wall->m_Material.tileSizeY);
        // A wall without an angle reads 0.
        EXPECT_EQ(wall->m_Material.angle, 0);
    }
    // The order counts: the list keeps the walls in the order of the project.
    const std::vector<std::pair<double, double>> expected = {{10, 20}, {60, 30}, {60, 30}};
    EXPECT_EQ(sizes, expected);
    EXPECT_EQ(m_pArch->m_WallMaterial.name, CString(L"W1"));
}

TEST_F(ArchProjectTest, DoorWithSixPointsUsesTheFirstFour)
{
    ASSERT_TRUE(LoadProject(Project(L"", WallXml(0, 400, 0, L"", OpeningXml(L"D", 50, 80, 6)))));
    ASSERT_EQ(CountDoors(), 1);
    const CWall* wall = static_cast<const CWall*>(m_pArch->m_Walls.GetHead());
    const CArchDoorWindow* door = static_cast<const CArchDoorWindow*>(wall->m_Doors.GetHead());
    // The room holds eight corners however many were given: the four bottom ones are read, and the
    // top ones are made from them and the height.
    ASSERT_EQ(door->m_Points.GetSize(), 8);
    // Corner 4 stands above the fourth point, (50, 0, 20.1), raised by the Height of 200.
    EXPECT_TRUE(Near(door->GetCorner(4), vector3df(50, 200, 20.1f)));
    EXPECT_EQ(door->m_dHeight, 200);
}

TEST_F(ArchProjectTest, LoadingTwiceGivesTheSameRoom)
{
    const std::wstring xml = Project(
        L"", kSquareFloor + WallXml(0, 400, 0, L"", OpeningXml(L"D", 50, 80)) + PillarXml());
    ASSERT_TRUE(LoadProject(xml));
    const std::wstring once = WriteProject();
    // Nothing is cleared by hand between the two loads, so the loader has to do it; a room added
    // to the old one would hold four entries in place of two.
    ASSERT_TRUE(LoadProject(xml));
    EXPECT_EQ(WriteProject(), once);
    EXPECT_EQ(m_pArch->m_Walls.GetCount(), 2);
    // The pillar has a plan shape as well, so both lists hold a wall and a pillar.
    EXPECT_EQ(m_pArch->m_Walls2D.GetCount(), 2);
}

// Walls drawn from an outline meet in mitred corners, so a wall's inner corner stands further
// along it than its outer one. Read back, each wall is as thick as it was built, and its plan
// dimension lines start as far out as before (the wall's thickness beyond its face).
TEST_F(ArchProjectTest, MitredWallsReadBackAsThickAsTheyWereBuilt)
{
    struct Case
    {
        const char* name;
        std::vector<vector3df> corners;
    };
    // 12 thick; square corners, and one corner of 60 degrees (its mitre runs 24 along the wall).
    const Case cases[] = {
        {"square room", {{0, 0, 0}, {400, 0, 0}, {400, 0, 520}, {0, 0, 520}}},
        {"a corner of 60 degrees", {{0, 0, 0}, {400, 0, 0}, {200, 0, 346.41016f}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The coordinates go in flat, x and z in turn, with one entry in walls for each corner.
        // The outline is closed, so there are as many walls as corners.
        CStringArray coordinates, walls;
        for (const vector3df& corner : c.corners)
        {
            coordinates.Add(CString(std::to_wstring(corner.X).c_str()));
            coordinates.Add(CString(std::to_wstring(corner.Z).c_str()));
            walls.Add(CString(L"1"));
        }
        ASSERT_TRUE(m_pArch->BuildFromWizard(250, 12, coordinates, walls));
        ASSERT_EQ(m_pArch->m_Walls2D.GetCount(), static_cast<int>(c.corners.size()));
        // Built: every wall 12 thick, its mitred inner corner further along than 12 from p0.
        for (POSITION pos = m_pArch->m_Walls.GetHeadPosition(); pos;)
        {
            const CWall* wall = static_cast<const CWall*>(m_pArch->m_Walls.GetNext(pos));
            EXPECT_DOUBLE_EQ(wall->m_dDepth, 12);
            // Points 0 and 3 are the ends of the mitred corner, and the cut between them is longer
            // than the wall is thick: 12 / sin 45 = 16.97 in the square room and 12 / sin 30 = 24
            // at 60 degrees.
            EXPECT_GT(wall->m_Points[0].getDistanceFrom(wall->m_Points[3]), 12.5f);
        }
        // Thickness now has to be worked out from the points. The plain distance from point 0 to
        // point 3 would give 16.97 or 24, so it must be measured square to the wall's face.
        ASSERT_TRUE(LoadProject(WriteProject()));
        ASSERT_EQ(m_pArch->m_Walls2D.GetCount(), static_cast<int>(c.corners.size()));
        int number = 0;
        for (POSITION pos = m_pArch->m_Walls2D.GetHeadPosition(); pos; ++number)
        {
            SCOPED_TRACE(number);
            const CWall2D* wall = static_cast<const CWall2D*>(m_pArch->m_Walls2D.GetNext(pos));
            ASSERT_NE(wall->m_pWall, nullptr);
            // Built walls must match exactly, but these have been through text and floats, so a
            // thousandth is allowed.
            EXPECT_NEAR(wall->m_pWall->m_dDepth, 12, 1e-3);
            EXPECT_NEAR(wall->m_fDepth, 12, 1e-3);
            ASSERT_NE(wall->GetOverallDim(), nullptr);
            EXPECT_NEAR(wall->GetOverallDim()->GetExtensionStart(), 12, 1e-3);
        }
    }
}

TEST_F(ArchProjectTest, WithoutWallsTheRoomIsClearedAndNothingBuilt)
{
    ASSERT_TRUE(LoadProject(Project(L"", kSquareFloor + WallXml(0, 400, 0))));
    // Drops what the first load recorded, so that the count of redraws at the end speaks for the
    // second load alone.
    m_Host = CRecordingHost();
    // A floor and a pillar without a wall do not make a room: the earlier one is removed and
    // neither of the new entities is built. The project's own settings are still read, as the tile
    // measures show.
    ASSERT_TRUE(LoadProject(
        Project(L"Floor_Material_Measures=\"50cm x 40cm\"", kSquareFloor + PillarXml())));
    EXPECT_TRUE(m_pArch->m_Walls.IsEmpty());
    EXPECT_TRUE(m_pArch->m_Walls2D.IsEmpty());
    EXPECT_EQ(m_pArch->m_pFloor, nullptr);
    EXPECT_EQ(m_pArch->m_FloorMaterial.tileSizeX, 50);
    EXPECT_EQ(m_pArch->m_FloorMaterial.tileSizeY, 40);
    EXPECT_EQ(m_Host.redraws, 0);
}

TEST_F(ArchProjectTest, NullElementOrNoViewChangesNothing)
{
    ASSERT_TRUE(LoadProject(Project(L"", WallXml(0, 400, 0))));
    // The room loaded before must stay: a missing element means there is nothing to load, not that
    // the room is empty.
    m_pArch->LoadXML(nullptr);
    EXPECT_EQ(m_pArch->m_Walls.GetCount(), 1);
    // This one was never given a view, so the call has to return without building anything.
    CArchitecture unbound;
    CXMLItem a;
    unbound.LoadXML(&a);
    EXPECT_TRUE(unbound.m_Walls.IsEmpty());
}

// Opening a project does not ask to save it, and the camera frames the room where it is.
TEST_F(ArchProjectTest, LoadingFramesTheRoomWithoutMarkingItModified)
{
    const std::wstring floor =
        L"<Floor>" + PointsXml({{1000, 0, 500}, {1400, 0, 500}, {1400, 0, 900}, {1000, 0, 900}}) +
        L"</Floor>";
    ASSERT_TRUE(LoadProject(Project(L"", floor + WallXml(1000, 1400, 480))));
    EXPECT_EQ(m_Host.modified, 0);
    EXPECT_EQ(m_Host.insertionPointSet, 1);
    // The middle of the floor: (1000 + 1400) / 2 = 1200 and (500 + 900) / 2 = 700. The wall
    // reaches back to z = 480, and with it counted in, z would be 690.
    EXPECT_TRUE(Near(m_Host.insertionPoint, vector3df(1200, 0, 700)));
    // One redraw for the whole room, not one for each entity, and the insertion point is likewise
    // set once.
    EXPECT_EQ(m_Host.redraws, 1);
}

// Picking never reaches tiles that are gone: clearing the room empties the selectors that
// others may have joined into theirs.
TEST_F(ArchProjectTest, ClearingEmptiesTheSelectors)
{
    ASSERT_TRUE(LoadProject(Project(L"", kSquareFloor + WallXml(0, 400, 0) + PillarXml())));
    irr::scene::IMetaTriangleSelector* walls = m_pArch->GetTriangleSelector(false);
    ASSERT_NE(walls, nullptr);
    EXPECT_GT(walls->getTriangleCount(), 0);
    ASSERT_NE(m_pArch->GetFloorSelector(), nullptr);
    // The extra reference keeps the selector object alive after Clear, so its count can still be
    // read. It must be matched by the drop at the end, and nothing may use the pointer after that.
    walls->grab(); // as a pick selector of the application would
    m_pArch->Clear();
    // The same object has to be emptied. Merely letting go of it would leave its other holders
    // with triangles of tiles that no longer exist.
    EXPECT_EQ(walls->getTriangleCount(), 0);
    EXPECT_EQ(m_pArch->GetFloorSelector(), nullptr);
    walls->drop();
}
} // namespace

// A door's side (the placing tool's four) is written right after its block name and read back;
// a door without one, or with a value that is not one of the four, swings to side 2 (the
// latter with a note); a window writes none.
TEST_F(ArchProjectTest, DoorsKeepTheSideTheirLeafSwingsTo)
{
    // Here read is the side expected after loading, and note is null where no note may appear. A
    // missing side and an unusable one both give 2, but the missing one without a note, since
    // projects without the attribute are still good.
    const struct
    {
        const char* name;
        std::wstring side; // the "D" element's attribute, empty for none
        int read;
        const wchar_t* note;
    } cases[] = {
        {"side 0", L"Side=\"0\"", 0, nullptr},
        {"side 1", L"Side=\"1\"", 1, nullptr},
        {"side 2", L"Side=\"2\"", 2, nullptr},
        {"side 3", L"Side=\"3\"", 3, nullptr},
        {"written before doors kept their side", L"", 2, nullptr},
        {"blanks around", L"Side=\" 3 \"", 3, nullptr},
        {"past the four", L"Side=\"4\"", 2, L"Door 1 of wall 1: side \"4\" is not 0, 1, 2 or 3"},
        {"negative", L"Side=\"-1\"", 2, L"Door 1 of wall 1: side \"-1\" is not 0, 1, 2 or 3"},
        {"not a number", L"Side=\"left\"", 2,
         L"Door 1 of wall 1: side \"left\" is not 0, 1, 2 or 3"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Door and window share one wall, so the written text can be checked for a side on the one
        // and none on the other.
        const std::wstring openings = OpeningXml(L"D", 50, 80, 8, L"BlockName=\"ad1\" " + c.side) +
                                      OpeningXml(L"W", 200, 80, 8, L"BlockName=\"aw1\"");
        ASSERT_TRUE(LoadProject(Project(L"", WallXml(0, 400, 0, L"", openings))));
        ASSERT_EQ(CountDoors(), 1);
        const CWall* wall = static_cast<const CWall*>(m_pArch->m_Walls.GetHead());
        const auto* door = static_cast<const CArchDoorWindow*>(wall->m_Doors.GetHead());
        ASSERT_NE(door->m_pSymbol, nullptr);
        EXPECT_EQ(DoorSideNumber(door->m_pSymbol->GetOpeningSide()), c.read);
        const CStringArray& notes = m_pArch->GetLoadNotes();
        if (c.note)
        {
            ASSERT_EQ(notes.GetSize(), 1);
            // Find must give 0 here: the note begins with this text, with nothing before it.
            EXPECT_EQ(notes[0].Find(c.note), 0) << ToUtf8(notes[0].Str());
        }
        else
            EXPECT_TRUE(notes.IsEmpty());

        const std::wstring written = WriteProject();
        // Pins the order of the attributes and also shows that the side is always written out: a
        // door read without one comes back with Side="2".
        const std::wstring side = L"BlockName=\"ad1\" Side=\"" + std::to_wstring(c.read) + L"\"";
        EXPECT_NE(written.find(side), std::wstring::npos) << ToUtf8(written);
        // The blank in "<W " keeps the search from stopping at "<Wall ". It runs from the window
        // to the end of the text, so it relies on doors being written before windows: the door's
        // own Side would be found otherwise.
        EXPECT_EQ(written.find(L"Side=", written.find(L"<W ")), std::wstring::npos)
            << "a window has no side";
        ASSERT_TRUE(LoadProject(written));
        EXPECT_EQ(WriteProject(), written);
    }
}

// A door or window written without a block name (the room wizard's, before they were named)
// takes it from its picture when that lies in the library's block folder: the file name without
// its last extension. A block name written stays as written.
TEST_F(ArchProjectTest, AnOpeningWithoutABlockNameTakesItFromItsPicture)
{
    // The folder must match as a whole, though case and the kind of slash do not matter, so
    // "oldblocks" gives nothing. Of the file name just the last extension goes:
    // "glazeddoor.xprm.pgj" leaves "glazeddoor.xprm". A name written in the project wins over the
    // picture's, ad2 over ad1.
    const struct
    {
        const char* name;
        std::wstring attributes;
        const wchar_t* block;
    } cases[] = {
        {"the wizard's door", L"Material=\"lib/arch/doors/blocks/ad1.pgj\"", L"ad1"},
        {"another extension, other case", L"Material=\"Lib/Arch/Doors/Blocks/ad2.bmp\"", L"ad2"},
        {"backslashes", L"Material=\"lib\\arch\\doors\\blocks\\aw1.jpg\"", L"aw1"},
        {"a program's model: the last extension only",
         L"Material=\"lib/arch/doors/blocks/glazeddoor.xprm.pgj\"", L"glazeddoor.xprm"},
        {"a block without a name", L"Material=\"lib/arch/doors/blocks/.pgj\"", L""},
        {"a picture of another folder", L"Material=\"textures/ad1.jpg\"", L""},
        {"a folder that only ends like it", L"Material=\"lib/arch/doors/oldblocks/ad1.jpg\"", L""},
        {"no picture", L"", L""},
        {"a block name written", L"Material=\"lib/arch/doors/blocks/ad1.pgj\" BlockName=\"ad2\"",
         L"ad2"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LoadProject(
            Project(L"", WallXml(0, 400, 0, L"", OpeningXml(L"D", 50, 80, 8, c.attributes)))));
        ASSERT_EQ(CountDoors(), 1);
        const CWall* wall = static_cast<const CWall*>(m_pArch->m_Walls.GetHead());
        const auto* door = static_cast<const CArchDoorWindow*>(wall->m_Doors.GetHead());
        EXPECT_EQ(door->m_strBlockName, CString(c.block));
        // The name found goes into the block name alone; this other text stays empty.
        EXPECT_TRUE(door->m_strDWName.IsEmpty());
        // Taking the name from the picture, or finding none there, is normal for such projects and
        // must not trouble the user with a note.
        EXPECT_TRUE(m_pArch->GetLoadNotes().IsEmpty());
    }
}
