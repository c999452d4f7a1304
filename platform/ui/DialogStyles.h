// The style words that the dialog templates of every deliverable combine most: a shown child
// window, one the Tab key stops at, and an owner-drawn button that the Tab key stops at. A
// template file takes them with using-declarations in its own unnamed namespace.
#pragma once

#include "ui/WinTypes.h"

namespace dialog_styles
{
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kTab = kChild | WS_TABSTOP;
constexpr DWORD kOwnerDrawn = kTab | BS_OWNERDRAW;
} // namespace dialog_styles
