// Data archives from arbitrary bytes: the layout check, the mount through the engine's file
// system and a read of every entry the engine lists. The check's verdict must be the mount's; an
// archive that mounts must be listed by the engine exactly as the check walked it (names and
// data offsets; in a whole archive the central directory lists the same), and reading its
// entries may allocate no more than the check allowed (libFuzzer's malloc limit stops one that
// asks for more). Runs bounded under ctest (fuzz.archive).
#include "archive/ArchiveFileSystem.h"
#include "archive/EngineHeaders.h"
#include "archive/ZipLayout.h"
#include "settings/Settings.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

namespace
{
// A name as the engine lists it: "\" as "/", without a trailing "/" (a folder), in lower case.
std::string EngineName(std::string name)
{
    for (char& c : name)
        c = c == '\\' ? '/' : c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    if (!name.empty() && name.back() == '/')
        name.pop_back();
    return name;
}

using Listing = std::multiset<std::pair<std::string, std::uint64_t>>;

Listing ListedByEngine(const irr::io::IFileList& list)
{
    Listing listed;
    for (irr::u32 i = 0; i < list.getFileCount(); ++i)
        listed.emplace(list.getFullFileName(i).c_str(), list.getFileOffset(i));
    return listed;
}

Listing Walked(const SZipLayout& layout)
{
    Listing walked;
    for (const SZipEntry& entry : layout.entries)
        walked.emplace(EngineName(entry.name), entry.data);
    return walked;
}

// The data folder the inputs are written into, and the archive file system, for the process.
std::filesystem::path OpenFolder()
{
    // In memory where there is such a folder: rewriting a file on a disk's file system waits
    // for the disk at each input.
    std::error_code error;
    const std::filesystem::path memory = "/dev/shm";
    const std::filesystem::path base = std::filesystem::is_directory(memory, error)
                                           ? memory
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "vlcr-archive-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data()) || !OpenArchiveFileSystem())
        std::abort();
    g_strDataFolder = CString(pattern);
    // libFuzzer ends the process with exit(): the folder goes with it.
    static std::filesystem::path folder;
    folder = pattern;
    std::atexit(
        []
        {
            std::error_code ignored;
            std::filesystem::remove_all(folder, ignored);
        });
    return pattern;
}

// Checks, mounts and reads the archive at path; traps where the engine and the check differ.
void MountAndRead(const CString& path)
{
    const SZipLayout layout = CheckZipLayout(path);
    const bool mounted = AddDataArchive(path);
    if (mounted != (layout.fault == EZipFault::None))
        __builtin_trap();
    if (!mounted)
        return;
    const irr::io::IFileList& list = *GetArchiveFileSystem()->getFileArchive(0)->getFileList();
    if (ListedByEngine(list) != Walked(layout))
        __builtin_trap();
    std::string bytes;
    for (irr::u32 i = 0; i < list.getFileCount(); ++i)
    {
        if (!list.isDirectory(i))
            ReadArchiveFile(FromUtf8(list.getFullFileName(i).c_str()), bytes);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path folder = OpenFolder();
    const std::filesystem::path file = folder / "lib.dll";
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    MountAndRead(CString(file.string()));
    // The engine keeps an archive once mounted under its path: the next input mounts afresh.
    while (GetArchiveFileSystem()->getFileArchiveCount() > 0)
        GetArchiveFileSystem()->removeFileArchive(0u);
    return 0;
}
