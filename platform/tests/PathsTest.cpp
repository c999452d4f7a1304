/*
 * Checks how paths written without regard to case, with either separator, are matched to a
 * case-sensitive disk and kept inside a data folder. The fixture builds a small real tree, and its
 * tests compare results with paths below that tree. The last two tests need no tree: one walks
 * path parts as plain text, the other resolves names against data folders given only as strings.
 */
#include "Paths.h"
#include "FileTestFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace
{

// A data tree of mixed case, as unpacked from a folder made on a case-blind system.
class CMixedCaseTree : public testing::Test
{
protected:
    void SetUp() override
    {
        m_folder.Put("data/xlabels.xml", "");
        m_folder.Put("Textures/Wood/Oak.JPG", "");
        // Two names that differ only in case need a file system that tells them apart.
        m_folder.Put("Twins/Readme", "");
        m_folder.Put("Twins/README", "");
    }

    // The expected result: empty stays empty, anything else is below the folder.
    CString Below(const std::string& relative) const
    {
        // Without the test for empty, a refusal would be compared with the path of the folder
        // itself.
        return relative.empty() ? CString() : CString(m_folder / relative);
    }

    CFileTestFolder m_folder;
};

} // namespace

TEST_F(CMixedCaseTree, FindsEachPartWithoutRegardToCase)
{
    // Neither twin is spelled "readme", so the sorted order decides: "README" comes before
    // "Readme" because 'E' (0x45) is less than 'e' (0x65).
    struct Case
    {
        const char* name;
        std::string path;
        std::string found; // below the folder; empty: nothing matches
    } cases[] = {
        {"as written", "data/xlabels.xml", "data/xlabels.xml"},
        {"every part of another case, backslashes", "DATA\\XLabels.xml", "data/xlabels.xml"},
        {"folder by folder", "textures/WOOD/oak.jpg", "Textures/Wood/Oak.JPG"},
        {"a folder", "TEXTURES\\wood\\", "Textures/Wood"},
        {"doubled separators and dot parts", "textures//./wood/OAK.jpg", "Textures/Wood/Oak.JPG"},
        {"an exact spelling wins over other cases", "twins/Readme", "Twins/Readme"},
        {"otherwise the first in sorted order", "twins/readme", "Twins/README"},
        {"missing file", "data/missing.xml", ""},
        {"missing folder", "nothing/xlabels.xml", ""},
        {"a file used as a folder", "data/xlabels.xml/x", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindPathNoCase(CString(m_folder / c.path)), Below(c.found));
    }
}

TEST_F(CMixedCaseTree, WritingGoesIntoTheFolderAsSpelledOnDisk)
{
    // The two functions differ in the last part. For "Data/XLABELS.xml" ResolveFolderNoCase
    // corrects the folder and keeps the name as given, while ResolvePathForWriting also takes the
    // spelling of the file already there, so that writing replaces it instead of adding a twin. A
    // missing folder gives an empty path from both.
    struct Case
    {
        const char* name;
        std::string path;
        std::string folderOnly; // ResolveFolderNoCase
        std::string forWriting; // ResolvePathForWriting
    } cases[] = {
        {"new file in a folder of another case", "DATA\\New.xml", "data/New.xml", "data/New.xml"},
        {"existing file of another case", "Data/XLABELS.xml", "data/XLABELS.xml",
         "data/xlabels.xml"},
        {"missing folder", "Missing/New.xml", "", ""},
        {"no name", "data/", "", "data"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ResolveFolderNoCase(CString(m_folder / c.path)), Below(c.folderOnly));
        EXPECT_EQ(ResolvePathForWriting(CString(m_folder / c.path)), Below(c.forWriting));
    }
}

TEST_F(CMixedCaseTree, DataNamesStayInsideTheDataFolder)
{
    // A name may start with the data folder itself, but the match must end at a separator, so the
    // folder's path with an "x" added is outside. A single leading backslash means the data
    // folder, whereas a leading slash makes the name absolute. Parent parts are applied as text:
    // "a/../data/xlabels.xml" resolves although there is no folder "a", and "a/../../x" is refused
    // because it climbs one level too far. A file that does not exist keeps its given spelling
    // below the corrected folders.
    struct Case
    {
        const char* name;
        std::string dataName;
        std::string resolved; // below the folder; empty: refused
    } cases[] = {
        {"relative", "textures/wood/oak.jpg", "Textures/Wood/Oak.JPG"},
        {"relative with backslashes", "Textures\\Wood\\new.jpg", "Textures/Wood/new.jpg"},
        {"leading backslash is the data folder", "\\textures\\wood\\oak.jpg",
         "Textures/Wood/Oak.JPG"},
        {"prefixed by the data folder", m_folder.Path() + "/textures/wood/oak.jpg",
         "Textures/Wood/Oak.JPG"},
        {"prefixed by the data folder with backslashes and another case",
         m_folder.Path() + "\\DATA\\XLabels.xml", "data/xlabels.xml"},
        {"dot parts dropped", "./textures/./wood/oak.jpg", "Textures/Wood/Oak.JPG"},
        {"climbing back down stays inside", "a/../data/xlabels.xml", "data/xlabels.xml"},
        {"parent", "../x", ""},
        {"parent of a sub-folder", "a/../../x", ""},
        {"parent after the data folder prefix", m_folder.Path() + "/../x", ""},
        {"absolute", "/etc/passwd", ""},
        {"drive letter", "C:\\x", ""},
        {"drive-relative", "c:x", ""},
        {"network share", "\\\\server\\share\\x", ""},
        {"a folder that merely starts like the data folder", m_folder.Path() + "x/a.jpg", ""},
        {"nothing left", "a/..", ""},
        {"empty", "", ""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ResolveDataPath(CString(m_folder.Path()), CString(c.dataName)),
                  Below(c.resolved));
    }
    // A trailing separator on the data folder changes nothing.
    EXPECT_EQ(ResolveDataPath(CString(m_folder.Path() + "/"), L"data\\xlabels.xml"),
              Below("data/xlabels.xml"));
    // The length 8 keeps the null character and the "y" after it in the string; without it the
    // text would end at "data/x" and the case would test an ordinary name.
    EXPECT_EQ(ResolveDataPath(CString(m_folder.Path()), CString(L"data/x\0y", 8)), CString());
}

TEST(PathParts, WalkDropsEmptyAndDotPartsAndAppliesParentParts)
{
    struct Case
    {
        const char* name;
        std::wstring path;
        // An empty string and no value are different results: "a/b/../.." ends back at the start
        // and joins to "", while "a/../../b" climbs above it and gives nothing.
        std::optional<std::wstring> joined; // nothing: climbs above the start
    } cases[] = {
        {"plain", L"a/b/c.jpg", L"a/b/c.jpg"},
        {"backslashes and slashes", L"a\\b/c", L"a/b/c"},
        {"dot parts", L"./a/./b/.", L"a/b"},
        {"a parent part takes the part before", L"a/b/../c", L"a/c"},
        {"parent parts back to the start", L"a/b/../..", L""},
        {"a leading parent part", L"../a", std::nullopt},
        {"a parent part past the start", L"a/../../b", std::nullopt},
        {"a parent part after a dropped dot", L"./..", std::nullopt},
        {"doubled separators", L"a//b\\\\c", L"a/b/c"},
        {"leading separators", L"\\\\server/a", L"server/a"},
        {"trailing separator", L"a/b/", L"a/b"},
        {"only separators and dots", L"/./", L""},
        {"empty", L"", L""},
        {"dots in a name are kept", L"a/..b/c../...", L"a/..b/c../..."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto parts = WalkPathParts(c.path);
        // This has to stop the test on a mismatch, since the expected value is read below whenever
        // parts were returned.
        ASSERT_EQ(parts.has_value(), c.joined.has_value());
        if (parts)
        {
            EXPECT_EQ(JoinPathParts(*parts), *c.joined);
        }
    }
}

TEST(DataPathResolver, DataFolderOfTheAuthorsSystem)
{
    // A drive letter is accepted only as part of the data folder's own prefix. The prefix is
    // compared without regard to case or separator kind, and the result takes the root's spelling:
    // "c:/BW2000/textures/a.jpg" under "C:\Bw2000\" becomes "C:/Bw2000/textures/a.jpg".
    struct Case
    {
        const char* name;
        std::wstring root;
        std::wstring dataName;
        std::wstring resolved; // empty: refused
    } cases[] = {
        {"prefixed by the drive folder", L"C:\\Bw2000", L"C:\\Bw2000\\textures\\a.jpg",
         L"C:/Bw2000/textures/a.jpg"},
        {"prefix of another case and separator kind", L"C:\\Bw2000\\", L"c:/BW2000/textures/a.jpg",
         L"C:/Bw2000/textures/a.jpg"},
        {"leading backslash", L"C:\\Bw2000", L"\\textures\\a.jpg", L"C:/Bw2000/textures/a.jpg"},
        {"another folder of the drive", L"C:\\Bw2000", L"C:\\Windows\\win.ini", L""},
        {"a name that only starts like the folder", L"C:\\Bw2000", L"C:\\Bw2000x\\a.jpg", L""},
        {"Linux data folder, absolute name inside it", L"/srv/data", L"/srv/data/textures/a.jpg",
         L"/srv/data/textures/a.jpg"},
        {"Linux data folder, absolute name outside it", L"/srv/data", L"/srv/other/a.jpg", L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ResolveDataPath(c.root, c.dataName), CString(c.resolved));
    }
}
