// The text input dialog run by DoModal as the view's text command runs it: the text with its
// line breaks, the colour choice by clicking the icons, OK, Enter, Escape and Cancel.
#include "DlgInputText.h"
#include "VellicorDialogTestSupport.h"
#include "VellicorResourceIds.h"
#include "settings/SettingsScope.h"
#include "ui/ModalDriver.h"

// Runs a fresh dialog for each case. The driver acts as the user while DoModal is running, so
// every driver has to end by closing the dialog.
TEST_F(VellicorDialogTest, InputTextGivesTheTextAndTheColour)
{
    const struct
    {
        const char* name;
        ModalDriver driver;
        int result;
        const wchar_t* text;
        // The number of the chosen icon: 1 yellow, 2 cyan, 3 red, 4 green.
        int colour;
    } cases[] = {
        {"no click: pale yellow",
         [](CDialogDriver& d)
         {
             d.SetText(IDC_INPUT_TEXT, L"Fridge");
             d.Click(IDOK);
         },
         IDOK, L"Fridge", 1},
        {"several lines typed, Enter starts a new line",
         [](CDialogDriver& d)
         {
             // Type names no control, so the field must have the focus first.
             d.Focus(IDC_INPUT_TEXT);
             d.Type(L"Line 1\nLine 2");
             // Shows that the Enter inside the typed text didn't close the dialog.
             EXPECT_TRUE(d.Dialog().IsModalRunning());
             d.Click(IDOK);
         },
         IDOK, L"Line 1\nLine 2", 1},
        {"clicking icons moves the choice; the chosen one again changes nothing",
         [](CDialogDriver& d)
         {
             d.Click(IDC_INPUT_RED);
             d.Click(IDC_INPUT_GREEN);
             d.Click(IDC_INPUT_GREEN);
             // The border marks the chosen icon, so a choice must take it off the icon chosen
             // before.
             EXPECT_FALSE(d.Dialog().GetDlgItem(IDC_INPUT_YELLOW)->GetStyle() & WS_BORDER);
             EXPECT_FALSE(d.Dialog().GetDlgItem(IDC_INPUT_RED)->GetStyle() & WS_BORDER);
             EXPECT_TRUE(d.Dialog().GetDlgItem(IDC_INPUT_GREEN)->GetStyle() & WS_BORDER);
             d.Click(IDOK);
         },
         IDOK, L"", 4},
        {"the first icon starts with the border",
         [](CDialogDriver& d)
         {
             EXPECT_TRUE(d.Dialog().GetDlgItem(IDC_INPUT_YELLOW)->GetStyle() & WS_BORDER);
             d.Click(IDC_INPUT_CYAN);
             d.Click(IDOK);
         },
         IDOK, L"", 2},
        {"Cancel leaves the caller's text",
         [](CDialogDriver& d)
         {
             // Text and colour differ on Cancel: m_strText is filled on OK and stays empty, while
             // a click on an icon sets m_nColor at once, hence the 3 expected below.
             d.SetText(IDC_INPUT_TEXT, L"lost");
             d.Click(IDC_INPUT_RED);
             d.Click(IDCANCEL);
         },
         IDCANCEL, L"", 3},
        {"Escape",
         [](CDialogDriver& d)
         {
             d.SetText(IDC_INPUT_TEXT, L"lost");
             d.Key(VK_ESCAPE);
         },
         IDCANCEL, L"", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Must exist, with its driver added, before DoModal, which doesn't return until the dialog
        // is closed.
        CModalDrivers drivers;
        drivers.Add(c.driver);
        CDlgInputText dialog;
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.m_strText, c.text);
        EXPECT_EQ(dialog.m_nColor, c.colour);
        EXPECT_TRUE(dialog.m_btnOK.GetButtonIcon()) << "the tick icon";
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
    }
    // Checked once after the loop: no case may have raised a message.
    EXPECT_EQ(m_messages.GetCount(), 0);
}

// The same controls are read in two languages, which shows that the template's texts are replaced
// where the table has one.
TEST_F(VellicorDialogTest, InputTextTextsComeFromTheTextTable)
{
    // The caption has no text in the table: the template's.
    ExpectTextsIn<CDlgInputText>(
        L"ENU", L"Text",
        {{IDC_INPUT_COLOR_FRAME, L"Background"}, {IDOK, L"OK"}, {IDCANCEL, L"Cancel"}});
    // The caption stays English here too, since it falls back to the template.
    ExpectTextsIn<CDlgInputText>(
        L"ESP", L"Text",
        {{IDC_INPUT_COLOR_FRAME, L"Fondo"}, {IDOK, L"Aceptar"}, {IDCANCEL, L"Cancelar"}});
}
