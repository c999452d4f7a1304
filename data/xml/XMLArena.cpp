#include "xml/XMLArena.h"

#include "xml/XMLByteText.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

// GCC tells an address sanitizer build by the macro, Clang by the feature.
#if defined(__SANITIZE_ADDRESS__)
#define VLCR_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VLCR_ADDRESS_SANITIZER 1
#endif
#endif

#if defined(VLCR_ADDRESS_SANITIZER)
#include <sanitizer/asan_interface.h>
#define VLCR_POISON(at, size) ASAN_POISON_MEMORY_REGION(at, size)
#else
#define VLCR_POISON(at, size) ((void)(at), (void)(size))
#endif

namespace
{
// Blocks grow up to this size: a large document costs few blocks, a small one little memory,
// and the unused end of the last block stays small beside the document.
constexpr std::size_t kLargestBlock = 1u << 20;

thread_local CXMLArena* t_openArena = nullptr;
// References to t_openArena this thread holds in stock, not yet handed out.
thread_local long t_stockedReferences = 0;
constexpr long kReferenceStock = 4096;

// The references let go of while a batch is open (one arena at a time).
struct SReleaseBatch
{
    CXMLArena* arena = nullptr;
    long count = 0;
    int depth = 0;
};
thread_local SReleaseBatch t_releases;

// Hands the stock of the open arena back.
void ReturnStock()
{
    if (t_stockedReferences > 0)
    {
        const long count = t_stockedReferences;
        t_stockedReferences = 0;
        t_openArena->ReleaseRefs(count);
    }
}

// Each tree object is preceded by the arena it came from (null: the heap). Tree objects hold
// pointers and numbers only, so 8 bytes keep them aligned (see DECLARE_XML_ARENA_OBJECT).
struct SObjectHeader
{
    CXMLArena* arena;
};
static_assert(sizeof(SObjectHeader) == alignof(void*));


template <class Block> void InsertSorted(std::vector<Block>& blocks, const Block& added)
{
    blocks.insert(std::upper_bound(blocks.begin(), blocks.end(), added,
                                   [](const Block& a, const Block& b) { return a.first < b.first; }),
                  added);
}

// The block of blocks (sorted by address) that holds at, else null.
template <class Block> const Block* FindBlock(const std::vector<Block>& blocks, const char* at)
{
    const auto after = std::upper_bound(blocks.begin(), blocks.end(), at,
                                        [](const char* a, const Block& b) { return a < b.first; });
    if (after == blocks.begin() || at >= (after - 1)->end)
        return nullptr;
    return &*(after - 1);
}

std::size_t HashBytes(std::string_view bytes)
{
    std::size_t hash = 14695981039346656037ull;
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash ^ (hash >> 29);
}
} // namespace

CXMLArena* CXMLArena::Create(std::size_t blockBytes)
{
    auto* arena = new CXMLArena;
    if (blockBytes > 0)
    {
        arena->m_nextBlockSize = blockBytes;
        arena->m_bBlocksGrow = false;
    }
    return arena;
}

void CXMLArena::ReleaseRefs(long count)
{
    if (m_references.fetch_sub(count, std::memory_order_acq_rel) == count)
        delete this;
}

void AddArenaReference(CXMLArena& arena)
{
    if (&arena != t_openArena)
    {
        arena.AddRef();
        return;
    }
    if (t_stockedReferences == 0)
    {
        arena.AddRefs(kReferenceStock);
        t_stockedReferences = kReferenceStock;
    }
    --t_stockedReferences;
}

void ReleaseArenaReference(CXMLArena& arena)
{
    SReleaseBatch& batch = t_releases;
    if (batch.depth > 0 && (!batch.arena || batch.arena == &arena))
    {
        batch.arena = &arena;
        ++batch.count;
        return;
    }
    if (&arena == t_openArena)
    {
        ++t_stockedReferences; // still counted in the arena
        return;
    }
    arena.Release();
}

CXMLReleaseBatch::CXMLReleaseBatch()
{
    ++t_releases.depth;
}

CXMLReleaseBatch::~CXMLReleaseBatch()
{
    SReleaseBatch& batch = t_releases;
    if (--batch.depth > 0 || !batch.arena)
        return;
    CXMLArena* arena = batch.arena;
    const long count = batch.count;
    batch.arena = nullptr;
    batch.count = 0;
    arena->ReleaseRefs(count);
}

CXMLArena::~CXMLArena()
{
    for (CString* name : m_names)
    {
        if (name)
            name->~CString();
    }
    for (const SBlock& block : m_nameBlocks)
        std::free(block.first);
    for (const SBlock& block : m_blocks)
        std::free(block.first);
}

void* CXMLArena::Allocate(std::size_t bytes, std::size_t alignment)
{
    const auto misalignment = reinterpret_cast<std::uintptr_t>(m_pNext) & (alignment - 1);
    const std::size_t skip = misalignment ? alignment - misalignment : 0;
    if (static_cast<std::size_t>(m_pEnd - m_pNext) < skip + bytes)
    {
        // Blocks from malloc are aligned for any object.
        std::size_t size = m_nextBlockSize;
        while (size < bytes)
            size *= 2;
        char* block = static_cast<char*>(std::malloc(size));
        if (!block)
            throw std::bad_alloc();
        InsertSorted(m_blocks, {block, block + size});
        m_pNext = block;
        m_pEnd = block + size;
        if (m_bBlocksGrow && m_nextBlockSize < kLargestBlock)
            m_nextBlockSize *= 2;
    }
    else
    {
        m_pNext += skip;
    }
    void* memory = m_pNext;
    m_pNext += bytes;
    m_bytesInUse += bytes;
    return memory;
}

std::string_view CXMLArena::CopyBytes(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    char* copy = static_cast<char*>(Allocate(bytes.size(), 1));
    std::memcpy(copy, bytes.data(), bytes.size());
    return {copy, bytes.size()};
}

std::string_view CXMLArena::CopyText(const char* text)
{
    // Copied while measured, into the room left in the present block; a text too long for it
    // is measured first and copied whole.
    char* const first = m_pNext;
    for (char* at = first; at < m_pEnd; ++at)
    {
        *at = text[at - first];
        if (*at == '\0')
        {
            const auto size = static_cast<std::size_t>(at - first);
            m_pNext = at;
            m_bytesInUse += size;
            return {first, size};
        }
    }
    return CopyBytes(text);
}

CString* CXMLArena::NewName(CString text, std::string_view key)
{
    if (static_cast<std::size_t>(m_pNameEnd - m_pNextName) < sizeof(CString))
    {
        const std::size_t size = std::max<std::size_t>(64, m_names.size()) * sizeof(CString);
        char* block = static_cast<char*>(std::malloc(size));
        if (!block)
            throw std::bad_alloc();
        InsertSorted(m_nameBlocks, {block, block + size});
        m_pNextName = block;
        m_pNameEnd = block + size;
    }
    m_keys.push_back(key);
    m_names.push_back(nullptr); // room first: the name is destroyed only when listed
    auto* name = new (m_pNextName) CString(std::move(text));
    m_pNextName += sizeof(CString);
    m_names.back() = name;
    if (m_bWideIndexMade)
        m_wideNameIndex.emplace(std::wstring_view(name->Str()), name);
    return name;
}

void CXMLArena::GrowNameIndex()
{
    std::vector<SNameSlot> slots(m_nameIndex.empty() ? 64 : m_nameIndex.size() * 2);
    const std::size_t mask = slots.size() - 1;
    for (const SNameSlot& slot : m_nameIndex)
    {
        if (slot.number == 0)
            continue;
        std::size_t at = slot.hash & mask;
        while (slots[at].number != 0)
            at = (at + 1) & mask;
        slots[at] = slot;
    }
    m_nameIndex.swap(slots);
}

const CString& CXMLArena::Name(std::string_view utf8, std::string_view& key)
{
    const auto hash = static_cast<std::uint32_t>(HashBytes(utf8));
    if (m_nameIndex.empty())
        GrowNameIndex();
    std::size_t mask = m_nameIndex.size() - 1;
    std::size_t at = hash & mask;
    for (; m_nameIndex[at].number != 0; at = (at + 1) & mask)
    {
        const SNameSlot& slot = m_nameIndex[at];
        if (slot.hash == hash && m_keys[slot.number - 1] == utf8)
        {
            key = m_keys[slot.number - 1];
            m_pLastName = m_names[slot.number - 1];
            return *m_pLastName;
        }
    }
    key = CopyBytes(utf8);
    const CString* name = NewName(ReadXmlBytes(utf8), key);
    const auto number = static_cast<std::uint32_t>(m_names.size());
    if ((m_nameIndexCount + 1) * 2 > m_nameIndex.size())
    {
        GrowNameIndex();
        mask = m_nameIndex.size() - 1;
        for (at = hash & mask; m_nameIndex[at].number != 0;)
            at = (at + 1) & mask;
    }
    m_nameIndex[at] = {hash, number};
    ++m_nameIndexCount;
    m_pLastName = name;
    return *name;
}

const CString& CXMLArena::NameOf(const CString& name)
{
    if (IsName(name))
        return name;
    if (m_pLastName && *m_pLastName == name)
        return *m_pLastName;
    return Name(std::wstring_view(name.Str()));
}

const CString& CXMLArena::Name(std::wstring_view text)
{
    if (!m_bWideIndexMade)
    {
        // Made at the first need: a text whose items take their names whole never asks.
        m_wideNameIndex.reserve(m_names.size());
        for (const CString* name : m_names)
        {
            if (name)
                m_wideNameIndex.emplace(std::wstring_view(name->Str()), name);
        }
        m_bWideIndexMade = true;
    }
    const auto found = m_wideNameIndex.find(text);
    if (found != m_wideNameIndex.end())
        return *found->second;
    return *NewName(CString(text));
}

const wchar_t* CXMLArena::CopyText(std::wstring_view text)
{
    auto* copy = AllocateArray<wchar_t>(text.size() + 1);
    std::memcpy(copy, text.data(), text.size() * sizeof(wchar_t));
    copy[text.size()] = L'\0';
    return copy;
}

CXMLArenaScope::CXMLArenaScope(CXMLArena& arena)
    : m_pPrevious(t_openArena)
{
    ReturnStock();
    t_openArena = &arena;
}

CXMLArenaScope::~CXMLArenaScope()
{
    ReturnStock();
    t_openArena = m_pPrevious;
}

void* CXMLArena::AllocateListNode(std::size_t size)
{
    return this == t_openArena ? Allocate(size) : nullptr;
}

bool CXMLArena::HoldsListNode(const void* node) const
{
    return FindBlock(m_blocks, static_cast<const char*>(node)) != nullptr;
}

void CXMLArena::FreeListNode(void* node, std::size_t size)
{
    // Freed with the arena; a use after its removal still shows under the address sanitizer.
    VLCR_POISON(node, size);
}

bool CXMLArena::TakesNodesBackOneByOne() const
{
#if defined(VLCR_ADDRESS_SANITIZER)
    return true;
#else
    return false;
#endif
}

bool CXMLArena::IsName(const CString& name) const
{
    if (&name == m_pLastName)
        return true;
    const char* at = reinterpret_cast<const char*>(&name);
    const SBlock* found = FindBlock(m_nameBlocks, at);
    if (!found)
        return false;
    const SBlock& block = *found;
    // The block being filled holds names only up to its next free place.
    const char* end = m_pNextName >= block.first && m_pNextName <= block.end ? m_pNextName
                                                                             : block.end;
    return at < end && (at - block.first) % sizeof(CString) == 0;
}

CXMLArena* GetOpenArena()
{
    return t_openArena;
}

CXMLArena* GetOpenArenaOf(const CString& name)
{
    CXMLArena* arena = t_openArena;
    return arena && arena->IsName(name) ? arena : nullptr;
}

void* AllocateXMLObject(std::size_t size)
{
    SObjectHeader* header = nullptr;
    if (CXMLArena* arena = t_openArena)
    {
        header = static_cast<SObjectHeader*>(
            arena->Allocate(sizeof(SObjectHeader) + size, alignof(SObjectHeader)));
        AddArenaReference(*arena);
        header->arena = arena;
    }
    else
    {
        header = static_cast<SObjectHeader*>(::operator new(sizeof(SObjectHeader) + size));
        header->arena = nullptr;
    }
    return header + 1;
}

CXMLArena* GetArenaOfObject(const void* object)
{
    return object ? (static_cast<const SObjectHeader*>(object) - 1)->arena : nullptr;
}

void FreeXMLObject(void* object, std::size_t size)
{
    if (!object)
        return;
    SObjectHeader* header = static_cast<SObjectHeader*>(object) - 1;
    if (CXMLArena* arena = header->arena)
    {
        // Arena memory is freed with the arena; a use after delete still shows under the
        // address sanitizer.
        VLCR_POISON(header, sizeof(SObjectHeader) + size);
        ReleaseArenaReference(*arena);
        return;
    }
    ::operator delete(header);
}
