// VlcrSetup: choice of the 3D driver. It reads and writes only the driver value "Flags".
#include "settings/Key.h"

#include <cstdio>

int main()
{
    CKey key;
    std::int32_t flags = 0;
    const bool open = RegOpenKeyW(HKEY_LOCAL_MACHINE, SettingsKeyPath(L"Vellicor", L"D2.0"), &key.m_hKey)
                      == ERROR_SUCCESS;
    const bool known = open && key.ReadFlags(flags);
    std::printf("VlcrSetup: 3D driver value %s%d. The driver window is not built yet.\n",
                known ? "" : "(not set) ", static_cast<int>(flags));
    return 0;
}
