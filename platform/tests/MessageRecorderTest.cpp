/*
 * Checks the recorder that takes the place of the message service, so that code asking questions
 * can run unattended. While a recorder lives, AfxMessageBox and MessageBoxText reach it; it
 * records the message and answers from its queue of scripted answers, or by the button style once
 * the queue is empty. Its constructor installs it and its destructor puts back the service before
 * it, so nested recorders must end in reverse order.
 */
#include "services/MessageRecorder.h"

#include <gtest/gtest.h>

TEST(MessageRecorder, AnswersScriptedThenDefault)
{
    struct Case
    {
        const char* name;
        unsigned int style;
        std::vector<int> script;
        std::vector<int> answers; // one message per answer
    } cases[] = {
        {"plain message answers OK", MB_OK | MB_ICONINFORMATION, {}, {IDOK}},
        {"OK/Cancel defaults to OK", MB_OKCANCEL, {}, {IDOK}},
        {"question defaults to No", MB_YESNO | MB_ICONWARNING, {}, {IDNO, IDNO}},
        {"three-way question defaults to No", MB_YESNOCANCEL, {}, {IDNO}},
        {"script used in order, then default",
         MB_YESNO,
         {IDYES, IDCANCEL},
         {IDYES, IDCANCEL, IDNO}},
        {"script overrides a plain message", MB_OK, {IDCANCEL}, {IDCANCEL, IDOK}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so that no record or unused answer carries over into the
        // next.
        CMessageRecorder recorder;
        for (int answer : c.script)
            recorder.Answer(answer);
        // With the script Yes, Cancel the third MB_YESNO message finds the queue empty and gets
        // No. A scripted answer is not checked against the buttons: Cancel comes back although the
        // box has no such button.
        for (int expected : c.answers)
            EXPECT_EQ(AfxMessageBox(L"text", c.style), expected);
        ASSERT_EQ(recorder.GetCount(), static_cast<int>(c.answers.size()));
        EXPECT_EQ(recorder.GetRecords().back().answer, c.answers.back());
        EXPECT_EQ(recorder.GetPendingAnswers(), 0);
    }
}

TEST(MessageRecorder, SplitsStyleIntoButtonsAndIcon)
{
    CMessageRecorder recorder;
    EXPECT_EQ(recorder.GetLastIcon(), 0u);
    EXPECT_EQ(recorder.GetLastText(), L"");

    MessageBoxText(L"Delete the wall?", L"Plan", MB_YESNO | MB_ICONWARNING);
    AfxMessageBox(L"Colour depth too low", MB_ICONERROR);

    ASSERT_EQ(recorder.GetCount(), 2);
    const CMessageRecorder::CRecord& question = recorder.GetRecords()[0];
    EXPECT_EQ(question.text, L"Delete the wall?");
    EXPECT_EQ(question.caption, L"Plan");
    EXPECT_EQ(question.buttons, static_cast<unsigned int>(MB_YESNO));
    EXPECT_EQ(question.icon, static_cast<unsigned int>(MB_ICONWARNING));
    // The call passed only an icon; MB_OK is 0, so the buttons left after the split are MB_OK.
    EXPECT_EQ(recorder.GetRecords()[1].buttons, static_cast<unsigned int>(MB_OK));
    EXPECT_EQ(recorder.GetRecords()[1].caption, GetMessageCaption());
    EXPECT_EQ(recorder.GetLastText(), L"Colour depth too low");
    EXPECT_EQ(recorder.GetLastIcon(), static_cast<unsigned int>(MB_ICONERROR));
}

TEST(MessageRecorder, NestedRecordersRestoreTheOuterOne)
{
    IMessageService* before = &GetMessageService();
    {
        CMessageRecorder outer;
        EXPECT_EQ(&GetMessageService(), &outer);
        {
            CMessageRecorder inner;
            AfxMessageBox(L"inner");
            EXPECT_EQ(inner.GetCount(), 1);
        }
        EXPECT_EQ(&GetMessageService(), &outer);
        AfxMessageBox(L"outer");
        EXPECT_EQ(outer.GetCount(), 1);
        EXPECT_EQ(outer.GetLastText(), L"outer");
    }
    EXPECT_EQ(&GetMessageService(), before);
}
