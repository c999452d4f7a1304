/*
 * Checks the text codec: six-bit groups written over a 64-character alphabet that is reordered by
 * SubProduct, with pads and a CR LF after each 76 characters. The prepared alphabet is state
 * shared by the encode and decode calls, so PrepareCodec has to run before them; the fixture
 * prepares 0 before each test and goes back to the setting's own afterwards. Expected texts are
 * written in the published alphabet and mapped to the working one, which keeps the bit layout
 * apart from the order of the characters.
 */
#include "codec/TextCodec.h"

#include "settings/Settings.h"
#include "settings/SettingsScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <set>

namespace
{
// A character's position is the six-bit value it stands for: A is 0, / is 63.
constexpr std::string_view kPublishedAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The published layout's text rewritten over the working alphabet.
std::string OverWorkingAlphabet(std::string_view published)
{
    std::string text;
    for (const char c : published)
    {
        const std::size_t index = kPublishedAlphabet.find(c);
        // Pads are not in the alphabet and stay as they are: "Zg==" becomes the working characters
        // at 25 and 32, then "==".
        text += index == std::string_view::npos ? c : GetCodecAlphabet()[index];
    }
    return text;
}

// A repeatable pattern: 11, 48, 85 and so on, modulo 256. As 37 is odd, all 256 values appear
// before one repeats, and the first zero byte is at index 145.
std::string Bytes(std::size_t count)
{
    std::string bytes(count, '\0');
    for (std::size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>(i * 37 + 11);
    return bytes;
}

class CodecTest : public ::testing::Test
{
protected:
    void SetUp() override { PrepareCodec(0); }
    void TearDown() override { PrepareCodec(); }
};

TEST_F(CodecTest, BitLayoutIsThePublishedOneOverTheWorkingAlphabet)
{
    struct SCase
    {
        const char* name;
        std::string_view bytes;
        std::string_view published;
    };
    // "f" is 0x66, bits 011001 10, which gives 25 and, filled up with zero bits, 32: Z and g. The
    // last row passes its length of 3 because a view built from the literal alone would end at the
    // zero byte.
    const SCase cases[] = {
        {"nothing", "", ""},
        {"one byte pads twice", "f", "Zg=="},
        {"two bytes pad once", "fo", "Zm8="},
        {"a full group", "foo", "Zm9v"},
        {"two full groups", "foobar", "Zm9vYmFy"},
        {"high bits and a zero byte", std::string_view("\xFF\x00\xFE", 3), "/wD+"},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EncodeBytes(c.bytes), OverWorkingAlphabet(c.published));
        EXPECT_EQ(DecodeBytes(OverWorkingAlphabet(c.published)), c.bytes);
    }
}

TEST_F(CodecTest, LinesBreakAfterNineteenFullGroups)
{
    struct SCase
    {
        const char* name;
        std::size_t count;
        std::size_t length;
        std::string_view tail; // the encoded text's last characters, "?" for any character
        std::size_t breakAt;   // where the first CR LF is, npos for none
    };
    constexpr std::size_t npos = std::string::npos;
    const SCase cases[] = {
        {"56 bytes: one line short of a group", 56, 76, "?=", npos},
        {"57 bytes: one full line and its CR LF", 57, 78, "?\r\n", 76},
        {"58 bytes: the line, CR LF, then a short group", 58, 82,
         "\r\n?"
         "?==",
         76},
        {"59 bytes: the line, CR LF, two bytes and one pad", 59, 82,
         "\r\n?"
         "?"
         "?=",
         76},
        {"114 bytes: two full lines, each with its CR LF", 114, 156, "?\r\n", 76},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string text = EncodeBytes(Bytes(c.count));
        EXPECT_EQ(text.size(), c.length);
        EXPECT_EQ(GetEncodedLength(c.count), c.length);
        // Has to stop the test here: with a shorter text the unsigned subtraction below would wrap
        // and substr would throw.
        ASSERT_GE(text.size(), c.tail.size());
        const std::string tail = text.substr(text.size() - c.tail.size());
        for (std::size_t i = 0; i < c.tail.size(); ++i)
        {
            if (c.tail[i] != '?')
                EXPECT_EQ(tail[i], c.tail[i]) << "at " << i;
            else
                EXPECT_NE(GetCodecAlphabet().find(tail[i]), std::string_view::npos) << "at " << i;
        }
        EXPECT_EQ(text.find("\r\n"), c.breakAt);
        EXPECT_EQ(DecodeBytes(text), Bytes(c.count));
    }
}

TEST_F(CodecTest, DecodingSkipsWhatIsNotCodecTextAndDropsAnIncompleteGroup)
{
    const std::string body = EncodeBytes("foobar!"); // two full groups and a short one
    // The cases cut the text by position and rely on this layout: 0 to 3 is "foo", 4 to 7 "bar", 8
    // to 11 "!" with two pads.
    ASSERT_EQ(body.size(), 12u);
    struct SCase
    {
        const char* name;
        std::string text;
        std::string bytes;
    };
    // A group counts only once it has four characters, pads included. Cutting at 10 leaves two
    // characters of the last group, so "!" is lost. Eight pads are two complete groups, and each
    // still yields one byte, a zero.
    const SCase cases[] = {
        {"the marker before the text", "\xFE\xFF\xEF" + body, "foobar!"},
        {"a line break inside a group", body.substr(0, 6) + "\r\n" + body.substr(6), "foobar!"},
        {"bytes of no meaning anywhere",
         "*" + body.substr(0, 3) + " \t-\x80\xC3" + body.substr(3) + "\x7F", "foobar!"},
        {"an incomplete last group loses only its bytes", body.substr(0, 10), "foobar"},
        {"one stray character after the last group", body + body.substr(0, 1), "foobar!"},
        {"nothing after the first zero byte", body.substr(0, 8) + std::string(1, '\0') + body,
         "foobar"},
        {"pads left over after a full group", body.substr(0, 8) + "==", "foobar"},
        {"only pads", "========", std::string(2, '\0')},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DecodeBytes(c.text), c.bytes);
        // The length bound is what callers size their buffer by.
        const std::string terminated = c.text.substr(0, c.text.find('\0'));
        // GetDecodedLength gets a plain pointer and can't see past a zero byte, so both calls are
        // given the text cut there. Without a zero, find returns npos and the whole text is kept.
        EXPECT_LE(DecodeBytes(terminated).size(), GetDecodedLength(terminated.c_str()));
    }
}

// Files are decoded piece by piece: whatever the pieces, the bytes are those of one run, the
// bound per piece holds, and nothing is written after the text's zero byte.
TEST_F(CodecTest, DecodingInPiecesGivesWhatOneRunGives)
{
    // 274 characters: 67 groups make 268, and three full lines add 6 for their breaks. The decoded
    // bytes include a zero at index 145, which must not be taken for the end of the text.
    const std::string body = EncodeBytes(Bytes(200)); // lines with their breaks, a short group
    struct SCase
    {
        const char* name;
        std::string text;
    };
    const SCase cases[] = {
        {"lines with breaks", body},
        {"bytes of no meaning inside groups",
         "*" + body.substr(0, 3) + " \t-\x80" + body.substr(3)},
        {"pads in the middle", body.substr(0, 8) + "==" + body.substr(8)},
        {"a zero byte half-way", body.substr(0, 101) + std::string(1, '\0') + body},
        {"an incomplete last group", body.substr(0, body.size() - 3)},
    };
    for (const SCase& c : cases)
    {
        const std::string whole = DecodeBytes(c.text);
        // The small sizes cut groups at changing places, 78 is one line with its CR LF, and 1000
        // takes each of these texts in a single piece.
        for (const std::size_t pieceSize : {1u, 2u, 3u, 5u, 7u, 78u, 1000u})
        {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(pieceSize));
            // One decoder serves a whole run because it carries an unfinished group from one piece
            // to the next; each piece size needs a new one.
            CTextDecoder decoder;
            std::string bytes;
            for (std::size_t at = 0; at < c.text.size(); at += pieceSize)
            {
                const std::string_view piece = std::string_view(c.text).substr(at, pieceSize);
                // The bound has to allow for characters held from earlier pieces: in pieces of 1,
                // the fourth character of a group releases all three bytes at once.
                std::string out(CTextDecoder::MaxOutput(piece.size()), '\x55');
                const std::size_t written = decoder.Decode(
                    piece.data(), piece.size(), reinterpret_cast<std::uint8_t*>(out.data()));
                ASSERT_LE(written, out.size());
                bytes.append(out, 0, written);
            }
            EXPECT_EQ(bytes, whole);
            // Pieces after the zero byte are still passed in, and the decoder must stay finished
            // and add nothing.
            EXPECT_EQ(decoder.IsFinished(), c.text.find('\0') != std::string::npos);
        }
    }
}

TEST_F(CodecTest, EncodeBufferHoldsTheTextAndItsZero)
{
    for (const std::size_t count : {0u, 1u, 56u, 57u, 58u, 1000u})
    {
        SCOPED_TRACE(count);
        // Starts with other content, so the call has to clear what was there as well as set the
        // size.
        std::vector<char> buffer(3, 'x');
        const std::string bytes = Bytes(count);
        EXPECT_EQ(AllocEncodeBuffer(count, buffer), GetEncodedLength(count) + 1);
        EXPECT_TRUE(std::all_of(buffer.begin(), buffer.end(), [](char c) { return c == 0; }));
        EncodeText(buffer.data(), reinterpret_cast<const std::uint8_t*>(bytes.data()), count);
        // Reads up to the first zero, so this also shows that the text is terminated. Codec text
        // has no zero byte of its own.
        EXPECT_EQ(std::string(buffer.data()), EncodeBytes(bytes));
    }
}

TEST_F(CodecTest, EverySubProductGivesAnAlphabetOfItsOwn)
{
    // Compared as sets, so order is left out: a SubProduct may rearrange the published characters
    // but not add or lose one.
    const std::set<char> expected(kPublishedAlphabet.begin(), kPublishedAlphabet.end());
    std::set<std::string> seen;
    for (const std::int32_t subProduct : {0, 1, 2, -1, 7, 64, INT_MAX, INT_MIN})
    {
        SCOPED_TRACE(subProduct);
        PrepareCodec(subProduct);
        const std::string alphabet(GetCodecAlphabet());
        EXPECT_EQ(std::set<char>(alphabet.begin(), alphabet.end()), expected);
        EXPECT_TRUE(seen.insert(alphabet).second) << "the same alphabet as another SubProduct";
        // The alphabet must follow from the number alone. Reordering whatever the previous call
        // left would give a different one here.
        PrepareCodec(subProduct);
        EXPECT_EQ(GetCodecAlphabet(), alphabet) << "not the same alphabet when prepared again";
    }
    PrepareCodec(0);
    EXPECT_NE(GetCodecAlphabet(), kPublishedAlphabet);
}

TEST_F(CodecTest, PreparingWithoutArgumentUsesTheDeliverableSetting)
{
    CSettingsScope settings;
    settings.SubProduct(7);
    PrepareCodec(7);
    const std::string expected(GetCodecAlphabet());
    // Moves away from the expected alphabet; otherwise the call without an argument could do
    // nothing and still pass.
    PrepareCodec(0);
    PrepareCodec();
    EXPECT_EQ(GetCodecAlphabet(), expected);
}

TEST_F(CodecTest, RoundTripsEveryByteValue)
{
    std::string bytes;
    for (int round = 0; round < 3; ++round)
    {
        // XOR with a fixed number only reorders the 256 values, so each round holds every byte
        // value once, at different places in the groups.
        for (int b = 0; b < 256; ++b)
            bytes.push_back(static_cast<char>(b ^ (round * 91)));
    }
    for (const std::int32_t subProduct : {0, 3})
    {
        SCOPED_TRACE(subProduct);
        PrepareCodec(subProduct);
        // 768, 767 and 766 bytes end in a full group, two bytes and one byte: no pad, one pad and
        // two pads.
        for (std::size_t count : {bytes.size(), bytes.size() - 1, bytes.size() - 2})
            EXPECT_EQ(DecodeBytes(EncodeBytes(bytes.substr(0, count))), bytes.substr(0, count));
    }
}
// The encoded file's text is made in one string from the text and its zero byte; the line
// breaks must fall where they fall for the text with the zero appended, whatever the length
// (57 bytes fill one 76-character line).
TEST_F(CodecTest, TextWithTrailingZeroEncodesAsOneRun)
{
    // Sizes 56 and 113 matter most: the added zero makes them 57 and 114, so it is the byte that
    // completes a line and brings its CR LF.
    for (const std::size_t size : {0u, 1u, 2u, 55u, 56u, 57u, 58u, 113u, 114u, 115u, 1000u})
    {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = static_cast<char>('a' + i % 26);
        // "MK" is put in front unencoded and does not count towards the 76 characters of the first
        // line.
        const std::string expected = "MK" + EncodeBytes(bytes + std::string(1, '\0'));
        EXPECT_EQ(EncodeWithTrailingZero("MK", bytes), expected) << size;
        // A view that is not zero-terminated decodes up to its end only.
        const std::string twice = EncodeBytes(bytes) + EncodeBytes(bytes);
        // The view ends where the second copy begins, so a decoder that looked for a zero byte
        // instead of the view's end would run on into that copy.
        const std::string_view first(twice.data(), twice.size() / 2);
        EXPECT_EQ(DecodeBytes(first), bytes) << size;
    }
}
} // namespace
