// The system's text codec: 4 characters for every 3 bytes over a 64-character alphabet of the
// system's own, "=" padding, CR LF after every 76 characters. The working alphabet is
// process-wide state of each deliverable, prepared from the deliverable's "SubProduct" setting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Prepares the working alphabet and its reverse table with the given "SubProduct". The same
// value gives the same alphabet in every deliverable, so a file written by one reads in all.
void PrepareCodec(std::int32_t subProduct);
// Prepares with the deliverable's own setting (g_nSubProduct). Every encoder and decoder of
// the system calls this first.
void PrepareCodec();
// The working alphabet as last prepared: 64 distinct characters.
std::string_view GetCodecAlphabet();

// Characters EncodeText writes for count bytes, without the terminating zero.
std::size_t GetEncodedLength(std::size_t count);
// Replaces buffer with a zeroed one large enough for EncodeText of count bytes and its
// terminating zero; returns its size.
std::size_t AllocEncodeBuffer(std::size_t count, std::vector<char>& buffer);
// Writes the codec's text of count bytes into out (GetEncodedLength(count) + 1 characters),
// zero-terminated.
void EncodeText(char* out, const std::uint8_t* bytes, std::size_t count);

// An upper bound of what DecodeText writes for the zero-terminated text.
std::size_t GetDecodedLength(const char* text);
// Decodes the text up to its first zero byte into out (GetDecodedLength(text) bytes at least);
// bytes outside the alphabet and "=" are skipped, and a group left incomplete at the end is
// dropped. Returns the number of bytes written.
std::size_t DecodeText(const char* text, std::uint8_t* out);

// Decodes a text handed over in pieces of any length, as DecodeText decodes the whole: an
// unfinished group at the end of one piece is completed by the next. Decode writes at most
// (size + 3) / 4 * 3 bytes; after the text's zero byte it writes nothing more.
class CTextDecoder
{
public:
    std::size_t Decode(const char* text, std::size_t size, std::uint8_t* out);
    // True once the zero byte that ends the text was met.
    bool IsFinished() const { return m_finished; }
    static constexpr std::size_t MaxOutput(std::size_t size) { return (size + 3) / 4 * 3; }

private:
    std::uint8_t m_values[4] = {};
    bool m_padded[4] = {};
    int m_collected = 0;
    bool m_finished = false;
};

// The same over strings with the working alphabet as prepared.
std::string EncodeBytes(std::string_view bytes);
// Stops at the end of the view or its first zero byte.
std::string DecodeBytes(std::string_view text);
// prefix, then the codec's text of the bytes followed by one zero byte, made in one string.
std::string EncodeWithTrailingZero(std::string_view prefix, std::string_view bytes);
