#include "xml/XMLReader.h"

#include "xml/XMLArena.h"
#include "xml/XMLFile.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <typeinfo>
#include <vector>

namespace
{
// The text as the reader gets it: the text, one zero byte, then guards times " =>".
struct SReaderInputView
{
    std::string_view text;
    std::size_t guards;

    std::size_t size() const { return text.size() + 1 + 3 * guards; }
    char operator[](std::size_t at) const
    {
        if (at < text.size())
            return text[at];
        return at == text.size() ? '\0' : " =>"[(at - text.size() - 1) % 3];
    }
};

// The reader takes "<![" as CDATA whose content starts 8 characters after the "!" and ends
// before the first "]]>" it finds from there, stopping at the zero byte after the text; it
// needs that end not to lie before the start.
bool CdataIsReadable(std::string_view text, std::size_t bang)
{
    const std::size_t start = bang + 8;
    const std::size_t stop = text.size();
    if (start >= stop)
        return true;
    for (std::size_t at = start; at < stop; ++at)
    {
        if (text[at] == '>' && text[at - 1] == ']' && text[at - 2] == ']')
            return at - 2 >= start;
    }
    return true;
}

// Any other "<!" is taken up to the ">" that balances the "<" and ">" met on the way, and the
// reader needs that span after the "!", ">" included, to be at least 5 characters long.
bool DeclarationIsReadable(const SReaderInputView& input, std::size_t bang)
{
    constexpr std::size_t kShortest = 5;
    const std::size_t begin = bang + 1;
    int open = 1;
    std::size_t end = begin;
    for (; open > 0 && end < input.size() && end - begin < kShortest; ++end)
    {
        if (input[end] == '>')
            --open;
        else if (input[end] == '<')
            ++open;
    }
    return end - begin >= kShortest;
}

bool DeclarationsAreReadable(const SReaderInputView& input)
{
    const std::string_view text = input.text;
    for (std::size_t at = text.find("<!"); at != std::string_view::npos;
         at = text.find("<!", at + 1))
    {
        const std::size_t bang = at + 1;
        const bool readable = input[bang + 1] == '[' ? CdataIsReadable(text, bang)
                                                     : DeclarationIsReadable(input, bang);
        if (!readable)
            return false;
    }
    return true;
}

// Tab, line feed, carriage return and U+0020 up, without the surrogates, U+FFFE and U+FFFF.
bool IsXmlCharacter(char32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

void AppendUtf8(std::string& out, char32_t c)
{
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800)
        out += {static_cast<char>(0xC0 | c >> 6), static_cast<char>(0x80 | (c & 0x3F))};
    else if (c < 0x10000)
        out += {static_cast<char>(0xE0 | c >> 12), static_cast<char>(0x80 | (c >> 6 & 0x3F)),
                static_cast<char>(0x80 | (c & 0x3F))};
    else
        out += {static_cast<char>(0xF0 | c >> 18), static_cast<char>(0x80 | (c >> 12 & 0x3F)),
                static_cast<char>(0x80 | (c >> 6 & 0x3F)), static_cast<char>(0x80 | (c & 0x3F))};
}

// The reference "&#digits;" or "&#xhex;" that starts at text[at]: its length, with its
// character in c; 0 when it is no reference to an XML character.
std::size_t ReadCharacterReference(std::string_view text, std::size_t at, char32_t& c)
{
    std::size_t end = at + 2;
    const bool hex = end < text.size() && text[end] == 'x';
    if (hex)
        ++end;
    const std::size_t first = end;
    c = 0;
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

// Copies the text with every numeric character reference replaced by its character, or by
// its named entity for the five characters that would change the markup. Comments, CDATA and
// processing instructions are copied as they are. False for a reference to no XML character.
bool DecodeCharacterReferences(std::string_view text, std::string& out)
{
    static constexpr std::string_view kVerbatim[][2] = {
        {"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
    std::size_t at = 0;
    while (at < text.size())
    {
        const std::size_t mark = text.find_first_of("<&", at);
        out.append(text.substr(at, mark - at));
        if (mark == std::string_view::npos)
            break;
        at = mark;
        if (text[at] == '<')
        {
            std::size_t end = at + 1;
            for (const auto& verbatim : kVerbatim)
            {
                if (text.substr(at, verbatim[0].size()) != verbatim[0])
                    continue;
                end = text.find(verbatim[1], at + verbatim[0].size());
                end = end == std::string_view::npos ? text.size() : end + verbatim[1].size();
                break;
            }
            out.append(text.substr(at, end - at));
            at = end;
            continue;
        }
        if (text.substr(at, 2) != "&#")
        {
            out += text[at++];
            continue;
        }
        char32_t c = 0;
        const std::size_t length = ReadCharacterReference(text, at, c);
        if (length == 0)
            return false;
        switch (c)
        {
        case U'"':
            out += "&quot;";
            break;
        case U'&':
            out += "&amp;";
            break;
        case U'\'':
            out += "&apos;";
            break;
        case U'<':
            out += "&lt;";
            break;
        case U'>':
            out += "&gt;";
            break;
        default:
            AppendUtf8(out, c);
        }
        at += length;
    }
    return true;
}

// The reader takes a text that starts with FF FE or FE FF for UTF-16 or UTF-32.
bool StartsAsWideText(std::string_view text)
{
    return text.substr(0, 2) == "\xFF\xFE" || text.substr(0, 2) == "\xFE\xFF";
}
} // namespace

bool CXMLReaderInput::Prepare(std::string_view utf8)
{
    utf8 = utf8.substr(0, utf8.find('\0'));
    m_decoded.clear();
    m_text = {};
    m_guards = 0;
    m_position = 0;
    if (StartsAsWideText(utf8) || utf8.size() > kMaxXmlReaderInput)
        return false;
    // Decoding adds no "<" and seldom lengthens the text ("&#34;" becomes "&quot;"); a text
    // without references is served as it is.
    const std::size_t tags = static_cast<std::size_t>(std::count(utf8.begin(), utf8.end(), '<'));
    if (utf8.find("&#") == std::string_view::npos)
    {
        m_text = utf8;
    }
    else
    {
        m_decoded.reserve(utf8.size());
        if (!DecodeCharacterReferences(utf8, m_decoded))
        {
            m_decoded.clear();
            return false;
        }
        m_text = m_decoded;
    }
    m_guards = tags + 1;
    const SReaderInputView input{m_text, m_guards};
    return input.size() <= kMaxXmlReaderInput && DeclarationsAreReadable(input);
}

long CXMLReaderInput::getSize() const
{
    return static_cast<long>(SReaderInputView{m_text, m_guards}.size());
}

int CXMLReaderInput::read(void* buffer, int sizeToRead)
{
    const SReaderInputView input{m_text, m_guards};
    if (!buffer || sizeToRead <= 0 || m_position >= input.size())
        return 0;
    const std::size_t count =
        std::min(static_cast<std::size_t>(sizeToRead), input.size() - m_position);
    char* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    if (m_position < m_text.size())
    {
        done = std::min(count, m_text.size() - m_position);
        std::memcpy(out, m_text.data() + m_position, done);
    }
    for (; done < count; ++done)
        out[done] = input[m_position + done];
    m_position += count;
    return static_cast<int>(count);
}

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

// Values are mostly ASCII: widened in one go, the rest decoded as UTF-8.
CString ValueText(std::string_view value)
{
    for (const char c : value)
    {
        if (static_cast<unsigned char>(c) >= 0x80)
            return FromUtf8(value);
    }
    return CString(std::wstring(value.begin(), value.end()));
}

// The reader takes whatever stands before a blank, "=" or ">" as a name; a name holding
// markup or blanks cannot be written back as XML, so the text is not well formed.
bool IsName(const char* name)
{
    if (!name || !*name)
        return false;
    for (const char* at = name; *at; ++at)
    {
        if (static_cast<unsigned char>(*at) <= ' ' || std::strchr("<>\"'&=/!?", *at))
            return false;
    }
    return true;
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

// One attribute at a time, as code sets them: of two attributes of one name the later one's
// name matches the first entry and, fetched by name, the first one's value counts.
void ReadAttributesOneByOne(CXMLItem& item, irr::io::IrrXMLReader& reader, CXMLArena& names)
{
    const int count = static_cast<int>(reader.getAttributeCount());
    for (int i = 0; i < count; ++i)
    {
        const char* name = reader.getAttributeName(i);
        const char* value = reader.getAttributeValueSafe(name);
        item.SetAttribute(names.Name(name), ValueText(value ? value : ""));
    }
}

bool ReadAttributes(CXMLItem& item, irr::io::IrrXMLReader& reader, CXMLArena& arena,
                    std::vector<std::string_view>& raw)
{
    const int count = static_cast<int>(reader.getAttributeCount());
    raw.clear();
    // Names that are plain ASCII and distinct without regard to case, on an item that has no
    // attributes yet, are all new: stored in one step without a search.
    bool allNew = item.GetCount() == 0 && TakesAttributesQuietly(item) && item.CanHoldArena(arena);
    int stored = 0;
    for (int i = 0; i < count; ++i)
    {
        const char* name = reader.getAttributeName(i);
        if (!IsName(name))
            return false;
        const std::string_view text(name);
        if (allNew && !IsAscii(text))
            allNew = false;
        for (std::size_t j = 0; allNew && j < raw.size(); ++j)
            allNew = !EqualAsciiNoCase(raw[j], text);
        raw.push_back(text);
        const char* value = reader.getAttributeValue(i);
        if (value && *value)
            ++stored;
    }
    if (!allNew)
    {
        ReadAttributesOneByOne(item, reader, arena);
        return true;
    }
    // Built in place in the arena: an empty value never makes an entry.
    CXMLAttributes::CEntry* entry = item.AppendLoadedEntries(arena, stored);
    for (int i = 0; i < count; ++i)
    {
        const char* value = reader.getAttributeValue(i);
        if (!value || !*value)
            continue;
        std::uint32_t length = 0;
        const wchar_t* text = arena.CopyUtf8(value, length);
        CXMLAttributes::SetLoaded(*entry, arena.Name(raw[static_cast<std::size_t>(i)]), text,
                                  length);
        ++entry;
    }
    return true;
}

// End tags may carry blanks before ">".
std::string_view TrimEndName(const char* name)
{
    std::string_view text(name ? name : "");
    while (!text.empty() && std::strchr(" \t\r\n", text.back()))
        text.remove_suffix(1);
    return text;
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

struct OpenElement
{
    ParentSlot slot;
    std::string_view name; // a key of the name table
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

// The walk keeps its own stack of open elements, so deep nesting cannot exhaust the call stack.
bool BuildTree(CXMLFile& document, irr::io::IrrXMLReader& reader)
{
    CXMLItem* root = nullptr;
    ParentSlot rootSlot; // children of the root met after its end
    // The items keep their own references to the arena.
    const CXMLNewArenaScope scope;
    CXMLArena& arena = scope.GetArena();
    std::vector<OpenElement> open;
    std::vector<std::string_view> attributeNames;
    while (reader.read())
    {
        const irr::io::EXML_NODE type = reader.getNodeType();
        if (type == irr::io::EXN_ELEMENT)
        {
            const char* rawName = reader.getNodeName();
            // Elements after the end of the root hang below the root: one level more.
            const bool belowClosedRoot = root && (open.empty() || open.front().slot.item != root);
            const std::size_t level = open.size() + (belowClosedRoot ? 2 : 1);
            if (!IsName(rawName) || level > kMaxXmlNesting)
                return false;
            std::string_view key;
            const CString& name = arena.Name(rawName, key);
            CXMLItem* item = nullptr;
            if (!root)
            {
                document.SetRootName(name);
                root = document.GetRoot();
                if (!root)
                    return false;
                root->SetElementName(name);
                rootSlot.item = root;
                item = root;
            }
            else
            {
                ParentSlot& parent = open.empty() ? rootSlot : open.back().slot;
                item = AddItemToList(MakeItem(document, name), parent.ListFor(key, name));
            }
            if (!ReadAttributes(*item, reader, arena, attributeNames))
                return false;
            if (!reader.isEmptyElement())
                open.push_back({ParentSlot{item, {}, nullptr}, key});
        }
        else if (type == irr::io::EXN_ELEMENT_END)
        {
            if (open.empty() || TrimEndName(reader.getNodeName()) != open.back().name)
                return false;
            open.pop_back();
        }
    }
    return root && open.empty();
}
} // namespace

bool BuildXMLTree(CXMLFile& document, irr::io::IrrXMLReader& reader)
{
    if (BuildTree(document, reader))
        return true;
    document.Clear();
    return false;
}
