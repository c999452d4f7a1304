#include "blocks/DXFLineReader.h"

#include "archive/EngineHeaders.h"

#include <charconv>
#include <cmath>

namespace
{
constexpr std::size_t kChunk = 64 * 1024;
constexpr double kMaxCoordinate = 1e12;

bool IsBlank(int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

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
    return static_cast<unsigned char>(m_buffer[m_nNext++]);
}

bool CDXFLineReader::ReadDXFLine(std::string& line)
{
    line.clear();
    int c = NextByte();
    while (c >= 0 && IsBlank(c))
        c = NextByte();
    if (c < 0)
        return false;
    while (c >= 0 && c != '\n' && c != '\r')
    {
        if (line.size() < kMaxDXFLine)
            line.push_back(static_cast<char>(c));
        c = NextByte();
    }
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
        line.pop_back();
    return true;
}

bool CDXFLineReader::ReadPair(std::string& code, std::string& value)
{
    return ReadDXFLine(code) && ReadDXFLine(value);
}

bool CDXFLineReader::SkipToCode(std::string_view code)
{
    std::string& line = m_scratch;
    while (ReadDXFLine(line))
    {
        if (line == code)
            return true;
        if (line == "0")
            return false;
        if (!ReadDXFLine(line))
            return false;
    }
    return false;
}

bool ParseDXFNumber(std::string_view text, double& value)
{
    text = WithoutPlus(text);
    double parsed = 0.0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return false;
    if (!std::isfinite(parsed) || std::fabs(parsed) > kMaxCoordinate)
        return false;
    value = parsed;
    return true;
}

bool ParseDXFInteger(std::string_view text, std::int64_t& value)
{
    text = WithoutPlus(text);
    std::int64_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return false;
    value = parsed;
    return true;
}

namespace
{
// The value of the code just read, as a number.
bool ReadNumberValue(CDXFLineReader& reader, double& value)
{
    std::string text;
    return reader.ReadDXFLine(text) && ParseDXFNumber(text, value);
}

bool ReadCodedNumber(CDXFLineReader& reader, std::string_view code, double& value)
{
    std::string line;
    return reader.ReadDXFLine(line) && line == code && ReadNumberValue(reader, value);
}
} // namespace

bool ReadDXFFaceCorners(CDXFLineReader& reader, double corners[4][3])
{
    static constexpr const char* kCodes[4][3] = {
        {"10", "20", "30"}, {"11", "21", "31"}, {"12", "22", "32"}, {"13", "23", "33"}};
    if (!reader.SkipToCode("10") || !ReadNumberValue(reader, corners[0][0]))
        return false;
    for (int corner = 0; corner < 3; ++corner)
    {
        for (int axis = corner == 0 ? 1 : 0; axis < 3; ++axis)
        {
            if (!ReadCodedNumber(reader, kCodes[corner][axis], corners[corner][axis]))
                return false;
        }
    }
    std::string code;
    if (!reader.ReadDXFLine(code))
        return false;
    if (code == "13")
    {
        if (!ReadNumberValue(reader, corners[3][0]) ||
            !ReadCodedNumber(reader, "23", corners[3][1]) ||
            !ReadCodedNumber(reader, "33", corners[3][2]))
            return false;
    }
    else
    {
        for (int axis = 0; axis < 3; ++axis)
            corners[3][axis] = corners[2][axis];
        if (code == "0")
            return true;
        std::string value;
        reader.ReadDXFLine(value);
    }
    reader.SkipToCode("0");
    return true;
}
