#include "services/ClipboardService.h"

IClipboardService::~IClipboardService() = default;

bool CMemoryClipboardService::SetText(const CString& text)
{
    m_text = text;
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

namespace
{
CMemoryClipboardService g_defaultService;
IClipboardService* g_service = &g_defaultService;
} // namespace

IClipboardService& GetClipboardService()
{
    return *g_service;
}

IClipboardService* SetClipboardService(IClipboardService* service)
{
    IClipboardService* previous = g_service;
    g_service = service ? service : &g_defaultService;
    return previous;
}
