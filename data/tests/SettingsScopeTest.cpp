/*
 * Changes the global settings inside a CSettingsScope and checks that they are back once it ends,
 * whether normally, by an exception or nested in another scope. Snapshots taken with
 * SSettingsValues before and after are compared through Differences, where an empty text means
 * that nothing changed.
 */
#include "settings/SettingsScope.h"
#include "settings/Settings.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
// Every global set to a value of its own within a scope, as reading the settings key does.
void ChangeEveryGlobal()
{
    g_strDataFolder = L"/data/elsewhere";
    g_dMeterToUnit = 1000;
    g_strLanguage = L"ESP";
    g_nSubProduct = 7;
    g_nAskManufacturer = 1;
    g_nAskUnits = 1;
    g_strExportExchangePath = L"/exchange";
    g_strCompany = L"Tarnwick";
    g_strUser = L"someone";
}

TEST(SettingsScope, SetsWhatItIsAskedAndGivesEveryGlobalBack)
{
    const SSettingsValues before = SSettingsValues::Current();
    {
        CSettingsScope scope;
        scope.MeterToUnit(39.37).DataFolder(L"/data").Language(L"DEU").SubProduct(3);
        EXPECT_EQ(g_dMeterToUnit, 39.37);
        EXPECT_EQ(g_strDataFolder, CString(L"/data"));
        EXPECT_EQ(g_strLanguage, CString(L"DEU"));
        EXPECT_EQ(g_nSubProduct, 3);
        // Also changes globals the scope was never asked to set, so restoring only those set
        // through it would fail.
        ChangeEveryGlobal();
    }
    EXPECT_EQ(before.Differences(SSettingsValues::Current()), CString());
}

TEST(SettingsScope, GivesTheValuesBackWhenLeftByAnException)
{
    const SSettingsValues before = SSettingsValues::Current();
    try
    {
        CSettingsScope scope;
        scope.Language(L"ESP");
        ChangeEveryGlobal();
        throw std::runtime_error("left early");
    }
    catch (const std::runtime_error&)
    {
    }
    EXPECT_EQ(before.Differences(SSettingsValues::Current()), CString());
}

TEST(SettingsScope, NestedScopesGiveBackTheValueOfTheirOwnStart)
{
    CSettingsScope outer;
    outer.MeterToUnit(100);
    {
        CSettingsScope inner;
        inner.MeterToUnit(1);
    }
    // The inner scope gives back the 100 it found, not the value from before the outer one.
    EXPECT_EQ(g_dMeterToUnit, 100);
}

TEST(SettingsScope, DifferencesNameEachChangedGlobalWithBothValues)
{
    // Restores the globals that the test assigns directly below.
    CSettingsScope scope;
    scope.MeterToUnit(100).Language(L"ENU");
    const SSettingsValues before = SSettingsValues::Current();
    g_dMeterToUnit = 50;
    g_strLanguage = L"ESP";
    // Each changed global gives one line ending in a newline, with texts quoted and numbers bare.
    EXPECT_EQ(before.Differences(SSettingsValues::Current()),
              CString(L"g_dMeterToUnit 100 -> 50\ng_strLanguage \"ENU\" -> \"ESP\"\n"));
}
} // namespace
