// The entry points without dialogs, called as Vellicor and Pathlume call them: this program
// links libOrvex.so at load time, sets it up with SetKeyBw2000Orvex on a settings key of its
// own, and reads the answers. Cabinet tables of the demo catalog are compared with the golden
// files beside this test (VLCR_UPDATE_GOLDEN=1 rewrites them; a mismatch writes
// <name>.out.xml into the build folder).
#include "BuildFolders.h"
#include "OrvexExports.h"
#include "codec/EncodedFile.h"
#include "registry/Registry.h"
#include "services/MessageRecorder.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
const CString kKey(L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0");

std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteFile(const fs::path& path, const std::string& text)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A settings key of the test's own, pointing at a data folder.
class COrvexSession
{
public:
    COrvexSession()
    {
        std::string pattern = (fs::temp_directory_path() / "vlcr-orvex-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_registry = pattern;
        setenv("VELLICOR_REGISTRY_DIR", m_registry.c_str(), 1);
    }
    ~COrvexSession()
    {
        unsetenv("VELLICOR_REGISTRY_DIR");
        fs::remove_all(m_registry);
    }
    void SetUp(const fs::path& dataFolder, const wchar_t* meterToUnit)
    {
        RegWriteString(HKEY_LOCAL_MACHINE, kKey, L"", CString(dataFolder.string()));
        RegWriteString(HKEY_LOCAL_MACHINE, kKey, L"MeterToUnit", meterToUnit);
        RegWriteString(HKEY_LOCAL_MACHINE, kKey, L"Country", L"ENU");
        RegWriteString(HKEY_LOCAL_MACHINE, kKey, L"SubProduct", L"0");
        SetKeyBw2000Orvex(L"Vellicor", L"D2.0");
    }

private:
    fs::path m_registry;
};

class TableExports : public ::testing::Test
{
protected:
    void SetUp() override { m_session.SetUp(buildfolders::DemoData(), L"100"); }
    void TearDown() override
    {
        EXPECT_EQ(m_messages.GetCount(), 0)
            << "an entry point showed: " << ToUtf8(m_messages.GetLastText().Str());
    }

    COrvexSession m_session;
    CMessageRecorder m_messages; // the host's service: nothing may reach it
};

void ExpectGolden(const std::string& name, const CString& text)
{
    const fs::path golden =
        fs::path(buildfolders::Source()) / "catalog/orvex/tests/golden" / (name + ".xml");
    const std::string actual = ToUtf8(text.Str());
    if (std::getenv("VLCR_UPDATE_GOLDEN"))
        WriteFile(golden, actual);
    const std::string expected = ReadFile(golden);
    if (expected != actual)
    {
        const char* binary = std::getenv("VLCR_BINARY_DIR");
        WriteFile(fs::path(binary ? binary : ".") / "golden-out" / (name + ".out.xml"), actual);
    }
    EXPECT_EQ(expected, actual) << "golden " << golden;
}

struct CTableCase
{
    const char* name;
    const wchar_t* reference;
};

// A dozen cabinets of the demo catalog: doors, drawers, hinges, corners, a sink, wall units,
// tall units with their appliances.
const CTableCase kCabinetTables[] = {
    {"base_two_doors", L"BU2D60"},
    {"base_one_door_left", L"BU1D40L"},
    {"base_one_door_right", L"BU1D40R"},
    {"base_drawers", L"BU3K60"},
    {"base_oven_and_drawer", L"BUOV60"},
    {"corner_blind", L"BUCB90L"},
    {"corner_l_shaped", L"BUCL9090"},
    {"sink_base", L"BUSK60"},
    {"wall_two_doors", L"WU2D80"},
    {"wall_hood_unit", L"WUHD60"},
    {"tall_oven", L"TUOV60"},
    {"tall_fridge", L"TUFR60"},
    {"dishwasher_front", L"budw45"},
    {"base_framed", L"BUFR60"},
};
} // namespace

TEST_F(TableExports, CabinetTablesOfTheDemoCatalogMatchTheirGoldenFiles)
{
    for (const CTableCase& c : kCabinetTables)
    {
        SCOPED_TRACE(c.name);
        CString table;
        ASSERT_TRUE(GetXMLTabCabinet(L"Aldermoor", L"Aldermoor", c.reference, table));
        ExpectGolden(c.name, table);
    }
}

TEST_F(TableExports, CabinetTableFailures)
{
    const struct
    {
        const char* name;
        const wchar_t* path;
        const wchar_t* file;
        const wchar_t* reference;
        bool untouched;
    } cases[] = {
        {"empty reference: output untouched", L"Aldermoor", L"Aldermoor", L"", true},
        {"unknown reference", L"Aldermoor", L"Aldermoor", L"NOPE", false},
        {"an appliance is no cabinet", L"Aldermoor", L"Aldermoor", L"SK-1B", false},
        {"missing catalog", L"Nowhere", L"Nowhere", L"BU2D60", false},
        {"a folder that climbs out of the data folder", L"../../etc", L"Aldermoor", L"BU2D60",
         false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CString table = L"previous";
        EXPECT_FALSE(GetXMLTabCabinet(c.path, c.file, c.reference, table));
        EXPECT_EQ(table, c.untouched ? CString(L"previous") : CString());
    }
}

TEST_F(TableExports, AppliancesByReference)
{
    const struct
    {
        const char* name;
        std::vector<const wchar_t*> references;
    } cases[] = {
        {"appliance_sink_and_tap", {L"BUSK80", L"SK-15B", L"TP-MIX"}},
        {"appliance_hood_and_unknown", {L"WUHD90", L"NOPE", L"HD-90"}},
        {"appliance_fridge_and_cabinet_reference", {L"TUFR60", L"BU2D60", L"FR-INT"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CStringArray references;
        for (const wchar_t* reference : c.references)
            references.Add(reference);
        CString table;
        ASSERT_TRUE(GetXMLTabCabinetAppliance(L"Aldermoor", L"Aldermoor.xml", references, table));
        ExpectGolden(c.name, table);
    }

    CStringArray none;
    CString table = L"previous";
    EXPECT_FALSE(GetXMLTabCabinetAppliance(L"Aldermoor", L"Aldermoor", none, table));
    EXPECT_EQ(table, L"previous");
    CStringArray unknown;
    unknown.Add(L"NOPE");
    EXPECT_FALSE(GetXMLTabCabinetAppliance(L"Aldermoor", L"Aldermoor", unknown, table));
    EXPECT_EQ(table, L"");
}

// The library's settings are its own: the table carries the library's drawing units per metre
// while this program's copy keeps its default.
TEST(TableExportsSettings, WoodenIsTheLibrarysOwnScale)
{
    COrvexSession session;
    CMessageRecorder messages;
    for (const wchar_t* perMetre : {L"1000", L"39.375", L"100"})
    {
        SCOPED_TRACE(ToUtf8(perMetre));
        session.SetUp(buildfolders::DemoData(), perMetre);
        CString table;
        ASSERT_TRUE(GetXMLTabCabinet(L"Aldermoor", L"Aldermoor", L"BU2D60", table));
        EXPECT_NE(table.Find(CString(L"<UIVar Name=\"Wooden\" Value=\"") + perMetre + L"\" />"),
                  -1);
        EXPECT_EQ(g_dMeterToUnit, 100.0) << "the program's copy changed with the library's";
    }
    EXPECT_EQ(messages.GetCount(), 0);
}

// An index saved with its derived tree by an earlier version still names the hoods by an old
// text and lists a catalog that is gone. The library's loader rebuilds the tree from the
// installed catalogs, so the hood tab is named as the catalog entry of Aldermoor names hoods.
TEST(TableExportsIndex, AppliancesAreNamedFromTheInstalledCatalogsNotAStaleIndexTree)
{
    std::string pattern = (fs::temp_directory_path() / "vlcr-orvex-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path data = fs::path(pattern) / "data";
    fs::copy(buildfolders::DemoData(), data, fs::copy_options::recursive);
    // The index and the texts come from the data folder instead of the data archive.
    fs::remove(data / "data.dll");
    const fs::path sources = fs::path(buildfolders::DemoSources()) / "data.dll/data";
    WriteFile(data / "data/XLabels.xml", EncodeXmlFile(ReadFile(sources / "XLabels.xml")));
    std::string index = ReadFile(sources / "Catalogs.xml");
    const std::size_t end = index.rfind("</Catalogs>");
    ASSERT_NE(end, std::string::npos);
    index.insert(end, "<Category Kind=\"ApplianceCatalog\" Name=\"Old\">"
                      "<Kind Kind=\"kHood\" Name=\"Stale hoods\">"
                      "<Catalog Path=\"Gone\" File=\"Gone.xml\"/></Kind></Category>");
    WriteFile(data / "data/Catalogs.xml", index);

    {
        COrvexSession session;
        CMessageRecorder messages;
        session.SetUp(data, L"100");
        CString table;
        ASSERT_TRUE(GetXMLTabCabinet(L"Aldermoor", L"Aldermoor", L"WUHD60", table));
        EXPECT_NE(table.Find(L"Kind=\"kHood\" bUse=\"1\" Name=\"Hoods\""), -1)
            << ToUtf8(table.Str());
        EXPECT_EQ(table.Find(L"Stale hoods"), -1);
        EXPECT_EQ(messages.GetCount(), 0);
    }
    fs::remove_all(pattern);
}
