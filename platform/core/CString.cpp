/*
 * Holds text as one std::wstring and converts it to and from UTF-8 and UTF-16. Positions and
 * counts given to the cutting and editing members are clamped to the text, while single-element
 * access throws and searches answer -1. Format and AppendFormat go through FormatV, which rewrites
 * the format and prints under a fixed locale. Case-blind work folds one element at a time, so
 * lengths never change. The encoders and decoders put U+FFFD in place of whatever is not a Unicode
 * scalar value.
 */
#include "CString.h"

#include "Exceptions.h"

#include <algorithm>
#include <clocale>
#include <cstdarg>
#include <cwchar>
#include <cwctype>
#include <locale.h>
#include <ostream>
#include <vector>

namespace
{
constexpr wchar_t kReplacement = 0xFFFD;
// ASCII white space only: the trims without an argument leave a no-break space (U+00A0) in place.
constexpr const wchar_t* kWhitespace = L" \t\r\n\v\f";

bool IsScalar(char32_t c)
{
    // Surrogates (D800..DFFF) are halves of UTF-16 pairs, not characters, so they fail although
    // they lie below 10FFFF.
    return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF);
}

// A "C.UTF-8" locale for case mapping of every character, and the "C" locale for numbers.
locale_t Utf8CaseLocale()
{
    // Made once, on the first call, and then kept, since MakeUpper and MakeLower ask for it for
    // each character.
    static locale_t loc = []
    {
        locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return l ? l : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
    }();
    return loc;
}

// Covers all categories, not just numbers: the character-type part is what lets vswprintf read
// narrow arguments as UTF-8.
locale_t NumericCLocale()
{
    static locale_t loc = []
    {
        locale_t l = newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
        return l ? l : newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    }();
    return loc;
}

// The class library's %s and %c take wide text; the C library's take narrow text.
// Rewrite the conversions so that callers can write formats as they would there.
std::wstring TranslateFormat(const wchar_t* format)
{
    // For example, "%-8s|%hs|%S|%hd" becomes "%-8ls|%s|%s|%hd": a plain s gains the l that means
    // wide text, and the narrow forms end as a bare s.
    std::wstring out;
    for (const wchar_t* p = format; *p; ++p)
    {
        out += *p;
        if (*p != L'%')
            continue;
        ++p;
        if (*p == L'%')
        {
            out += *p;
            continue;
        }
        // flags, width, precision
        while (*p && std::wcschr(L"-+ #0123456789.*", *p))
            out += *p++;
        bool hasLength = false;
        bool narrow = false;
        while (*p && std::wcschr(L"hlLqjzt", *p))
        {
            // The h is held back until the conversion is known: before s or c it only selects
            // narrow text and is dropped, before a number it is written out again.
            if (*p == L'h')
                narrow = true;
            else
                out += *p;
            hasLength = true;
            ++p;
        }
        // The format ended inside a conversion. Stopping here also keeps the loop's ++p from
        // stepping over the terminator.
        if (!*p)
            break;
        const wchar_t conv = *p;
        if (conv == L's' || conv == L'c')
            out += narrow ? L"" : (hasLength ? L"" : L"l");
        if (conv == L'S')
            out += L's';
        else if (conv == L'C')
            out += L'c';
        else
        {
            if (narrow && conv != L's' && conv != L'c')
                out += L'h';
            out += conv;
        }
    }
    return out;
}

std::wstring FormatV(const wchar_t* format, va_list args)
{
    const std::wstring fmt = TranslateFormat(format ? format : L"");
    // This changes the locale of the calling thread only, and both returns below must put the
    // previous one back.
    locale_t previous = uselocale(NumericCLocale());
    std::vector<wchar_t> buffer(256);
    // vswprintf reports a short buffer as a negative result without the size it needs, so the
    // buffer grows fourfold (256, 1024, 4096...) until the text fits. Other failures look the
    // same, so they too are retried and end as empty text once a buffer above the limit has
    // failed.
    for (;;)
    {
        va_list copy;
        // Each attempt uses up its argument list, so every pass prints from a fresh copy.
        va_copy(copy, args);
        const int n = std::vswprintf(buffer.data(), buffer.size(), fmt.c_str(), copy);
        va_end(copy);
        if (n >= 0 && static_cast<size_t>(n) < buffer.size())
        {
            uselocale(previous);
            return std::wstring(buffer.data(), n);
        }
        if (buffer.size() > (64u << 20))
        {
            uselocale(previous);
            return std::wstring();
        }
        buffer.resize(buffer.size() * 4);
    }
}

bool InSet(wchar_t ch, const wchar_t* set)
{
    // wcschr also matches the terminator of the set, so a null character inside the text must be
    // ruled out separately. A null set contains nothing.
    return set && std::wcschr(set, ch) != nullptr && ch != 0;
}
} // namespace

// A char pointer is read up to its first null byte and a null pointer gives empty text; a
// std::string is read over its whole length.
CString::CString(const char* utf8) : m_text(FromUtf8(utf8 ? utf8 : "").m_text) {}
CString::CString(const std::string& utf8) : m_text(FromUtf8(utf8).m_text) {}

wchar_t CString::GetAt(int index) const
{
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException("CString index out of range");
    return m_text[index];
}

void CString::SetAt(int index, wchar_t ch)
{
    if (index < 0 || index >= GetLength())
        AfxThrowInvalidArgException("CString index out of range");
    m_text[index] = ch;
}

CString& CString::operator=(const wchar_t* text)
{
    m_text = text ? text : L"";
    return *this;
}

CString& CString::operator=(wchar_t ch)
{
    m_text.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const CString& text)
{
    m_text += text.m_text;
    return *this;
}

CString& CString::operator+=(const wchar_t* text)
{
    if (text)
        m_text += text;
    return *this;
}

CString& CString::operator+=(wchar_t ch)
{
    m_text += ch;
    return *this;
}

int CString::Compare(const wchar_t* text) const
{
    // Reduces the result to exactly -1, 0 or 1, whatever size of number the library returns.
    const int c = m_text.compare(text ? text : L"");
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

int CString::CompareNoCase(const wchar_t* text) const
{
    // The first pair that differs after folding decides; if there is none, the shorter text comes
    // first. Folding is to upper case, so "a" sorts before "_" here (41 < 5F hex), while Compare
    // puts it after (61 > 5F).
    const std::wstring_view other(text ? text : L"");
    const size_t n = std::min(m_text.size(), other.size());
    for (size_t i = 0; i < n; ++i)
    {
        const wchar_t a = FoldCase(m_text[i]);
        const wchar_t b = FoldCase(other[i]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (m_text.size() == other.size())
        return 0;
    return m_text.size() < other.size() ? -1 : 1;
}

CString CString::Left(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return CString(m_text.substr(0, count));
}

CString CString::Right(int count) const
{
    count = std::clamp(count, 0, GetLength());
    return CString(m_text.substr(m_text.size() - count));
}

CString CString::Mid(int first) const
{
    // The whole length is more than can remain after first, and the other Mid cuts it down.
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    // first must be clamped before count, so that the upper limit for count is never negative.
    // "abcdef".Mid(4, 10) gives first 4, count 2 and "ef".
    first = std::clamp(first, 0, GetLength());
    count = std::clamp(count, 0, GetLength() - first);
    return CString(m_text.substr(first, count));
}

CString CString::SpanIncluding(const wchar_t* set) const
{
    int n = 0;
    while (n < GetLength() && InSet(m_text[n], set))
        ++n;
    return Left(n);
}

CString CString::SpanExcluding(const wchar_t* set) const
{
    // A null set stops nothing, so the whole text is returned; SpanIncluding returns empty text
    // for it.
    int n = 0;
    while (n < GetLength() && !InSet(m_text[n], set))
        ++n;
    return Left(n);
}

int CString::Find(wchar_t ch, int start) const
{
    if (start < 0 || start >= GetLength())
        return -1;
    const size_t pos = m_text.find(ch, start);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Find(const wchar_t* sub, int start) const
{
    // Unlike the search for a character, start may equal the length: an empty sub is found there.
    if (!sub || start < 0 || start > GetLength())
        return -1;
    const size_t pos = m_text.find(sub, start);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(wchar_t ch) const
{
    const size_t pos = m_text.rfind(ch);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const wchar_t* set) const
{
    if (!set || !*set)
        return -1;
    const size_t pos = m_text.find_first_of(set);
    return pos == std::wstring::npos ? -1 : static_cast<int>(pos);
}

int CString::Replace(wchar_t oldCh, wchar_t newCh)
{
    int count = 0;
    for (wchar_t& c : m_text)
    {
        if (c == oldCh)
        {
            c = newCh;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const wchar_t* oldText, const wchar_t* newText)
{
    if (!oldText || !*oldText)
        return 0;
    // Both views may point into this text, because m_text stays untouched until the swap at the
    // end.
    const std::wstring_view from(oldText);
    const std::wstring_view to(newText ? newText : L"");
    std::wstring out;
    int count = 0;
    size_t pos = 0;
    for (;;)
    {
        const size_t hit = m_text.find(from, pos);
        if (hit == std::wstring::npos)
            break;
        out.append(m_text, pos, hit - pos);
        out.append(to);
        // The search resumes behind the hit in the old text, so inserted text is never searched
        // again: replacing "aa" by "a" in "aaa" gives "aa" and a count of 1.
        pos = hit + from.size();
        ++count;
    }
    if (count)
    {
        out.append(m_text, pos, std::wstring::npos);
        m_text.swap(out);
    }
    return count;
}

int CString::Remove(wchar_t ch)
{
    const size_t before = m_text.size();
    std::erase(m_text, ch);
    return static_cast<int>(before - m_text.size());
}

int CString::Insert(int index, wchar_t ch)
{
    index = std::clamp(index, 0, GetLength());
    m_text.insert(m_text.begin() + index, ch);
    return GetLength();
}

int CString::Insert(int index, const wchar_t* text)
{
    index = std::clamp(index, 0, GetLength());
    if (text)
        m_text.insert(index, text);
    return GetLength();
}

int CString::Delete(int index, int count)
{
    // A negative index moves to 0 without shortening count: Delete(-2, 3) on "abcdef" removes
    // "abc".
    if (index < 0)
        index = 0;
    if (count > 0 && index < GetLength())
        m_text.erase(index, std::min(count, GetLength() - index));
    return GetLength();
}

// Every form trims a set of characters: white space when none is named, or the one given.
CString& CString::Trim()
{
    return Trim(kWhitespace);
}
CString& CString::TrimLeft()
{
    return TrimLeft(kWhitespace);
}
CString& CString::TrimRight()
{
    return TrimRight(kWhitespace);
}

CString& CString::Trim(wchar_t ch)
{
    // The temporary string lives until the call has returned. A null character makes an empty set,
    // which trims nothing.
    return Trim(std::wstring(1, ch).c_str());
}
CString& CString::TrimLeft(wchar_t ch)
{
    return TrimLeft(std::wstring(1, ch).c_str());
}
CString& CString::TrimRight(wchar_t ch)
{
    return TrimRight(std::wstring(1, ch).c_str());
}

CString& CString::Trim(const wchar_t* set)
{
    // The right end goes first, so that TrimLeft has less text to move.
    return TrimRight(set).TrimLeft(set);
}

CString& CString::TrimLeft(const wchar_t* set)
{
    size_t n = 0;
    while (n < m_text.size() && InSet(m_text[n], set))
        ++n;
    m_text.erase(0, n);
    return *this;
}

CString& CString::TrimRight(const wchar_t* set)
{
    size_t n = m_text.size();
    while (n > 0 && InSet(m_text[n - 1], set))
        --n;
    m_text.erase(n);
    return *this;
}

CString& CString::MakeUpper()
{
    // One element maps to one element, so a letter whose upper form takes two characters cannot
    // expand.
    for (wchar_t& c : m_text)
        c = static_cast<wchar_t>(towupper_l(c, Utf8CaseLocale()));
    return *this;
}

CString& CString::MakeLower()
{
    for (wchar_t& c : m_text)
        c = static_cast<wchar_t>(towlower_l(c, Utf8CaseLocale()));
    return *this;
}

CString& CString::MakeReverse()
{
    // Reverses single code points, so a combining mark ends up in front of its base letter.
    std::reverse(m_text.begin(), m_text.end());
    return *this;
}

void CString::Format(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    // The result is complete before it is assigned, so the arguments may point into this same
    // text.
    m_text = FormatV(format, args);
    va_end(args);
}

void CString::AppendFormat(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    m_text += FormatV(format, args);
    va_end(args);
}

CString CString::Tokenize(const wchar_t* delimiters, int& start) const
{
    if (start < 0)
        return CString();
    // Leading delimiters are skipped, so empty tokens are never returned. For "a,,b" with start 0
    // the calls give "a" (start 2), "b" (start 5), then empty text with start -1.
    int pos = start;
    while (pos < GetLength() && InSet(m_text[pos], delimiters))
        ++pos;
    if (pos >= GetLength())
    {
        start = -1;
        return CString();
    }
    int end = pos;
    while (end < GetLength() && !InSet(m_text[end], delimiters))
        ++end;
    // This may pass the end of the text by one; the next call then finds nothing left and sets -1.
    start = end + 1;
    return Mid(pos, end - pos);
}

CString operator+(const CString& a, const CString& b)
{
    return CString(a.Str() + b.Str());
}

CString operator+(const CString& a, const wchar_t* b)
{
    return CString(a.Str() + (b ? b : L""));
}

CString operator+(const wchar_t* a, const CString& b)
{
    // The std::wstring on the right makes this a concatenation; a null pointer counts as empty
    // text.
    return CString((a ? a : L"") + b.Str());
}

CString operator+(const CString& a, wchar_t b)
{
    return CString(a.Str() + b);
}

CString operator+(wchar_t a, const CString& b)
{
    return CString(a + b.Str());
}

wchar_t FoldCase(wchar_t ch)
{
    // ASCII is answered without the locale call, as the comparisons fold every element they look
    // at.
    if (ch < 0x80)
        return (ch >= L'a' && ch <= L'z') ? static_cast<wchar_t>(ch - 32) : ch;
    return static_cast<wchar_t>(towupper_l(ch, Utf8CaseLocale()));
}

bool EqualNoCase(std::wstring_view a, std::wstring_view b)
{
    // Folding keeps the length, so texts of different lengths cannot be equal.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
    {
        if (FoldCase(a[i]) != FoldCase(b[i]))
            return false;
    }
    return true;
}

std::string ToUtf8(std::wstring_view text)
{
    // Counts the exact bytes first, because EncodeUtf8 writes without a bounds check: the two must
    // agree on every character. An invalid value counts 3, the size of U+FFFD in UTF-8.
    std::size_t length = 0;
    for (const wchar_t wc : text)
    {
        const char32_t c = static_cast<char32_t>(wc);
        length += c < 0x80 ? 1 : !IsScalar(c) ? 3 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    }
    std::string out(length, '\0');
    EncodeUtf8(text, out.data());
    return out;
}

char* EncodeUtf8(std::wstring_view text, char* out)
{
    // Writes no terminator. U+20AC, for example, takes the three-byte branch and becomes E2 82 AC.
    for (const wchar_t wc : text)
    {
        char32_t c = static_cast<char32_t>(wc);
        if (c < 0x80)
        {
            *out++ = static_cast<char>(c);
            continue;
        }
        if (!IsScalar(c))
            c = kReplacement;
        if (c < 0x800)
        {
            *out++ = static_cast<char>(0xC0 | (c >> 6));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        }
        else if (c < 0x10000)
        {
            *out++ = static_cast<char>(0xE0 | (c >> 12));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        }
        else
        {
            *out++ = static_cast<char>(0xF0 | (c >> 18));
            *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            *out++ = static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

SUtf8Sequence ReadUtf8Sequence(std::string_view bytes, std::size_t at)
{
    SUtf8Sequence sequence;
    const unsigned char lead = static_cast<unsigned char>(bytes[at]);
    std::size_t extra = 0;
    char32_t minimum = 0;
    if (lead < 0x80)
    {
        sequence.character = lead;
        sequence.valid = true;
        return sequence;
    }
    // The lead byte gives the number of continuation bytes and the smallest value that needs that
    // many. Bytes 80..BF and F8..FF match no case and return with the defaults: length 1, not
    // valid.
    if ((lead & 0xE0) == 0xC0)
    {
        extra = 1;
        sequence.character = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        extra = 2;
        sequence.character = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        extra = 3;
        sequence.character = lead & 0x07;
        minimum = 0x10000;
    }
    else
        return sequence;
    // Stops at the first byte that is not a continuation byte, so a broken sequence does not
    // swallow the character after it: E2 82 41 gives length 2, and 41 is read next.
    std::size_t taken = 0;
    while (taken < extra && at + 1 + taken < bytes.size() &&
           (static_cast<unsigned char>(bytes[at + 1 + taken]) & 0xC0) == 0x80)
    {
        sequence.character = (sequence.character << 6) |
                             (static_cast<unsigned char>(bytes[at + 1 + taken]) & 0x3F);
        ++taken;
    }
    sequence.length = 1 + taken;
    // The minimum rejects overlong forms: C0 80 decodes to 0, below 80 hex. E2 82 AC gives 2, then
    // 82, then 20AC, which passes.
    sequence.valid =
        taken == extra && sequence.character >= minimum && IsScalar(sequence.character);
    return sequence;
}

CString FromUtf8(std::string_view utf8)
{
    std::wstring out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();)
    {
        const unsigned char b0 = static_cast<unsigned char>(utf8[i]);
        if (b0 < 0x80)
        {
            out += static_cast<wchar_t>(b0);
            ++i;
            continue;
        }
        const SUtf8Sequence sequence = ReadUtf8Sequence(utf8, i);
        out += sequence.valid ? static_cast<wchar_t>(sequence.character) : kReplacement;
        // The length is at least 1 even for invalid input, so the loop always advances; each
        // broken sequence gives one U+FFFD.
        i += sequence.length;
    }
    return CString(std::move(out));
}

std::u16string ToUtf16(std::wstring_view text)
{
    std::u16string out;
    out.reserve(text.size());
    for (const wchar_t wc : text)
    {
        char32_t c = static_cast<char32_t>(wc);
        if (!IsScalar(c))
            c = kReplacement;
        if (c < 0x10000)
            out += static_cast<char16_t>(c);
        else
        {
            // U+1F600 leaves F600: the upper ten bits (3D) give D83D and the lower ten (200) give
            // DE00.
            c -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (c >> 10));
            out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
    }
    return out;
}

CString FromUtf16(std::u16string_view utf16)
{
    std::wstring out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i)
    {
        const char16_t u = utf16[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF)
        {
            // Reverses the split in ToUtf16: D83D DE00 gives 10000 + F400 + 200 = 1F600.
            const char32_t c =
                0x10000 + ((char32_t(u) - 0xD800) << 10) + (char32_t(utf16[i + 1]) - 0xDC00);
            out += static_cast<wchar_t>(c);
            // Steps over the low half, which is already used. A high half without a low one takes
            // the next branch instead, and the unit after it is read on its own.
            ++i;
        }
        else if (u >= 0xD800 && u <= 0xDFFF)
            out += kReplacement;
        else
            out += static_cast<wchar_t>(u);
    }
    return CString(std::move(out));
}

void PrintTo(const CString& text, std::ostream* out)
{
    *out << '"' << ToUtf8(text.Str()) << '"';
}
