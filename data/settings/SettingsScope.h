// The settings globals of this copy of the data services, taken and given back as a whole. A
// scope sets those a piece of code needs (a test's drawing scale, data folder or language) and
// gives every global its value from before when it ends, however it ends.
#pragma once

#include "CString.h"

#include <cstdint>

// The values of all the settings globals (settings/Settings.h) at one moment.
struct SSettingsValues
{
    CString dataFolder;
    double meterToUnit = 0;
    CString language;
    std::int32_t subProduct = 0;
    std::int32_t askManufacturer = 0;
    std::int32_t askUnits = 0;
    CString exportExchangePath;
    CString company;
    CString user;

    static SSettingsValues Current();
    // Every global set to these values.
    void Apply() const;
    // The globals whose values differ, named as in the code ("g_dMeterToUnit 100 -> 50"), one
    // per line; empty when none does.
    CString Differences(const SSettingsValues& after) const;
};

class CSettingsScope
{
public:
    CSettingsScope();
    ~CSettingsScope();
    CSettingsScope(const CSettingsScope&) = delete;
    CSettingsScope& operator=(const CSettingsScope&) = delete;

    // Each sets its global for the rest of the scope; they can be chained.
    CSettingsScope& MeterToUnit(double meterToUnit);
    CSettingsScope& DataFolder(const CString& folder);
    CSettingsScope& Language(const CString& language);
    CSettingsScope& SubProduct(std::int32_t subProduct);

private:
    SSettingsValues m_before;
};
