// The demo data folder built from the sources in demo-data/ into an empty folder, then mounted
// and read as each deliverable does.
#include "DemoDataBuild.h"
#include "DataTool.h"

#include "archive/ArchiveDocuments.h"
#include "archive/ArchiveFileSystem.h"
#include "archive/EngineHeaders.h"
#include "labels/XLabels.h"
#include "prefs/XMLPreferences.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <span>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
// The VLCR_SOURCE_DIR environment variable wins when it is set. Otherwise three parent steps lead
// from this source's own path to the root: tools/tests/DemoDataBuildTest.cpp, then tools/tests,
// then tools, then the folder that holds demo-data. Where the compiler was given a relative path,
// __FILE__ is relative too, and the fallback then depends on the working directory.
fs::path SourceDir()
{
    const char* dir = std::getenv("VLCR_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::path(__FILE__).parent_path().parent_path().parent_path();
}

// Parent folders are made first because an ofstream creates none. The stream is a temporary, so it
// is flushed and closed at the end of its statement and the file is complete when the function
// returns.
void WriteAll(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// One demo data folder for the whole suite, built from nothing.
class DemoDataTest : public ::testing::Test
{
protected:
    // The build's result and error text are only stored here. SetUp checks them, so every test of
    // the suite fails with the tool's own message instead of reading a half-made folder.
    static void SetUpTestSuite()
    {
        // mkdtemp writes the chosen letters over the six X's in place, so it needs a writable
        // string. The path is copied to s_root only after that.
        std::string pattern = (fs::temp_directory_path() / "vlcr-demo-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        s_root = pattern;
        std::ostringstream out, err;
        // This goes through the tool's command line entry, while the plain tests further down call
        // BuildDemoData directly. The "data" target does not exist yet under the new root.
        s_result = RunDataTool(
            {"build-data", (SourceDir() / "demo-data").string(), (s_root / "data").string()}, out,
            err);
        s_errors = err.str();
    }
    static void TearDownTestSuite() { fs::remove_all(s_root); }

    void SetUp() override
    {
        // A failed ASSERT here skips the test's body, but googletest still runs TearDown.
        ASSERT_EQ(s_result, 0) << s_errors;
        m_settings.DataFolder(CString((s_root / "data").string()));
        m_settings.SubProduct(0);
        ASSERT_TRUE(OpenArchiveFileSystem());
    }
    void TearDown() override
    {
        CloseArchiveFileSystem();
        // The labels and the preferences are globals that outlive the fixture object, so without
        // clearing them one test would read what another had loaded.
        theLabels.Clear();
        CacheLabelGroups();
        thePreferences.Clear();
    }

    // Static, because googletest makes a new fixture object for each test while the built folder
    // is shared. The result starts at -1, so a suite set-up that stops before the build also fails
    // the check in SetUp.
    static inline fs::path s_root;
    static inline int s_result = -1;
    static inline std::string s_errors;
    CSettingsScope m_settings;
};

TEST_F(DemoDataTest, ArchivesMountInEachDeliverablesOrder)
{
    // A file that only one archive holds tells which archive sits at which place.
    const std::map<std::wstring, const char*> marker = {
        {L"/data.dll", "data/xlabels.xml"},
        {L"/Vlcr.dll", "images/particlered.bmp"},
        {L"/common.dll", "textures/wpine1.pgj"},
        {L"/lib.dll", "lib/arch/doors/blocks/ad1.pgj"},
    };
    struct SCase
    {
        const char* name;
        // A span lets archive lists of any length share one table. It does not own the names, so
        // the k...Archives arrays must outlive it.
        std::span<const wchar_t* const> archives;
    };
    const SCase cases[] = {
        {"Vellicor", kVellicorArchives},
        {"Orvex", kOrvexArchives},
        {"Pathlume", kPathlumeArchives},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // SetUp has already opened a file system. Opening again in each round must drop the
        // archives of the round before, or the count check below would see too many.
        ASSERT_TRUE(OpenArchiveFileSystem());
        EXPECT_TRUE(MountDataArchives(g_strDataFolder, c.archives).empty());
        irr::io::IFileSystem* files = GetArchiveFileSystem();
        ASSERT_EQ(files->getFileArchiveCount(), c.archives.size());
        for (irr::u32 i = 0; i < files->getFileArchiveCount(); ++i)
        {
            SCOPED_TRACE(i);
            const irr::io::IFileList* list = files->getFileArchive(i)->getFileList();
            // findFile gives an index or -1, so 0 is a hit as well. An archive name without an
            // entry in the marker map makes at() throw, which fails the test, so a new archive
            // needs a marker of its own.
            EXPECT_GE(list->findFile(marker.at(c.archives[i])), 0);
        }
    }
}

TEST_F(DemoDataTest, EveryDeliverableReadsItsStartUpFiles)
{
    ASSERT_TRUE(MountDataArchives(g_strDataFolder, kPathlumeArchives).empty());
    // The language is chosen before the label table is loaded, and the Spanish text expected below
    // shows that the choice took effect.
    m_settings.Language(L"ESP");
    ASSERT_TRUE(LoadArchiveLabelTable());
    EXPECT_TRUE(theLabels.IsEncoded());
    EXPECT_EQ(GetLabelText(L"MSG_SELECTWALL", theMessageLabelsGroup),
              CString(L"Seleccione pared..."));
    ASSERT_TRUE(LoadPreferences());
    CString value;
    EXPECT_TRUE(GetPreference(L"1", L"Wall_height", value));
    EXPECT_EQ(value, CString(L"250cm"));

    struct SCase
    {
        const wchar_t* name;
        bool encoded;
    };
    // The table mixes encoded and plain documents on purpose: the same loader must read both and
    // report which kind it met.
    const SCase cases[] = {
        {L"data/DefaultLights.xml", true}, {L"data/views.xml", true},
        {L"data/2DColors.xml", true},      {L"data/ReportList.xml", false},
        {L"data/default.xml", false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.name));
        // A new document for each file, so that neither the root nor the encoded flag can be left
        // over from the one before.
        CXMLFileGenericNew document;
        EXPECT_TRUE(LoadArchiveXML(c.name, &document, false));
        EXPECT_EQ(document.IsEncoded(), c.encoded);
        EXPECT_NE(document.FindRoot(), nullptr);
    }
}

TEST_F(DemoDataTest, PicturesAndTheGuiFontLoad)
{
    ASSERT_TRUE(MountDataArchives(g_strDataFolder, kVellicorArchives).empty());
    // The names mix .bmp, .jpg and .pgj, and one is written in upper case; all go through the same
    // texture loader.
    for (const wchar_t* name : {L"textures/wall.bmp", L"textures/t-blue.jpg", L"images/dd2.pgj",
                                L"textures/WPINE1.JPG", L"lib/arch/doors/blocks/aw1.pgj"})
    {
        SCOPED_TRACE(ToUtf8(name));
        EXPECT_NE(LoadArchiveTexture(name, nullptr, nullptr, -1), nullptr);
    }
    // These two are asked of the driver directly, as the engine asks for its own pictures, so they
    // test the mounted archives without LoadArchiveTexture in between.
    irr::video::IVideoDriver* driver = GetArchiveDevice()->getVideoDriver();
    for (const char* name : {"images/particlered.bmp", "textures/NoTexture.jpg"})
    {
        SCOPED_TRACE(name);
        EXPECT_NE(driver->getTexture(name), nullptr);
    }

    irr::gui::IGUIFont* font =
        GetArchiveDevice()->getGUIEnvironment()->getFont("font/verdana_8.bmp");
    // ASSERT and not EXPECT, because the lambda below dereferences the font.
    ASSERT_NE(font, nullptr);
    // Every glyph from the space to the last Latin-1 letter was found, in order.
    const auto width = [font](const wchar_t* text) { return font->getDimension(text).Width; };
    // Widths are compared with each other and not with pixel counts. Characters that the font
    // lacks share one substitute glyph, so two missing letters would come out equally wide and
    // fail.
    EXPECT_GT(width(L"W"), width(L"i"));
    EXPECT_GT(width(L"MMMM"), width(L"M"));
    // Glyphs are counted from the space, code 32, so í with code 237 is found only if at least 206
    // glyphs were read. One glyph lost on the way would shift all that follow.
    EXPECT_GT(width(L"\u00D1"), width(L"\u00ED")); // Ñ wider than í
    EXPECT_GE(font->getDimension(L"Ag").Height, 10u);
}

TEST(DemoDataBuild, RefusesBrokenSourcesAndForeignFolders)
{
    std::string pattern = (fs::temp_directory_path() / "vlcr-demo-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    // A source folder named like an archive, here data.dll, becomes the archive file of that name
    // in the built folder.
    WriteAll(root / "good/data.dll/data/a.xml", "<A/>");
    // B is still open when A closes, which is enough to make the document malformed.
    WriteAll(root / "bad/data.dll/data/a.xml", "<A><B></A>");
    WriteAll(root / "foreign/notes.txt", "someone's notes");

    struct SCase
    {
        const char* name;
        const char* sources;
        const char* folder;
        const char* message;
    };
    // Each case has one thing wrong: the foreign folder is paired with good sources, and the other
    // two aim at folders that do not exist yet. "none" is never created.
    const SCase cases[] = {
        {"a source that is not well-formed XML", "bad", "out-bad", "not well-formed XML"},
        {"a folder of someone else's files", "good", "foreign", "did not make"},
        {"a missing source folder", "none", "out-none", "no folder"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(BuildDemoData(root / c.sources, root / c.folder, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // A refusal must leave the other files in that folder alone.
    EXPECT_TRUE(fs::exists(root / "foreign/notes.txt"));

    // A folder made by the step is made afresh: a file whose source went away goes too.
    std::string error;
    ASSERT_TRUE(BuildDemoData(root / "good", root / "out", error)) << error;
    WriteAll(root / "out/stale.txt", "left over");
    // The second build finds a folder that the first one made, so it may replace it whole. That is
    // the difference from the foreign folder above, where a stray file stops the build.
    ASSERT_TRUE(BuildDemoData(root / "good", root / "out", error)) << error;
    EXPECT_FALSE(fs::exists(root / "out/stale.txt"));
    EXPECT_TRUE(fs::exists(root / "out/data.dll"));
    fs::remove_all(root);
}

// A small doors library: a door named by its block, a door named by its model ("XPRM"), whose
// photo is found only under its "ID" with another extension, and a window.
TEST(DemoDataBuild, RefusesADoorLibraryEntryWithoutItsFaceOrItsPhoto)
{
    // The pieces join into one string. D2 has no DWG, so its face goes by the model: glass gives
    // blocks/glass.xprm.
    const char* const library =
        R"(<DoorsWindows><Category K="ArchDoors">)"
        R"(<I ID="D1" Name="Plain" Photo="d1.jpg" DWG="d1"/>)"
        R"(<I ID="D2" Name="Glass" Photo="d2.jpg" XPRM="glass"/></Category>)"
        R"(<Category K="ArchWindows"><I ID="W1" Name="Pane" Photo="w1.jpg" DWG="w1"/>)"
        R"(</Category></DoorsWindows>)";
    // Faces are stored here as .jpg or .bmp but are looked for as .pgj, the name they get when
    // wrapped: blocks/w1.bmp becomes blocks/w1.pgj. The photos keep their names, and D2's d2.jpg
    // is met by photos/D2.bmp.
    const char* const pictures[] = {"blocks/d1.jpg", "blocks/glass.xprm.jpg", "blocks/w1.bmp",
                                    "photos/d1.jpg", "photos/D2.bmp",         "photos/w1.jpg"};
    // One pattern per line, as it stands in pgj.txt. It covers the faces and leaves the photos
    // folder unwrapped.
    const char* const wrapped = "lib/arch/doors/blocks/*\n";
    struct SCase
    {
        const char* name;
        const char* leftOut; // a picture of the list above, or null
        const char* pgj;     // the patterns of the wrapped pictures
        const char* message; // null: the library is accepted
    };
    // With an empty pattern list every picture is present but no .pgj name exists, so the first
    // entry, D1, is the one reported.
    const SCase cases[] = {
        {"every picture there", nullptr, wrapped, nullptr},
        {"the model's face missing", "blocks/glass.xprm.jpg", wrapped,
         "doors library entry \"D2\" (Glass): no face picture lib/arch/doors/blocks/glass.xprm.pgj"},
        {"a window's face missing", "blocks/w1.bmp", wrapped,
         "doors library entry \"W1\" (Pane): no face picture lib/arch/doors/blocks/w1.pgj"},
        {"the faces not wrapped as the scene asks for them", nullptr, "",
         "doors library entry \"D1\" (Plain): no face picture lib/arch/doors/blocks/d1.pgj"},
        {"a photo missing", "photos/d1.jpg", wrapped,
         "doors library entry \"D1\" (Plain): no dialog photo lib/arch/doors/photos/d1.jpg"},
    };
    std::string pattern = (fs::temp_directory_path() / "vlcr-demo-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path root = pattern;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The case name doubles as a folder name, so names must be distinct and valid in a path.
        const fs::path sources = root / c.name, doors = sources / "lib.dll/lib/arch/doors";
        WriteAll(doors / "doors.xml", library);
        for (const char* picture : pictures)
        {
            // The null test comes first because a std::string must not be built from a null
            // pointer. The written bytes are no real image, yet the first case is accepted: the
            // library check is about presence, not content.
            if (!c.leftOut || std::string(c.leftOut) != picture)
                WriteAll(doors / picture, "picture");
        }
        WriteAll(sources / "pgj.txt", c.pgj);
        std::string error;
        const fs::path folder = root / (std::string(c.name) + " built");
        // A null message means that the build must succeed, so one comparison covers both
        // outcomes.
        EXPECT_EQ(BuildDemoData(sources, folder, error), c.message == nullptr) << error;
        if (c.message)
        {
            EXPECT_NE(error.find(c.message), std::string::npos) << error;
            // A refused library must not leave its archive behind, where it could be mounted
            // later.
            EXPECT_FALSE(fs::exists(folder / "lib.dll"));
        }
    }
    fs::remove_all(root);
}

TEST(DemoDataBuild, PatternsAndContainers)
{
    struct SCase
    {
        const char* name;
        const char* pattern;
        const char* path;
        bool matches;
    };
    // A pattern must cover the whole path, so a trailing ".bak" is enough to fail. Case is
    // ignored, and a star also takes slashes: in the third case it stands for "lib/arch".
    const SCase cases[] = {
        {"exact", "data/XLabels.xml", "data/XLabels.xml", true},
        {"another case", "data/XLabels.xml", "DATA/xlabels.XML", true},
        {"a star crosses folders", "*/materials.xml", "lib/arch/materials.xml", true},
        {"a star within a name", "textures/*.jpg", "textures/wall.bmp", false},
        {"another file", "data/XLabels.xml", "data/XLabels.xml.bak", false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MatchesDataPattern(c.pattern, c.path), c.matches);
    }
    std::string picture;
    // Wrapping and unwrapping must give back the same bytes; the content need not be a real JPEG.
    const std::string container = WrapPictureContainer("JPEG");
    EXPECT_TRUE(GetContainedPicture(container, -1, picture));
    EXPECT_EQ(picture, "JPEG");
}
} // namespace
