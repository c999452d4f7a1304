// The clipboard's Unicode text through a replaceable service. The GUI installs the toolkit's
// clipboard; until then the text stays within the process.
#pragma once

#include "CString.h"
#include "PlatformApi.h"

class VLCR_PLATFORM_API IClipboardService
{
public:
    virtual ~IClipboardService();
    // Replaces the clipboard's content with the text; false when the clipboard is not available.
    virtual bool SetText(const CString& text) = 0;
    // The clipboard's text; false (text emptied) when it holds no text.
    virtual bool GetText(CString& text) = 0;
};

// The default service: a clipboard of the process alone.
class VLCR_PLATFORM_API CMemoryClipboardService : public IClipboardService
{
public:
    bool SetText(const CString& text) override;
    bool GetText(CString& text) override;

private:
    CString m_text;
    bool m_hasText = false;
};

// The service in use (a CMemoryClipboardService until another is installed).
VLCR_PLATFORM_API IClipboardService& GetClipboardService();
// Installs a service (null: the default) and returns the previous one; the caller owns both.
VLCR_PLATFORM_API IClipboardService* SetClipboardService(IClipboardService* service);
