// CString: the wide text of the whole system (wchar_t, one code point per element on Linux).
// Files, paths and archive names are UTF-8 at the edges: see ToUtf8 / FromUtf8 below.
// Numbers formatted through Format always use the "C" conventions ("." decimal point),
// whatever the process locale is.
#pragma once

#include "PlatformApi.h"

#include <compare>
#include <iosfwd>
#include <cstddef>
#include <string>
#include <string_view>

class VLCR_PLATFORM_API CString
{
public:
    CString() = default;
    CString(const wchar_t* text) : m_text(text ? text : L"") {}
    CString(const wchar_t* text, int length) : m_text(text ? std::wstring(text, length) : L"") {}
    CString(wchar_t ch, int repeat = 1) : m_text(repeat > 0 ? repeat : 0, ch) {}
    CString(std::wstring text) : m_text(std::move(text)) {}
    CString(std::wstring_view text) : m_text(text) {}
    // Narrow text is taken as UTF-8.
    explicit CString(const char* utf8);
    explicit CString(const std::string& utf8);

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    const wchar_t* GetString() const { return m_text.c_str(); }
    operator const wchar_t*() const { return m_text.c_str(); }
    const std::wstring& Str() const { return m_text; }
    std::wstring& Str() { return m_text; }

    // Index out of range throws CInvalidArgException.
    wchar_t GetAt(int index) const;
    void SetAt(int index, wchar_t ch);
    wchar_t operator[](int index) const { return GetAt(index); }

    CString& operator=(const wchar_t* text);
    CString& operator=(wchar_t ch);
    CString& operator+=(const CString& text);
    CString& operator+=(const wchar_t* text);
    CString& operator+=(wchar_t ch);
    void Append(const CString& text) { m_text += text.m_text; }
    void AppendChar(wchar_t ch) { m_text += ch; }

    // Ordinal compare (<0, 0, >0), and compare without regard to case.
    int Compare(const wchar_t* text) const;
    int CompareNoCase(const wchar_t* text) const;

    CString Left(int count) const;
    CString Right(int count) const;
    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString SpanIncluding(const wchar_t* set) const;
    CString SpanExcluding(const wchar_t* set) const;

    // -1 when not found.
    int Find(wchar_t ch, int start = 0) const;
    int Find(const wchar_t* sub, int start = 0) const;
    int ReverseFind(wchar_t ch) const;
    int FindOneOf(const wchar_t* set) const;

    // Return the number of replacements / removals.
    int Replace(wchar_t oldCh, wchar_t newCh);
    int Replace(const wchar_t* oldText, const wchar_t* newText);
    int Remove(wchar_t ch);
    // Return the new length.
    int Insert(int index, wchar_t ch);
    int Insert(int index, const wchar_t* text);
    int Delete(int index, int count = 1);

    CString& Trim();
    CString& Trim(wchar_t ch);
    CString& Trim(const wchar_t* set);
    CString& TrimLeft();
    CString& TrimLeft(wchar_t ch);
    CString& TrimLeft(const wchar_t* set);
    CString& TrimRight();
    CString& TrimRight(wchar_t ch);
    CString& TrimRight(const wchar_t* set);

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();

    // printf-style formatting with the class library's meaning of %s and %c (wide text);
    // %S and %hs take narrow (UTF-8) text. Pass texts as GetString(), never a CString.
    void Format(const wchar_t* format, ...);
    void AppendFormat(const wchar_t* format, ...);

    // Successive tokens separated by any of the delimiters; empty text and start -1 at the end.
    CString Tokenize(const wchar_t* delimiters, int& start) const;

    friend bool operator==(const CString& a, const CString& b) { return a.m_text == b.m_text; }
    friend bool operator==(const CString& a, const wchar_t* b) { return a.m_text == (b ? b : L""); }
    friend std::strong_ordering operator<=>(const CString& a, const CString& b) { return a.m_text <=> b.m_text; }

private:
    std::wstring m_text;
};

VLCR_PLATFORM_API CString operator+(const CString& a, const CString& b);
VLCR_PLATFORM_API CString operator+(const CString& a, const wchar_t* b);
VLCR_PLATFORM_API CString operator+(const wchar_t* a, const CString& b);
VLCR_PLATFORM_API CString operator+(const CString& a, wchar_t b);
VLCR_PLATFORM_API CString operator+(wchar_t a, const CString& b);

// Exact conversions for every Unicode character. Invalid input (broken UTF-8, lone surrogates,
// values above U+10FFFF) becomes U+FFFD; no character is dropped silently.
VLCR_PLATFORM_API std::string ToUtf8(std::wstring_view text);
// The bytes ToUtf8 gives, written from out on (at most four a character); returns their end.
VLCR_PLATFORM_API char* EncodeUtf8(std::wstring_view text, char* out);
VLCR_PLATFORM_API CString FromUtf8(std::string_view utf8);
// The UTF-8 sequence that starts at bytes[at] (at < bytes.size()). A sequence cut short, an
// overlong one, a surrogate, a value above U+10FFFF or a byte that starts none is not valid; its
// length then counts the byte at `at` and the continuation bytes after it, at most as many as
// that byte announces.
struct SUtf8Sequence
{
    std::size_t length = 1;
    char32_t character = 0;
    bool valid = false;
};
VLCR_PLATFORM_API SUtf8Sequence ReadUtf8Sequence(std::string_view bytes, std::size_t at);
// UTF-16 code units, with surrogate pairs outside the basic plane.
VLCR_PLATFORM_API std::u16string ToUtf16(std::wstring_view text);
VLCR_PLATFORM_API CString FromUtf16(std::u16string_view utf16);

// Case folding used by CompareNoCase (Unicode simple case mapping for the whole range).
VLCR_PLATFORM_API wchar_t FoldCase(wchar_t ch);
VLCR_PLATFORM_API bool EqualNoCase(std::wstring_view a, std::wstring_view b);

// Shows a CString as quoted UTF-8 text in test failure messages.
VLCR_PLATFORM_API void PrintTo(const CString& text, std::ostream* out);
