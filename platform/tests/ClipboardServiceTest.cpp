/*
 * Checks that the in-memory clipboard returns text unchanged, and that the service reached through
 * the global getter can be swapped. Installing a service returns the one it replaces, which lets a
 * test put the former one back.
 */
#include "services/ClipboardService.h"

#include <gtest/gtest.h>

TEST(ClipboardService, MemoryClipboardKeepsUnicodeText)
{
    struct Case
    {
        const char* name;
        CString text;
    } cases[] = {
        {"xml of grid rows", L"<U Name=\"Base 60\"/>\r\n<U Name=\"Wall 40\"/>"},
        {"accents and chinese", L"Cocina \u00F1 \u4E2D\u6587"},
        {"outside the basic plane", L"\U0001F600 \U00020000"},
        {"empty text is still text", L""},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMemoryClipboardService clipboard;
        // Starts non-empty to show that a failed read clears the caller's string.
        CString text(L"stale");
        EXPECT_FALSE(clipboard.GetText(text));
        EXPECT_EQ(text, L"");
        EXPECT_TRUE(clipboard.SetText(c.text));
        EXPECT_TRUE(clipboard.GetText(text));
        EXPECT_EQ(text, c.text);
    }
}

TEST(ClipboardService, InstalledServiceReplacesTheDefault)
{
    CMemoryClipboardService mine;
    IClipboardService* previous = SetClipboardService(&mine);
    GetClipboardService().SetText(L"copied");
    CString text;
    EXPECT_TRUE(mine.GetText(text));
    EXPECT_EQ(text, L"copied");

    EXPECT_EQ(SetClipboardService(nullptr), &mine);
    EXPECT_NE(&GetClipboardService(), &mine);
    // Must run before mine goes out of scope, or the global would keep a dangling pointer.
    SetClipboardService(previous);
}
