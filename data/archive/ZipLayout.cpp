#include "archive/ZipLayout.h"

#include "Paths.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace
{
constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50u;
constexpr std::uint32_t kDirectoryRecordSignature = 0x02014B50u;
constexpr std::uint32_t kEndRecordSignature = 0x06054B50u;
// Fixed parts: a local header 30 bytes, a directory record 46, the end record 22.
constexpr std::size_t kLocalHeader = 30;
constexpr std::size_t kDirectoryRecord = 46;
constexpr std::size_t kEndRecord = 22;
// The engine reads both lengths as signed 16-bit numbers.
constexpr std::uint32_t kLengthTopBit = 0x8000;
constexpr std::uint16_t kFlagDataDescriptor = 1u << 3;
constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;

std::uint32_t Little16(const std::string& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

std::uint32_t Little32(const std::string& bytes, std::size_t at)
{
    return Little16(bytes, at) | Little16(bytes, at + 2) << 16;
}

// The archive's file, read at offsets.
class CZipFile
{
public:
    explicit CZipFile(const CString& path)
    {
        const CString found = FindPathNoCase(path);
        const std::string name = ToNativePath(found.IsEmpty() ? path : found);
        struct stat info
        {
        };
        if (::stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
            return;
        m_fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
        m_size = m_fd < 0 ? 0 : static_cast<std::uint64_t>(info.st_size);
    }
    ~CZipFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CZipFile(const CZipFile&) = delete;
    CZipFile& operator=(const CZipFile&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    std::uint64_t Size() const { return m_size; }

    // Bytes from offset; false when fewer could be read.
    bool Read(std::uint64_t offset, std::size_t count, std::string& bytes) const
    {
        bytes.resize(count);
        std::size_t done = 0;
        while (done < count)
        {
            const ssize_t n =
                ::pread(m_fd, bytes.data() + done, count - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            done += static_cast<std::size_t>(n);
        }
        return true;
    }

private:
    int m_fd = -1;
    std::uint64_t m_size = 0;
};

// Where a whole archive's central directory lies, and its bytes.
struct SZipDirectory
{
    std::uint64_t offset = 0;
    std::uint32_t entries = 0;
    std::string bytes;
};

// True when the file has its end record (the last one whose comment reaches the file's end)
// and the central directory lies inside the file before it, starting with a record.
bool ReadDirectory(const CZipFile& file, SZipDirectory& directory)
{
    // The end record (signature, disk numbers, entry counts, directory size and offset,
    // comment length) is followed by a comment of at most 65535 bytes.
    const std::uint64_t tailSize = std::min<std::uint64_t>(file.Size(), kEndRecord + 0xFFFF);
    const std::uint64_t tailStart = file.Size() - tailSize;
    std::string tail;
    if (tailSize < kEndRecord || !file.Read(tailStart, static_cast<std::size_t>(tailSize), tail))
        return false;
    for (std::size_t at = tail.size() - kEndRecord + 1; at-- > 0;)
    {
        if (Little32(tail, at) != kEndRecordSignature ||
            at + kEndRecord + Little16(tail, at + 20) != tail.size())
            continue;
        const std::uint64_t end = tailStart + at;
        directory.entries = Little16(tail, at + 10);
        const std::uint64_t size = Little32(tail, at + 12);
        directory.offset = Little32(tail, at + 16);
        return directory.offset + size <= end &&
               file.Read(directory.offset, static_cast<std::size_t>(size), directory.bytes) &&
               (directory.entries == 0 ||
                (size >= 4 && Little32(directory.bytes, 0) == kDirectoryRecordSignature));
    }
    return false;
}

// The sizes an entry declares: reading it allocates them, so they must be possible.
EZipFault CheckDeclaredSizes(const SZipEntry& entry)
{
    if (entry.size > kMaxZipEntrySize || entry.compressedSize > kMaxZipEntrySize)
        return EZipFault::SizeBeyondCap;
    if (entry.method == kStored && entry.size > entry.compressedSize)
        return EZipFault::StoredTooLarge;
    if (entry.method == kDeflated && entry.size > entry.compressedSize * kMaxDeflateRatio)
        return EZipFault::BeyondRatio;
    return EZipFault::None;
}

// One local header at offset, read as the engine reads it; the entry's data must end by end
// (the directory's start in a whole archive), or, in an archive cut short, may run past it
// as the last entry.
EZipFault ReadLocalHeader(const CZipFile& file, std::uint64_t offset, std::uint64_t end, bool whole,
                          SZipEntry& entry)
{
    std::string header;
    if (offset + kLocalHeader > end || !file.Read(offset, kLocalHeader, header))
        return EZipFault::HeaderPastEnd;
    const std::uint16_t flags = static_cast<std::uint16_t>(Little16(header, 6));
    entry.method = static_cast<std::uint16_t>(Little16(header, 8));
    entry.compressedSize = Little32(header, 18);
    entry.size = Little32(header, 22);
    const std::uint32_t nameLength = Little16(header, 26);
    const std::uint32_t extraLength = Little16(header, 28);
    if (nameLength >= kLengthTopBit || extraLength >= kLengthTopBit)
        return EZipFault::LengthTopBit;
    entry.header = offset;
    entry.data = offset + kLocalHeader + nameLength + extraLength;
    if (entry.data > end || !file.Read(offset + kLocalHeader, nameLength, entry.name))
        return EZipFault::HeaderPastEnd;
    if (entry.name.find('\0') != std::string::npos)
        return EZipFault::ZeroInName;
    if (flags & kFlagDataDescriptor)
        return EZipFault::DataDescriptor;
    if (entry.method != kStored && entry.method != kDeflated)
        return EZipFault::Method;
    if (const EZipFault sizes = CheckDeclaredSizes(entry); sizes != EZipFault::None)
        return sizes;
    entry.cutShort = entry.data + entry.compressedSize > end;
    return entry.cutShort && whole ? EZipFault::DataPastEnd : EZipFault::None;
}

// The entries as the engine finds them: from the first byte, each header where the data
// before it ends, until a header's signature is missing.
EZipFault WalkLocalHeaders(const CZipFile& file, std::uint64_t end, bool whole,
                           std::vector<SZipEntry>& entries)
{
    std::string signature;
    for (std::uint64_t offset = 0;
         file.Read(offset, 4, signature) && Little32(signature, 0) == kLocalHeaderSignature;)
    {
        SZipEntry entry;
        if (const EZipFault fault = ReadLocalHeader(file, offset, end, whole, entry);
            fault != EZipFault::None)
            return fault;
        offset = entry.data + entry.compressedSize;
        entries.push_back(std::move(entry));
    }
    return entries.empty() ? EZipFault::NotZip : EZipFault::None;
}

// A directory record: the local header it points to and what it says of the entry.
struct SDirectoryRecord
{
    std::uint64_t header = 0;
    std::string name;
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint32_t compressedSize = 0;
    std::uint32_t size = 0;
};

// The records the end record counts, each inside the directory; false when they are not.
bool ReadDirectoryRecords(const SZipDirectory& directory, std::vector<SDirectoryRecord>& records)
{
    const std::string& bytes = directory.bytes;
    std::size_t at = 0;
    for (std::uint32_t i = 0; i < directory.entries; ++i)
    {
        if (at + kDirectoryRecord > bytes.size() ||
            Little32(bytes, at) != kDirectoryRecordSignature)
            return false;
        // The name, the extra field and the comment follow the fixed part.
        const std::size_t nameLength = Little16(bytes, at + 28);
        const std::size_t next = at + kDirectoryRecord + nameLength + Little16(bytes, at + 30) +
                                 Little16(bytes, at + 32);
        if (next > bytes.size())
            return false;
        records.push_back(
            {Little32(bytes, at + 42), bytes.substr(at + kDirectoryRecord, nameLength),
             static_cast<std::uint16_t>(Little16(bytes, at + 10)), Little32(bytes, at + 16),
             Little32(bytes, at + 20), Little32(bytes, at + 24)});
        at = next;
    }
    return true;
}

// Each record of the directory must be an entry the walk reached, each entry listed once, with
// the same name, method and sizes; the records give the entries their CRC-32.
EZipFault MatchDirectory(const SZipDirectory& directory, std::vector<SZipEntry>& entries)
{
    std::vector<SDirectoryRecord> records;
    if (!ReadDirectoryRecords(directory, records) || records.size() != entries.size())
        return EZipFault::DirectoryDisagrees;
    std::map<std::uint64_t, SZipEntry*> unmatched;
    for (SZipEntry& entry : entries)
        unmatched[entry.header] = &entry;
    for (const SDirectoryRecord& record : records)
    {
        const auto found = unmatched.find(record.header);
        if (found == unmatched.end())
            return EZipFault::DirectoryDisagrees;
        SZipEntry& entry = *found->second;
        if (entry.name != record.name || entry.method != record.method ||
            entry.compressedSize != record.compressedSize || entry.size != record.size)
            return EZipFault::DirectoryDisagrees;
        entry.crc = record.crc;
        unmatched.erase(found);
    }
    return EZipFault::None;
}
} // namespace

SZipLayout CheckZipLayout(const CString& path)
{
    SZipLayout layout;
    const CZipFile file(path);
    if (!file.IsOpen())
        return layout;
    SZipDirectory directory;
    layout.whole = ReadDirectory(file, directory);
    // In a whole archive the entries end where the directory starts.
    const std::uint64_t end = layout.whole ? directory.offset : file.Size();
    layout.fault = WalkLocalHeaders(file, end, layout.whole, layout.entries);
    if (layout.fault == EZipFault::None && layout.whole)
        layout.fault = MatchDirectory(directory, layout.entries);
    if (layout.fault != EZipFault::None)
        layout.entries.clear();
    return layout;
}
