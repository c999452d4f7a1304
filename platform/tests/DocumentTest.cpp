#include "FrameworkTestSupport.h"

#include "services/MessageRecorder.h"
#include "ui/DocTemplate.h"

#include <gtest/gtest.h>

using namespace frametest;

TEST(Document, SaveModifiedAsksYesNoCancel)
{
    const struct
    {
        const char* name;
        int answer;
        bool saveWorks;
        BOOL result;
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
        doc.SetPathName(L"/tmp/kitchen.vlp", FALSE);
        doc.SetModifiedFlag();
        doc.m_bSaveWorks = c.saveWorks;
        CMessageRecorder messages;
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
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_EQ(messages.GetCount(), 0);
}

TEST(Document, YesWithoutAPathAndNobodyToAskDoesNotSave)
{
    // Without a path Save becomes Save As; with no display and no test driver the file dialog
    // cannot be answered, so nothing is written and the work is not dropped.
    CTestApp app;
    CTestDocument doc;
    doc.SetTitle(L"Untitled");
    doc.SetModifiedFlag();
    CMessageRecorder messages;
    messages.Answer(IDYES);
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_TRUE(doc.m_saved.empty());
    EXPECT_TRUE(doc.IsModified());
}

TEST(Document, PathNameGivesTitleAndViewsAreUpdated)
{
    CTestApp app;
    CTestDocument doc;
    doc.SetPathName(L"/home/me/Docs/Sample kitchen.vlp", FALSE);
    EXPECT_EQ(doc.GetTitle(), CString(L"Sample kitchen.vlp"));
    doc.SetPathName(L"C:\\Bw2000\\Docs\\old.vlp", FALSE);
    EXPECT_EQ(doc.GetTitle(), CString(L"old.vlp"));

    struct CCountingView : CTestView
    {
        void OnUpdate(CView*, LPARAM, CObject*) override { ++updates; }
        int updates = 0;
    } first, second;
    doc.AddView(&first);
    doc.AddView(&second);
    doc.UpdateAllViews(&first);
    EXPECT_EQ(first.updates, 0) << "the sender is not told";
    EXPECT_EQ(second.updates, 1);
    POSITION pos = doc.GetFirstViewPosition();
    EXPECT_EQ(doc.GetNextView(pos), &first);
    EXPECT_EQ(doc.GetNextView(pos), &second);
    EXPECT_EQ(pos, nullptr);
    doc.RemoveView(&first);
    doc.RemoveView(&second);
}

TEST(DocTemplate, DocumentStringParts)
{
    CSingleDocTemplate docTemplate(0, nullptr, nullptr, nullptr);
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
    docTemplate.SetDocString(L"Title only");
    CString text;
    EXPECT_FALSE(docTemplate.GetDocString(text, CDocTemplate::filterExt));
}
