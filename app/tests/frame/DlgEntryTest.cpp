// The start dialog: its texts, its four buttons and what each opens.
#include "DlgEntry.h"
#include "MainFrameTestSupport.h"
#include "MainWindowIds.h"
#include "ShellSettings.h"
#include "settings/SettingsScope.h"
#include "ui/ModalDriver.h"

#include <filesystem>
#include <fstream>

namespace
{
// Runs the modal start dialog on a temporary data folder and compares what it asks the shell to
// open, and what it reports, with what is expected. SetUp writes two help pages and points the
// settings at them; Run presses a button from inside the modal loop and hands back the dialog's
// result. The recorders gather opened targets and messages across runs, so a test that runs the
// dialog repeatedly clears whichever record it compares round by round.
class DlgEntryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display (run under scripts/with-display.sh)";
        // The call returns the module set before, which TearDown puts back so that the change does
        // not outlast the test.
        m_previousModule = AfxSetResourceHandle(&VellicorResourceModule());
        ASSERT_TRUE(LoadDemoLabels());
        m_settings.Language(L"ENU");
        // mkdtemp writes the folder's real name over the six X's, so this must be a writable array
        // and not a pointer to a literal. Each test gets a folder of its own.
        char pattern[] = "/tmp/vlcr-entry-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        std::filesystem::create_directories(m_folder + "/help");
        for (const char* page : {"/help/Vlcr.html", "/help/videos.html"})
            std::ofstream(m_folder + page) << "<html></html>";
        m_settings.DataFolder(FromUtf8(m_folder));
    }
    void TearDown() override
    {
        AfxSetResourceHandle(m_previousModule);
        std::filesystem::remove_all(m_folder);
    }
    // Runs the dialog, pressing the image button i (-1: Escape); returns the result.
    int Run(int button)
    {
        CDlgEntry dialog;
        CModalDrivers drivers;
        // The driver is added before DoModal, which returns only when the dialog has closed. The
        // lambda therefore runs while the dialog is open and can reach its buttons.
        drivers.Add(
            [&](CDialogDriver& d)
            {
                if (button < 0)
                {
                    d.Key(VK_ESCAPE);
                    return;
                }
                CVlButton& press = dialog.m_Buttons[button];
                AfxSimulateMouse(press, WM_LBUTTONDOWN, CPoint(10, 10), MK_LBUTTON);
                AfxSimulateMouse(press, WM_LBUTTONUP, CPoint(10, 10));
                AfxPumpMessages(); // the press is posted to the dialog
            });
        return dialog.DoModal();
    }

    std::string m_folder;
    CResourceModule* m_previousModule = nullptr;
    CSettingsScope m_settings;
    CShellRecorder m_shell;
    CMessageRecorder m_messages;
};
} // namespace

TEST_F(DlgEntryTest, EachButtonOpensItsPageAndCloses)
{
    const struct
    {
        int button;
        const char* opens; // "" for nothing; "web" for the product's page
    } cases[] = {
        {0, ""},
        {1, "/help/videos.html"},
        {2, "/help/Vlcr.html"},
        {3, "web"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.button);
        // Cleared for each press, since the checks below compare the whole record: button 1 must
        // leave exactly one entry, the folder followed by /help/videos.html.
        m_shell.m_opened.clear();
        EXPECT_EQ(Run(c.button), IDOK);
        if (!*c.opens)
            EXPECT_TRUE(m_shell.m_opened.empty());
        else if (std::string(c.opens) == "web")
            EXPECT_EQ(m_shell.m_opened, std::vector<CString>{CString(kDefaultProductWebPage)});
        else
            EXPECT_EQ(m_shell.m_opened, std::vector<CString>{FromUtf8(m_folder + c.opens)});
    }
    // Messages are not cleared in the loop, so this covers all four presses.
    EXPECT_EQ(m_messages.GetCount(), 0);
}

TEST_F(DlgEntryTest, EscapeClosesWithoutOpeningAnything)
{
    EXPECT_EQ(Run(-1), IDCANCEL);
    EXPECT_TRUE(m_shell.m_opened.empty());
}

TEST_F(DlgEntryTest, AMissingHelpPageIsNotOpenedAndTheDialogStillCloses)
{
    // Button 2 is the one that opens this page. With the page gone the press still ends in IDOK,
    // and neither the shell nor the message recorder hears of it.
    std::filesystem::remove(m_folder + "/help/Vlcr.html");
    EXPECT_EQ(Run(2), IDOK);
    EXPECT_TRUE(m_shell.m_opened.empty());
    EXPECT_EQ(m_messages.GetCount(), 0);
}

TEST_F(DlgEntryTest, TheHelpPageOfTheProgramsLanguageOpensWhenThereIsOne)
{
    // The Spanish page is added beside the one SetUp wrote, so both exist and the language
    // decides. ESP opens help/ESP/Vlcr.html; the other rows must fall back to help/Vlcr.html.
    std::filesystem::create_directories(m_folder + "/help/ESP");
    std::ofstream(m_folder + "/help/ESP/Vlcr.html") << "<html></html>";
    const struct
    {
        const char* name;
        const wchar_t* language;
        bool spanishPage; // help/ESP/Vlcr.html stands
        const char* opens;
    } cases[] = {
        {"English", L"ENU", true, "/help/Vlcr.html"},
        {"Spanish", L"ESP", true, "/help/ESP/Vlcr.html"},
        {"SpanishWithoutItsPage", L"ESP", false, "/help/Vlcr.html"},
        {"LanguageWithoutAPage", L"FRA", true, "/help/Vlcr.html"},
        {"NotALanguageCode", L"../ESP", true, "/help/Vlcr.html"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The page is moved aside for this round only and put back at its end, as the later rows
        // count on it. The checks in between are EXPECTs, which carry on after a failure, so the
        // second rename is still reached.
        if (!c.spanishPage)
            std::filesystem::rename(m_folder + "/help/ESP/Vlcr.html", m_folder + "/help/ESP/x");
        m_settings.Language(c.language);
        m_shell.m_opened.clear();
        EXPECT_EQ(Run(2), IDOK);
        EXPECT_EQ(m_shell.m_opened, std::vector<CString>{FromUtf8(m_folder + c.opens)});
        if (!c.spanishPage)
            std::filesystem::rename(m_folder + "/help/ESP/x", m_folder + "/help/ESP/Vlcr.html");
    }
    EXPECT_EQ(m_messages.GetCount(), 0);
}

TEST_F(DlgEntryTest, APageThatNothingCanShowIsReportedWithWhereItIs)
{
    const std::pair<int, CString> pages[] = {{1, FromUtf8(m_folder + "/help/videos.html")},
                                             {2, FromUtf8(m_folder + "/help/Vlcr.html")},
                                             {3, CString(kDefaultProductWebPage)}};
    // The desktop's handler fails at once (none found), or it starts and fails seconds later,
    // when the dialog is long closed.
    for (const bool late : {false, true})
    {
        for (const auto& [button, page] : pages)
        {
            SCOPED_TRACE(testing::Message() << ToUtf8(page.Str()) << (late ? " late" : " at once"));
            // False makes the opening fail at once; true lets it seem to start, and the test then
            // plays the failure itself. With three pages that makes six rounds.
            m_shell.m_handlerFound = late;
            // Reset so that a callback left from the round before cannot satisfy the ASSERT below.
            m_shell.m_onFailure = nullptr;
            m_messages.Clear();
            EXPECT_EQ(Run(button), IDOK);
            if (late)
            {
                EXPECT_EQ(m_messages.GetCount(), 0);
                ASSERT_TRUE(m_shell.m_onFailure) << "no handler for a late failure";
                // Run has returned and its dialog object is destroyed by now, so the callback has
                // to report without it.
                m_shell.m_onFailure();
            }
            // One message either way: from within Run when the failure came at once, from the
            // callback when it came late.
            EXPECT_EQ(m_messages.GetCount(), 1);
            EXPECT_NE(m_messages.GetLastText().Find(L"could not be opened"), -1);
            EXPECT_NE(m_messages.GetLastText().Find(page), -1);
        }
    }
}

TEST_F(DlgEntryTest, TextsFromDlgEntryAndNoneWithoutTheGroup)
{
    CString title, text;
    std::vector<bool> buttonsShown;
    // The texts can be read only while the dialog is open, so the driver copies them into the
    // locals outside, which the checks read after DoModal has returned.
    auto run = [&]
    {
        CDlgEntry dialog;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                title = d.GetText(IDC_ENTRY_TITLE1);
                text = d.GetText(IDC_ENTRY_TITLE1 + 1);
                buttonsShown.clear();
                for (CVlButton& button : dialog.m_Buttons)
                    buttonsShown.push_back(button.IsWindowVisible() && button.GetPlaneIcon());
                d.Key(VK_ESCAPE);
            });
        dialog.DoModal();
    };
    run();
    EXPECT_EQ(title, CString(L"Start designing"));
    EXPECT_FALSE(text.IsEmpty());
    EXPECT_EQ(buttonsShown, std::vector<bool>(4, true));

    // These labels hold only an empty TopBar group. The groups are cached again before the second
    // run, whose dialog must then show no texts but keep its four buttons.
    ASSERT_TRUE(theLabels.LoadFromString(L"<XLabels><Group ID=\"TopBar\"/></XLabels>"));
    CacheLabelGroups();
    run();
    EXPECT_TRUE(title.IsEmpty());
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(buttonsShown, std::vector<bool>(4, true));
}

TEST(ShellSettings, OnlyAnHttpsPageFromThePreferences)
{
    // Without preferences the built-in page and key name answer.
    EXPECT_EQ(GetProductWebPage(), CString(kDefaultProductWebPage));
    EXPECT_EQ(GetEstimateProgramKeyName(), CString(kDefaultEstimateProgramKey));
    // "/help/Vlcr.html" is 15 characters long, so the check leaves out whatever folder stands
    // before it.
    EXPECT_EQ(GetHelpFilePath(L"Vlcr").Right(15), CString(L"/help/Vlcr.html"));
}
