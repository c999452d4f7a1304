#include "xml/XMLArena.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
constexpr std::size_t kAlignment = alignof(std::max_align_t);
// Blocks grow up to this size: a large document costs few blocks, a small one little memory.
constexpr std::size_t kLargestBlock = 4u << 20;

std::size_t AlignUp(std::size_t bytes)
{
    return (bytes + kAlignment - 1) & ~(kAlignment - 1);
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

void* CXMLArena::Allocate(std::size_t bytes)
{
    bytes = AlignUp(bytes == 0 ? 1 : bytes);
    if (static_cast<std::size_t>(m_pEnd - m_pNext) < bytes)
    {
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
    char* bytes = static_cast<char*>(Allocate(utf8.size()));
    std::memcpy(bytes, utf8.data(), utf8.size());
    key = std::string_view(bytes, utf8.size());
    auto* name = new (Allocate(sizeof(CString))) CString(FromUtf8(utf8));
    m_names.push_back(name);
    m_nameIndex.emplace(key, name);
    return *name;
}

