#include "ShellSettings.h"

#include "labels/XLabels.h"
#include "prefs/XMLPreferences.h"
#include "services/MessageService.h"
#include "services/ShellService.h"
#include "services/WaitCursor.h"
#include "settings/Settings.h"

#include <filesystem>

CString GetHelpFilePath(const wchar_t* name)
{
    CString folder = g_strDataFolder;
    while (!folder.IsEmpty() && (folder[folder.GetLength() - 1] == L'/' ||
                                 folder[folder.GetLength() - 1] == L'\\'))
        folder = folder.Left(folder.GetLength() - 1);
    return folder + L"/help/" + name + L".html";
}

CString GetLanguageHelpFilePath(const wchar_t* name)
{
    const CString english = GetHelpFilePath(name);
    // Only a plain language code names a folder: nothing that climbs out of help/.
    const CString language = g_strLanguage;
    bool plain = !language.IsEmpty() && language.CompareNoCase(L"ENU") != 0;
    for (int i = 0; plain && i < language.GetLength(); ++i)
        plain = (language[i] >= L'A' && language[i] <= L'Z') ||
                (language[i] >= L'a' && language[i] <= L'z');
    if (!plain)
        return english;
    const int slash = english.ReverseFind(L'/');
    const CString page = english.Left(slash + 1) + language + english.Mid(slash);
    std::error_code error;
    return std::filesystem::is_regular_file(ToUtf8(page.Str()), error) ? page : english;
}

CString GetProductWebPage()
{
    CString page;
    if (GetPreference(L"General", L"Product_web_page", page))
    {
        page.Trim();
        // Only a web address: the page is handed to the desktop's handler.
        if (page.Left(8).CompareNoCase(L"https://") == 0 && page.GetLength() > 8 &&
            page.FindOneOf(L" \t\r\n\"'") < 0)
            return page;
    }
    return kDefaultProductWebPage;
}

CString GetEstimateProgramKeyName()
{
    CString name;
    if (GetPreference(L"General", L"Estimate_program_key", name))
    {
        name.Trim();
        // One key name, never a path that climbs elsewhere in the registry.
        if (!name.IsEmpty() && name.FindOneOf(L"\\/") < 0)
            return name;
    }
    return kDefaultEstimateProgramKey;
}

bool OpenHelpFile(const CString& path, bool reportMissing)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(ToUtf8(path.Str()), error))
    {
        if (reportMissing)
            AfxMessageBox(CouldNotReadFileText(path), MB_OK);
        return false;
    }
    return OpenPage(path);
}

bool OpenPage(const CString& page)
{
    // The desktop's handler may find out only seconds later that nothing can show the page:
    // the message comes then, from the event loop.
    const auto report = [page]
    {
        CString text = GetLabelText(L"MSG_HELP_NOT_SHOWN", theMessageLabelsGroup);
        if (text.IsEmpty())
            text = L"The help page could not be opened: no program to show it was found. The "
                   L"page is at:\n";
        AfxMessageBox(text + page, MB_OK | MB_ICONEXCLAMATION);
    };
    // The handler may take seconds to find a browser, or to find there is none: the pointer
    // says the program is at work until it ends.
    GetWaitCursorService().Begin();
    if (ShellOpen(page, report, [] { GetWaitCursorService().End(); }))
        return true;
    GetWaitCursorService().End();
    report();
    return false;
}
