// Combo boxes of every kind holding a long list: entries, their data and order (sorted ones in
// sorted order, insertion at a place), deleting, emptying without a notification and filling
// again, and the chosen entry shown in the field after a refill.
#include "ui/Controls.h"
#include "UiTestSupport.h"
#include "ui/Dialog.h"
#include "ui/ModalDriver.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
constexpr int kEntries = 1000;
constexpr UINT kComboId = 51;

// "Entry 0007": numbered so that text order is number order.
std::wstring EntryText(int number)
{
    std::wstring digits = std::to_wstring(number);
    return L"Entry " + std::wstring(4 - digits.size(), L'0') + digits;
}

CString TextAt(const CComboBox& combo, int index)
{
    CString text;
    combo.GetLBText(index, text);
    return text;
}

// A modeless dialog, so that the layer's driver can choose entries as a user does.
class CParent : public CDialog
{
public:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        if (LOWORD(wParam) == kComboId)
            codes.push_back(HIWORD(wParam));
        return CDialog::OnCommand(wParam, lParam);
    }
    std::vector<UINT> codes;
};

class ComboBoxes : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        if (HasFatalFailure())
            return;
        CDialogTemplate dialog;
        dialog.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
        dialog.cx = 200;
        dialog.cy = 150;
        dialog.caption = L"Combos";
        dialog.fontName = L"MS Shell Dlg";
        ASSERT_TRUE(m_parent.CreateIndirect(dialog));
    }

    void TearDown() override { m_parent.DestroyWindow(); }

    CParent m_parent;
};

struct SKind
{
    const char* name;
    DWORD style;
};
const SKind kKinds[] = {
    {"drop-down list", CBS_DROPDOWNLIST},
    {"drop-down", CBS_DROPDOWN},
    {"simple", CBS_SIMPLE},
    {"sorted drop-down list", CBS_DROPDOWNLIST | CBS_SORT},
    {"sorted drop-down", CBS_DROPDOWN | CBS_SORT},
};
} // namespace

// Filled backwards with their numbers as data: a sorted box holds them in text order, the
// others in the order given; every entry keeps its own data, wherever the box put it.
TEST_F(ComboBoxes, ALongListKeepsEveryEntryWithItsDataInItsPlace)
{
    for (const SKind& kind : kKinds)
    {
        SCOPED_TRACE(kind.name);
        const bool sorted = (kind.style & CBS_SORT) != 0;
        CComboBox combo;
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | kind.style,
                                 CRect(10, 10, 210, 200), &m_parent, kComboId));
        for (int number = kEntries - 1; number >= 0; --number)
        {
            const int index = combo.AddString(EntryText(number).c_str());
            ASSERT_GE(index, 0);
            // A sorted box puts each new (smaller) text first; the others append it.
            ASSERT_EQ(index, sorted ? 0 : kEntries - 1 - number);
            ASSERT_EQ(combo.SetItemData(index, 5000 + number), 0);
        }
        ASSERT_EQ(combo.GetCount(), kEntries);
        for (int index : {0, 1, 499, 998, 999})
        {
            const int number = sorted ? index : kEntries - 1 - index;
            EXPECT_EQ(TextAt(combo, index), CString(EntryText(number).c_str())) << index;
            EXPECT_EQ(combo.GetItemData(index), static_cast<DWORD_PTR>(5000 + number)) << index;
        }
        EXPECT_EQ(combo.GetItemData(kEntries), 0u) << "past the end";
        EXPECT_EQ(combo.GetLBTextLen(kEntries), CB_ERR);
        EXPECT_EQ(combo.FindStringExact(-1, L"entry 0250"), sorted ? 250 : 749);

        if (!sorted)
        {
            // Inserted in the middle and first: the entries behind move up with their data.
            EXPECT_EQ(combo.InsertString(500, L"Middle"), 500);
            EXPECT_EQ(combo.InsertString(0, L"First"), 0);
            EXPECT_EQ(combo.GetCount(), kEntries + 2);
            EXPECT_EQ(TextAt(combo, 501), CString(L"Middle"));
            EXPECT_EQ(TextAt(combo, 502), CString(EntryText(499).c_str()));
            EXPECT_EQ(combo.GetItemData(502), 5499u);
            EXPECT_EQ(combo.GetItemData(501), 0u) << "a new entry has no data";
            EXPECT_EQ(combo.DeleteString(501), kEntries + 1);
            EXPECT_EQ(combo.DeleteString(0), kEntries);
            EXPECT_EQ(combo.GetItemData(500), 5499u);
        }
        EXPECT_EQ(combo.DeleteString(kEntries), CB_ERR);
        EXPECT_EQ(combo.GetCount(), kEntries);
        combo.DestroyWindow();
    }
}

// Emptying a box whose entry is chosen reports no choice and leaves no entry, no choice, no
// data and an empty field; the box then takes a new list and a choice from it, which is
// reported as a user's choice.
TEST_F(ComboBoxes, EmptiedQuietlyAndFilledAgain)
{
    for (const SKind& kind : kKinds)
    {
        SCOPED_TRACE(kind.name);
        CComboBox combo;
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | kind.style,
                                 CRect(10, 10, 210, 200), &m_parent, kComboId));
        for (int number = 0; number < kEntries; ++number)
            combo.SetItemData(combo.AddString(EntryText(number).c_str()), 1);
        ASSERT_EQ(combo.SetCurSel(700), 700);
        combo.SetWindowText(EntryText(700).c_str());
        m_parent.codes.clear();

        combo.ResetContent();
        // (A box with an edit field reports its emptied text as an edit change.)
        EXPECT_EQ(std::count(m_parent.codes.begin(), m_parent.codes.end(), CBN_SELCHANGE), 0)
            << "emptying is no user's choice";
        CString text;
        combo.GetWindowText(text);
        EXPECT_EQ(text, CString()) << "the field is emptied too";
        EXPECT_EQ(combo.GetCount(), 0);
        EXPECT_EQ(combo.GetCurSel(), CB_ERR);
        EXPECT_EQ(combo.GetItemData(0), 0u);
        EXPECT_EQ(TextAt(combo, 0), CString());
        EXPECT_EQ(combo.SetCurSel(0), CB_ERR);

        for (const wchar_t* text : {L"Oak", L"Ash", L"Elm"})
            combo.AddString(text);
        ASSERT_EQ(combo.GetCount(), 3);
        const bool sorted = (kind.style & CBS_SORT) != 0;
        EXPECT_EQ(TextAt(combo, 0), CString(sorted ? L"Ash" : L"Oak"));
        EXPECT_EQ(combo.GetItemData(2), 0u) << "the old entries' data is gone";
        EXPECT_EQ(combo.GetCurSel(), CB_ERR);

        m_parent.codes.clear();
        CDialogDriver driver(m_parent);
        ASSERT_TRUE(driver.Select(kComboId, 1));
        EXPECT_EQ(combo.GetCurSel(), 1);
        ASSERT_FALSE(m_parent.codes.empty());
        EXPECT_EQ(m_parent.codes.back(), static_cast<UINT>(CBN_SELCHANGE));
        CString shown;
        combo.GetWindowText(shown);
        EXPECT_EQ(shown, CString(sorted ? L"Elm" : L"Ash"));
        combo.DestroyWindow();
    }
}

// The field of a drop-down list shows the chosen entry of the list it holds now: after a long
// list was emptied and a short one chosen from, the field's text is drawn (dark pixels in it),
// and a box emptied without a new choice shows an empty field.
TEST_F(ComboBoxes, TheFieldShowsTheChoiceOfTheNewList)
{
    CComboBox chosen, emptied;
    ASSERT_TRUE(chosen.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                              CRect(10, 10, 210, 200), &m_parent, kComboId));
    ASSERT_TRUE(emptied.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST,
                               CRect(10, 60, 210, 250), &m_parent, kComboId + 1));
    for (CComboBox* combo : {&chosen, &emptied})
    {
        for (int number = 0; number < kEntries; ++number)
            combo->AddString(EntryText(number).c_str());
        combo->SetCurSel(3);
        combo->ResetContent();
    }
    chosen.AddString(L"WWWWWWWW");
    chosen.SetCurSel(0);

    const std::string path = uitest::OutputPath("combo_refilled.png");
    ASSERT_TRUE(uitest::PumpUntil([&] { return AfxWriteWindowPicture(m_parent, path.c_str()); }));
    CBitmap picture;
    ASSERT_TRUE(uitest::LoadPicture(path, picture));
    // The darkest pixel of the left part of each field, where its text starts.
    const auto darkest = [this, &picture](const CComboBox& combo)
    {
        CRect field;
        combo.GetWindowRect(&field);
        m_parent.ScreenToClient(&field);
        int least = 255;
        for (int y = field.top + 4; y < field.top + field.Height() - 4; ++y)
            for (int x = field.left + 4; x < field.left + 100; ++x)
            {
                const COLORREF c = picture.GetPixel(x, y);
                least = std::min(least, (GetRValue(c) + GetGValue(c) + GetBValue(c)) / 3);
            }
        return least;
    };
    EXPECT_LT(darkest(chosen), 100) << "no text in the field: " << path;
    EXPECT_GT(darkest(emptied), 150) << "an emptied field shows text: " << path;
}
