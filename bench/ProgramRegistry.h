// The settings the real program reads when a benchmark starts it: the build's demo data folder,
// centimetres, English, OpenGL.
#pragma once

#include "BuildFolders.h"

#include <filesystem>
#include <fstream>

namespace bench
{
// The folder made anew with the registry file in it (VELLICOR_REGISTRY_DIR names it).
inline void WriteProgramRegistry(const std::filesystem::path& folder)
{
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream file(folder / "HKEY_LOCAL_MACHINE.reg");
    file << "[SOFTWARE\\Tarnwick\\Vellicor\\D2.0]\n"
         << "@=\"" << buildfolders::DemoData() << "\"\n"
         << "\"MeterToUnit\"=\"100\"\n"
         << "\"Country\"=\"ENU\"\n"
         << "\"SubProduct\"=\"0\"\n"
         << "\"Flags\"=dword:00000002\n";
}
} // namespace bench
