// The door model entry point with lists, driven as a host would call it on the demo data of the
// build: it opens on the table's model and finish, a door picked for one door kind changes only
// that kind's door, OK writes the five model protocol items and keeps the others, and without a
// "Models" category the last choices come back. The dialog remembers its choices for the life of
// the library: each case runs in a process of its own (ctest).
#include "ModelDialogTestSupport.h"
#include "services/MessageRecorder.h"
#include "ui/Controls.h"

using namespace model_test;

namespace
{
enum : int
{
    kModels = 1200,
    kVariants = 1201,
    kDoorKinds = 1157,
    kDoorPhoto = 1194,
    kDoors = 1160,
    kHandles = 1162,
    kCarcases = 1163,
};

constexpr COLORREF kShakerFace = RGB(200, 210, 190); // photos/door/shaker.jpg
constexpr COLORREF kLineaFace = RGB(240, 240, 240);  // photos/door/linea.jpg

const wchar_t* const kTable = LR"(<Root>
  <TabVar Kind="kDoor" Name="Door" Path="Aldermoor" File="Aldermoor.xml"/>
  <TabVar Kind="kHandle" Name="Handle" Path="Aldermoor" File="Aldermoor.xml"/>
  <Category K="Models" IDModel="SHAKER-CREAM"/>
  <Category K="MaterialCatalog"><Groups><G Layer="_1_OU" Material="CARC-WHITE"/></Groups></Category>
  <UIVar Name="Other" Value="kept"/>
  <UIVar Name="StyleID" Value="OLD"/>
</Root>)";

CString ListText(CDialogDriver& d, int id)
{
    auto* list = dynamic_cast<CListBox*>(d.Dialog().GetDlgItem(id));
    CString text = L"<none>";
    if (list && list->GetCurSel() >= 0)
        list->GetText(list->GetCurSel(), text);
    return text;
}

void SelectText(CDialogDriver& d, int id, const wchar_t* text)
{
    auto* combo = dynamic_cast<CComboBox*>(d.Dialog().GetDlgItem(id));
    const int index = combo ? combo->FindStringExact(-1, text) : -1;
    ASSERT_GE(index, 0) << ToUtf8(text);
    EXPECT_TRUE(d.Select(id, index));
}

class ModelsExport : public CModelExportFixture
{
protected:
    bool Run(CString& table, const ModalDriver& driver)
    {
        CModalDrivers drivers;
        drivers.Add(driver);
        const bool ok = DlgModels(table);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        return ok;
    }
    CMessageRecorder m_messages;
};

// Shaker in cream: the drawer fronts of the Linea series, the 128 mm bar and grey carcases.
void ChooseDoorsHandleAndCarcase(CDialogDriver& d)
{
    SelectText(d, kDoorKinds, L"Drawer front");
    SelectText(d, kDoors, L"Linea drawer front");
    SelectText(d, kHandles, L"Bar handle 128 mm");
    SelectText(d, kCarcases, L"Grey carcass");
}
} // namespace

TEST_F(ModelsExport, OpensOnTheTablesFinishAndWritesTheChosenDoors)
{
    CString table = kTable;
    ASSERT_TRUE(Run(table,
                    [](CDialogDriver& d)
                    {
                        EXPECT_EQ(ListText(d, kModels), L"Shaker (framed)");
                        EXPECT_EQ(ListText(d, kVariants), L"Cream");
                        EXPECT_EQ(d.GetText(kDoorKinds), L"Door");
                        EXPECT_EQ(d.GetText(kDoors), L"Shaker door");
                        EXPECT_GT(ControlPixelsNear(d.Dialog(), kDoorPhoto, kShakerFace,
                                                    "Models_shaker", 8),
                                  1000);
                        ChooseDoorsHandleAndCarcase(d);
                        EXPECT_GT(ControlPixelsNear(d.Dialog(), kDoorPhoto, kLineaFace,
                                                    "Models_linea", 8),
                                  1000);
                        EXPECT_TRUE(d.Click(IDOK));
                    }));
    CTableText result(table);
    EXPECT_EQ(result.UIVar(L"StyleID"), L"SHAKER-CREAM");
    EXPECT_EQ(result.UIVar(L"FrontNumberID"), L"SHAKER");
    EXPECT_EQ(result.UIVar(L"FinishDoorID"), L"SHAKER-CREAM");
    EXPECT_EQ(result.UIVar(L"FinishCaseID"), L"CASE-GREY");
    EXPECT_EQ(result.UIVar(L"HandleNumberID"), L"HB-128");
    EXPECT_EQ(result.UIVar(L"Other"), L"kept");
    // Only the drawer kind's door changed; both carry the chosen handle.
    const CXMLDataList* doors = result.TabVar(L"kDoor")->FindChildList(L"I");
    ASSERT_NE(doors, nullptr);
    ASSERT_EQ(doors->GetCount(), 2);
    EXPECT_EQ(FindItemByAttribute(doors, L"ID", L"SHAKER-D")->GetAttribute(L"IDH"), L"HB-128");
    const CXMLItem* drawer = FindItemByAttribute(doors, L"ID", L"LINEA-K");
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->GetAttribute(L"K"), L"kDrawer");
    EXPECT_EQ(result.Group(L"_1_OU")->GetAttribute(L"Material"), L"CARC-GREY");
    EXPECT_EQ(result.Group(L"_D_D1")->GetAttribute(L"Material"), L"SHAKER-CREAM");
}

TEST_F(ModelsExport, WithoutAModelsCategoryTheLastChoicesComeBack)
{
    CString table = kTable;
    ASSERT_TRUE(Run(table,
                    [](CDialogDriver& d)
                    {
                        ChooseDoorsHandleAndCarcase(d);
                        EXPECT_TRUE(d.Click(IDOK));
                    }));
    CString plain = LR"(<Root><TabVar Kind="kDoor" Name="Door"/></Root>)";
    EXPECT_FALSE(Run(plain,
                     [](CDialogDriver& d)
                     {
                         EXPECT_EQ(ListText(d, kModels), L"Shaker (framed)");
                         EXPECT_EQ(ListText(d, kVariants), L"Cream");
                         EXPECT_EQ(d.GetText(kDoorKinds), L"Drawer front");
                         EXPECT_EQ(d.GetText(kDoors), L"Linea drawer front");
                         EXPECT_EQ(d.GetText(kHandles), L"Bar handle 128 mm");
                         EXPECT_EQ(d.GetText(kCarcases), L"Grey carcass");
                         d.Key(VK_ESCAPE);
                     }));
    EXPECT_EQ(plain, LR"(<Root><TabVar Kind="kDoor" Name="Door"/></Root>)");
}
