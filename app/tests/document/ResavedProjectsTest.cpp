// Every demo project and every project among the test fixtures, opened as the program opens it
// and saved unchanged, gives back what it held: the demo projects exactly (they are written in
// the program's own form), the hand-written fixtures after the few differences listed below.
#include "ProjectTestSupport.h"

#include "ProjectFile.h"
#include "ProjectScene.h"

#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace project_test;

namespace
{
// What a hand-written fixture may differ by. The prologue (declaration, comments, byte-order
// mark), the root's name and the layout are never compared: only the tree below the root.
struct SDefault
{
    const wchar_t* element;
    const wchar_t* attribute;
    const wchar_t* value;
};
// 1. Attributes the writer always puts down, with the value the reader takes without them.
const SDefault kWrittenDefaults[] = {
    {L"A", L"FloorMaterial", L"textures/wpine1.jpg"}, // the floor's own material
    {L"Floor", L"Height", L"1cm"},
    {L"Wall", L"Material", L"textures/t-blue.jpg"},
    {L"Wall", L"Material_Measures", L"0cm x 0cm"},
    {L"Wall", L"Material_Angle", L"0"},
    {L"Pillar", L"Material", L"textures/t-blue.jpg"},
    {L"Pillar", L"Material_Measures", L"0cm x 0cm"},
    {L"Pillar", L"Material_Angle", L"0"},
    {L"D", L"Side", L"2"},
    {L"T", L"Pos", L"0,0,0"},
    {L"T", L"BgColor", L"255,255,255,255"},
};
// 2. The order of an element's attributes (a pillar's "Width" and "Depth").
// 3. Attributes the program does not read or derives from other values: a text's "P" (the
//    fixtures' texts name their position so; the program reads "Pos"), a wall's "Height" and
//    "Depth" (the program takes them from the wall's points: a hand-written "12cm" at a
//    mitred corner comes back as the mitre's length).
const SDefault kNotRead[] = {{L"T", L"P", nullptr}, {L"Wall", L"Height", nullptr},
                             {L"Wall", L"Depth", nullptr}};
// 4. The floor outline's order: the program keeps it running the other way round.
// 5. What the open repairs and names in the loading message (each fixture lists its lines).
// For every project, demo or not: one without saved views, lights or 2D colours of its own is
// saved with the program's ("data/views.xml", "data/DefaultLights.xml", the 2D colour table in
// use), which are not compared.

bool Listed(const std::wstring& element, const std::wstring& attribute, const std::wstring& value)
{
    for (const SDefault& d : kWrittenDefaults)
        if (element == d.element && attribute == d.attribute && value == d.value)
            return true;
    for (const SDefault& d : kNotRead)
        if (element == d.element && attribute == d.attribute)
            return true;
    return false;
}

// The tree below the root with each element's attributes sorted and those listed above left
// out: one element per line.
std::wstring Normalised(const std::wstring& tree)
{
    static const std::wregex tag(LR"re(<([A-Za-z0-9_]+)((?:\s+[^\s=<>/]+="[^"]*")*)\s*(/?)>)re");
    static const std::wregex attribute(LR"re(([^\s=]+)="([^"]*)")re");
    std::wstring out;
    std::set<std::wstring> floor; // the outline's points, in any order
    bool inFloor = false;
    for (std::wsregex_iterator it(tree.begin(), tree.end(), tag), end; it != end; ++it)
    {
        const std::wsmatch& m = *it;
        const std::wstring element = m[1].str(), attributes = m[2].str();
        const bool floorPoint = inFloor && element == L"Point";
        if (!floorPoint)
        {
            for (const std::wstring& point : floor)
                out += point;
            floor.clear();
        }
        inFloor = element == L"Floor" || floorPoint;
        std::set<std::wstring> kept;
        for (std::wsregex_iterator a(attributes.begin(), attributes.end(), attribute); a != end;
             ++a)
            if (!Listed(element, (*a)[1].str(), (*a)[2].str()))
                kept.insert((*a)[1].str() + L"=\"" + (*a)[2].str() + L"\"");
        std::wstring line = L"<" + element;
        for (const std::wstring& a : kept)
            line += L" " + a;
        line += m[3].str() + L">\n";
        if (floorPoint)
            floor.insert(line);
        else
            out += line;
    }
    for (const std::wstring& point : floor)
        out += point;
    return out;
}

// The first line that differs, for the failure's message.
std::string FirstDifference(const std::wstring& expected, const std::wstring& actual)
{
    std::size_t at = 0;
    while (at < expected.size() && at < actual.size() && expected[at] == actual[at])
        ++at;
    const std::size_t line = expected.rfind(L'\n', at) == std::wstring::npos ? 0 : expected.rfind(L'\n', at) + 1;
    return "file:  " + ToUtf8(expected.substr(line, expected.find(L'\n', at) - line)) +
           "\nsaved: " + ToUtf8(actual.substr(line, actual.find(L'\n', at) - line));
}

using ResavedProjects = CDemoArchivesProjectTest;
} // namespace

TEST_F(ResavedProjects, EveryDemoAndFixtureProjectSavesWhatItHeld)
{
    const struct
    {
        const char* path; // in the source tree; plain XML is encoded first
        bool exact;       // a demo project: nothing but the prologue and layout may differ
        std::vector<std::wstring> notes; // the loading message's lines
    } projects[] = {
        {"demo-data/folder/Docs/Sample room.vlp", true, {}},
        {"demo-data/folder/Docs/Sample kitchen.vlp", true, {}},
        {"demo-data/folder/Docs/200 walls.vlp", true, {}},
        {"scene/tests/fixtures/arch/room.xml", false, {}},
        {"fuzz/corpus/project/sample-room.xml", false, {}},
        {"fuzz/corpus/project/small.xml", false, {}},
        {"fuzz/corpus/project/small-encoded.vlp", false,
         {L"Text 1: no position is stored; placed at the origin."}},
        {"fuzz/corpus/project/units-sink-base.xml", false, {}},
        {"fuzz/corpus/project/units-base-and-bowl.xml", false, {}},
        {"fuzz/corpus/project/units-missing-block-and-bad-position.xml", false,
         {L"Unit 2: the position \"nan,1e39,-0\" is not a number or lies more than 1 km from the "
          L"origin; placed at the origin."}},
    };
    for (const auto& p : projects)
    {
        SCOPED_TRACE(p.path);
        std::string bytes = ReadBytes(SourceDir() / p.path);
        ASSERT_FALSE(bytes.empty());
        if (!HasEncodedMarker(bytes))
            bytes = EncodeXmlFile(bytes);
        WriteBytes(m_Folder / "opened.vlp", bytes);
        CXMLFileGenericNew opened;
        CString reason;
        ASSERT_TRUE(ReadProjectFile(Path("opened.vlp"), opened, reason)) << ToUtf8(reason.Str());
        CStringArray notes;
        CheckOpenedProject(opened.FindRoot(), notes);
        ResetScene(m_Scene);
        RebuildScene(m_Scene, opened);
        for (int i = 0; i < m_Room.GetLoadNotes().GetSize(); ++i)
            notes.Add(m_Room.GetLoadNotes()[i]);
        std::vector<std::wstring> lines;
        for (int i = 0; i < notes.GetSize(); ++i)
            lines.push_back(notes[i].Str());
        EXPECT_EQ(lines, p.notes);

        CXMLFileGenericNew saved;
        WriteProject(m_Scene, saved);
        for (const wchar_t* startUp : {L"View", L"L", L"C"})
            if (!opened.FindRoot()->FindChildList(startUp))
                if (CXMLDataList* list = saved.FindRoot()->FindChildList(startUp))
                    list->RemoveAll();
        const std::wstring file = TreeBelowRoot(opened), written = TreeBelowRoot(saved);
        if (p.exact)
            EXPECT_TRUE(file == written) << FirstDifference(file, written);
        else
            EXPECT_TRUE(Normalised(file) == Normalised(written))
                << FirstDifference(Normalised(file), Normalised(written));
        m_Plan.Clear();
    }
}
