// The checkout and the build folder, as the test programs and benchmarks find them at run time.
// Nothing compiled names the folder a clone happens to be in, so a clone in another folder finds
// every compile in the compiler cache. ctest names both folders in each test's environment
// (VLCR_SOURCE_DIR, VLCR_BINARY_DIR); a program started by hand takes the nearest folder above
// its own file that holds CMakeCache.txt as the build folder, and the checkout that cache names.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace buildfolders
{
namespace detail
{
// The build folder above the running program (empty when there is none).
inline std::filesystem::path BuildAboveProgram()
{
    std::error_code error;
    std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return {};
    for (folder = folder.parent_path(); !folder.empty() && folder != folder.root_path();
         folder = folder.parent_path())
    {
        if (std::filesystem::exists(folder / "CMakeCache.txt", error))
            return folder;
    }
    return {};
}

// The checkout a build folder's cache names (empty when it names none).
inline std::filesystem::path SourceOfBuild(const std::filesystem::path& build)
{
    std::ifstream cache(build / "CMakeCache.txt");
    const std::string key = "CMAKE_HOME_DIRECTORY:INTERNAL=";
    for (std::string line; std::getline(cache, line);)
    {
        if (line.compare(0, key.size(), key) == 0)
            return line.substr(key.size());
    }
    return {};
}

inline std::string Named(const char* variable, const std::filesystem::path& otherwise)
{
    const char* value = std::getenv(variable);
    return value && *value ? std::string(value) : otherwise.string();
}
} // namespace detail

// The build folder.
inline const char* Build()
{
    static const std::string folder = detail::Named("VLCR_BINARY_DIR", detail::BuildAboveProgram());
    return folder.c_str();
}

// The checkout.
inline const char* Source()
{
    static const std::string folder =
        detail::Named("VLCR_SOURCE_DIR", detail::SourceOfBuild(Build()));
    return folder.c_str();
}

// The demo data folder the build makes (<build>/demo-data).
inline const char* DemoData()
{
    static const std::string folder = (std::filesystem::path(Build()) / "demo-data").string();
    return folder.c_str();
}

// The demo data's sources in the checkout (<checkout>/demo-data).
inline const char* DemoSources()
{
    static const std::string folder = (std::filesystem::path(Source()) / "demo-data").string();
    return folder.c_str();
}
} // namespace buildfolders
