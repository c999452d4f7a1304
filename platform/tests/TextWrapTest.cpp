// Word wrapping apart from any device context, against widths worked out by hand: every letter
// is 2 wide, "i" 1 and "m" 3, a space 1 (so a text's width is the sum of its characters').
#include "ui/TextWrap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace
{
int CharWidth(wchar_t ch)
{
    return ch == L' ' || ch == L'i' ? 1 : ch == L'm' ? 3 : 2;
}

struct SMeasure
{
    int calls = 0;
    int operator()(const std::wstring& text)
    {
        ++calls;
        int width = 0;
        for (const wchar_t ch : text)
            width += CharWidth(ch);
        return width;
    }
};

std::vector<std::wstring> Texts(const std::vector<SWrappedLine>& lines)
{
    std::vector<std::wstring> texts;
    for (const SWrappedLine& line : lines)
        texts.push_back(line.text);
    return texts;
}

// The rule itself, one word at a time: a word joins the line when the line is empty or the
// line with it fits, else the line is cut and the word starts the next one.
std::vector<std::wstring> WrapWordByWord(const std::wstring& paragraph, int width)
{
    SMeasure measure;
    std::vector<std::wstring> lines;
    std::wstring line, word;
    const auto flushWord = [&]
    {
        const std::wstring candidate = line.empty() ? word : line + L" " + word;
        if (line.empty() || measure(candidate) <= width)
            line = candidate;
        else
        {
            lines.push_back(line);
            line = word;
        }
        word.clear();
    };
    for (const wchar_t ch : paragraph)
    {
        if (ch == L' ')
            flushWord();
        else
            word += ch;
    }
    flushWord();
    lines.push_back(line);
    return lines;
}
} // namespace

TEST(TextWrap, LinesTakeWordsWhileTheyFit)
{
    const struct
    {
        const char* name;
        std::wstring text;
        int width;
        std::vector<std::wstring> lines;
    } cases[] = {
        // "ab cd" is 9 wide, "ab cd ef" 14.
        {"lines of two words", L"ab cd ef gh ij", 9, {L"ab cd", L"ef gh", L"ij"}},
        {"a line exactly as wide fits", L"ab cd ef", 14, {L"ab cd ef"}},
        {"one narrower does not", L"ab cd ef", 13, {L"ab cd", L"ef"}},
        {"a word wider than the line stands alone", L"abcdefgh ab", 4, {L"abcdefgh", L"ab"}},
        // "iiii mm" is 11, "mm ii" 9.
        {"narrow and wide letters", L"iiii mm ii", 9, {L"iiii", L"mm ii"}},
        {"leading spaces dropped", L"  ab cd", 9, {L"ab cd"}},
        {"a cut on a double space drops one", L"ab cd  ef", 9, {L"ab cd", L"ef"}},
        {"a double space inside a line stays", L"ab  cd", 10, {L"ab  cd"}},
        {"trailing space kept while it fits", L"ab ", 5, {L"ab "}},
        {"empty", L"", 10, {L""}},
        {"long line after short ones", L"ab cd ef ab cd ef gh ij kl", 14,
         {L"ab cd ef", L"ab cd ef", L"gh ij kl"}},
        // "a b c d e f" is 17, "abcdef abcdef" 25, "abcdef x" 15.
        {"short line after a long one", L"a b c d e f abcdef abcdef x", 17,
         {L"a b c d e f", L"abcdef", L"abcdef x"}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SMeasure measure;
        const std::vector<SWrappedLine> lines =
            WrapParagraph(c.text, c.width, [&](const std::wstring& t) { return measure(t); });
        EXPECT_EQ(Texts(lines), c.lines);
        EXPECT_EQ(c.lines, WrapWordByWord(c.text, c.width)) << "the case follows the rule";
        for (const SWrappedLine& line : lines)
        {
            if (line.width >= 0)
            {
                EXPECT_EQ(line.width, measure(line.text)) << "a kept width is the line's";
            }
        }
    }
}

// Generated paragraphs (fixed seed): words of 1 to 9 letters among "i", "x", "m", single and
// double spaces, leading and trailing ones, against widths from a word's to many words'.
TEST(TextWrap, BreaksAsWordByWordWrappingDoesOnAnyParagraph)
{
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t below)
    {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % below;
    };
    for (int round = 0; round < 400; ++round)
    {
        std::wstring text;
        const std::uint32_t words = 1 + next(40);
        for (std::uint32_t w = 0; w < words; ++w)
        {
            text.append(next(6) == 0 ? 2 : 1, L' ');
            for (std::uint32_t n = 1 + next(9); n > 0; --n)
                text += L"ixm"[next(3)];
        }
        if (next(3) == 0)
            text += L' ';
        if (next(3) == 0)
            text.erase(0, 1);
        const int width = 3 + static_cast<int>(next(60));
        SCOPED_TRACE(testing::Message() << "round " << round << ", width " << width);
        SMeasure measure;
        EXPECT_EQ(
            Texts(WrapParagraph(text, width, [&](const std::wstring& t) { return measure(t); })),
            WrapWordByWord(text, width));
    }
}

// Sixty words in lines of six: a few measurements a line instead of one a word.
TEST(TextWrap, ALineTakesAFewMeasurementsNotOneAWord)
{
    std::wstring text;
    for (int i = 0; i < 60; ++i)
        text += (i ? L" " : L"") + std::wstring(L"abcd");
    SMeasure measure;
    // Six words: 6 x 8 + 5 = 53 wide.
    const std::vector<SWrappedLine> lines =
        WrapParagraph(text, 53, [&](const std::wstring& t) { return measure(t); });
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines[0].text, L"abcd abcd abcd abcd abcd abcd");
    EXPECT_LE(measure.calls, 30) << "one a word took 59";
}

// A text fitted to a box of rows: whole when its lines fit, a word wider than the box broken
// between letters (its pieces join again without a space in a last row), and the rest of a text
// that does not fit in the last row. Widths by hand: "ab" is 4, "ab cd" 9, "abcdef" 12.
TEST(TextWrap, AFittedTextKeepsToItsRowsAndItsLastRowTakesTheRest)
{
    const struct
    {
        const char* name;
        std::vector<std::wstring> paragraphs;
        int width, rows;
        std::vector<std::wstring> lines;
        bool whole;
    } cases[] = {
        {"fits", {L"ab cd ef"}, 9, 2, {L"ab cd", L"ef"}, true},
        {"two paragraphs", {L"ab", L"cd"}, 20, 2, {L"ab", L"cd"}, true},
        {"a wide word broken", {L"abcdef gh"}, 4, 4, {L"ab", L"cd", L"ef", L"gh"}, true},
        {"the rest in the last row", {L"ab cd ef gh ij"}, 9, 2, {L"ab cd", L"ef gh ij"}, false},
        {"a broken word joined again", {L"abcdef gh"}, 4, 1, {L"abcdef gh"}, false},
        {"no rows: one", {L"ab cd"}, 4, 0, {L"ab cd"}, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SMeasure measure;
        const SFittedText fitted =
            FitText(c.paragraphs, c.width, c.rows, [&](const std::wstring& t) { return measure(t); });
        EXPECT_EQ(fitted.lines, c.lines);
        EXPECT_EQ(fitted.whole, c.whole);
    }
}
