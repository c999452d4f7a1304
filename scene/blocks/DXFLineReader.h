// Reading an ASCII DXF file: lines, group-code pairs and numbers.
//
// A DXF file is a sequence of pairs of lines, a group code ("10") and its value. The reader
// takes one line at a time, trimmed of blanks, tabs and line ends; blank lines are passed over.
// Every read is bounded by the file: each line read consumes at least one byte, a line longer
// than kMaxDXFLine keeps only its start, and at the end of the file every read fails, so no
// loop over lines can run past it.
#pragma once

#include "CString.h"
#include "Collections.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace irr::io
{
class IReadFile;
}

inline constexpr std::size_t kMaxDXFLine = 4096;

class CDXFLineReader
{
public:
    // Reads from the file's current position; the caller keeps the file alive meanwhile.
    explicit CDXFLineReader(irr::io::IReadFile* file);
    CDXFLineReader(const CDXFLineReader&) = delete;
    CDXFLineReader& operator=(const CDXFLineReader&) = delete;

    // The next line; false (and an empty line) at the end of the file.
    bool ReadDXFLine(std::string& line);
    // One group code and its value; false when the file ends before both were read.
    bool ReadPair(std::string& code, std::string& value);
    // Passes pairs until the group code `code` and returns true with that code read (its value
    // is the next line). A code "0" starts the next entity: the search stops there, false, with
    // that code read and its value (the entity's name) left for the caller. False at the end of
    // the file too.
    bool SkipToCode(std::string_view code);
    // True once a read has met the end of the file.
    bool AtEnd() const { return m_bEnd; }

private:
    // The next byte, or -1 at the end of the file.
    int NextByte();

    irr::io::IReadFile* m_pFile;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_nFilled = 0;
    std::size_t m_nNext = 0;
    bool m_bEnd = false;
    std::string m_scratch;
};

// A 3D face record, read after its entity name up to the code "0" of the next entity (left
// read, its value for the caller): the layer (code "8") and the corners "10", "20", "30" to
// "13", "23", "33", each taken by its code in whatever order the codes come. The first three
// corners must be complete; the fourth is complete or absent (then it is the third). False
// when the layer or a code is missing, a value is not a number, or the file ends inside the
// record; layer holds the layer whenever one was read.
bool ReadDXFFace(CDXFLineReader& reader, std::string& layer, double corners[4][3]);

// Binary DXF files open with this line (then a control-Z and a zero byte); they are not read.
bool IsBinaryDXFStart(const std::string& firstLine);
inline constexpr const wchar_t* kBinaryDXFFailure =
    L"The file is a binary DXF, which is not read; save it as an ASCII DXF.";

// What a reading left out, counted by kind in the order first met.
class CDXFDropList
{
public:
    void Add(const wchar_t* what);
    // One line per kind: "<what>: <count>".
    void GetLines(CStringArray& lines) const;

private:
    std::vector<std::pair<const wchar_t*, std::size_t>> m_kinds;
};

// Coordinates and sizes: a decimal number in the "C" conventions, the whole value. False for
// anything else, for values that are not finite and for magnitudes above 1e12, which no block
// holds and which would overflow the engine's float coordinates once scaled.
bool ParseDXFNumber(std::string_view text, double& value);
// Counts, flags and indices: a decimal integer, the whole value; false for anything else.
bool ParseDXFInteger(std::string_view text, std::int64_t& value);
