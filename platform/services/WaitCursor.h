// The wait cursor through a replaceable service: the GUI installs one that shows the busy
// cursor; without it nothing visible happens and only the nesting is counted.
#pragma once

#include "PlatformApi.h"

class VLCR_PLATFORM_API IWaitCursorService
{
public:
    virtual ~IWaitCursorService();
    // Begin shows the wait cursor (nested calls nest); End undoes one Begin.
    virtual void Begin() = 0;
    virtual void End() = 0;
    // Shows the wait cursor again after something else (a message box) changed the cursor,
    // without changing the nesting. Nothing to do where the toolkit keeps it itself.
    virtual void Restore();
};

// The default service: counts how deep the waits are nested and shows nothing.
class VLCR_PLATFORM_API CCountingWaitCursorService : public IWaitCursorService
{
public:
    void Begin() override { ++m_depth; }
    void End() override;
    int GetDepth() const { return m_depth; }

private:
    int m_depth = 0;
};

// The service in use (the default one until another is installed).
VLCR_PLATFORM_API IWaitCursorService& GetWaitCursorService();
// Installs a service (null: the default) and returns the previous one; the caller owns both.
// Replace it only while no wait is active.
VLCR_PLATFORM_API IWaitCursorService* SetWaitCursorService(IWaitCursorService* service);

// Shows the wait cursor from construction to destruction, on every return and exception.
class VLCR_PLATFORM_API CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;

    // Shows the wait cursor again after a message box or dialog has changed the cursor.
    void Restore();

private:
    IWaitCursorService* m_service; // the service that began, which also ends
};
