/*
 * Turns wide texts into owned, zero-terminated UTF-8 buffers and UTF-8 bytes into wide ones. A
 * conversion frees its previous buffer first, so pointers it handed out before become invalid.
 */
#include "text/TextConvert.h"

#include <cstring>
#include <cwchar>
#include <string>

namespace
{
std::unique_ptr<char[]> CopyToBuffer(const std::string& bytes)
{
    auto buffer = std::make_unique<char[]>(bytes.size() + 1); // zero-filled
    std::memcpy(buffer.get(), bytes.data(), bytes.size());
    return buffer;
}
} // namespace

const char* CStrConvert::ToMultiByte(const CString& text)
{
    m_multiByte.reset();
    if (!text.IsEmpty())
        m_multiByte = CopyToBuffer(ToUtf8(text.Str()));
    return m_multiByte.get();
}

const wchar_t* CStrConvert::ToWide(const char* utf8)
{
    m_wide.reset();
    if (utf8)
    {
        const CString text = FromUtf8(utf8);
        // One element more than the length; make_unique fills it with zeros, so the last one ends
        // the text.
        m_wide = std::make_unique<wchar_t[]>(static_cast<std::size_t>(text.GetLength()) + 1);
        std::wmemcpy(m_wide.get(), text.GetString(), static_cast<std::size_t>(text.GetLength()));
    }
    return m_wide.get();
}

void CStrConvert::Free()
{
    m_multiByte.reset();
    m_wide.reset();
}

std::unique_ptr<char[]> ToMultiByteCopy(const CString& text)
{
    return CopyToBuffer(ToUtf8(text.Str()));
}
