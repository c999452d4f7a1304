/*
 * Copies the settings globals into a value object, writes them back, and lists how two such copies
 * differ. CSettingsScope takes its copy on construction and applies it on destruction, while its
 * setters write straight to the globals in between. Nested scopes must therefore end in reverse
 * order of their creation, as local objects do.
 */
#include "settings/SettingsScope.h"

#include "settings/Settings.h"

SSettingsValues SSettingsValues::Current()
{
    // The values are matched to the fields by position, so this order must follow the declaration
    // in SSettingsValues. Swapping two neighbours of the same type, such as g_nAskManufacturer and
    // g_nAskUnits, would still compile.
    return {g_strDataFolder,         g_dMeterToUnit,     g_strLanguage,
            g_nSubProduct,           g_nAskManufacturer, g_nAskUnits,
            g_strExportExchangePath, g_strCompany,       g_strUser};
}

void SSettingsValues::Apply() const
{
    g_strDataFolder = dataFolder;
    g_dMeterToUnit = meterToUnit;
    g_strLanguage = language;
    g_nSubProduct = subProduct;
    g_nAskManufacturer = askManufacturer;
    g_nAskUnits = askUnits;
    g_strExportExchangePath = exportExchangePath;
    g_strCompany = company;
    g_strUser = user;
}

namespace
{
void NoteText(CString& out, const wchar_t* name, const CString& before, const CString& after)
{
    if (before != after)
        out += CString(name) + L" \"" + before + L"\" -> \"" + after + L"\"\n";
}

void NoteNumber(CString& out, const wchar_t* name, double before, double after)
{
    // Exact comparison: a global given back must hold the very value it had.
    if (before != after)
    {
        out += name;
        // Seventeen significant digits tell any two different doubles apart, so a tiny difference
        // still shows in the text.
        out.AppendFormat(L" %.17g -> %.17g\n", before, after);
    }
}
} // namespace

CString SSettingsValues::Differences(const SSettingsValues& after) const
{
    CString out;
    NoteText(out, L"g_strDataFolder", dataFolder, after.dataFolder);
    NoteNumber(out, L"g_dMeterToUnit", meterToUnit, after.meterToUnit);
    NoteText(out, L"g_strLanguage", language, after.language);
    // The integer settings pass through double without loss, since it holds every 32-bit integer
    // exactly.
    NoteNumber(out, L"g_nSubProduct", subProduct, after.subProduct);
    NoteNumber(out, L"g_nAskManufacturer", askManufacturer, after.askManufacturer);
    NoteNumber(out, L"g_nAskUnits", askUnits, after.askUnits);
    NoteText(out, L"g_strExportExchangePath", exportExchangePath, after.exportExchangePath);
    NoteText(out, L"g_strCompany", company, after.company);
    NoteText(out, L"g_strUser", user, after.user);
    return out;
}

CSettingsScope::CSettingsScope() : m_before(SSettingsValues::Current()) {}

CSettingsScope::~CSettingsScope()
{
    // This undoes every change to the settings globals since construction, including those made by
    // direct assignment rather than through the setters.
    m_before.Apply();
}

CSettingsScope& CSettingsScope::MeterToUnit(double meterToUnit)
{
    g_dMeterToUnit = meterToUnit;
    return *this;
}

CSettingsScope& CSettingsScope::DataFolder(const CString& folder)
{
    g_strDataFolder = folder;
    return *this;
}

CSettingsScope& CSettingsScope::Language(const CString& language)
{
    g_strLanguage = language;
    return *this;
}

CSettingsScope& CSettingsScope::SubProduct(std::int32_t subProduct)
{
    g_nSubProduct = subProduct;
    return *this;
}
