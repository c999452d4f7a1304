// The file dialogs driven as a test drives any dialog: the name typed into edt1.
#include "UiTestSupport.h"
#include "services/MessageRecorder.h"
#include "ui/FileDialog.h"
#include "ui/ModalDriver.h"

#include <filesystem>
#include <fstream>

namespace
{
// Runs the open and save dialogs through DoModal while scripted drivers type and click in them,
// then checks the result code, the chosen path and the messages shown. The fixture gives each test
// a fresh folder on disk and a message recorder, which supplies the answers to message boxes and
// keeps their texts. Drivers and answers have to be queued before DoModal, because the call
// returns only after the dialog has ended.
class FileDialogTest : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function only, so it is checked
        // here before a folder is made.
        if (HasFatalFailure())
            return;
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/vlcr-filedialog-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        m_wfolder = FromUtf8(m_folder);
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::string m_folder;
    CString m_wfolder;
    CMessageRecorder m_messages;
};
} // namespace

TEST_F(FileDialogTest, ANameIsTakenInTheFolderWithTheDefaultExtension)
{
    // An extension is added only where the name has none: "kitchen" becomes "kitchen.vlp" but
    // "kitchen.old" stays. Outer blanks go first, and an absolute path ignores the initial folder.
    const struct
    {
        const wchar_t* typed;
        std::string expected; // below the folder, or absolute when it starts with "/"
    } cases[] = {
        {L"kitchen", "kitchen.vlp"},
        {L"kitchen.old", "kitchen.old"},
        {L"/tmp/elsewhere.vlp", "/tmp/elsewhere.vlp"},
        {L"  spaced  ", "spaced.vlp"},
    };
    for (const auto& c : cases)
    {
        CFileDialog dialog(FALSE, L"vlp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                           L"Vellicor Files (*.vlp)|*.vlp||");
        dialog.m_ofn.lpstrInitialDir = m_wfolder;
        CModalDrivers drivers;
        // Capturing c by reference works because the driver runs inside this iteration's DoModal.
        drivers.Add([&](CDialogDriver& d) { d.SetText(edt1, c.typed); d.Click(IDOK); });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        const std::string expected = c.expected[0] == '/' ? c.expected : m_folder + "/" + c.expected;
        EXPECT_EQ(dialog.GetPathName(), FromUtf8(expected));
    }
}

TEST_F(FileDialogTest, SavingOverAFileAsksFirst)
{
    // The temporary stream closes at the end of the statement, so the file exists before the
    // dialog looks for it.
    std::ofstream(m_folder + "/kitchen.vlp") << "old";
    CFileDialog dialog(FALSE, L"vlp", L"kitchen.vlp");
    dialog.m_ofn.lpstrInitialDir = m_wfolder;
    CModalDrivers drivers;
    // Answers are used up in order: IDNO meets the first click on OK, IDYES the second.
    m_messages.Answer(IDNO);
    m_messages.Answer(IDYES);
    drivers.Add(
        [&](CDialogDriver& d)
        {
            d.Click(IDOK); // No: the dialog stays open
            EXPECT_TRUE(d.Dialog().IsModalRunning());
            d.Click(IDOK); // Yes
        });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(m_messages.GetCount(), 2);
    EXPECT_EQ(m_messages.GetRecords()[0].text,
              FromUtf8(m_folder + "/kitchen.vlp") + L" already exists.\nDo you want to replace it?");
    EXPECT_EQ(dialog.GetFileName(), CString(L"kitchen.vlp"));
    EXPECT_EQ(dialog.GetFileExt(), CString(L"vlp"));
}

TEST_F(FileDialogTest, OpeningAMissingFileIsRefusedAndCancelChoosesNothing)
{
    CFileDialog dialog(TRUE, L"vlp", nullptr, OFN_FILEMUSTEXIST);
    dialog.m_ofn.lpstrInitialDir = m_wfolder;
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            // The message checked below names "missing.vlp", so the default extension is added
            // before the file is looked for.
            d.SetText(edt1, L"missing");
            d.Click(IDOK);
            EXPECT_TRUE(d.Dialog().IsModalRunning());
            // The refused OK left the dialog open, so Cancel is what lets DoModal return.
            d.Click(IDCANCEL);
        });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(dialog.GetPathName().IsEmpty());
    ASSERT_EQ(m_messages.GetCount(), 1);
    EXPECT_EQ(m_messages.GetLastText(), FromUtf8(m_folder + "/missing.vlp") + L"\nFile not found.");
}

TEST_F(FileDialogTest, WithoutADriverNobodyIsAsked)
{
    CFileDialog dialog(TRUE);
    // With no driver queued, DoModal returns -1 at once, which differs from both IDOK and
    // IDCANCEL.
    EXPECT_EQ(dialog.DoModal(), -1);
}
