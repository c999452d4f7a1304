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
        // The File menu's greyed item while there are no recent files.
        {L"AFX_RECENT_FILE", L"Recent File"},
        // The program's own file dialog: a file to open that is not there, one to save over.
        {L"AFX_FILE_NOT_FOUND", L"%s\nFile not found."},
        {L"AFX_REPLACE_FILE", L"%s already exists.\nDo you want to replace it?"},
        // A field of a dialog that must hold a whole number, or any number.
        {L"AFX_ENTER_INTEGER", L"Please enter an integer."},
        {L"AFX_ENTER_NUMBER", L"Please enter a number."},
        // A command that failed on an error the class library caught.
        {L"AFX_INVALID_ARGUMENT", L"Invalid argument."},
        {L"AFX_FILE_FAILED", L"A file operation failed."},
        {L"AFX_UNEXPECTED_ERROR", L"An unexpected error occurred."},
        // Memory ran out in a command, or while the program started (which then ends).
        {L"AFX_OUT_OF_MEMORY", L"There is not enough memory: the last action was not completed."},
        {L"AFX_START_OUT_OF_MEMORY", L"There is not enough memory to start the program; it ends."},
        // The titles of the desktop's print dialog, asked to set up or to print.
        {L"AFX_PRINT_SETUP", L"Printer Setup"},
        {L"AFX_PRINT", L"Print"},
        // A job the printer (its name for "%s") did not take; the print system's reason may
        // follow the last one.
        {L"AFX_PRINTER_UNREACHABLE", L"The printer %s cannot be reached."},
        {L"AFX_PRINTER_NOT_FOUND", L"The printer %s cannot be found."},
        {L"AFX_PRINTER_NO_PDF", L"The printer %s does not take PDF files."},
        {L"AFX_PRINTER_REFUSED", L"The printer %s did not take the job: "},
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
