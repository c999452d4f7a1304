// Every control of the project's own dialogs that sets a stored property (lights, 2D colours,
// layers, saved views, the pillar's sizes), one row each: the control set to a value other than
// its own, OK; the project marked modified, its values live the values after a save and an
// open, and the dialog opened again showing the value set. OK with nothing changed leaves the
// saved file byte for byte as it was. The rows run on the sample room (two lights, two views,
// the layer of the dimensions hidden, its 2D colours) through the program's commands.
#include "RoundTripRows.h"

#include "Dlg2DColors.h"
#include "DlgLights.h"
#include "DlgOnOff.h"
#include "DlgViews.h"
#include "PillarInsertion.h"
#include "ShellDialogs.h"
#include "VellicorResourceIds.h"
#include "arch/ArchPillar.h"
#include "arch/Architecture.h"
#include "colors/ColorTable2D.h"
#include "services/MessageRecorder.h"
#include "text/NumberText.h"
#include "ui/ColorDialog.h"
#include "ui/Controls.h"
#include "ui/GridCtrl.h"
#include "ui/ModalDriver.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <tuple>

using namespace roundtrip;

namespace project_table
{
// The attributes of each item of a list that the project keeps, one line an item.
CString ListValues(const CXMLDataList* list, const std::vector<const wchar_t*>& attributes)
{
    CString values;
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* item = list->GetNext(pos);
        for (const wchar_t* attribute : attributes)
            values += CString(attribute) + L"=" + item->GetAttribute(attribute) + L" ";
        values += L"; ";
    }
    return values;
}

void ClickCell(CGridCtrl& grid, int row, int col)
{
    CRect rect;
    if (!grid.GetCellRect(row, col, &rect))
        return;
    AfxSimulateMouse(grid, WM_LBUTTONDOWN, rect.CenterPoint(), MK_LBUTTON);
    AfxSimulateMouse(grid, WM_LBUTTONUP, rect.CenterPoint());
}

CString Image(const CGridCtrl& grid, int row, int col)
{
    return NumberToString(grid.GetItemImage(row, col));
}

// The first light's row in the lights grid (under its header row).
constexpr int kLightRow = 1;

// One control of a dialog: it is set through the dialog's driver; what the dialog shows of it is
// read by another, and must be what it showed once set, or the value given.
struct SControl
{
    std::string name;
    ModalDriver set;
    std::function<CString(CDialogDriver&)> shown;
    CString expected = CString();
};

template <class Dialog> Dialog& Running(CDialogDriver& d)
{
    return dynamic_cast<Dialog&>(d.Dialog());
}

CGridCtrl& Grid(CDialogDriver& d)
{
    return *dynamic_cast<CGridCtrl*>(d.Dialog().GetDlgItem(IDC_GRID));
}

std::vector<SControl> LightControls()
{
    const auto percent = [](CDialogDriver& d) { return Grid(d).GetItemText(kLightRow, 2); };
    return {
        {"bulb", [](CDialogDriver& d) { ClickCell(Grid(d), kLightRow, 0); },
         [](CDialogDriver& d) { return Image(Grid(d), kLightRow, 0); }},
        {"intensity", [](CDialogDriver& d)
         { Running<CDlgLights>(d).m_Grid.OnEndEditCell(kLightRow, 2, L"40", 0); },
         percent},
        {"elevation", [](CDialogDriver& d)
         { Running<CDlgLights>(d).m_Grid.OnEndEditCell(kLightRow, 3, L"210cm", 0); },
         [](CDialogDriver& d) { return Grid(d).GetItemText(kLightRow, 3); }},
        {"slider",
         [](CDialogDriver& d)
         {
             CDlgLights& dialog = Running<CDlgLights>(d);
             ClickCell(dialog.m_Grid, kLightRow, 1);
             AfxSimulateKey(dialog.m_Slider, dialog.m_Slider.GetPos() < 100 ? VK_END : VK_HOME);
         },
         percent},
    };
}

// What the dialog shows of a colour: the swatch of the first class.
CString Swatch(CDialogDriver& d)
{
    auto* swatch = dynamic_cast<CGridBtnColorCell*>(Grid(d).GetCell(0, 1));
    return swatch ? NumberToString(static_cast<double>(swatch->m_crColor)) : CString(L"(none)");
}

std::vector<SControl> ColourControls()
{
    return {
        {"colour", [](CDialogDriver& d) { ClickCell(Grid(d), 0, 1); }, Swatch},
        {"not apply 2D colours", [](CDialogDriver& d) { d.Click(IDC_CHECK_NO_APPLY); },
         [](CDialogDriver& d)
         {
             auto* check = dynamic_cast<CButton*>(d.Dialog().GetDlgItem(IDC_CHECK_NO_APPLY));
             return check ? NumberToString(check->GetCheck()) : CString(L"(none)");
         }},
    };
}

class ProjectDialogsTableTest : public CProjectRoundTrip
{
protected:
    void SetUp() override
    {
        CProjectRoundTrip::SetUp();
        if (HasFatalFailure())
            return;
        m_Start = m_Folder / "start.vlp";
        ASSERT_TRUE(App().OpenProject(ProjectPath("Sample room.vlp")));
        Save("start.vlp");
    }
    void TearDown() override
    {
        // The check of the colours is the program's, not the project's: a start forgets it.
        CDlg2DColors::s_bColorsOff = false;
        CProjectRoundTrip::TearDown();
    }
    bool Modified() { return App().GetDocument()->IsModified(); }

    // Runs the command with the dialog driven by the step and closed with OK (the colour
    // chooser a step opens is given the red of "255,0,0"); false when no dialog came.
    bool RunDialog(const std::function<void()>& command, const ModalDriver& step)
    {
        bool shown = false;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                shown = true;
                step(d);
                if (d.Dialog().IsModalRunning())
                    d.Click(IDOK);
            });
        drivers.Add(
            [](CDialogDriver& d)
            {
                d.SetText(COLOR_RED, L"255");
                d.SetText(COLOR_GREEN, L"0");
                d.SetText(COLOR_BLUE, L"0");
                d.Click(IDOK);
            });
        command();
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        return shown;
    }
    CString Shown(const std::function<void()>& command, const std::function<CString(CDialogDriver&)>& read)
    {
        CString shown = L"(no dialog)";
        RunDialog(command, [&](CDialogDriver& d) { shown = read(d); });
        return shown;
    }

    // One row: the control set by the command's dialog, then the checks of the table; the
    // dialog shown again is the command's, or the one given.
    void ControlRow(CRowJudge& judge, const std::string& name, const std::function<void()>& command,
                    const SControl& control, const std::function<CString()>& values,
                    std::function<void()> showing = nullptr)
    {
        if (!showing)
            showing = command;
        judge.Row(name + ": " + control.name,
                  [&]
                  {
                      judge.Check(Open(m_Start), "the start project opens");
                      const CString before = values();
                      CString set;
                      judge.Check(RunDialog(command,
                                [&](CDialogDriver& d)
                                {
                                    control.set(d);
                                    set = control.expected.IsEmpty() ? control.shown(d)
                                                                     : control.expected;
                                }),
                                  "the dialog comes");
                      const CString live = values();
                      judge.Check(live != before, "the control changed nothing: " + ToUtf8(live.Str()));
                      judge.Check(Modified(), "the project is not marked modified");
                      // Opened after a new start, which forgets the colours' switch.
                      CDlg2DColors::s_bColorsOff = false;
                      Reopen();
                      judge.Same(live, values(), "reopened against live");
                      judge.Same(set, Shown(showing, control.shown), "the control shown again");
                  });
    }

    CProgramState& State() { return App().m_State; }
    apptest::fs::path m_Start;
};

CString LightsOf(CProgramState& state)
{
    return ListValues(&state.m_LightsList, {L"Name", L"bUse", L"Intensity", L"Elevation"});
}

CString ColoursOf(CProgramState&)
{
    CXMLItem* root = Get2DColorTable().FindRoot();
    return ListValues(root ? root->FindChildList(L"C") : nullptr, {L"ID", L"Color", L"OldColor"});
}

CString LayersOf(CProgramState& state)
{
    return ListValues(&state.m_OnOffList, {L"ID"});
}

CString ViewsOf(CProgramState& state)
{
    CString values;
    for (POSITION pos = state.m_ViewsList.GetHeadPosition(); pos;)
    {
        CXMLItem* view = state.m_ViewsList.GetNext(pos);
        values += view->GetAttribute(L"Name") + L" ";
        CXMLDataList* cameras = view->FindChildList(L"C");
        values += ListValues(cameras, {L"P", L"T", L"N", L"FOV"});
    }
    return values;
}

// The pillar insertion's dialog, the pillar placed where it is made.
class CPlacedPillar : public CPillarInsertion
{
public:
    using CPillarInsertion::CPillarInsertion;
    EToolResult PlacePillar(CArchPillar*, CArchPillar2D*) override { return EToolResult::kAccepted; }
};

CString LastPillarOf(CArchitecture& room)
{
    CArchPillar* last = nullptr;
    for (POSITION pos = room.m_Walls.GetHeadPosition(); pos;)
        if (auto* pillar = dynamic_cast<CArchPillar*>(static_cast<CWall*>(room.m_Walls.GetNext(pos))))
            last = pillar;
    if (!last)
        return L"(none)";
    return NumberToString(last->m_dWidth) + L" x " + NumberToString(last->m_dDepth) + L" x " +
           NumberToString(last->m_dHeight);
}
} // namespace project_table

using namespace project_table;

TEST_F(ProjectDialogsTableTest, EveryControlIsKeptThroughSaveAndOpenAndShownAgain)
{
    CRowJudge judge({});
    IShellDialogs& dialogs = *GetShellDialogs();
    const auto lights = [&] { dialogs.RunLights(); };
    for (const SControl& control : LightControls())
        ControlRow(judge, "lights dialog", lights, control, [&] { return LightsOf(State()); });
    const auto colours = [&] { dialogs.Edit2DColors(); };
    for (const SControl& control : ColourControls())
        ControlRow(judge, "2D colours dialog", colours, control, [&] { return ColoursOf(State()); });

    // Every layer of the list, each switched by a click on its name.
    const auto layers = [&] { dialogs.RunLayers(); };
    int rows = 0;
    Shown(layers, [&](CDialogDriver& d) { return NumberToString(rows = Grid(d).GetRowCount()); });
    EXPECT_GT(rows, 5);
    for (int row = 0; row < rows; ++row)
    {
        CString layer;
        Shown(layers, [&](CDialogDriver& d) { return layer = Grid(d).GetItemText(row, 1); });
        ControlRow(judge, "layers dialog", layers,
                   {ToUtf8(layer.Str()), [row](CDialogDriver& d) { ClickCell(Grid(d), row, 1); },
                    [row](CDialogDriver& d) { return Image(Grid(d), row, 0); }},
                   [&] { return LayersOf(State()); });
    }

    // The saved views: a name typed and saved, and a view deleted (chosen, then OK).
    const auto saveView = [&] { dialogs.SaveView(); };
    const auto chooseView = [&] { dialogs.ChooseView(); };
    const auto listed = [](CDialogDriver& d)
    {
        auto* list = dynamic_cast<CListBox*>(d.Dialog().GetDlgItem(IDC_VIEWS_LIST));
        CString names;
        for (int i = 0; list && i < list->GetCount(); ++i)
        {
            CString name;
            list->GetText(i, name);
            names += name + L"; ";
        }
        d.Click(IDCANCEL);
        return names;
    };
    // The list is sorted ("Door", "Window corner") and opens on its first view.
    ControlRow(judge, "save view dialog", saveView,
               {"name", [](CDialogDriver& d) { d.SetText(IDC_VIEWS_NAME, L"Sink"); }, listed,
                L"Door; Sink; Window corner; "},
               [&] { return ViewsOf(State()); }, chooseView);
    ControlRow(judge, "choose view dialog", chooseView,
               {"delete", [](CDialogDriver& d) { d.Click(IDC_VIEWS_DELETE); }, listed,
                L"Window corner; "},
               [&] { return ViewsOf(State()); }, chooseView);

    // The pillar's sizes, given to the pillar the insertion places.
    CPlacedPillar pillars(App().m_pMainWnd);
    CArchitecture& room = State().m_Architecture;
    const auto insert = [&] { room.InsertPillar(pillars); };
    for (const auto& [name, id, typed] : {std::tuple{"width", int(IDC_PILLAR_WIDTH), L"45"},
                                          std::tuple{"depth", int(IDC_PILLAR_DEPTH), L"35"},
                                          std::tuple{"height", int(IDC_PILLAR_HEIGHT), L"220"}})
    {
        const int field = id;
        const CString text = typed;
        judge.Row(std::string("pillar dialog: ") + name,
                  [&]
                  {
                      judge.Check(Open(m_Start), "the start project opens");
                      judge.Check(RunDialog(insert, [&](CDialogDriver& d)
                                            { d.SetText(field, text.Str().c_str()); }),
                                  "the dialog comes");
                      const CString live = LastPillarOf(room);
                      judge.Check(live.Find(text) >= 0, "the size typed is not the pillar's: " +
                                                            ToUtf8(live.Str()));
                      judge.Check(Modified(), "the project is not marked modified");
                      Reopen();
                      judge.Same(live, LastPillarOf(room), "reopened against live");
                  });
    }
}

// OK with nothing changed: every byte of the saved file as it was.
TEST_F(ProjectDialogsTableTest, OKWithoutAChangeLeavesTheSavedFileAsItWas)
{
    CRowJudge judge({});
    IShellDialogs& dialogs = *GetShellDialogs();
    const std::vector<std::pair<std::string, std::function<void()>>> commands = {
        {"lights dialog", [&] { dialogs.RunLights(); }},
        {"2D colours dialog", [&] { dialogs.Edit2DColors(); }},
        {"layers dialog", [&] { dialogs.RunLayers(); }},
        {"choose view dialog", [&] { dialogs.ChooseView(); }},
    };
    for (const auto& command : commands)
        judge.Row(command.first + ", OK unchanged",
                  [&]
                  {
                      judge.Check(Open(m_Start), "the start project opens");
                      const std::string before = Save("before.vlp");
                      judge.Check(RunDialog(command.second, [](CDialogDriver&) {}), "the dialog comes");
                      judge.SameBytes(before, Save("after.vlp"), "the saved file");
                  });
}

// A light switched off in the lights dialog, by its bulb, its slider or a percent of 0, comes
// back at the intensity it had when its bulb switches it on in the dialog opened again, in the
// same project and in the project saved and opened again. The sample room's ceiling light burns
// at "0.8".
TEST_F(ProjectDialogsTableTest, ALightSwitchedOffComesBackAtItsIntensity)
{
    IShellDialogs& dialogs = *GetShellDialogs();
    const auto lights = [&] { dialogs.RunLights(); };
    const auto ceiling = [&]
    {
        for (POSITION pos = State().m_LightsList.GetHeadPosition(); pos;)
        {
            const CXMLItem* light = State().m_LightsList.GetNext(pos);
            if (light->GetAttribute(L"Name") == L"Ceiling")
                return L"bUse=" + light->GetAttribute(L"bUse") + L" Intensity=" +
                       light->GetAttribute(L"Intensity");
        }
        return CString(L"(no ceiling light)");
    };
    const std::vector<std::pair<const char*, ModalDriver>> ways = {
        {"bulb", [](CDialogDriver& d) { ClickCell(Grid(d), kLightRow, 0); }},
        {"slider",
         [](CDialogDriver& d)
         {
             CDlgLights& dialog = Running<CDlgLights>(d);
             ClickCell(dialog.m_Grid, kLightRow, 1);
             AfxSimulateKey(dialog.m_Slider, VK_HOME);
         }},
        {"percent",
         [](CDialogDriver& d) { Running<CDlgLights>(d).m_Grid.OnEndEditCell(kLightRow, 2, L"0", 0); }},
    };
    // Opening the start again over a project changed: its question answered No.
    CMessageRecorder messages;
    for (const auto& [way, switchOff] : ways)
        for (bool reopen : {false, true})
        {
            SCOPED_TRACE(std::string(way) + (reopen ? ", reopened" : ", live"));
            ASSERT_TRUE(Open(m_Start));
            EXPECT_TRUE(RunDialog(lights, switchOff));
            EXPECT_EQ(ceiling(), CString(L"bUse=0 Intensity=0"));
            if (reopen)
                Reopen();
            EXPECT_TRUE(RunDialog(lights, [](CDialogDriver& d) { ClickCell(Grid(d), kLightRow, 0); }));
            EXPECT_EQ(ceiling(), CString(L"bUse=1 Intensity=0.8"));
        }
}
