/*
 * Stores, finds and edits the attributes of one element in a single array of small entries, whose
 * array, names and values may each lie in an arena or on the heap. Setting a value goes through
 * FindEntry and then ReplaceValue or AppendEntry; both ask ArenaForNewText where new text goes and
 * mark in m_owns what the entry itself must delete. The bulk appenders skip the name search, and
 * two of them fill an empty store from another one. An arena must be held before anything from it
 * is put into the store, and its reference is let go last of all.
 */
#include "xml/XMLAttributes.h"

#include "xml/XMLArena.h"
#include "xml/XMLByteText.h"
#include "xml/XMLItem.h"

#include <cstring>
#include <new>

namespace
{
// Shared by entries with an empty wide value; static, so such an entry never gets kOwnsValue for
// it.
constexpr wchar_t kEmptyText[] = L"";

// The name of an entry not given one yet; never destroyed, so no entry outlives it.
const CString& NoName()
{
    static const CString* const none = new CString;
    return *none;
}

// Starts the entry's life in raw memory. Only flag gets a value here; the caller must set name,
// value, length, m_owns and m_bUtf8 before the entry is read or freed.
void InitEntry(CXMLAttributes::CEntry* at)
{
    new (at) CXMLAttributes::CEntry;
}

const wchar_t* CopyToHeap(std::wstring_view text)
{
    if (text.empty())
        return kEmptyText;
    auto* copy = new wchar_t[text.size() + 1];
    std::memcpy(copy, text.data(), text.size() * sizeof(wchar_t));
    copy[text.size()] = L'\0';
    return copy;
}

// The entry keeps the length in 29 bits; such a value would fill gigabytes.
void CheckValueLength(std::wstring_view value)
{
    if (value.size() >= (std::size_t{1} << 29))
        AfxThrowInvalidArgException("attribute value too long");
}

void CheckIndex(int index, int count)
{
    if (index < 0 || index >= count)
        AfxThrowInvalidArgException("attribute index out of range");
}

bool IsAscii(std::string_view text)
{
    for (const char c : text)
    {
        // Without the cast, a byte such as 0xE9 would be negative where char is signed and would
        // pass for ASCII.
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}
} // namespace

CString CXMLAttributes::CEntry::GetValue() const
{
    if (!m_bUtf8)
        return CString(WideValue());
    std::wstring scratch;
    // The view returned is not needed: for a UTF-8 value the converted text is always in scratch,
    // which is then moved out.
    Value(scratch);
    return CString(std::move(scratch));
}

std::wstring_view CXMLAttributes::CEntry::Value(std::wstring& scratch) const
{
    if (!m_bUtf8)
        return WideValue();
    const std::string_view utf8 = Utf8Value();
    // Values are mostly ASCII: widened in one go, the rest decoded as everywhere else.
    if (IsAscii(utf8))
        scratch.assign(utf8.begin(), utf8.end());
    else
        scratch = ReadXmlBytes(utf8).Str();
    return scratch;
}

bool CXMLAttributes::CEntry::ValueEqualsNoCase(std::wstring_view text) const
{
    if (!m_bUtf8)
        return EqualNoCase(WideValue(), text);
    const std::string_view utf8 = Utf8Value();
    if (!IsAscii(utf8))
        return EqualNoCase(ReadXmlBytes(utf8).Str(), text);
    // For ASCII one byte is one character, so different lengths settle it before any case folding.
    if (utf8.size() != text.size())
        return false;
    for (std::size_t i = 0; i < utf8.size(); ++i)
    {
        const wchar_t a = static_cast<unsigned char>(utf8[i]);
        if (a != text[i] && FoldCase(a) != FoldCase(text[i]))
            return false;
    }
    return true;
}

const CXMLAttributes::CEntry& CXMLAttributes::CEntries::operator[](int index) const
{
    CheckIndex(index, m_nCount);
    return m_pFirst[index];
}

CXMLAttributes::~CXMLAttributes()
{
    // The entries may lie in arena memory and are read here to see what they own, so the arena's
    // reference may go only after this.
    RemoveAllEntries();
    if (m_bEntriesOnHeap)
        ::operator delete(m_pEntries);
    if (m_pArena)
        ReleaseArenaReference(*m_pArena);
}

void CXMLAttributes::FreeEntry(CEntry& entry)
{
    if (entry.m_owns & CEntry::kOwnsName)
        delete entry.m_pName;
    if (entry.m_owns & CEntry::kOwnsValue)
        delete[] static_cast<const wchar_t*>(entry.m_pValue);
    entry.m_owns = 0;
}

// Leaves m_nCount alone and may move the array, so pointers to entries taken earlier no longer
// hold. A given arena must already be held by this store.
void CXMLAttributes::Reserve(std::uint32_t count, CXMLArena* arena)
{
    if (count <= m_nCapacity)
        return;
    // Starts at 4 and doubles until count fits: capacity 4 and count 9 give 8, then 16. A loaded
    // array of exactly 5 entries grows to 10.
    std::uint32_t capacity = m_nCapacity < 4 ? 4 : m_nCapacity * 2;
    while (capacity < count)
        capacity *= 2;
    // Entries hold only pointers and numbers: they move as bytes.
    auto* entries = arena ? arena->AllocateArray<CEntry>(capacity)
                          : static_cast<CEntry*>(::operator new(capacity * sizeof(CEntry)));
    if (m_nCount > 0)
        std::memcpy(static_cast<void*>(entries), m_pEntries, m_nCount * sizeof(CEntry));
    // An old array from an arena is simply left there; only a heap one is given back.
    if (m_bEntriesOnHeap)
        ::operator delete(m_pEntries);
    m_pEntries = entries;
    m_nCapacity = capacity;
    m_bEntriesOnHeap = arena == nullptr;
}

bool CXMLAttributes::HoldArena(CXMLArena& arena)
{
    if (m_pArena == &arena)
        return true;
    // Entries, names or values of the arena held may still be in use.
    if (m_pArena)
        return false;
    AddArenaReference(arena);
    m_pArena = &arena;
    return true;
}

CXMLArena* CXMLAttributes::ArenaForNewText()
{
    CXMLArena* arena = GetOpenArena();
    return arena && HoldArena(*arena) ? arena : nullptr;
}

CXMLAttributes::CEntry* CXMLAttributes::AppendLoadedEntries(CXMLArena& arena, int count)
{
    if (!HoldArena(arena))
        AfxThrowInvalidArgException("attribute store holds another arena");
    if (count <= 0)
        return m_pEntries + m_nCount;
    // With no entries and no heap array, the array is taken from the arena at exactly the size
    // asked for. Otherwise Reserve grows the store on the heap, keeping what is there.
    if (m_nCount == 0 && !m_bEntriesOnHeap)
    {
        m_pEntries = arena.AllocateArray<CEntry>(static_cast<std::size_t>(count));
        m_nCapacity = static_cast<std::uint32_t>(count);
    }
    else
    {
        Reserve(m_nCount + static_cast<std::uint32_t>(count));
    }
    CEntry* first = m_pEntries + m_nCount;
    for (int i = 0; i < count; ++i)
    {
        InitEntry(first + i);
        // Placeholders keep the entry readable and removable until SetLoaded fills it in.
        // SetLoaded does not touch m_owns, so the zero set here is what keeps arena text from
        // being deleted.
        first[i].m_pName = &NoName();
        first[i].m_pValue = kEmptyText;
        first[i].m_nLength = 0;
        first[i].m_owns = 0;
        first[i].m_bUtf8 = 0;
    }
    m_nCount += static_cast<std::uint32_t>(count);
    return first;
}

bool CXMLAttributes::AppendEntriesOf(const CXMLAttributes& source)
{
    if (m_nCount != 0 || &source == this)
        return false;
    if (source.m_pArena && !HoldArena(*source.m_pArena))
        return false;
    // Room for every source entry, an upper bound as empty ones are skipped, so the loop can write
    // entries without checking capacity.
    Reserve(source.m_nCount);
    std::wstring scratch;
    for (const CEntry& entry : source.GetEntries())
    {
        if (entry.IsValueEmpty())
            continue;
        // Owning either part is enough to have both copied: a loaded entry whose value was edited
        // has a shared name but a heap value, which dies with source.
        if (entry.m_owns != 0)
        {
            AppendEntry(entry.Name().Str(), entry.Value(scratch));
            continue;
        }
        // Name and value lie in source's arena (now held here too) or are static texts.
        CEntry& copy = m_pEntries[m_nCount++];
        std::memcpy(static_cast<void*>(&copy), &entry, sizeof(CEntry));
        // The byte copy brought source's flag along; a newly set entry has -1.
        copy.flag = -1;
    }
    return true;
}

bool CXMLAttributes::AppendCopiesOf(const CXMLAttributes& source, CXMLArena& arena)
{
    if (m_nCount != 0 || &source == this || !HoldArena(arena))
        return false;
    Reserve(source.m_nCount, &arena);
    for (const CEntry& entry : source.GetEntries())
    {
        if (entry.IsValueEmpty())
            continue;
        CEntry& copy = m_pEntries[m_nCount++];
        InitEntry(&copy);
        // NameOf gives the arena's one object for that text, so rows with the same attribute names
        // share them.
        copy.m_pName = &arena.NameOf(entry.Name());
        if (entry.m_bUtf8)
            copy.m_pValue = arena.CopyBytes(entry.Utf8Value()).data();
        else
            copy.m_pValue = arena.CopyText(entry.WideValue());
        // The copied UTF-8 bytes have no terminating zero, so the length must come along, in the
        // same unit as m_bUtf8 tells.
        copy.m_nLength = entry.m_nLength;
        copy.m_bUtf8 = entry.m_bUtf8;
        copy.m_owns = 0;
    }
    return true;
}

void CXMLAttributes::ThrowValueTooLong()
{
    AfxThrowInvalidArgException("attribute value too long");
}

void CXMLAttributes::AppendEntry(std::wstring_view name, std::wstring_view value,
                                 std::int32_t flag)
{
    CheckValueLength(value);
    CXMLArena* arena = ArenaForNewText();
    // Only the array may move here. Name and value texts stay where they are, so views of this
    // store's own texts remain valid.
    Reserve(m_nCount + 1, arena);
    CEntry& entry = m_pEntries[m_nCount];
    InitEntry(&entry);
    entry.flag = flag;
    entry.m_nLength = static_cast<std::uint32_t>(value.size());
    entry.m_bUtf8 = 0;
    if (arena)
    {
        entry.m_pName = &arena->Name(name);
        entry.m_pValue = value.empty() ? kEmptyText : arena->CopyText(value);
        entry.m_owns = 0;
    }
    else
    {
        entry.m_pName = new CString(name);
        entry.m_pValue = CopyToHeap(value);
        // An empty value points to the static text, so only the name is owned then.
        entry.m_owns = CEntry::kOwnsName | (value.empty() ? 0u : unsigned{CEntry::kOwnsValue});
        m_bAnyOwned = 1;
    }
    ++m_nCount;
}

void CXMLAttributes::ReplaceValue(CEntry& entry, std::wstring_view value)
{
    CheckValueLength(value);
    // Copied before the old value goes: the new one may be a view of it.
    CXMLArena* arena = value.empty() ? nullptr : ArenaForNewText();
    const wchar_t* copy = arena ? arena->CopyText(value) : CopyToHeap(value);
    if (entry.m_owns & CEntry::kOwnsValue)
        delete[] static_cast<const wchar_t*>(entry.m_pValue);
    // An old value in an arena is not freed or overwritten, since other stores may share it; the
    // entry just points elsewhere.
    entry.m_pValue = copy;
    entry.m_nLength = static_cast<std::uint32_t>(value.size());
    entry.m_bUtf8 = 0;
    if (value.empty() || arena)
    {
        // The value is now static or the arena's, so the bit must go or FreeEntry would delete it.
        // The name's bit stays as it was.
        entry.m_owns = entry.m_owns & ~unsigned{CEntry::kOwnsValue};
    }
    else
    {
        entry.m_owns = entry.m_owns | CEntry::kOwnsValue;
        m_bAnyOwned = 1;
    }
}

void CXMLAttributes::RemoveEntryAt(int index)
{
    CheckIndex(index, GetCount());
    // What the entry owns is freed first, because the move below overwrites its pointers. Later
    // entries move down one place, so indexes and entry pointers from here on change meaning.
    FreeEntry(m_pEntries[index]);
    const std::uint32_t after = m_nCount - static_cast<std::uint32_t>(index) - 1;
    if (after > 0)
        std::memmove(static_cast<void*>(m_pEntries + index), m_pEntries + index + 1,
                     after * sizeof(CEntry));
    --m_nCount;
}

void CXMLAttributes::RemoveAllEntries()
{
    if (m_bAnyOwned)
    {
        for (std::uint32_t i = 0; i < m_nCount; ++i)
            FreeEntry(m_pEntries[i]);
    }
    // Array and capacity stay for reuse, and so does the arena held.
    m_nCount = 0;
    m_bAnyOwned = 0;
}

CXMLAttributes::CEntry& CXMLAttributes::EntryAt(int index)
{
    CheckIndex(index, GetCount());
    return m_pEntries[index];
}

const CXMLAttributes::CEntry& CXMLAttributes::EntryAt(int index) const
{
    CheckIndex(index, GetCount());
    return m_pEntries[index];
}

int CXMLAttributes::FindEntry(const wchar_t* name) const
{
    if (!name)
        return -1;
    // An empty name is searched for like any other and finds only an entry whose name is empty.
    const std::wstring_view wanted(name);
    for (std::uint32_t i = 0; i < m_nCount; ++i)
    {
        if (EqualNoCase(m_pEntries[i].Name().Str(), wanted))
            return static_cast<int>(i);
    }
    return -1;
}

const CXMLAttributes::CEntry* CXMLAttributes::FindEntryOf(const wchar_t* name) const
{
    const int index = FindEntry(name);
    return index >= 0 ? m_pEntries + index : nullptr;
}

const CXMLAttributes::CEntry* CXMLAttributes::FindEntryOf(const wchar_t* name,
                                                          std::uint32_t& place) const
{
    // Names but the empty ones are distinct (case aside): the entry at place, when it bears the
    // name as given, is the first of that name. An exact match is cheaper than the search's
    // folding of case.
    if (name && *name && place < m_nCount && m_pEntries[place].Name().Str() == name)
        return m_pEntries + place;
    const int index = FindEntry(name);
    if (index < 0)
        return nullptr;
    // Written only on success; an absent name leaves the caller's place as it was.
    place = static_cast<std::uint32_t>(index);
    return m_pEntries + index;
}

CString CXMLAttributes::Lookup(const wchar_t* name, bool& found) const
{
    const CEntry* entry = FindEntryOf(name);
    found = entry != nullptr;
    return found ? entry->GetValue() : CString();
}

CString CXMLAttributes::GetValue(const wchar_t* name) const
{
    const CEntry* entry = FindEntryOf(name);
    return entry ? entry->GetValue() : CString();
}

CString CXMLAttributes::GetLocalizedValue(const wchar_t* name) const
{
    const CString plain(name ? name : L"");
    // With language code "de", the name "Title" is tried as "Title_de" and then as "Title"; an
    // empty name is tried as "de".
    const CString key = plain.IsEmpty() ? CString() : plain + L"_";
    const CString language = GetLanguageCode();
    if (!language.IsEmpty())
    {
        CString value = GetValue(key + language);
        if (!value.IsEmpty())
            return value;
    }
    return GetValue(plain);
}

CString CXMLAttributes::GetAt(int& index, tagAttributeStruct& entry) const
{
    if (index == -1)
        return CString();
    entry = EntryAt(index);
    return entry.value;
}

bool CXMLAttributes::SetValue(const wchar_t* name, const wchar_t* value)
{
    if (!name)
        return false;
    const int index = FindEntry(name);
    const std::wstring_view text(value ? value : L"");
    if (index >= 0)
    {
        // Comes before the test for empty text, so that setting an empty or null value clears an
        // existing entry instead of being ignored.
        ReplaceValue(m_pEntries[index], text);
        return false;
    }
    if (text.empty())
        return false;
    AppendEntry(name, text);
    return true;
}

bool CXMLAttributes::Remove(const wchar_t* name)
{
    const int index = FindEntry(name);
    if (index < 0)
        return false;
    RemoveEntryAt(index);
    return true;
}

void CXMLAttributes::SetValues(const CArray<tagAttributeStruct>& entries)
{
    // A name given twice ends as one entry at its first place with the later value: A=1, B=2, A=3
    // gives A=3, B=2.
    for (const tagAttributeStruct& entry : entries)
        SetValue(entry.name, entry.value);
}
