// Small zip archives for the archive tests, written byte by byte with stored (uncompressed)
// entries, so the tests need no zip library of their own.
#pragma once

#include "BitmapBytes.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace test_zip
{
using Entries = std::vector<std::pair<std::string, std::string>>; // name in the archive, content

// The CRC-32 that zip files use, worked out bit by bit without a table: the register starts at all
// ones and is complemented at the end, so empty content gives 0.
inline std::uint32_t Crc32(const std::string& bytes)
{
    std::uint32_t crc = 0xFFFFFFFFu;
    // Read as unsigned: a signed byte of 0x80 or more would be sign-extended and flip the upper 24
    // bits of the register too.
    for (const unsigned char b : bytes)
    {
        crc ^= b;
        // 0 - 1 is all ones and 0 - 0 is zero, so the polynomial is mixed in only when the bit
        // shifted out is set.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Low byte first, as zip fields are stored; anything above 16 bits is dropped.
inline void Put16(std::string& out, std::uint32_t value)
{
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

inline void Put32(std::string& out, std::uint32_t value)
{
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// Each entry's local header, name and content go straight into the archive while its directory
// record gathers apart; the directory and the end record follow the last entry. No entries leave
// the end record alone.
inline std::string MakeZip(const Entries& entries)
{
    std::string zip;
    std::string directory;
    for (const auto& [name, content] : entries)
    {
        // Taken before the header is written, because the directory record must point at the
        // header's first byte. After "a.txt" holding "alpha" (30 + 5 + 5 bytes) the next entry's
        // offset is 40.
        const auto offset = static_cast<std::uint32_t>(zip.size());
        const std::uint32_t crc = Crc32(content);
        const auto size = static_cast<std::uint32_t>(content.size());
        const auto nameLength = static_cast<std::uint32_t>(name.size());
        Put32(zip, 0x04034B50);
        Put16(zip, 20);   // version needed
        Put16(zip, 0);    // flags
        Put16(zip, 0);    // stored
        Put16(zip, 0);    // time
        Put16(zip, 0x21); // date: 1 January 1980
        Put32(zip, crc);
        Put32(zip, size);
        Put32(zip, size);
        Put16(zip, nameLength);
        Put16(zip, 0);
        zip += name;
        zip += content;

        Put32(directory, 0x02014B50);
        Put16(directory, 20); // made by
        Put16(directory, 20); // needed
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0);
        Put16(directory, 0x21);
        Put32(directory, crc);
        Put32(directory, size);
        Put32(directory, size);
        Put16(directory, nameLength);
        Put16(directory, 0); // extra
        Put16(directory, 0); // comment
        Put16(directory, 0); // disk
        Put16(directory, 0); // internal attributes
        Put32(directory, 0); // external attributes
        Put32(directory, offset);
        directory += name;
    }
    // Taken before the directory is appended, as the end record needs its start.
    const auto directoryOffset = static_cast<std::uint32_t>(zip.size());
    zip += directory;
    Put32(zip, 0x06054B50);
    Put16(zip, 0);
    Put16(zip, 0);
    // Entries on this disk, then in all: the same number, as there is one disk.
    Put16(zip, static_cast<std::uint32_t>(entries.size()));
    Put16(zip, static_cast<std::uint32_t>(entries.size()));
    Put32(zip, static_cast<std::uint32_t>(directory.size()));
    Put32(zip, directoryOffset);
    Put16(zip, 0);
    return zip;
}

// Creates the folders on the way, so a name such as "data/seven.xml" works in an empty folder. The
// stream is a temporary, closed by the end of the statement, so the file can be read on return.
inline void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A 2 x 2 picture as a 24-bit BMP file.
inline std::string MakeBmp()
{
    const std::uint32_t rowBytes = 8; // 2 pixels of 3 bytes, padded to 4
    const std::uint32_t pixelBytes = rowBytes * 2;
    std::string bmp;
    bitmap_bytes::PutFileHeader(bmp, pixelBytes);
    bitmap_bytes::PutInfoHeader(bmp, {2, 2, 24, pixelBytes, 0, 2835});
    // The length is given because a plain literal would end at its first zero byte. Each row is
    // two pixels, blue byte first, and two bytes of padding: red and white, then blue and green.
    bmp += std::string("\x00\x00\xFF\xFF\xFF\xFF\x00\x00", 8);
    bmp += std::string("\xFF\x00\x00\x00\xFF\x00\x00\x00", 8);
    return bmp;
}
} // namespace test_zip
