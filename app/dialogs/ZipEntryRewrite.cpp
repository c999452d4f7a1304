/*
 * Rebuilds a zip archive in memory with one entry changed. RewriteZipEntry reads the whole file,
 * ReadDirectory lists the entries, and data and directory are then put together afresh in that
 * order, since a new length moves whatever follows it. An entry's central record is the master
 * copy: ChangeEntry writes the new method, checksum and sizes into it and LocalHeader copies them
 * from there, so the change has to come first. The file on disk is replaced as the last step.
 * WriteSheetNumbersShort is a separate pass over a sheet's text that can serve as the change.
 */
#include "ZipEntryRewrite.h"

#include "text/NumberText.h"

#include <zlib.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

namespace
{
// The records of a zip archive this reads and writes, with the sizes of their fixed parts.
constexpr std::uint32_t kLocalHeader = 0x04034b50, kCentralHeader = 0x02014b50,
                        kEndOfDirectory = 0x06054b50;
constexpr std::size_t kLocalSize = 30, kCentralSize = 46, kEndSize = 22;
// The general purpose flag of sizes given after the data instead of in the local header.
constexpr std::uint16_t kDataDescriptorFlag = 0x0008;
constexpr std::uint16_t kStored = 0, kDeflated = 8;

// Zip numbers are little-endian, so the loop starts at the highest byte: the bytes 50 4B 03 04
// give 0x04034b50. Nothing checks the range here: at + width must lie within bytes.
std::uint32_t Read(const std::string& bytes, std::size_t at, int width)
{
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

// The reverse of Read, low byte first. It overwrites bytes in place and does not lengthen them.
void Write(std::string& bytes, std::size_t at, int width, std::uint32_t value)
{
    for (int i = 0; i < width; ++i, value >>= 8)
        bytes[at + i] = static_cast<char>(value & 0xff);
}

// One entry as the central directory describes it.
struct SEntry
{
    std::string central; // its central directory record, name, extra field and comment
    std::string name;
    std::size_t local = 0; // where its local header starts
};

// Finds the end record, then walks the central directory it points to. The offset of the end
// record is left in end, because the caller copies that record.
bool ReadDirectory(const std::string& zip, std::vector<SEntry>& entries, std::size_t& end)
{
    if (zip.size() < kEndSize)
        return false;
    end = zip.size() - kEndSize;
    // The search runs backwards because a comment of variable length may follow the end record:
    // with a 5-byte comment the record lies 5 steps before the first place tried.
    while (Read(zip, end, 4) != kEndOfDirectory)
        if (end-- == 0)
            return false;
    const std::size_t count = Read(zip, end + 10, 2);
    std::size_t at = Read(zip, end + 16, 4);
    for (std::size_t i = 0; i < count; ++i)
    {
        // The fixed part must fit in before the end record, so the field reads below stay within
        // the file.
        if (at + kCentralSize > end || Read(zip, at, 4) != kCentralHeader)
            return false;
        // Name, extra field and comment follow the fixed part, their lengths at 28, 30 and 32: a
        // 24-byte name and nothing else gives 46 + 24 = 70.
        const std::size_t length = kCentralSize + Read(zip, at + 28, 2) +
                                   Read(zip, at + 30, 2) + Read(zip, at + 32, 2);
        SEntry entry;
        entry.central = zip.substr(at, length);
        entry.name = zip.substr(at + kCentralSize, Read(zip, at + 28, 2));
        entry.local = Read(zip, at + 42, 4);
        // Sizes and offsets of 0xFFFFFFFF stand for larger ones in a zip64 field.
        if (Read(zip, at + 20, 4) == 0xFFFFFFFF || entry.local == 0xFFFFFFFF ||
            entry.local + kLocalSize > zip.size() || Read(zip, entry.local, 4) != kLocalHeader)
            return false;
        entries.push_back(entry);
        at += length;
    }
    return true;
}

bool Inflate(const std::string& packed, std::size_t size, std::string& bytes)
{
    bytes.assign(size, '\0');
    z_stream stream{};
    // Negative window bits mean raw deflate data without zlib's header and checksum, which is how
    // a zip entry holds it.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return false;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.data()));
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = reinterpret_cast<Bytef*>(bytes.data());
    stream.avail_out = static_cast<uInt>(bytes.size());
    const int result = inflate(&stream, Z_FINISH);
    inflateEnd(&stream);
    // Data that unpacks to more or fewer bytes than the record says is refused.
    return result == Z_STREAM_END && stream.total_out == size;
}

bool Deflate(const std::string& bytes, std::string& packed)
{
    z_stream stream{};
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8,
                     Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // deflateBound gives the worst case, so a single call with Z_FINISH is enough; the text is cut
    // to the real length afterwards.
    packed.assign(deflateBound(&stream, static_cast<uLong>(bytes.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(packed.data());
    stream.avail_out = static_cast<uInt>(packed.size());
    const int result = deflate(&stream, Z_FINISH);
    packed.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

// The entry's data as stored, and its bytes when it is the one to change.
bool EntryData(const std::string& zip, const SEntry& entry, std::string& packed)
{
    // The name and extra field lengths come from the local header, whose extra field may differ
    // from the central one. The packed size comes from the central record, as the local one may be
    // zero when a data descriptor follows.
    const std::size_t start = entry.local + kLocalSize + Read(zip, entry.local + 26, 2) +
                              Read(zip, entry.local + 28, 2);
    const std::size_t size = Read(entry.central, 20, 4);
    if (start + size > zip.size())
        return false;
    packed = zip.substr(start, size);
    return true;
}

// The entry's local header, name and extra field as the archive has them, with the sizes of
// the central directory record in it (any data descriptor after the data is left out).
std::string LocalHeader(const std::string& zip, const SEntry& entry)
{
    const std::size_t length =
        kLocalSize + Read(zip, entry.local + 26, 2) + Read(zip, entry.local + 28, 2);
    std::string header = zip.substr(entry.local, length);
    Write(header, 6, 2, Read(entry.central, 8, 2) & ~kDataDescriptorFlag);
    Write(header, 8, 2, Read(entry.central, 10, 2));
    // Checksum, packed size and full size lie two bytes further on in the central record: local
    // 14, 18 and 22 are central 16, 20 and 24.
    for (const int field : {14, 18, 22})
        Write(header, field, 4, Read(entry.central, field + 2, 4));
    return header;
}

bool ChangeEntry(SEntry& entry, std::string& packed,
                 const std::function<std::string(const std::string&)>& change)
{
    const std::uint32_t method = Read(entry.central, 10, 2);
    std::string bytes;
    if (method == kStored)
        bytes = packed;
    else if (method != kDeflated || !Inflate(packed, Read(entry.central, 24, 4), bytes))
        return false;
    const std::string changed = change(bytes);
    if (!Deflate(changed, packed))
        return false;
    // A zip checksum covers the unpacked bytes, so it is taken of changed and not of packed.
    const uLong crc = crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(changed.data()),
                            static_cast<uInt>(changed.size()));
    // The method is written too, as an entry that was stored is deflated now.
    Write(entry.central, 10, 2, kDeflated);
    Write(entry.central, 16, 4, static_cast<std::uint32_t>(crc));
    Write(entry.central, 20, 4, static_cast<std::uint32_t>(packed.size()));
    Write(entry.central, 24, 4, static_cast<std::uint32_t>(changed.size()));
    return true;
}

bool ReadFile(const std::string& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that could not be opened has its fail bit set, which makes this false.
    return in.good() || in.eof();
}

// Written beside the archive, then put in its place: a failed write leaves it as it was.
bool ReplaceFile(const std::string& path, const std::string& bytes)
{
    const std::string temporary = path + ".rewrite";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Flushing before the test brings out an error such as a full disk, which buffered data
        // could hide until the stream closes.
        if (!out.flush())
        {
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error)
        std::filesystem::remove(temporary, error);
    return !error;
}
} // namespace

bool RewriteZipEntry(const std::string& archive, const std::string& entryName,
                     const std::function<std::string(const std::string&)>& change)
{
    std::string zip;
    std::vector<SEntry> entries;
    std::size_t end = 0;
    if (!ReadFile(archive, zip) || !ReadDirectory(zip, entries, end))
        return false;
    std::string written, directory;
    bool found = false;
    for (SEntry& entry : entries)
    {
        std::string packed;
        if (!EntryData(zip, entry, packed))
            return false;
        if (entry.name == entryName)
        {
            if (!ChangeEntry(entry, packed, change))
                return false;
            found = true;
        }
        // LocalHeader clears this flag and no descriptor is copied, so the record has to say the
        // same.
        Write(entry.central, 8, 2, Read(entry.central, 8, 2) & ~kDataDescriptorFlag);
        // The entry will start at the present end of written, so the offset is taken before the
        // append. The old offset stays in entry.local, where LocalHeader still needs it.
        Write(entry.central, 42, 4, static_cast<std::uint32_t>(written.size()));
        written += LocalHeader(zip, entry) + packed;
        directory += entry.central;
    }
    if (!found)
        return false;
    // The end record with any comment after it. Its entry counts stay as they are, since no entry
    // is added or dropped; the directory's size and its start, right after the data, are new.
    std::string tail = zip.substr(end);
    Write(tail, 12, 4, static_cast<std::uint32_t>(directory.size()));
    Write(tail, 16, 4, static_cast<std::uint32_t>(written.size()));
    return ReplaceFile(archive, written + directory + tail);
}

std::string WriteSheetNumbersShort(const std::string& sheet)
{
    std::string result;
    result.reserve(sheet.size());
    std::size_t at = 0;
    for (std::size_t cell = sheet.find("<c ", at); cell != std::string::npos;
         cell = sheet.find("<c ", at))
    {
        const std::size_t open = sheet.find('>', cell);
        if (open == std::string::npos)
            break;
        const std::size_t value = open + 1;
        const std::size_t close = sheet.find("</v>", value);
        // Text cells carry a type in their start tag and formula cells have the formula before the
        // value, so both fail this test and are copied as they are.
        const bool number = sheet.compare(value, 3, "<v>") == 0 && close != std::string::npos &&
                            sheet.substr(cell, open - cell).find(" t=\"") == std::string::npos;
        result.append(sheet, at, value - at);
        // Moving past the start tag even for a skipped cell keeps the next search from finding the
        // same cell again.
        at = value;
        if (!number)
            continue;
        // With the cell at 0 and a start tag of 10 characters, value is 10. A number of 17
        // characters puts close at 30, so the text is the 30 - 10 - 3 = 17 characters from 13 on,
        // and at ends at 34.
        const std::string text = sheet.substr(value + 3, close - value - 3);
        double parsed = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
        // A value that is not a number to its last character, or not finite, stays as written: at
        // still stands before it, so the next append copies it.
        if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed))
            continue;
        result += "<v>" + ToUtf8(NumberToString(parsed).Str()) + "</v>";
        at = close + 4;
    }
    result.append(sheet, at, std::string::npos);
    return result;
}
