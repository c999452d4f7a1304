// The memory of one loaded text: its element and attribute names (each converted once), the
// attribute entries of its elements and their values. Handed out from large blocks and never
// returned piece by piece; the whole is freed in one step when the last user lets it go.
//
// Every item that holds names, entries or values from an arena keeps a reference to it, and so
// does every tree object (item, group, list) made in it, so an item taken out of its document
// (or a document cleared while a caller still holds one of its items) stays sound. Only the
// reader that fills the arena allocates from it, and only while it builds; afterwards the
// arena is read only and edits go to the items' own heap memory.
#pragma once

#include "CString.h"

#include <atomic>
#include <new>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CXMLArena
{
public:
    CXMLArena(const CXMLArena&) = delete;
    CXMLArena& operator=(const CXMLArena&) = delete;

    // A new arena with one reference, the caller's.
    static CXMLArena* Create();
    void AddRef() { m_references.fetch_add(1, std::memory_order_relaxed); }
    // Frees the arena with its last reference.
    void Release();

    // Raw memory with the given alignment (a power of two up to malloc's); texts of wide
    // characters are packed at their own alignment.
    void* Allocate(std::size_t bytes, std::size_t alignment = alignof(void*));
    template <class T> T* AllocateArray(std::size_t count)
    {
        return static_cast<T*>(Allocate(count * sizeof(T), alignof(T)));
    }
    // A zero-terminated copy of the UTF-8 text as wide text (invalid bytes become U+FFFD as in
    // FromUtf8); its length in length.
    const wchar_t* CopyUtf8(std::string_view utf8, std::uint32_t& length);
    // The name converted from UTF-8, one object for every occurrence of the same bytes; key
    // gets the arena's copy of those bytes.
    const CString& Name(std::string_view utf8, std::string_view& key);
    const CString& Name(std::string_view utf8)
    {
        std::string_view key;
        return Name(utf8, key);
    }
    // The same for a wide name: one object for every occurrence of the same text, whether it
    // came as UTF-8 or as wide text.
    const CString& Name(std::wstring_view name);
    // A zero-terminated copy of the text.
    const wchar_t* CopyText(std::wstring_view text);

    // True for a name object this arena's Name gave.
    bool IsName(const CString& name) const;
    std::size_t GetBytesInUse() const { return m_bytesInUse; }

private:
    CXMLArena() = default;
    ~CXMLArena();
    struct SHash
    {
        std::size_t operator()(std::string_view text) const
        {
            return std::hash<std::string_view>()(text);
        }
    };

    std::atomic<long> m_references{1};
    std::vector<char*> m_blocks;
    char* m_pNext = nullptr;
    char* m_pEnd = nullptr;
    std::size_t m_nextBlockSize = 16 * 1024;
    std::size_t m_bytesInUse = 0;
    std::vector<CString*> m_names; // constructed in the blocks, destroyed with the arena
    std::unordered_map<std::string_view, const CString*, SHash> m_nameIndex; // keys in the blocks
    // Keys are the name objects' own texts.
    std::unordered_map<std::wstring_view, const CString*> m_wideNameIndex;
    std::unordered_set<const CString*> m_nameObjects;
};

// While a scope is open, the tree objects this thread makes (items, groups, lists) come from its
// arena; the reader opens one for the time it builds a document.
class CXMLArenaScope
{
public:
    explicit CXMLArenaScope(CXMLArena& arena);
    ~CXMLArenaScope();
    CXMLArenaScope(const CXMLArenaScope&) = delete;
    CXMLArenaScope& operator=(const CXMLArenaScope&) = delete;

private:
    CXMLArena* m_pPrevious;
};

// A new arena open on this thread for as long as this object lives; the arena itself lives on
// while anything made in it does.
class CXMLNewArenaScope
{
public:
    CXMLNewArenaScope() : m_reference{CXMLArena::Create()}, m_scope(*m_reference.arena) {}
    CXMLArena& GetArena() const { return *m_reference.arena; }

private:
    struct SReference
    {
        CXMLArena* arena;
        ~SReference() { arena->Release(); }
    };
    SReference m_reference; // released after the scope below has closed
    CXMLArenaScope m_scope;
};

// The arena of the scope open on this thread, else null.
CXMLArena* GetOpenArena();
// The arena of the open scope when name is one of its names, else null.
CXMLArena* GetOpenArenaOf(const CString& name);

// The memory of tree objects: from the open scope's arena (which the object then keeps alive
// until it is deleted), else from the heap.
// Objects get the alignment of a pointer.
void* AllocateXMLObject(std::size_t size);
void FreeXMLObject(void* object, std::size_t size);
// For the constructor of a tree object made at object: the open arena's name of that text
// when the object itself came from that arena (and so keeps it alive), else null.
const CString* ShareArenaName(const void* object, const CString& name);

// Gives a class of tree objects the memory above; a class needing more alignment than a
// pointer's does not compile.
#define DECLARE_XML_ARENA_OBJECT()                                                             \
    static void* operator new(std::size_t size) { return AllocateXMLObject(size); }          \
    static void* operator new(std::size_t, std::align_val_t) = delete;                       \
    static void operator delete(void* object, std::size_t size) { FreeXMLObject(object, size); }
