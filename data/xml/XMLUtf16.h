// UTF-16 little-endian byte blocks, as module resources and the clipboard's byte form hold
// XML texts. Characters outside the basic plane are surrogate pairs.
#pragma once

#include "CString.h"

#include <string>
#include <string_view>

// The text's code units, followed by one zero code unit (two zero bytes).
std::string ToUtf16LeBlock(const CString& text);
// The text up to the first zero code unit or the end of the block; an odd last byte is
// ignored.
CString FromUtf16LeBlock(std::string_view block);
