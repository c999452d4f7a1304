/*
 * Moves binary values and text between memory and a CFile, in one direction fixed by the mode.
 * Stored bytes gather in a buffer that reaches the file when it would overflow, on Flush or Close,
 * or in the destructor; loading reads straight from the file. Text travels as a 32-bit count of
 * UTF-16 units followed by the units, low byte first, so loading must follow the order of storing.
 * Close and Abort let go of the file without closing it, and later reads or writes throw
 * CFileException.
 */
#include "CArchive.h"

#include <algorithm>
#include <string>

CArchive::CArchive(CFile* file, unsigned mode, int bufferSize, void*)
    : m_file(file), m_mode(mode), m_bufferSize(bufferSize > 0 ? bufferSize : 4096)
{
    if (!m_file)
        throw CFileException("An archive needs a file");
    if (IsStoring())
        m_buffer.reserve(m_bufferSize);
}

CArchive::~CArchive()
{
    if (!m_file || IsLoading() || (m_mode & bNoFlushOnDelete))
        return;
    try
    {
        Flush();
    }
    catch (const CFileException&)
    {
        // Nothing can be reported from a destructor; callers that care call Close.
    }
}

unsigned CArchive::Read(void* buffer, unsigned count)
{
    Require(false, "Read");
    return m_file->Read(buffer, count);
}

void CArchive::Write(const void* buffer, unsigned count)
{
    Require(true, "Write");
    const auto* bytes = static_cast<const unsigned char*>(buffer);
    // Flushing first keeps the bytes in order. With a 4096-byte buffer holding 4000, 200 more
    // bytes flush the 4000 and are then held; a block of 5000 would go directly to the file after
    // the flush.
    if (m_buffer.size() + count > m_bufferSize)
    {
        Flush();
        if (count >= m_bufferSize)
        {
            m_file->Write(bytes, count);
            return;
        }
    }
    m_buffer.insert(m_buffer.end(), bytes, bytes + count);
}

// Writes no length, so a reader has to know it; operator<< puts the count in front.
void CArchive::WriteString(const CString& text)
{
    const std::u16string units = ToUtf16(text.Str());
    std::vector<unsigned char> bytes;
    bytes.reserve(units.size() * 2);
    for (const char16_t unit : units)
    {
        bytes.push_back(static_cast<unsigned char>(unit & 0xFF));
        bytes.push_back(static_cast<unsigned char>(unit >> 8));
    }
    Write(bytes.data(), static_cast<unsigned>(bytes.size()));
}

void CArchive::Flush()
{
    if (!m_file)
        throw CFileException("Archive is closed");
    if (IsLoading() || m_buffer.empty())
        return;
    // The buffer is emptied before writing so that a failed write is not repeated by the
    // destructor with the same bytes.
    std::vector<unsigned char> pending;
    pending.swap(m_buffer);
    m_buffer.reserve(m_bufferSize);
    m_file->Write(pending.data(), static_cast<unsigned>(pending.size()));
}

void CArchive::Close()
{
    if (!m_file)
        return;
    // If this throws, m_file stays set, but the buffer is already empty and the destructor has
    // nothing left to write.
    Flush();
    m_file = nullptr;
}

void CArchive::Abort()
{
    // Drops the unwritten bytes; what was flushed earlier stays in the file.
    m_buffer.clear();
    m_file = nullptr;
}

CArchive& CArchive::operator<<(bool value)
{
    return Put(static_cast<unsigned char>(value ? 1 : 0));
}

CArchive& CArchive::operator<<(const CString& text)
{
    const std::u16string units = ToUtf16(text.Str());
    // Checked before anything is stored, so a refused text leaves no partial record.
    if (units.size() > UINT32_MAX)
        throw CFileException("Text too long for an archive");
    Put(static_cast<std::uint32_t>(units.size()));
    WriteString(text);
    return *this;
}

CArchive& CArchive::operator>>(bool& value)
{
    unsigned char byte = 0;
    Get(byte);
    value = byte != 0;
    return *this;
}

CArchive& CArchive::operator>>(float& value)
{
    std::uint32_t bits = 0;
    Get(bits);
    // Reinterprets the bits without converting the number: 0x3F800000 becomes 1.0f.
    value = std::bit_cast<float>(bits);
    return *this;
}

CArchive& CArchive::operator>>(double& value)
{
    std::uint64_t bits = 0;
    Get(bits);
    value = std::bit_cast<double>(bits);
    return *this;
}

CArchive& CArchive::operator>>(CString& text)
{
    std::uint32_t count = 0;
    Get(count);
    // Read in slices so that a damaged length cannot ask for gigabytes before the data runs out.
    std::u16string units;
    unsigned char bytes[8192];
    while (units.size() < count)
    {
        // At most 4096 units a time: 10000 units arrive as 4096, 4096 and 1808.
        const size_t slice = std::min<size_t>(count - units.size(), sizeof(bytes) / 2);
        ReadExact(bytes, static_cast<unsigned>(slice * 2));
        for (size_t i = 0; i < slice; ++i)
            units.push_back(static_cast<char16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8)));
    }
    // Assigned only once all units are in, so a short archive throws and leaves text unchanged.
    text = FromUtf16(units);
    return *this;
}

void CArchive::ReadExact(void* buffer, unsigned count)
{
    // Read may return fewer bytes than asked; for a value of fixed size that is an error.
    if (Read(buffer, count) != count)
        throw CFileException("Unexpected end of archive");
}

void CArchive::Require(bool storing, const char* operation) const
{
    if (!m_file)
        throw CFileException(std::string(operation) + " on a closed archive");
    if (storing != IsStoring())
        throw CFileException(std::string(operation) +
                             (storing ? " on a loading archive" : " on a storing archive"));
}
