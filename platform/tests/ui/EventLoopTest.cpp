// The toolkit's event loop dispatches every handler guarded: an invalid index inside a
// dispatched event is reported once and the loop goes on with the next event.
#include "Collections.h"
#include "UiTestSupport.h"
#include "services/MessageRecorder.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

TEST(EventLoop, InvalidIndexInsideAnEventIsReportedOnceAndSurvived)
{
    ASSERT_TRUE(uitest::StartToolkit()) << "needs a display (run under scripts/with-display.sh)";
    CMessageRecorder messages;
    bool laterEventRan = false;
    int handlersRun = 0;

    AfxPostCallback(
        [&]
        {
            ++handlersRun;
            CStringArray names;
            names.Add(L"A");
            names.GetAt(5); // throws the invalid-argument exception
            ADD_FAILURE() << "the out-of-range access returned";
        });
    AfxPostCallback(
        [&]
        {
            ++handlersRun;
            laterEventRan = true;
        });
    AfxPumpMessages();

    EXPECT_EQ(handlersRun, 2);
    EXPECT_TRUE(laterEventRan);
    ASSERT_EQ(messages.GetCount(), 1);
    EXPECT_EQ(messages.GetLastIcon(), static_cast<unsigned>(MB_ICONERROR));

    // The loop still dispatches afterwards.
    bool again = false;
    AfxPostCallback([&] { again = true; });
    AfxPumpMessages();
    EXPECT_TRUE(again);
    EXPECT_EQ(messages.GetCount(), 1);
}
