#include "services/WaitCursor.h"

IWaitCursorService::~IWaitCursorService() = default;

void IWaitCursorService::Restore() {}

void CCountingWaitCursorService::End()
{
    // An unbalanced End must not make the count negative and hide later waits.
    if (m_depth > 0)
        --m_depth;
}

namespace
{
CCountingWaitCursorService g_defaultService;
IWaitCursorService* g_service = &g_defaultService;
} // namespace

IWaitCursorService& GetWaitCursorService()
{
    return *g_service;
}

IWaitCursorService* SetWaitCursorService(IWaitCursorService* service)
{
    IWaitCursorService* previous = g_service;
    g_service = service ? service : &g_defaultService;
    return previous;
}

CWaitCursor::CWaitCursor() : m_service(g_service)
{
    m_service->Begin();
}

CWaitCursor::~CWaitCursor()
{
    m_service->End();
}

void CWaitCursor::Restore()
{
    m_service->Restore();
}
