/*
 * Checks the conversion between wide text and UTF-8, and the escaping of XML characters. One
 * converter object keeps a buffer for each direction, so the tests look at returned pointers and
 * getters as well as at the texts: they pin down when a buffer is kept and when it is null. Table
 * rows carry a name that is traced, so a failure tells its case.
 */
#include "text/TextConvert.h"
#include "xml/XMLWriter.h"

#include "TextTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace
{
struct ConvertCase
{
    const char* name;
    const wchar_t* wide;
    const char* utf8;
};

// Paths and texts beyond Latin-1 must survive: a file named in Chinese still opens.
const std::vector<ConvertCase> kConvertCases = {
    {"ascii", L"Lib/Arch/door.xml", "Lib/Arch/door.xml"},
    {"latin-1", L"Küche é",
     "K\xC3\xBC"
     "che \xC3\xA9"},
    {"above U+00FF", L"\x53A8\x623F.vlp", "\xE5\x8E\xA8\xE6\x88\xBF.vlp"},
    {"outside the basic plane", L"\U0001F373", "\xF0\x9F\x8D\xB3"},
};

TEST(TextConvert, MultiByteIsUtf8BothWays)
{
    for (const ConvertCase& c : kConvertCases)
    {
        SCOPED_TRACE(c.name);
        CStrConvert convert;
        const char* bytes = convert.ToMultiByte(CString(c.wide));
        ASSERT_NE(bytes, nullptr);
        EXPECT_STREQ(bytes, c.utf8);
        EXPECT_STREQ(ToMultiByteCopy(CString(c.wide)).get(), c.utf8);

        const wchar_t* wide = convert.ToWide(c.utf8);
        ASSERT_NE(wide, nullptr);
        EXPECT_EQ(std::wstring(wide), std::wstring(c.wide));
        // Compares addresses, not texts: ToWide must leave the multibyte buffer where it was.
        EXPECT_EQ(convert.GetMultiByte(), bytes) << "the other buffer is kept";
    }
}

TEST(TextConvert, EmptyAndNullLeaveTheBuffersNull)
{
    CStrConvert convert;
    convert.ToMultiByte(CString(L"x"));
    convert.ToWide("y");
    // Both buffers hold a text by now, so a null here cannot come from a fresh object.
    EXPECT_EQ(convert.ToMultiByte(CString()), nullptr);
    EXPECT_EQ(convert.ToWide(nullptr), nullptr);

    convert.ToMultiByte(CString(L"x"));
    convert.ToWide("y");
    convert.Free();
    EXPECT_EQ(convert.GetMultiByte(), nullptr);
    EXPECT_EQ(convert.GetWide(), nullptr);

    // Unlike the converter, the copying function gives an empty string for empty input, not null.
    EXPECT_STREQ(ToMultiByteCopy(CString()).get(), "");
}

TEST(TextConvert, BrokenUtf8BecomesReplacementCharacters)
{
    CStrConvert convert;
    // The byte 0xFF cannot occur in UTF-8, so it becomes one U+FFFD and the b behind it is still
    // read. The literals are split because b would otherwise count as another hex digit.
    EXPECT_EQ(std::wstring(convert.ToWide("a\xFF"
                                          "b")),
              std::wstring(L"a\xFFFD"
                           L"b"));
}

struct EscapeCase
{
    const char* name;
    const wchar_t* text;
    const wchar_t* expected;
};

TEST(TextConvert, EscapeXMLReplacesTheFiveSpecialCharacters)
{
    const std::vector<EscapeCase> cases = {
        {"nothing to escape", L"plain text", L"plain text"},
        {"empty", L"", L""},
        {"all five", L"\"&'<>", L"&quot;&amp;&apos;&lt;&gt;"},
        {"ampersand of an entity is escaped again", L"&amp;", L"&amp;amp;"},
        {"wide characters kept", L"a<\x53A8\U0001F373", L"a&lt;\x53A8\U0001F373"},
    };
    for (const EscapeCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EscapeXML(CString(c.text)), CString(c.expected));
    }
}
} // namespace
