/*
 * Keeps the installed host as a plain pointer, so a host must be uninstalled before it is
 * destroyed.
 */
#include "MainFrameHost.h"

namespace
{
CMainFrameSettings g_builtIn;
IMainFrameHost* g_host = nullptr;
} // namespace

IMainFrameHost& GetMainFrameHost()
{
    return g_host ? *g_host : g_builtIn;
}

void SetMainFrameHost(IMainFrameHost* host)
{
    g_host = host;
}
