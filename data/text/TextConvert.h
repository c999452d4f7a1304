// Wide texts handed to interfaces that take byte strings (file names for the XML reader and
// the engine's file system, texts for the C library). (EscapeXML is in xml/XMLWriter.h.)
// Byte strings are UTF-8 both ways, exact for every character.
#pragma once

#include "CString.h"

#include <memory>

// A pair of owned, zero-terminated conversion buffers. Each conversion replaces the buffer it
// fills; keep the object alive for as long as the call that takes the buffer needs it.
class CStrConvert
{
public:
    CStrConvert() = default;
    CStrConvert(const CStrConvert&) = delete;
    CStrConvert& operator=(const CStrConvert&) = delete;

    // UTF-8 of the text; an empty text leaves the buffer null.
    const char* ToMultiByte(const CString& text);
    // The wide text of a UTF-8 byte string (invalid bytes become U+FFFD); null stays null.
    const wchar_t* ToWide(const char* utf8);
    void Free();

    // The buffers of the last conversions, null when none.
    const char* GetMultiByte() const { return m_multiByte.get(); }
    const wchar_t* GetWide() const { return m_wide.get(); }

private:
    std::unique_ptr<char[]> m_multiByte;
    std::unique_ptr<wchar_t[]> m_wide;
};

// A zero-terminated UTF-8 copy of the text, owned by the caller (never null).
std::unique_ptr<char[]> ToMultiByteCopy(const CString& text);
