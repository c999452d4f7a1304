// The start-up steps without windows: the driver choice from "Flags", one message for each
// archive that does not mount, the data files of the demo folder read into the program's lists,
// and the colour-depth check.
#include "Startup.h"
#include "ProgramState.h"
#include "archive/ArchiveFileSystem.h"
#include "colors/ColorTable2D.h"
#include "labels/XLabels.h"
#include "registry/Registry.h"
#include "services/MessageRecorder.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// An empty registry and a copy of the built demo data folder in a temporary folder.
// Flips 20 bytes in the middle of the stored data of the archive's entry name: past its local
// header (30 bytes and the name), before the next entry. The directory at the end stays whole.
void DamageEntry(const fs::path& archive, const std::string& name)
{
    std::string bytes;
    {
        std::ifstream in(archive, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::size_t entry = std::string::npos;
    for (std::size_t at = bytes.find("PK\x03\x04"); at != std::string::npos;
         at = bytes.find("PK\x03\x04", at + 4))
        if (bytes.compare(at + 30, name.size(), name) == 0)
        {
            entry = at;
            break;
        }
    ASSERT_NE(entry, std::string::npos) << archive << " holds " << name;
    const auto little16 = [&](std::size_t at)
    { return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8; };
    const auto little32 = [&](std::size_t at)
    { return static_cast<std::size_t>(little16(at)) | static_cast<std::size_t>(little16(at + 2)) << 16; };
    const std::size_t data = entry + 30 + little16(entry + 26) + little16(entry + 28);
    const std::size_t size = little32(entry + 18);
    ASSERT_GT(size, 200u);
    for (std::size_t i = 0; i < 20; ++i)
        bytes[data + size / 2 + i] = static_cast<char>(bytes[data + size / 2 + i] ^ 0xFF);
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << bytes;
}

class StartupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string folder = (fs::temp_directory_path() / "vlcr-startup-XXXXXX").string();
        ASSERT_NE(mkdtemp(folder.data()), nullptr);
        m_Folder = folder;
        fs::create_directories(m_Folder / "registry");
        setenv("VELLICOR_REGISTRY_DIR", (m_Folder / "registry").c_str(), 1);
    }
    void TearDown() override
    {
        CloseArchiveFileSystem();
        Get2DColorTable().Clear();
        unsetenv("VELLICOR_REGISTRY_DIR");
        fs::remove_all(m_Folder);
    }
    // The demo data folder as the build made it, copied so the test may take files away.
    void CopyDemoData()
    {
        const char* build = std::getenv("VLCR_BINARY_DIR");
        ASSERT_NE(build, nullptr);
        const fs::path demo = fs::path(build) / "demo-data";
        ASSERT_TRUE(fs::exists(demo / "data.dll")) << "build the demo_data target first";
        fs::copy(demo, m_Folder / "data", fs::copy_options::recursive);
        m_settings.DataFolder(CString((m_Folder / "data").string()));
    }

    fs::path m_Folder;
    CSettingsScope m_settings;
};
} // namespace

TEST_F(StartupTest, DriverFollowsTheFlagsValue)
{
    EXPECT_EQ(ReadDriverChoice(), irr::video::EDT_DIRECT3D9); // no settings key
    const CString key = L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0";
    ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, key, L"Country", L"ENU"));
    EXPECT_EQ(ReadDriverChoice(), irr::video::EDT_DIRECT3D9); // the key without "Flags"
    const struct
    {
        DWORD flags;
        irr::video::E_DRIVER_TYPE driver;
    } cases[] = {{0, irr::video::EDT_DIRECT3D9},
                 {1, irr::video::EDT_DIRECT3D9},
                 {2, irr::video::EDT_OPENGL},
                 {3, irr::video::EDT_DIRECT3D9}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.flags);
        ASSERT_TRUE(RegWriteDword(HKEY_LOCAL_MACHINE, key, L"Flags", c.flags));
        EXPECT_EQ(ReadDriverChoice(), c.driver);
    }
}

// A missing archive keeps its box "ERROR: File System 0001.", followed by a message naming the
// archive, the data folder and what to do; the rest of the data is read from the other
// archives and adds no message. Without data.dll or common.dll as without Vlcr.dll.
TEST_F(StartupTest, EachMissingArchiveIsReportedAndNamedAndStartUpGoesOn)
{
    CopyDemoData();
    const std::string folder = (m_Folder / "data").string();
    for (const char* archive : {"Vlcr.dll", "data.dll", "common.dll"})
    {
        SCOPED_TRACE(archive);
        const fs::path path = m_Folder / "data" / archive;
        fs::rename(path, m_Folder / "aside");
        CMessageRecorder messages;
        EXPECT_EQ(MountProgramArchives(), 1);
        ASSERT_EQ(messages.GetCount(), 2);
        EXPECT_EQ(messages.GetRecords()[0].text, CString(L"ERROR: File System 0001."));
        const std::string named = ToUtf8(messages.GetLastText().Str());
        for (const std::string& words :
             {"Vellicor's data file " + std::string(archive) + " is missing", "data folder " + folder,
              std::string("Restore the data folder"), std::string("VlcrSetup")})
            EXPECT_NE(named.find(words), std::string::npos) << words << " in " << named;
        EXPECT_EQ(messages.GetLastIcon(), static_cast<unsigned int>(MB_ICONERROR));
        EXPECT_EQ(named.find("without their texts") != std::string::npos,
                  std::string(archive) == "data.dll")
            << named;

        CProgramState state;
        LoadProgramData(state);
        EXPECT_EQ(messages.GetCount(), 2) << "what the missing archive holds is not named again";
        if (std::string(archive) == "Vlcr.dll")
        {
            EXPECT_EQ(state.m_LightsList.GetCount(), 4); // with the internal fill light
            EXPECT_EQ(state.m_ViewsList.GetCount(), 2);
            EXPECT_GT(state.m_ReportOptions.GetCount(), 0);
            irr::video::SColor colour;
            EXPECT_EQ(Get2DColor(L"ID_BASE", colour).color, 0x00FF9560u); // 0,255,149,96
            EXPECT_FALSE(GetLabelText(L"MSG_LOSE_ARCHITECTURE", theMessageLabelsGroup).IsEmpty());
        }
        CloseArchiveFileSystem();
        fs::rename(m_Folder / "aside", path);
    }

    fs::remove(m_Folder / "data/Vlcr.dll");
    fs::remove(m_Folder / "data/lib.dll");
    fs::remove(m_Folder / "data/common.dll");
    CMessageRecorder messages;
    EXPECT_EQ(MountProgramArchives(), 3);
    ASSERT_EQ(messages.GetCount(), 4) << "three boxes, one message naming the three";
    EXPECT_NE(messages.GetLastText().Find(L"Vellicor's data files Vlcr.dll, common.dll, lib.dll "
                                          L"are missing"),
              -1)
        << ToUtf8(messages.GetLastText().Str());
}

// An archive that mounts but whose files cannot be read (bytes changed inside a file it holds)
// is named once the start-up files are read, with its folder and what to do: windows without
// their texts are never shown without a word.
TEST_F(StartupTest, AnArchiveWhoseFilesCannotBeReadIsNamed)
{
    CopyDemoData();
    const fs::path archive = m_Folder / "data/data.dll";
    const std::string name = "data/XLabels.xml";
    ASSERT_NO_FATAL_FAILURE(DamageEntry(archive, name));

    CMessageRecorder messages;
    EXPECT_EQ(MountProgramArchives(), 0) << "the archive mounts";
    EXPECT_EQ(messages.GetCount(), 0);
    CProgramState state;
    LoadProgramData(state);
    ASSERT_EQ(messages.GetCount(), 1);
    const std::string text = ToUtf8(messages.GetLastText().Str());
    for (const std::string& words :
         {"Vellicor's data file data.dll in its data folder " + (m_Folder / "data").string() +
              " is damaged",
          name, std::string("without their texts"), std::string("Restore the data folder")})
        EXPECT_NE(text.find(words), std::string::npos) << words << " in " << text;
    EXPECT_EQ(messages.GetLastIcon(), static_cast<unsigned int>(MB_ICONERROR));
    EXPECT_TRUE(GetLabelText(L"MSG_LOSE_ARCHITECTURE", theMessageLabelsGroup).IsEmpty());

    // A whole archive under the name data.dll that does not hold the texts: said too.
    CloseArchiveFileSystem();
    fs::copy_file(m_Folder / "data/Vlcr.dll", archive, fs::copy_options::overwrite_existing);
    messages.Clear();
    EXPECT_EQ(MountProgramArchives(), 0);
    LoadProgramData(state);
    ASSERT_EQ(messages.GetCount(), 1);
    const std::string without = ToUtf8(messages.GetLastText().Str());
    EXPECT_NE(without.find("The data file " + archive.string() + " does not hold Vellicor's texts"),
              std::string::npos)
        << without;
}

// The start-up files read again (after a read that installed the report of damaged entries met
// later) name a damaged archive once, as the first read does.
TEST_F(StartupTest, AnArchiveDamagedBeforeASecondReadIsNamedOnce)
{
    CopyDemoData();
    {
        CMessageRecorder sound;
        ASSERT_EQ(MountProgramArchives(), 0);
        CProgramState first;
        LoadProgramData(first);
        ASSERT_EQ(sound.GetCount(), 0);
    }
    CloseArchiveFileSystem();
    ASSERT_NO_FATAL_FAILURE(DamageEntry(m_Folder / "data/data.dll", "data/XLabels.xml"));
    CMessageRecorder messages;
    ASSERT_EQ(MountProgramArchives(), 0);
    CProgramState state;
    LoadProgramData(state);
    ASSERT_EQ(messages.GetCount(), 1) << ToUtf8(messages.GetRecords()[0].text.Str());
    EXPECT_NE(messages.GetLastText().Find(L"in its data folder"), -1);
}

// With the texts read from a damaged archive, the archive is named in the program's language.
TEST_F(StartupTest, ADamagedArchiveIsNamedInTheProgramsLanguage)
{
    CopyDemoData();
    ASSERT_NO_FATAL_FAILURE(DamageEntry(m_Folder / "data/data.dll", "data/DefaultLights.xml"));
    m_settings.Language(L"ESP");
    CMessageRecorder messages;
    ASSERT_EQ(MountProgramArchives(), 0);
    CProgramState state;
    LoadProgramData(state);
    ASSERT_EQ(messages.GetCount(), 1);
    const std::string text = ToUtf8(messages.GetLastText().Str());
    for (const std::string& words :
         {"El archivo de datos data.dll de Vellicor, en su carpeta de datos " +
              (m_Folder / "data").string() + ", está dañado",
          std::string("(data/DefaultLights.xml) no se pueden leer"),
          std::string("\nRestaure la carpeta de datos")})
        EXPECT_NE(text.find(words), std::string::npos) << words << " in " << text;
    theLabels.Clear();
    CacheLabelGroups();
}

// A start without usable settings or data folder: one message that names the settings file or
// the folder and what to do, instead of one "ERROR: File System 0001." per archive; then the
// start goes on (the data files add no message).
TEST_F(StartupTest, ABrokenSettingsFileOrDataFolderIsExplainedOnce)
{
    const fs::path settingsFile = m_Folder / "registry/HKEY_LOCAL_MACHINE.reg";
    const CString key = L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0";
    const std::string dataFolder = (m_Folder / "data").string();
    const auto writeSettings = [&](const std::string& folder)
    {
        fs::remove(settingsFile);
        ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, key, CString(), CString(folder)));
        ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, key, L"Country", L"ENU"));
    };
    const auto readBytes = [](const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const auto writeBytes = [](const fs::path& path, const std::string& bytes)
    { std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes; };
    writeSettings(dataFolder);
    const std::string goodSettings = readBytes(settingsFile);

    const struct
    {
        const char* name;
        std::function<void()> breakIt;
        std::string named; // the file or folder the message names
        std::vector<std::string> says;
    } cases[] = {
        {"settings file missing", [&] { fs::remove(settingsFile); }, settingsFile.string(),
         {"is missing", "Choose the data folder with VlcrSetup"}},
        {"settings file garbled",
         [&] { writeBytes(settingsFile, "\x01\x02 }{ not settings at all \xFF\xFE"); },
         settingsFile.string(),
         {"does not name", "Choose the data folder with VlcrSetup", "restore it"}},
        {"settings file cut short", [&] { writeBytes(settingsFile, goodSettings.substr(0, 20)); },
         settingsFile.string(),
         {"does not name", "Choose the data folder with VlcrSetup", "restore it"}},
        {"data folder missing", [&] { writeSettings((m_Folder / "gone").string()); },
         (m_Folder / "gone").string(),
         {"does not exist", "Restore the data folder", "VlcrSetup", settingsFile.string()}},
        {"a folder without the data files",
         [&] { writeSettings((m_Folder / "registry").string()); }, (m_Folder / "registry").string(),
         {"holds none of its data files", "Restore the data folder", "VlcrSetup"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        writeBytes(settingsFile, goodSettings);
        c.breakIt();
        m_settings.DataFolder(L"C:\\Bw2000");
        ReadSettingsAndSetUpLibraries();
        CMessageRecorder messages;
        EXPECT_EQ(MountProgramArchives(), 4);
        ASSERT_EQ(messages.GetCount(), 1);
        const std::string text = ToUtf8(messages.GetLastText().Str());
        EXPECT_NE(text.find(c.named), std::string::npos) << text;
        for (const std::string& words : c.says)
            EXPECT_NE(text.find(words), std::string::npos) << words << " in " << text;
        EXPECT_EQ(messages.GetLastIcon(), static_cast<unsigned int>(MB_ICONERROR));

        CProgramState state;
        LoadProgramData(state);
        EXPECT_EQ(messages.GetCount(), 1) << "the start goes on without further messages";
        CloseArchiveFileSystem();
    }
}

// A data archive cut in half mounts what it holds at its start; the start names it once.
TEST_F(StartupTest, ADamagedArchiveIsNamed)
{
    CopyDemoData();
    const fs::path archive = m_Folder / "data/data.dll";
    const auto size = fs::file_size(archive);
    fs::resize_file(archive, size / 2);
    CMessageRecorder messages;
    EXPECT_EQ(MountProgramArchives(), 1);
    ASSERT_EQ(messages.GetCount(), 1);
    const std::string text = ToUtf8(messages.GetLastText().Str());
    EXPECT_NE(text.find("damaged or incomplete"), std::string::npos) << text;
    EXPECT_NE(text.find(archive.string()), std::string::npos) << text;
    EXPECT_NE(text.find("Restore the data folder"), std::string::npos) << text;

    // Not a zip archive at all: the same message.
    CloseArchiveFileSystem();
    std::ofstream(archive, std::ios::binary | std::ios::trunc) << "PK but not a zip archive";
    messages.Clear();
    EXPECT_EQ(MountProgramArchives(), 1);
    ASSERT_EQ(messages.GetCount(), 1);
    EXPECT_NE(ToUtf8(messages.GetLastText().Str()).find("damaged or incomplete"), std::string::npos);

    // Whole, but its first local header gives a name length with the top bit set, which the
    // engine's reader would take for a negative one: not mounted, the same message.
    CloseArchiveFileSystem();
    fs::remove(archive);
    fs::copy_file(fs::path(std::getenv("VLCR_BINARY_DIR")) / "demo-data/data.dll", archive);
    {
        std::fstream bytes(archive, std::ios::binary | std::ios::in | std::ios::out);
        bytes.seekp(27); // the name length's high byte
        bytes.put('\x80');
    }
    messages.Clear();
    EXPECT_EQ(MountProgramArchives(), 1);
    EXPECT_FALSE(ArchiveFileExists(L"data/XLabels.xml"));
    ASSERT_EQ(messages.GetCount(), 1);
    EXPECT_NE(ToUtf8(messages.GetLastText().Str()).find("damaged or incomplete"), std::string::npos);
    EXPECT_NE(ToUtf8(messages.GetLastText().Str()).find(archive.string()), std::string::npos);
}

// Start-up reads into the program's current directory: the data folder.
TEST_F(StartupTest, DataFolderBecomesTheCurrentDirectory)
{
    const fs::path before = fs::current_path();
    m_settings.DataFolder(CString(m_Folder.string()));
    EXPECT_TRUE(EnterDataFolder());
    EXPECT_EQ(fs::current_path(), m_Folder);
    m_settings.DataFolder(CString((m_Folder / "missing").string()));
    EXPECT_FALSE(EnterDataFolder());
    fs::current_path(before);
}

TEST_F(StartupTest, DisplaysBelow32BitsPerPixelEndTheProgram)
{
    const struct
    {
        int bits;
        bool goesOn;
    } cases[] = {{8, false}, {16, false}, {24, false}, {32, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.bits);
        CMessageRecorder messages;
        EXPECT_EQ(CheckColorDepth(c.bits), c.goesOn);
        if (c.goesOn)
        {
            EXPECT_EQ(messages.GetCount(), 0);
            continue;
        }
        ASSERT_EQ(messages.GetCount(), 1);
        EXPECT_EQ(messages.GetLastText(),
                  CString(L"The System colors depth MUST BE 32bits depth. \n\nExiting..."));
        EXPECT_EQ(messages.GetLastIcon(), static_cast<unsigned int>(MB_ICONERROR));
    }
}

// The toolkit's own texts follow the settings' language: each language code of the UI text
// table names the toolkit's catalogue of that language; a code it does not know keeps English.
TEST(ToolkitLanguage, EachLanguageCodeNamesTheToolkitsCatalogue)
{
    const std::pair<const wchar_t*, std::string> cases[] = {
        {L"ESP", "es"},    {L"esp", "es"},       {L"ENU", "en_US:en"}, {L"ENG", "en_GB:en"},
        {L"FRA", "fr"},    {L"DEU", "de"},       {L"PTG", "pt"},       {L"ITA", "it"},
        {L"CHS", "zh_CN"}, {L"XXX", "en_US:en"}, {L"", "en_US:en"},
    };
    for (const auto& [code, toolkit] : cases)
        EXPECT_EQ(ToolkitLanguageOf(code), toolkit) << ToUtf8(code);
}
