// The progress bar of a long library step: made on the stack with the number of steps,
// stepped once per unit of work, gone at the end. It shows through the progress service
// (the status bar's first pane in the program; a recorder in tests).
#pragma once

class IProgressService;

class CProgressBar
{
public:
    explicit CProgressBar(int steps);
    ~CProgressBar();
    CProgressBar(const CProgressBar&) = delete;
    CProgressBar& operator=(const CProgressBar&) = delete;

    // Visible and one step on; nothing when no bar could be shown.
    void StepIt();
    bool HasWindow() const { return m_handle != 0; }

private:
    IProgressService* m_pService; // the service that showed the bar also removes it
    int m_handle;
};
