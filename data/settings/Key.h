// CKey: the owner of one open key of the machine-wide settings; it reads string values and the
// 3D driver value "Flags". The owner opens the key itself into m_hKey; the destructor closes it.
#pragma once

#include "CString.h"
#include "registry/Registry.h"

#include <cstdint>

class CKey
{
public:
    CKey() = default;
    CKey(const CKey&) = delete;
    CKey& operator=(const CKey&) = delete;
    virtual ~CKey();

    // Empties value, then fills it from the named value (empty name: the key's default value);
    // false when the value is absent or no key is open.
    bool ReadString(const CString& name, CString& value);
    // False when the key has no "Flags"; flags is left as it was then.
    bool ReadFlags(std::int32_t& flags);

    HKEY m_hKey = nullptr;
};

// "SOFTWARE\Tarnwick\<product>\<version>", the settings key of a product and version.
CString SettingsKeyPath(const CString& product, const CString& version);

// The default value of "SOFTWARE\Tarnwick\<product>\R2000": the folder of a companion program
// of the same maker; empty when the key or the value is missing.
CString GetProductFolder(const CString& product);
