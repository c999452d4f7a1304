// A print dialog service for tests: records every opening of the dialog and every job handed to
// a printer instead of showing or sending them, and answers the dialog from a queue of scripted
// choices. While it lives it is the process's print dialog service; its destruction puts the
// previous one back (recorders nest, innermost destroyed first).
#pragma once

#include "ui/PrintDialog.h"

#include <deque>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

class CPrintDialogRecorder : public IPrintDialogService
{
public:
    struct COpening
    {
        CPrintChoice offered; // the choice the dialog opened on
        bool setUp;           // opened as the printer set-up
        bool chosen;          // ended with a choice (else cancelled)
    };
    struct CJob
    {
        CPrintChoice choice;
        CString pdfFile;
        CString title;
        std::string content; // the file's bytes as the printer got them
    };

    CPrintDialogRecorder() : m_previous(SetPrintDialogService(this)) {}
    ~CPrintDialogRecorder() override { SetPrintDialogService(m_previous); }
    CPrintDialogRecorder(const CPrintDialogRecorder&) = delete;
    CPrintDialogRecorder& operator=(const CPrintDialogRecorder&) = delete;

    // The next opening ends with this choice; openings past the queue are cancelled.
    void Answer(const CPrintChoice& choice) { m_answers.emplace_back(choice); }
    // The next opening is cancelled.
    void Cancel() { m_answers.emplace_back(std::nullopt); }
    // The printers refuse every job with this reason (empty: they take them).
    void RefuseJobs(const CString& reason) { m_refusal = reason; }

    bool Choose(CPrintChoice& choice, bool setUp) override
    {
        std::optional<CPrintChoice> answer;
        if (!m_answers.empty())
        {
            answer = m_answers.front();
            m_answers.pop_front();
        }
        m_openings.push_back({choice, setUp, answer.has_value()});
        if (answer)
            choice = *answer;
        return answer.has_value();
    }

    bool SendToPrinter(const CPrintChoice& choice, const CString& pdfFile, const CString& title,
                       CString& error) override
    {
        std::ifstream in(ToUtf8(pdfFile.Str()), std::ios::binary);
        m_jobs.push_back(
            {choice, pdfFile, title, std::string(std::istreambuf_iterator<char>(in), {})});
        if (m_refusal.IsEmpty())
            return true;
        error = m_refusal;
        return false;
    }

    const std::vector<COpening>& GetOpenings() const { return m_openings; }
    const std::vector<CJob>& GetJobs() const { return m_jobs; }
    // Scripted answers not used yet (a test that scripts too many has asked the wrong thing).
    int GetPendingAnswers() const { return static_cast<int>(m_answers.size()); }

private:
    IPrintDialogService* m_previous;
    std::deque<std::optional<CPrintChoice>> m_answers;
    std::vector<COpening> m_openings;
    std::vector<CJob> m_jobs;
    CString m_refusal;
};
