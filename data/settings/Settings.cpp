/*
 * Defines the settings variables with the values they hold until other code assigns them.
 */
#include "settings/Settings.h"

CString g_strDataFolder(L"C:\\Bw2000");
double g_dMeterToUnit = 100.0;
CString g_strLanguage(L"ENU");
std::int32_t g_nSubProduct = 0;
std::int32_t g_nAskManufacturer = 0;
std::int32_t g_nAskUnits = 0;
CString g_strExportExchangePath;
CString g_strCompany;
CString g_strUser;
