#include "archive/ArchiveFileSystem.h"

#include "engine/DriverContext.h"
#include "engine/MipLevels.h"
#include "engine/TextureRecipes.h"

#include "Paths.h"
#include "archive/EngineHeaders.h"
#include "archive/ZipLayout.h"
#include "codec/EncodedFile.h"
#include "settings/Settings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unordered_map>

namespace
{
struct SArchiveState
{
    irr::IrrlichtDevice* device = nullptr;
    irr::io::IFileSystem* fileSystem = nullptr;
    bool ready = false;
};

SArchiveState g_archives;

// Where names were found in the archives: the archives do not change while mounted, and the
// check that a name stays inside the data folder resolves it on disk first (a walk of its
// folders without regard to case), which costs far more than the lookup; a furnished plan asks
// for the same textures and blocks hundreds of times. Keyed by data folder and name, emptied
// whenever the archives change. Names found on disk or nowhere are asked again every time.
struct SArchiveHit
{
    irr::u32 archiveIndex = 0;
    irr::s32 entry = -1;
    const irr::io::IFileArchive* archive = nullptr; // still mounted at that index, or stale
};
std::mutex g_hitsMutex;
std::unordered_map<std::wstring, SArchiveHit> g_hits;

// What the check of a mounted archive found of its entries, by where their data starts (the
// offset the engine lists for each): the size each may be read to, and, in a whole archive, the
// CRC-32 its central directory gives (the engine's zip reader checks none). An archive cut short
// has no directory: its entries are only checked for length, and the one it was cut inside is
// damaged.
struct SArchiveChecks
{
    const irr::io::IFileArchive* archive = nullptr;
    bool whole = false;
    std::unordered_map<std::uint64_t, SZipEntry> entries;
};
// The damaged entries met, and who is told of them.
struct SArchiveDamage
{
    std::vector<SArchiveChecks> checks;
    std::vector<SDamagedArchiveEntry> entries;
    ArchiveDamageHandler handler;
};
std::mutex g_damageMutex;
SArchiveDamage g_damage;

std::wstring HitKey(const CString& name)
{
    return g_strDataFolder.Str() + L'\0' + name.Str();
}

void ForgetArchiveHits()
{
    const std::lock_guard<std::mutex> lock(g_hitsMutex);
    g_hits.clear();
}

irr::io::path ToEnginePath(const CString& path)
{
    return irr::io::path(ToNativePath(path).c_str());
}

// The name as the archives store it: "/" separators, no leading separator, "." parts dropped
// and ".." parts applied. Empty when the name climbs out or comes to nothing.
CString CleanArchiveName(const CString& name)
{
    // A leading separator is only dropped: in an archive every name is relative to the data
    // folder ("\textures\a.jpg" as the data files write it).
    const auto parts = WalkPathParts(name.Str());
    return parts ? CString(JoinPathParts(*parts)) : CString();
}

// The file's bytes, growing as they are read: a size the engine reports is not allocated in
// advance, and one beyond limit (what the archive's check allowed) is refused.
bool ReadWhole(irr::io::IReadFile* file, std::uint64_t limit, std::string& bytes)
{
    const long size = file->getSize();
    if (size < 0 || static_cast<std::uint64_t>(size) > limit)
        return false;
    const auto wanted = static_cast<std::size_t>(size);
    std::array<char, 64 * 1024> chunk{};
    while (bytes.size() < wanted)
    {
        const std::size_t count = std::min(chunk.size(), wanted - bytes.size());
        const irr::s32 n = file->read(chunk.data(), static_cast<irr::u32>(count));
        if (n <= 0)
            break;
        bytes.append(chunk.data(), static_cast<std::size_t>(n));
    }
    return bytes.size() == wanted;
}

// Index of the first mounted archive holding the name, or -1.
irr::s32 FindInArchives(const CString& archiveName, irr::u32& archiveIndex)
{
    const irr::io::path path = ToEnginePath(archiveName);
    for (irr::u32 i = 0; i < g_archives.fileSystem->getFileArchiveCount(); ++i)
    {
        const irr::s32 index =
            g_archives.fileSystem->getFileArchive(i)->getFileList()->findFile(path);
        if (index >= 0)
        {
            archiveIndex = i;
            return index;
        }
    }
    return -1;
}

bool IsRegularFile(const CString& path)
{
    struct stat info
    {
    };
    return ::stat(ToNativePath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// Where a data file is: in an archive (archiveIndex, entry) or on disk (diskPath). False when
// the name is refused or found nowhere.
struct SDataFileLocation
{
    irr::u32 archiveIndex = 0;
    irr::s32 entry = -1;
    CString diskPath;
};

bool LocateDataFile(const CString& name, SDataFileLocation& location)
{
    if (!g_archives.ready || name.IsEmpty())
        return false;
    const std::wstring key = HitKey(name);
    {
        const std::lock_guard<std::mutex> lock(g_hitsMutex);
        // An archive removed through the engine's own file system leaves its hits stale.
        if (const auto hit = g_hits.find(key);
            hit != g_hits.end() &&
            hit->second.archiveIndex < g_archives.fileSystem->getFileArchiveCount() &&
            g_archives.fileSystem->getFileArchive(hit->second.archiveIndex) == hit->second.archive)
        {
            location.archiveIndex = hit->second.archiveIndex;
            location.entry = hit->second.entry;
            return true;
        }
    }
    // A name that would leave the data folder on disk is refused in the archives too.
    const CString diskPath = ResolveDataPath(g_strDataFolder, name);
    if (diskPath.IsEmpty())
        return false;
    const CString archiveName = CleanArchiveName(name);
    if (!archiveName.IsEmpty())
    {
        location.entry = FindInArchives(archiveName, location.archiveIndex);
        if (location.entry >= 0)
        {
            const std::lock_guard<std::mutex> lock(g_hitsMutex);
            g_hits[key] = {location.archiveIndex, location.entry,
                           g_archives.fileSystem->getFileArchive(location.archiveIndex)};
            return true;
        }
    }
    if (!IsRegularFile(diskPath))
        return false;
    location.diskPath = diskPath;
    return true;
}
} // namespace

bool OpenArchiveFileSystem()
{
    CloseArchiveFileSystem();
    ForgetArchiveHits();
    {
        const std::lock_guard<std::mutex> lock(g_damageMutex);
        g_damage.checks.clear();
        g_damage.entries.clear();
    }
    irr::SIrrlichtCreationParameters params;
    params.DriverType = irr::video::EDT_NULL;
    params.WindowSize = irr::core::dimension2d<irr::u32>(640, 480);
    params.Bits = 16;
    params.Fullscreen = false;
    params.Stencilbuffer = false;
    params.Vsync = false;
    params.EventReceiver = nullptr;
    params.LoggingLevel = irr::ELL_ERROR;
    // The engine version of the creation parameters is IRRLICHT_SDK_VERSION, set by their
    // constructor.
    g_archives.device = irr::createDeviceEx(params);
    if (!g_archives.device)
        return false;
    g_archives.fileSystem = g_archives.device->getFileSystem();
    if (g_archives.fileSystem)
        g_archives.fileSystem->grab();
    g_archives.ready = g_archives.fileSystem != nullptr;
    return g_archives.ready;
}

void CloseArchiveFileSystem()
{
    g_archives.ready = false;
    ForgetArchiveHits();
    if (g_archives.fileSystem)
        g_archives.fileSystem->drop();
    g_archives.fileSystem = nullptr;
    if (g_archives.device)
    {
        g_archives.device->closeDevice();
        g_archives.device->drop();
    }
    g_archives.device = nullptr;
}

bool IsArchiveFileSystemReady()
{
    return g_archives.ready;
}

irr::IrrlichtDevice* GetArchiveDevice()
{
    return g_archives.device;
}

irr::io::IFileSystem* GetArchiveFileSystem()
{
    return g_archives.fileSystem;
}

namespace
{
// Drops the checks of archives removed through the engine's own file system: a new archive may
// take a removed one's address.
void ForgetRemovedArchiveChecks()
{
    const std::lock_guard<std::mutex> lock(g_damageMutex);
    std::erase_if(g_damage.checks,
                  [](const SArchiveChecks& c)
                  {
                      for (irr::u32 i = 0; i < g_archives.fileSystem->getFileArchiveCount(); ++i)
                          if (g_archives.fileSystem->getFileArchive(i) == c.archive)
                              return false;
                      return true;
                  });
}
} // namespace

bool MountCheckedArchive(irr::io::IFileSystem& files, const CString& path, SZipLayout* checked,
                         irr::io::IFileArchive** mounted)
{
    const CString found = FindPathNoCase(path);
    const CString& archive = found.IsEmpty() ? path : found;
    SZipLayout layout = CheckZipLayout(archive);
    if (layout.fault != EZipFault::None ||
        !files.addFileArchive(ToEnginePath(archive), /*ignoreCase=*/true, /*ignorePaths=*/false,
                              irr::io::EFAT_ZIP, "", mounted))
        return false;
    if (checked)
        *checked = std::move(layout);
    return true;
}

bool AddDataArchive(const CString& path)
{
    if (!g_archives.ready || path.IsEmpty())
        return false;
    ForgetArchiveHits();
    ForgetRemovedArchiveChecks();
    SZipLayout layout;
    irr::io::IFileArchive* archive = nullptr;
    if (!MountCheckedArchive(*g_archives.fileSystem, path, &layout, &archive))
        return false;
    SArchiveChecks checks;
    checks.archive = archive;
    checks.whole = layout.whole;
    for (SZipEntry& entry : layout.entries)
        checks.entries.emplace(entry.data, std::move(entry));
    const std::lock_guard<std::mutex> lock(g_damageMutex);
    // Mounted again under the same path, the engine keeps the archive it has.
    if (std::none_of(g_damage.checks.begin(), g_damage.checks.end(),
                     [&](const SArchiveChecks& c) { return c.archive == archive; }))
        g_damage.checks.push_back(std::move(checks));
    return true;
}

namespace
{
std::uint32_t Crc32(const std::string& bytes)
{
    static const auto kTable = []
    {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t i = 0; i < 256; ++i)
        {
            std::uint32_t c = i;
            for (int bit = 0; bit < 8; ++bit)
                c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
            table[i] = c;
        }
        return table;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char b : bytes)
        crc = kTable[(crc ^ static_cast<unsigned char>(b)) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// What the archive's check found of the entry whose data starts at offset; false when it
// found no such entry.
bool FindCheckedEntry(const irr::io::IFileArchive* archive, std::uint64_t offset, SZipEntry& entry,
                      bool& whole)
{
    const std::lock_guard<std::mutex> lock(g_damageMutex);
    const auto checks = std::find_if(g_damage.checks.begin(), g_damage.checks.end(),
                                     [&](const SArchiveChecks& c) { return c.archive == archive; });
    if (checks == g_damage.checks.end())
        return false;
    const auto found = checks->entries.find(offset);
    if (found == checks->entries.end())
        return false;
    entry = found->second;
    whole = checks->whole;
    return true;
}

// The entry's bytes, read through the engine only when its check allows: not one its archive
// was cut inside, no more than it declares, matching its CRC-32 in a whole archive.
bool ReadCheckedEntry(irr::io::IFileArchive* archive, irr::u32 index, std::string& bytes)
{
    SZipEntry checked;
    bool whole = false;
    if (!FindCheckedEntry(archive, archive->getFileList()->getFileOffset(index), checked, whole) ||
        checked.cutShort)
        return false;
    // A stored entry is read as the bytes it holds, a deflated one as the size it declares.
    const std::uint64_t limit = checked.method == 0 ? checked.compressedSize : checked.size;
    // The engine gives no file for compressed data that does not unpack.
    irr::io::IReadFile* file = archive->createAndOpenFile(index);
    bool ok = file && ReadWhole(file, limit, bytes);
    if (file)
        file->drop();
    return ok && bytes.size() == checked.size && (!whole || Crc32(bytes) == checked.crc);
}

// Keeps the entry the first time it is met and tells the handler, outside the lock (the
// handler may read other entries).
void NoteDamagedEntry(const SDamagedArchiveEntry& damaged)
{
    ArchiveDamageHandler handler;
    {
        const std::lock_guard<std::mutex> lock(g_damageMutex);
        for (const SDamagedArchiveEntry& known : g_damage.entries)
        {
            if (known.archive == damaged.archive && known.entry == damaged.entry)
                return;
        }
        g_damage.entries.push_back(damaged);
        handler = g_damage.handler;
    }
    if (handler)
        handler(damaged);
}
} // namespace

bool IsWholeZipFile(const CString& path)
{
    const SZipLayout layout = CheckZipLayout(path);
    return layout.fault == EZipFault::None && layout.whole;
}

std::vector<CString> MountDataArchives(const CString& dataFolder,
                                       std::span<const wchar_t* const> archives)
{
    std::vector<CString> failed;
    for (const wchar_t* name : archives)
    {
        const CString path = dataFolder + name;
        if (!AddDataArchive(path))
            failed.push_back(path);
    }
    return failed;
}

bool ArchiveFileExists(const CString& name)
{
    SDataFileLocation location;
    return LocateDataFile(name, location);
}

CString GetArchiveHolding(const CString& name)
{
    SDataFileLocation location;
    if (!LocateDataFile(name, location) || location.entry < 0)
        return CString();
    const irr::io::IFileArchive* archive = g_archives.fileSystem->getFileArchive(location.archiveIndex);
    return archive ? FromUtf8(archive->getFileList()->getPath().c_str()) : CString();
}

bool ReadArchiveFile(const CString& name, std::string& bytes)
{
    bytes.clear();
    SDataFileLocation location;
    if (!LocateDataFile(name, location))
        return false;
    if (location.entry < 0)
        return ReadFileBytes(location.diskPath, bytes);

    irr::io::IFileArchive* archive = g_archives.fileSystem->getFileArchive(location.archiveIndex);
    const auto entry = static_cast<irr::u32>(location.entry);
    const bool ok = ReadCheckedEntry(archive, entry, bytes);
    if (!ok)
    {
        bytes.clear();
        const irr::io::IFileList* list = archive->getFileList();
        NoteDamagedEntry(
            {FromUtf8(list->getPath().c_str()), FromUtf8(list->getFullFileName(entry).c_str())});
    }
    return ok;
}

void SetArchiveDamageHandler(ArchiveDamageHandler handler)
{
    const std::lock_guard<std::mutex> lock(g_damageMutex);
    g_damage.handler = std::move(handler);
}

std::vector<SDamagedArchiveEntry> GetDamagedArchiveEntries()
{
    const std::lock_guard<std::mutex> lock(g_damageMutex);
    return g_damage.entries;
}

CString GetPictureContainerName(const CString& name)
{
    const int dot = name.ReverseFind(L'.');
    const int slash = std::max(name.ReverseFind(L'/'), name.ReverseFind(L'\\'));
    if (dot > slash && name.Mid(dot).CompareNoCase(L".pgj") == 0)
        return name;
    // Whatever the extension (the data always writes three letters), the picture's container
    // is the same name with ".pgj".
    return (dot > slash ? name.Left(dot) : name) + L".pgj";
}

bool GetContainedPicture(const std::string& container, int skipCount, std::string& picture)
{
    picture.clear();
    if (container.empty() || skipCount < -1)
        return false;
    const std::size_t skip = skipCount == -1 ? static_cast<unsigned char>(container[0])
                                             : static_cast<std::size_t>(skipCount);
    // The count byte, the skipped bytes and at least one byte of picture.
    if (container.size() <= skip + 1)
        return false;
    picture.assign(container, skip + 1, std::string::npos);
    return true;
}

irr::video::ITexture* LoadArchiveTexture(const CString& name, irr::video::IVideoDriver* driver,
                                         CTextureRecipes* recipes, int skipCount)
{
    if (!g_archives.ready || name.IsEmpty())
        return nullptr;
    if (!driver)
        driver = g_archives.device->getVideoDriver();
    if (!driver)
        return nullptr;
    const CDriverContext context(driver);

    const CString containerName = GetPictureContainerName(name);
    const irr::io::path texturePath = ToEnginePath(containerName);
    if (irr::video::ITexture* loaded = driver->findTexture(texturePath))
        return loaded;

    std::string container;
    std::string picture;
    // The engine's image readers look at a 26-byte trailer of any file they are offered and
    // read before the start of a shorter one; no picture is that small anyway.
    constexpr std::size_t kSmallestPicture = 26;
    if (!ReadArchiveFile(containerName, container) ||
        !GetContainedPicture(container, skipCount, picture) || picture.size() < kSmallestPicture ||
        picture.size() > static_cast<std::size_t>(std::numeric_limits<irr::s32>::max()))
        return nullptr;
    // The texture bears the container name, as the memory file does.
    irr::io::IReadFile* file = g_archives.fileSystem->createMemoryReadFile(
        picture.data(), static_cast<irr::s32>(picture.size()), texturePath, false);
    if (!file)
        return nullptr;
    irr::video::IImage* image = driver->createImageFromFile(file);
    file->drop();
    irr::video::ITexture* texture = AddAveragedTexture(driver, texturePath, image);
    if (image)
        image->drop();
    if (recipes)
        recipes->Note(driver, texture, [name, skipCount](irr::video::IVideoDriver* to) {
            return LoadArchiveTexture(name, to, nullptr, skipCount);
        });
    return texture;
}
