// The catalog browser as a panel in a host dialog, on a small tree of items: level controls and
// their ids, the cascade of fills with one last-level report each, path selection from a deep
// item, photo levels reporting only a selected and focused entry, and the layout.
#include "DlgLevels.h"
#include "LibraryDialogFixture.h"
#include "Resources.h"
#include "library/LibraryDocuments.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"
#include "xml/XMLFile.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>

namespace
{
constexpr int kPlace = 1003;

// Counts what the browser reports.
class CCountingBrowser : public CDlgChildLevelsInsert
{
public:
    void OnLastLevelSelected() override
    {
        ++selected;
        CDlgChildLevelsInsert::OnLastLevelSelected();
    }
    void OnLastLevelFilled() override { ++filled; }
    int selected = 0;
    int filled = 0;
};

class CHost : public CDialog
{
public:
    CHost()
    {
        CDialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION | DS_SETFONT;
        t.cx = 260;
        t.cy = 230;
        t.fontName = L"MS Shell Dlg";
        t.items = {
            DialogItem(L"Static", L"", kPlace, WS_CHILD, 7, 7, 215, 206),
            DialogItem(L"Button", L"Cancel", IDCANCEL, WS_CHILD | WS_VISIBLE, 225, 7, 30, 14)};
        InitModalIndirect(t);
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        browser.m_pDescription = description;
        browser.BuildLevels();
        browser.CreateOverPlaceholder(kPlace, this, kPlace);
        browser.LayoutInWindow();
        return TRUE;
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override
    {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        if (static_cast<int>(wParam) == kPlace)
        {
            codes.push_back(static_cast<int>(header->code));
            *result = 0;
            return TRUE;
        }
        return CDialog::OnNotify(wParam, lParam, result);
    }
    CXMLItem* description = nullptr;
    CCountingBrowser browser;
    std::vector<int> codes;
};

class LevelsBrowser : public CLibraryDialogTest
{
protected:
    void SetUp() override
    {
        CLibraryDialogTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_levels.LoadFromString(
            L"<M><MediaLevel IDML='T'><Divide D='V'>"
            L"<Divide Y='25' Level='0' Control='ComboBox'/>"
            L"<Divide Y='40%' Level='1' Control='ListBox'/>"
            L"<Divide Level='2' Control='ListCtrlPhoto' ImageSizeX='40' ImageSizeY='40'/>"
            L"</Divide></MediaLevel></M>"));
        ASSERT_TRUE(m_tree.LoadFromString(
            L"<R><I Name='Plants'><I Name='Pots'><I Name='Fern'/><I Name='Palm'/></I>"
            L"<I Name='Troughs'><I Name='Herbs'/></I></I>"
            L"<I Name='Lamps'><I Name='Pendants'><I Name='Black'/><I Name='White'/></I></I></R>"));
        m_host.description = m_levels.FindLevel(L"T");
    }

    CXMLDataList* Top() { return m_tree.FindRoot()->FindChildList(L"I"); }
    // The item of that name anywhere in the tree.
    CXMLItem* Find(const wchar_t* name)
    {
        std::function<CXMLItem*(CXMLDataList*)> walk = [&](CXMLDataList* list) -> CXMLItem*
        {
            for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
            {
                CXMLItem* item = list->GetNext(pos);
                if (item->GetAttribute(L"Name") == name)
                    return item;
                if (CXMLItem* below = walk(item->FindChildList(L"I")))
                    return below;
            }
            return nullptr;
        };
        return walk(Top());
    }
    int Run(const std::function<void(CDialogDriver&)>& driver)
    {
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                driver(d);
                d.Click(IDCANCEL);
            });
        return m_host.DoModal();
    }

    CXMLMediaLevel m_levels;
    CXMLFileGenericNew m_tree;
    CHost m_host;
};

TEST_F(LevelsBrowser, LevelControlsTakeTheIdsFrom1024)
{
    Run(
        [&](CDialogDriver&)
        {
            CCountingBrowser& b = m_host.browser;
            ASSERT_EQ(b.GetLevelCount(), 3);
            EXPECT_NE(dynamic_cast<CComboBox*>(b.GetDlgItem(1024)), nullptr);
            EXPECT_NE(dynamic_cast<CListBox*>(b.GetDlgItem(1025)), nullptr);
            EXPECT_NE(dynamic_cast<CListCtrl*>(b.GetDlgItem(1026)), nullptr);
            // Built again, the numbering goes on.
            b.BuildLevels();
            int level = -1;
            EXPECT_NE(b.FindLevelByControlId(1027, &level), nullptr);
            EXPECT_EQ(level, 0);
            EXPECT_EQ(b.FindLevelByControlId(1024, &level), nullptr);
            EXPECT_EQ(level, -1);
        });
}

TEST_F(LevelsBrowser, OneCascadeReportsTheLastLevelOnce)
{
    Run(
        [&](CDialogDriver&)
        {
            CCountingBrowser& b = m_host.browser;
            b.FillLevel(0, Top(), true, true);
            EXPECT_EQ(b.selected, 1);
            EXPECT_EQ(b.GetLevelItem(2, -1), Find(L"Fern"));
            EXPECT_EQ(m_host.codes, (std::vector<int>{-101}));

            // The user picks Lamps: Pendants and Black follow, one report.
            CDialogDriver panel(b);
            ASSERT_TRUE(panel.Select(1024, 1));
            EXPECT_EQ(b.selected, 2);
            EXPECT_EQ(b.GetLevelItem(1, -1), Find(L"Pendants"));
            EXPECT_EQ(b.GetLevelItem(2, -1), Find(L"Black"));

            // A click in the last (photo) level reports it once, directly.
            auto* photos = dynamic_cast<CListCtrl*>(b.GetDlgItem(1026));
            ASSERT_NE(photos, nullptr);
            ASSERT_TRUE(AfxClickListItem(*photos, 1));
            EXPECT_EQ(b.selected, 3);
            EXPECT_EQ(b.GetLevelItem(2, -1), Find(L"White"));

            // Focus alone is not a selection: no report.
            photos->SetItemState(0, LVIS_FOCUSED, LVIS_FOCUSED);
            EXPECT_EQ(b.selected, 3);

            // A fill without cascade leaves the later levels and reports nothing.
            b.FillLevel(0, Top(), false, true);
            EXPECT_EQ(b.selected, 3);
            EXPECT_EQ(b.GetLevelItem(2, -1), Find(L"White"));
            // Filling the last level without notification is "filled".
            b.FillLevel(2, Find(L"Pots")->FindChildList(L"I"), false, false);
            EXPECT_EQ(b.filled, 1);
        });
}

TEST_F(LevelsBrowser, PathSelectionShowsTheAncestorsFromTheTop)
{
    Run(
        [&](CDialogDriver&)
        {
            CCountingBrowser& b = m_host.browser;
            // Only the first level holds entries: Herbs lies three levels down.
            b.FillLevel(0, Top(), false, false);
            EXPECT_EQ(b.SelectItemPath(Find(L"Herbs"), 2, true), 0);
            EXPECT_EQ(b.GetLevelItem(0, -1), Find(L"Plants"));
            EXPECT_EQ(b.GetLevelItem(1, -1), Find(L"Troughs"));
            EXPECT_EQ(b.GetLevelItem(2, -1), Find(L"Herbs"));
            EXPECT_EQ(b.selected, 0); // the photo level tells nobody of a selection in code
            // Already listed: found in its own level.
            EXPECT_EQ(b.SelectItemPath(Find(L"Herbs"), 2, false), 2);
            // Not in the tree the first level shows.
            CXMLFileGenericNew other;
            ASSERT_TRUE(other.LoadFromString(L"<R><I Name='A'><I Name='B'/></I></R>"));
            EXPECT_EQ(b.SelectItemPath(other.FindRoot()
                                           ->FindChildList(L"I")
                                           ->GetFirstItem()
                                           ->FindChildList(L"I")
                                           ->GetFirstItem(),
                                       2, false),
                      -1);
            EXPECT_EQ(b.SelectItemPath(nullptr, 2, false), -1);
        });
}

TEST_F(LevelsBrowser, ALevelTheBrowserLacksIsLoggedOnceAndGivesNothing)
{
    Run(
        [&](CDialogDriver&)
        {
            ::testing::internal::CaptureStderr();
            EXPECT_EQ(m_host.browser.GetLevelItem(4, -1), nullptr);
            EXPECT_EQ(m_host.browser.GetLevelItem(4, -1), nullptr);
            const std::string log = ::testing::internal::GetCapturedStderr();
            const auto first = log.find("level 4");
            ASSERT_NE(first, std::string::npos) << log;
            EXPECT_EQ(log.find("level 4", first + 1), std::string::npos);
        });
}

TEST_F(LevelsBrowser, LevelsFillThePanelByTheDescription)
{
    Run(
        [&](CDialogDriver&)
        {
            CCountingBrowser& b = m_host.browser;
            CRect panel;
            b.GetClientRect(&panel);
            CRect list, photos;
            b.GetDlgItem(1025)->GetWindowRect(&list);
            b.ScreenToClient(&list);
            b.GetDlgItem(1026)->GetWindowRect(&photos);
            b.ScreenToClient(&photos);
            // 25 pixels (or the combo box's own height when it needs more: the list below
            // does not start under it), then 40 % of the height, then the rest.
            CRect combo;
            b.GetDlgItem(1024)->GetWindowRect(&combo);
            EXPECT_EQ(list.top, std::max(25, combo.Height()));
            EXPECT_EQ(list.Height(), panel.Height() * 40 / 100);
            EXPECT_EQ(photos.top, list.bottom);
            EXPECT_EQ(photos.bottom, panel.bottom);
            EXPECT_EQ(photos.Width(), panel.Width());
        });
}
} // namespace
