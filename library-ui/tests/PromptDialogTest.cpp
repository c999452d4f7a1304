// The prompt dialog run by DoModal as its entry point runs it: the caller's members in, typing,
// OK, Enter, Escape and Cancel, the refusals, and the value read back.
#include "DlgBwPide.h"
#include "LibraryDialogFixture.h"
#include "LibraryResourceIds.h"
#include "Resources.h"
#include "services/MessageRecorder.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

namespace
{
// Runs the real dialog with a recorder in place for the whole test. Each table row queues one
// driver, fills the dialog's members and calls DoModal; the driver then acts as the user and must
// end the dialog itself, after which the row's result, value and messages are compared.
class PromptDialog : public CLibraryDialogTest
{
protected:
    CMessageRecorder m_messages;
};
} // namespace

TEST_F(PromptDialog, NumberMode)
{
    const struct
    {
        const char* name;
        ModalDriver driver;
        int result;
        // Compared only when the dialog ends with IDOK, so the number in the Cancel and Escape
        // rows is not read.
        double number;
        int messages;
    } cases[] = {
        {"shown rounded to 2 decimals; OK without editing keeps the caller's number",
         [](CDialogDriver& d)
         {
             // The field shows 12.3456 as 12.35, yet OK must hand back 12.3456: an unedited field
             // may not be read back, or the caller would lose decimals.
             EXPECT_EQ(d.GetText(IDC_PROMPT_VALUE), L"12.35");
             EXPECT_EQ(d.GetText(IDC_PROMPT_TEXT), L"Width");
             d.Click(IDOK);
         },
         IDOK, 12.3456, 0},
        {"typed and OK",
         [](CDialogDriver& d)
         {
             d.SetText(IDC_PROMPT_VALUE, L"7.5");
             d.Click(IDOK);
         },
         IDOK, 7.5, 0},
        {"typed and Enter",
         [](CDialogDriver& d)
         {
             d.Focus(IDC_PROMPT_VALUE);
             d.SetText(IDC_PROMPT_VALUE, L"-2");
             d.Key(VK_RETURN);
         },
         IDOK, -2, 0},
        {"empty is refused without a message, then Cancel",
         [](CDialogDriver& d)
         {
             d.SetText(IDC_PROMPT_VALUE, L"");
             d.Click(IDOK);
             // Still running means OK was refused. The driver then has to cancel, as a refusal
             // alone gives DoModal no result.
             EXPECT_TRUE(d.Dialog().IsModalRunning());
             EXPECT_TRUE(d.HasFocus(IDC_PROMPT_VALUE));
             d.Click(IDCANCEL);
         },
         IDCANCEL, 12.3456, 0},
        {"not a number is refused with the standard message, then Escape",
         [](CDialogDriver& d)
         {
             d.SetText(IDC_PROMPT_VALUE, L"abc");
             d.Click(IDOK);
             EXPECT_TRUE(d.Dialog().IsModalRunning());
             d.Key(VK_ESCAPE);
         },
         IDCANCEL, 12.3456, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The recorder outlives the rows, so without this the message from one refusal would count
        // in the next row too.
        m_messages.Clear();
        CModalDrivers drivers;
        // Queued before DoModal, which does not return until the dialog has ended.
        drivers.Add(c.driver);
        CDlgBwPide dialog;
        dialog.m_strPrompt = L"Width";
        dialog.m_dNumber = 12.3456;
        const int result = dialog.DoModal();
        EXPECT_EQ(result, c.result);
        if (result == IDOK)
        {
            EXPECT_DOUBLE_EQ(dialog.m_dNumber, c.number);
        }
        EXPECT_EQ(m_messages.GetCount(), c.messages);
        // Fails when a driver returns without having ended its dialog.
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
    }
}

TEST_F(PromptDialog, TextMode)
{
    const struct
    {
        const char* name;
        ModalDriver driver;
        int result;
        // Compared after every result, unlike the number: a cancelled dialog must leave "Wall 1"
        // in the member even though the field was emptied.
        const wchar_t* text;
    } cases[] = {
        {"shows the caller's text; OK keeps it",
         [](CDialogDriver& d)
         {
             EXPECT_EQ(d.GetText(IDC_PROMPT_VALUE), L"Wall 1");
             d.Click(IDOK);
         },
         IDOK, L"Wall 1"},
        {"any text, numbers or not",
         [](CDialogDriver& d)
         {
             d.SetText(IDC_PROMPT_VALUE, L"abc 12,5");
             d.Click(IDOK);
         },
         IDOK, L"abc 12,5"},
        {"empty is refused",
         [](CDialogDriver& d)
         {
             d.SetText(IDC_PROMPT_VALUE, L"");
             // Enter must meet the same refusal as a click on OK.
             d.Key(VK_RETURN);
             EXPECT_TRUE(d.Dialog().IsModalRunning());
             d.Click(IDCANCEL);
         },
         IDCANCEL, L"Wall 1"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CModalDrivers drivers;
        drivers.Add(c.driver);
        CDlgBwPide dialog;
        dialog.m_bTextMode = true;
        dialog.m_strText = L"Wall 1";
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.m_strText, c.text);
        // Never cleared here, so the zero covers all rows so far; the empty text is refused
        // silently.
        EXPECT_EQ(m_messages.GetCount(), 0);
    }
}
