#include "services/Dispatch.h"

#include "Exceptions.h"
#include "services/FrameworkTexts.h"
#include "services/MessageService.h"

#include <cstdio>
#include <exception>
#include <new>

namespace
{
// The message in the program's language; the detail, for developers, on standard error.
void Report(const wchar_t* key, const char* detail)
{
    const CString message = AfxFrameworkText(key);
    std::fprintf(stderr, "%s: %s\n", ToUtf8(message.Str()).c_str(), detail);
    AfxMessageBox(message, MB_OK | MB_ICONERROR);
}
} // namespace

bool AfxCallGuarded(const std::function<void()>& handler)
{
    try
    {
        if (handler)
            handler();
        return true;
    }
    catch (const CInvalidArgException& e)
    {
        Report(L"AFX_INVALID_ARGUMENT", e.what());
    }
    catch (const CFileException& e)
    {
        Report(L"AFX_FILE_FAILED", e.what());
    }
    // Said as such: the user may free memory (close other programs) and try again.
    catch (const std::bad_alloc& e)
    {
        Report(L"AFX_OUT_OF_MEMORY", e.what());
    }
    // Anything else a handler lets escape (the standard library's exceptions included) would
    // end the program from inside the toolkit's event loop.
    catch (const std::exception& e)
    {
        Report(L"AFX_UNEXPECTED_ERROR", e.what());
    }
    return false;
}
