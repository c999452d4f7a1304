// The material picker on a small materials document: the preselected material's tab and
// entry, a click choosing another, a tab without materials, no kinds at all, and Cancel.
#include "DlgSelectMaterial.h"
#include "GalleryCheck.h"
#include "LibraryDialogFixture.h"
#include "Resources.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// Tests the picker against a document that lives in the fixture. The cases and the picker hold
// pointers to items inside that document, so a choice is checked by identity and not by name. Each
// case sets the kinds and the preselection, queues a driver and runs the dialog; the driver first
// compares the opening state, then performs the case's action, which also ends the dialog. The
// outcome is read back from m_pSelected, which serves as both input and result.
class MaterialPicker : public CLibraryDialogTest
{
protected:
    void SetUp() override
    {
        CLibraryDialogTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that function, so the failure has to
        // be asked for here before going on.
        if (HasFatalFailure())
            return;
        // The kind "Empty" gives a tab with nothing to list, and the material under "Loose" is a
        // valid item that no kind holds.
        ASSERT_TRUE(m_document.LoadFromString(
            L"<Materials><Kinds>"
            L"<Kind Name='Fronts'><Material Name='F1' Text='White'/><Material Name='F2' "
            L"Text='Grey'/></Kind>"
            L"<Kind Name='Tops'><Material Name='T1' Text='Oak'/><Material Name='T2' "
            L"Text='Stone'/><Material Name='T3' Text='Steel'/></Kind>"
            L"<Kind Name='Empty'/>"
            L"</Kinds><Loose><Material Name='X' Text='Elsewhere'/></Loose></Materials>"));
        m_kinds =
            m_document.FindRoot()->FindChildList(L"Kinds")->GetFirstItem()->FindChildList(L"Kind");
    }

    // Both indexes count from 0 in document order: Material(1, 2) is T3, "Steel", in the kind
    // "Tops". Nothing is checked, so the kind and the material must exist.
    CXMLItem* Material(int kind, int index) const
    {
        CXMLDataList* materials =
            m_kinds->GetAt(m_kinds->FindIndex(kind))->FindChildList(L"Material");
        return materials->GetAt(materials->FindIndex(index));
    }

    CXMLFileGenericNew m_document;
    CXMLDataList* m_kinds = nullptr;
};

// Makes a tab current as a click on it would.
void ChooseTab(CDlgSelectMaterial& dialog, int index)
{
    // In Win32, setting the current tab from code sends no TCN_SELCHANGE, so the notification is
    // sent by hand. SendMessage returns only after it has been handled, which keeps the local
    // header valid and lets callers look at the refilled list at once.
    dialog.m_tabs.SetCurSel(index);
    NMHDR header{dialog.m_tabs.GetSafeHwnd(), 1132, UINT(TCN_SELCHANGE)};
    dialog.SendMessage(WM_NOTIFY, 1132, reinterpret_cast<LPARAM>(&header));
}
} // namespace

TEST_F(MaterialPicker, ShowsThePreselectionAndGivesTheChoice)
{
    CXMLItem* const loose = m_document.FindRoot()
                                ->FindChildList(L"Loose")
                                ->GetFirstItem()
                                ->FindChildList(L"Material")
                                ->GetFirstItem();
    const struct
    {
        const char* name;
        bool kinds;
        CXMLItem* preselected;
        // -1 when there are no kinds and so no tabs.
        int tab;      // current tab when the dialog opens
        int selected; // selected entry when it opens, -1 none
        std::function<void(CDialogDriver&, CDlgSelectMaterial&)> act;
        int result;
        // Expected in m_pSelected after the dialog has closed; null means that OK was pressed with
        // nothing to choose.
        CXMLItem* chosen;
    } cases[] = {
        {"preselected in the second kind", true, Material(1, 2), 1, 2,
         [](CDialogDriver& d, CDlgSelectMaterial&) { d.Click(IDOK); }, IDOK, Material(1, 2)},
        {"no preselection: the first of the first kind", true, nullptr, 0, 0,
         [](CDialogDriver& d, CDlgSelectMaterial&) { d.Click(IDOK); }, IDOK, Material(0, 0)},
        {"a material no kind holds", true, loose, 0, 0,
         [](CDialogDriver& d, CDlgSelectMaterial&) { d.Click(IDOK); }, IDOK, Material(0, 0)},
        {"a click on another", true, Material(0, 0), 0, 0,
         [](CDialogDriver& d, CDlgSelectMaterial& p)
         {
             EXPECT_TRUE(AfxClickListItem(p.m_list, 1));
             d.Click(IDOK);
         },
         IDOK, Material(0, 1)},
        {"another tab", true, Material(0, 1), 0, 1,
         [](CDialogDriver& d, CDlgSelectMaterial& p)
         {
             ChooseTab(p, 1);
             EXPECT_EQ(p.m_list.GetItemCount(), 3);
             EXPECT_TRUE(AfxClickListItem(p.m_list, 1));
             d.Click(IDOK);
         },
         IDOK, Material(1, 1)},
        {"a kind without materials: nothing chosen", true, Material(0, 1), 0, 1,
         [](CDialogDriver& d, CDlgSelectMaterial& p)
         {
             // The preselected F2 must not survive here: OK on an empty list gives null, although
             // the dialog opened with a material.
             ChooseTab(p, 2);
             EXPECT_EQ(p.m_list.GetItemCount(), 0);
             d.Click(IDOK);
         },
         IDOK, nullptr},
        {"no kinds", false, Material(0, 1), -1, -1,
         [](CDialogDriver& d, CDlgSelectMaterial& p)
         {
             EXPECT_EQ(p.m_tabs.GetItemCount(), 0);
             EXPECT_EQ(p.m_list.GetItemCount(), 0);
             d.Click(IDOK);
         },
         IDOK, nullptr},
        {"Cancel keeps the preselection", true, Material(1, 0), 1, 0,
         [](CDialogDriver& d, CDlgSelectMaterial& p)
         {
             // The click selects T3, but after Escape m_pSelected must still be T1, so a click
             // alone may not change the caller's choice.
             EXPECT_TRUE(AfxClickListItem(p.m_list, 2));
             d.Key(VK_ESCAPE);
         },
         IDCANCEL, Material(1, 0)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CDlgSelectMaterial picker;
        picker.m_pKinds = c.kinds ? m_kinds : nullptr;
        picker.m_pSelected = c.preselected;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                // The opening state is compared before the action runs, as the action may change
                // the tab and closes the dialog.
                EXPECT_EQ(picker.m_tabs.GetCurSel(), c.tab);
                // Stays -1 when no entry is selected, which is what the case without kinds
                // expects.
                int selected = -1;
                for (int i = 0; i < picker.m_list.GetItemCount(); ++i)
                    if (picker.m_list.GetItemState(i, LVIS_SELECTED) == LVIS_SELECTED)
                        selected = i;
                EXPECT_EQ(selected, c.selected);
                c.act(d, picker);
            });
        EXPECT_EQ(picker.DoModal(), c.result);
        EXPECT_EQ(picker.m_pSelected, c.chosen);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
    }
}

TEST_F(MaterialPicker, GalleryPicture)
{
    CDlgSelectMaterial picker;
    picker.m_pKinds = m_kinds;
    // T2, "Stone", lies in the second kind, so the picture shows a tab other than the first, with
    // its second entry preselected.
    picker.m_pSelected = Material(1, 1);
    CModalDrivers drivers;
    drivers.Add(
        [](CDialogDriver& d)
        {
            gallery::WritePicture(d.Dialog(), "Orvex_DlgSelectMaterial");
            // The dialog has to be ended from here, or DoModal would not return. The picture is
            // all that matters, so its result is not checked.
            d.Key(VK_ESCAPE);
        });
    picker.DoModal();
}
