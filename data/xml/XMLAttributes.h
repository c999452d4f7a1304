// The ordered attribute store of one XML element. Entries keep the order in which they were
// first set; names are compared without regard to case and the first match wins. An empty value
// never creates an entry, but it empties an existing one, which stays in the store (the writers
// leave empty values out).
//
// Memory: a store filled by the reader keeps its entries, their names and values in the loaded
// text's arena (see XMLArena.h) and holds a reference to it. What code sets while an arena is
// open on its thread goes to that arena too (names shared), when the store holds no other
// arena; whatever is set afterwards goes to the store's own heap memory (an edited value is
// copied out: names and values in an arena are shared and never written).
#pragma once

#include "CString.h"
#include "Collections.h"

#include <cstdint>
#include <string>
#include <string_view>

class CXMLArena;

class CXMLAttributes
{
public:
    // One attribute as a free-standing record: what GetAt, CollectAttributes and the lists of
    // the controls hand around.
    struct tagAttributeStruct
    {
        CString name;
        CString value;
        std::int32_t flag = -1; // -1 for every entry the store appends itself
    };

    // One stored attribute. Name and value stay valid until the entry is changed or removed
    // or the store is destroyed. A value read from a text is kept as its UTF-8 bytes and
    // converted when asked for (as ReadXmlBytes reads them); a value set by
    // code is kept as the wide text it was given. Values hold fewer than 2^29 characters.
    class CEntry
    {
    public:
        const CString& Name() const { return *m_pName; }
        bool IsValueEmpty() const { return m_nLength == 0; }
        CString GetValue() const;
        // The value as wide text: a view of the stored text, or of scratch holding the
        // converted value (valid until scratch changes).
        std::wstring_view Value(std::wstring& scratch) const;
        // The value equals text without regard to case (no copy made).
        bool ValueEqualsNoCase(std::wstring_view text) const;
        // A record copy, so loops written for records work unchanged.
        operator tagAttributeStruct() const { return {Name(), GetValue(), flag}; }

    private:
        friend class CXMLAttributes;
        enum : std::uint8_t
        {
            kOwnsName = 1,
            kOwnsValue = 2
        };
        std::wstring_view WideValue() const
        {
            return {static_cast<const wchar_t*>(m_pValue), m_nLength};
        }
        std::string_view Utf8Value() const
        {
            return {static_cast<const char*>(m_pValue), m_nLength};
        }
        // 24 bytes in all (flag last, below): a document holds millions of entries.
        const CString* m_pName;
        const void* m_pValue; // UTF-8 bytes (m_bUtf8) or zero-terminated wide text
        std::uint32_t m_nLength : 29; // bytes or characters
        std::uint32_t m_owns : 2;
        std::uint32_t m_bUtf8 : 1;

    public:
        std::int32_t flag = -1;
    };

    // The entries in order, as a range (no copy).
    class CEntries
    {
    public:
        CEntries(const CEntry* first, int count) : m_pFirst(first), m_nCount(count) {}
        const CEntry* begin() const { return m_pFirst; }
        const CEntry* end() const { return m_pFirst + m_nCount; }
        int GetSize() const { return m_nCount; }
        int GetCount() const { return m_nCount; }
        bool IsEmpty() const { return m_nCount == 0; }
        // Bad indexes throw CInvalidArgException.
        const CEntry& operator[](int index) const;
        const CEntry& GetAt(int index) const { return (*this)[index]; }

    private:
        const CEntry* m_pFirst;
        int m_nCount;
    };

    CXMLAttributes() = default;
    CXMLAttributes(const CXMLAttributes&) = delete;
    CXMLAttributes& operator=(const CXMLAttributes&) = delete;
    virtual ~CXMLAttributes();

    // Value of the first entry of that name; found tells an absent name from an empty value.
    virtual CString Lookup(const wchar_t* name, bool& found) const;
    // Empty when absent.
    virtual CString GetValue(const wchar_t* name) const;
    // Name_<language> when not empty, else the plain name (the code alone for the empty name).
    virtual CString GetLocalizedValue(const wchar_t* name) const;
    // Index -1 gives an empty value and leaves entry alone; other bad indexes throw
    // CInvalidArgException.
    virtual CString GetAt(int& index, tagAttributeStruct& entry) const;
    // True only when a new entry was appended. A null name stores nothing.
    virtual bool SetValue(const wchar_t* name, const wchar_t* value);
    virtual bool Remove(const wchar_t* name);
    // SetValue of each entry's name and value, in order; the flags are not taken over.
    virtual void SetValues(const CArray<tagAttributeStruct>& entries);

    // For a reader filling a whole element at once: count entries in the arena, appended to
    // an empty store, each to be given its name and its value's UTF-8 bytes from that arena
    // with SetLoaded, once each. The caller gives them distinct names (case aside) and
    // non-empty values, so no search is needed. No notice is sent. The store keeps a
    // reference to the arena.
    CEntry* AppendLoadedEntries(CXMLArena& arena, int count);
    static void SetLoaded(CEntry& entry, const CString& name, std::string_view utf8Value)
    {
        if (utf8Value.size() >= (std::size_t{1} << 29))
            ThrowValueTooLong();
        entry.m_pName = &name;
        entry.m_pValue = utf8Value.data();
        entry.m_nLength = static_cast<std::uint32_t>(utf8Value.size());
        entry.m_bUtf8 = 1;
    }
    // Keeps a reference to the arena for as long as this store lives (names from it). A store
    // holds one arena at most: false, and nothing changed, when it holds another.
    bool HoldArena(CXMLArena& arena);
    // For a copy of a whole store into this empty one: the entries of source in order, each
    // as SetValue would store it (an empty value left out). Names and values kept in source's
    // arena (read from a text) are shared as they are, this store then holding that arena too;
    // names and values source owns are copied. False, and nothing changed, when this store has
    // entries or holds another arena than source's. Source's names are distinct (case aside),
    // as every store's are but for AddListAttributes' empty ones.
    bool AppendEntriesOf(const CXMLAttributes& source);
    // The same, but with every name and value copied into arena (a value read from a text
    // stays its UTF-8 bytes), so this store shares no memory with source: a copy that outlives
    // the text it came from does not keep that text's arena alive. False, and nothing changed,
    // when this store has entries or holds another arena than the one given.
    bool AppendCopiesOf(const CXMLAttributes& source, CXMLArena& arena);
    bool CanHoldArena(const CXMLArena& arena) const { return !m_pArena || m_pArena == &arena; }

    int GetCount() const { return static_cast<int>(m_nCount); }
    CEntries GetEntries() const { return {m_pEntries, GetCount()}; }
    // The first entry of that name (case aside), null when absent.
    const CEntry* FindEntryOf(const wchar_t* name) const;
    // The same, tried first at place (an entry's index), which is set to where the name was
    // found: stores filled alike (the rows of a list) hold a name at the same place, so a
    // reader of many of them keeps a place for each name and searches only where a store
    // differs.
    const CEntry* FindEntryOf(const wchar_t* name, std::uint32_t& place) const;

protected:
    // Index of the first entry of that name, -1 when absent.
    int FindEntry(const wchar_t* name) const;
    // Bad indexes throw CInvalidArgException.
    CEntry& EntryAt(int index);
    const CEntry& EntryAt(int index) const;
    // A new entry at the end with copies of name and value.
    void AppendEntry(std::wstring_view name, std::wstring_view value, std::int32_t flag = -1);
    // Puts a copy of value in place of the entry's value.
    void ReplaceValue(CEntry& entry, std::wstring_view value);
    void RemoveEntryAt(int index);
    void RemoveAllEntries();

private:
    [[noreturn]] static void ThrowValueTooLong();
    static void FreeEntry(CEntry& entry);
    // The arena open on this thread when this store may keep what is set now in it, else null.
    CXMLArena* ArenaForNewText();
    // Room for count entries, taken from arena when it is given, else from the heap.
    void Reserve(std::uint32_t count, CXMLArena* arena = nullptr);

    CEntry* m_pEntries = nullptr;
    std::uint32_t m_nCount = 0;
    std::uint32_t m_nCapacity : 30 = 0;
    std::uint32_t m_bEntriesOnHeap : 1 = 0;
    // Set once an entry owns a name or value: a store without any is emptied untouched.
    std::uint32_t m_bAnyOwned : 1 = 0;
    CXMLArena* m_pArena = nullptr;
};

using CXMLAttributeArray = CArray<CXMLAttributes::tagAttributeStruct>;
