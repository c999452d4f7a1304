// The frame of the entry points without dialogs: while it lives, every message box that the
// catalog code would show (a catalog's label check, for one) is collected instead, and when it
// ends the collected texts, with any the caller adds, go to standard error, each once. The
// host's message service is back on every return.
#pragma once

#include "services/MessageService.h"

#include <cstdio>
#include <vector>

class CExportMessageLog : public IMessageService
{
public:
    explicit CExportMessageLog(const char* entryPoint)
        : m_entryPoint(entryPoint), m_previous(SetMessageService(this))
    {
    }
    ~CExportMessageLog() override
    {
        SetMessageService(m_previous);
        for (const CString& text : m_texts)
            std::fprintf(stderr, "Orvex %s: %s\n", m_entryPoint, ToUtf8(text.Str()).c_str());
    }
    CExportMessageLog(const CExportMessageLog&) = delete;
    CExportMessageLog& operator=(const CExportMessageLog&) = delete;

    // Answers as a person who reads nothing would: OK, or No to a question.
    int Show(const CString& text, const CString&, unsigned int style) override
    {
        Add(text);
        const unsigned int buttons = style & MB_TYPEMASK;
        return buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? IDNO : IDOK;
    }
    void Add(const CString& text)
    {
        for (const CString& known : m_texts)
        {
            if (known == text)
                return;
        }
        m_texts.push_back(text);
    }
    void AddAll(const std::vector<CString>& texts)
    {
        for (const CString& text : texts)
            Add(text);
    }

private:
    const char* m_entryPoint;
    IMessageService* m_previous;
    std::vector<CString> m_texts;
};
