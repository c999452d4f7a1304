/*
 * Ties a progress bar to an object's lifetime; a zero handle turns stepping and closing into
 * no-ops.
 */
#include "library/ProgressBar.h"

#include "services/ProgressService.h"

CProgressBar::CProgressBar(int steps)
    : m_pService(&GetProgressService()), m_handle(m_pService->Open(steps))
{
}

CProgressBar::~CProgressBar()
{
    if (m_handle)
        m_pService->Close(m_handle);
}

void CProgressBar::StepIt()
{
    if (m_handle)
        m_pService->Step(m_handle);
}
