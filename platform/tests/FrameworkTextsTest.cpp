#include "services/FrameworkTexts.h"

#include <gtest/gtest.h>

#include <map>

// The framework's texts follow the installed lookup, fall back to English for a key it has no
// text for, and fill "%s" only.
TEST(FrameworkTexts, FollowTheLookupWithEnglishWhereItHasNone)
{
    EXPECT_EQ(AfxFrameworkText(L"AFX_SAVE_CHANGES", L"Untitled"), L"Save changes to Untitled?");
    const std::map<CString, CString> spanish = {
        {L"AFX_SAVE_CHANGES", L"\u00BFDesea guardar los cambios en %s?"},
        {L"AFX_UNTITLED", L"Sin t\u00EDtulo"},
        {L"AFX_READ_ONLY", L"%d %n %s"},
    };
    SetFrameworkTextLookup(
        [&](const CString& key)
        {
            const auto found = spanish.find(key);
            return found == spanish.end() ? CString() : found->second;
        });
    EXPECT_EQ(AfxFrameworkText(L"AFX_SAVE_CHANGES", AfxFrameworkText(L"AFX_UNTITLED")),
              L"\u00BFDesea guardar los cambios en Sin t\u00EDtulo?");
    EXPECT_EQ(AfxFrameworkText(L"AFX_CANCEL"), L"&Cancel"); // no Spanish text: English
    // Only "%s" is filled: a table's other placeholders stay text.
    EXPECT_EQ(AfxFrameworkText(L"AFX_READ_ONLY", L"a%sb"), L"%d %n a%sb");
    SetFrameworkTextLookup(nullptr);
    EXPECT_EQ(AfxFrameworkText(L"AFX_UNTITLED"), L"Untitled");
}
