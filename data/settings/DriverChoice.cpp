/*
 * Reads the driver flags through a CKey and maps them to an engine driver, so a failed read ends
 * in Direct3D 9.
 */
#include "settings/DriverChoice.h"

#include "settings/Key.h"

bool ReadDriverFlags(const CString& product, const CString& version, std::int32_t& flags)
{
    CKey key;
    if (RegOpenKeyW(HKEY_LOCAL_MACHINE, SettingsKeyPath(product, version), &key.m_hKey) !=
        ERROR_SUCCESS)
    {
        key.m_hKey = nullptr;
        return false;
    }
    return key.ReadFlags(flags);
}

irr::video::E_DRIVER_TYPE DriverTypeFromFlags(std::int32_t flags)
{
    return flags == kDriverFlagsOpenGL ? irr::video::EDT_OPENGL : irr::video::EDT_DIRECT3D9;
}

irr::video::E_DRIVER_TYPE ReadDriverChoice(const CString& product, const CString& version)
{
    std::int32_t flags = kDriverFlagsNone;
    // The result can be ignored: a failed read leaves flags at kDriverFlagsNone.
    ReadDriverFlags(product, version, flags);
    return DriverTypeFromFlags(flags);
}
