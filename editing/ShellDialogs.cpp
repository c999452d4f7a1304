/*
 * Holds one process-wide dialogs pointer, null until set, not deleted here.
 */
#include "ShellDialogs.h"

namespace
{
IShellDialogs* g_pShellDialogs = nullptr;
}

IShellDialogs* GetShellDialogs()
{
    return g_pShellDialogs;
}

void SetShellDialogs(IShellDialogs* dialogs)
{
    g_pShellDialogs = dialogs;
}
