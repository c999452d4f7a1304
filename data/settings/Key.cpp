/*
 * Wraps registry reads around one key handle and builds the paths under which the settings lie.
 * Callers open the key into m_hKey themselves; the read methods then query it, and the destructor
 * closes whatever handle is there.
 */
#include "settings/Key.h"

#include <vector>

CKey::~CKey()
{
    if (m_hKey)
        RegCloseKey(m_hKey);
}

bool CKey::ReadString(const CString& name, CString& value)
{
    value.Empty();
    if (!m_hKey)
        return false;
    DWORD type = REG_NONE;
    DWORD size = 0;
    if (RegQueryValueExW(m_hKey, name, nullptr, &type, nullptr, &size) != ERROR_SUCCESS || type != REG_SZ)
        return false;
    // The first query gave the size in bytes; the extra zeroed element ends the text even when the
    // stored value has no terminator. A size of 10 bytes gives 6 elements.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    DWORD capacity = static_cast<DWORD>(buffer.size() * sizeof(wchar_t));
    if (RegQueryValueExW(m_hKey, name, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &capacity)
        != ERROR_SUCCESS)
        return false;
    value = buffer.data(); // ends at the first zero character
    return true;
}

bool CKey::ReadFlags(std::int32_t& flags)
{
    if (!m_hKey)
        return false;
    DWORD type = REG_NONE;
    DWORD value = 0;
    DWORD size = sizeof(value);
    if (RegQueryValueExW(m_hKey, L"Flags", nullptr, &type, reinterpret_cast<BYTE*>(&value), &size)
            != ERROR_SUCCESS
        || type != REG_DWORD)
        return false;
    flags = static_cast<std::int32_t>(value);
    return true;
}

CString SettingsKeyPath(const CString& product, const CString& version)
{
    return CString(L"SOFTWARE\\Tarnwick\\") + product + L"\\" + version;
}

CString GetProductFolder(const CString& product)
{
    CKey key;
    if (RegOpenKeyW(HKEY_LOCAL_MACHINE, CString(L"SOFTWARE\\Tarnwick\\") + product + L"\\R2000", &key.m_hKey)
        != ERROR_SUCCESS)
        return CString();
    CString folder;
    // The result is not needed, as ReadString empties folder before it can fail.
    key.ReadString(CString(), folder);
    return folder;
}
