#include "xml/XMLArena.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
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
// The tree object this thread took from an arena last.
thread_local const void* t_lastArenaObject = nullptr;

// Each tree object is preceded by the arena it came from (null: the heap). Tree objects hold
// pointers and numbers only, so 8 bytes keep them aligned (see DECLARE_XML_ARENA_OBJECT).
struct SObjectHeader
{
    CXMLArena* arena;
};
static_assert(sizeof(SObjectHeader) == alignof(void*));


bool IsAscii(std::string_view text)
{
    for (const char c : text)
    {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}
} // namespace

CXMLArena* CXMLArena::Create()
{
    return new CXMLArena;
}

void CXMLArena::Release()
{
    if (m_references.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

CXMLArena::~CXMLArena()
{
    for (CString* name : m_names)
        name->~CString();
    for (char* block : m_blocks)
        std::free(block);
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
        m_blocks.push_back(block);
        m_pNext = block;
        m_pEnd = block + size;
        if (m_nextBlockSize < kLargestBlock)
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

const wchar_t* CXMLArena::CopyUtf8(std::string_view utf8, std::uint32_t& length)
{
    if (IsAscii(utf8))
    {
        auto* text = AllocateArray<wchar_t>(utf8.size() + 1);
        for (std::size_t i = 0; i < utf8.size(); ++i)
            text[i] = static_cast<unsigned char>(utf8[i]);
        text[utf8.size()] = L'\0';
        length = static_cast<std::uint32_t>(utf8.size());
        return text;
    }
    // Text beyond ASCII is rare in names and values: converted as everywhere else, then copied.
    const CString wide = FromUtf8(utf8);
    auto* text = AllocateArray<wchar_t>(static_cast<std::size_t>(wide.GetLength()) + 1);
    std::memcpy(text, wide.GetString(), (wide.GetLength() + 1) * sizeof(wchar_t));
    length = static_cast<std::uint32_t>(wide.GetLength());
    return text;
}

const CString& CXMLArena::Name(std::string_view utf8, std::string_view& key)
{
    const auto found = m_nameIndex.find(utf8);
    if (found != m_nameIndex.end())
    {
        key = found->first;
        return *found->second;
    }
    char* bytes = static_cast<char*>(Allocate(utf8.size(), 1));
    std::memcpy(bytes, utf8.data(), utf8.size());
    key = std::string_view(bytes, utf8.size());
    auto* name = new (Allocate(sizeof(CString))) CString(FromUtf8(utf8));
    m_names.push_back(name);
    m_nameIndex.emplace(key, name);
    m_wideNameIndex.emplace(std::wstring_view(name->Str()), name);
    m_nameObjects.insert(name);
    return *name;
}

const CString& CXMLArena::Name(std::wstring_view text)
{
    const auto found = m_wideNameIndex.find(text);
    if (found != m_wideNameIndex.end())
        return *found->second;
    auto* name = new (Allocate(sizeof(CString))) CString(text);
    m_names.push_back(name);
    m_wideNameIndex.emplace(std::wstring_view(name->Str()), name);
    m_nameObjects.insert(name);
    return *name;
}

const wchar_t* CXMLArena::CopyText(std::wstring_view text)
{
    auto* copy = AllocateArray<wchar_t>(text.size() + 1);
    std::memcpy(copy, text.data(), text.size() * sizeof(wchar_t));
    copy[text.size()] = L'\0';
    return copy;
}

CXMLArenaScope::CXMLArenaScope(CXMLArena& arena) : m_pPrevious(t_openArena)
{
    t_openArena = &arena;
}

CXMLArenaScope::~CXMLArenaScope()
{
    t_openArena = m_pPrevious;
}

bool CXMLArena::IsName(const CString& name) const
{
    return m_nameObjects.count(&name) > 0;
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
        arena->AddRef();
        header->arena = arena;
        t_lastArenaObject = header + 1;
    }
    else
    {
        header = static_cast<SObjectHeader*>(::operator new(sizeof(SObjectHeader) + size));
        header->arena = nullptr;
    }
    return header + 1;
}

const CString* ShareArenaName(const void* object, const CString& name)
{
    CXMLArena* arena = t_openArena;
    if (!arena || object != t_lastArenaObject)
        return nullptr;
    return arena->IsName(name) ? &name : &arena->Name(std::wstring_view(name.Str()));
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
        arena->Release();
        return;
    }
    ::operator delete(header);
}
