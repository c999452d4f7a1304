#include "services/Dispatch.h"

#include "Exceptions.h"
#include "services/MessageService.h"

#include <cstdio>
#include <exception>

namespace
{
void Report(const wchar_t* message, const char* detail)
{
    std::fprintf(stderr, "%s: %s\n", ToUtf8(message).c_str(), detail);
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
        Report(L"Invalid argument.", e.what());
    }
    catch (const CFileException& e)
    {
        Report(L"A file operation failed.", e.what());
    }
    // Anything else a handler lets escape (the standard library's exceptions included) would
    // end the program from inside the toolkit's event loop.
    catch (const std::exception& e)
    {
        Report(L"An unexpected error occurred.", e.what());
    }
    return false;
}
