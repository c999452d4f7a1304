/*
 * Keeps a clipboard text in memory and gives access to the service in use through one shared
 * CServiceSlot.
 */
#include "services/ClipboardService.h"

#include "services/ServiceSlot.h"

IClipboardService::~IClipboardService() = default;

bool CMemoryClipboardService::SetText(const CString& text)
{
    m_text = text;
    // Set even for an empty text, so GetText then succeeds with an empty string.
    m_hasText = true;
    return true;
}

bool CMemoryClipboardService::GetText(CString& text)
{
    if (!m_hasText)
    {
        text.Empty();
        return false;
    }
    text = m_text;
    return true;
}

IClipboardService& GetClipboardService()
{
    return CServiceSlot<IClipboardService, CMemoryClipboardService>::Get();
}

IClipboardService* SetClipboardService(IClipboardService* service)
{
    return CServiceSlot<IClipboardService, CMemoryClipboardService>::Set(service);
}
