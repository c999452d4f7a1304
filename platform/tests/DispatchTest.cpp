/*
 * Runs a table of handlers through AfxCallGuarded and compares its return value with the messages
 * a CMessageRecorder caught meanwhile. A handler that lets an exception out must give false and
 * one error message, whose text depends on the exception type. The recorder is created inside the
 * loop, so the counts of one row cannot leak into the next.
 */
#include "services/Dispatch.h"
#include "Collections.h"
#include "services/MessageRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>

TEST(Dispatch, ReportsAnEscapingExceptionOnceAndCarriesOn)
{
    struct Case
    {
        const char* name;
        std::function<void()> handler;
        // Independent of message: in the nested row the inner call reports and swallows the
        // exception, so the outer call sees a normal return and gives true with one message.
        bool returns;
        const wchar_t* message; // null when nothing is reported
    } cases[] = {
        {"handler that returns", [] {}, true, nullptr},
        {"array indexed out of range",
         []
         {
             CStringArray names;
             names.Add(L"only");
             names.GetAt(1);
         },
         false, L"Invalid argument."},
        {"head of an empty list",
         []
         {
             CObList list;
             list.GetHead();
         },
         false, L"Invalid argument."},
        {"file error", [] { throw CFileException("disk full"); }, false,
         L"A file operation failed."},
        {"standard library exception", [] { throw std::out_of_range("vector"); }, false,
         L"An unexpected error occurred."},
        {"memory running out", [] { throw std::bad_alloc(); }, false,
         L"There is not enough memory: the last action was not completed."},
        {"nested guarded call reports only once",
         [] { AfxCallGuarded([] { AfxThrowInvalidArgException(); }); }, true, L"Invalid argument."},
        {"empty handler", {}, true, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMessageRecorder recorder;
        EXPECT_EQ(AfxCallGuarded(c.handler), c.returns);
        if (!c.message)
        {
            // Covers the empty std::function too, which would throw std::bad_function_call if it
            // were invoked unchecked.
            EXPECT_EQ(recorder.GetCount(), 0);
            continue;
        }
        ASSERT_EQ(recorder.GetCount(), 1);
        EXPECT_EQ(recorder.GetLastText(), c.message);
        EXPECT_EQ(recorder.GetLastIcon(), static_cast<unsigned int>(MB_ICONERROR));

        // The caller carries on: the next guarded call runs normally.
        bool ran = false;
        EXPECT_TRUE(AfxCallGuarded([&ran] { ran = true; }));
        EXPECT_TRUE(ran);
        // Still 1: the clean call adds no message to the one already recorded.
        EXPECT_EQ(recorder.GetCount(), 1);
    }
}
