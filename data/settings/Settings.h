// The settings of one deliverable, read from the machine-wide settings key by CKeyBw2000.
// Each of Vellicor, Orvex and Pathlume compiles its own copy of these variables; they start
// with their defaults when the deliverable loads.
#pragma once

#include "CString.h"

#include <cstdint>

extern CString g_strDataFolder;         // data folder; "C:\Bw2000" until read
extern double g_dMeterToUnit;           // drawing units per metre; always finite and above 0
extern CString g_strLanguage;           // language code of texts and localised attributes
extern std::int32_t g_nSubProduct;      // set-up parameter of the text codec
extern std::int32_t g_nAskManufacturer; // stored only
extern std::int32_t g_nAskUnits;        // stored only
extern CString g_strExportExchangePath; // stored only
extern CString g_strCompany;            // stored only
extern CString g_strUser;               // stored only
