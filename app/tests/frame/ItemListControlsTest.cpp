// The tab control and list box filled from an XML item list.
#include "MainFrameTestSupport.h"
#include "XListBox.h"
#include "XTabCtrl.h"
#include "ui/Dialog.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"

namespace
{
// Fills a list box and a tab control from small XML documents and checks the entries, the
// selection after a refill and the emptying by a null list. The panel is a dialog built from a
// template in memory, and Make has to create it before a test touches either control.
// CViewsDocument turns names into XML and lends out the parsed list, so it is kept in a local
// while its items are read.
constexpr int kList = 1100;
constexpr int kTabs = 1101;

class CListsPanel : public CDialog
{
public:
    void DoDataExchange(CDataExchange* dx) override
    {
        // The ids must match those in PanelTemplate, as they tie each member to its window.
        DDX_Control(dx, kList, m_list);
        DDX_Control(dx, kTabs, m_tabs);
    }
    CXListBox m_list;
    CXTabCtrl m_tabs;
};

CDialogTemplate PanelTemplate(bool sorted)
{
    CDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION;
    t.cx = 200;
    t.cy = 120;
    t.caption = L"Lists";
    t.fontName = L"MS Shell Dlg";
    t.items = {
        DialogItem(L"ListBox", L"", kList,
                   WS_CHILD | WS_VISIBLE | WS_BORDER | (sorted ? LBS_SORT : 0u), 7, 7, 80, 100),
        DialogItem(L"SysTabControl32", L"", kTabs, WS_CHILD | WS_VISIBLE, 95, 7, 100, 40),
    };
    return t;
}

// A list of "V" items named by their "Name" attribute (or unnamed with a "Code").
class CViewsDocument
{
public:
    explicit CViewsDocument(std::initializer_list<const wchar_t*> names)
    {
        CString text = L"<Views>";
        for (const wchar_t* name : names)
            text += *name ? CString(L"<V Name=\"") + name + L"\"/>" : CString(L"<V Code=\"K7\"/>");
        text += L"</Views>";
        EXPECT_TRUE(m_file.LoadFromString(text));
        // Stays null when the text gave no root.
        m_list = m_file.GetRoot() ? m_file.GetRoot()->FindChildList(L"V") : nullptr;
    }
    CXMLDataList* List() const { return m_list; }

private:
    CXMLFileGenericNew m_file;
    CXMLDataList* m_list = nullptr;
};

class ItemListControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display (run under scripts/with-display.sh)";
    }
    void Make(bool sorted)
    {
        ASSERT_TRUE(m_panel.CreateIndirect(PanelTemplate(sorted)));
        m_panel.ShowWindow(SW_SHOW);
    }
    void TearDown() override { m_panel.DestroyWindow(); }
    CString Selected()
    {
        CString text;
        // The index is -1 when nothing is selected; the text then stays empty.
        if (m_panel.m_list.GetCurSel() >= 0)
            m_panel.m_list.GetText(m_panel.m_list.GetCurSel(), text);
        return text;
    }
    CListsPanel m_panel;
};
} // namespace

TEST_F(ItemListControlsTest, RefillingKeepsTheSelectedEntryWhereverItMoved)
{
    Make(true);
    CViewsDocument before({L"Corner", L"Front", L"Top"});
    m_panel.m_list.SetItemList(before.List());
    EXPECT_EQ(Selected(), CString(L"Corner")) << "no selection before: the first";
    // Sorted, the entries are Corner, Front, Top, so index 2 is Top.
    m_panel.m_list.SetCurSel(2);
    // Sorted, these are Aerial, Back, Corner, Top. Top moves from index 2 to 3, and a selection
    // kept by index would land on Corner.
    CViewsDocument after({L"Top", L"Back", L"Aerial", L"Corner"});
    m_panel.m_list.SetItemList(after.List());
    EXPECT_EQ(Selected(), CString(L"Top"));
    // The item must follow the sorting as well: Top comes first in the document but last in the
    // box.
    EXPECT_EQ(m_panel.m_list.GetEntryItem(m_panel.m_list.GetCurSel())->GetAttribute(L"Name"),
              CString(L"Top"));
    CViewsDocument gone({L"Side", L"Back"});
    m_panel.m_list.SetItemList(gone.List());
    EXPECT_EQ(Selected(), CString(L"Back")) << "the selected view is gone: the first (sorted)";
    m_panel.m_list.SetItemList(nullptr);
    EXPECT_EQ(m_panel.m_list.GetCount(), 0);
    EXPECT_EQ(m_panel.m_list.GetCurSel(), -1);
}

TEST_F(ItemListControlsTest, TabsShowNamesOrTheNamedAttribute)
{
    Make(false);
    CViewsDocument views({L"Corner", L"", L"Top"});
    // The second argument names the attribute shown for an item without a Name, hence K7 on the
    // middle tab.
    m_panel.m_tabs.SetItemList(views.List(), L"Code");
    ASSERT_EQ(m_panel.m_tabs.GetItemCount(), 3);
    EXPECT_EQ(m_panel.m_tabs.GetItemText(0), CString(L"Corner"));
    EXPECT_EQ(m_panel.m_tabs.GetItemText(1), CString(L"K7"));
    EXPECT_EQ(m_panel.m_tabs.GetTabItem(2)->GetAttribute(L"Name"), CString(L"Top"));
    m_panel.m_tabs.SetItemList(nullptr, L"Code");
    EXPECT_EQ(m_panel.m_tabs.GetItemCount(), 0);
}
