#include "EditingHost.h"

#include "view/Jig.h"

namespace
{
IEditingHost* g_host = nullptr;

CWnd* HostActiveView()
{
    return g_host ? g_host->GetActiveView() : nullptr;
}
} // namespace

IEditingHost* GetEditingHost()
{
    return g_host;
}

void SetEditingHost(IEditingHost* host)
{
    g_host = host;
    // The tools work in the view the host names active.
    CJig::SetActiveViewLocator(host ? &HostActiveView : nullptr);
}
