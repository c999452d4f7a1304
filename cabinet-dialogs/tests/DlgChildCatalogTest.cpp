// The cabinet and appliance list panels over a small catalog tree in a host dialog, driven as
// a user would: the variant list with a width the entry lacks shown disabled, a pick switching
// to the sibling of that width, the swing buttons, the second cabinet's groups, "Set default",
// and the gallery pictures.
#include "DlgChildCatalog.h"
#include "BuildFolders.h"
#include "DemoLabelsFixture.h"
#include "GalleryCheck.h"
#include "PanelIds.h"
#include "PanelHost.h"
#include "PanelTemplates.h"
#include "Resources.h"
#include "labels/XLabels.h"
#include "library/LibraryDocuments.h"
#include "OrvexLabelTables.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
// Serves as the ID of the placeholder and of the panel put in its place; OnNotify recognizes the
// panel's notices by it.
constexpr int kPlace = 1008;

// What the owner can see at the moment of a notice. The panel's state has to be copied then,
// because m_bVariantChange is false again once the pick is over.
struct SNotice
{
    int code;
    CString entry;
    bool variantChange;
    bool swingChange;
    // Lets a whole list of notices be compared in a single expectation.
    bool operator==(const SNotice&) const = default;
};

// A dialog that holds one panel and records its notices. The pointers description and first have
// to be set before DoModal, because OnInitDialog uses them.
template <class TPanel>
class CHost : public CDialog
{
public:
    CHost()
    {
        InitModalIndirect(
            PanelHostTemplate(230, 200, {Placeholder(kPlace, 7, 7, 215, 172)}, 170, 182, 50));
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // BuildLevels takes no argument, so the description has to be in place before it. Level 0
        // is filled last, when the panel has been created.
        panel.m_pDescription = description;
        panel.BuildLevels();
        panel.CreateOverPlaceholder(kPlace, this, kPlace);
        panel.FillLevel(0, first, true, true);
        return TRUE;
    }
    // Notices from other controls go on to CDialog. For the panel's own, TRUE says that they are
    // handled.
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (static_cast<int>(wParam) != kPlace)
            return CDialog::OnNotify(wParam, lParam, result);
        // Without a selection the notice is recorded with an empty name.
        const CXMLItem* entry = panel.GetSelection();
        SNotice notice{static_cast<int>(header->code), entry ? entry->GetAttribute(L"Name") : L"",
                       false, false};
        // For other panel types this branch is dropped at compile time, so they need not have the
        // two members.
        if constexpr (std::is_same_v<TPanel, CDlgChildCabinet>)
        {
            notice.variantChange = panel.m_bVariantChange;
            notice.swingChange = panel.m_bSwingChange;
        }
        notices.push_back(notice);
        *result = 0;
        return TRUE;
    }
    // Both point into documents of the fixture and are not owned here; the documents have to
    // outlive the dialog.
    CXMLItem* description = nullptr;
    CXMLDataList* first = nullptr;
    TPanel panel;
    std::vector<SNotice> notices;
};

// Two families: base units offered in 40, 50 and 60 (the 40 entry also in 60, both swings),
// and a wall unit without any "X_".
const wchar_t* const kTree = LR"(<R>
  <I Name="One door" Second="1" X_1="40cm" X_2="50cm" X_3="60cm">
    <I Name="BU1D40" X_1="40cm" X_2="60cm" RL="1" L="1"/>
    <I Name="BU1D50" X_1="50cm"/>
  </I>
  <I Name="Wall">
    <I Name="W60"><Var Name="X" Type="InputX" Value="60cm"/></I>
  </I>
</R>)";

// Sets up the toolkit, the panel templates and two documents, the level description and the tree
// of entries, which Run hands to a host.
class ListPanels : public CDemoLabelsFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display (run under scripts/with-display.sh)";
        AddPanelTemplates(m_module);
        // Dialog templates are looked up in the current resource module. The previous one is kept
        // so that TearDown can restore it.
        m_previous = AfxSetResourceHandle(&m_module);
        LoadDemoLabels(std::filesystem::path(buildfolders::DemoSources()).parent_path());
        ASSERT_TRUE(m_levels.LoadFromString(L"<M><MediaLevel IDML='1'><Divide D='V'>"
                                            L"<Divide Y='30%' Level='0' Control='ListBox'/>"
                                            L"<Divide><Divide Level='1' Control='ListBox'/>"
                                            L"<Divide X='30%' Control='ListWidth'/></Divide>"
                                            L"</Divide></MediaLevel></M>"));
        ASSERT_TRUE(m_tree.LoadFromString(kTree));
    }
    void TearDown() override
    {
        // m_module is destroyed with the fixture, so it must not stay the current module.
        AfxSetResourceHandle(m_previous);
        CDemoLabelsFixture::TearDown();
    }
    // Opens host with its panel over the tree, runs steps on the panel, and closes it with Cancel.
    template <class THost>
    void Run(THost& host, const std::function<void(CDialogDriver& user)>& steps)
    {
        host.description = m_levels.FindLevel(L"1");
        host.first = m_tree.FindRoot()->FindChildList(L"I");
        CModalDrivers drivers;
        // DoModal does not return until the dialog closes, so the steps are queued beforehand and
        // run while it is open.
        drivers.Add(
            [&](CDialogDriver& d)
            {
                // The panel's controls are its own children, so the steps need a driver on the
                // panel, while Cancel is clicked on the host.
                CDialogDriver user(host.panel);
                steps(user);
                // A failed ASSERT inside the steps leaves just that function, so this click still
                // follows and DoModal can return.
                d.Click(IDCANCEL);
            });
        host.DoModal();
    }
    // The notices the first cabinet's panel ("1") sends while steps run on it.
    std::vector<SNotice> FirstCabinetNotices(
        const std::function<void(CDlgChildCabinet& panel, CDialogDriver& user)>& steps)
    {
        CHost<CDlgChildCabinet> host;
        host.panel.m_strPanelNumber = L"1";
        Run(host,
            [&](CDialogDriver& user)
            {
                // Filling level 0 while the dialog opens may already have sent notices; clearing
                // them leaves those that the steps cause.
                host.notices.clear();
                steps(host.panel, user);
            });
        return host.notices;
    }
    // The variant list as "text" or "[text]" when disabled.
    static std::vector<CString> Variants(CChildCatalog& panel)
    {
        std::vector<CString> shown;
        for (int i = 0; i < panel.m_listVariants.GetCount(); ++i)
        {
            CString text;
            panel.m_listVariants.GetText(i, text);
            // A disabled entry stays in the list and keeps its index, so a test can still pick it
            // by position.
            shown.push_back(CXListBoxConditional::IsEntryEnabled(i, &panel.m_listVariants)
                                ? text
                                : L"[" + text + L"]");
        }
        return shown;
    }

    CResourceModule m_module{"ListPanels"};
    CResourceModule* m_previous = nullptr;
    CXMLMediaLevel m_levels;
    CXMLFileGenericNew m_tree;
};

using Strings = std::vector<CString>;

// The list shows the widths of the family, 40, 50 and 60, and the selected entry decides which are
// enabled. BU1D40 has 40 and 60, so 50cm appears disabled; picking it moves the selection to
// BU1D50, where the other two are disabled instead.
TEST_F(ListPanels, PickingAWidthTheEntryLacksSelectsItsSibling)
{
    const std::vector<SNotice> notices = FirstCabinetNotices(
        [](CDlgChildCabinet& panel, CDialogDriver& user)
        {
            EXPECT_EQ(panel.GetSelection()->GetAttribute(L"Name"), L"BU1D40");
            EXPECT_EQ(Variants(panel), (Strings{L"40cm", L"[50cm]", L"60cm"}));
            EXPECT_EQ(panel.GetSelectedWidth(), L"40cm");
            ASSERT_TRUE(user.Select(IDC_CHILD_VARIANTS, 1));
            EXPECT_EQ(panel.GetSelection()->GetAttribute(L"Name"), L"BU1D50");
            EXPECT_EQ(Variants(panel), (Strings{L"[40cm]", L"50cm", L"[60cm]"}));
            EXPECT_EQ(panel.GetSelectedWidth(), L"50cm");
            // BU1D50 exists in one swing only.
            EXPECT_FALSE(user.IsEnabled(IDC_CHILD_LEFT_SWING));
            EXPECT_FALSE(panel.m_bVariantChange); // only while the owner is told
            // 60 is not offered by BU1D50 and no sibling but BU1D40 has it: back to BU1D40.
            ASSERT_TRUE(user.Select(IDC_CHILD_VARIANTS, 2));
            EXPECT_EQ(panel.GetSelection()->GetAttribute(L"Name"), L"BU1D40");
            EXPECT_TRUE(user.IsEnabled(IDC_CHILD_LEFT_SWING));
        });
    // Each pick sends exactly one notice, and it already names the new entry, so the owner hears
    // of the change after the selection has moved.
    EXPECT_EQ(notices, (std::vector<SNotice>{{-101, L"BU1D50", true, false},
                                             {-101, L"BU1D40", true, false}}));
}

TEST_F(ListPanels, SwingButtonsAreExclusiveAndTellTheOwner)
{
    const std::vector<SNotice> notices = FirstCabinetNotices(
        [](CDlgChildCabinet& panel, CDialogDriver& user)
        {
            EXPECT_TRUE(panel.m_radioRight.GetCheck() == 1); // right swing at first
            // The right button is set at first whatever the entry is; this call brings the buttons
            // in line with the selected one.
            panel.UpdateFromSelection(); // BU1D40 is the left variant of a pair
            EXPECT_TRUE(panel.IsLeftSwing());
            ASSERT_TRUE(user.Click(IDC_CHILD_LEFT_SWING)); // already chosen
            EXPECT_TRUE(panel.IsLeftSwing());
            EXPECT_EQ(panel.m_radioRight.GetCheck(), 0);
            ASSERT_TRUE(user.Click(IDC_CHILD_RIGHT_SWING));
            EXPECT_FALSE(panel.IsLeftSwing());
        });
    // Three steps act on the panel, but exactly two notices are expected, both marked as a swing
    // change and not as a variant change.
    EXPECT_EQ(notices, (std::vector<SNotice>{{-101, L"BU1D40", false, true},
                                             {-101, L"BU1D40", false, true}}));
}

// "One door" has Second="1" and "Wall" does not, so panel "2" lists one family and panel "1" lists
// both. W60 and its family have no "X_" values, so its list falls back to the variable X, whose
// 60cm is shown as 60.
TEST_F(ListPanels, SecondCabinetOffersOnlyItsGroupsAndAnEntryWithoutWidthsItsOwn)
{
    struct SCase
    {
        const wchar_t* number;
        int groups;
    } cases[] = {{L"1", 2}, {L"2", 1}};
    for (const SCase& c : cases)
    {
        CHost<CDlgChildCabinet> host;
        host.panel.m_strPanelNumber = c.number;
        // No list has -1 entries, so the comparison below also fails when the steps did not run.
        int groups = -1;
        Strings wall;
        Run(host,
            [&](CDialogDriver& user)
            {
                // The ID of this control is asked from the control itself, since the level makes
                // it from the description.
                auto* first = dynamic_cast<CListBox*>(host.panel.GetLevel(0)->GetControl());
                ASSERT_NE(first, nullptr);
                groups = first->GetCount();
                // The wall family is the second entry, so index 1 exists just when both families
                // are listed.
                if (groups == 2)
                {
                    ASSERT_TRUE(user.Select(first->GetDlgCtrlID(), 1)); // the wall family
                    wall = Variants(host.panel);
                }
            });
        EXPECT_EQ(groups, c.groups);
        if (c.groups == 2)
        {
            EXPECT_EQ(wall, Strings{L"60"}); // its own width, the unit dropped
        }
    }
}

TEST_F(ListPanels, ApplianceSetDefaultIsHiddenAndTellsTheOwnerWhenShown)
{
    CHost<CDlgChildAppliance> host;
    Run(host,
        [&](CDialogDriver& user)
        {
            // The click fails while the button is hidden.
            EXPECT_FALSE(user.Click(IDC_CHILD_SET_DEFAULT));
            host.notices.clear();
            // The test shows the button itself, in the role of an owner that offers this choice.
            host.panel.m_btnDefault.ShowWindow(SW_SHOW);
            EXPECT_TRUE(user.Click(IDC_CHILD_SET_DEFAULT));
        });
    // The flags are false because the host does not read them from an appliance panel.
    const std::vector<SNotice> expected = {{-114, L"BU1D40", false, false}};
    EXPECT_EQ(host.notices, expected);
}

// Writes four pictures, one for each of the two panels in each language, with the language in the
// name so that they do not overwrite each other.
TEST_F(ListPanels, GalleryPictures)
{
    for (const wchar_t* language : {L"ENU", L"ESP"})
    {
        // Set before a host is created, so the panel is built with this language in effect.
        m_settings.Language(language);
        const std::string suffix = "_" + ToUtf8(language);
        {
            // The inner block destroys this host before the appliance host is created.
            CHost<CDlgChildCabinet> host;
            host.panel.m_strPanelNumber = L"1";
            Run(host,
                [&](CDialogDriver&)
                {
                    host.panel.LayoutPanel();
                    gallery::WritePicture(host.panel, "Orvex_DlgChildCabinet" + suffix);
                });
        }
        CHost<CDlgChildAppliance> host;
        Run(host,
            [&](CDialogDriver&)
            {
                host.panel.LayoutPanel();
                gallery::WritePicture(host.panel, "Orvex_DlgChildAppliance" + suffix);
            });
    }
}
} // namespace
