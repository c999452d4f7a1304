#include "AtomicFile.h"

#include "Paths.h"

#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// A long write hands what it has written to the disk in steps of this size, so the final
// flush does not wait for the whole file.
constexpr unsigned long long kWritebackStep = 8ull << 20;

// The permissions the new file gets: those of the file it replaces, else the usual ones rather
// than mkstemp's private 0600.
mode_t PermissionsFor(const std::string& target)
{
    struct stat st;
    if (::stat(target.c_str(), &st) == 0)
        return st.st_mode & 07777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

std::string FolderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

// Makes the rename itself durable; a folder that cannot be synchronised changes nothing.
void SyncFolderOf(const std::string& target)
{
    const std::string folder = FolderOf(target);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

// The temporary file is the target's name with this after it and six letters or digits
// (mkstemp's), so one left by a save that was killed can be told apart from the user's files.
constexpr std::string_view kTempMark = ".vlcr-save-";
// What earlier versions put after the name.
constexpr std::string_view kOldTempMark = ".tmp";
constexpr int kMaxLinks = 40;

std::string NameOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file a symbolic link finally points at (a link is kept and its target written); the
// path itself when it is no link. Empty for a loop of links.
std::string FollowLinks(std::string path)
{
    for (int i = 0; i < kMaxLinks; ++i)
    {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        std::string target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0)
            return path;
        target.resize(static_cast<size_t>(n));
        path = !target.empty() && target.front() == '/' ? target : FolderOf(path) + "/" + target;
    }
    return {};
}

bool IsTempSuffix(std::string_view rest, std::string_view mark)
{
    if (rest.size() != mark.size() + 6 || !rest.starts_with(mark))
        return false;
    for (const char ch : rest.substr(mark.size()))
        if (!((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9')))
            return false;
    return true;
}

// Removes the temporary files an interrupted save of target left beside it.
void RemoveLeftTemporaries(const std::string& target)
{
    const std::string folder = FolderOf(target);
    const std::string name = NameOf(target);
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    std::vector<std::string> left;
    while (const dirent* entry = ::readdir(dir))
    {
        const std::string_view entryName(entry->d_name);
        if (!entryName.starts_with(name))
            continue;
        const std::string_view rest = entryName.substr(name.size());
        if (IsTempSuffix(rest, kTempMark) || IsTempSuffix(rest, kOldTempMark))
            left.emplace_back(entryName);
    }
    ::closedir(dir);
    for (const std::string& entry : left)
    {
        const std::string path = folder + "/" + entry;
        struct stat st;
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            std::remove(path.c_str());
    }
}

} // namespace

bool IsReadOnlyFile(const CString& path)
{
    const std::string native = ToNativePath(path);
    struct stat st;
    if (native.empty() || ::stat(native.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    return (st.st_mode & 0222) == 0 || ::access(native.c_str(), W_OK) != 0;
}

CAtomicFileWriter::CAtomicFileWriter(const CString& path)
    // The name exactly as given: a file whose name differs only in case is another file.
    : m_target(FollowLinks(ToNativePath(path)))
{
    if (m_target.empty() || m_target.back() == '/')
        return;
    // A read-only file is not replaced behind the user's back.
    if (IsReadOnlyFile(FromUtf8(m_target)))
    {
        errno = EACCES;
        return;
    }
    m_temp = m_target + std::string(kTempMark) + "XXXXXX";
    m_fd = mkstemp(m_temp.data());
}

CAtomicFileWriter::~CAtomicFileWriter()
{
    Abandon();
}

void CAtomicFileWriter::Abandon()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    std::remove(m_temp.c_str());
    m_fd = -1;
    m_failed = true;
}

bool CAtomicFileWriter::Write(std::string_view bytes)
{
    if (m_fd < 0 || m_failed)
        return false;
    size_t done = 0;
    while (done < bytes.size())
    {
        const ssize_t n = ::write(m_fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            Abandon();
            return false;
        }
        done += static_cast<size_t>(n);
    }
    // Starts writing the pages out while the caller makes the next ones (a hint: an error here
    // shows in the flush at Commit).
    m_unsynced += bytes.size();
    if (m_unsynced >= kWritebackStep)
    {
        ::sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        m_unsynced = 0;
    }
    return true;
}

bool CAtomicFileWriter::Commit()
{
    if (m_fd < 0 || m_failed)
        return false;
    bool ok = fchmod(m_fd, PermissionsFor(m_target)) == 0;
    ok = ok && fsync(m_fd) == 0;
    ok = (::close(m_fd) == 0) && ok;
    m_fd = -1;
    ok = ok && std::rename(m_temp.c_str(), m_target.c_str()) == 0;
    if (!ok)
    {
        std::remove(m_temp.c_str());
        m_failed = true;
        return false;
    }
    SyncFolderOf(m_target);
    RemoveLeftTemporaries(m_target);
    return true;
}

bool WriteFileAtomically(const CString& path, std::string_view bytes)
{
    CAtomicFileWriter writer(path);
    return writer.Write(bytes) && writer.Commit();
}
