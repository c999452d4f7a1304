/*
 * Reads a product's settings from the registry into members first and then publishes them to the
 * global settings variables. Folder, scale and language start from the current globals, so a value
 * that is absent there writes back what was already set. The publishing step also runs when the
 * key does not open.
 */
#include "settings/KeyBw2000.h"

#include "settings/Key.h"
#include "settings/Settings.h"

#include <charconv>
#include <cmath>
#include <string>

namespace
{
// The leading decimal number of a registry text, read with "." as the decimal point.
bool LeadingNumber(const CString& text, double& number)
{
    CString trimmed(text);
    trimmed.Trim();
    const std::string utf8 = ToUtf8(trimmed.Str());
    const char* first = utf8.c_str();
    // std::from_chars accepts a minus sign but no plus sign, so "+5" would fail without this step.
    if (*first == '+')
        ++first;
    // Text after the number is ignored: "12.5cm" gives 12.5, and "1,5" gives 1 because the comma
    // ends the number.
    const auto result = std::from_chars(first, utf8.c_str() + utf8.size(), number);
    return result.ec == std::errc();
}

std::int32_t LeadingInteger(const CString& text)
{
    double number = 0;
    if (!LeadingNumber(text, number) || !std::isfinite(number))
        return 0;
    // The clamp comes before the cast because converting an out-of-range double to an integer is
    // undefined: "3000000000" gives 2147483647. Fractions are cut towards zero, so "-2.9" gives
    // -2.
    return static_cast<std::int32_t>(std::trunc(std::fmax(std::fmin(number, 2147483647.0), -2147483648.0)));
}
} // namespace

CKeyBw2000::CKeyBw2000(const CString& product, const CString& version)
    : m_strDataFolder(g_strDataFolder), m_dMeterToUnit(g_dMeterToUnit), m_strLanguage(g_strLanguage)
{
    CKey key;
    if (RegOpenKeyW(HKEY_LOCAL_MACHINE, SettingsKeyPath(product, version), &key.m_hKey) == ERROR_SUCCESS)
    {
        CString value;
        if (key.ReadString(CString(), value))
        {
            m_strDataFolder = value;
            m_bDataFolderFound = true;
        }
        if (key.ReadString(L"MeterToUnit", value))
        {
            // The drawing scale divides lengths: only a finite number above 0 is taken.
            double scale = 0;
            // A value that is present but unusable, such as "0", "-5" or "abc", sets 100 and does
            // not keep the earlier scale.
            m_dMeterToUnit = LeadingNumber(value, scale) && std::isfinite(scale) && scale > 0 ? scale : 100.0;
        }
        if (key.ReadString(L"AskManufacturer", value))
            m_nAskManufacturer = LeadingInteger(value);
        if (key.ReadString(L"AskUnits", value))
            m_nAskUnits = LeadingInteger(value);
        if (key.ReadString(L"Country", value))
            m_strLanguage = value;
        if (key.ReadString(L"ExportExchangePath", value))
            m_strExportExchangePath = value;
        if (key.ReadString(L"SubProduct", value))
            m_nSubProduct = LeadingInteger(value);
        if (key.ReadString(L"Company", value))
            m_strCompany = value;
        if (key.ReadString(L"User", value))
            m_strUser = value;
    }

    if (!m_strDataFolder.IsEmpty())
        g_strDataFolder = m_strDataFolder;
    g_dMeterToUnit = m_dMeterToUnit;
    g_nAskManufacturer = m_nAskManufacturer;
    g_nAskUnits = m_nAskUnits;
    // Unlike the other texts, an empty language is replaced by a default instead of leaving the
    // global alone.
    g_strLanguage = m_strLanguage.IsEmpty() ? CString(L"ENU") : m_strLanguage;
    g_nSubProduct = m_nSubProduct;
    if (!m_strExportExchangePath.IsEmpty())
        g_strExportExchangePath = m_strExportExchangePath;
    if (!m_strCompany.IsEmpty())
        g_strCompany = m_strCompany;
    if (!m_strUser.IsEmpty())
        g_strUser = m_strUser;
}

CKeyBw2000::~CKeyBw2000() = default;
