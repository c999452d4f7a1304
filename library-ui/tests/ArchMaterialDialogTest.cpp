// The architecture material dialog on a walls-and-floors library written in either layout a
// library may have: kinds holding their materials, or holding them inside a "DLMaterial" item.
// The record's material opens its kind's tab, selected among all of that kind's materials, and
// another one chosen there is written into the record.
#include "DlgArqMaterial.h"
#include "LibraryDialogFixture.h"
#include "OpeningRecords.h"
#include "Resources.h"
#include "materials/Materials.h"
#include "ui/ListCtrl.h"
#include "ui/ModalDriver.h"
#include "ui/TabCtrl.h"
#include "ui/Toolkit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Runs one table-driven test of the dialog from opening to OK. For each case Library builds the
// XML text, the test loads it and gives the dialog pointers to the library and to a record, and a
// driver queued beforehand acts while DoModal runs. The driver compares the tab, the entries and
// the selection through Entries and SelectedEntry, and may click an entry found by FindEntry. The
// record is compared after DoModal returns, because its name is the dialog's result.
const wchar_t* const kFloors =
    L"<Material Name='FLOOR-OAK' Text='Oak boards' A_41='floor_oak.jpg'/>"
    L"<Material Name='FLOOR-TILE-GREY' Text='Grey tiles' A_41='floor_grey.jpg'/>";

// The library with its floors inside a "DLMaterial" item or straight under their kind.
std::wstring Library(bool floorsInside)
{
    // The literal has to become a std::wstring first, since two wide character pointers cannot be
    // added. Only the floors ever get the extra level; the walls stay directly under their kind in
    // both layouts.
    const std::wstring floors =
        floorsInside ? L"<DLMaterial>" + std::wstring(kFloors) + L"</DLMaterial>" : kFloors;
    // The order of the kinds fixes the tab numbers the cases expect: Walls is tab 0 and Floors is
    // tab 1.
    return L"<Materials><Kinds>"
           L"<Kind Name='Walls'>"
           L"<Material Name='WALL-PAINT-WHITE' Text='White paint'/>"
           L"<Material Name='WALL-BRICK' Text='Brick'/></Kind>"
           L"<Kind Name='Floors'>" +
           floors + L"</Kind></Kinds></Materials>";
}

std::vector<CString> Entries(CListCtrl& list)
{
    std::vector<CString> entries;
    for (int i = 0; i < list.GetItemCount(); ++i)
        entries.push_back(list.GetItemText(i, 0));
    return entries;
}

// The search starts before the first entry and gives -1 when nothing is selected. The text
// "(none)" matches no entry of the library, so a missing selection fails the comparison readably.
CString SelectedEntry(CListCtrl& list)
{
    const int selected = list.GetNextItem(-1, LVNI_SELECTED);
    return selected < 0 ? CString(L"(none)") : list.GetItemText(selected, 0);
}

int FindEntry(CListCtrl& list, const wchar_t* text)
{
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemText(i, 0) == text)
            return i;
    return -1;
}

using ArchMaterialDialog = CLibraryDialogTest;
} // namespace

TEST_F(ArchMaterialDialog, OpensOnTheKindOfTheRecordsMaterialInEitherLayout)
{
    const std::vector<CString> floors = {L"Oak boards", L"Grey tiles"};
    const std::vector<CString> walls = {L"White paint", L"Brick"};
    const struct
    {
        const char* name;
        bool floorsInside;
        // Materials are named here by their Name attribute, while the entries below are the Text
        // shown in the list: FLOOR-OAK appears as "Oak boards".
        const wchar_t* material; // the record's
        int tab;
        std::vector<CString> entries;
        const wchar_t* selected;
        const wchar_t* choose; // clicked before OK; null: OK as opened
        const wchar_t* written;
    } cases[] = {
        {"floor, floors inside DLMaterial", true, L"FLOOR-OAK", 1, floors, L"Oak boards",
         L"Grey tiles", L"FLOOR-TILE-GREY"},
        {"floor, floors under their kind", false, L"FLOOR-OAK", 1, floors, L"Oak boards",
         L"Grey tiles", L"FLOOR-TILE-GREY"},
        {"second floor, floors inside DLMaterial", true, L"FLOOR-TILE-GREY", 1, floors,
         L"Grey tiles", nullptr, L"FLOOR-TILE-GREY"},
        {"wall, floors inside DLMaterial", true, L"WALL-BRICK", 0, walls, L"Brick", nullptr,
         L"WALL-BRICK"},
        {"wall, floors under their kind", false, L"WALL-BRICK", 0, walls, L"Brick", nullptr,
         L"WALL-BRICK"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The library and the record are declared before the dialog, which keeps plain pointers to
        // both, so they outlive it.
        CCommonXMLMaterial library;
        ASSERT_TRUE(library.LoadFromString(CString(Library(c.floorsInside).c_str())));
        tagMaterialStruct record;
        record.library = L"0";
        record.name = c.material;
        CDlgArqMaterial dialog;
        dialog.m_pArchMaterials = &library;
        dialog.m_pMaterial = &record;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                EXPECT_EQ(dialog.m_tabGroups.GetCurSel(), c.tab);
                CListCtrl& list = dialog.m_listMaterials;
                EXPECT_EQ(Entries(list), c.entries);
                EXPECT_EQ(SelectedEntry(list), c.selected);
                // A failed ASSERT_GE leaves only this lambda, so the click that ends the dialog is
                // then skipped as well.
                if (c.choose)
                {
                    const int entry = FindEntry(list, c.choose);
                    ASSERT_GE(entry, 0);
                    EXPECT_TRUE(AfxClickListItem(list, entry));
                }
                EXPECT_TRUE(d.Click(1320));
            });
        EXPECT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        // Choosing "Grey tiles" must store FLOOR-TILE-GREY, the name and not the shown text. With
        // no choice the record keeps the name it came with.
        EXPECT_EQ(record.name, c.written);
    }
}
