// The texts the class library shows of itself (the save question, the default title, the
// buttons of message boxes, the file dialog's title): English until the program installs a
// lookup into its UI text table, so that they follow the program's language like its own texts.
#pragma once

#include "CString.h"
#include "PlatformApi.h"

#include <functional>
#include <vector>

// The keys, with their English text (a "%s" stands for the document's title or file name).
struct SFrameworkText
{
    const wchar_t* key;
    const wchar_t* english;
};
VLCR_PLATFORM_API const std::vector<SFrameworkText>& GetFrameworkTexts();

// The lookup gives a key's text in the current language, or an empty text when it has none.
using FrameworkTextLookup = std::function<CString(const CString& key)>;
// Installs the lookup (null: English only).
VLCR_PLATFORM_API void SetFrameworkTextLookup(FrameworkTextLookup lookup);

// The key's text: the lookup's when it gives one, else the English of the table above (the key
// itself for a key the table does not have).
VLCR_PLATFORM_API CString AfxFrameworkText(const wchar_t* key);
// The same with each "%s" replaced by the argument (no other placeholder is read, so a table's
// text can never make the formatting read what is not there).
VLCR_PLATFORM_API CString AfxFrameworkText(const wchar_t* key, const CString& argument);
