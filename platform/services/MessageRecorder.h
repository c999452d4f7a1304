// A message service for tests: records every message box instead of showing it and answers
// from a queue of scripted answers. While it lives it is the process's message service; its
// destruction puts the previous service back (recorders nest, innermost destroyed first).
#pragma once

#include "services/MessageService.h"

#include <deque>
#include <vector>

class CMessageRecorder : public IMessageService
{
public:
    struct CRecord
    {
        CString text;
        CString caption;
        unsigned int buttons; // MB_OK, MB_OKCANCEL, MB_YESNO, MB_YESNOCANCEL
        unsigned int icon;    // MB_ICONERROR ... or 0
        int answer;           // what the recorder answered
    };

    CMessageRecorder() : m_previous(SetMessageService(this)) {}
    ~CMessageRecorder() override { SetMessageService(m_previous); }
    CMessageRecorder(const CMessageRecorder&) = delete;
    CMessageRecorder& operator=(const CMessageRecorder&) = delete;

    // Queues the answer of a later message; messages past the queue get the default answer:
    // No for a Yes/No question, else OK.
    void Answer(int answer) { m_answers.push_back(answer); }

    int Show(const CString& text, const CString& caption, unsigned int style) override
    {
        const unsigned int buttons = style & MB_TYPEMASK;
        int answer = (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? IDNO : IDOK;
        if (!m_answers.empty())
        {
            answer = m_answers.front();
            m_answers.pop_front();
        }
        m_records.push_back({text, caption, buttons, style & MB_ICONMASK, answer});
        return answer;
    }

    int GetCount() const { return static_cast<int>(m_records.size()); }
    const std::vector<CRecord>& GetRecords() const { return m_records; }
    // Text and icon of the last message; empty text and 0 when none was shown.
    CString GetLastText() const { return m_records.empty() ? CString() : m_records.back().text; }
    unsigned int GetLastIcon() const { return m_records.empty() ? 0 : m_records.back().icon; }
    // Scripted answers not used yet (a test that scripts too many has asked the wrong thing).
    int GetPendingAnswers() const { return static_cast<int>(m_answers.size()); }
    void Clear() { m_records.clear(); }

private:
    IMessageService* m_previous;
    std::deque<int> m_answers;
    std::vector<CRecord> m_records;
};
