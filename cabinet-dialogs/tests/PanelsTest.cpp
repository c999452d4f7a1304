// The insertion pad and distances panels inside a host dialog, driven as a user would: each
// button's code arrives at the host from the placeholder's id, Enter and Escape stay in the
// pad, the enabling operations, and the gallery pictures in English and Spanish.
#include "BuildFolders.h"
#include "DlgChildDistances.h"
#include "DlgChildPad.h"
#include "GalleryCheck.h"
#include "InsertionPictures.h"
#include "LabelPairs.h"
#include "PanelIds.h"
#include "PanelHost.h"
#include "PanelTemplates.h"
#include "Resources.h"
#include "labels/XLabels.h"
#include "OrvexLabelTables.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "services/MessageRecorder.h"
#include "ui/Dialog.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Each of these ids serves twice: it finds the placeholder in the host, and it is the id under
// which the panel's notices arrive.
constexpr int kPadPlace = 1104;
constexpr int kDistancesPlace = 1006;

// One notice as the host received it. The defaulted comparison lets a whole sequence be checked at
// once, so order, extra notices and missing ones all count.
struct SNotice
{
    int id;
    UINT code;
    // True when hwndFrom is the placeholder's window, not the panel's own.
    bool fromPlaceholder;
    bool operator==(const SNotice&) const = default;
};

// A dialog with the two placeholders of the insertion dialogs and a Cancel button.
class CHostDialog : public CDialog
{
public:
    CHostDialog()
    {
        // Dialog units: the pad's place spans x 7 to 222 and the distances' place 228 to 333.
        // Cancel ends at 283 + 50 = 333 too, below both at y 80.
        InitModalIndirect(PanelHostTemplate(340, 100,
                                            {Placeholder(kPadPlace, 7, 7, 215, 60),
                                             Placeholder(kDistancesPlace, 228, 7, 105, 60)},
                                            283, 80, 50));
    }
    BOOL OnInitDialog() override
    {
        // The base call comes first, before the panels look for their placeholders among the
        // host's controls.
        CDialog::OnInitDialog();
        // Handed on before the pad is created, because the clickable preview is put in place
        // during creation.
        m_pad.m_bClickable = m_bClickable;
        m_pad.CreateOverPlaceholder(kPadPlace, this, kPadPlace);
        m_distances.CreateOverPlaceholder(kDistancesPlace, this, kDistancesPlace);
        if (m_onInit)
            m_onInit(*this);
        return TRUE;
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const auto* record = reinterpret_cast<const NMCHILDITEM*>(lParam);
        CWnd* placeholder = GetDlgItem(static_cast<int>(wParam));
        // Everything that arrives is recorded and reported as handled without going to the base
        // class, so a test expecting an empty list also fails on a stray notice.
        notices.push_back({static_cast<int>(wParam), record->hdr.code,
                           placeholder && placeholder->GetSafeHwnd() == record->hdr.hwndFrom});
        EXPECT_EQ(record->pObject, nullptr);
        *result = 0;
        return TRUE;
    }

    CDlgChildPad m_pad;
    CDlgChildDistances m_distances;
    // To be set before DoModal; OnInitDialog reads it once.
    bool m_bClickable = false;
    std::function<void(CHostDialog&)> m_onInit;
    std::vector<SNotice> notices;
};

class PanelsTest : public ::testing::Test
{
protected:
    // Runs steps on the panels while host is open, then closes it with Cancel.
    static void RunOpen(
        CHostDialog& host,
        const std::function<void(CDialogDriver& pad, CDialogDriver& distances)>& steps)
    {
        // The steps are queued before DoModal, which does not return until the dialog closes; they
        // run while its loop is active.
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                CDialogDriver pad(host.m_pad);
                CDialogDriver distances(host.m_distances);
                steps(pad, distances);
                // Reached even when an ASSERT in steps fails, since that only leaves the steps
                // function. Without this click DoModal would not return and the test would hang.
                d.Click(IDCANCEL);
            });
        EXPECT_EQ(host.DoModal(), IDCANCEL);
    }
    void SetUp() override
    {
        // The templates and pictures are added to the module before it becomes the resource
        // source, so a panel created by a test finds them there.
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display (run under scripts/with-display.sh)";
        AddPanelTemplates(m_module);
        AddInsertionPictures(m_module);
        m_previous = AfxSetResourceHandle(&m_module);
        const std::string table =
            std::string(buildfolders::DemoSources()) + "/data.dll/data/XLabels.xml";
        ASSERT_TRUE(theLabels.LoadPlain(FromUtf8(table))) << table;
        // The groups are cached from the labels just loaded, so this has to follow LoadPlain.
        CacheLabelGroups();
    }
    void TearDown() override
    {
        // The previous source is put back while m_module still exists; the fixture's members are
        // destroyed only after TearDown.
        AfxSetResourceHandle(m_previous);
        theLabels.Clear();
        // Cached again after clearing, so the groups match the emptied table and the next test
        // does not meet labels of this one.
        CacheLabelGroups();
    }

    CResourceModule m_module{"Panels"};
    CResourceModule* m_previous = nullptr;
    CSettingsScope m_settings;
};

TEST_F(PanelsTest, EachButtonTellsTheHostItsCodeFromThePlaceholder)
{
    CHostDialog host;
    // Code 106 is the distances panel's undo button here, but the pad's clickable preview also
    // sends 106. A host therefore has to look at the id and the code together.
    const std::vector<SNotice> expected = {
        {kPadPlace, 101, true},       {kPadPlace, 102, true}, {kPadPlace, 103, true},
        {kPadPlace, 104, true},       {kPadPlace, 105, true}, {kDistancesPlace, 106, true},
        {kDistancesPlace, 108, true},
    };
    RunOpen(host,
            [&](CDialogDriver& pad, CDialogDriver& distances)
            {
                EXPECT_TRUE(pad.Click(IDC_PAD_LEFT));
                EXPECT_TRUE(pad.Click(IDC_PAD_RIGHT));
                EXPECT_TRUE(pad.Click(IDC_PAD_UP));
                EXPECT_TRUE(pad.Click(IDC_PAD_DOWN));
                EXPECT_TRUE(pad.Click(IDC_PAD_MANUAL));
                EXPECT_TRUE(distances.Click(IDC_DIST_UNDO));
                EXPECT_TRUE(distances.Click(IDC_DIST_BASE));
                // The limit button is hidden: no user reaches it.
                EXPECT_FALSE(distances.Click(IDC_DIST_LIMIT));
            });
    EXPECT_EQ(host.notices, expected);
}

TEST_F(PanelsTest, PanelsSitOverTheirPlaceholdersAndFollowThemInTheStacking)
{
    CHostDialog host;
    RunOpen(host,
            [&](CDialogDriver&, CDialogDriver&)
            {
                for (int id : {kPadPlace, kDistancesPlace})
                {
                    CWnd* placeholder = host.GetDlgItem(id);
                    ASSERT_NE(placeholder, nullptr);
                    CDialog& panel = id == kPadPlace ? static_cast<CDialog&>(host.m_pad)
                                                     : static_cast<CDialog&>(host.m_distances);
                    // GW_HWNDNEXT is the window directly below in the stacking, so no other
                    // control may lie between a placeholder and its panel.
                    EXPECT_EQ(placeholder->GetWindow(GW_HWNDNEXT), &panel);
                    CRect place, panelRect, client;
                    placeholder->GetWindowRect(&place);
                    panel.GetWindowRect(&panelRect);
                    panel.GetClientRect(&client);
                    EXPECT_EQ(place.TopLeft(), panelRect.TopLeft());
                    // The client rectangle starts at 0,0 rather than at a screen position, so only
                    // its size can be compared with the placeholder's.
                    EXPECT_EQ(place.Size(), client.Size());
                }
            });
}

TEST_F(PanelsTest, EnterAndEscapeInThePadCloseNothing)
{
    CHostDialog host;
    RunOpen(host,
            [&](CDialogDriver& pad, CDialogDriver&)
            {
                // The keys go to the focused control, so the focus must be in the pad first. A
                // dialog normally turns Enter into OK and Escape into Cancel, which would end the
                // pad.
                ASSERT_TRUE(pad.Focus(IDC_PAD_MULTIPLE));
                pad.Key(VK_RETURN);
                pad.Key(VK_ESCAPE);
                // Checked inside the steps, because RunOpen itself closes the host right
                // afterwards.
                EXPECT_TRUE(host.IsModalRunning());
                EXPECT_TRUE(host.notices.empty());
            });
}

TEST_F(PanelsTest, EnablingArrowsAndDistancesButtons)
{
    CHostDialog host;
    RunOpen(host,
            [&](CDialogDriver& pad, CDialogDriver& distances)
            {
                // Only the arrows follow this switch; the manual button has its own,
                // EnableMultiple, tested below.
                host.m_pad.EnableControls(FALSE);
                EXPECT_FALSE(pad.IsEnabled(IDC_PAD_LEFT));
                EXPECT_FALSE(pad.IsEnabled(IDC_PAD_UP));
                // Placing by hand stays possible.
                EXPECT_TRUE(pad.IsEnabled(IDC_PAD_MANUAL));
                EXPECT_TRUE(pad.IsEnabled(IDC_PAD_MULTIPLE));
                host.m_pad.EnableControls(TRUE);
                EXPECT_TRUE(pad.IsEnabled(IDC_PAD_LEFT));
                host.m_pad.EnableMultiple(FALSE);
                EXPECT_FALSE(pad.IsEnabled(IDC_PAD_MANUAL));
                // The distances panel's sense is the reverse: true disables.
                host.m_distances.EnableControls(TRUE);
                EXPECT_FALSE(distances.IsEnabled(IDC_DIST_UNDO));
                EXPECT_FALSE(distances.IsEnabled(IDC_DIST_LEFT));
                EXPECT_FALSE(distances.Click(IDC_DIST_BASE));
                host.m_distances.EnableControls(FALSE);
                EXPECT_TRUE(distances.IsEnabled(IDC_DIST_BASE));
                // Empty distance fields read as 0.
                double back = -1, last = -1;
                // The -1 start values show that the call really writes both results, even for
                // empty fields.
                EXPECT_TRUE(host.m_pad.GetDistances(back, last));
                EXPECT_EQ(back, 0);
                EXPECT_EQ(last, 0);
                // Typed lengths as a designer types them; one that does not read is refused.
                const struct
                {
                    const wchar_t* back;
                    const wchar_t* last;
                    bool read;
                    // A refusal changes neither value: with "4" and "abc" the first field reads
                    // well, yet back stays 5 from the earlier case. The results are in
                    // centimetres, so "0,2 m" gives 20.
                    double backValue, lastValue; // what the caller holds after
                } cases[] = {
                    {L"90,5", L"0,2 m", true, 90.5, 20},
                    {L"5", L"", true, 5, 0},
                    {L"1.234,5", L"3", false, 5, 0},
                    {L"4", L"abc", false, 5, 0},
                };
                // back and last are shared by the cases, so a refused case is checked against what
                // the last accepted one left; the order of the table matters.
                for (const auto& c : cases)
                {
                    SCOPED_TRACE(ToUtf8(c.back) + " / " + ToUtf8(c.last));
                    // A new recorder for each case, so an accepted one must leave the last text
                    // empty.
                    CMessageRecorder messages;
                    host.m_pad.m_editBack.SetWindowText(c.back);
                    host.m_pad.m_editLast.SetWindowText(c.last);
                    EXPECT_EQ(host.m_pad.GetDistances(back, last), c.read);
                    EXPECT_DOUBLE_EQ(back, c.backValue);
                    EXPECT_DOUBLE_EQ(last, c.lastValue);
                    EXPECT_EQ(messages.GetLastText(),
                              c.read ? CString() : CString(L"Please enter a length, such as 60cm."));
                }
            });
    // Neither switching the controls nor reading the distances, refused or not, tells the host
    // anything, and the click on the disabled button did not either.
    EXPECT_TRUE(host.notices.empty());
}

TEST_F(PanelsTest, FreeDistanceFieldsShowAWholeMeasure)
{
    CHostDialog host;
    RunOpen(host,
            [&](CDialogDriver&, CDialogDriver&)
            {
                for (const int id : {IDC_DIST_LEFT, IDC_DIST_RIGHT})
                {
                    auto* field = dynamic_cast<CEdit*>(host.m_distances.GetDlgItem(id));
                    ASSERT_NE(field, nullptr);
                    field->SetWindowText(L"120cm");
                    CRect shown;
                    // The area in which the edit draws its text, without the border, so the
                    // comparison covers what can really be seen.
                    field->GetRect(&shown);
                    CClientDC dc(field);
                    // Without the field's own font the text would be measured in the device
                    // context's default one and the width would mean nothing.
                    dc.SelectObject(field->GetFont());
                    const CSize text = dc.GetTextExtent(L"120cm");
                    EXPECT_GE(shown.Width(), text.cx) << "field " << id << ": \"120cm\" is "
                                                      << text.cx << " pixels wide";
                }
            });
}

TEST_F(PanelsTest, AClickablePreviewReportsItsOwnCode)
{
    CHostDialog host;
    // Set before the host opens, as the pad is created during its initialisation.
    host.m_bClickable = true;
    RunOpen(host,
            [&](CDialogDriver&, CDialogDriver&)
            {
                // The preview took the place of the hidden template control of that id.
                CWnd* preview = &host.m_pad.m_preview;
                ASSERT_NE(preview->GetSafeHwnd(), nullptr);
                EXPECT_EQ(preview->GetDlgCtrlID(), IDC_PAD_PREVIEW);
                CRect client;
                preview->GetClientRect(&client);
                AfxSimulateMouse(*preview, WM_LBUTTONDOWN, client.CenterPoint(), MK_LBUTTON);
                // No button flag here: at the release the left button is already up.
                AfxSimulateMouse(*preview, WM_LBUTTONUP, client.CenterPoint());
                // The plane button posts its command: let the event loop deliver it.
                AfxPumpMessages();
            });
    EXPECT_EQ(host.notices, (std::vector<SNotice>{{kPadPlace, 106, true}}));
}

// The English and translated texts of a binding's keys.
TEST_F(PanelsTest, GalleryPictures)
{
    for (const wchar_t* language : {L"ENU", L"ESP"})
    {
        // The language is switched before the host is created, and each language gets a new host,
        // so no text of the previous one is left in the panels.
        m_settings.Language(language);
        CHostDialog host;
        RunOpen(host,
                [&](CDialogDriver&, CDialogDriver&)
                {
                    host.m_distances.SetDlgItemText(IDC_DIST_LEFT, L"50cm");
                    host.m_distances.SetDlgItemText(IDC_DIST_RIGHT, L"120cm");
                    const std::string suffix = "_" + ToUtf8(language);
                    // For ENU both texts of a pair come from the same lookup and are equal; only
                    // the ESP run can tell a translation from an English leftover.
                    gallery::WritePicture(host.m_pad, "Orvex_DlgChildPad" + suffix,
                                          TextPairs(g_DlgChildPadLabels, language));
                    gallery::WritePicture(host.m_distances, "Orvex_DlgChildDistances" + suffix,
                                          TextPairs(g_DlgChildDistancesLabels, language));
                });
    }
}
} // namespace
