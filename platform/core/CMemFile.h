// Memory files: CFile's interface over a block of memory, for archives built in memory and for
// the clipboard. A memory file is always open and has no path.
#pragma once

#include "CFile.h"
#include "PlatformApi.h"

#include <cstddef>
#include <vector>

// Allocation flags of shared memory blocks. Accepted for the shape of the calls; the blocks are
// always zero-filled where nothing was written and always movable.
inline constexpr unsigned GMEM_FIXED = 0x0000;
inline constexpr unsigned GMEM_MOVEABLE = 0x0002;
inline constexpr unsigned GMEM_ZEROINIT = 0x0040;
inline constexpr unsigned GMEM_SHARE = 0x2000;
inline constexpr unsigned GMEM_DDESHARE = GMEM_SHARE;

// Grows by steps of growBytes as it is written. A gap left by seeking past the end reads as
// zero bytes once something is written after it.
//
// A caller's buffer can be attached: with growBytes 0 the file is that buffer, its length is
// the buffer's size, and a write past its end throws CFileException; with growBytes above 0 the
// file starts empty, and once the buffer is full the content moves to memory the file allocates
// (the caller's buffer is then no longer touched).
class VLCR_PLATFORM_API CMemFile : public CFile
{
    DECLARE_DYNAMIC(CMemFile)

public:
    explicit CMemFile(unsigned growBytes = 1024);
    CMemFile(unsigned char* buffer, unsigned size, unsigned growBytes = 0);
    ~CMemFile() override;

    void Attach(unsigned char* buffer, unsigned size, unsigned growBytes = 0);
    // Hands the block over and leaves the file empty. The result is the caller's attached
    // buffer, or memory from malloc that the caller releases with free (null when empty).
    unsigned char* Detach();

    // Memory files are not opened by path.
    bool Open(const CString& path, unsigned openFlags) override;
    unsigned Read(void* buffer, unsigned count) override;
    void Write(const void* buffer, unsigned count) override;
    unsigned long long Seek(long long offset, unsigned from) override;
    unsigned long long GetLength() const override { return m_length; }
    void SetLength(unsigned long long length) override;
    unsigned long long GetPosition() const override { return m_position; }
    void Flush() override {}
    // Both release the content; the file stays usable, empty.
    void Close() override;
    void Abort() override { Close(); }
    bool IsOpen() const override { return true; }

protected:
    // The bytes written so far, for derived files.
    const unsigned char* Data() const { return m_buffer; }

private:
    void Reserve(size_t needed);
    void Release();

    unsigned char* m_buffer = nullptr;
    size_t m_capacity = 0;
    size_t m_length = 0;
    size_t m_position = 0;
    unsigned m_growBytes;
    bool m_owned = true;
};

// A memory file whose block is handed over as a whole, as the clipboard takes it.
class VLCR_PLATFORM_API CSharedFile : public CMemFile
{
    DECLARE_DYNAMIC(CSharedFile)

public:
    explicit CSharedFile(unsigned allocFlags = GMEM_DDESHARE | GMEM_MOVEABLE,
                         unsigned growBytes = 4096);

    // The block, shrunk to the length written; the file is left empty.
    std::vector<unsigned char> Detach();
    // Replaces the content by the block (for reading a block back); the position is 0.
    void SetHandle(const std::vector<unsigned char>& block);
};
