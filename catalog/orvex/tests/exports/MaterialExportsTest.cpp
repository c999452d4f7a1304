// The materials entry points: the first model's material groups of a catalog and one named
// material of a materials library, on a data folder made of the demo archives and catalogs of
// the test's own, and on the demo data folder itself.
#include "BuildFolders.h"
#include "OrvexExports.h"
#include "registry/Registry.h"
#include "services/MessageRecorder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{
// The first model's first finish names a door style and a case style; the catalog's own
// groups add the handle and the case layers; "HM" groups take their material from the kinds.
const char* const kModelsCatalog = R"(<?xml version="1.0" encoding="UTF-8"?>
<Catalog Units="cm">
  <Category K="Models" Name="Models">
    <I K="kDoor" ID="M1">
      <I ID="M1-WHITE">
        <Category K="CabinetCatalog"><Style><G Layer="_5_M4" Material="CASE-A"/></Style></Category>
        <Category K="DoorCatalog"><Style><G Layer="_H_D1" Material="DOOR-A" HM="1"/></Style>
          <Style><G Layer="_H_D2" Material="DOOR-B"/></Style></Category>
      </I>
    </I>
  </Category>
  <Category K="MaterialCatalog" Name="Material Catalog">
    <Groups>
      <G Layer="_5_M2" Material="CASE-B"/>
      <G Layer="_5_M4" Material="CASE-X"/>
      <G Layer="_H_H1" Material="HANDLE-A" HM="1"/>
      <G Layer="_5_M1" Material="CASE-A"/>
    </Groups>
  </Category>
  <Kinds>
    <Kind Name="Doors"><Material Name="DOOR-A" Text="Door A" Reference="R-DOOR-A"/></Kind>
    <Kind Name="Handles"><Material Name="HANDLE-A" Text="First handle" Reference="R-H1"/></Kind>
    <Kind Name="More"><Material Name="handle-a" Text="Second handle" Reference="R-H2"/></Kind>
  </Kinds>
</Catalog>
)";

// The library told the program's key, whose settings (data folder, centimetres, the full
// product) lie in a registry in the folder (VELLICOR_REGISTRY_DIR), made when missing.
void SetUpLibraryRegistry(const fs::path& registry, const CString& dataFolder)
{
    setenv("VELLICOR_REGISTRY_DIR", registry.c_str(), 1);
    fs::create_directories(registry);
    const CString key(L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0");
    RegWriteString(HKEY_LOCAL_MACHINE, key, L"", dataFolder);
    RegWriteString(HKEY_LOCAL_MACHINE, key, L"MeterToUnit", L"100");
    RegWriteString(HKEY_LOCAL_MACHINE, key, L"SubProduct", L"0");
    SetKeyBw2000Orvex(L"Vellicor", L"D2.0");
}

class MaterialExports : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vlcr-orvex-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        const fs::path data = m_root / "data";
        fs::copy(buildfolders::DemoData(), data, fs::copy_options::recursive);
        std::ofstream(data / "Catalog/Aldermoor/Aldermoor.xml", std::ios::binary) << kModelsCatalog;
        SetUpLibraryRegistry(m_root / "registry", CString(data.string()));
    }
    void TearDown() override
    {
        EXPECT_EQ(m_messages.GetCount(), 0);
        unsetenv("VELLICOR_REGISTRY_DIR");
        fs::remove_all(m_root);
    }

    fs::path m_root;
    CMessageRecorder m_messages;
};
} // namespace

TEST_F(MaterialExports, FirstModelMaterialsAreTheSameOnEveryCall)
{
    CString first;
    ASSERT_TRUE(GetFirstModelMaterials(L"Aldermoor", L"Aldermoor.xml", first));
    // Door style first, then case style, then the catalog's layers in their fixed order
    // (_5_M4 is not one of them).
    const wchar_t* const order[] = {L"_H_D1", L"_5_M4", L"_H_H1", L"_5_M1", L"_5_M2"};
    int at = 0;
    for (const wchar_t* layer : order)
    {
        SCOPED_TRACE(ToUtf8(layer));
        const int found = first.Find(CString(L"Layer=\"") + layer + L"\"");
        ASSERT_GT(found, at);
        at = found;
    }
    EXPECT_EQ(first.Find(L"_H_D2"), -1) << "only the first style of a category";
    EXPECT_EQ(first.Find(L"CASE-X"), -1);
    EXPECT_NE(first.Find(L"R-H2"), -1) << "the last matching material wins";
    EXPECT_NE(first.Find(L"R-DOOR-A"), -1);

    CString again, byDefault;
    ASSERT_TRUE(GetFirstModelMaterials(L"Aldermoor", L"Aldermoor.xml", again));
    EXPECT_EQ(again, first) << "a later call keeps the materials' references";
    ASSERT_TRUE(GetFirstModelMaterials(L"", L"", byDefault));
    EXPECT_EQ(byDefault, first) << "no path: the index's default cabinet catalog";
}

TEST_F(MaterialExports, FirstModelMaterialsFailures)
{
    // Each catalog has a name of its own: the library keeps every catalog it loaded.
    const struct
    {
        const char* name;
        const wchar_t* catalog; // Catalog/<name>/<name>.xml
        const char* text;       // null: no such file
    } cases[] = {
        {"a catalog without models", L"NoModels",
         R"(<Catalog Units="cm"><Category K="CabinetCatalog"/></Catalog>)"},
        // Finishes that carry their groups themselves, without the categories of door and
        // case styles, give nothing.
        {"a first finish without categories", L"FlatFinish",
         R"(<Catalog Units="cm"><Category K="Models"><I ID="M"><I ID="M-1"><Groups>
            <G Layer="_D_D1" Material="DOOR-A"/></Groups></I></I></Category></Catalog>)"},
        {"no such catalog", L"Nowhere", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string name = ToUtf8(c.catalog);
        if (c.text)
        {
            const fs::path file = m_root / "data/Catalog" / name / (name + ".xml");
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << c.text;
        }
        CString table = L"previous";
        EXPECT_FALSE(GetFirstModelMaterials(c.catalog, c.catalog, table));
        EXPECT_EQ(table, L"previous") << "emptied only once a first model was found";
    }
}

namespace
{
// The demo data folder of the build as it stands.
class DemoModelMaterials : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "vlcr-orvex-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_registry = pattern;
        SetUpLibraryRegistry(m_registry, CString(buildfolders::DemoData()));
    }
    void TearDown() override
    {
        EXPECT_EQ(m_messages.GetCount(), 0);
        unsetenv("VELLICOR_REGISTRY_DIR");
        fs::remove_all(m_registry);
    }

    fs::path m_registry;
    CMessageRecorder m_messages;
};

// "Layer Material A_41" of every group of a table text, in order.
std::vector<std::string> GroupsOf(const CString& table)
{
    static const std::regex group(R"(<G [^>]*>)");
    static const std::regex attribute(R"re(\b(Layer|Material|A_41)="([^"]*)")re");
    std::vector<std::string> groups;
    const std::string text = ToUtf8(table.Str());
    for (std::sregex_iterator g(text.begin(), text.end(), group), end; g != end; ++g)
    {
        std::string layer, material, texture;
        const std::string element = g->str();
        for (std::sregex_iterator a(element.begin(), element.end(), attribute); a != end; ++a)
            ((*a)[1] == "Layer" ? layer : (*a)[1] == "Material" ? material : texture) = (*a)[2];
        groups.push_back(layer + " " + material + " " + texture);
    }
    return groups;
}
} // namespace

// The first finish of the first series: its door finish on the three door layers, its first
// carcass finish on both carcass layers, then the catalog's handle, backsplash, crown,
// worktop, light rail and plinth; "HM" groups take the texture of the catalog's material.
TEST_F(DemoModelMaterials, FirstSeriesFinishGivesTheStyleGroups)
{
    const std::vector<std::string> kitchen = {
        "_D_D1 LINEA-WHITE ",
        "_D_D2 LINEA-WHITE ",
        "_D_D3 LINEA-WHITE ",
        "_1_OU CARC-WHITE carcass_white.jpg",
        "_1_IN CARC-WHITE carcass_white.jpg",
        "_H_H1 CARC-GREY carcass_grey.jpg",
        "_5_M1 TOP-OAK ",
        "_5_M2 CARC-WHITE carcass_white.jpg",
        "_5_M3 TOP-OAK ",
        "_5_M5 CARC-WHITE carcass_white.jpg",
        "_5_M6 CARC-GREY carcass_grey.jpg",
    };
    const struct
    {
        const char* name;
        const wchar_t* path;
        const wchar_t* file;
        std::vector<std::string> groups;
    } cases[] = {
        {"kitchen catalog", L"Aldermoor", L"Aldermoor.xml", kitchen},
        {"the index's default cabinet catalog", L"", L"", kitchen},
        {"universal catalog: styles only, no catalog groups or materials",
         L"Universal",
         L"Universal",
         {"_D_D1 LINEA-WHITE ", "_D_D2 LINEA-WHITE ", "_D_D3 LINEA-WHITE ", "_1_OU CARC-WHITE ",
          "_1_IN CARC-WHITE "}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CString table;
        ASSERT_TRUE(GetFirstModelMaterials(c.path, c.file, table));
        EXPECT_EQ(GroupsOf(table), c.groups);
    }
}

TEST_F(MaterialExports, MaterialsByLibraryAndName)
{
    const struct
    {
        const char* name;
        int library;
        const wchar_t* material;
        bool found;
    } cases[] = {
        {"Lib/Arch", 0, L"WALL-PAINT-WHITE", true},
        {"common", 1, L"LINEA-GREY", true},
        {"user", 2, L"USER-COPPER", true},
        {"name in another library", 1, L"USER-COPPER", false},
        {"case of the name ignored", 1, L"linea-grey", true},
        {"no such library", 3, L"LINEA-GREY", false},
        {"no such material", 1, L"NOPE", false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CString text = L"previous";
        EXPECT_EQ(GetMaterialBuffer(c.library, c.material, text), c.found);
        if (c.found)
        {
            EXPECT_EQ(text.Find(L"<?xml version=\"1.0\" encoding=\"utf-8\" ?>"), 0);
            EXPECT_NE(text.Find(L"<Material "), -1);
        }
        else
        {
            EXPECT_EQ(text, L"previous");
        }
    }
    CString common, buffer;
    ASSERT_TRUE(GetMaterialFromCommon(L"LINEA-GREY", common));
    ASSERT_TRUE(GetMaterialBuffer(1, L"LINEA-GREY", buffer));
    EXPECT_EQ(common, buffer);
    EXPECT_FALSE(GetMaterialFromCommon(L"", common));
}
