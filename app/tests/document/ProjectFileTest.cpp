// Project files: what cannot be read is refused as a whole with a reason, the sample opens and
// saves as the same tree, a saved project saves again byte for byte, and a save cut short
// keeps the previous file.
#include "ProjectTestSupport.h"

#include "ProjectFile.h"

#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace project_test;

namespace
{
const std::string kSmallProject = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n"
                                  "<Root><View Name=\"V\"><C P=\"1,2,3\" T=\"0,0,0\" N=\"0,1,0\" "
                                  "FOV=\"0.8\"/></View><O ID=\"IDS_FLOOR\"/></Root>";
}

using ProjectFile = CProjectSceneTest;

TEST_F(ProjectFile, UnreadableFilesAreRefusedWithAReason)
{
    const std::string good = EncodeXmlFile(kSmallProject);
    std::string corrupted = good;
    for (std::size_t i = 10; i < corrupted.size(); i += 7)
        corrupted[i] = static_cast<char>(corrupted[i] ^ 0x5A);
    struct Case
    {
        const char* name;
        std::string bytes;
        const wchar_t* reason;
    };
    const std::vector<Case> cases = {
        {"empty", "", L"the file is empty"},
        {"plain XML", kSmallProject, L"the file is not a Vellicor project"},
        {"cut in the middle", good.substr(0, good.size() / 2),
         L"the file is damaged or incomplete"},
        {"only the marker", std::string(kEncodedMarker), L"the file is damaged or incomplete"},
        {"corrupted", corrupted, L"the file is damaged or incomplete"},
        {"encoded text without XML", EncodeXmlFile("just words"),
         L"the file is damaged or incomplete"},
        {"an encoded catalog", EncodeXmlFile("<Catalog><I ID=\"U1\"/></Catalog>"),
         L"the file is not a Vellicor project"},
        {"an empty encoded catalog", EncodeXmlFile("<Catalog/>"),
         L"the file is not a Vellicor project"},
        {"a cabinet table, whose root is named as a project's",
         EncodeXmlFile("<Root><Tab Name=\"T\"/><Category Name=\"C\"/></Root>"),
         L"the file is not a Vellicor project"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteBytes(m_Folder / "bad.vlp", c.bytes);
        CXMLFileGenericNew project;
        ASSERT_TRUE(project.LoadFromString(L"<Root><A/></Root>"));
        CString reason;
        EXPECT_FALSE(ReadProjectFile(Path("bad.vlp"), project, reason));
        EXPECT_EQ(reason, CString(c.reason));
        EXPECT_EQ(project.FindRoot(), nullptr) << "a refused file leaves nothing behind";
    }

    CXMLFileGenericNew project;
    CString reason;
    EXPECT_FALSE(ReadProjectFile(Path("missing.vlp"), project, reason));
    EXPECT_EQ(reason, CString(L"No such file or directory"));

    EXPECT_TRUE(ReadProjectFile(EncodedProject("good.vlp", kSmallProject), project, reason));
    EXPECT_EQ(project.FindRoot()->GetElementName(), CString(L"Root"));
    // Projects: an empty one, and roots of any name that hold a project's elements.
    for (const char* xml : {"<Root/>", "<root></root>", "<Project><O ID=\"IDS_FLOOR\"/></Project>",
                            "<Root><Tab Name=\"T\"/><view Name=\"V\"/></Root>"})
    {
        SCOPED_TRACE(xml);
        EXPECT_TRUE(ReadProjectFile(EncodedProject("other.vlp", xml), project, reason))
            << ToUtf8(reason.Str());
    }
}

// A named pipe, a device or a folder given as the project is refused as not a regular file (not
// as missing, which would be untrue), before it is opened. Each open runs in a child process
// that an alarm ends, so an open that waits for a writer fails the test instead of hanging it.
TEST_F(ProjectFile, APipeOrADeviceIsRefusedAsNotARegularFileWithoutWaiting)
{
    ASSERT_EQ(mkfifo((m_Folder / "pipe.vlp").c_str(), 0600), 0);
    fs::create_directories(m_Folder / "folder.vlp");
    const CString notRegular =
        L"it is not a regular file (it is a folder, a named pipe or a device)";
    const struct
    {
        const char* name;
        CString path;
    } cases[] = {
        {"named pipe", Path("pipe.vlp")},
        {"character device", CString(L"/dev/zero")},
        {"folder", Path("folder.vlp")},
        {"named with \\", CString(L"\\dev\\null")},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0)
        {
            alarm(10);
            CXMLFileGenericNew project;
            CString reason;
            const bool read = ReadProjectFile(c.path, project, reason);
            _exit(!read && reason == notRegular ? 0 : 3);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the open waited";
        EXPECT_EQ(WEXITSTATUS(status), 0) << "another message than \"not a regular file\"";
    }
    // A missing file is still named missing.
    CXMLFileGenericNew project;
    CString reason;
    EXPECT_FALSE(ReadProjectFile(Path("missing.vlp"), project, reason));
    EXPECT_EQ(reason, CString(L"No such file or directory"));
}

// The demo's sample project, opened and saved, gives the same tree below its root; saved by
// the program, it saves again byte for byte.
TEST_F(ProjectFile, SampleOpensAndSavesAsTheSameTree)
{
    const std::string sample = ReadBytes(SourceDir() / "demo-data/folder/Docs/Sample room.vlp");
    ASSERT_FALSE(sample.empty());
    CXMLFileGenericNew opened;
    CString reason;
    ASSERT_TRUE(ReadProjectFile(EncodedProject("sample.vlp", sample), opened, reason));
    CStringArray notes;
    DropUnreadableItems(opened.FindRoot(), notes);
    EXPECT_TRUE(notes.IsEmpty());
    RebuildScene(m_Scene, opened);
    EXPECT_TRUE(m_Room.GetLoadNotes().IsEmpty());
    EXPECT_EQ(m_Views.GetCount(), 2);
    EXPECT_EQ(m_Lights.GetCount(), 2);

    CXMLFileGenericNew saved;
    WriteProject(m_Scene, saved);
    EXPECT_EQ(saved.FindRoot()->GetElementName(), CString(L"Root"));
    EXPECT_EQ(TreeBelowRoot(saved), TreeBelowRoot(opened));
    ASSERT_TRUE(WriteProjectFile(Path("first.vlp"), saved, reason));

    // Opened again and saved again: the same bytes.
    CXMLFileGenericNew reopened;
    ASSERT_TRUE(ReadProjectFile(Path("first.vlp"), reopened, reason));
    RebuildScene(m_Scene, reopened);
    CXMLFileGenericNew savedAgain;
    WriteProject(m_Scene, savedAgain);
    ASSERT_TRUE(WriteProjectFile(Path("second.vlp"), savedAgain, reason));
    EXPECT_EQ(ReadBytes(m_Folder / "second.vlp"), ReadBytes(m_Folder / "first.vlp"));
}

// The root's children in the file's order, whatever order the scene was filled in.
TEST_F(ProjectFile, SavedRootHoldsTheGroupsInOrder)
{
    CXMLFileGenericNew opened;
    CString reason;
    ASSERT_TRUE(ReadProjectFile(
        EncodedProject("order.vlp",
                       "<Project><C ID=\"ID_BASE\" Color=\"255,1,2,3\"/><O ID=\"IDS_UNITS\"/>"
                       "<L Name=\"Lamp\" bUse=\"1\"/><View Name=\"V\"/><T Text=\"Hello\"/>"
                       "<U P=\"1,0,1\"/>" +
                           ReadBytes(SourceDir() / "scene/tests/fixtures/arch/room.xml")
                               .substr(ReadBytes(SourceDir() / "scene/tests/fixtures/arch/room.xml")
                                           .find("<A "))),
        opened, reason))
        << ToUtf8(reason.Str());
    RebuildScene(m_Scene, opened);
    CXMLFileGenericNew saved;
    WriteProject(m_Scene, saved);
    std::vector<std::wstring> order;
    CXMLNodeList* groups = saved.FindRoot()->GetChildren();
    for (POSITION pos = groups->GetHeadPosition(); pos;)
        order.push_back(groups->GetNext(pos)->GetElementName().Str());
    EXPECT_EQ(order, (std::vector<std::wstring>{L"A", L"U", L"T", L"View", L"L", L"O", L"C"}));
    // The plan's units and texts are written back as they were read.
    EXPECT_EQ(saved.FindRoot()->FindChildList(L"U")->GetFirstItem()->GetAttribute(L"P"),
              CString(L"1,0,1"));
    EXPECT_EQ(saved.FindRoot()->FindChildList(L"T")->GetFirstItem()->GetAttribute(L"Text"),
              CString(L"Hello"));
}

// A save that the file system cuts short (the process may write only a few bytes) fails and
// leaves the previous file as it was.
TEST_F(ProjectFile, SaveCutShortKeepsThePreviousFile)
{
    const CString path = EncodedProject("kept.vlp", kSmallProject);
    const std::string before = ReadBytes(m_Folder / "kept.vlp");
    CXMLFileGenericNew project;
    CString reason;
    ASSERT_TRUE(ReadProjectFile(path, project, reason));
    project.FindRoot()->GetChildList(L"View")->GetFirstItem()->SetAttribute(L"Name", L"Changed");

    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved;
    limit.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const bool written = WriteProjectFile(path, project, reason);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_FALSE(reason.IsEmpty());
    EXPECT_EQ(ReadBytes(m_Folder / "kept.vlp"), before);
    std::size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(m_Folder))
        ++files;
    EXPECT_EQ(files, 1u) << "no temporary file is left behind";

    EXPECT_FALSE(WriteProjectFile(Path("no-such-folder/x.vlp"), project, reason));
    EXPECT_FALSE(reason.IsEmpty());
}

// The demo's large project reads whole: 200 walls, nothing left out, the room's invariants.
TEST_F(ProjectFile, LargeDemoProjectOpensWhole)
{
    CXMLFileGenericNew project;
    CString reason;
    ASSERT_TRUE(ReadProjectFile(
        EncodedProject("large.vlp", ReadBytes(SourceDir() / "demo-data/folder/Docs/200 walls.vlp")),
        project, reason));
    RebuildScene(m_Scene, project);
    EXPECT_EQ(m_Room.m_Walls.GetCount(), 200);
    EXPECT_TRUE(m_Room.GetLoadNotes().IsEmpty());
    EXPECT_EQ(m_Room.CheckInvariants(), CString());
}
