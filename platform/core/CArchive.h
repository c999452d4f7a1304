// CArchive: a binary stream in one direction over a CFile (a file on disk or a memory file).
// The archive neither opens nor closes its file; Close only detaches it.
//
// Binary form (our own, read back only by this class):
// - bool: one byte, 0 or 1;
// - integers: little-endian, in their size here (char 1, short 2, int 4, long and long long 8);
// - float and double: their IEEE 754 bits, little-endian (4 and 8 bytes);
// - CString: the number of UTF-16 code units as a 4-byte unsigned integer, then the code units,
//   each little-endian, no terminator (characters outside the basic plane take two units).
// WriteString writes the UTF-16LE code units alone: no length, no byte order mark, no
// terminator.
//
// Failures throw CFileException: a write or read of the file that fails, an operator >> that
// meets the end of the data, an operation the archive's direction does not allow, and any
// operation after Close.
#pragma once

#include "CFile.h"
#include "CString.h"
#include "PlatformApi.h"

#include <bit>
#include <cstdint>
#include <type_traits>
#include <vector>

class VLCR_PLATFORM_API CArchive
{
public:
    enum Mode : unsigned
    {
        store = 0x0,
        load = 0x1,
        bNoFlushOnDelete = 0x2, // the destructor then drops what is still buffered
    };

    // Stored bytes are kept in a buffer of bufferSize bytes and written to the file when it is
    // full, on Flush and on Close. A caller's buffer is accepted and not used.
    CArchive(CFile* file, unsigned mode, int bufferSize = 4096, void* buffer = nullptr);
    // A storing archive not yet closed is flushed; a failure at this point is not reported.
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsLoading() const { return (m_mode & load) != 0; }
    bool IsStoring() const { return (m_mode & load) == 0; }
    // Null after Close.
    CFile* GetFile() const { return m_file; }

    // The number of bytes read, less than count only at the end of the file.
    unsigned Read(void* buffer, unsigned count);
    void Write(const void* buffer, unsigned count);
    void WriteString(const CString& text);

    // Writes the buffered bytes to the file (nothing when loading).
    void Flush();
    // Flushes and detaches the file.
    void Close();
    // Detaches the file without writing what is buffered.
    void Abort();

    CArchive& operator<<(bool value);
    CArchive& operator<<(char value) { return Put(value); }
    CArchive& operator<<(signed char value) { return Put(value); }
    CArchive& operator<<(unsigned char value) { return Put(value); }
    CArchive& operator<<(short value) { return Put(value); }
    CArchive& operator<<(unsigned short value) { return Put(value); }
    CArchive& operator<<(int value) { return Put(value); }
    CArchive& operator<<(unsigned int value) { return Put(value); }
    CArchive& operator<<(long value) { return Put(value); }
    CArchive& operator<<(unsigned long value) { return Put(value); }
    CArchive& operator<<(long long value) { return Put(value); }
    CArchive& operator<<(unsigned long long value) { return Put(value); }
    CArchive& operator<<(float value) { return Put(std::bit_cast<std::uint32_t>(value)); }
    CArchive& operator<<(double value) { return Put(std::bit_cast<std::uint64_t>(value)); }
    CArchive& operator<<(const CString& text);

    CArchive& operator>>(bool& value);
    CArchive& operator>>(char& value) { return Get(value); }
    CArchive& operator>>(signed char& value) { return Get(value); }
    CArchive& operator>>(unsigned char& value) { return Get(value); }
    CArchive& operator>>(short& value) { return Get(value); }
    CArchive& operator>>(unsigned short& value) { return Get(value); }
    CArchive& operator>>(int& value) { return Get(value); }
    CArchive& operator>>(unsigned int& value) { return Get(value); }
    CArchive& operator>>(long& value) { return Get(value); }
    CArchive& operator>>(unsigned long& value) { return Get(value); }
    CArchive& operator>>(long long& value) { return Get(value); }
    CArchive& operator>>(unsigned long long& value) { return Get(value); }
    CArchive& operator>>(float& value);
    CArchive& operator>>(double& value);
    CArchive& operator>>(CString& text);

private:
    template <class T> CArchive& Put(T value)
    {
        static_assert(std::is_integral_v<T>);
        auto bits = static_cast<std::make_unsigned_t<T>>(value);
        unsigned char bytes[sizeof(T)];
        for (unsigned char& byte : bytes)
        {
            byte = static_cast<unsigned char>(bits & 0xFF);
            bits = static_cast<std::make_unsigned_t<T>>(bits >> 8);
        }
        Write(bytes, sizeof(T));
        return *this;
    }

    template <class T> CArchive& Get(T& value)
    {
        static_assert(std::is_integral_v<T>);
        unsigned char bytes[sizeof(T)];
        ReadExact(bytes, sizeof(T));
        std::make_unsigned_t<T> bits = 0;
        for (size_t i = sizeof(T); i-- > 0;)
            bits = static_cast<std::make_unsigned_t<T>>((bits << 8) | bytes[i]);
        value = static_cast<T>(bits);
        return *this;
    }

    void ReadExact(void* buffer, unsigned count);
    void Require(bool storing, const char* operation) const;

    CFile* m_file;
    unsigned m_mode;
    std::vector<unsigned char> m_buffer;
    size_t m_bufferSize;
};
