// Progress of long library steps (checking a catalog's variable labels, building its reference
// lists) through a replaceable service. The GUI installs one that puts a progress control into
// the first pane of the main window's status bar (or a small floating frame when there is no
// status bar); without it nothing is shown. Tests install a CProgressRecorder and read what a
// user would have seen.
#pragma once

#include "CString.h"
#include "PlatformApi.h"

#include <vector>

class VLCR_PLATFORM_API IProgressService
{
public:
    virtual ~IProgressService();
    // Shows an empty bar for the steps 0..range; returns its handle, 0 when no bar could be
    // shown (then Step and Close do nothing for it).
    virtual int Open(int range) = 0;
    // Makes the bar visible and advances it by one step: range steps fill it, and a full bar
    // stays full.
    virtual void Step(int bar) = 0;
    // Hides the bar and puts the pane's idle prompt back.
    virtual void Close(int bar) = 0;
};

// Keeps a record of every bar and shows nothing.
class VLCR_PLATFORM_API CRecordingProgressService : public IProgressService
{
public:
    struct CBar
    {
        int range = 0;
        int position = 0;
        int steps = 0;
        bool open = false;
    };

    int Open(int range) override;
    void Step(int bar) override;
    void Close(int bar) override;

    const std::vector<CBar>& GetBars() const { return m_bars; }
    int GetOpenCount() const;
    void Clear() { m_bars.clear(); }

private:
    std::vector<CBar> m_bars;
};

// The service in use (one that shows nothing until another is installed).
VLCR_PLATFORM_API IProgressService& GetProgressService();
// Installs a service (null: the default) and returns the previous one; the caller owns both.
VLCR_PLATFORM_API IProgressService* SetProgressService(IProgressService* service);

// A recording service installed for a test's lifetime; the previous service comes back after.
class CProgressRecorder : public CRecordingProgressService
{
public:
    CProgressRecorder() : m_previous(SetProgressService(this)) {}
    ~CProgressRecorder() override { SetProgressService(m_previous); }
    CProgressRecorder(const CProgressRecorder&) = delete;
    CProgressRecorder& operator=(const CProgressRecorder&) = delete;

private:
    IProgressService* m_previous;
};
