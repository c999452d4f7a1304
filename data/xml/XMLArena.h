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
#include "Collections.h"

#include <atomic>
#include <cstdint>
#include <new>
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// The arena is also where the tree's lists made in it take their nodes while it is open: they
// are given it where they are made (CXMLDataList(GetOpenArena()), see CListNodeSource).
class CXMLArena final : public CListNodeSource
{
public:
    CXMLArena(const CXMLArena&) = delete;
    CXMLArena& operator=(const CXMLArena&) = delete;

    // A new arena with one reference, the caller's. Its blocks grow from 16 KB up to 1 MB, or
    // with blockBytes given are all of that size (a larger request gets a block of its own):
    // for a small tree whose size is not known, which then wastes less than one block.
    static CXMLArena* Create(std::size_t blockBytes = 0);
    void AddRef() { AddRefs(1); }
    // Frees the arena with its last reference.
    void Release() { ReleaseRefs(1); }
    void AddRefs(long count) { m_references.fetch_add(count, std::memory_order_relaxed); }
    void ReleaseRefs(long count);

    // Raw memory with the given alignment (a power of two up to malloc's); texts of wide
    // characters are packed at their own alignment.
    void* Allocate(std::size_t bytes, std::size_t alignment = alignof(void*));
    template <class T> T* AllocateArray(std::size_t count)
    {
        return static_cast<T*>(Allocate(count * sizeof(T), alignof(T)));
    }
    // A copy of the bytes (not terminated).
    std::string_view CopyBytes(std::string_view bytes);
    // A copy of the zero-terminated text, without its zero.
    std::string_view CopyText(const char* text);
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
    // The arena's name of that text: the name itself when it is one of the arena's, else
    // found (the name given last is tried first, as its copies come next) or made.
    const CString& NameOf(const CString& name);
    // A zero-terminated copy of the text.
    const wchar_t* CopyText(std::wstring_view text);

    // One of this arena's names that NameOf and IsName are to be asked about next: they then
    // answer without a search.
    void NoteNextName(const CString& name) { m_pLastName = &name; }
    // True for a name object this arena's Name gave.
    bool IsName(const CString& name) const;
    std::size_t GetBytesInUse() const { return m_bytesInUse; }

    // List nodes: handed out only while this arena is open on the calling thread.
    void* AllocateListNode(std::size_t size) override;
    bool HoldsListNode(const void* node) const override;
    void FreeListNode(void* node, std::size_t size) override;
    // Nodes go with the arena; only under the address sanitizer is each one given back, to be
    // poisoned, so that a use after its removal is reported.
    bool TakesNodesBackOneByOne() const override;

private:
    CXMLArena() = default;
    ~CXMLArena();
    // One place of the UTF-8 index: part of the name's hash and the name's number in m_names
    // plus one (0: free). Eight bytes, as a document may hold a million names.
    struct SNameSlot
    {
        std::uint32_t hash = 0;
        std::uint32_t number = 0;
    };
    // A name object made in the name blocks from text (moved, not copied); key: the arena's
    // copy of its UTF-8 bytes, empty for a name made from wide text.
    CString* NewName(CString text, std::string_view key = {});
    void GrowNameIndex();

    std::atomic<long> m_references{1};
    // Every block but the name blocks, sorted by address.
    struct SBlock
    {
        char* first;
        char* end;
    };
    std::vector<SBlock> m_blocks;
    char* m_pNext = nullptr;
    char* m_pEnd = nullptr;
    std::size_t m_nextBlockSize = 16 * 1024;
    bool m_bBlocksGrow = true;
    std::size_t m_bytesInUse = 0;
    // Name objects live in blocks of their own, which nothing else uses, so a name is known
    // by its address; destroyed with the arena. Blocks sorted by address.
    std::vector<SBlock> m_nameBlocks;
    char* m_pNextName = nullptr;
    char* m_pNameEnd = nullptr;
    std::vector<CString*> m_names;
    std::vector<std::string_view> m_keys; // beside m_names
    // The names by their UTF-8 bytes: open addressing, at most half full.
    std::vector<SNameSlot> m_nameIndex;
    std::size_t m_nameIndexCount = 0;
    const CString* m_pLastName = nullptr; // the name Name gave last
    // Keys are the name objects' own texts; made at the first look-up of a wide name.
    std::unordered_map<std::wstring_view, const CString*> m_wideNameIndex;
    bool m_bWideIndexMade = false;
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
    // blockBytes as for CXMLArena::Create.
    explicit CXMLNewArenaScope(std::size_t blockBytes = 0)
        : m_reference{CXMLArena::Create(blockBytes)}, m_scope(*m_reference.arena)
    {
    }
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

// While a batch is open on this thread, the references that tree objects and stores let go
// of are counted here and handed back to their arena when the outermost batch closes: deleting
// a tree costs one change of the shared count, not one per object. An arena is never freed
// early this way, only later.
class CXMLReleaseBatch
{
public:
    CXMLReleaseBatch();
    ~CXMLReleaseBatch();
    CXMLReleaseBatch(const CXMLReleaseBatch&) = delete;
    CXMLReleaseBatch& operator=(const CXMLReleaseBatch&) = delete;
};

// A reference to arena for one more holder (an object or a store made in it) and its end.
// References to the arena open on this thread are taken from a stock the thread takes in
// bulk and hands back when the scope closes; the shared count is never below the true one.
void AddArenaReference(CXMLArena& arena);
void ReleaseArenaReference(CXMLArena& arena);

// The arena of the scope open on this thread, else null.
CXMLArena* GetOpenArena();
// The arena of the open scope when name is one of its names, else null.
CXMLArena* GetOpenArenaOf(const CString& name);

// The memory of tree objects: from the open scope's arena (which the object then keeps alive
// until it is deleted), else from the heap.
// Objects get the alignment of a pointer.
void* AllocateXMLObject(std::size_t size);
void FreeXMLObject(void* object, std::size_t size);
// The arena a tree object came from (null: the heap). Only for an object made with new of a
// class with DECLARE_XML_ARENA_OBJECT: the arena is read from the memory just before it.
CXMLArena* GetArenaOfObject(const void* object);

// Gives a class of tree objects the memory above; a class needing more alignment than a
// pointer's does not compile.
#define DECLARE_XML_ARENA_OBJECT()                                                             \
    static void* operator new(std::size_t size) { return AllocateXMLObject(size); }          \
    static void* operator new(std::size_t, std::align_val_t) = delete;                       \
    static void operator delete(void* object, std::size_t size) { FreeXMLObject(object, size); }
