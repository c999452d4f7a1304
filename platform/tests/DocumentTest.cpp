/*
 * Checks when a document asks before saving, what each answer does to the file path and the
 * modified flag, and how titles, views and template strings are derived. The save tests script the
 * user's answer in a CMessageRecorder, call the document, then compare the recorded questions with
 * m_saved, the list of paths the test document was asked to save. An application object is created
 * before each document, and CPromptingApp replaces the file dialog where a test needs a Save As
 * name.
 */
#include "FileTestFolder.h"
#include "FrameworkTestSupport.h"

#include "services/MessageRecorder.h"
#include "ui/DocTemplate.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <vector>

using namespace frametest;

TEST(Document, SaveModifiedAsksYesNoCancel)
{
    const struct
    {
        const char* name;
        int answer;
        // A failing save makes SaveModified return FALSE, so the caller does not go on to discard
        // the document.
        bool saveWorks;
        BOOL result;
        // Counts attempts, not successes: the failing save expects 1 here together with a FALSE
        // result.
        int saves;
    } cases[] = {
        {"Yes saves to the document's path", IDYES, true, TRUE, 1},
        {"Yes with a failing save keeps the work", IDYES, false, FALSE, 1},
        {"No drops the changes", IDNO, true, TRUE, 0},
        {"Cancel keeps everything", IDCANCEL, true, FALSE, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTestApp app;
        CTestDocument doc;
        // The question names only the last part of this path, so the expected text below says
        // kitchen.vlp without the folder.
        doc.SetPathName(L"/tmp/kitchen.vlp", FALSE);
        doc.SetModifiedFlag();
        doc.m_bSaveWorks = c.saveWorks;
        CMessageRecorder messages;
        // The answer has to be scripted before SaveModified runs, because the question is asked
        // and answered inside that call.
        messages.Answer(c.answer);
        EXPECT_EQ(doc.SaveModified(), c.result);
        ASSERT_EQ(messages.GetCount(), 1);
        EXPECT_EQ(messages.GetRecords()[0].text, CString(L"Save changes to kitchen.vlp?"));
        EXPECT_EQ(messages.GetRecords()[0].buttons, static_cast<unsigned>(MB_YESNOCANCEL));
        EXPECT_EQ(messages.GetRecords()[0].icon, static_cast<unsigned>(MB_ICONWARNING));
        ASSERT_EQ(static_cast<int>(doc.m_saved.size()), c.saves);
        if (c.saves)
        {
            EXPECT_EQ(doc.m_saved[0], CString(L"/tmp/kitchen.vlp"));
        }
        // Only a save that worked clears the flag.
        EXPECT_EQ(doc.IsModified() != FALSE, !(c.saves && c.saveWorks));
    }
}

TEST(Document, SaveModifiedAsksNothingWithoutChanges)
{
    CTestApp app;
    CTestDocument doc;
    CMessageRecorder messages;
    // TRUE means the caller may go on, which holds at once when the document was never modified.
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_EQ(messages.GetCount(), 0);
}

TEST(Document, YesWithoutAPathAndNobodyToAskDoesNotSave)
{
    // Without a path Save becomes Save As; with no display and no test driver the file dialog
    // cannot be answered, so nothing is written and the work is not dropped.
    CTestApp app;
    CTestDocument doc;
    // Only a title is set, so GetPathName has nothing to offer as a save target.
    doc.SetTitle(L"Untitled");
    doc.SetModifiedFlag();
    CMessageRecorder messages;
    messages.Answer(IDYES);
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_TRUE(doc.m_saved.empty());
    EXPECT_TRUE(doc.IsModified());
}

namespace
{
// Answers the Save As dialog with a scripted path (empty: cancelled) and counts the questions.
class CPromptingApp : public CTestApp
{
public:
    BOOL DoPromptFileName(CString& fileName, const wchar_t*, DWORD, BOOL, CDocTemplate*) override
    {
        // Counted before the answer is looked at, so a cancelled dialog is a prompt too: the
        // Cancel row expects 1 and the No row 0.
        ++m_prompts;
        if (m_answer.IsEmpty())
            return FALSE;
        fileName = m_answer;
        return TRUE;
    }
    CString m_answer;
    int m_prompts = 0;
};
} // namespace

// Save of a read-only project says so and offers Save As; it never writes over the file.
TEST(Document, SaveOfAReadOnlyFileSaysSoAndOffersSaveAs)
{
    CFileTestFolder folder;
    // The file has to exist on disk, since its permissions decide whether the message appears.
    folder.Put("kitchen.vlp", "old");
    const std::string readOnly = folder / "kitchen.vlp";
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    const CString other(folder / "other.vlp");
    const struct
    {
        const char* name;
        int answer;          // to the read-only message
        CString chosen;      // in Save As; empty: cancelled
        BOOL result;
        int prompts;
        // The paths expected in m_saved. An empty list proves that no save was attempted, not
        // merely that it failed.
        std::vector<CString> saved;
    } cases[] = {
        {"Yes and a name saves there", IDYES, other, TRUE, 1, {other}},
        {"Yes and Cancel saves nothing", IDYES, CString(), FALSE, 1, {}},
        {"No saves nothing", IDNO, other, FALSE, 0, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CPromptingApp app;
        app.m_answer = c.chosen;
        CTestDocument doc;
        doc.SetPathName(CString(readOnly), FALSE);
        doc.SetModifiedFlag();
        CMessageRecorder messages;
        messages.Answer(c.answer);
        // With Yes the call runs from the message to DoPromptFileName and then saves under the
        // chosen name; No ends it before the prompt.
        EXPECT_EQ(doc.DoFileSave(), c.result);
        ASSERT_EQ(messages.GetCount(), 1);
        EXPECT_EQ(messages.GetLastText(),
                  L"Cannot save " + CString(readOnly) +
                      L": the file is read-only.\nSave it under another name?");
        EXPECT_EQ(messages.GetRecords()[0].buttons, static_cast<unsigned>(MB_YESNO));
        EXPECT_EQ(app.m_prompts, c.prompts);
        EXPECT_EQ(doc.m_saved, c.saved);
        // The document moves to the new path only when Save As succeeded; otherwise it keeps the
        // read-only path and stays modified.
        EXPECT_EQ(doc.GetPathName(), c.result ? other : CString(readOnly));
        EXPECT_EQ(doc.IsModified() != FALSE, !c.result);
    }

    // Save As onto a read-only file asks again; a writable file saves without a question.
    CPromptingApp app;
    // Choosing the read-only file in the dialog leads back to the same message, which is answered
    // No so that the exchange ends after one question.
    app.m_answer = CString(readOnly);
    CTestDocument doc;
    CMessageRecorder messages;
    messages.Answer(IDNO);
    EXPECT_FALSE(doc.DoSave(nullptr));
    EXPECT_EQ(messages.GetCount(), 1);
    EXPECT_TRUE(doc.m_saved.empty());
    // Cleared so that the next count covers only the save to the writable path.
    messages.Clear();
    EXPECT_TRUE(doc.DoSave(other));
    EXPECT_EQ(messages.GetCount(), 0);
    EXPECT_EQ(CFileTestFolder::Read(readOnly), "old");
}

TEST(Document, PathNameGivesTitleAndViewsAreUpdated)
{
    CTestApp app;
    CTestDocument doc;
    doc.SetPathName(L"/home/me/Docs/Sample kitchen.vlp", FALSE);
    EXPECT_EQ(doc.GetTitle(), CString(L"Sample kitchen.vlp"));
    // Backslashes separate folders as well, so a path stored in Windows form still gives old.vlp
    // as its title.
    doc.SetPathName(L"C:\\Bw2000\\Docs\\old.vlp", FALSE);
    EXPECT_EQ(doc.GetTitle(), CString(L"old.vlp"));

    struct CCountingView : CTestView
    {
        void OnUpdate(CView*, LPARAM, CObject*) override { ++updates; }
        int updates = 0;
    } first, second;
    doc.AddView(&first);
    doc.AddView(&second);
    // Passing a view as the sender leaves it out of the round, so first stays at 0 and second goes
    // to 1.
    doc.UpdateAllViews(&first);
    EXPECT_EQ(first.updates, 0) << "the sender is not told";
    EXPECT_EQ(second.updates, 1);
    POSITION pos = doc.GetFirstViewPosition();
    // GetNextView returns the view at pos and moves pos on, so pos becomes null after the last of
    // the two views.
    EXPECT_EQ(doc.GetNextView(pos), &first);
    EXPECT_EQ(doc.GetNextView(pos), &second);
    EXPECT_EQ(pos, nullptr);
    // The views are destroyed before doc because they were declared after it, so they are detached
    // first and the document keeps no pointer to a dead view.
    doc.RemoveView(&first);
    doc.RemoveView(&second);
}

TEST(DocTemplate, DocumentStringParts)
{
    CSingleDocTemplate docTemplate(0, nullptr, nullptr, nullptr);
    // Newlines separate the parts, counted from 0: part 1 is empty, part 3 is the filter name and
    // part 4 the extension. An empty part is reported as not found, which is why docName expects
    // FALSE.
    docTemplate.SetDocString(L"Vellicor\n\nVellicor\nVellicor documents(*.vlp)\n.vlp\n"
                             L"Vellicor.Document\nVellicor.Document");
    const struct
    {
        CDocTemplate::DocStringIndex index;
        const wchar_t* text;
        BOOL found;
    } cases[] = {
        {CDocTemplate::windowTitle, L"Vellicor", TRUE},
        {CDocTemplate::docName, L"", FALSE},
        {CDocTemplate::filterName, L"Vellicor documents(*.vlp)", TRUE},
        {CDocTemplate::filterExt, L".vlp", TRUE},
        {CDocTemplate::regFileTypeName, L"Vellicor.Document", TRUE},
    };
    for (const auto& c : cases)
    {
        CString text;
        EXPECT_EQ(docTemplate.GetDocString(text, c.index), c.found) << c.index;
        EXPECT_EQ(text, CString(c.text)) << c.index;
    }
    // Without a newline there is only part 0, so asking for the extension runs past the end and
    // must fail.
    docTemplate.SetDocString(L"Title only");
    CString text;
    EXPECT_FALSE(docTemplate.GetDocString(text, CDocTemplate::filterExt));
}
