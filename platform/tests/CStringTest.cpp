/*
 * Checks text conversion between wide strings, UTF-8 and UTF-16, and then the editing, formatting
 * and splitting members of the string class. The conversion tests run tables of cases through the
 * free functions and compare whole results, so a wrong length shows as well as a wrong character.
 * The editing test works on one string from top to bottom, so each expected value depends on the
 * edits above it.
 */
#include "CString.h"
#include "Exceptions.h"

#include <gtest/gtest.h>

#include <clocale>

TEST(CStringUtf, RoundTripsEveryPlane)
{
    struct Case
    {
        const char* name;
        std::wstring text;
        std::string utf8;
    } cases[] = {
        {"ascii", L"abc", "abc"},
        {"latin", L"A\u00F1o", "A\xC3\xB1o"},
        {"chinese", L"\u4E2D\u6587", "\xE4\xB8\xAD\xE6\x96\x87"},
        {"emoji outside the basic plane", L"\U0001F600", "\xF0\x9F\x98\x80"},
        {"last code point", L"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToUtf8(c.text), c.utf8);
        EXPECT_EQ(FromUtf8(c.utf8).Str(), c.text);
        EXPECT_EQ(FromUtf16(ToUtf16(c.text)).Str(), c.text);
    }
    // 0x1F600 less 0x10000 is 0xF600; its upper bits 0x3D give 0xD83D and its low ten bits 0x200
    // give 0xDE00.
    EXPECT_EQ(ToUtf16(L"\U0001F600"), (std::u16string{0xD83D, 0xDE00}));
}

TEST(CStringUtf, BrokenInputBecomesReplacementCharacter)
{
    struct Case
    {
        const char* name;
        std::string utf8;
        std::wstring text;
    } cases[] = {
        {"lone continuation", "a\x80z", L"a\uFFFDz"},
        {"truncated sequence at end", "a\xE4\xB8", L"a\uFFFD"},
        {"overlong slash", "\xC0\xAF", L"\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", L"\uFFFD"},
    };
    // One replacement stands for a whole broken sequence, not for each byte: the three bytes ED A0
    // 80 give a single U+FFFD.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FromUtf8(c.utf8).Str(), c.text);
    }
    EXPECT_EQ(FromUtf16(std::u16string{0xD800, u'a'}).Str(), L"\uFFFDa");
}

TEST(CStringEdit, MembersBehaveAsTheClassLibrary)
{
    CString s(L"  Hello World  ");
    s.Trim();
    EXPECT_EQ(s, L"Hello World");
    EXPECT_EQ(s.Left(5), L"Hello");
    EXPECT_EQ(s.Right(5), L"World");
    EXPECT_EQ(s.Mid(6), L"World");
    EXPECT_EQ(s.Mid(6, 2), L"Wo");
    EXPECT_EQ(s.Left(100), s);
    EXPECT_EQ(s.Mid(100), L"");
    EXPECT_EQ(s.Find(L'o'), 4);
    // The search starts at 5, past the "o" at 4, but the result still counts from the start of the
    // string.
    EXPECT_EQ(s.Find(L'o', 5), 7);
    EXPECT_EQ(s.Find(L"World"), 6);
    EXPECT_EQ(s.Find(L"xyz"), -1);
    EXPECT_EQ(s.ReverseFind(L'o'), 7);
    EXPECT_EQ(s.Replace(L"o", L"0"), 2);
    EXPECT_EQ(s, L"Hell0 W0rld");
    EXPECT_EQ(s.Remove(L'0'), 2);
    // Delete returns the new length: "Hell Wrld" has 9 characters, and 5 remain.
    EXPECT_EQ(s.Delete(0, 4), 5);
    EXPECT_EQ(s, L" Wrld");
    s.MakeUpper();
    EXPECT_EQ(s, L" WRLD");
    EXPECT_EQ(CString(L"\u00E1bc").CompareNoCase(L"\u00C1BC"), 0);
    EXPECT_LT(CString(L"abc").CompareNoCase(L"ABD"), 0);
    EXPECT_THROW(s.GetAt(99), CInvalidArgException);
}

TEST(CStringFormat, WideConversionsAndCLocaleNumbers)
{
    // A user locale with "," as decimal point must not change the texts the system writes.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because a later setlocale call may overwrite the string it returned before.
    const std::string saved = previous ? previous : "C";
    ASSERT_NE(std::setlocale(LC_NUMERIC, "de_DE.UTF-8"), nullptr) << "the test set-up generates de_DE.UTF-8";
    CString s;
    s.Format(L"%s=%d %.2f %c %S", CString(L"x\u00F1").GetString(), 42, 1.5, L'z', "n");
    EXPECT_EQ(s, L"x\u00F1=42 1.50 z n");
    s.AppendFormat(L"|%5.1f|", 2.25);
    // 2.25 lies exactly between two results and rounds to the even digit, 2.2, padded on the left
    // to width 5.
    EXPECT_EQ(s, L"x\u00F1=42 1.50 z n|  2.2|");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(CStringTokenize, SplitsOnAnyDelimiter)
{
    CString text(L"a, b,,c");
    int pos = 0;
    std::vector<std::wstring> tokens;
    // pos becomes -1 only on the call that finds no further token, so "c" is still stored; the
    // empty stretch between two commas gives no token.
    for (CString t = text.Tokenize(L", ", pos); pos != -1; t = text.Tokenize(L", ", pos))
        tokens.push_back(t.Str());
    EXPECT_EQ(tokens, (std::vector<std::wstring>{L"a", L"b", L"c"}));
}
