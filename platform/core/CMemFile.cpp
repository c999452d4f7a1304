/*
 * Implements the file operations on a memory block described by m_buffer, m_capacity, m_length and
 * m_position. The length never exceeds the capacity, but the position may lie past the length
 * after a Seek. Write and SetLength get their room from Reserve, which may move the block. m_owned
 * tells whether the block came from malloc and is freed here, or belongs to the caller;
 * m_growBytes 0 marks a buffer that must not grow.
 */
#include "CMemFile.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CMemFile, CFile)
IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

CMemFile::CMemFile(unsigned growBytes) : m_growBytes(growBytes ? growBytes : 1024) {}

CMemFile::CMemFile(unsigned char* buffer, unsigned size, unsigned growBytes) : m_growBytes(0)
{
    Attach(buffer, size, growBytes);
}

CMemFile::~CMemFile()
{
    Release();
}

void CMemFile::Attach(unsigned char* buffer, unsigned size, unsigned growBytes)
{
    // The old block goes first, so the buffer passed in must not be the one this file already
    // owns.
    Release();
    m_buffer = buffer;
    m_capacity = buffer ? size : 0;
    // A fixed buffer of 100 bytes is readable at once with length 100; with growBytes above 0
    // those bytes are only room to write into, and the length starts at 0.
    m_length = growBytes == 0 ? m_capacity : 0;
    m_position = 0;
    m_growBytes = growBytes;
    m_owned = false;
}

unsigned char* CMemFile::Detach()
{
    unsigned char* block = m_buffer;
    m_buffer = nullptr;
    m_owned = true;
    m_capacity = m_length = m_position = 0;
    // Without a step, Reserve would refuse every later write, as the fixed buffer is gone.
    if (m_growBytes == 0)
        m_growBytes = 1024;
    return block;
}

bool CMemFile::Open(const CString&, unsigned)
{
    return false;
}

unsigned CMemFile::Read(void* buffer, unsigned count)
{
    // This test also keeps the unsigned subtraction below from wrapping when the position is past
    // the end.
    if (m_position >= m_length || count == 0)
        return 0;
    const size_t n = std::min<size_t>(count, m_length - m_position);
    std::memcpy(buffer, m_buffer + m_position, n);
    m_position += n;
    return static_cast<unsigned>(n);
}

void CMemFile::Write(const void* buffer, unsigned count)
{
    if (count == 0)
        return;
    if (m_position > SIZE_MAX - count)
        throw CFileException("Memory file too large");
    const size_t end = m_position + count;
    Reserve(end);
    // Reserve does not clear new memory. With length 10 and position 15, bytes 10 to 14 are zeroed
    // here before the data goes in.
    if (m_position > m_length)
        std::memset(m_buffer + m_length, 0, m_position - m_length);
    std::memcpy(m_buffer + m_position, buffer, count);
    m_position = end;
    m_length = std::max(m_length, end);
}

unsigned long long CMemFile::Seek(long long offset, unsigned from)
{
    long long base = 0;
    if (from == current)
        base = static_cast<long long>(m_position);
    else if (from == end)
        base = static_cast<long long>(m_length);
    // Both tests run before the sum is stored, so a refused Seek leaves the position as it was. No
    // memory is reserved for a position past the end.
    if ((offset < 0 && base + offset < 0) || (offset > 0 && base > INT64_MAX - offset))
        throw CFileException("Seek outside a memory file");
    m_position = static_cast<size_t>(base + offset);
    return m_position;
}

void CMemFile::SetLength(unsigned long long length)
{
    if (length > SIZE_MAX)
        throw CFileException("Memory file too large");
    const size_t newLength = static_cast<size_t>(length);
    Reserve(newLength);
    if (newLength > m_length)
        std::memset(m_buffer + m_length, 0, newLength - m_length);
    m_length = newLength;
    m_position = std::min(m_position, m_length);
}

void CMemFile::Close()
{
    Release();
    m_buffer = nullptr;
    m_owned = true;
    m_capacity = m_length = m_position = 0;
    if (m_growBytes == 0)
        m_growBytes = 1024;
}

void CMemFile::Reserve(size_t needed)
{
    if (needed <= m_capacity)
        return;
    if (m_growBytes == 0)
        throw CFileException("Memory file buffer is full");
    // Whole steps of growBytes, at least half as much again, so that many small writes do not
    // copy the block each time.
    size_t capacity = std::max(needed, m_capacity + m_capacity / 2);
    const size_t step = m_growBytes;
    if (capacity > SIZE_MAX - step)
        throw CFileException("Memory file too large");
    // Rounds up to whole steps: with step and capacity 1024 and 1025 bytes needed, half as much
    // again is 1536, which becomes 2048.
    capacity = (capacity + step - 1) / step * step;
    unsigned char* block;
    if (m_owned)
    {
        // The result stays in block until it is checked, because a failed realloc leaves the old
        // block valid and m_buffer must still point to it.
        block = static_cast<unsigned char*>(std::realloc(m_buffer, capacity));
    }
    else
    {
        // A caller's buffer may not come from malloc, so its content is copied and the buffer
        // itself is left to the caller.
        block = static_cast<unsigned char*>(std::malloc(capacity));
        if (block && m_length)
            std::memcpy(block, m_buffer, m_length);
    }
    if (!block)
        throw CFileException("Out of memory for a memory file");
    m_buffer = block;
    m_capacity = capacity;
    m_owned = true;
}

void CMemFile::Release()
{
    // m_buffer is not cleared, so a caller that goes on using the file must set it anew.
    if (m_owned)
        std::free(m_buffer);
}

CSharedFile::CSharedFile(unsigned, unsigned growBytes) : CMemFile(growBytes) {}

std::vector<unsigned char> CSharedFile::Detach()
{
    // The copy has to be made before Close, which frees the block.
    std::vector<unsigned char> block(Data(), Data() + GetLength());
    Close();
    return block;
}

void CSharedFile::SetHandle(const std::vector<unsigned char>& block)
{
    Close();
    Write(block.data(), static_cast<unsigned>(block.size()));
    // Write leaves the position at the end, where a reader would get nothing.
    SeekToBegin();
}
