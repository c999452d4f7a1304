/*
 * Checks how the application object keeps its recent-file list and profile values, and how it
 * turns a command line into a file to open. The profile tests set up a registry folder first, then
 * an app that gets its maker key and, where the list matters, loads it, since the key decides
 * where the profile is kept. Persistence is shown by starting a further app on the same folder, or
 * by looking at the hive file itself.
 */
#include "FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

using namespace frametest;

namespace
{
// Copies the entries in index order, newest first, so that a whole list compares in one step. Call
// it after LoadStdProfileSettings, which in MFC creates the list dereferenced here.
std::vector<CString> List(const CWinApp& app)
{
    std::vector<CString> files;
    for (int i = 0; i < app.m_pRecentFileList->GetCount(); ++i)
        files.push_back((*app.m_pRecentFileList)[i]);
    return files;
}

CString Numbered(int n)
{
    CString path;
    path.Format(L"/home/me/Docs/kitchen%d.vlp", n);
    return path;
}
} // namespace

TEST(RecentFiles, EightNewestFirstKeptInTheUserHive)
{
    CRegistryFolder registry;
    {
        CTestApp app;
        app.SetRegistryKey(L"Tarnwick");
        app.LoadStdProfileSettings(8);
        // Ten files go into eight places: 1 and 2 drop out, leaving 10 down to 3.
        for (int n = 1; n <= 10; ++n)
            app.AddToRecentFileList(Numbered(n));
        // Opening one again moves it to the front, without a second entry (case aside).
        CString again = Numbered(5);
        again.MakeUpper();
        app.AddToRecentFileList(again);
        // File 5 leaves its place between 6 and 4 and comes first in its new upper-case spelling;
        // the count stays at eight, so 3 is kept.
        const std::vector<CString> expected = {again,       Numbered(10), Numbered(9),
                                               Numbered(8), Numbered(7),  Numbered(6),
                                               Numbered(4), Numbered(3)};
        EXPECT_EQ(List(app), expected);
    }
    // A later start reads the same list back.
    CTestApp next;
    next.SetRegistryKey(L"Tarnwick");
    next.LoadStdProfileSettings(8);
    ASSERT_EQ(next.m_pRecentFileList->GetCount(), 8);
    // Stored names count from 1, so File2 is the entry at index 1, just behind the reopened file.
    EXPECT_EQ(next.GetProfileString(L"Recent File List", L"File2"), Numbered(10));

    std::ifstream hive(registry.Path() + "/HKEY_CURRENT_USER.reg");
    std::stringstream text;
    text << hive.rdbuf();
    EXPECT_NE(text.str().find("[Software\\Tarnwick\\Vellicor\\Recent File List]"),
              std::string::npos)
        << text.str();
}

TEST(RecentFiles, ARecentFileThatCannotBeOpenedLeavesTheList)
{
    CRegistryFolder registry;
    CTestApp app;
    app.SetRegistryKey(L"Tarnwick");
    app.LoadStdProfileSettings(8);
    app.AddToRecentFileList(L"/gone/old.vlp");
    // Added last, so it stands at index 0 and old.vlp at index 1, the one the command ID plus 1
    // selects.
    app.AddToRecentFileList(L"/gone/new.vlp");
    // No document template: nothing can be opened.
    EXPECT_FALSE(app.OnOpenRecentFile(ID_FILE_MRU_FILE1 + 1));
    EXPECT_EQ(List(app), std::vector<CString>{CString(L"/gone/new.vlp")});
    // The removal must reach the stored profile too: with one entry left, no File2 may remain.
    EXPECT_EQ(app.GetProfileString(L"Recent File List", L"File2"), CString());
}

// Each start opens the project it was given, which is already first in the list: the user's
// hive stays as it is on disk (no rewrite, no flush). A list that changes is written.
TEST(RecentFiles, OpeningTheNewestFileAgainLeavesTheHiveUntouched)
{
    CRegistryFolder registry;
    const std::string hive = registry.Path() + "/HKEY_CURRENT_USER.reg";
    CTestApp app;
    app.SetRegistryKey(L"Tarnwick");
    app.LoadStdProfileSettings(8);
    app.AddToRecentFileList(Numbered(1));
    app.AddToRecentFileList(Numbered(2));
    const timespec old[2] = {{978307200, 0}, {978307200, 0}}; // 2001-01-01
    ASSERT_EQ(utimensat(AT_FDCWD, hive.c_str(), old, 0), 0);
    // Whole seconds are enough, as a rewrite would bring the time from 2001 to the present. A
    // failed stat counts as touched.
    const auto untouched = [&]
    {
        struct stat info = {};
        return ::stat(hive.c_str(), &info) == 0 && info.st_mtim.tv_sec == old[0].tv_sec;
    };

    CTestApp next;
    next.SetRegistryKey(L"Tarnwick");
    next.LoadStdProfileSettings(8);
    next.AddToRecentFileList(Numbered(2));
    EXPECT_TRUE(untouched());
    // File 1 stood second, so moving it to the front changes the order and must be written.
    next.AddToRecentFileList(Numbered(1));
    EXPECT_FALSE(untouched());
    CTestApp third;
    third.SetRegistryKey(L"Tarnwick");
    third.LoadStdProfileSettings(8);
    EXPECT_EQ(List(third), (std::vector<CString>{Numbered(1), Numbered(2)}));
}

TEST(RecentFiles, NoProfileBeforeTheMakerKeyIsSet)
{
    CRegistryFolder registry;
    CTestApp app;
    // Without a key a write reports failure and a read gives the caller's default.
    EXPECT_FALSE(app.WriteProfileString(L"Settings", L"Name", L"value"));
    EXPECT_EQ(app.GetProfileString(L"Settings", L"Name", L"fallback"), CString(L"fallback"));
    app.SetRegistryKey(L"Tarnwick");
    EXPECT_TRUE(app.WriteProfileInt(L"Settings", L"Count", 7));
    EXPECT_EQ(app.GetProfileInt(L"Settings", L"Count", 0), 7u);
}

TEST(CommandLine, TheFirstParameterIsTheFileToOpen)
{
    // The first argument is the program's own name. In the last case the switch is passed over,
    // kitchen.vlp is taken and other.vlp is ignored.
    const struct
    {
        std::vector<CString> arguments;
        int command;
        const wchar_t* file;
    } cases[] = {
        {{L"Vellicor"}, CCommandLineInfo::FileNew, L""},
        {{L"Vellicor", L"/home/me/kitchen.vlp"}, CCommandLineInfo::FileOpen,
         L"/home/me/kitchen.vlp"},
        {{L"Vellicor", L"-nologo", L"kitchen.vlp", L"other.vlp"}, CCommandLineInfo::FileOpen,
         L"kitchen.vlp"},
    };
    for (const auto& c : cases)
    {
        CTestApp app;
        app.SetCommandLine(c.arguments);
        CCommandLineInfo info;
        app.ParseCommandLine(info);
        EXPECT_EQ(info.m_nShellCommand, c.command);
        EXPECT_EQ(info.m_strFileName, CString(c.file));
    }
}
