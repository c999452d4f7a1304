// The kitchen model entry point driven as Vellicor calls it, on the demo data of the build (the
// Aldermoor catalog offers models): the lists chosen by a user, the table and the protocol items
// after OK, the choices shown again on the next run, OK refused without a finish. The dialog
// remembers its choices for the life of the library: each case runs in a process of its own
// (ctest).
#include "ModelDialogTestSupport.h"
#include "services/MessageRecorder.h"
#include "ui/Controls.h"
#include "ui/ListCtrl.h"

using namespace model_test;

namespace
{
enum : int
{
    kCatalogs = 1114,
    kModels = 1001,
    kVariants = 1007,
    kCarcases = 1011,
    kHandles = 1053,
    kWorktops = 1013,
    kApplyAll = 1070,
};

CListCtrl& List(CDialogDriver& d, int id)
{
    return *dynamic_cast<CListCtrl*>(d.Dialog().GetDlgItem(id));
}

int FindEntry(CListCtrl& list, const wchar_t* text)
{
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemText(i, 0) == text)
            return i;
    return -1;
}

// Clicks the entry of the list that shows the text, as a user would.
void ClickEntry(CDialogDriver& d, int id, const wchar_t* text)
{
    CListCtrl& list = List(d, id);
    const int entry = FindEntry(list, text);
    ASSERT_GE(entry, 0) << ToUtf8(text);
    EXPECT_TRUE(AfxClickListItem(list, entry));
}

CString SelectedText(CDialogDriver& d, int id)
{
    CListCtrl& list = List(d, id);
    for (int i = 0; i < list.GetItemCount(); ++i)
        if (list.GetItemState(i, LVIS_SELECTED) & LVIS_SELECTED)
            return list.GetItemText(i, 0);
    return L"<none>";
}

void SelectHandle(CDialogDriver& d, const wchar_t* text)
{
    auto* combo = dynamic_cast<CComboBox*>(d.Dialog().GetDlgItem(kHandles));
    const int index = combo->FindStringExact(-1, text);
    ASSERT_GE(index, 0) << ToUtf8(text);
    EXPECT_TRUE(d.Select(kHandles, index));
}

// The user's choice: the Shaker model in cream, oak carcases, the knob and the stone worktop.
void ChooseShakerInCream(CDialogDriver& d)
{
    ClickEntry(d, kModels, L"Shaker (framed)");
    ClickEntry(d, kVariants, L"Cream");
    ClickEntry(d, kCarcases, L"Oak carcass");
    SelectHandle(d, L"Knob 30 mm");
    ClickEntry(d, kWorktops, L"Grey stone");
}

class Models2Export : public CModelExportFixture
{
protected:
    bool Run(CString& table, const ModalDriver& driver)
    {
        CModalDrivers drivers;
        drivers.Add(driver);
        const bool ok = DlgModels2(table);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        return ok;
    }
    CMessageRecorder m_messages;
};
} // namespace

TEST_F(Models2Export, GivesTheKitchenAModelFinishCarcaseHandleAndStoneWorktop)
{
    CString table; // empty: the default catalog's first model's materials
    const bool ok = Run(table,
                        [](CDialogDriver& d)
                        {
                            EXPECT_FALSE(d.IsVisible(kCatalogs));
                            // The first model and its first finish are shown at start.
                            EXPECT_EQ(SelectedText(d, kModels), L"Linea (flat)");
                            EXPECT_EQ(SelectedText(d, kVariants), L"Gloss white");
                            ChooseShakerInCream(d);
                            EXPECT_EQ(SelectedText(d, kVariants), L"Cream");
                            EXPECT_TRUE(d.Click(IDOK));
                        });
    ASSERT_TRUE(ok);
    CTableText result(table);
    ASSERT_TRUE(result.IsLoaded());
    EXPECT_EQ(result.UIVar(L"StyleID"), L"SHAKER-CREAM");
    EXPECT_EQ(result.UIVar(L"FrontNumberID"), L"SHAKER");
    EXPECT_EQ(result.UIVar(L"FinishDoorID"), L"SHAKER-CREAM");
    EXPECT_EQ(result.UIVar(L"FinishCaseID"), L"CASE-OAK");
    EXPECT_EQ(result.UIVar(L"HandleNumberID"), L"HK-30");
    EXPECT_EQ(result.UIVar(L"ApplyAll"), L"1");
    // The worktop material's attributes, its own name as "Name1".
    const CXMLItem* counter = result.Find(result.Root(), L"UIVar", L"Name", L"CounterMaterial");
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->GetAttribute(L"Name1"), L"WT-STONE");
    EXPECT_EQ(counter->GetAttribute(L"A_41"), L"worktop_stone.jpg");

    CXMLItem* doorTabVar = result.TabVar(L"kDoor");
    ASSERT_NE(doorTabVar, nullptr);
    EXPECT_EQ(doorTabVar->GetAttribute(L"Path"), L"Aldermoor");
    const CXMLDataList* doors = doorTabVar->FindChildList(L"I");
    ASSERT_NE(doors, nullptr);
    ASSERT_EQ(doors->GetCount(), 2);
    const CXMLItem* door = FindItemByAttribute(doors, L"ID", L"SHAKER-D");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetAttribute(L"Name"), L"Shaker door");
    EXPECT_EQ(door->GetAttribute(L"IDH"), L"HK-30");
    EXPECT_NE(FindItemByAttribute(doors, L"ID", L"SHAKER-K"), nullptr);
    const CXMLItem* handle = result.TabVar(L"kHandle")->FindChildList(L"I")->GetFirstItem();
    EXPECT_EQ(handle->GetAttribute(L"ID"), L"HK-30");
    EXPECT_EQ(handle->GetAttribute(L"Path"), L"Aldermoor");

    // The groups rebuilt from the finish, the handle and the carcase finish.
    const struct
    {
        const wchar_t* layer;
        const wchar_t* material;
    } groups[] = {{L"_D_D1", L"SHAKER-CREAM"}, {L"_D_D3", L"SHAKER-CREAM"},
                  {L"_H_H1", L"CARC-GREY"},    {L"_1_OU", L"CARC-OAK"},
                  {L"_1_IN", L"CARC-OAK"}};
    for (const auto& g : groups)
    {
        const CXMLItem* group = result.Group(g.layer);
        ASSERT_NE(group, nullptr) << ToUtf8(g.layer);
        EXPECT_EQ(group->GetAttribute(L"Material"), g.material) << ToUtf8(g.layer);
    }
}

TEST_F(Models2Export, ReopensOnTheLastChoices)
{
    CString table;
    ASSERT_TRUE(Run(table,
                    [](CDialogDriver& d)
                    {
                        ChooseShakerInCream(d);
                        EXPECT_TRUE(d.Click(kApplyAll)); // unticked
                        EXPECT_TRUE(d.Click(IDOK));
                    }));
    EXPECT_EQ(CTableText(table).UIVar(L"ApplyAll"), L"0");
    const CString first = table;
    EXPECT_FALSE(Run(table,
                     [](CDialogDriver& d)
                     {
                         EXPECT_EQ(SelectedText(d, kModels), L"Shaker (framed)");
                         EXPECT_EQ(SelectedText(d, kVariants), L"Cream");
                         EXPECT_EQ(SelectedText(d, kCarcases), L"Oak carcass");
                         EXPECT_EQ(d.GetText(kHandles), L"Knob 30 mm");
                         EXPECT_EQ(SelectedText(d, kWorktops), L"Grey stone");
                         d.Key(VK_ESCAPE);
                     }));
    EXPECT_EQ(table, first) << "Cancel leaves the text";
}

TEST_F(Models2Export, OkWithoutAFinishStaysOpenAndWritesNothing)
{
    CString table;
    CString before;
    ASSERT_TRUE(GetFirstModelMaterials(CString(), CString(), before));
    EXPECT_FALSE(Run(table,
                     [this](CDialogDriver& d)
                     {
                         // A model without finishes: the finish of the model shown before
                         // must not be written.
                         ClickEntry(d, kModels, L"Plank (to order)");
                         EXPECT_EQ(List(d, kVariants).GetItemCount(), 0);
                         EXPECT_TRUE(d.Click(IDOK));
                         EXPECT_EQ(m_messages.GetCount(), 1);
                         EXPECT_EQ(m_messages.GetLastText(), L"Choose a finish of the model.");
                         EXPECT_TRUE(d.HasFocus(kVariants));
                         EXPECT_TRUE(d.Dialog().IsWindowVisible()) << "still open";
                         d.Key(VK_ESCAPE);
                     }));
    EXPECT_TRUE(table.IsEmpty());
}
