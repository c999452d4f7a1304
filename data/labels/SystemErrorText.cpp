/*
 * Scans a short list of error numbers for the given one and, on a match, asks for the text of its
 * message key, handing over the system's own text as well. A number outside the list gives that
 * system text unchanged.
 */
#include "labels/SystemErrorText.h"

#include "labels/XLabels.h"

#include <cerrno>
#include <cstring>

namespace
{
struct SSystemError
{
    int error;
    const wchar_t* key;
};
// The English of each is the system's own text, which the table's English repeats.
const SSystemError kSystemErrors[] = {
    {ENOENT, L"MSG_ERROR_NO_SUCH_FILE"},  {EACCES, L"MSG_ERROR_PERMISSION"},
    {EPERM, L"MSG_ERROR_NOT_PERMITTED"},  {ENOSPC, L"MSG_ERROR_NO_SPACE"},
    {EFBIG, L"MSG_ERROR_FILE_TOO_LARGE"}, {EDQUOT, L"MSG_ERROR_QUOTA"},
    {EROFS, L"MSG_ERROR_READ_ONLY"},      {EISDIR, L"MSG_ERROR_IS_FOLDER"},
    {ENOTDIR, L"MSG_ERROR_NOT_FOLDER"},   {ENAMETOOLONG, L"MSG_ERROR_NAME_TOO_LONG"},
    {EIO, L"MSG_ERROR_INPUT_OUTPUT"},     {ENOMEM, L"MSG_ERROR_NO_MEMORY"},
};
} // namespace

CString SystemErrorText(int error)
{
    // Converted to a CString at once, since a later strerror call may overwrite the buffer it
    // returned.
    const CString english = FromUtf8(std::strerror(error));
    for (const SSystemError& known : kSystemErrors)
        if (known.error == error)
            return MessageLabel(known.key, english.GetString());
    return english;
}
