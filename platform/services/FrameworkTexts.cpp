#include "services/FrameworkTexts.h"

#include <cwchar>

namespace
{
FrameworkTextLookup& Lookup()
{
    static FrameworkTextLookup lookup;
    return lookup;
}
} // namespace

const std::vector<SFrameworkText>& GetFrameworkTexts()
{
    static const std::vector<SFrameworkText> texts = {
        {L"AFX_SAVE_CHANGES", L"Save changes to %s?"},
        {L"AFX_UNTITLED", L"Untitled"},
        {L"AFX_SAVE_AS", L"Save As"},
        {L"AFX_READ_ONLY", L"Cannot save %s: the file is read-only.\nSave it under another name?"},
        // Buttons: "&" marks the letter that Alt chooses.
        {L"AFX_YES", L"&Yes"},
        {L"AFX_NO", L"&No"},
        {L"AFX_CANCEL", L"&Cancel"},
        {L"AFX_OK", L"&OK"},
        // The file dialogs: the open dialog's title, the accepting buttons, the filter that
        // shows every file.
        {L"AFX_OPEN_TITLE", L"Open"},
        {L"AFX_OPEN", L"&Open"},
        {L"AFX_SAVE", L"&Save"},
        {L"AFX_ALL_FILES", L"All Files (*.*)"},
        // The titles of the desktop's print dialog, asked to set up or to print.
        {L"AFX_PRINT_SETUP", L"Printer Setup"},
        {L"AFX_PRINT", L"Print"},
        // The colour dialog: its title and the names of its three channels.
        {L"AFX_COLOR", L"Color"},
        {L"AFX_COLOR_RED", L"Red:"},
        {L"AFX_COLOR_GREEN", L"Green:"},
        {L"AFX_COLOR_BLUE", L"Blue:"},
    };
    return texts;
}

void SetFrameworkTextLookup(FrameworkTextLookup lookup)
{
    Lookup() = std::move(lookup);
}

CString AfxFrameworkText(const wchar_t* key)
{
    if (Lookup())
    {
        CString text = Lookup()(key);
        if (!text.IsEmpty())
            return text;
    }
    for (const SFrameworkText& text : GetFrameworkTexts())
        if (std::wcscmp(text.key, key) == 0)
            return text.english;
    return key;
}

CString AfxFrameworkText(const wchar_t* key, const CString& argument)
{
    CString text = AfxFrameworkText(key);
    text.Replace(L"%s", argument.GetString());
    return text;
}
