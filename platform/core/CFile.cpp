/*
 * Keeps one POSIX file descriptor in m_fd, which is -1 while nothing is open. Open turns path and
 * flags into an ::open call; reading, writing, positioning and length calls pass CheckOpen first,
 * so they throw instead of handing -1 to the system. Failures end in ThrowFor, which builds the
 * message from operation, path and an errno value, while Open returns false and leaves the reason
 * in errno. Remove and Rename need no object and work on paths alone.
 */
#include "CFile.h"

#include "Paths.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFile, CObject)

namespace
{

// The error code comes in by value, so the string conversions made here cannot change it before
// strerror reads it.
[[noreturn]] void ThrowFor(const char* operation, const CString& path, int error)
{
    throw CFileException(std::string(operation) + " failed for \"" + ToUtf8(path.Str()) +
                         "\": " + std::strerror(error));
}

int AccessFlags(unsigned openFlags)
{
    // modeRead is 0 and cannot be tested as a bit, so it is what remains when neither write flag
    // is set. With both set, read-write wins.
    if (openFlags & CFile::modeReadWrite)
        return O_RDWR;
    if (openFlags & CFile::modeWrite)
        return O_WRONLY;
    return O_RDONLY;
}

bool SameFile(const CString& a, const CString& b)
{
    struct stat sa, sb;
    // Device and inode together identify a file whatever its spelling. lstat looks at a symbolic
    // link itself, so a link and its target count as two files.
    return ::lstat(ToUtf8(a.Str()).c_str(), &sa) == 0 &&
           ::lstat(ToUtf8(b.Str()).c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

} // namespace

CFile::CFile() = default;

CFile::CFile(const CString& path, unsigned openFlags)
{
    if (!Open(path, openFlags))
        ThrowFor("Open", path, errno ? errno : ENOENT);
}

CFile::~CFile()
{
    // Calls ::close directly because Close can throw, which a destructor must not do.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CFile::Open(const CString& path, unsigned openFlags)
{
    // The earlier file is closed before the new path is looked at, so it stays closed even when
    // this Open fails. m_strFilePath then still holds the earlier path.
    Abort();
    const bool create = (openFlags & modeCreate) != 0;
    const CString real = create ? ResolvePathForWriting(path) : FindPathNoCase(path);
    if (real.IsEmpty())
    {
        // No system call need have failed here, so errno is set by hand for the constructor, which
        // puts it into its exception.
        errno = ENOENT;
        return false;
    }
    int flags = AccessFlags(openFlags) | O_CLOEXEC;
    if (create)
        flags |= O_CREAT | ((openFlags & modeNoTruncate) ? 0 : O_TRUNC);
    const std::string native = ToUtf8(real.Str());
    int fd;
    do
        fd = ::open(native.c_str(), flags, 0666);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    // A folder opens for reading here, but it is not a file.
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode))
    {
        ::close(fd);
        // Set after ::close, which may change errno itself.
        errno = EISDIR;
        return false;
    }
    m_fd = fd;
    m_strFilePath = path;
    return true;
}

unsigned CFile::Read(void* buffer, unsigned count)
{
    CheckOpen();
    auto* bytes = static_cast<char*>(buffer);
    unsigned done = 0;
    while (done < count)
    {
        // The system may deliver less than asked for. With count 10 and a first result of 4, the
        // next round asks for 6 bytes at offset 4; only a result of 0 ends the loop early.
        const ssize_t n = ::read(m_fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowError("Read");
        if (n == 0)
            break;
        done += static_cast<unsigned>(n);
    }
    return done;
}

void CFile::Write(const void* buffer, unsigned count)
{
    CheckOpen();
    const auto* bytes = static_cast<const char*>(buffer);
    unsigned done = 0;
    while (done < count)
    {
        const ssize_t n = ::write(m_fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        // At least one byte is still to be written here, so 0 means no progress and is treated as
        // a failure rather than retried forever.
        if (n <= 0)
            ThrowError("Write");
        done += static_cast<unsigned>(n);
    }
}

unsigned long long CFile::Seek(long long offset, unsigned from)
{
    CheckOpen();
    // Any value other than end and current counts from the start of the file.
    const int whence = from == end ? SEEK_END : from == current ? SEEK_CUR : SEEK_SET;
    const off_t position = ::lseek(m_fd, static_cast<off_t>(offset), whence);
    if (position < 0)
        ThrowError("Seek");
    return static_cast<unsigned long long>(position);
}

unsigned long long CFile::GetLength() const
{
    CheckOpen();
    struct stat st;
    if (::fstat(m_fd, &st) != 0)
        ThrowError("GetLength");
    return static_cast<unsigned long long>(st.st_size);
}

void CFile::SetLength(unsigned long long length)
{
    CheckOpen();
    // The position does not move, even when it now lies past the end; CMemFile::SetLength pulls it
    // back instead.
    if (::ftruncate(m_fd, static_cast<off_t>(length)) != 0)
        ThrowError("SetLength");
}

unsigned long long CFile::GetPosition() const
{
    CheckOpen();
    const off_t position = ::lseek(m_fd, 0, SEEK_CUR);
    if (position < 0)
        ThrowError("GetPosition");
    return static_cast<unsigned long long>(position);
}

void CFile::Flush()
{
    CheckOpen();
    // Pipes and some special files cannot be synchronised; there is nothing held for them.
    if (::fsync(m_fd) != 0 && errno != EINVAL && errno != EROFS)
        ThrowError("Flush");
}

void CFile::Close()
{
    if (m_fd < 0)
        return;
    // m_fd is cleared before the close, so when this throws the object already counts as closed
    // and the destructor leaves the descriptor alone.
    const int fd = m_fd;
    m_fd = -1;
    // Some file systems report a failed write only here; after close the descriptor is gone
    // whatever the result, so it is never closed twice.
    if (::close(fd) != 0 && errno != EINTR)
        ThrowFor("Close", m_strFilePath, errno);
}

void CFile::Abort()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    m_fd = -1;
}

CString CFile::GetFileName() const
{
    const std::wstring& path = m_strFilePath.Str();
    const size_t slash = path.find_last_of(L"/\\");
    return slash == std::wstring::npos ? m_strFilePath : CString(path.substr(slash + 1));
}

CString CFile::GetFileTitle() const
{
    CString name = GetFileName();
    // Only the last dot counts: "a.tar.gz" gives "a.tar". A dot at index 0 starts no extension, so
    // ".profile" stays whole.
    const int dot = name.ReverseFind(L'.');
    return dot > 0 ? name.Left(dot) : name;
}

void CFile::Remove(const CString& path)
{
    const CString real = FindPathNoCase(path);
    if (real.IsEmpty())
        ThrowFor("Remove", path, ENOENT);
    if (std::remove(ToUtf8(real.Str()).c_str()) != 0)
        ThrowFor("Remove", path, errno);
}

void CFile::Rename(const CString& oldPath, const CString& newPath)
{
    const CString from = FindPathNoCase(oldPath);
    if (from.IsEmpty())
        ThrowFor("Rename", oldPath, ENOENT);
    // Like the system it stands in for, a rename never replaces another file; changing only the
    // case of a name is allowed.
    const CString existing = FindPathNoCase(newPath);
    if (!existing.IsEmpty() && !SameFile(existing, from))
        ThrowFor("Rename", newPath, EEXIST);
    // The target is built from the new spelling and not from existing: when "Data.xml" becomes
    // "data.xml", existing may be "Data.xml" itself, and renaming to that would change nothing.
    const CString to = ResolveFolderNoCase(newPath);
    if (to.IsEmpty())
        ThrowFor("Rename", newPath, ENOENT);
    if (std::rename(ToUtf8(from.Str()).c_str(), ToUtf8(to.Str()).c_str()) != 0)
        ThrowFor("Rename", oldPath, errno);
}

void CFile::ThrowError(const char* operation) const
{
    // Reads errno, so call it straight after the failed system call, with nothing in between that
    // could change it.
    ThrowFor(operation, m_strFilePath, errno);
}

void CFile::CheckOpen() const
{
    if (m_fd < 0)
        ThrowFor("Access", m_strFilePath, EBADF);
}
