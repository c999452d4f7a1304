/*
 * Remembers each written text until the process ends, so a repeat returns false before printing.
 */
#include "LibraryLog.h"

#include <cstdio>
#include <set>
#include <string>

bool LogOnce(const CString& text)
{
    static std::set<std::wstring> written;
    if (!written.insert(std::wstring(text.Str())).second)
        return false;
    std::fprintf(stderr, "%s\n", ToUtf8(text.Str()).c_str());
    return true;
}
