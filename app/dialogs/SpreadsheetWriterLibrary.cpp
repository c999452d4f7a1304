/*
 * Loads the spreadsheet library with dlopen at the first request, looks up its functions by name
 * and hands out one shared table of them. While g_loaded is true, a request returns g_calls
 * without touching the library. Nothing here locks these variables, so the calls must stay on one
 * thread.
 */
#include "SpreadsheetWriterLibrary.h"

#include "labels/XLabels.h"

#include <dlfcn.h>

namespace
{
const char* g_library = VLCR_SPREADSHEET_WRITER_SONAME;
SpreadsheetWriterCalls g_calls;
bool g_loaded = false;

// Function is deduced from the table's field, so the untyped address is cast to that field's own
// signature.
template <typename Function>
bool Find(void* library, const char* name, Function& function, CString& reason)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (!function)
        reason = MessageLabel(L"MSG_SPREADSHEET_NO_FUNCTION",
                              L"The spreadsheet library %1 has no function %2.",
                              {FromUtf8(g_library), FromUtf8(name)});
    return function != nullptr;
}

bool Load(SpreadsheetWriterCalls& calls, CString& reason)
{
    // Never closed once its calls are kept: they point into it.
    void* library = dlopen(g_library, RTLD_NOW | RTLD_LOCAL);
    if (!library)
    {
        const char* why = dlerror();
        reason = MessageLabel(L"MSG_SPREADSHEET_NOT_LOADED",
                              L"The spreadsheet library %1 could not be loaded: %2",
                              {FromUtf8(g_library), why ? FromUtf8(why) : CString()});
        return false;
    }
    // The chain stops at the first missing function, so reason names that one.
    const bool found =
        Find(library, "workbook_new", calls.workbook_new, reason) &&
        Find(library, "workbook_add_worksheet", calls.workbook_add_worksheet, reason) &&
        Find(library, "workbook_add_format", calls.workbook_add_format, reason) &&
        Find(library, "format_set_bold", calls.format_set_bold, reason) &&
        Find(library, "worksheet_write_string", calls.worksheet_write_string, reason) &&
        Find(library, "worksheet_write_number", calls.worksheet_write_number, reason) &&
        Find(library, "workbook_close", calls.workbook_close, reason);
    // The caller drops its table after a failure, so no kept call points into the closed library.
    if (!found)
        dlclose(library);
    return found;
}
} // namespace

const SpreadsheetWriterCalls* SpreadsheetWriter(CString& reason)
{
    if (!g_loaded)
    {
        // Filled apart from g_calls, so a load that fails halfway leaves no half-filled table
        // there.
        SpreadsheetWriterCalls calls;
        if (!Load(calls, reason))
            return nullptr;
        g_calls = calls;
        g_loaded = true;
    }
    return &g_calls;
}

const char* SpreadsheetWriterLibrary()
{
    return g_library;
}

void SetSpreadsheetWriterLibrary(const char* file)
{
    g_library = file ? file : VLCR_SPREADSHEET_WRITER_SONAME;
    // The table keeps its address: a pointer handed out earlier now leads to null calls until the
    // next load.
    g_calls = {};
    g_loaded = false;
}
