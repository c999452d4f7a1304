#include "AtomicFile.h"

#include "Paths.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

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

// Makes the rename itself durable; a folder that cannot be synchronised changes nothing.
void SyncFolderOf(const std::string& target)
{
    const size_t slash = target.rfind('/');
    const std::string folder =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0)
    {
        ::fsync(fd);
        ::close(fd);
    }
}

} // namespace

CAtomicFileWriter::CAtomicFileWriter(const CString& path)
    // An existing file is replaced whatever the case of its name; a new one goes into the
    // folder as it is spelled on disk.
    : m_target(ToUtf8(ResolvePathForWriting(path).Str()))
{
    if (m_target.empty())
        return;
    m_temp = m_target + ".tmpXXXXXX";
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
    return true;
}

bool WriteFileAtomically(const CString& path, std::string_view bytes)
{
    CAtomicFileWriter writer(path);
    return writer.Write(bytes) && writer.Commit();
}
