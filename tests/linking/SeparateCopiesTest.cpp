// Each deliverable keeps its own copy of the data services: a setting read in one library's copy
// is not seen in the program's copy, and the other way round.
#include "CopyProbe.h"
#include "registry/Registry.h"
#include "settings/KeyBw2000.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

TEST(SeparateCopies, SettingsGlobalsArePerDeliverable)
{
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
