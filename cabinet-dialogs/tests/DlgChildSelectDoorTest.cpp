// The door panel on the demo catalog Aldermoor in a host dialog: the doors offered by their
// "IC" bits, the stored model shown, a kind without item taking the first model and handle,
// Apply completing the copy and giving it to the table, and no Apply leaving the table as it
// was.
#include "AldermoorTableFixture.h"
#include "DlgChildSelectDoor.h"
#include "GalleryCheck.h"
#include "PanelIds.h"
#include "PanelHost.h"
#include "PanelTemplates.h"
#include "Resources.h"
#include "ui/ModalDriver.h"
#include "ui/Toolkit.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{
constexpr int kPlace = 1008;

class CHost : public CDialog
{
public:
    CHost()
    {
        InitModalIndirect(
            PanelHostTemplate(340, 170, {Placeholder(kPlace, 7, 7, 322, 140)}, 280, 150, 50));
    }
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        panel.CreateOverPlaceholder(kPlace, this, kPlace);
        return TRUE;
    }
    CDlgChildSelectDoor panel;
};

// A door and a drawer offered (bits 1 and 8), a glass door not (bit 2).
const wchar_t* const kDoors = LR"(<D>
  <I K="kDoor" Name="Door" IC="1"/>
  <I K="kDrawer" Name="Drawer" IC="8"/>
  <I K="kGlassDoor" Name="Glass door" IC="2"/>
</D>)";

class DoorPanel : public CAldermoorTableFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(AfxInitToolkit()) << "needs a display (run under scripts/with-display.sh)";
        CAldermoorTableFixture::SetUp();
        if (HasFatalFailure())
            return;
        AddPanelTemplates(m_module);
        m_previous = AfxSetResourceHandle(&m_module);
        m_tab = m_table.GetFirstTab();
        m_tab->SetAttribute(L"Path", L"Aldermoor");
        m_tab->SetAttribute(L"File", L"Aldermoor");
        m_table.SetTabCatalog(m_catalog, m_tab);
        ASSERT_TRUE(m_doorList.LoadFromString(kDoors));
        // The door has its stored model; a kind the cabinet no longer has is in use too.
        CXMLItem* doors = m_table.GetDoorsTabVar(m_tab);
        for (const auto& [kind, id, idh] :
             {std::tuple{L"kDoor", L"SHAKER-D", L"HB-192"}, std::tuple{L"kOld", L"X", L"Y"}})
        {
            CXMLItem* item = AddItemToList(m_table.CreateItem(L"I"), doors->GetChildList(L"I"));
            item->SetAttribute(L"K", kind);
            item->SetAttribute(L"ID", id);
            item->SetAttribute(L"IDH", idh);
            item->SetAttribute(L"bUse", L"1");
        }
    }
    void TearDown() override
    {
        AfxSetResourceHandle(m_previous);
        CAldermoorTableFixture::TearDown();
    }
    void Prepare(CDlgChildSelectDoor& panel)
    {
        panel.m_pCatalogs = &g_Catalogs;
        panel.m_pCatalog = m_catalog;
        panel.m_pDoorList = m_doorList.FindRoot()->FindChildList(L"I");
        panel.m_pTable = &m_table;
        panel.m_pTab = m_tab;
    }
    // "K:ID:IDH:bUse" of each item of the table's "Doors" TabVar.
    std::vector<CString> Doors()
    {
        std::vector<CString> shown;
        const CXMLDataList* items = m_table.GetDoorsTabVar(m_tab)->FindChildList(L"I");
        for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
        {
            const CXMLItem* item = items->GetNext(pos);
            shown.push_back(item->GetAttribute(L"K") + L":" + item->GetAttribute(L"ID") + L":" +
                            item->GetAttribute(L"IDH") + L":" + item->GetAttribute(L"bUse"));
        }
        return shown;
    }

    CResourceModule m_module{"DoorPanel"};
    CResourceModule* m_previous = nullptr;
    CXMLTabCabinet::CItemTab* m_tab = nullptr;
    CXMLFileGenericNew m_doorList;
};

using Strings = std::vector<CString>;

TEST_F(DoorPanel, ChoicesStayInTheCopyUntilApply)
{
    const Strings before = Doors();
    const CString indexBefore = g_Catalogs.GetXML();
    CHost host;
    Prepare(host.panel);
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            CDialogDriver user(host.panel);
            EXPECT_EQ(host.panel.m_listDoors.GetCount(), 2); // the glass door is not offered
            EXPECT_EQ(CXComboBox::GetItemAt(-1, &host.panel.m_comboModel)->GetAttribute(L"ID"),
                      L"SHAKER-D");
            EXPECT_EQ(CXComboBox::GetItemAt(-1, &host.panel.m_comboHandle)->GetAttribute(L"ID"),
                      L"HB-192");
            ASSERT_TRUE(user.Select(IDC_DOOR_MODEL, 0));
            ASSERT_TRUE(user.Select(IDC_DOOR_LIST, 1)); // the drawer
            d.Click(IDCANCEL);
        });
    host.DoModal();
    EXPECT_EQ(Doors(), before);
    EXPECT_EQ(g_Catalogs.GetXML(), indexBefore); // showing kinds adds no category to the index
}

TEST_F(DoorPanel, GalleryPictures)
{
    for (const char* language : {"ENU", "ESP"})
    {
        CHost host;
        Prepare(host.panel);
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                gallery::WritePicture(host.panel,
                                      std::string("Orvex_DlgChildSelectDoor_") + language);
                d.Click(IDCANCEL);
            });
        host.DoModal();
    }
}

TEST_F(DoorPanel, ApplyKeepsTheKindsInUseWithTheirModels)
{
    CHost host;
    Prepare(host.panel);
    CString drawerModel, drawerHandle;
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            CDialogDriver user(host.panel);
            ASSERT_TRUE(user.Select(IDC_DOOR_LIST, 1)); // the drawer: no item yet
            drawerModel = CXComboBox::GetItemAt(-1, &host.panel.m_comboModel)->GetAttribute(L"ID");
            drawerHandle =
                CXComboBox::GetItemAt(-1, &host.panel.m_comboHandle)->GetAttribute(L"ID");
            host.panel.Apply();
            d.Click(IDCANCEL);
        });
    host.DoModal();
    // Sorted lists: the drawer's first model; the door keeps its stored pair; the glass door,
    // not offered by its bits, still gets its kind's only model with that model's handle;
    // "kOld" is gone.
    EXPECT_EQ(drawerModel, L"LINEA-K");
    const Strings expected = {L"kDoor:SHAKER-D:HB-192:1",
                              L"kDrawer:" + drawerModel + L":" + drawerHandle + L":1",
                              L"kGlassDoor:LINEA-G:HK-30:1"};
    EXPECT_EQ(Doors(), expected);
}
} // namespace
