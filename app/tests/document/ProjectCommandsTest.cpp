// Opening and saving as the user sees it: a file that cannot be read says so once and leaves
// the project as it was; what a readable file leaves out is listed in one message; a failed
// save says so.
#include "ProjectTestSupport.h"

#include "ProjectCommands.h"
#include "ProjectScene.h"
#include "services/MessageRecorder.h"
#include "text/NumberText.h"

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
    EXPECT_EQ(text.Find(L"Parts of the project could not be read"), 0) << ToUtf8(text.Str());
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
