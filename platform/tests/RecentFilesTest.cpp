#include "FrameworkTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

using namespace frametest;

namespace
{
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
        for (int n = 1; n <= 10; ++n)
            app.AddToRecentFileList(Numbered(n));
        // Opening one again moves it to the front, without a second entry (case aside).
        CString again = Numbered(5);
        again.MakeUpper();
        app.AddToRecentFileList(again);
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
    app.AddToRecentFileList(L"/gone/new.vlp");
    // No document template: nothing can be opened.
    EXPECT_FALSE(app.OnOpenRecentFile(ID_FILE_MRU_FILE1 + 1));
    EXPECT_EQ(List(app), std::vector<CString>{CString(L"/gone/new.vlp")});
    EXPECT_EQ(app.GetProfileString(L"Recent File List", L"File2"), CString());
}

TEST(RecentFiles, NoProfileBeforeTheMakerKeyIsSet)
{
    CRegistryFolder registry;
    CTestApp app;
    EXPECT_FALSE(app.WriteProfileString(L"Settings", L"Name", L"value"));
    EXPECT_EQ(app.GetProfileString(L"Settings", L"Name", L"fallback"), CString(L"fallback"));
    app.SetRegistryKey(L"Tarnwick");
    EXPECT_TRUE(app.WriteProfileInt(L"Settings", L"Count", 7));
    EXPECT_EQ(app.GetProfileInt(L"Settings", L"Count", 0), 7u);
}

TEST(CommandLine, TheFirstParameterIsTheFileToOpen)
{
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
