// The settings the library's dialogs read when a benchmark calls them in its own process.
#pragma once

#include "BuildFolders.h"
#include "OrvexExports.h"
#include "registry/Registry.h"

#include <cstdlib>
#include <filesystem>

namespace bench
{
// The library's dialogs on the build's demo data folder, in centimetres and English: a registry
// and a user's data folder of the benchmark's own in the temporary folder under folderName, and
// the library told the program's key.
inline void SetUpLibraryRegistry(const char* folderName)
{
    namespace fs = std::filesystem;
    const fs::path registry = fs::temp_directory_path() / folderName;
    fs::create_directories(registry);
    setenv("VELLICOR_REGISTRY_DIR", registry.c_str(), 1);
    setenv("XDG_DATA_HOME", (registry / "user").c_str(), 1);
    const CString key(L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0");
    RegWriteString(HKEY_LOCAL_MACHINE, key, L"", CString(buildfolders::DemoData()));
    RegWriteString(HKEY_LOCAL_MACHINE, key, L"MeterToUnit", L"100");
    RegWriteString(HKEY_LOCAL_MACHINE, key, L"Country", L"ENU");
    SetKeyBw2000Orvex(L"Vellicor", L"D2.0");
}
} // namespace bench
