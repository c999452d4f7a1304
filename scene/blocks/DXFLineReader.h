// Reading an ASCII DXF file: lines, group-code pairs and numbers.
//
// A DXF file is a sequence of pairs of lines, a group code ("10") and its value, read strictly
// in pairs: a value line may hold any text or none (an empty layer name, an empty code-1000
// value), so a blank line is a value like any other and never passed over. Lines end with LF,
// CR LF or CR and are trimmed of blanks and tabs. A keyword ("3DFACE", "EOF", "TABLE") is one
// only as the value of a code-0 pair, which starts an entity; the same word as any other
// value (a TEXT reading "EOF") is just text. Every read is bounded by the file: each line read
// consumes at least one byte, a line longer than kMaxDXFLine keeps only its start, and at the
// end of the file every read fails, so no loop over pairs can run past it.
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

    // The next line, empty or not; false (and an empty line) at the end of the file.
    bool ReadDXFLine(std::string& line);
    // One group code and its value; false when the file ends before both were read.
    bool ReadPair(std::string& code, std::string& value);
    // The next pair of the entity being read: false at the code-0 pair that starts the next
    // entity, which is left for the next ReadPair, and false at the end of the file.
    bool ReadEntityPair(std::string& code, std::string& value);
    // The name of the entity that ended the last ReadEntityPair (its code-0 value).
    const std::string& NextEntity() const { return m_pendingValue; }
    // True once a pair could not be read whole because the file ended.
    bool AtEnd() const { return m_bPairCut; }

private:
    // The next byte, or -1 at the end of the file.
    int NextByte();

    irr::io::IReadFile* m_pFile;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_nFilled = 0;
    std::size_t m_nNext = 0;
    bool m_bEnd = false;
    bool m_bPairCut = false;
    // A code-0 pair met by ReadEntityPair, handed out by the next ReadPair.
    bool m_bPending = false;
    std::string m_pendingCode, m_pendingValue;
};

// A 3D face record, read after its entity name up to the next entity (left for the caller's
// ReadPair): the layer (code "8") and the corners "10", "20", "30" to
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
