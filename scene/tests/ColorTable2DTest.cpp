// The program's 2D colour table: the lookup with its opaque black fallback, the demo table read
// through the data archives, and a project's "C" items taking the table's place.
#include "colors/ColorTable2D.h"
#include "archive/ArchiveFileSystem.h"
#include "codec/EncodedFile.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "xml/XMLFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace
{
fs::path SourceDir()
{
    const char* dir = std::getenv("VLCR_SOURCE_DIR");
    return dir ? fs::path(dir) : fs::path(__FILE__).parent_path().parent_path().parent_path();
}

std::string ReadBytes(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

const wchar_t* const kTable = L"<Root>"
                              L"<C ID=\"ID_BASE\" Color=\"255,10,20,30\"/>"
                              L"<C ID=\"ID_WALL\" Color=\"128,1,2,3\"/>"
                              L"<C ID=\"ID_HOOD\"/>"
                              L"<C ID=\"ID_BASE\" Color=\"255,99,99,99\"/>"
                              L"</Root>";

class ColorTable2D : public ::testing::Test
{
protected:
    void SetUp() override { Get2DColorTable().Clear(); }
    void TearDown() override { Get2DColorTable().Clear(); }
    static void SetTable(const wchar_t* xml) { ASSERT_TRUE(Get2DColorTable().LoadFromString(xml)); }
    static irr::u32 Lookup(const wchar_t* id)
    {
        irr::video::SColor out(1, 2, 3, 4);
        const irr::video::SColor result = Get2DColor(id, out);
        EXPECT_EQ(out.color, result.color) << "the colour out and the result differ";
        return result.color;
    }
};
} // namespace

TEST_F(ColorTable2D, LookupTakesTheFirstItemOfTheClassElseOpaqueBlack)
{
    SetTable(kTable);
    const irr::u32 opaqueBlack = 0xFF000000;
    struct Case
    {
        const wchar_t* id;
        irr::u32 expected;
    };
    const Case cases[] = {
        {L"ID_BASE", 0xFF0A141E}, // the first of the two ID_BASE items: 255,10,20,30
        {L"id_base", 0xFF0A141E}, // the class is compared without regard to case
        {L"ID_WALL", 0x80010203}, // alpha 128 is kept
        {L"ID_HOOD", opaqueBlack}, // an item without "Color"
        {L"ID_SINK", opaqueBlack}, // no item of that class
        {L"", opaqueBlack},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(CString(c.id).Str()));
        EXPECT_EQ(Lookup(c.id), c.expected);
    }
}

TEST_F(ColorTable2D, TableWithoutColoursGivesOpaqueBlack)
{
    EXPECT_EQ(Lookup(L"ID_BASE"), 0xFF000000u); // never loaded
    SetTable(L"<Root><Other ID=\"ID_BASE\" Color=\"255,1,1,1\"/></Root>");
    EXPECT_EQ(Lookup(L"ID_BASE"), 0xFF000000u); // a root without a "C" list
}

// A project's colours replace the table's when it has some; the table is written back as the
// project's "C" items.
TEST_F(ColorTable2D, ProjectColoursReplaceTheTableAndAreWrittenBack)
{
    SetTable(kTable);
    CXMLFileGenericNew project;
    ASSERT_TRUE(project.LoadFromString(
        L"<Root><C ID=\"ID_SINK\" Name=\"Sinks\" Color=\"255,0,0,255\"/></Root>"));
    CXMLDataList* projectColors = project.FindRoot()->FindChildList(L"C");

    EXPECT_FALSE(Replace2DColors(nullptr));
    EXPECT_EQ(Lookup(L"ID_BASE"), 0xFF0A141Eu);

    EXPECT_TRUE(Replace2DColors(projectColors));
    EXPECT_EQ(Lookup(L"ID_SINK"), 0xFF0000FFu);
    EXPECT_EQ(Lookup(L"ID_BASE"), 0xFF000000u); // the old items are gone
    EXPECT_EQ(projectColors->GetCount(), 1);    // the project keeps its own items

    CXMLFileGenericNew saved;
    Write2DColors(saved.GetRoot());
    CString text;
    saved.GetXMLText(text);
    EXPECT_NE(text.Find(L"<C ID=\"ID_SINK\" Name=\"Sinks\" Color=\"255,0,0,255\""), -1)
        << ToUtf8(text.Str());

    // A table that was never loaded gets a root and list; one whose root has no "C" list stays.
    Get2DColorTable().Clear();
    EXPECT_TRUE(Replace2DColors(projectColors));
    EXPECT_EQ(Lookup(L"ID_SINK"), 0xFF0000FFu);
    SetTable(L"<Root><Other/></Root>");
    EXPECT_FALSE(Replace2DColors(projectColors));
    EXPECT_EQ(Lookup(L"ID_SINK"), 0xFF000000u);
}

// The demo table, encoded as the data build stores it, read through the data services.
TEST_F(ColorTable2D, DemoTableLoadsThroughTheDataArchives)
{
    std::string folder = (fs::temp_directory_path() / "vlcr-colors-XXXXXX").string();
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    CSettingsScope settings;
    settings.DataFolder(CString(folder));
    fs::create_directories(fs::path(folder) / "data");
    std::ofstream(fs::path(folder) / "data/2DColors.xml", std::ios::binary)
        << EncodeXmlFile(ReadBytes(SourceDir() / "demo-data/data.dll/data/2DColors.xml"));
    ASSERT_TRUE(OpenArchiveFileSystem());

    EXPECT_TRUE(Load2DColorTable());
    EXPECT_EQ(Lookup(L"ID_BASE"), 0x00FF9560u);   // 0,255,149,96: alpha 0 fills opaque
    EXPECT_EQ(Lookup(L"ID_FRIDGE"), 0x00E1EBF5u); // 0,225,235,245

    // The plain form is not read: the table is always encoded.
    std::ofstream(fs::path(folder) / "data/2DColors.xml", std::ios::binary)
        << ReadBytes(SourceDir() / "demo-data/data.dll/data/2DColors.xml");
    EXPECT_FALSE(Load2DColorTable());
    EXPECT_EQ(Lookup(L"ID_BASE"), 0xFF000000u);

    CloseArchiveFileSystem();
    fs::remove_all(folder);
}
