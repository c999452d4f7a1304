#include "xml/XMLReader.h"

#include "xml/XMLArena.h"
#include "xml/XMLByteText.h"
#include "xml/XMLFile.h"

#include "InjectedFaults.h"

#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
// Tab, line feed, carriage return and U+0020 up, without the surrogates, U+FFFE and U+FFFF.
bool IsXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The reference "&#digits;" or "&#xhex;" that starts at text[at]: its length; 0 when it is no
// reference to an XML character.
std::size_t ReadCharacterReference(std::string_view text, std::size_t at)
{
    std::size_t end = at + 2;
    const bool hex = end < text.size() && text[end] == 'x';
    if (hex)
        ++end;
    const std::size_t first = end;
    char32_t c = 0;
    for (; end < text.size() && text[end] != ';'; ++end)
    {
        const char digit = text[end];
        int value = -1;
        if (digit >= '0' && digit <= '9')
            value = digit - '0';
        else if (hex && digit >= 'a' && digit <= 'f')
            value = digit - 'a' + 10;
        else if (hex && digit >= 'A' && digit <= 'F')
            value = digit - 'A' + 10;
        if (value < 0)
            return 0;
        c = c * (hex ? 16 : 10) + static_cast<char32_t>(value);
        if (c > 0x10FFFF)
            return 0;
    }
    if (end == first || end >= text.size() || !IsXmlCharacter(c))
        return 0;
    return end + 1 - at;
}

// True when every numeric character reference outside comments, CDATA and processing
// instructions names an XML character ("&#0;", "&#xD800;", "&#36" and "&#X41;" do not). The
// parser decodes the good ones like the five named entities.
bool CharacterReferencesAreSound(std::string_view text)
{
    static constexpr std::string_view kVerbatim[][2] = {
        {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
    for (std::size_t at = text.find_first_of("<&"); at < text.size();
         at = text.find_first_of("<&", at))
    {
        if (text[at] == '&')
        {
            if (text.substr(at, 2) != "&#")
            {
                ++at;
                continue;
            }
            const std::size_t length = ReadCharacterReference(text, at);
            if (length == 0)
                return false;
            at += length;
            continue;
        }
        std::size_t end = at + 1;
        for (const auto& verbatim : kVerbatim)
        {
            if (text.substr(at, verbatim[0].size()) != verbatim[0])
                continue;
            end = text.find(verbatim[1], at + verbatim[0].size());
            end = end == std::string_view::npos ? text.size() : end + verbatim[1].size();
            break;
        }
        at = end;
    }
    return true;
}

// Texts that start with FF FE or FE FF are wide texts, which a text of UTF-8 never is.
bool StartsAsWideText(std::string_view text)
{
    return text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF";
}
} // namespace
namespace
{
// The byte order mark a file starts with: its length and the size and order of the text's
// code units; length 0 for none. FE FF starts the encoded form too (FE FF EF), so it counts as
// UTF-16 only before the zero high byte of an ASCII character, as XML starts.
struct TextMark
{
    std::size_t length = 0;
    int unitSize = 1;
    bool little = false;
};

TextMark FindTextMark(std::string_view bytes)
{
    auto starts = [&](std::string_view mark) { return bytes.substr(0, mark.size()) == mark; };
    if (starts("\xEF\xBB\xBF"))
        return {3, 1, false};
    if (starts(std::string_view("\xFF\xFE\0\0", 4)))
        return {4, 4, true};
    if (starts(std::string_view("\0\0\xFE\xFF", 4)))
        return {4, 4, false};
    if (starts("\xFF\xFE"))
        return {2, 2, true};
    if (starts(std::string_view("\xFE\xFF\0", 3)))
        return {2, 2, false};
    return {};
}
} // namespace

bool IsPlainXmlStart(std::string_view firstBytes)
{
    if (FindTextMark(firstBytes).length > 0)
        return true;
    constexpr std::size_t kProbeLength = 100;
    std::string_view probe = firstBytes.substr(0, kProbeLength);
    probe = probe.substr(0, probe.find('\0'));
    return probe.find("<?xml version=") != std::string_view::npos ||
           probe.substr(0, 3).find('<') != std::string_view::npos;
}

std::string FileBytesToUtf8(std::string_view bytes)
{
    std::string converted;
    const std::string_view text = FileBytesAsUtf8(bytes, converted);
    if (text.data() == converted.data())
        return converted;
    return std::string(text);
}

std::string_view FileBytesAsUtf8(std::string_view bytes, std::string& converted)
{
    const TextMark mark = FindTextMark(bytes);
    if (mark.unitSize == 1)
        return bytes.substr(mark.length);
    auto unit = [&](std::size_t at)
    {
        char32_t value = 0;
        for (int i = 0; i < mark.unitSize; ++i)
        {
            const int index = mark.little ? mark.unitSize - 1 - i : i;
            value = (value << 8) | static_cast<unsigned char>(bytes[at + index]);
        }
        return value;
    };
    std::u16string utf16;
    std::wstring utf32;
    for (std::size_t at = mark.length; at + mark.unitSize <= bytes.size(); at += mark.unitSize)
    {
        if (mark.unitSize == 2)
            utf16 += static_cast<char16_t>(unit(at));
        else
            utf32 += static_cast<wchar_t>(unit(at));
    }
    converted = mark.unitSize == 2 ? ToUtf8(FromUtf16(utf16).Str()) : ToUtf8(utf32);
    return converted;
}

namespace
{
// The parse keeps what the tree needs: elements, attributes with the five named entities and
// character references decoded, values as they are written (no change of blanks or line ends).
// Comments, processing instructions, CDATA and the document type are checked and passed over;
// the first text of an element is kept in the element itself rather than in a node of its own.
constexpr unsigned kParseOptions = pugi::parse_escapes | pugi::parse_embed_pcdata;

// Element and attribute names that start with a digit ("2DColorID", "2DColorOffset" of every
// placed unit) are the system's own and stand in every project, but the parser takes a name
// only from a letter, "_" or ":". Before parsing, the first digit of such a name is replaced by
// a byte that UTF-8 never uses (0xF5 to 0xFE for "0" to "9") and that the parser takes as a
// name character; the tree builder puts the digit back into the parsed name, in place. A text
// that is not UTF-8 may hold those bytes itself ("<root \xFCber=...>" in ISO-8859-1): where each
// mark was made is noted, and only a name starting there gets its digit back.
constexpr unsigned char kFirstDigitMark = 0xF5;

bool IsAsciiDigit(char ch)
{
    return ch >= '0' && ch <= '9';
}

// The first digits of names marked in one text, by their place in it.
class CDigitMarks
{
public:
    explicit CDigitMarks(const char* text) : m_pText(text) {}

    void Mark(char& ch)
    {
        m_places.push_back(&ch - m_pText);
        ch = static_cast<char>(kFirstDigitMark + (ch - '0'));
    }

    // The parsed name (it lies in the text parsed in place) as it was written: a first byte
    // marked here becomes its digit again, any other stays.
    const char* Restore(const char* name) const
    {
        const unsigned char first = static_cast<unsigned char>(*name);
        if (first < kFirstDigitMark || first >= kFirstDigitMark + 10 ||
            !std::binary_search(m_places.begin(), m_places.end(), name - m_pText))
            return name;
        *const_cast<char*>(name) = static_cast<char>('0' + (first - kFirstDigitMark));
        return name;
    }

private:
    const char* m_pText;
    std::vector<std::ptrdiff_t> m_places; // ascending, as the text is marked from its start
};

// Returns where the construct that starts at text[from] ends (one past its last byte).
std::size_t SkipPast(std::string_view text, std::size_t from, std::string_view end)
{
    const std::size_t at = text.find(end, from);
    return at == std::string_view::npos ? text.size() : at + end.size();
}

// The bytes of a tag that end a name: quotes, blanks and the tag's end.
constexpr auto kTagStops = []
{
    std::array<bool, 256> stops{};
    for (const unsigned char ch : {'"', '\'', '>', ' ', '\t', '\r', '\n'})
        stops[ch] = true;
    return stops;
}();

// What one pass over the text tells before the parse: where it ends (its first zero byte),
// whether "&#" occurs (only then are the character references checked) and whether a digit
// follows a blank, "<" or "/" (only there can a name start with a digit: most texts have none,
// and are not walked tag by tag).
struct STextTraits
{
    std::size_t size = 0;
    bool characterReferences = false;
    bool digitAfterBlank = false;
    // A byte of 0x80 or more: only then can the text hold bytes that are not UTF-8.
    bool highBytes = false;
};

bool DigitFollows(char before, char ch)
{
    return IsAsciiDigit(ch) && (before == ' ' || before == '\t' || before == '\r' ||
                                before == '\n' || before == '<' || before == '/');
}

// The pass over at most size bytes of text; with kCopy, the bytes up to the zero go to copy
// in the same pass (one read of the text instead of a copy, a length and a scan).
template <bool kCopy> STextTraits ScanText(const char* text, std::size_t size, char* copy)
{
    STextTraits traits;
    if (size == 0 || text[0] == '\0')
        return traits;
    if constexpr (kCopy)
        copy[0] = text[0];
    traits.highBytes = static_cast<unsigned char>(text[0]) >= 0x80;
    std::size_t i = 1;
#if defined(__SSE2__)
    const __m128i zero = _mm_set1_epi8('0');
    const __m128i nine = _mm_set1_epi8(9);
    for (; i + 16 <= size; i += 16)
    {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        // A block holding the end is left to the byte loop below.
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())) != 0)
            break;
        if constexpr (kCopy)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(copy + i), bytes);
        traits.highBytes = traits.highBytes || _mm_movemask_epi8(bytes) != 0;
        if (traits.digitAfterBlank && traits.characterReferences)
            continue;
        const __m128i before = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i - 1));
        const __m128i offset = _mm_sub_epi8(bytes, zero);
        const __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(offset, nine), offset);
        const __m128i blank = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(before, _mm_set1_epi8(' ')),
                         _mm_cmpeq_epi8(before, _mm_set1_epi8('\t'))),
            _mm_or_si128(_mm_cmpeq_epi8(before, _mm_set1_epi8('\r')),
                         _mm_cmpeq_epi8(before, _mm_set1_epi8('\n'))));
        const __m128i opening = _mm_or_si128(_mm_cmpeq_epi8(before, _mm_set1_epi8('<')),
                                             _mm_cmpeq_epi8(before, _mm_set1_epi8('/')));
        const __m128i reference = _mm_and_si128(_mm_cmpeq_epi8(before, _mm_set1_epi8('&')),
                                                _mm_cmpeq_epi8(bytes, _mm_set1_epi8('#')));
        if (_mm_movemask_epi8(_mm_and_si128(digit, _mm_or_si128(blank, opening))) != 0)
            traits.digitAfterBlank = true;
        if (_mm_movemask_epi8(reference) != 0)
            traits.characterReferences = true;
    }
#endif
    for (; i < size && text[i] != '\0'; ++i)
    {
        if constexpr (kCopy)
            copy[i] = text[i];
        traits.digitAfterBlank = traits.digitAfterBlank || DigitFollows(text[i - 1], text[i]);
        traits.characterReferences =
            traits.characterReferences || (text[i - 1] == '&' && text[i] == '#');
        traits.highBytes = traits.highBytes || static_cast<unsigned char>(text[i]) >= 0x80;
    }
    traits.size = i;
    return traits;
}

void MarkNamesStartingWithADigit(char* text, std::size_t size, CDigitMarks& marks)
{
    const std::string_view view(text, size);
    std::size_t i = view.find('<');
    while (i < size)
    {
        const std::string_view rest = view.substr(i);
        if (rest.starts_with("<!--"))
            i = SkipPast(view, i + 4, "-->");
        else if (rest.starts_with("<![CDATA["))
            i = SkipPast(view, i + 9, "]]>");
        else if (rest.starts_with("<?"))
            i = SkipPast(view, i + 2, "?>");
        else if (rest.starts_with("<!"))
        {
            // A document type declaration: its internal subset may hold ">" between "[" and "]".
            const std::size_t subset = view.find_first_of("[>", i);
            i = subset != std::string_view::npos && view[subset] == '['
                    ? SkipPast(view, subset, "]")
                    : subset;
            i = i == std::string_view::npos ? size : SkipPast(view, i, ">");
        }
        else
        {
            std::size_t k = i + 1;
            if (k < size && text[k] == '/')
                ++k;
            if (k < size && IsAsciiDigit(text[k]))
                marks.Mark(text[k]);
            while (k < size)
            {
                // Name characters and "=" are passed over in one go.
                while (k < size && !kTagStops[static_cast<unsigned char>(text[k])])
                    ++k;
                if (k >= size || text[k] == '>')
                    break;
                const char ch = text[k];
                if (ch == '"' || ch == '\'')
                {
                    k = SkipPast(view, k + 1, std::string_view(&ch, 1));
                    continue;
                }
                // A blank: a name may start after it.
                ++k;
                if (k < size && IsAsciiDigit(text[k]))
                    marks.Mark(text[k]);
            }
            i = k < size ? k + 1 : size;
        }
        i = i < size ? view.find('<', i) : size;
    }
}

// Values are mostly ASCII: widened in one go, the rest decoded as UTF-8.
CString ValueText(std::string_view value)
{
    for (const char c : value)
    {
        if (static_cast<unsigned char>(c) >= 0x80)
            return ReadXmlBytes(value);
    }
    return CString(std::wstring(value.begin(), value.end()));
}

bool IsAscii(std::string_view text)
{
    for (const char c : text)
    {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

bool EqualAsciiNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
    {
        const unsigned char x = static_cast<unsigned char>(a[i]);
        const unsigned char y = static_cast<unsigned char>(b[i]);
        if (x != y && (x | 0x20) != (y | 0x20))
            return false;
        if (x != y && ((x | 0x20) < 'a' || (x | 0x20) > 'z'))
            return false;
    }
    return true;
}

// Items of these classes do nothing with attribute notices, so a whole element's attributes
// can be stored at once without them; every other class gets them as SetAttribute sends them.
bool TakesAttributesQuietly(const CXMLItem& item)
{
    const std::type_info& type = typeid(item);
    return type == typeid(CXMLItem) || type == typeid(CXMLFileGeneric::CRootDR);
}

// A name met in the text: the arena's copy of its bytes and its object.
struct SKnownName
{
    std::string_view key;
    const CString* name = nullptr;
};

// The zero-terminated name is the known one.
bool IsKnown(const SKnownName& known, const char* name)
{
    if (!known.name)
        return false;
    // The key holds no zero byte, so a shorter name differs at its end.
    const std::size_t size = known.key.size();
    for (std::size_t i = 0; i < size; ++i)
    {
        if (name[i] != known.key[i])
            return false;
    }
    return name[size] == '\0';
}

SKnownName LookUpName(CXMLArena& arena, const char* name)
{
    SKnownName known;
    known.name = &arena.Name(std::string_view(name), known.key);
    return known;
}

// The last element read at one depth: siblings of one name mostly follow each other with the
// same attributes in the same order, so their names are compared with these before any look-up.
struct SLevelGuess
{
    SKnownName element;
    std::vector<SKnownName> attributes;
    // The attribute names above are plain ASCII and distinct without regard to case.
    bool attributesDistinct = false;
    // The class of the last item at this depth, and whether it takes attributes quietly.
    const std::type_info* itemClass = nullptr;
    bool quiet = false;

    bool TakesAttributesQuietly(const CXMLItem& item)
    {
        const std::type_info& type = typeid(item);
        if (&type != itemClass)
        {
            itemClass = &type;
            quiet = ::TakesAttributesQuietly(item);
        }
        return quiet;
    }
};

struct SAttribute
{
    SKnownName name;
    const char* value = nullptr;
};

// Plain ASCII names, distinct without regard to case.
bool AreDistinctAscii(const std::vector<SAttribute>& attributes)
{
    for (std::size_t i = 0; i < attributes.size(); ++i)
    {
        const std::string_view name = attributes[i].name.key;
        if (!IsAscii(name))
            return false;
        for (std::size_t j = 0; j < i; ++j)
        {
            if (EqualAsciiNoCase(attributes[j].name.key, name))
                return false;
        }
    }
    return true;
}

// One attribute at a time, as code sets them: of two attributes of one name, the value of the
// first counts for both (the later one's name matches the first entry).
void ReadAttributesOneByOne(CXMLItem& item, const std::vector<SAttribute>& attributes)
{
    for (std::size_t i = 0; i < attributes.size(); ++i)
    {
        const char* value = attributes[i].value;
        for (std::size_t j = 0; j < i; ++j)
        {
            if (attributes[j].name.name == attributes[i].name.name)
            {
                value = attributes[j].value;
                break;
            }
        }
        // An empty value makes no entry, also when it follows a name that differs only in case
        // (they share one entry): the entry goes, as a fresh read of the written tree has none.
        if (!*value)
            item.Remove(*attributes[i].name.name);
        else
            item.SetAttribute(*attributes[i].name.name, ValueText(value));
    }
}

// What the build of one tree keeps while it runs.
struct STreeBuild
{
    CXMLArena& arena;
    const CDigitMarks& marks;
    std::vector<SAttribute> attributes; // of the element being read, kept for its capacity
    // The text holds bytes that are not UTF-8: names and values are looked at for them.
    bool checkBytes = false;
    // A name or value held such bytes.
    bool foreignBytes = false;

    void Check(std::string_view bytes)
    {
        foreignBytes = foreignBytes || (checkBytes && !IsValidUtf8(bytes));
    }
};

// The parser's handles are its public interface: each step and field is a call into the
// library.
void ReadAttributes(CXMLItem& item, pugi::xml_node element, STreeBuild& build,
                    SLevelGuess& guess, bool guessed)
{
    CXMLArena& arena = build.arena;
    std::vector<SAttribute>& attributes = build.attributes;
    attributes.clear();
    int stored = 0;
    // The parser makes no attribute without a name, and an empty handle's name is "": the
    // name tells the end of the attributes without another call.
    for (pugi::xml_attribute attribute = element.first_attribute();;
         attribute = attribute.next_attribute())
    {
        const char* name = build.marks.Restore(attribute.name());
        if (!*name)
            break;
        const std::size_t at = attributes.size();
        guessed = guessed && at < guess.attributes.size() && IsKnown(guess.attributes[at], name);
        // Filled field by field: a record built aside and copied in whole waits on its stores.
        SAttribute& added = attributes.emplace_back();
        added.name = guessed ? guess.attributes[at] : LookUpName(arena, name);
        added.value = attribute.value();
        build.Check(name);
        build.Check(added.value);
        if (*added.value)
            ++stored;
    }
    if (!guessed || attributes.size() != guess.attributes.size())
    {
        guess.attributes.clear();
        for (const SAttribute& attribute : attributes)
            guess.attributes.push_back(attribute.name);
        guess.attributesDistinct = AreDistinctAscii(attributes);
    }
    // Names that are distinct without regard to case, on an item that has no attributes yet,
    // are all new: stored in one step without a search.
    if (!guess.attributesDistinct || item.GetCount() != 0 || !guess.TakesAttributesQuietly(item) ||
        !item.CanHoldArena(arena))
    {
        ReadAttributesOneByOne(item, attributes);
        return;
    }
    // Built in place in the arena: an empty value never makes an entry.
    CXMLAttributes::CEntry* entry = item.AppendLoadedEntries(arena, stored);
    for (const SAttribute& attribute : attributes)
    {
        if (!*attribute.value)
            continue;
        CXMLAttributes::SetLoaded(*entry, *attribute.name.name, arena.CopyText(attribute.value));
        ++entry;
    }
}

// Where the children of one item go: the list of the last name met is kept, as children of
// one name mostly follow each other.
struct ParentSlot
{
    CXMLItem* item = nullptr;
    std::string_view lastName;
    CXMLDataList* lastList = nullptr;

    CXMLDataList* ListFor(std::string_view key, const CString& name)
    {
        if (!lastList || key.data() != lastName.data())
        {
            lastList = item->GetChildList(name);
            lastName = key;
        }
        return lastList;
    }
};

// An element whose children are being read: the item made for it and the next child to read.
struct OpenElement
{
    ParentSlot slot;
    std::optional<pugi::xml_node> next;
};

// While the build runs, an item named after one of the arena's names shares that name (see
// CXMLItem::SetElementName), whether the factory or this function names it.
CXMLItem* MakeItem(CXMLFile& document, const CString& name)
{
    CXMLItem* item = document.CreateItem(name);
    if (!item)
    {
        item = new CXMLItem;
        item->SetDocument(&document);
        item->SetElementName(name);
    }
    return item;
}

// The node itself when it is an element, else the next element among its siblings; none at
// the end. Kept as an optional: asking a handle whether it is empty is another call.
std::optional<pugi::xml_node> NextElement(pugi::xml_node node)
{
    // An empty handle's type is node_null: one call asks both.
    for (;; node = node.next_sibling())
    {
        const pugi::xml_node_type type = node.type();
        if (type == pugi::node_element)
            return node;
        if (type == pugi::node_null)
            return std::nullopt;
    }
}

// The items in the order of their start tags; the walk keeps its own stack of open elements,
// so deep nesting cannot exhaust the call stack.
bool BuildTree(CXMLFile& document, const pugi::xml_document& parsed, const CDigitMarks& marks,
               bool checkBytes)
{
    using Node = pugi::xml_node;
    const std::optional<Node> firstElement = NextElement(parsed.first_child());
    if (!firstElement)
        return false;
    const Node first = *firstElement;
    // The items keep their own references to the arena.
    const CXMLNewArenaScope scope;
    CXMLArena& arena = scope.GetArena();
    STreeBuild build{arena, marks, {}, checkBytes};

    // One guess per level, the root being level 1.
    std::vector<SLevelGuess> guesses(2);
    const char* rootBytes = marks.Restore(first.name());
    build.Check(rootBytes);
    const CString& rootName = arena.Name(std::string_view(rootBytes));
    document.SetRootName(rootName);
    CXMLItem* root = document.GetRoot();
    if (!root)
        return false;
    root->SetElementName(rootName);
    ReadAttributes(*root, first, build, guesses[1], false);

    // The root's children, then the elements after the end of the root, which join them at
    // the same level.
    std::vector<OpenElement> open;
    open.push_back({ParentSlot{root, {}, nullptr}, NextElement(first.first_child())});
    std::optional<Node> afterRoot = NextElement(first.next_sibling());
    while (!open.empty())
    {
        OpenElement& parent = open.back();
        if (!parent.next)
        {
            if (open.size() == 1 && afterRoot)
            {
                parent.next = afterRoot;
                afterRoot.reset();
            }
            else
            {
                open.pop_back();
            }
            continue;
        }
        const Node element = *parent.next;
        parent.next = NextElement(element.next_sibling());
        // The root is level 1.
        if (open.size() + 1 > kMaxXmlNesting)
            return false;
        const std::size_t level = open.size() + 1;
        if (guesses.size() <= level)
            guesses.resize(level + 1);
        SLevelGuess& guess = guesses[level];
        const char* elementName = marks.Restore(element.name());
        build.Check(elementName);
        const bool guessed = IsKnown(guess.element, elementName);
        if (!guessed)
        {
            guess.element = LookUpName(arena, elementName);
            guess.attributes.clear();
        }
        const CString& name = *guess.element.name;
        CXMLDataList* list = parent.slot.ListFor(guess.element.key, name);
        arena.NoteNextName(name); // the item's naming asks about it
        CXMLItem* item = AddItemToList(MakeItem(document, name), list);
        ReadAttributes(*item, element, build, guess, guessed);
        if (std::optional<Node> child = NextElement(element.first_child()))
            open.push_back({ParentSlot{item, {}, nullptr}, child});
    }
    document.SetReadForeignBytes(build.foreignBytes);
    return true;
}
} // namespace

namespace
{
// Builds the tree from the size bytes of text (no zero among them) that ScanText looked over.
bool BuildScannedText(CXMLFile& document, char* text, const STextTraits& traits)
{
    const std::size_t size = traits.size;
    const std::string_view view(text, size);
    bool built = false;
    if (size > 0 && !StartsAsWideText(view) &&
        (!traits.characterReferences || CharacterReferencesAreSound(view)))
    {
        // Looked at before the digits are marked: the marks are no UTF-8.
        const bool checkBytes = traits.highBytes && !IsValidUtf8(view);
        CDigitMarks marks(text);
        if (traits.digitAfterBlank)
            MarkNamesStartingWithADigit(text, size, marks);
        pugi::xml_document parsed;
        pugi::xml_parse_result result =
            parsed.load_buffer_inplace(text, size, kParseOptions, pugi::encoding_utf8);
        if (TakeInjectedMemoryFailure(kXmlParseStep))
            result.status = pugi::status_out_of_memory;
        // The reader's own allocations fail by this status, not by an exception: memory running
        // out is no fault of the text, and the caller must not call a sound file damaged.
        if (result.status == pugi::status_out_of_memory)
        {
            document.Clear();
            throw std::bad_alloc();
        }
        built = result && BuildTree(document, parsed, marks, checkBytes);
    }
    if (!built)
        document.Clear();
    return built;
}
} // namespace

bool BuildXMLTree(CXMLFile& document, char* text, std::size_t size)
{
    return BuildScannedText(document, text, ScanText<false>(text, size, nullptr));
}

bool BuildXMLTreeFromCopy(CXMLFile& document, std::string_view text)
{
    // Not initialised: the pass below writes every byte the parse reads.
    const std::unique_ptr<char[]> copy(new char[std::max<std::size_t>(text.size(), 1)]);
    return BuildScannedText(document, copy.get(),
                            ScanText<true>(text.data(), text.size(), copy.get()));
}
