// The floor material command on the sample kitchen with the demo data folder, whose "Floors"
// kind holds its two floors inside a "DLMaterial" item: the dialog opens on "Floors" with the
// preferred floor selected and both floors listed; "Grey tiles" chosen there re-textures the
// floor, and the floor keeps it through a save and an open.
#include "AppTestFixture.h"
#include "DomoraDoc.h"
#include "DomoraFrameView.h"
#include "MainFrm.h"
#include "VellicorResources.h"
#include "ViewCommands.h"
#include "arch/Architecture.h"
#include "arch/Floor.h"
#include "ui/ListCtrl.h"
#include "ui/ModalDriver.h"
#include "ui/TabCtrl.h"

using namespace apptest;

namespace
{
enum : int
{
    kMaterials = 1311,
    kKinds = 1313,
    kOK = 1320,
};

std::vector<CString> Entries(CListCtrl& list)
{
    std::vector<CString> entries;
    for (int i = 0; i < list.GetItemCount(); ++i)
        entries.push_back(list.GetItemText(i, 0));
    return entries;
}
} // namespace

TEST_F(DomoraAppTest, TheFloorMaterialIsChosenAmongTheFloorsAndKeptThroughSaveAndOpen)
{
    CResourceModule* previous = AfxSetResourceHandle(&VellicorResourceModule());
    CDomoraApp& app = MakeApp(32, {L"Vellicor", ProjectPath("Sample kitchen.vlp")},
                              RUNTIME_CLASS(CMainFrame), RUNTIME_CLASS(CDomoraFrameView));
    ASSERT_TRUE(app.InitInstance());
    for (int i = 0; i < 20; ++i)
        AfxPumpMessages();
    CArchitecture& room = app.m_State.m_Architecture;
    ASSERT_NE(room.m_pFloor, nullptr);
    ASSERT_EQ(room.m_pFloor->m_strTexture.Find(L"floor_grey"), -1);

    bool shown = false;
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            shown = true;
            auto* kinds = dynamic_cast<CTabCtrl*>(d.Dialog().GetDlgItem(kKinds));
            auto* list = dynamic_cast<CListCtrl*>(d.Dialog().GetDlgItem(kMaterials));
            ASSERT_TRUE(kinds && list);
            // The preferred floor of the demo preferences is the oak.
            EXPECT_EQ(kinds->GetCurSel(), 1) << "the \"Floors\" tab";
            EXPECT_EQ(Entries(*list), (std::vector<CString>{L"Oak boards", L"Grey tiles"}));
            const int selected = list->GetNextItem(-1, LVNI_SELECTED);
            EXPECT_EQ(selected, 0) << "the oak boards";
            EXPECT_TRUE(AfxClickListItem(*list, 1));
            EXPECT_TRUE(d.Click(kOK));
        });
    app.m_pMainWnd->SendMessage(WM_COMMAND, MAKEWPARAM(ID_ARCH_FLOOR_MATERIAL, 0), 0);
    EXPECT_TRUE(shown);
    EXPECT_EQ(drivers.GetLeftOpen(), 0);
    // The library's picture folder and the material's picture.
    const CString grey = L"Lib/Arch/Material/High/floor_grey.jpg";
    EXPECT_EQ(room.m_pFloor->m_strTexture, grey);
    EXPECT_EQ(room.m_pFloor->m_Material.name, CString(L"FLOOR-TILE-GREY"));
    EXPECT_TRUE(app.GetDocument()->IsModified());

    const CString copy = CString((m_Folder / "floor.vlp").string());
    ASSERT_TRUE(app.GetDocument()->DoSave(copy));
    ASSERT_TRUE(app.OpenProject(ProjectPath("Sample room.vlp")));
    ASSERT_EQ(room.m_pFloor->m_strTexture.Find(L"floor_grey"), -1);
    ASSERT_TRUE(app.OpenProject(copy));
    ASSERT_NE(room.m_pFloor, nullptr);
    EXPECT_EQ(room.m_pFloor->m_strTexture, grey);
    CloseApp();
    AfxSetResourceHandle(previous);
}
