// The XML-filled combo and list boxes on a host window: refills keeping the selection by text,
// selection by item and attribute with and without telling the owner, and the type-ahead of
// the search box.
#include "HostWindow.h"
#include "XComboBox.h"
#include "XListBox.h"
#include "XTabCtrl.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"
#include "xml/XMLFile.h"

#include <gtest/gtest.h>

namespace
{
// Keeps the control ID of each notice it receives, in order of arrival, so a test can check who
// was told, how often and in what order. Other commands go on to CWnd.
class CHost : public CWnd
{
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // CBN_SELCHANGE and LBN_SELCHANGE both have the value 1, so one check serves combo boxes
        // and list boxes. The low word is the ID given to Create: 10 for m_combo, 11 for m_list.
        if (HIWORD(wParam) == 1)
        {
            changes.push_back(LOWORD(wParam));
            return TRUE;
        }
        return CWnd::OnCommand(wParam, lParam);
    }
    std::vector<int> changes;
};

// GoogleTest builds a new fixture for each test, so selections and recorded notices never carry
// over. A failed ASSERT in SetUp keeps the test body from running on half-made windows.
class XControls : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display";
        ASSERT_TRUE(CreateHostWindow(m_host, L"Host", CRect(0, 0, 300, 300)));
        ASSERT_TRUE(m_combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 200, 24),
                                   &m_host, 10));
        ASSERT_TRUE(
            m_list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 30, 200, 130), &m_host, 11));
        // The names in the second file are chosen against this one: "rojo" and "ROJO" differ from
        // "Rojo" only in case, "Verde" has no counterpart here.
        ASSERT_TRUE(m_items.LoadFromString(
            L"<R><I Name='Blanco' ID='B1'/><I Name='Negro' ID='N1'/><I Name='Rojo' ID='R1'/></R>"));
        ASSERT_TRUE(m_other.LoadFromString(
            L"<R><I Name='rojo' ID='R2'/><I Name='ROJO' ID='R3'/><I Name='Verde' ID='V1'/></R>"));
    }
    // The tab test compares the result of a second call by address, so repeated calls have to give
    // the same list object.
    CXMLDataList* Items() { return m_items.FindRoot()->FindChildList(L"I"); }
    CXMLDataList* Other() { return m_other.FindRoot()->FindChildList(L"I"); }

    // Members are destroyed in reverse order, so the host, declared first, outlives the controls
    // that are its children.
    CHost m_host;
    CXComboBox m_combo;
    CXListBox m_list;
    CXMLFileGenericNew m_items, m_other;
};

TEST_F(XControls, RefillsKeepTheSelectedTextInAnyCase)
{
    m_combo.SetItemList(Items(), nullptr, true);
    // With no earlier text to keep, the fill selects entry 0.
    EXPECT_EQ(m_combo.GetCurSel(), 0);
    m_combo.SetCurSel(2); // Rojo
    m_combo.SetItemList(Other(), nullptr, true);
    // "rojo" and "ROJO" both equal it: the first added is selected.
    EXPECT_EQ(CXComboBox::GetItemAt(-1, &m_combo)->GetAttribute(L"ID"), L"R2");
    // "Verde" is missing from the next list, so the refill falls back to entry 0 instead of
    // leaving nothing selected.
    m_combo.SetCurSel(2); // Verde
    m_combo.SetItemList(Items(), nullptr, true);
    EXPECT_EQ(m_combo.GetCurSel(), 0);
    m_combo.SetItemList(nullptr, nullptr, true);
    EXPECT_EQ(m_combo.GetCount(), 0);
    // Index -1 stands for the current selection; an emptied box has none, hence null.
    EXPECT_EQ(CXComboBox::GetItemAt(-1, &m_combo), nullptr);

    m_list.SetItemList(Items());
    m_list.SetCurSel(1);
    // The value is matched without regard to case, so "v1" finds ID "V1" and only Verde is added.
    // The selected "Negro" is not in the new content, and entry 0 takes its place.
    CXListBox::SetItemListWhere(Other(), &m_list, L"ID", L"v1");
    EXPECT_EQ(m_list.GetCount(), 1);
    EXPECT_EQ(m_list.GetCurSel(), 0);
}

TEST_F(XControls, SelectionInCodeTellsTheOwnerOnlyWhenAsked)
{
    m_combo.SetItemList(Items(), nullptr, true);
    // FindIndex gives a position and GetAt the item there: position 1 is Negro. The boxes are
    // searched for this very item, so it must come from the list they were filled with.
    CXMLItem* negro = Items()->GetAt(Items()->FindIndex(1));
    EXPECT_EQ(CXComboBox::SelectItem(&m_combo, negro, true), 1);
    // The current entry's item: no change, the owner is told again.
    EXPECT_EQ(CXComboBox::SelectItem(&m_combo, negro, true), 1);
    EXPECT_EQ(m_host.changes, (std::vector<int>{10, 10}));
    // A null item clears the selection (and tells when asked).
    EXPECT_EQ(CXComboBox::SelectItem(&m_combo, nullptr, true), -1);
    EXPECT_EQ(m_combo.GetCurSel(), -1);
    // An empty value clears the selection and still tells.
    m_host.changes.clear();
    EXPECT_EQ(m_combo.SelectByAttribute(L"ID", L"", true), -1);
    EXPECT_EQ(m_host.changes, (std::vector<int>{10}));
    // Attribute values also match in any case: "r1" finds R1 at entry 2, and "n1" below finds the
    // Negro item.
    EXPECT_EQ(m_combo.SelectByAttribute(L"ID", L"r1", false), 2);
    EXPECT_EQ(CXComboBox::FindItemByAttribute(&m_combo, L"ID", L"n1"), negro);

    m_list.SetItemList(Items());
    // The combo box's notice from the empty value is still recorded; without this the emptiness
    // check below would fail.
    m_host.changes.clear();
    // A null item: -1 and nothing told.
    EXPECT_EQ(CXListBox::SelectItem(&m_list, nullptr, true), -1);
    EXPECT_TRUE(m_host.changes.empty());
    EXPECT_EQ(CXListBox::SelectItem(&m_list, negro, true), 1);
    EXPECT_EQ(m_host.changes, (std::vector<int>{11}));
    // An empty value undoes the selection of entry 1 made just above.
    EXPECT_EQ(CXListBox::SelectByAttribute(&m_list, L"ID", L"", false), -1);
    EXPECT_EQ(m_list.GetCurSel(), -1);
}

TEST_F(XControls, SelectionNoticesGoToTheOwnerTheControlWasGiven)
{
    m_combo.SetItemList(Items(), nullptr, true);
    m_list.SetItemList(Items());
    CXMLItem* negro = Items()->GetAt(Items()->FindIndex(1));
    {
        // The inner block ends this window's life while both controls still name it as owner,
        // which sets up the checks after the block.
        CHost owner;
        ASSERT_TRUE(owner.CreateEx(0, L"", L"Owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100),
                                   nullptr, 0));
        m_combo.SetOwner(&owner);
        m_list.SetOwner(&owner);
        EXPECT_EQ(m_combo.GetOwner(), &owner);
        EXPECT_EQ(CXComboBox::SelectItem(&m_combo, negro, true), 1);
        EXPECT_EQ(CXListBox::SelectItem(&m_list, negro, true), 1);
        EXPECT_EQ(m_combo.SelectByAttribute(L"ID", L"r1", true), 2);
        // One notice per call in call order: combo, list, combo.
        EXPECT_EQ(owner.changes, (std::vector<int>{10, 11, 10}));
        EXPECT_TRUE(m_host.changes.empty()) << "the parent is not the owner";
    }
    // With the owner gone, the parent hears again.
    EXPECT_EQ(m_combo.GetOwner(), &m_host);
    // The combo box was left on entry 2, so this is a real change back to entry 1.
    EXPECT_EQ(CXComboBox::SelectItem(&m_combo, negro, true), 1);
    EXPECT_EQ(m_host.changes, (std::vector<int>{10}));
}

TEST_F(XControls, TabsOfTheMatchingItemsSelectNothingByThemselves)
{
    CXTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(0, 140, 280, 170), &m_host, 12));
    // Only ROJO, item 2 of 3, becomes a tab, yet GetItemList still returns the whole list it was
    // taken from.
    CXTabCtrl::SetItemListWhere(Other(), &tabs, L"ID", L"R3");
    EXPECT_EQ(tabs.GetItemCount(), 1);
    EXPECT_EQ(tabs.GetItemList(), Other());
    CXMLItem* verde = Other()->GetAt(Other()->FindIndex(2));
    // Verde belongs to the list but has no tab, so the result is -1. After the unfiltered fill
    // below, the same item is found at tab 2.
    EXPECT_EQ(CXTabCtrl::SelectTabItem(&tabs, verde), -1);
    tabs.SetItemList(Other(), nullptr);
    EXPECT_EQ(CXTabCtrl::SelectTabItem(&tabs, verde), 2);
    EXPECT_EQ(CXTabCtrl::GetTabItem(-1, &tabs), verde);
}
} // namespace

#include "XListBoxConditional.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"

namespace
{
TEST_F(XControls, ConditionalEntriesAreMarkedByTheRecordsInDrawingUnits)
{
    CSettingsScope settings;
    settings.MeterToUnit(100); // centimetres
    CXListBoxConditional box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE, CRect(0, 180, 200, 280), &m_host, 13));
    for (const wchar_t* text : {L"45", L"60", L"60cm", L"90"})
        box.AddString(text);
    CXMLAttributeArray records;
    // At 100 units per metre, "60cm" is 60 units and "0.9m" is 90. They enable the entries "60"
    // and "90"; "45" matches no record.
    records.Add({L"X_1", L"60cm"});
    records.Add({L"X_2", L"0.9m"});
    CXListBoxConditional::EvaluateConditions(&box, &records);
    EXPECT_FALSE(CXListBoxConditional::IsEntryEnabled(0, &box));
    EXPECT_TRUE(CXListBoxConditional::IsEntryEnabled(1, &box));
    // The entry "60cm" stays disabled although a record has exactly that text: the match is on the
    // number in drawing units, not on the spelling.
    EXPECT_FALSE(CXListBoxConditional::IsEntryEnabled(2, &box));
    EXPECT_TRUE(CXListBoxConditional::IsEntryEnabled(3, &box));
    // An index past the last entry counts as disabled.
    EXPECT_FALSE(CXListBoxConditional::IsEntryEnabled(7, &box));
    EXPECT_EQ(CXListBoxConditional::SelectFirstEnabled(&box), 1);
    // Null records disable every entry enabled before. With nothing to choose, SelectFirstEnabled
    // returns -1 and leaves the selection at 3.
    CXListBoxConditional::EvaluateConditions(&box, nullptr);
    EXPECT_FALSE(CXListBoxConditional::IsEntryEnabled(1, &box));
    box.SetCurSel(3);
    EXPECT_EQ(CXListBoxConditional::SelectFirstEnabled(&box), -1);
    EXPECT_EQ(box.GetCurSel(), 3);
}
} // namespace

namespace
{
// Counts the owner-draw requests that reach the control.
class CCountingCombo : public CXComboBoxHighlighted
{
public:
    // ODS_COMBOBOXEDIT tells a request for the closed box's face from one for a list entry. itemID
    // is unsigned, so the cast is what makes "no entry" readable as -1.
    void DrawItem(LPDRAWITEMSTRUCT draw) override
    {
        (draw->itemState & ODS_COMBOBOXEDIT ? faces : entries) += 1;
        lastItem = static_cast<int>(draw->itemID);
        CXComboBoxHighlighted::DrawItem(draw);
    }
    int faces = 0;
    int entries = 0;
    // Starts at -2 so that the -1 expected by the test can only come from a real request.
    int lastItem = -2;
};

TEST_F(XControls, AnOwnerDrawnComboBoxDrawsItsFaceThroughItsDrawItem)
{
    CCountingCombo combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                             CRect(0, 140, 200, 164), &m_host, 14));
    combo.SetItemList(Items(), L"ID", true);
    EXPECT_EQ(combo.GetCount(), 3);
    EXPECT_EQ(combo.GetCurSel(), 0);
    combo.Invalidate();
    combo.UpdateWindow();
    // The paint may need several rounds of messages. The limit turns a face that is never drawn
    // into a failed check instead of an endless wait.
    for (int i = 0; i < 200 && combo.faces == 0; ++i)
        AfxPumpMessages();
    EXPECT_GT(combo.faces, 0);
    // The face names no entry: the drawing takes the current selection.
    EXPECT_EQ(combo.lastItem, -1);
    // A selection by the user reaches the owner.
    m_host.changes.clear();
    // Made from code with telling switched on; item 2 is Rojo and 14 is this box's ID.
    CXComboBox::SelectItem(&combo, Items()->GetAt(Items()->FindIndex(2)), true);
    EXPECT_EQ(m_host.changes, (std::vector<int>{14}));
    EXPECT_EQ(combo.GetCurSel(), 2);
}
} // namespace

#include "GalleryCheck.h"
#include "ui/Dc.h"

#include <algorithm>
#include <cstdlib>

namespace
{
// The darkest channel sum of each band of rows holding anything but the background, top down.
std::vector<int> DarkestPerTextBand(const CBitmap& picture, const CRect& area, COLORREF back)
{
    // A band is a run of adjoining rows with some content. Rows whose darkest sums are none, 300,
    // 120, none, 200 give {120, 200}.
    std::vector<int> bands;
    bool inBand = false;
    for (int y = area.top; y < area.bottom; ++y)
    {
        // Channel sums run from 0 (black) to 765 (white), so -1 can mark a row of pure background.
        int darkest = -1;
        for (int x = area.left; x < area.right; ++x)
        {
            const COLORREF c = picture.GetPixel(x, y);
            if (c == back)
                continue;
            const int sum = GetRValue(c) + GetGValue(c) + GetBValue(c);
            darkest = darkest < 0 ? sum : std::min(darkest, sum);
        }
        // An empty row closes the band, the first filled row after it opens a new one, and further
        // filled rows can only darken the current one.
        if (darkest < 0)
            inBand = false;
        else if (!inBand)
            bands.push_back(darkest), inBand = true;
        else
            bands.back() = std::min(bands.back(), darkest);
    }
    return bands;
}

TEST_F(XControls, AnOwnerDrawnConditionalListGreysItsDisabledEntriesOnScreen)
{
    CSettingsScope settings;
    settings.MeterToUnit(100); // centimetres
    CXListBoxConditional box;
    ASSERT_TRUE(box.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED, CRect(0, 180, 200, 280),
                           &m_host, 15));
    for (const wchar_t* text : {L"45", L"60"})
        box.AddString(text);
    CXMLAttributeArray records;
    records.Add({L"X_1", L"60cm"}); // enables "60" only
    CXListBoxConditional::EvaluateConditions(&box, &records);
    box.SetCurSel(-1); // no highlight: each entry on the window colour

    // The picture goes to the folder named by the environment variable, or to /tmp when it is not
    // set.
    const char* folder = std::getenv("VLCR_BINARY_DIR");
    const std::string path = std::string(folder ? folder : "/tmp") + "/ConditionalList.png";
    // Lets pending paint messages run before the window is captured.
    for (int i = 0; i < 20; ++i)
        AfxPumpMessages();
    ASSERT_TRUE(AfxWriteWindowPicture(m_host, path.c_str()));
    CBitmap picture;
    ASSERT_TRUE(gallery::LoadPicture(path, picture));
    // Inside the box's border, from the host's client origin.
    const std::vector<int> bands = DarkestPerTextBand(
        picture, CRect(4, 184, 196, 276), GetSysColor(COLOR_WINDOW));
    // Must be an ASSERT: the checks below index both bands.
    ASSERT_EQ(bands.size(), 2u) << "one band of text per entry";
    // "[45]" in the grey of disabled text, no stroke near black; " 60 " in black.
    EXPECT_GT(bands[0], 3 * 0x50);
    EXPECT_LT(bands[1], 3 * 0x30);
}
} // namespace
