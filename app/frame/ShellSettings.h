// Settings of the program's shell that the design leaves to the product: the help files in
// the data folder, the product's web page and the registry key of the outside estimating
// program. The web page and the key name are preferences of the group "General"
// ("Product_web_page", "Estimate_program_key") with built-in defaults.
#pragma once

#include "CString.h"

// The data folder's help page of a name ("Vlcr" gives <data folder>/help/Vlcr.html).
CString GetHelpFilePath(const wchar_t* name);
// The help page of a name in the language the program runs in: <data folder>/help/<language>/
// when that page exists there ("ESP" gives help/ESP/Vlcr.html), else the English one above.
CString GetLanguageHelpFilePath(const wchar_t* name);
// The product's web page: the preference when it is an https address, else the built-in one.
CString GetProductWebPage();
inline constexpr const wchar_t* kDefaultProductWebPage = L"https://www.vellicor.example/";
// The key name under "SOFTWARE\Tarnwick\" of the estimating program.
CString GetEstimateProgramKeyName();
inline constexpr const wchar_t* kDefaultEstimateProgramKey = L"VellicorEstimate";

// Opens a help file with the desktop's handler. A missing file is not opened; with
// reportMissing, "Could not read file: " and the path is shown. A page that exists but that
// nothing could open (no browser) is always reported, with where the page is.
bool OpenHelpFile(const CString& path, bool reportMissing);
// Opens a page (a file or a web address) with the desktop's handler. When nothing could show
// it, at once or seconds later, the message says so and names the page.
bool OpenPage(const CString& page);
