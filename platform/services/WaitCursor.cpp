/*
 * Ties a wait to a scope: CWaitCursor calls Begin on the service in the slot and End when it is
 * destroyed.
 */
#include "services/WaitCursor.h"

#include "services/ServiceSlot.h"

IWaitCursorService::~IWaitCursorService() = default;

void IWaitCursorService::Restore() {}

void CCountingWaitCursorService::End()
{
    // An unbalanced End must not make the count negative and hide later waits.
    if (m_depth > 0)
        --m_depth;
}

IWaitCursorService& GetWaitCursorService()
{
    return CServiceSlot<IWaitCursorService, CCountingWaitCursorService>::Get();
}

IWaitCursorService* SetWaitCursorService(IWaitCursorService* service)
{
    return CServiceSlot<IWaitCursorService, CCountingWaitCursorService>::Set(service);
}

// The pointer is fetched once, so End reaches the object that got Begin; that service must outlive
// this object.
CWaitCursor::CWaitCursor() : m_service(&GetWaitCursorService())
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
