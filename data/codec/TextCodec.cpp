#include "codec/TextCodec.h"

#include "settings/Settings.h"

#include <array>
#include <cstring>
#include <utility>

namespace
{
constexpr std::size_t kGroupsPerLine = 19; // 76 characters
constexpr std::uint8_t kPad = 64;          // "=" in the reverse table
constexpr std::uint8_t kSkip = 0xFF;       // bytes the decoder steps over
constexpr std::uint8_t kEnd = 0xFE;        // the zero byte that ends the text

// The base alphabet, scrambled: entry i holds the character of position (29 * i) mod 64
// XOR-ed with (0xA7 + 13 * i). Changing it makes every encoded file unreadable.
constexpr std::array<std::uint8_t, 64> kStoredTable = {
    0xD7, 0xF3, 0xB5, 0x94, 0x94, 0xA1, 0xB1, 0x6B, 0x43, 0x57, 0x79, 0x44, 0x25, 0x27, 0x32, 0x19,
    0x4E, 0xE5, 0xD2, 0xE8, 0xEE, 0xC1, 0x94, 0xE2, 0xEC, 0xA2, 0xD6, 0x54, 0x44, 0x42, 0x1C, 0x5F,
    0x2F, 0x2E, 0x06, 0x59, 0x15, 0xDC, 0xF1, 0xDA, 0xC5, 0xF1, 0xAA, 0xE0, 0xA9, 0xC2, 0xAB, 0x7B,
    0x7A, 0x51, 0x04, 0x06, 0x1E, 0x33, 0x09, 0x2A, 0x4B, 0xCE, 0xCA, 0xEE, 0xEA, 0x86, 0xE6, 0x9B};

struct SCodecTables
{
    std::array<char, 64> alphabet{};
    std::array<std::uint8_t, 256> reverse{};
};

SCodecTables& Tables()
{
    static SCodecTables tables = []
    {
        SCodecTables initial;
        initial.reverse.fill(kSkip);
        initial.reverse[0] = kEnd;
        return initial;
    }();
    return tables;
}

// A fixed, portable generator: the shuffle must come out the same on every machine.
std::uint32_t NextXorShift(std::uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}
} // namespace

void PrepareCodec(std::int32_t subProduct)
{
    SCodecTables& tables = Tables();
    for (std::size_t i = 0; i < kStoredTable.size(); ++i)
        tables.alphabet[(i * 29) % 64] =
            static_cast<char>(kStoredTable[i] ^ static_cast<std::uint8_t>(0xA7 + 13 * i));

    // Every other "SubProduct" shuffles the base alphabet with a seed of its own.
    if (subProduct != 0)
    {
        std::uint32_t state = static_cast<std::uint32_t>(subProduct) * 0x9E3779B9u ^ 0x6A09E667u;
        if (state == 0)
            state = 1;
        for (std::size_t i = tables.alphabet.size() - 1; i > 0; --i)
            std::swap(tables.alphabet[i], tables.alphabet[NextXorShift(state) % (i + 1)]);
    }

    tables.reverse.fill(kSkip);
    tables.reverse[0] = kEnd;
    tables.reverse[static_cast<std::uint8_t>('=')] = kPad;
    for (std::size_t i = 0; i < tables.alphabet.size(); ++i)
        tables.reverse[static_cast<std::uint8_t>(tables.alphabet[i])] =
            static_cast<std::uint8_t>(i);
}

void PrepareCodec()
{
    PrepareCodec(g_nSubProduct);
}

std::string_view GetCodecAlphabet()
{
    const SCodecTables& tables = Tables();
    return std::string_view(tables.alphabet.data(), tables.alphabet.size());
}

std::size_t GetEncodedLength(std::size_t count)
{
    const std::size_t fullGroups = count / 3;
    const std::size_t shortGroup = count % 3 != 0 ? 1 : 0;
    return 4 * (fullGroups + shortGroup) + 2 * (fullGroups / kGroupsPerLine);
}

std::size_t AllocEncodeBuffer(std::size_t count, std::vector<char>& buffer)
{
    buffer.assign(GetEncodedLength(count) + 1, '\0');
    return buffer.size();
}

void EncodeText(char* out, const std::uint8_t* bytes, std::size_t count)
{
    const char* alphabet = Tables().alphabet.data();
    std::size_t groupsInLine = 0;
    std::size_t i = 0;
    for (; i + 3 <= count; i += 3)
    {
        const std::uint32_t b =
            (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
        *out++ = alphabet[b >> 18];
        *out++ = alphabet[(b >> 12) & 63];
        *out++ = alphabet[(b >> 6) & 63];
        *out++ = alphabet[b & 63];
        // A full group that completes a line is followed by CR LF, even the last one.
        if (++groupsInLine == kGroupsPerLine)
        {
            *out++ = '\r';
            *out++ = '\n';
            groupsInLine = 0;
        }
    }
    const std::size_t rest = count - i;
    if (rest != 0)
    {
        const std::uint32_t b0 = bytes[i];
        const std::uint32_t b1 = rest == 2 ? bytes[i + 1] : 0;
        *out++ = alphabet[b0 >> 2];
        *out++ = alphabet[((b0 & 3) << 4) | (b1 >> 4)];
        *out++ = rest == 2 ? alphabet[(b1 & 15) << 2] : '=';
        *out++ = '=';
    }
    *out = '\0';
}

std::size_t GetDecodedLength(const char* text)
{
    // Counts only what the decoder collects, so a text ending in stray "=" cannot make the
    // bound smaller than the output.
    const std::array<std::uint8_t, 256>& reverse = Tables().reverse;
    std::size_t collected = 0;
    for (const auto* p = reinterpret_cast<const std::uint8_t*>(text); *p != 0; ++p)
    {
        if (reverse[*p] <= kPad)
            ++collected;
    }
    return collected / 4 * 3;
}

std::size_t CTextDecoder::Decode(const char* text, std::size_t size, std::uint8_t* out)
{
    if (m_finished)
        return 0;
    const std::uint8_t* reverse = Tables().reverse.data();
    const auto* p = reinterpret_cast<const std::uint8_t*>(text);
    const std::uint8_t* const end = p + size;
    std::uint8_t* const start = out;
    // Worked on in locals: the output bytes could otherwise alias the members.
    std::uint8_t values[4] = {m_values[0], m_values[1], m_values[2], m_values[3]};
    bool padded[4] = {m_padded[0], m_padded[1], m_padded[2], m_padded[3]};
    int collected = m_collected;
    for (;;)
    {
        // Whole groups of alphabet characters, the common case, in one step each.
        while (collected == 0 && end - p >= 4)
        {
            const std::uint8_t v0 = reverse[p[0]];
            if (v0 >= kPad)
                break;
            const std::uint8_t v1 = reverse[p[1]];
            if (v1 >= kPad)
                break;
            const std::uint8_t v2 = reverse[p[2]];
            if (v2 >= kPad)
                break;
            const std::uint8_t v3 = reverse[p[3]];
            if (v3 >= kPad)
                break;
            *out++ = static_cast<std::uint8_t>((v0 << 2) | (v1 >> 4));
            *out++ = static_cast<std::uint8_t>((v1 << 4) | (v2 >> 2));
            *out++ = static_cast<std::uint8_t>((v2 << 6) | v3);
            p += 4;
        }
        if (p == end)
            break;
        const std::uint8_t v = reverse[*p++];
        if (v == kEnd)
        {
            m_finished = true;
            break;
        }
        if (v == kSkip)
            continue;
        padded[collected] = v == kPad;
        values[collected] = v == kPad ? 0 : v;
        if (++collected < 4)
            continue;
        collected = 0;
        *out++ = static_cast<std::uint8_t>((values[0] << 2) | (values[1] >> 4));
        if (padded[2] && padded[3])
            continue;
        *out++ = static_cast<std::uint8_t>((values[1] << 4) | (values[2] >> 2));
        if (padded[3])
            continue;
        *out++ = static_cast<std::uint8_t>((values[2] << 6) | values[3]);
    }
    for (int i = 0; i < 4; ++i)
    {
        m_values[i] = values[i];
        m_padded[i] = padded[i];
    }
    m_collected = collected;
    return static_cast<std::size_t>(out - start);
}

std::size_t DecodeText(const char* text, std::uint8_t* out)
{
    CTextDecoder decoder;
    return decoder.Decode(text, std::strlen(text), out);
}

std::string EncodeBytes(std::string_view bytes)
{
    // Encoded straight into the string; the terminating zero EncodeText writes lands on the
    // string's own.
    std::string text(GetEncodedLength(bytes.size()), '\0');
    EncodeText(text.data(), reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return text;
}

std::string DecodeBytes(std::string_view text)
{
    // Every 4 characters collected give at most 3 bytes; a little room is kept after the
    // bound, so a caller may put a short mark before the result without moving it elsewhere.
    constexpr std::size_t kSpare = 4;
    std::string bytes;
    bytes.reserve(text.size() / 4 * 3 + kSpare);
    bytes.resize(text.size() / 4 * 3);
    CTextDecoder decoder;
    bytes.resize(
        decoder.Decode(text.data(), text.size(), reinterpret_cast<std::uint8_t*>(bytes.data())));
    return bytes;
}

std::string EncodeWithTrailingZero(std::string_view prefix, std::string_view bytes)
{
    // The bytes up to a whole number of lines are encoded in place; the rest and the zero byte
    // (at most one line) go through a small buffer, so the line breaks fall as for one text.
    constexpr std::size_t kLineBytes = kGroupsPerLine * 3;
    const std::size_t head = bytes.size() / kLineBytes * kLineBytes;
    std::uint8_t tail[kLineBytes];
    const std::size_t tailSize = bytes.size() - head + 1;
    std::memcpy(tail, bytes.data() + head, tailSize - 1);
    tail[tailSize - 1] = 0;

    std::string text(prefix.size() + GetEncodedLength(bytes.size() + 1), '\0');
    std::memcpy(text.data(), prefix.data(), prefix.size());
    char* out = text.data() + prefix.size();
    EncodeText(out, reinterpret_cast<const std::uint8_t*>(bytes.data()), head);
    EncodeText(out + GetEncodedLength(head), tail, tailSize);
    return text;
}
