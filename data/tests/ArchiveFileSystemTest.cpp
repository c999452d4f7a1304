/*
 * Checks how names are resolved across the mounted data archives and the data folder on disk. The
 * tests write small archives and loose files, mount some of them, and compare what Read returns,
 * with "<not found>" standing for a name that is not resolved. Together they pin down the mount
 * order, the matching of names, the limits of the disk search, the remembering of found names and
 * the closed state.
 */
#include "ArchiveTestFixture.h"

#include "Paths.h"
#include "archive/EngineHeaders.h"

#include <span>

namespace
{
using ArchiveFileSystemTest = CArchiveTestFixture;

// The content of each entry names its archive, so the text read back shows which one answered.
// "both.txt" reveals whether "Vlcr.dll" or "common.dll" comes first, and "lib-only.txt" whether
// "lib.dll" is mounted at all.
TEST_F(ArchiveFileSystemTest, EachDeliverableMountsInItsOwnOrder)
{
    // Every archive holds "shared.txt"; "Vlcr.dll" and "common.dll" both hold "both.txt"; only
    // "lib.dll" holds "lib-only.txt".
    WriteArchive("data.dll", {{"shared.txt", "data"}});
    WriteArchive("Vlcr.dll", {{"shared.txt", "Vlcr"}, {"both.txt", "Vlcr"}});
    WriteArchive("common.dll", {{"shared.txt", "common"}, {"both.txt", "common"}});
    WriteArchive("lib.dll", {{"shared.txt", "lib"}, {"lib-only.txt", "lib"}});
    struct SCase
    {
        const char* name;
        std::span<const wchar_t* const> archives;
        const char* both;
        const char* libOnly;
    };
    const SCase cases[] = {
        {"Vellicor", kVellicorArchives, "Vlcr", "lib"},
        {"Orvex", kOrvexArchives, "common", "lib"},
        {"Pathlume", kPathlumeArchives, "Vlcr", "<not found>"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(OpenArchiveFileSystem()); // a fresh file system for each deliverable
        EXPECT_TRUE(MountDataArchives(g_strDataFolder, c.archives).empty());
        // An exact count also shows that no archive of the previous pass is still mounted.
        EXPECT_EQ(GetArchiveFileSystem()->getFileArchiveCount(), c.archives.size());
        // "data.dll" answers for all three deliverables, so it has to come before the other
        // archives in each list.
        EXPECT_EQ(Read(L"shared.txt"), "data");
        EXPECT_EQ(Read(L"both.txt"), c.both);
        EXPECT_EQ(Read(L"lib-only.txt"), c.libOnly);
    }
}

// Covers two kinds of failure: "common.dll" exists but is no zip archive, while "Vlcr.dll" and
// "lib.dll" are never written here. The failed paths must come back in Orvex's mount order, and a
// failure must not keep the sound archive from being read.
TEST_F(ArchiveFileSystemTest, ArchivesThatCannotBeMountedAreReported)
{
    WriteArchive("data.dll", {{"a.txt", "a"}});
    WriteDiskFile("common.dll", "this is not a zip archive");
    const std::vector<CString> failed = MountDataArchives(g_strDataFolder, kOrvexArchives);
    const CString folder = g_strDataFolder;
    EXPECT_EQ(failed, (std::vector<CString>{folder + L"/common.dll", folder + L"/Vlcr.dll",
                                            folder + L"/lib.dll"}));
    EXPECT_EQ(Read(L"a.txt"), "a");
    EXPECT_FALSE(AddDataArchive(CString()));
}

TEST_F(ArchiveFileSystemTest, NamesAreFoundWithoutRegardToCaseOrSeparator)
{
    WriteArchive("data.dll", {{"data/XLabels.xml", "labels"}, {"font/verdana_8.bmp", "font"}});
    // The archive was written as "data.dll", so mounting it by this name also checks that its own
    // path is found in another case.
    ASSERT_TRUE(AddDataArchive(g_strDataFolder + L"/DATA.DLL"));
    struct SCase
    {
        const char* name;
        CString file;
        const char* content;
    };
    // The dot parts are resolved before the search: "font/./../font/verdana_8.bmp" goes into font,
    // back out and in again, leaving "font/verdana_8.bmp". The last two cases show that a bare
    // file name or a wrong folder is no match.
    const SCase cases[] = {
        {"as stored", L"data/XLabels.xml", "labels"},
        {"other case", L"DATA/xlabels.XML", "labels"},
        {"backslashes", L"data\\XLabels.xml", "labels"},
        {"relative to the data folder", L"\\font\\verdana_8.bmp", "font"},
        {"with dot parts", L"font/./../font/verdana_8.bmp", "font"},
        {"folder path matters", L"XLabels.xml", "<not found>"},
        {"another folder", L"font/XLabels.xml", "<not found>"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.file), c.content);
        // The existence check must agree with reading for every spelling, so its expected value is
        // derived from the expected content.
        EXPECT_EQ(ArchiveFileExists(c.file), std::string(c.content) != "<not found>");
    }
}

// The same name gets different content in the archive and on disk, which shows the one that wins.
// The other cases reach the disk only, by allowed spellings or by paths that must be refused.
TEST_F(ArchiveFileSystemTest, ArchivesComeBeforeTheDiskAndTheDiskStaysInsideTheDataFolder)
{
    WriteArchive("data.dll", {{"data/default.xml", "from the archive"}});
    WriteDiskFile("data/default.xml", "from the disk");
    WriteDiskFile("data/views.xml", "views on disk");
    WriteDiskFile("Textures/Wood.pgj", "wood");
    // This file really exists beside the data folder, so "<not found>" for it means that the path
    // was refused and not merely that nothing was there. Its name is built from that of the test's
    // folder to keep it distinct.
    test_zip::WriteFile(m_folder.parent_path() / (m_folder.filename().string() + "-outside.txt"),
                        "outside");
    ASSERT_TRUE(AddDataArchive(g_strDataFolder + L"/data.dll"));
    const CString outsideName = CString(m_folder.filename().string() + "-outside.txt");
    struct SCase
    {
        const char* name;
        CString file;
        const char* content;
    };
    // In "data/../../" the first ".." only returns to the data folder and the second leaves it, so
    // counting a single step up would not be enough.
    const SCase cases[] = {
        {"in an archive and on disk", L"data/default.xml", "from the archive"},
        {"on disk only", L"data/views.xml", "views on disk"},
        {"on disk in another case", L"textures\\wood.PGJ", "wood"},
        {"the data folder's own path in front", g_strDataFolder + L"\\data\\views.xml",
         "views on disk"},
        {"climbing out of the data folder", L"../" + outsideName, "<not found>"},
        {"climbing out after a folder", L"data/../../" + outsideName, "<not found>"},
        {"an absolute path", CString((m_folder.parent_path() / outsideName.Str()).string()),
         "<not found>"},
        {"a drive letter", L"C:\\Bw2000\\data\\views.xml", "<not found>"},
        {"a folder", L"data", "<not found>"},
        {"an empty name", L"", "<not found>"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Read(c.file), c.content);
    }
    // The file lies outside m_folder, so it is removed here separately.
    std::filesystem::remove(m_folder.parent_path() / outsideName.Str());
}

// Mounting "Vlcr.dll" first makes "other oak" the expected answer, although "data.dll" holds the
// same name. The change of archives later in the test must not leave an outdated answer in memory.
TEST_F(ArchiveFileSystemTest, ANameFoundInTheArchivesIsFoundAgainFromMemoryUntilTheyChange)
{
    WriteArchive("data.dll", {{"textures/oak.pgj", "oak"}});
    WriteArchive("Vlcr.dll", {{"textures/oak.pgj", "other oak"}, {"textures/pine.pgj", "pine"}});
    ASSERT_TRUE(AddDataArchive(g_strDataFolder + L"/Vlcr.dll"));
    EXPECT_EQ(Read(L"textures/oak.pgj"), "other oak");
    // The first read above has already resolved the name; from here the counter must stand still
    // through both a read and an existence check.
    const unsigned long before = GetPathFileSystemCalls();
    EXPECT_EQ(Read(L"textures/oak.pgj"), "other oak");
    EXPECT_TRUE(ArchiveFileExists(L"textures/oak.pgj"));
    EXPECT_EQ(GetPathFileSystemCalls(), before) << "the second lookup asks no folder";
    // An archive mounted later is looked at after the first; one removed through the engine's
    // own file system is no longer read, also for the names found in it before.
    ASSERT_TRUE(AddDataArchive(g_strDataFolder + L"/data.dll"));
    EXPECT_EQ(Read(L"textures/oak.pgj"), "other oak");
    EXPECT_EQ(Read(L"textures/pine.pgj"), "pine");
    // Index 0 is "Vlcr.dll", the first one mounted. Without it the oak texture comes from
    // "data.dll", while the pine texture, which only "Vlcr.dll" held, is gone.
    ASSERT_TRUE(GetArchiveFileSystem()->removeFileArchive(0u));
    EXPECT_EQ(Read(L"textures/oak.pgj"), "oak");
    EXPECT_EQ(Read(L"textures/pine.pgj"), "<not found>");
}

// One file lies in a mounted archive and the other on disk, so both ways of finding a name are
// shown to end with the close. The accessors must give null and mounting must fail instead of
// reopening anything.
TEST_F(ArchiveFileSystemTest, NothingWorksWhileClosed)
{
    WriteArchive("data.dll", {{"a.txt", "a"}});
    WriteDiskFile("b.txt", "b");
    ASSERT_TRUE(AddDataArchive(g_strDataFolder + L"/data.dll"));
    CloseArchiveFileSystem();
    CloseArchiveFileSystem(); // a second close does nothing
    EXPECT_FALSE(IsArchiveFileSystemReady());
    EXPECT_EQ(GetArchiveFileSystem(), nullptr);
    EXPECT_EQ(GetArchiveDevice(), nullptr);
    EXPECT_FALSE(AddDataArchive(g_strDataFolder + L"/data.dll"));
    EXPECT_EQ(Read(L"a.txt"), "<not found>");
    EXPECT_EQ(Read(L"b.txt"), "<not found>");
    EXPECT_FALSE(ArchiveFileExists(L"b.txt"));
    EXPECT_EQ(LoadArchiveTexture(L"b.jpg", nullptr, nullptr), nullptr);
}
} // namespace
