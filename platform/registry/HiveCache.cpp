#include "registry/HiveCache.h"

#include "AtomicFile.h"
#include "registry/HiveText.h"

#include <cerrno>
#include <ctime>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <utility>

namespace registry
{
namespace
{
// The bytes of a regular file; false when it is not one or cannot be read whole.
bool ReadWholeFile(const std::string& path, const struct stat& info, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!S_ISREG(info.st_mode) || !in)
        return false;
    std::stringstream whole;
    whole << in.rdbuf();
    bytes = whole.str();
    return !in.bad();
}

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// A file system stamps a change with a clock that may step only every few milliseconds (every
// second or two on some), so a change made within the same step as the one read before can
// leave size, times and inode as they were. A file whose last change is this close to the
// moment it was read is compared byte for byte the next time.
constexpr time_t kStampStepSeconds = 2;

// A hive file as last read: where it stood on disk, its bytes and what they say. A start asks for
// dozens of values; each is answered from here while the file on disk is the one read.
struct ReadHive
{
    bool valid = false;
    std::string path;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified = {};
    timespec changed = {};
    timespec readAt = {}; // the clock just before the bytes were last read or confirmed
    std::string bytes;
    Hive hive;

    bool IsFile(const std::string& file, const struct stat& info) const
    {
        return valid && path == file && device == info.st_dev && inode == info.st_ino &&
               size == info.st_size && SameTime(modified, info.st_mtim) &&
               SameTime(changed, info.st_ctim);
    }
    // True while a change within one stamp step could have gone unseen.
    bool MayHaveChangedUnseen() const
    {
        return changed.tv_sec + kStampStepSeconds >= readAt.tv_sec;
    }
    void Keep(const std::string& file, const struct stat& info, const timespec& at)
    {
        valid = true;
        path = file;
        device = info.st_dev;
        inode = info.st_ino;
        size = info.st_size;
        modified = info.st_mtim;
        changed = info.st_ctim;
        readAt = at;
    }
};

ReadHive& ReadHiveOf(HKEY hive)
{
    static ReadHive machine;
    static ReadHive user;
    return hive == HKEY_LOCAL_MACHINE ? machine : user;
}

bool MakeFolders(const std::string& folder)
{
    std::string partial;
    std::stringstream parts(folder);
    std::string part;
    if (!folder.empty() && folder[0] == '/')
        partial = "/";
    while (std::getline(parts, part, '/'))
    {
        if (part.empty())
            continue;
        partial += part + "/";
        if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}
} // namespace

std::string HiveFile(HKEY hive)
{
    const std::string folder = ToUtf8(GetRegistryFolder().Str());
    return folder + (hive == HKEY_LOCAL_MACHINE ? "/HKEY_LOCAL_MACHINE.reg" : "/HKEY_CURRENT_USER.reg");
}

// The hive as its file stands now: read again only when the file is not the one read last.
const Hive& LoadHive(HKEY hive)
{
    static const Hive missing;
    static const Hive unreadable = []
    {
        Hive h;
        h.exists = true;
        h.readable = false;
        return h;
    }();
    ReadHive& kept = ReadHiveOf(hive);
    const std::string path = HiveFile(hive);
    timespec now = {};
    clock_gettime(CLOCK_REALTIME, &now);
    // Looked at before it is read: a change after this is seen by the next call.
    struct stat info = {};
    if (::stat(path.c_str(), &info) != 0)
    {
        kept.valid = false;
        return missing;
    }
    const bool same = kept.IsFile(path, info);
    if (same && !kept.MayHaveChangedUnseen())
        return kept.hive;
    std::string bytes;
    if (!ReadWholeFile(path, info, bytes))
    {
        kept.valid = false;
        return unreadable;
    }
    if (!same || bytes != kept.bytes)
    {
        kept.hive = ParseHive(bytes);
        kept.bytes = std::move(bytes);
    }
    kept.Keep(path, info, now);
    return kept.hive;
}

bool SaveHive(HKEY hive, const Hive& data)
{
    if (!MakeFolders(ToUtf8(GetRegistryFolder().Str())))
        return false;
    // Whatever the write's outcome, the next call reads the file as it then stands.
    ReadHiveOf(hive).valid = false;
    return WriteFileAtomically(FromUtf8(HiveFile(hive)), HiveBytes(data));
}
} // namespace registry
