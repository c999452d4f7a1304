// The registry stand-in: keys and values of HKEY_LOCAL_MACHINE and HKEY_CURRENT_USER kept in
// two text files ("HKEY_LOCAL_MACHINE.reg", "HKEY_CURRENT_USER.reg") in the folder named by
// VELLICOR_REGISTRY_DIR, else $XDG_CONFIG_HOME/Tarnwick, else ~/.config/Tarnwick.
//
// The calls have the shape of the Windows registry's: open a key (never created by opening),
// query a value's type and size without a buffer, then read it. Key and value names are
// compared without regard to case. Every change rewrites the hive file through a temporary
// file, so a failed write leaves the previous file as it was; setting a value to what it holds
// writes nothing. Each call answers from the file as last parsed while it is the same on disk
// and parses it again when it changed, so a value written by one program is seen by another
// that is already running.
//
// File form (UTF-8):
//   [SOFTWARE\Tarnwick\Vellicor\D2.0]
//   @="/home/me/vellicor-data"
//   "Country"="ENU"
//   "Flags"=dword:00000002
// Strings escape "\" and the quote with "\"; other characters are written as they are.
// Read as well: a UTF-8 byte order mark, CR LF line ends, blanks around any line, and the heading
// line of a registry export ("Windows Registry Editor ...", "REGEDIT4"). A line not understood
// is passed over when reading and kept where it stood by every write, as are comments (";")
// and blank lines; a write keeps the file's byte order mark and line ends. A file that exists
// but cannot be read is never written over (ERROR_ACCESS_DENIED).
#pragma once

#include "CString.h"
#include "PlatformApi.h"

#include <cstdint>

using LONG = std::int32_t;
using DWORD = std::uint32_t;
using BYTE = std::uint8_t;
using HKEY = struct HKEY__*;

#define HKEY_CURRENT_USER (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000001)))
#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(static_cast<std::uintptr_t>(0x80000002)))

constexpr LONG ERROR_SUCCESS = 0;
constexpr LONG ERROR_FILE_NOT_FOUND = 2;
constexpr LONG ERROR_ACCESS_DENIED = 5;
constexpr LONG ERROR_INVALID_HANDLE = 6;
constexpr LONG ERROR_WRITE_FAULT = 29;
constexpr LONG ERROR_INVALID_PARAMETER = 87;
constexpr LONG ERROR_MORE_DATA = 234;

constexpr DWORD REG_NONE = 0;
constexpr DWORD REG_SZ = 1;
constexpr DWORD REG_DWORD = 4;

// Opens an existing key of a hive (or below an open key) into *result.
VLCR_PLATFORM_API LONG RegOpenKeyW(HKEY key, const wchar_t* subKey, HKEY* result);
// Opens a key, creating it and its parents when missing.
VLCR_PLATFORM_API LONG RegCreateKeyW(HKEY key, const wchar_t* subKey, HKEY* result);
VLCR_PLATFORM_API LONG RegCloseKey(HKEY key);
// A null or empty name is the key's default value. With data null, only *type and *cbData
// are filled. Strings are wchar_t text with a terminating zero; cbData counts bytes.
VLCR_PLATFORM_API LONG RegQueryValueExW(HKEY key, const wchar_t* name, DWORD* reserved,
                                        DWORD* type, BYTE* data, DWORD* cbData);
VLCR_PLATFORM_API LONG RegSetValueExW(HKEY key, const wchar_t* name, DWORD reserved, DWORD type,
                                      const BYTE* data, DWORD cbData);
VLCR_PLATFORM_API LONG RegDeleteValueW(HKEY key, const wchar_t* name);
// Deletes a key and everything below it.
VLCR_PLATFORM_API LONG RegDeleteTreeW(HKEY key, const wchar_t* subKey);

// Simpler calls for set-up code and tests over a key path of a hive.
VLCR_PLATFORM_API bool RegWriteString(HKEY hive, const CString& keyPath, const CString& name,
                                      const CString& value);
VLCR_PLATFORM_API bool RegWriteDword(HKEY hive, const CString& keyPath, const CString& name,
                                     DWORD value);

// The first line of a hive's file that is not understood: false when the file is missing or
// every line of it is understood; else true with the file, the line's number (from 1) and its
// text, or line number 0 when the file exists but cannot be read at all.
VLCR_PLATFORM_API bool RegFindUnreadLine(HKEY hive, CString& file, int& lineNumber, CString& text);

// The folder that holds the hive files.
VLCR_PLATFORM_API CString GetRegistryFolder();
