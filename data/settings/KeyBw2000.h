// CKeyBw2000 reads every setting of a product and version into this deliverable's settings
// variables (settings/Settings.h). Construct it on the stack and drop it: its work is done in
// the constructor. A missing key or value is never an error; the setting keeps its value.
#pragma once

#include "CString.h"

#include <cstdint>

class CKeyBw2000
{
public:
    CKeyBw2000(const CString& product, const CString& version);
    CKeyBw2000(const CKeyBw2000&) = delete;
    CKeyBw2000& operator=(const CKeyBw2000&) = delete;
    virtual ~CKeyBw2000();

private:
    CString m_strDataFolder;
    std::int32_t m_nAskManufacturer = 0;
    std::int32_t m_nAskUnits = 0;
    double m_dMeterToUnit = 100.0;
    CString m_strLanguage;
    std::int32_t m_nSubProduct = 0;
    CString m_strCompany;
    CString m_strUser;
    bool m_bDataFolderFound = false;
    CString m_strExportExchangePath;
};
