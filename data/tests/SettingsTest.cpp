/*
 * Writes values into a registry kept in a temporary folder, then reads them back through the
 * settings classes and checks the globals or the results. The fixture points the registry at a new
 * folder for each test and sets known defaults, so a test sees only the keys it wrote itself.
 * Besides plain values, the cases cover absent keys, empty texts and numbers that cannot be used.
 */
#include "registry/Registry.h"
#include "settings/DriverChoice.h"
#include "settings/Key.h"
#include "settings/KeyBw2000.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace
{
// An empty registry folder and the settings variables at their load-time defaults.
class SettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp writes the folder's name over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/vlcr-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        setenv("VELLICOR_REGISTRY_DIR", pattern, 1);
        m_settings.DataFolder(L"C:\\Bw2000").MeterToUnit(100).Language(L"ENU").SubProduct(0);
    }
    void TearDown() override
    {
        unsetenv("VELLICOR_REGISTRY_DIR");
        std::filesystem::remove_all(m_folder);
    }
    void Set(const wchar_t* name, const wchar_t* value)
    {
        ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, m_key, name, value));
    }
    // Constructing the object is what reads the key into the globals; it is not needed after that.
    static void Read()
    {
        CKeyBw2000 settings(L"Vellicor", L"D2.0");
    }

    // Reading the key sets every global; all are given back after the test.
    CSettingsScope m_settings;
    std::string m_folder;
    const CString m_key = L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0";
};
} // namespace

TEST_F(SettingsTest, NoKeyKeepsTheDefaults)
{
    Read();
    EXPECT_EQ(g_strDataFolder, L"C:\\Bw2000");
    EXPECT_EQ(g_dMeterToUnit, 100.0);
    EXPECT_EQ(g_strLanguage, L"ENU");
    EXPECT_EQ(g_nSubProduct, 0);
}

TEST_F(SettingsTest, ValuesAreReadIntoTheSettings)
{
    Set(L"", L"/srv/vellicor");
    Set(L"Country", L"ESP");
    Set(L"SubProduct", L"3");
    Set(L"Company", L"Cocinas Sol");
    Read();
    EXPECT_EQ(g_strDataFolder, L"/srv/vellicor");
    EXPECT_EQ(g_strLanguage, L"ESP");
    EXPECT_EQ(g_nSubProduct, 3);
    EXPECT_EQ(g_strCompany, L"Cocinas Sol");

    // An empty default value keeps the data folder; an empty language gives "ENU"; a missing
    // "SubProduct" goes back to 0.
    ASSERT_EQ(RegDeleteTreeW(HKEY_LOCAL_MACHINE, m_key), ERROR_SUCCESS);
    // The tree was just deleted, so the key now holds only these two values. The globals still
    // hold the first read, which shows which settings keep their value and which are reset.
    Set(L"", L"");
    Set(L"Country", L"");
    Read();
    EXPECT_EQ(g_strDataFolder, L"/srv/vellicor");
    EXPECT_EQ(g_strLanguage, L"ENU");
    EXPECT_EQ(g_nSubProduct, 0);
}

TEST_F(SettingsTest, DrawingScaleIsAlwaysFiniteAndPositive)
{
    struct Case
    {
        const char* name;
        const wchar_t* text;
        double scale;
    } cases[] = {
        {"millimetres", L"1000", 1000},
        {"decimal point", L"39.37", 39.37},
        {"zero", L"0", 100},
        {"not a number", L"abc", 100},
        {"negative", L"-5", 100},
        {"infinite", L"1e999", 100},
        {"nan", L"nan", 100},
        {"spaces around", L" 10 ", 10},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Without this reset the scale of the row before would still be set, 39.37 ahead of the
        // "zero" row for example. A text that cannot be used has to end at 100.
        m_settings.MeterToUnit(100);
        Set(L"MeterToUnit", c.text);
        Read();
        EXPECT_EQ(g_dMeterToUnit, c.scale);
    }
}

TEST_F(SettingsTest, KeyReadsFlagsAndProductFolder)
{
    CKey key;
    std::int32_t flags = 7;
    EXPECT_FALSE(key.ReadFlags(flags)) << "no key open";
    // Writing any value creates the key, so the call below can open it while it still has no
    // "Flags". ReadFlags then returns false and leaves the 7 in place.
    Set(L"Country", L"ENU");
    ASSERT_EQ(RegOpenKeyW(HKEY_LOCAL_MACHINE, m_key, &key.m_hKey), ERROR_SUCCESS);
    EXPECT_FALSE(key.ReadFlags(flags));
    EXPECT_EQ(flags, 7);
    ASSERT_TRUE(RegWriteDword(HKEY_LOCAL_MACHINE, m_key, L"Flags", 2));
    EXPECT_TRUE(key.ReadFlags(flags));
    EXPECT_EQ(flags, 2);

    // The "D2.0" key exists by now but does not count: the folder is the default value of "R2000",
    // and without that key the result is empty.
    EXPECT_EQ(GetProductFolder(L"Vellicor"), L"");
    ASSERT_TRUE(RegWriteString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Tarnwick\\Vellicor\\R2000", L"", L"/opt/other"));
    EXPECT_EQ(GetProductFolder(L"Vellicor"), L"/opt/other");
}

// The driver the program starts with for what VlcrSetup left in the registry: only 2 in the
// "\D2.0" key gives OpenGL; the "\R2.0" twin is never read.
TEST_F(SettingsTest, DriverChoiceFollowsFlagsOfTheSettingsKey)
{
    const CString twin = L"SOFTWARE\\Tarnwick\\Vellicor\\R2.0";
    EXPECT_EQ(ReadDriverChoice(L"Vellicor", L"D2.0"), irr::video::EDT_DIRECT3D9) << "no key";
    ASSERT_TRUE(RegWriteDword(HKEY_LOCAL_MACHINE, twin, L"Flags", 2));
    EXPECT_EQ(ReadDriverChoice(L"Vellicor", L"D2.0"), irr::video::EDT_DIRECT3D9) << "twin only";
    // Creates the settings key without "Flags". The twin still holds 2, so OpenGL here would mean
    // that the wrong key was read.
    Set(L"Country", L"ENU");
    EXPECT_EQ(ReadDriverChoice(L"Vellicor", L"D2.0"), irr::video::EDT_DIRECT3D9) << "no value";
    const struct
    {
        // Only exactly 2 selects OpenGL; 3 does not, although it has the same bit set. 0xFFFFFFFF
        // comes back as -1 in the signed result, hence the cast to DWORD in the comparison.
        DWORD flags;
        irr::video::E_DRIVER_TYPE driver;
    } cases[] = {{0, irr::video::EDT_DIRECT3D9},
                 {1, irr::video::EDT_DIRECT3D9},
                 {2, irr::video::EDT_OPENGL},
                 {3, irr::video::EDT_DIRECT3D9},
                 {0xFFFFFFFF, irr::video::EDT_DIRECT3D9}};
    for (const auto& c : cases)
    {
        ASSERT_TRUE(RegWriteDword(HKEY_LOCAL_MACHINE, m_key, L"Flags", c.flags));
        EXPECT_EQ(ReadDriverChoice(L"Vellicor", L"D2.0"), c.driver) << c.flags;
        // Matches none of the rows, so a read that returned true without storing a value would
        // show.
        std::int32_t flags = -5;
        EXPECT_TRUE(ReadDriverFlags(L"Vellicor", L"D2.0", flags));
        EXPECT_EQ(static_cast<DWORD>(flags), c.flags);
    }
}
