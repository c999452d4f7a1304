#include "services/MessageService.h"

#include "services/ServiceSlot.h"

#include <cstdio>

IMessageService::~IMessageService() = default;

namespace
{
// Without an installed service nothing can be shown: report on standard error and answer with
// the default button, so that no caller waits for a person.
class CStderrMessageService : public IMessageService
{
public:
    int Show(const CString& text, const CString& caption, unsigned int style) override
    {
        std::fprintf(stderr, "[%s] %s\n", ToUtf8(caption.Str()).c_str(), ToUtf8(text.Str()).c_str());
        const unsigned int buttons = style & MB_TYPEMASK;
        if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL)
            return IDNO;
        return IDOK;
    }
};

CString g_caption(L"Vellicor");
} // namespace

IMessageService& GetMessageService()
{
    return CServiceSlot<IMessageService, CStderrMessageService>::Get();
}

IMessageService* SetMessageService(IMessageService* service)
{
    return CServiceSlot<IMessageService, CStderrMessageService>::Set(service);
}

void SetMessageCaption(const CString& caption)
{
    g_caption = caption;
}

const CString& GetMessageCaption()
{
    return g_caption;
}

int AfxMessageBox(const CString& text, unsigned int style)
{
    return GetMessageService().Show(text, g_caption, style);
}

int MessageBoxText(const CString& text, const CString& caption, unsigned int style)
{
    return GetMessageService().Show(text, caption, style);
}
