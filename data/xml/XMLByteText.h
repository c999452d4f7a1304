// The text of names and values read from XML bytes. Valid UTF-8 reads as UTF-8; a byte that is
// not part of a valid UTF-8 sequence (a file written in a single-byte code page: "\xFCber" is
// "über" in windows-1252) reads as its own windows-1252 character. Each such byte gives a
// character of its own, so two names that differ in such bytes never read as one name, and the
// writer, which writes UTF-8, keeps the characters read.
#pragma once

#include "CString.h"

#include <string_view>

// The character of one byte in windows-1252; the five bytes that code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the control character of the same number.
wchar_t Windows1252Character(unsigned char byte);
// The bytes as text: UTF-8 where it is valid, every other byte by Windows1252Character.
CString ReadXmlBytes(std::string_view bytes);
// True when every byte is part of a valid UTF-8 sequence (no overlong form, no surrogate,
// nothing beyond U+10FFFF).
bool IsValidUtf8(std::string_view bytes);
