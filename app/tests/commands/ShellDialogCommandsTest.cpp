// The view's dialog commands on a scene without engine devices: the lights loop reopens on the
// moved light and ends on Escape or Return; layer clicks and colour changes mark the project
// modified.
#include "../VellicorDialogTestSupport.h"
#include "Dlg2DColors.h"
#include "EditingHost.h"
#include "ProjectScene.h"
#include "ShellDialogCommands.h"
#include "VellicorResourceIds.h"
#include "colors/ColorTable2D.h"
#include "ui/ModalDriver.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

namespace
{
// A host that only counts what the commands ask of it.
class CCountingHost : public IEditingHost
{
public:
    // Registers itself as the editing host for as long as it lives, so a test needs one in scope
    // before it runs a command, and each new one counts from zero.
    CCountingHost() { SetEditingHost(this); }
    ~CCountingHost() override { SetEditingHost(nullptr); }
    int modified = 0;
    // Null unless a test sets it; the colours test does, to have a window that can be repainted.
    CWnd* mainWindow = nullptr;
    CViewManager* GetViewManager() override { return nullptr; }
    CArchitecture* GetArchitecture() override { return nullptr; }
    CPlanEditor* GetPlanEditor() override { return nullptr; }
    CXMLDataList* GetLightsList() override { return nullptr; }
    IPillarInsertion* GetPillarInsertion() override { return nullptr; }
    double GetSpeedFactor() const override { return 1; }
    void SetLighting(bool, bool) override {}
    void SetLightingFlags(bool, bool) override {}
    CString TakePendingFile() override { return CString(); }
    bool HasDocument() const override { return true; }
    bool OpenProject(const CString&) override { return false; }
    bool IsProjectLoading() const override { return false; }
    void SetDocumentModified() override { ++modified; }
    bool RunWizardImport(bool) override { return false; }
    void SetPrintKind(int) override {}
    CWnd* GetMainWindow() override { return mainWindow; }
    CWnd* GetActiveView() override { return nullptr; }
    bool BeginToolCommand() override { return false; }
    void EndToolCommand() override {}
    void HideFlyouts() override {}
    bool AreToolsEnabled() const override { return true; }
    void SwitchTo3D() override {}
};

// Presses and releases at the middle of the cell, so the click goes through the grid's own mouse
// handling. A failed ASSERT leaves only this helper; the caller carries on.
void ClickCell(CGridCtrl& grid, int row, int col)
{
    CRect rect;
    ASSERT_TRUE(grid.GetCellRect(row, col, &rect));
    AfxSimulateMouse(grid, WM_LBUTTONDOWN, rect.CenterPoint(), MK_LBUTTON);
    AfxSimulateMouse(grid, WM_LBUTTONUP, rect.CenterPoint());
}

// A main window that counts its paints.
class CPaintCountingWindow : public CWnd
{
public:
    void OnPaint() override
    {
        CWnd::OnPaint();
        ++paints;
    }
    int paints = 0;
};

// Null when the open dialog is not the lights dialog, so callers assert on it before use.
CDlgLights* RunningLights(CDialogDriver& d)
{
    return dynamic_cast<CDlgLights*>(&d.Dialog());
}

// An internal light and two the user sees.
void LoadLights(CXMLFileGenericNew& document, CProjectScene& scene)
{
    ASSERT_TRUE(document.LoadFromString(LR"(<Lights>
  <L Name="Sky" bInternal="1" bUse="1" Intensity="0.1"/>
  <L Name="Ceiling" bUse="1" Intensity="0.16"/>
  <L Name="Counter" bUse="1" Intensity="0.08"/>
</Lights>)"));
    // The list belongs to the document, so the document has to outlive the scene's use of it.
    scene.lights = document.FindRoot()->FindChildList(L"L");
}

// The first opening moves the counter light.
void MoveCounterLight(CDialogDriver& d)
{
    CDlgLights* dialog = RunningLights(d);
    ASSERT_NE(dialog, nullptr);
    // The click puts the focus on row 2, which the reopened dialog is expected to show again.
    ClickCell(dialog->m_Grid, 2, 1);
    d.Click(IDC_LIGHT_MOVE);
}
} // namespace

TEST_F(VellicorDialogTest, LightsCommandReopensOnTheMovedLightUntilEscapeOrReturn)
{
    // Return at once on the reopened dialog, whose first control (the move button) has the
    // focus, is OK: it must not ask for another move.
    const struct
    {
        UINT closingKey;
        bool switchFirst;
        // The move counts once, and switching the light off once more: 1 + 1 = 2 for Escape, and 1
        // for Return, which closes without a switch.
        int modified;
    } cases[] = {{VK_ESCAPE, true, 2}, {VK_RETURN, false, 1}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.closingKey == VK_ESCAPE ? "Escape" : "Return");
        CCountingHost host;
        CXMLFileGenericNew lightsDocument;
        CProjectScene scene;
        ASSERT_NO_FATAL_FAILURE(LoadLights(lightsDocument, scene));
        // Hands out a copy of the scene, but its lights pointer still leads to the same list,
        // which is read after the run.
        CShellDialogCommands commands([&] { return scene; });
        CModalDrivers drivers;
        // Drivers serve the openings in the order they were added: the move, the reopened dialog,
        // then a guard for an opening that must not happen.
        drivers.Add(MoveCounterLight);
        drivers.Add(
            [&c](CDialogDriver& d)
            {
                CDlgLights* dialog = RunningLights(d);
                ASSERT_NE(dialog, nullptr);
                EXPECT_EQ(dialog->m_Grid.GetFocusCell().row, 2) << "the moved light is selected";
                if (c.switchFirst)
                    ClickCell(dialog->m_Grid, 2, 0); // switched off: a change of the project
                d.Key(c.closingKey);
            });
        drivers.Add(
            [](CDialogDriver& d)
            {
                ADD_FAILURE() << "the loop went on: the light is moved again";
                // Closes the unexpected dialog, so that a failure ends the loop instead of leaving
                // the test waiting.
                d.Key(VK_ESCAPE);
            });
        commands.RunLights();
        // The one left is the guard, so the dialog opened exactly twice.
        EXPECT_EQ(drivers.GetPending(), 1);
        EXPECT_EQ(host.modified, c.modified) << "the move and any switch";
        // The first item is the internal Sky light, which must keep its intensity.
        EXPECT_EQ(scene.lights->GetFirstItem()->GetAttribute(L"Intensity"), L"0.1");
    }
}

TEST_F(VellicorDialogTest, LayersAndColoursCommandsMarkTheProjectModified)
{
    ASSERT_TRUE(theLabels.LoadFromString(
        LR"(<XLabels><Group ID="OnOffLabels"><Label ID="IDS_WALLS" ENU="Walls"/></Group></XLabels>)"));
    CacheLabelGroups();
    CCountingHost host;
    CXMLDataList onOff;
    CProjectScene scene;
    scene.onOff = &onOff;
    CShellDialogCommands commands([&] { return scene; });
    {
        CModalDrivers drivers;
        drivers.Add(
            [](CDialogDriver& d)
            {
                auto* grid = dynamic_cast<CGridCtrl*>(d.Dialog().GetDlgItem(IDC_GRID));
                ASSERT_NE(grid, nullptr);
                ClickCell(*grid, 0, 0);
                d.Click(IDOK);
            });
        commands.RunLayers();
    }
    // One click gives one change, and the hidden layer one item in the list.
    EXPECT_EQ(host.modified, 1);
    EXPECT_EQ(onOff.GetCount(), 1);

    // The table is shared by reference, so what is loaded here has to be cleared at the end of the
    // test.
    CXMLFileGenericNew& table = Get2DColorTable();
    ASSERT_TRUE(table.LoadFromString(L"<Root><C ID=\"ID_BASE\" Name=\"Base\" Color=\"255,1,2,3\"/></Root>"));
    // A static outlasts the dialogs, so the test fixes its starting value.
    CDlg2DColors::s_bColorsOff = false;
    {
        CModalDrivers drivers;
        drivers.Add(
            [](CDialogDriver& d)
            {
                d.Click(IDC_CHECK_NO_APPLY);
                d.Click(IDC_CHECK_NO_APPLY);
                d.Click(IDOK);
            });
        commands.Edit2DColors();
    }
    // One from the layers and two from the colours, where the box was clicked there and back: 1 +
    // 2 = 3.
    EXPECT_EQ(host.modified, 3);
    table.Clear();
}

TEST_F(VellicorDialogTest, ColoursCommandDrawsThePlanAgainWithTheNewColours)
{
    // The plan last drawn holds the old colours: a paint asked only because the dialog went
    // would show that frame again.
    CCountingHost host;
    CWnd main;
    ASSERT_TRUE(main.CreateEx(0, L"", L"Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                              CRect(40, 40, 440, 340), nullptr, 0));
    CPaintCountingWindow plan; // where the view draws
    ASSERT_TRUE(plan.Create(L"", L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &main, 2));
    // The plan is a child of this window, so a redraw started here has to reach the children.
    host.mainWindow = &main;
    // Lets the first paints happen now, so they are not counted later as the redraw.
    AfxPumpMessages();
    CXMLFileGenericNew& table = Get2DColorTable();
    ASSERT_TRUE(table.LoadFromString(L"<Root><C ID=\"ID_BASE\" Name=\"Base\" Color=\"255,1,2,3\"/></Root>"));
    CProjectScene scene;
    CShellDialogCommands commands([&] { return scene; });
    int paintsWhileShown = -1;
    {
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                // Read while the dialog is still up, so only paints that come after this point can
                // raise the count above it.
                paintsWhileShown = plan.paints;
                d.Click(IDOK);
            });
        commands.Edit2DColors();
    }
    EXPECT_GT(plan.paints, paintsWhileShown);
    table.Clear();
    main.DestroyWindow();
}
