/*
 * Checks that CWaitCursor calls Begin when made and End when it goes out of scope, by putting test
 * services in place of the installed one. The installed service is shared by the whole program, so
 * each test has to put back the one it found.
 */
#include "services/WaitCursor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace
{
// Records the calls in order: "B" begin, "E" end, "R" restore.
class CCursorRecorder : public IWaitCursorService
{
public:
    // Installed last: m_calls is declared before m_previous and so already exists when the service
    // can first be called.
    CCursorRecorder() : m_previous(SetWaitCursorService(this)) {}
    // Recorders that overlap must go in reverse order of creation, or an older one would be put
    // back too late.
    ~CCursorRecorder() override { SetWaitCursorService(m_previous); }
    void Begin() override { m_calls += 'B'; }
    void End() override { m_calls += 'E'; }
    void Restore() override { m_calls += 'R'; }

    std::string m_calls;

private:
    IWaitCursorService* m_previous;
};
} // namespace

TEST(WaitCursor, BeginsAndEndsOnEveryPath)
{
    struct Case
    {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers.
        void (*run)();
        const char* calls;
    } cases[] = {
        {"one wait", [] { CWaitCursor wait; }, "BE"},
        {"nested waits",
         []
         {
             CWaitCursor outer;
             CWaitCursor inner;
         },
         "BBEE"},
        {"restore after a message box",
         []
         {
             CWaitCursor wait;
             wait.Restore();
         },
         "BRE"},
        {"ended by an exception",
         []
         {
             try
             {
                 CWaitCursor wait;
                 throw std::runtime_error("load failed");
             }
             catch (const std::runtime_error&)
             {
             }
         },
         "BE"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new recorder for each case starts with an empty record.
        CCursorRecorder recorder;
        c.run();
        EXPECT_EQ(recorder.m_calls, c.calls);
    }
}

TEST(WaitCursor, EndsOnTheServiceThatBegan)
{
    CCursorRecorder first;
    {
        CWaitCursor wait;
        // Locals go in reverse order, so second puts first back before wait ends.
        CCursorRecorder second; // installed while the wait is active, gone before it ends
    }
    EXPECT_EQ(first.m_calls, "BE");
}

TEST(WaitCursor, DefaultServiceCountsNesting)
{
    CCountingWaitCursorService counting;
    IWaitCursorService* previous = SetWaitCursorService(&counting);
    {
        CWaitCursor outer;
        {
            CWaitCursor inner;
            EXPECT_EQ(counting.GetDepth(), 2);
        }
        EXPECT_EQ(counting.GetDepth(), 1);
    }
    EXPECT_EQ(counting.GetDepth(), 0);
    counting.End(); // unbalanced: stays at zero
    EXPECT_EQ(counting.GetDepth(), 0);

    EXPECT_EQ(SetWaitCursorService(nullptr), &counting);
    EXPECT_NE(&GetWaitCursorService(), &counting); // null installed the default again
    // counting is a local and must not stay installed after the test.
    SetWaitCursorService(previous);
}
