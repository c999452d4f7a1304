// Each deliverable keeps its own copy of the data services: a setting read in one library's copy
// is not seen in the program's copy, and the other way round.
#include "CopyProbe.h"
#include "DataTool.h"
#include "archive/ArchiveFileSystem.h"
#include "labels/XLabels.h"
#include "registry/Registry.h"
#include "settings/KeyBw2000.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

TEST(SeparateCopies, SettingsGlobalsArePerDeliverable)
{
    // Reading the key sets the program's copy; it is given back after the test.
    CSettingsScope programSettings;
    char pattern[] = "/tmp/vlcr-linking-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    setenv("VELLICOR_REGISTRY_DIR", pattern, 1);
    const CString key(L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0");
    ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, key, L"MeterToUnit", L"1000"));
    ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, key, L"Country", L"ESP"));

    CopyProbeReadSettings(L"Vellicor", L"D2.0");
    EXPECT_EQ(CopyProbeMeterToUnit(), 1000.0);
    EXPECT_EQ(CopyProbeLanguage(), L"ESP");
    EXPECT_EQ(g_dMeterToUnit, 100.0) << "the program's copy changed with the library's";
    EXPECT_EQ(g_strLanguage, L"ENU");

    ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, key, L"MeterToUnit", L"10"));
    {
        CKeyBw2000 settings(L"Vellicor", L"D2.0");
    }
    EXPECT_EQ(g_dMeterToUnit, 10.0);
    EXPECT_EQ(CopyProbeMeterToUnit(), 1000.0) << "the library's copy changed with the program's";

    unsetenv("VELLICOR_REGISTRY_DIR");
    std::filesystem::remove_all(pattern);
}

// A table encoded by the tool with the "SubProduct" of the settings key reads in every copy that
// took its settings from that key, and in none that took another.
TEST(SeparateCopies, EachCopyReadsToolEncodedFilesWithItsOwnSubProduct)
{
    CSettingsScope programSettings;
    namespace fs = std::filesystem;
    char pattern[] = "/tmp/vlcr-linking-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path folder = pattern;
    setenv("VELLICOR_REGISTRY_DIR", pattern, 1);
    fs::create_directories(folder / "content" / "data");
    std::ofstream(folder / "labels.xml")
        << "<XLabels><Group ID=\"MessageLabels\">"
           "<Label ID=\"MSG_SELECTWALL\" ENU=\"Select wall...\" ESP=\"Seleccione pared...\"/>"
           "</Group></XLabels>";
    std::ostringstream out, err;
    ASSERT_EQ(RunDataTool({"encode", "--subproduct", "5", (folder / "labels.xml").string(),
                           (folder / "content/data/XLabels.xml").string()},
                          out, err),
              0)
        << err.str();
    ASSERT_EQ(RunDataTool({"pack", (folder / "data.dll").string(), (folder / "content").string()},
                          out, err),
              0)
        << err.str();
    const CString key(L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0");
    ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, key, L"", CString(folder.string())));
    ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, key, L"Country", L"ESP"));

    struct SCase
    {
        const char* name;
        const wchar_t* subProduct;
        bool reads;
    };
    const SCase cases[] = {
        {"the SubProduct the tool encoded with", L"5", true},
        {"another SubProduct", L"0", false},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, key, L"SubProduct", c.subProduct));
        EXPECT_EQ(CopyProbeSetUpData(L"Vellicor", L"D2.0"), c.reads);
        EXPECT_EQ(CopyProbeMessageText(L"MSG_SELECTWALL"),
                  CString(c.reads ? L"Seleccione pared..." : L""));
        CopyProbeCloseData();

        // The program's copy, set up the same way.
        {
            CKeyBw2000 settings(L"Vellicor", L"D2.0");
        }
        ASSERT_TRUE(OpenArchiveFileSystem());
        EXPECT_TRUE(MountDataArchives(g_strDataFolder, kPathlumeArchives).size() ==
                    1); // no Vlcr.dll
        EXPECT_EQ(LoadArchiveLabelTable(), c.reads);
        EXPECT_EQ(GetLabelText(L"MSG_SELECTWALL", theMessageLabelsGroup),
                  CString(c.reads ? L"Seleccione pared..." : L""));
        CloseArchiveFileSystem();
    }

    theLabels.Clear();
    CacheLabelGroups();
    unsetenv("VELLICOR_REGISTRY_DIR");
    fs::remove_all(folder);
}
