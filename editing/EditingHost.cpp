#include "EditingHost.h"

namespace
{
IEditingHost* g_host = nullptr;
}

IEditingHost* GetEditingHost()
{
    return g_host;
}

void SetEditingHost(IEditingHost* host)
{
    g_host = host;
}
