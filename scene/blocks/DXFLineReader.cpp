/*
 * Reads an ASCII DXF file as pairs of a group code line and a value line, and parses numbers and
 * face records out of them. Bytes come in chunks through NextByte, ReadDXFLine makes trimmed lines
 * of them and ReadPair joins two lines. ReadEntityPair holds back the code-0 pair that opens the
 * next entity, so a record can be read to its end and the following ReadPair still gets that pair.
 * A small list counts the kinds of records left out.
 */
#include "blocks/DXFLineReader.h"

#include "archive/EngineHeaders.h"

#include <charconv>
#include <cmath>
#include <cwchar>

namespace
{
constexpr std::size_t kChunk = 64 * 1024;
constexpr double kMaxCoordinate = 1e12;

std::string_view WithoutPlus(std::string_view text)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    return text;
}
} // namespace

CDXFLineReader::CDXFLineReader(irr::io::IReadFile* file) : m_pFile(file), m_buffer(new char[kChunk])
{
    m_bEnd = file == nullptr;
}

int CDXFLineReader::NextByte()
{
    if (m_nNext == m_nFilled)
    {
        if (m_bEnd)
            return -1;
        const irr::s32 got = m_pFile->read(m_buffer.get(), kChunk);
        if (got <= 0)
        {
            m_bEnd = true;
            return -1;
        }
        m_nFilled = static_cast<std::size_t>(got);
        m_nNext = 0;
    }
    // Without the cast a byte of 255 could come out as -1 and pass for the end of the file.
    return static_cast<unsigned char>(m_buffer[m_nNext++]);
}

bool CDXFLineReader::ReadDXFLine(std::string& line)
{
    line.clear();
    int c = NextByte();
    if (c < 0)
        return false;
    while (c >= 0 && c != '\n' && c != '\r')
    {
        // The rest of an overlong line is read but not kept, so the next line still starts in the
        // right place.
        if (line.size() < kMaxDXFLine)
            line.push_back(static_cast<char>(c));
        c = NextByte();
    }
    // CR LF is one line end; the byte after a lone CR starts the next line.
    if (c == '\r' && NextByte() != '\n' && !m_bEnd)
        --m_nNext;
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos)
    {
        // A blank line counts as a line, for instance an empty value; skipping it would pair every
        // later code with the wrong line.
        line.clear();
        return true;
    }
    line.erase(0, first);
    while (line.back() == ' ' || line.back() == '\t')
        line.pop_back();
    return true;
}

bool CDXFLineReader::ReadPair(std::string& code, std::string& value)
{
    if (m_bPending)
    {
        m_bPending = false;
        code.swap(m_pendingCode);
        value.swap(m_pendingValue);
        return true;
    }
    if (ReadDXFLine(code) && ReadDXFLine(value))
        return true;
    m_bPairCut = true;
    return false;
}

bool CDXFLineReader::ReadEntityPair(std::string& code, std::string& value)
{
    if (!ReadPair(code, value))
        return false;
    if (code != "0")
        return true;
    // The caller's strings are left with old contents, not with this pair. Until ReadPair takes
    // the pair, further calls meet it again and return false.
    m_bPending = true;
    m_pendingCode.swap(code);
    m_pendingValue.swap(value);
    return false;
}

bool ParseDXFNumber(std::string_view text, double& value)
{
    text = WithoutPlus(text);
    double parsed = 0.0;
    // from_chars accepts no leading plus, hence WithoutPlus, and stops at the first character it
    // cannot use: "12.5mm" leaves end before the text's end and is refused. On failure value keeps
    // what it held.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return false;
    // from_chars also accepts "inf" and "nan", which are no coordinates.
    if (!std::isfinite(parsed) || std::fabs(parsed) > kMaxCoordinate)
        return false;
    value = parsed;
    return true;
}

bool ParseDXFInteger(std::string_view text, std::int64_t& value)
{
    text = WithoutPlus(text);
    std::int64_t parsed = 0;
    // "4.0" is refused because parsing stops at the point, and a number too large for 64 bits
    // because error is set.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return false;
    value = parsed;
    return true;
}

bool ReadDXFFace(CDXFLineReader& reader, std::string& layer, double corners[4][3])
{
    bool have[4][3] = {};
    bool numbers = true, haveLayer = false;
    std::string code, value;
    layer.clear();
    while (reader.ReadEntityPair(code, value))
    {
        if (code == "8")
        {
            layer = value;
            haveLayer = true;
        }
        // "1x", "2x", "3x" are the x, y and z of corner x (0 to 3).
        else if (code.size() == 2 && code[0] >= '1' && code[0] <= '3' && code[1] >= '0' &&
                 code[1] <= '3')
        {
            // Code "21" gives axis 1 and corner 1, the y of the second corner.
            const int axis = code[0] - '1', corner = code[1] - '0';
            have[corner][axis] = ParseDXFNumber(value, corners[corner][axis]);
            numbers = numbers && have[corner][axis];
        }
    }
    if (reader.AtEnd() || !haveLayer || !numbers)
        return false;
    for (int corner = 0; corner < 3; ++corner)
    {
        if (!have[corner][0] || !have[corner][1] || !have[corner][2])
            return false;
    }
    // No fourth corner at all makes a triangle, stored with its third corner repeated; one or two
    // of its three coordinates make the face invalid.
    const int fourth = have[3][0] + have[3][1] + have[3][2];
    if (fourth == 0)
    {
        for (int axis = 0; axis < 3; ++axis)
            corners[3][axis] = corners[2][axis];
    }
    return fourth == 0 || fourth == 3;
}

bool IsBinaryDXFStart(const std::string& firstLine)
{
    // Searching back from position 0 can match only at the very start of the line.
    return firstLine.rfind("AutoCAD Binary DXF", 0) == 0;
}

void CDXFDropList::Add(const wchar_t* what)
{
    for (auto& [kind, count] : m_kinds)
    {
        // The texts are compared, not the pointers, so equal wording from different places shares
        // one count.
        if (std::wcscmp(kind, what) == 0)
        {
            ++count;
            return;
        }
    }
    m_kinds.emplace_back(what, 1);
}

void CDXFDropList::GetLines(CStringArray& lines) const
{
    lines.RemoveAll();
    for (const auto& [kind, count] : m_kinds)
    {
        CString line;
        line.Format(L"%ls: %zu", kind, count);
        lines.Add(line);
    }
}
