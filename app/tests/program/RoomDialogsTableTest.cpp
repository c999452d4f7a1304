// Every control of the room's dialogs that sets a stored property, one row each: the control set
// to a value other than its own, OK; the room's values live must be the values after a save and
// an open, and the dialog opened again must show the value set. OK with nothing changed must
// leave the saved file byte for byte as it was. The rows run on the sample room (seven walls, two
// doors, two windows, a pillar), its floor and walls first given library materials through the
// same dialog, with the program's own dialogs and tools that pick and place without the mouse.
#include "RoomRoundTrip.h"

#include "Startup.h"
#include "arch/ArchDoorWindow.h"
#include "arch/ArchPillar.h"
#include "arch/Architecture.h"
#include "arch/Floor.h"
#include "arch/Wall.h"
#include "arch/Wall2D.h"
#include "registry/Registry.h"
#include "text/NumberText.h"
#include "tiles/Tile.h"
#include "ui/Controls.h"
#include "ui/ListCtrl.h"
#include "ui/ModalDriver.h"
#include "ui/TabCtrl.h"
#include "view/ViewManager.h"

#include <algorithm>
#include <iterator>

using namespace roundtrip;

namespace room_table
{
// Control ids as the user meets them.
enum : int
{
    kAngle = 1318,
    kMeasures = 1314,
    kDoorWidth = 1023,
    kWindowWidth = 1012,
    kOpeningHeight = 1138,
    kElevation = 1072,
    kModels = 206,
    kPicture = 1042,
    kPictureList = 1001,
};

// What the material dialog shows: the tab, the material selected, the angle and the tile size.
struct SMaterialShown
{
    CString kind, material, angle, measures;
};

CString SelectedText(CListCtrl& list)
{
    const int selected = list.GetNextItem(-1, LVNI_SELECTED);
    return selected < 0 ? CString(L"(none)") : list.GetItemText(selected, 0);
}

SMaterialShown ReadMaterialDialog(CDialogDriver& d)
{
    SMaterialShown shown;
    auto* kinds = dynamic_cast<CTabCtrl*>(d.Dialog().GetDlgItem(kMaterialKinds));
    auto* list = dynamic_cast<CListCtrl*>(d.Dialog().GetDlgItem(kMaterialList));
    if (!kinds || !list)
        return shown;
    shown.kind = kinds->GetItemText(kinds->GetCurSel());
    shown.material = SelectedText(*list);
    shown.angle = d.GetText(kAngle);
    shown.measures = ComboText(d, kMeasures);
    return shown;
}

// One control of the material dialog: how it is set (given what the dialog shows first) and
// what the dialog must show after; the part of the shown values it governs.
struct SMaterialControl
{
    const char* name;
    std::function<void(CDialogDriver&, const SMaterialShown& before, SMaterialShown& set)> set;
    CString SMaterialShown::*shown;
};

const std::vector<SMaterialControl>& MaterialControls()
{
    static const std::vector<SMaterialControl> controls = {
        {"material",
         [](CDialogDriver& d, const SMaterialShown& before, SMaterialShown& set)
         {
             // Another material of the surface's own kind.
             auto* list = dynamic_cast<CListCtrl*>(d.Dialog().GetDlgItem(kMaterialList));
             for (int i = 0; list && i < list->GetItemCount(); ++i)
                 if (list->GetItemText(i, 0) != before.material)
                 {
                     set.material = list->GetItemText(i, 0);
                     AfxClickListItem(*list, i);
                     return;
                 }
         },
         &SMaterialShown::material},
        {"angle",
         [](CDialogDriver& d, const SMaterialShown&, SMaterialShown& set)
         {
             set.angle = L"45";
             d.SetText(kAngle, L"45");
         },
         &SMaterialShown::angle},
        {"tile measures",
         [](CDialogDriver& d, const SMaterialShown&, SMaterialShown& set)
         {
             auto* combo = dynamic_cast<CComboBox*>(d.Dialog().GetDlgItem(kMeasures));
             if (!combo || combo->GetCount() < 2)
                 return;
             d.Select(kMeasures, (combo->GetCurSel() + 1) % combo->GetCount());
             set.measures = ComboText(d, kMeasures);
         },
         &SMaterialShown::measures},
    };
    return controls;
}

// The door and window dialog's controls.
struct SOpeningShown
{
    CString width, height, elevation, model;
};

SOpeningShown ReadOpeningDialog(CDialogDriver& d, bool window)
{
    SOpeningShown shown;
    shown.width = d.GetText(window ? kWindowWidth : kDoorWidth);
    shown.height = d.GetText(kOpeningHeight);
    if (window)
        shown.elevation = d.GetText(kElevation);
    shown.model = ComboText(d, kModels);
    return shown;
}

struct SOpeningControl
{
    const char* name;
    bool windowOnly;
    std::function<void(CDialogDriver&, bool window, SOpeningShown& set)> set;
    CString SOpeningShown::*shown;
    // The dialog the control opens, when it opens one.
    ModalDriver opens = nullptr;
};

const std::vector<SOpeningControl>& OpeningControls()
{
    static const std::vector<SOpeningControl> controls = {
        {"width", false,
         [](CDialogDriver& d, bool window, SOpeningShown& set)
         {
             set.width = L"90";
             d.SetText(window ? kWindowWidth : kDoorWidth, L"90");
         },
         &SOpeningShown::width},
        {"height", false,
         [](CDialogDriver& d, bool window, SOpeningShown& set)
         {
             // Within the wall's height over the window's sill.
             set.height = window ? L"110" : L"190";
             d.SetText(kOpeningHeight, set.height.Str().c_str());
         },
         &SOpeningShown::height},
        {"elevation", true,
         [](CDialogDriver& d, bool, SOpeningShown& set)
         {
             set.elevation = L"95";
             d.SetText(kElevation, L"95");
         },
         &SOpeningShown::elevation},
        {"model", false,
         [](CDialogDriver& d, bool, SOpeningShown& set)
         {
             auto* combo = dynamic_cast<CComboBox*>(d.Dialog().GetDlgItem(kModels));
             if (!combo || combo->GetCount() < 2)
                 return;
             d.Select(kModels, (combo->GetCurSel() + 1) % combo->GetCount());
             set.model = ComboText(d, kModels);
         },
         &SOpeningShown::model},
        // The model's picture opens the models' pictures: another one chosen there.
        {"picture", false,
         [](CDialogDriver& d, bool, SOpeningShown& set)
         {
             d.Click(kPicture);
             set.model = ComboText(d, kModels);
         },
         &SOpeningShown::model,
         [](CDialogDriver& d)
         {
             auto* list = dynamic_cast<CListCtrl*>(d.Dialog().GetDlgItem(kPictureList));
             const int selected = list ? list->GetNextItem(-1, LVNI_SELECTED) : -1;
             if (list && list->GetItemCount() > 1)
                 AfxClickListItem(*list, selected == 0 ? 1 : 0);
             d.Click(IDOK);
         }},
    };
    return controls;
}

// What the room keeps of an opening.
CString OpeningValues(const CArchDoorWindow* opening)
{
    if (!opening)
        return L"(none)";
    const double elevation = opening->m_Points.GetSize() > 0 ? opening->m_Points[0].Y : -1;
    return Number(opening->m_dWidth) + L" x " + Number(opening->m_dHeight) + L" at " +
           Number(elevation) + L" | " + opening->m_strBlockName + L" | " + opening->m_strDWName +
           L" | " + opening->m_strTexture;
}

class RoomDialogsTableTest : public CRoomRoundTrip
{
protected:

    // The sample room with the floor in "Grey tiles" and every wall and the pillar in "White
    // paint", both chosen in the material dialog; saved as the rows' start.
    void MakeStartProject()
    {
        ASSERT_TRUE(App().OpenProject(ProjectPath("Sample room.vlp")));
        RunMaterial(ESurface::kFloor, [](CDialogDriver& d) { EXPECT_TRUE(ClickMaterial(d, L"Grey tiles")); });
        RunMaterial(ESurface::kAllWalls, [](CDialogDriver& d) { EXPECT_TRUE(ClickMaterial(d, L"White paint")); });
        ASSERT_NE(Room().m_pFloor, nullptr);
        ASSERT_NE(Room().m_pFloor->m_strTexture.Find(L"floor_grey"), -1);
        Save("start.vlp");
        m_Start = m_Folder / "start.vlp";
    }

    SMaterialShown ShownMaterial(ESurface surface)
    {
        SMaterialShown shown;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                shown = ReadMaterialDialog(d);
                d.Click(IDCANCEL);
            });
        if (surface == ESurface::kFloor)
            Room().ChangeFloorMaterial();
        else
            Room().ChangeWallMaterial();
        return shown;
    }

    // The first door or window of the first wall that has one, by the wall's place in the list
    // (an edited opening keeps its place: the sample's window wall holds two).
    CArchDoorWindow* Opening(bool window)
    {
        for (CWall* wall : WallsOf(Room(), false))
        {
            CObList& list = window ? wall->m_Windows : wall->m_Doors;
            if (!list.IsEmpty())
                return static_cast<CArchDoorWindow*>(list.GetHead());
        }
        return nullptr;
    }
    // The opening's edit command with its dialog driven by the step, then OK (or Cancel); a
    // dialog the step opens is driven by the one given.
    void RunEdit(CArchDoorWindow* opening, const std::function<void(CDialogDriver&)>& step,
                 bool ok = true, const ModalDriver& opened = nullptr)
    {
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                step(d);
                d.Click(ok ? IDOK : IDCANCEL);
            });
        if (opened)
            drivers.Add(opened);
        Room().EditOpening(opening ? opening->GetTile(2) : nullptr);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
    }

    // The program's language, the libraries' with it, as a start with it in the settings sets
    // them.
    void Speak(const wchar_t* language)
    {
        RegWriteString(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Tarnwick\\Vellicor\\D2.0", L"Country",
                       language);
        ReadSettingsAndSetUpLibraries();
    }

    apptest::fs::path m_Start;
};
} // namespace room_table

using room_table::RoomDialogsTableTest;
using namespace room_table;

TEST_F(RoomDialogsTableTest, EveryControlOfTheMaterialAndOpeningDialogsIsKeptAndShownAgain)
{
    MakeStartProject();
    CRowJudge judge({});
    for (ESurface surface : {ESurface::kFloor, ESurface::kAllWalls, ESurface::kOneWall, ESurface::kPillar})
        for (const SMaterialControl& control : MaterialControls())
        {
            const std::string name =
                std::string("material dialog, ") + SurfaceName(surface) + ": " + control.name;
            judge.Row(name,
                      [&]
                      {
                          judge.Check(Open(m_Start), "the start project opens");
                          const CString before = SurfaceOf(Room(), surface);
                          SMaterialShown set;
                          RunMaterial(surface,
                                      [&](CDialogDriver& d)
                                      {
                                          const SMaterialShown first = ReadMaterialDialog(d);
                                          set = first;
                                          control.set(d, first, set);
                                      });
                          const CString live = SurfaceOf(Room(), surface);
                          judge.Check(live != before, "the control changed nothing: " + ToUtf8(live.Str()));
                          Reopen();
                          judge.Same(live, SurfaceOf(Room(), surface), "reopened against live");
                          // The dialog opens on the first wall's record: a pillar's own values
                          // are seen in the room, not in the dialog.
                          if (surface != ESurface::kPillar)
                              judge.Same(set.*control.shown, ShownMaterial(surface).*control.shown,
                                         "the control shown again");
                      });
        }

    for (bool window : {false, true})
        for (const SOpeningControl& control : OpeningControls())
        {
            if (control.windowOnly && !window)
                continue;
            const std::string name =
                std::string(window ? "window dialog: " : "door dialog: ") + control.name;
            judge.Row(name,
                      [&]
                      {
                          judge.Check(Open(m_Start), "the start project opens");
                          const CString before = OpeningValues(Opening(window));
                          SOpeningShown set;
                          RunEdit(Opening(window),
                                  [&](CDialogDriver& d)
                                  {
                                      set = ReadOpeningDialog(d, window);
                                      control.set(d, window, set);
                                  },
                                  true, control.opens);
                          const CString live = OpeningValues(Opening(window));
                          judge.Check(live != before, "the control changed nothing: " + ToUtf8(live.Str()));
                          Reopen();
                          judge.Same(live, OpeningValues(Opening(window)), "reopened against live");
                          SOpeningShown shown;
                          RunEdit(Opening(window),
                                  [&](CDialogDriver& d) { shown = ReadOpeningDialog(d, window); },
                                  false);
                          judge.Same(set.*control.shown, shown.*control.shown, "the control shown again");
                      });
        }
}

// OK with nothing changed: the room is as it was, and so is every byte of its saved file. The
// wall material dialog opens on the first wall's material before a wall is picked, so OK
// without a change keeps a wall as it was only for that wall; one wall alone gets no bump map
// by design, so its row starts from the wall given its material alone (a wall given its
// material with all the walls loses its bump path at the first OK on it alone). A door or
// window named in the other language, or not named, is left as it is too, and the project is
// not marked modified.
TEST_F(RoomDialogsTableTest, OKWithoutAChangeLeavesTheSavedFileAsItWas)
{
    MakeStartProject();
    const auto alone = [&](ESurface surface)
    { RunMaterial(surface, [](CDialogDriver& d) { EXPECT_TRUE(ClickMaterial(d, L"Brick")); }); };
    CRowJudge judge({});
    struct SCommand
    {
        std::string name;
        std::function<void()> prepare, run;
    };
    // An opening as a program running in another language placed it (its type's name in that
    // language), or as the room wizard wrote it before it named its openings (no name); the
    // program then runs in the language given.
    enum class EPlaced
    {
        kInSpanish,
        kInEnglish,
        kWithoutAName,
    };
    CString shown;
    const auto placed = [&](bool window, EPlaced how, const wchar_t* language)
    {
        struct SNames
        {
            const wchar_t *english, *spanish;
        };
        static const SNames kNames[] = {{L"Single door", L"Puerta sencilla"},
                                        {L"Double door", L"Puerta doble"},
                                        {L"Glazed door", L"Puerta acristalada"},
                                        {L"Casement window", L"Ventana abatible"},
                                        {L"Tilt and turn window", L"Ventana oscilobatiente"}};
        CArchDoorWindow* opening = Opening(window);
        const SNames* names = opening ? std::find_if(std::begin(kNames), std::end(kNames),
                                                     [&](const SNames& n)
                                                     { return opening->m_strDWName == n.english; })
                                      : std::end(kNames);
        judge.Check(names != std::end(kNames), "the opening is named in English");
        if (names == std::end(kNames))
            return;
        opening->m_strDWName = how == EPlaced::kInSpanish  ? names->spanish
                               : how == EPlaced::kInEnglish ? names->english
                                                            : L"";
        Speak(language);
        shown = CString(language) == L"ESP" ? names->spanish : names->english;
    };
    // OK on the dialog as it opened, on the opening's type in the program's language: the
    // project is not marked modified either.
    const auto editUnchanged = [&](bool window)
    {
        RunEdit(Opening(window),
                [&](CDialogDriver& d)
                { judge.Same(shown, ComboText(d, room_table::kModels), "the type the dialog opens on"); });
        judge.Check(!App().GetDocument()->IsModified(), "the project is marked modified");
    };
    const std::vector<SCommand> commands = {
        {"floor material", [] {}, [&] { RunMaterial(ESurface::kFloor, [](CDialogDriver&) {}); }},
        {"wall material, all walls", [] {},
         [&] { RunMaterial(ESurface::kAllWalls, [](CDialogDriver&) {}); }},
        {"wall material, one wall", [&] { alone(ESurface::kOneWall); },
         [&] { RunMaterial(ESurface::kOneWall, [](CDialogDriver&) {}); }},
        {"door edit", [] {}, [&] { RunEdit(Opening(false), [](CDialogDriver&) {}); }},
        {"window edit", [] {}, [&] { RunEdit(Opening(true), [](CDialogDriver&) {}); }},
        {"door edit, placed in Spanish", [&] { placed(false, EPlaced::kInSpanish, L"ENU"); },
         [&] { editUnchanged(false); }},
        {"window edit, placed in Spanish", [&] { placed(true, EPlaced::kInSpanish, L"ENU"); },
         [&] { editUnchanged(true); }},
        {"door edit in Spanish, placed in English",
         [&] { placed(false, EPlaced::kInEnglish, L"ESP"); }, [&] { editUnchanged(false); }},
        {"window edit in Spanish, placed in English",
         [&] { placed(true, EPlaced::kInEnglish, L"ESP"); }, [&] { editUnchanged(true); }},
        {"door edit, placed without a name",
         [&] { placed(false, EPlaced::kWithoutAName, L"ENU"); }, [&] { editUnchanged(false); }},
        {"window edit, placed without a name",
         [&] { placed(true, EPlaced::kWithoutAName, L"ENU"); }, [&] { editUnchanged(true); }},
    };
    for (const SCommand& command : commands)
        judge.Row(command.name + ", OK unchanged",
                  [&]
                  {
                      Speak(L"ENU");
                      judge.Check(Open(m_Start), "the start project opens");
                      command.prepare();
                      const std::string before = Save("before.vlp");
                      judge.Check(Open(m_Folder / "before.vlp"), "the project opens again");
                      command.run();
                      judge.SameBytes(before, Save("after.vlp"), "the saved file");
                  });
}
