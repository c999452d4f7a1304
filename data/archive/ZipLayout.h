// The layout of a zip archive, checked before the engine mounts it.
//
// The engine's zip reader walks the local headers from the archive's first byte, each where the
// data of the one before ends, until a header's signature is missing. It trusts what it reads
// there: it takes the name's and the extra field's lengths as signed 16-bit numbers (a length of
// 0x8000 or more makes it allocate a negative size or step back, for ever), steps over the
// compressed size without looking, reads the central directory instead (through lengths that can
// loop) when a header has the data-descriptor flag, and allocates the size an entry declares
// when the entry is read. CheckZipLayout walks the archive as the engine does and refuses what
// would hurt it, and an archive whose central directory lists other entries than the walk
// reaches (a changed size would leave the files after it silently missing).
#pragma once

#include "CString.h"

#include <cstdint>
#include <string>
#include <vector>

// Why an archive is refused whole; None for one the engine may mount.
enum class EZipFault
{
    None,
    NotZip,             // missing, unreadable, or not starting with a local header
    LengthTopBit,       // a name or extra field length of 0x8000 or more
    HeaderPastEnd,      // a local header, its name or its extra field runs past the entries' end
    ZeroInName,         // a name holding a zero byte, which the engine would list cut short there
    DataDescriptor,     // flag bit 3: sizes given after the data
    Method,             // neither stored nor deflated
    SizeBeyondCap,      // a declared size above kMaxZipEntrySize
    StoredTooLarge,     // a stored entry declares more bytes than it holds
    BeyondRatio,        // a deflated entry declares more than its bytes can unpack to
    DataPastEnd,        // an entry's data runs past the entries' end in a whole archive
    DirectoryDisagrees, // the central directory lists other entries than the walk reaches
};

// Deflate gives at most 258 bytes for two bits of data, a ratio of 1032:1.
inline constexpr std::uint64_t kMaxDeflateRatio = 1032;
// No data file comes near this size: reading an entry allocates what it declares.
inline constexpr std::uint32_t kMaxZipEntrySize = 256u << 20;

// An entry where the walk finds it.
struct SZipEntry
{
    std::string name;         // as stored
    std::uint64_t header = 0; // where its local header starts
    std::uint64_t data = 0;   // where its data starts: the offset the engine lists for it
    std::uint32_t compressedSize = 0;
    std::uint32_t size = 0;   // declared size once unpacked
    std::uint16_t method = 0; // 0 stored, 8 deflated
    std::uint32_t crc = 0;    // the central directory's, when the archive is whole
    bool cutShort = false;    // its data runs past the end of an archive cut short
};

struct SZipLayout
{
    EZipFault fault = EZipFault::NotZip;
    // The archive has its end record and its central directory inside the file. An archive
    // without them (cut short) is walked alone: its last entry may run past its end.
    bool whole = false;
    // The entries in the order walked; empty when refused.
    std::vector<SZipEntry> entries;
};

// Walks the archive at path (its folder parts found without regard to case).
SZipLayout CheckZipLayout(const CString& path);
