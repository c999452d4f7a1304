// Objects of every origin through every command that edits them, live and after a save and an
// open: doors and windows placed with the tools in the plan and in 3D, made by the room wizard,
// the sample room's own, and a wizard room saved before the wizard's openings named their block
// and model; units of the sample kitchen and of the wizard. Each row names its origin and its
// command; a command keeps what it does not change (the model of a moved or edited opening,
// the tables of units a dialog left as they were) and the project reopened is the project live.
#include "RoomRoundTrip.h"

#include "CabinetDialogDriving.h"
#include "OrvexExports.h"
#include "PlanEditor.h"
#include "WizardImport.h"
#include "arch/ArchDoorWindow.h"
#include "arch/Architecture.h"
#include "arch/Wall.h"
#include "arch/Wall2D.h"
#include "codec/EncodedFile.h"
#include "exports/PathlumeExports.h"
#include "model/Unit.h"
#include "plan/Polyline.h"
#include "services/MessageRecorder.h"
#include "text/NumberText.h"
#include "ui/Controls.h"
#include "ui/ModalDriver.h"
#include "view/ViewManager.h"

#include <algorithm>
#include <fstream>
#include <regex>

using namespace roundtrip;

namespace origins_table
{
enum : int
{
    kModels = 206,
    kQuestionMessage = 1186,
};

// The wizard's room: 400 x 300, a door on wall A 100 cm from its start, a window on wall C
// 150 cm from its start, 90 cm up, and the 60 cm two-door base unit of the demo catalog at
// wall B's start.
CString WizardRoom()
{
    return apptest::WizardRectangle(
        L"<P N=\"4\">"
        L"<I Type=\"Door\" Wall=\"A\" Left=\"100cm\" Width=\"82.5cm\" Height=\"203cm\" "
        L"Elevation=\"0cm\"/>"
        L"<I Type=\"Window\" Wall=\"C\" Left=\"150cm\" Width=\"100cm\" Height=\"120cm\" "
        L"Elevation=\"90cm\"/></P>"
        L"<P N=\"5\"><I Path=\"Aldermoor\" File=\"Aldermoor.xml\"><I ID=\"BU2D60\" VX=\"400\" "
        L"VY=\"0\" Wall=\"B\"/></I></P>");
}

bool WizardGivesTheRoom(CString& xml)
{
    xml = WizardRoom();
    return true;
}

enum class EOrigin
{
    kPlanTool,
    k3DTool,
    kWizard,
    kSample,
    kSavedBefore, // a wizard room saved when its openings had no block or model name
};

const char* OriginName(EOrigin origin)
{
    switch (origin)
    {
    case EOrigin::kPlanTool:
        return "placed with the tool in the plan";
    case EOrigin::k3DTool:
        return "placed with the tool in 3D";
    case EOrigin::kWizard:
        return "made by the wizard";
    case EOrigin::kSample:
        return "of the sample room";
    case EOrigin::kSavedBefore:
        return "of a wizard room saved before";
    }
    return "";
}

enum class ECommand
{
    kMoveInPlan,
    kMoveIn3D,
    kEditUnchanged,
    kDelete,
};

const char* CommandName(ECommand command)
{
    switch (command)
    {
    case ECommand::kMoveInPlan:
        return "move in the plan";
    case ECommand::kMoveIn3D:
        return "move in 3D";
    case ECommand::kEditUnchanged:
        return "edit, OK unchanged";
    case ECommand::kDelete:
        return "delete";
    }
    return "";
}

// The model an opening of each kind shows, whatever made it: the library's "Single door" and
// "Casement window", their block's picture container.
struct SModel
{
    const wchar_t* block;
    const wchar_t* name;
};
SModel ModelOf(bool window)
{
    return window ? SModel{L"aw1", L"Casement window"} : SModel{L"ad1", L"Single door"};
}

CString ModelValues(const CArchDoorWindow* opening)
{
    if (!opening)
        return L"(none)";
    return opening->m_strBlockName + L" | " + opening->m_strDWName + L" | " + opening->m_strTexture +
           L" | " + NumberToString(opening->m_dWidth) + L" x " + NumberToString(opening->m_dHeight);
}

// What a command must leave of the opening's model: its block, the library's name of it (an
// opening read from a file that names none keeps none until its dialog changes it) and its
// picture: the block's picture container for a rebuilt opening, the picture it had (the sample
// room's openings name theirs by its ".jpg") when the dialog's OK changed nothing.
CString ExpectedValues(bool window, double width, double height, bool named, const CString& kept)
{
    const SModel model = ModelOf(window);
    const CString picture =
        kept.IsEmpty() ? L"lib/arch/doors/blocks/" + CString(model.block) + L".pgj" : kept;
    return CString(model.block) + L" | " + (named ? model.name : L"") + L" | " + picture + L" | " +
           NumberToString(width) + L" x " + NumberToString(height);
}

CWall* WallAt(CArchitecture& room, int index)
{
    POSITION pos = room.m_Walls.FindIndex(index);
    return pos ? static_cast<CWall*>(room.m_Walls.GetAt(pos)) : nullptr;
}

int IndexOf(CArchitecture& room, const CWall* wall)
{
    int index = 0;
    for (POSITION pos = room.m_Walls.GetHeadPosition(); pos; ++index)
        if (room.m_Walls.GetNext(pos) == wall)
            return index;
    return -1;
}

// Where an opening and its wall are: the wall's place in the room's list; the opening is the
// first of its kind on that wall, and a rebuilt opening keeps its place (the sample room's
// window wall holds two).
struct SOpeningAt
{
    int wall = -1;
    bool window = false;

    CArchDoorWindow* In(CArchitecture& room) const
    {
        CWall* on = WallAt(room, wall);
        if (!on)
            return nullptr;
        CObList& list = window ? on->m_Windows : on->m_Doors;
        if (list.IsEmpty())
            return nullptr;
        return static_cast<CArchDoorWindow*>(list.GetHead());
    }
    static int Count(CArchitecture& room, bool window)
    {
        int count = 0;
        for (POSITION pos = room.m_Walls.GetHeadPosition(); pos;)
        {
            const CWall* wall = static_cast<const CWall*>(room.m_Walls.GetNext(pos));
            count += window ? wall->m_Windows.GetCount() : wall->m_Doors.GetCount();
        }
        return count;
    }
};

// An opening's start on its wall's line (its first corner is 0.1 before the wall's face) and
// the direction it runs in.
vector3df StartOf(const CArchDoorWindow& opening)
{
    const vector3df across = (opening.m_Points[3] - opening.m_Points[0]).normalize();
    return opening.m_Points[0] + across * 0.1f;
}

// The start 20 cm further along the wall, or back when the opening would leave the wall.
vector3df MovedStart(const CWall& wall, const CArchDoorWindow& opening)
{
    const vector3df c0 = wall.GetCorner(0), c1 = wall.GetCorner(1);
    vector3df along = c1 - c0;
    along.Y = 0;
    const float length = along.getLength();
    along.normalize();
    const vector3df start = StartOf(opening);
    const vector3df runs = (opening.m_Points[1] - opening.m_Points[0]);
    const float a = (start - c0).dotProduct(along), b = (start + runs - c0).dotProduct(along);
    const float shift = std::max(a, b) + 20 <= length ? 20.0f : -20.0f;
    return start + along * shift;
}

// The saved project's text with every door's and window's block and model names emptied, as
// the wizard's openings were written before they named them; encoded again.
bool WriteWithoutModelNames(const apptest::fs::path& from, const apptest::fs::path& to)
{
    std::string text;
    if (!DecodeXmlFile(apptest::ReadBytes(from), text))
        return false;
    text = std::regex_replace(text, std::regex(R"((<[DW] [^>]*)DWName="[^"]*")"), "$1DWName=\"\"");
    text = std::regex_replace(text, std::regex(R"((<[DW] [^>]*)BlockName="[^"]*")"), "$1BlockName=\"\"");
    std::ofstream out(to, std::ios::binary);
    out << EncodeXmlFile(text);
    return bool(out);
}

class ObjectOriginsTableTest : public CRoomRoundTrip
{
protected:
    void SetUp() override
    {
        CRoomRoundTrip::SetUp();
        if (HasFatalFailure())
            return;
        // The program's own entry points, the wizard's pages answered by the room above.
        SWizardEntryPoints entries = App().GetWizardImport().GetEntryPoints();
        ASSERT_NE(entries.getTable, nullptr) << "the program set up no wizard import";
        entries.runWizard = &WizardGivesTheRoom;
        App().GetWizardImport().SetEntryPoints(entries);
    }
    CPlanEditor& Plan() { return App().m_State.m_PlanEditor; }
    CUnit* First() { return Plan().GetUnits().empty() ? nullptr : Plan().GetUnits().front().get(); }
    CViewManager& View() { return App().m_State.m_ViewManager; }

    // The wizard's room, as its command builds it.
    bool RunWizard()
    {
        return App().RunWizardImport(true) && Room().m_Walls.GetCount() == 4;
    }

    // The door or window dialog of a new opening: the row's model chosen by its name, OK.
    void ChooseModel(CDialogDriver& d, bool window)
    {
        auto* combo = dynamic_cast<CComboBox*>(d.Dialog().GetDlgItem(kModels));
        for (int i = 0; combo && i < combo->GetCount(); ++i)
        {
            CString text;
            combo->GetLBText(i, text);
            if (text == ModelOf(window).name)
                d.Select(kModels, i);
        }
        d.Click(IDOK);
    }

    // Makes the project of the origin with its opening of the kind; where it stands.
    SOpeningAt MakeOpening(EOrigin origin, bool window)
    {
        SOpeningAt at;
        at.window = window;
        switch (origin)
        {
        case EOrigin::kPlanTool:
        case EOrigin::k3DTool:
        {
            // The sample room's fourth wall, 240 long and free: the opening at its middle.
            if (!Open(ProjectPath("Sample room.vlp")))
                return at;
            at.wall = 3;
            CWall* wall = WallAt(Room(), at.wall);
            m_Tools.m_pWall = wall;
            const vector3df middle = (wall->GetCorner(0) + wall->GetCorner(1)) * 0.5f;
            m_Tools.m_Start = vector3df(middle.X, window ? 90.0f : 0.0f, middle.Z);
            CModalDrivers drivers;
            drivers.Add([&](CDialogDriver& d) { ChooseModel(d, window); });
            if (origin == EOrigin::kPlanTool)
                Room().InsertDoorWindow2D(window);
            else
                Room().InsertDoorWindow(window);
            EXPECT_EQ(drivers.GetLeftOpen(), 0);
            return at;
        }
        case EOrigin::kWizard:
            if (RunWizard())
                at.wall = window ? 2 : 0;
            return at;
        case EOrigin::kSavedBefore:
            if (!RunWizard())
                return at;
            Save("wizard.vlp");
            if (WriteWithoutModelNames(m_Folder / "wizard.vlp", m_Folder / "saved before.vlp") &&
                Open(m_Folder / "saved before.vlp"))
                at.wall = window ? 2 : 0;
            return at;
        case EOrigin::kSample:
            if (Open(ProjectPath("Sample room.vlp")))
                at.wall = window ? 6 : 0;
            return at;
        }
        return at;
    }

    // Runs the command on the opening, which keeps its place.
    void RunCommand(ECommand command, const SOpeningAt& at, CArchDoorWindow* opening)
    {
        CWall* wall = WallAt(Room(), at.wall);
        switch (command)
        {
        case ECommand::kMoveInPlan:
        case ECommand::kMoveIn3D:
        {
            const bool plan = command == ECommand::kMoveInPlan;
            View().m_DisplayMode = plan ? EViewMode::kPlan : EViewMode::k3D;
            m_Tools.m_Start = MovedStart(*wall, *opening);
            Room().MoveOpening(plan ? static_cast<irr::scene::ISceneNode*>(opening->m_pSymbol)
                                    : opening->GetTile(2));
            View().m_DisplayMode = EViewMode::kPlan;
            return;
        }
        case ECommand::kEditUnchanged:
        {
            CModalDrivers drivers;
            drivers.Add([](CDialogDriver& d) { d.Click(IDOK); });
            Room().EditOpening(opening->GetTile(2));
            EXPECT_EQ(drivers.GetLeftOpen(), 0);
            return;
        }
        case ECommand::kDelete:
        {
            CMessageRecorder messages;
            messages.Answer(IDYES);
            Room().DeleteOpening(opening->GetTile(2));
            return;
        }
        }
    }
};

// A unit command on the unit given (picked, or the one whose node is given).
struct SUnitCommand
{
    const char* name;
    std::function<void(CPlanEditor&, CUnit&)> run;
    // What the command must keep of the saved units: everything (OK without a change), all but
    // what a style gives (its OK applies the series' defaults), all but one unit's place, all
    // but one unit.
    enum EKeeps
    {
        kEverything,
        kRestyled,
        kNotThePlace,
        kOneFewer,
    } keeps;
};
} // namespace origins_table

using namespace origins_table;

TEST_F(ObjectOriginsTableTest, DoorsAndWindowsOfEveryOriginKeepTheirModelThroughEveryCommand)
{
    CRowJudge judge({});
    for (EOrigin origin : {EOrigin::kPlanTool, EOrigin::k3DTool, EOrigin::kWizard, EOrigin::kSample,
                           EOrigin::kSavedBefore})
        for (bool window : {false, true})
            for (ECommand command : {ECommand::kMoveInPlan, ECommand::kMoveIn3D,
                                     ECommand::kEditUnchanged, ECommand::kDelete})
            {
                const std::string name = std::string(window ? "window " : "door ") +
                                         OriginName(origin) + ": " + CommandName(command);
                judge.Row(name,
                          [&]
                          {
                              const SOpeningAt made = MakeOpening(origin, window);
                              CArchDoorWindow* opening = made.In(Room());
                              judge.Check(opening != nullptr, "no opening was made");
                              if (!opening)
                                  return;
                              const vector3df start = opening->m_Points[0];
                              const double width = opening->m_dWidth, height = opening->m_dHeight;
                              const int count = SOpeningAt::Count(Room(), window);
                              const bool unchanged = command == ECommand::kEditUnchanged;
                              const CString picture = unchanged ? opening->m_strTexture : CString();
                              RunCommand(command, made, opening);
                              if (command == ECommand::kDelete)
                              {
                                  judge.Check(SOpeningAt::Count(Room(), window) == count - 1,
                                              "not deleted");
                                  Reopen();
                                  judge.Check(SOpeningAt::Count(Room(), window) == count - 1,
                                              "back after reopening");
                                  return;
                              }
                              const CString live = ModelValues(made.In(Room()));
                              // OK unchanged keeps an opening read without a name as it is.
                              const bool named = origin != EOrigin::kSavedBefore;
                              judge.Same(ExpectedValues(window, width, height, named, picture), live,
                                         "live");
                              if (!unchanged && made.In(Room()))
                                  judge.Check(made.In(Room())->m_Points[0] != start, "not moved");
                              Reopen();
                              judge.Same(live, ModelValues(made.In(Room())), "reopened against live");
                          });
            }
}

TEST_F(ObjectOriginsTableTest, UnitsOfEveryOriginThroughEveryCommand)
{
    CRowJudge judge({});
    const std::vector<SUnitCommand> commands = {
        {"move",
         [](CPlanEditor& plan, CUnit&)
         {
             // 15 cm up the plan, then the dialog that comes again is closed.
             CModalDrivers drivers;
             drivers.Add(
                 [](CDialogDriver& d)
                 {
                     d.SetText(1049, L"15");
                     d.Click(1033);
                 });
             drivers.Add([](CDialogDriver& d) { d.Click(IDCANCEL); });
             plan.MoveUnit();
         },
         SUnitCommand::kNotThePlace},
        {"rotate",
         [](CPlanEditor& plan, CUnit&)
         {
             // 90 degrees the positive way, then the dialog that comes again is closed.
             CModalDrivers drivers;
             drivers.Add(
                 [](CDialogDriver& d)
                 {
                     d.SetText(1318, L"90");
                     d.Click(1031);
                 });
             drivers.Add([](CDialogDriver& d) { d.Click(IDCANCEL); });
             plan.RotateUnit();
         },
         SUnitCommand::kNotThePlace},
        {"style, OK unchanged",
         [](CPlanEditor& plan, CUnit&)
         {
             CModalDrivers drivers;
             drivers.Add([](CDialogDriver& d) { d.Click(IDOK); });
             plan.ChangeStyle();
         },
         SUnitCommand::kRestyled},
        {"unit materials, OK unchanged",
         [](CPlanEditor& plan, CUnit&)
         {
             CModalDrivers drivers;
             drivers.Add([](CDialogDriver& d) { d.Click(IDOK); });
             plan.EditUnitMaterials();
         },
         SUnitCommand::kEverything},
        {"modify, OK unchanged",
         [](CPlanEditor& plan, CUnit&)
         {
             CModalDrivers drivers;
             drivers.Add([](CDialogDriver& d) { d.Click(IDOK); });
             plan.ModifyUnit();
         },
         SUnitCommand::kEverything},
        {"delete",
         [](CPlanEditor& plan, CUnit& unit)
         {
             CMessageRecorder messages;
             messages.Answer(IDYES);
             plan.DeleteUnit(unit.GetGroupNode());
         },
         SUnitCommand::kOneFewer},
    };
    // Each origin makes its project and gives the unit the commands act on.
    const std::vector<std::pair<const char*, std::function<CUnit*()>>> origins = {
        {"unit of the sample kitchen",
         [&] { return Open(ProjectPath("Sample kitchen.vlp")) ? First() : nullptr; }},
        {"unit made by the wizard", [&] { return RunWizard() ? First() : nullptr; }},
        {"cabinet inserted beside a unit of the sample kitchen",
         [&]() -> CUnit*
         {
             if (!Open(ProjectPath("Sample kitchen.vlp")) || !First())
                 return nullptr;
             const size_t units = Plan().GetUnits().size();
             Plan().m_pSelectedUnit = First();
             CModalDrivers drivers;
             drivers.Add(
                 [](CDialogDriver& d)
                 {
                     cabinet_driving::ChooseBaseUnitOneDoor(d);
                     cabinet_driving::ClickPad(d, cabinet_driving::kPadRight);
                 });
             // "Insert it anyway?" where a wall stands beside: yes; the dialog that comes back
             // after the insertion is closed.
             for (int i = 0; i < 3; ++i)
                 drivers.Add([](CDialogDriver& d)
                             { d.Click(d.Dialog().GetDlgItem(kQuestionMessage) ? IDOK : IDCANCEL); });
             Plan().InsertCabinet();
             return Plan().GetUnits().size() == units + 1 ? Plan().GetUnits().back().get() : nullptr;
         }},
    };
    for (const auto& origin : origins)
        for (const SUnitCommand& command : commands)
            judge.Row(std::string(origin.first) + ": " + command.name,
                      [&]
                      {
                          CUnit* unit = origin.second();
                          judge.Check(unit != nullptr, "the unit of the origin is made");
                          if (!unit)
                              return;
                          const std::vector<std::string> before = UnitsOf(Save("before.vlp"));
                          Plan().m_pPickedUnit = unit;
                          command.run(Plan(), *unit);
                          Plan().m_pPickedUnit = nullptr;
                          const bool modified = App().GetDocument()->IsModified();
                          const std::vector<std::string> live = UnitsOf(Save("live.vlp"));
                          switch (command.keeps)
                          {
                          case SUnitCommand::kRestyled:
                              break;
                          case SUnitCommand::kEverything:
                              // In their order too: the saved file is the file it was.
                              judge.SameUnits(before, live, "the units as they were");
                              judge.Check(!modified, "the project marked changed");
                              break;
                          case SUnitCommand::kNotThePlace:
                              judge.Check(before.size() == live.size() && before != live,
                                          "the unit did not change its place");
                              break;
                          case SUnitCommand::kOneFewer:
                              judge.Check(live.size() + 1 == before.size(), "no unit deleted");
                              break;
                          }
                          Reopen();
                          judge.SameUnits(live, UnitsOf(Save("reopened again.vlp")),
                                          "reopened against live");
                      });
}

// The material commands on rooms of every origin: a material and an angle of 45 chosen for the
// floor, for all walls and for one wall; the room live must be the room reopened.
TEST_F(ObjectOriginsTableTest, SurfacesOfEveryRoomTakeTheMaterialCommands)
{
    CRowJudge judge({});
    const std::vector<std::pair<const char*, std::function<bool()>>> origins = {
        {"the sample room", [&] { return Open(ProjectPath("Sample room.vlp")); }},
        {"the wizard's room", [&] { return RunWizard(); }},
        {"a room drawn in the plan",
         [&]
         {
             // The outline the wall tool hands over, a 400 x 300 rectangle, drawn over the
             // sample room (a valid outline replaces the room).
             if (!Open(ProjectPath("Sample room.vlp")))
                 return false;
             CPolyline outline;
             for (const vector3df& p : {vector3df(0, 0, 0), vector3df(0, 0, 400),
                                        vector3df(-300, 0, 400), vector3df(-300, 0, 0)})
                 outline.AddPoint(p);
             return Room().BuildFromPolyline(&outline);
         }},
    };
    const struct
    {
        ESurface surface;
        const wchar_t* material;
    } surfaces[] = {
        {ESurface::kFloor, L"Grey tiles"},
        {ESurface::kAllWalls, L"Brick"},
        {ESurface::kOneWall, L"Brick"},
    };
    for (const auto& origin : origins)
        for (const auto& surface : surfaces)
            judge.Row(std::string(SurfaceName(surface.surface)) + " of " + origin.first +
                          ": material and angle",
                      [&]
                      {
                          judge.Check(origin.second(), "the room of the origin is made");
                          const CString before = SurfaceOf(Room(), surface.surface);
                          RunMaterial(surface.surface,
                                      [&](CDialogDriver& d)
                                      {
                                          judge.Check(ClickMaterial(d, surface.material),
                                                      "the material is listed");
                                          d.SetText(1318, L"45");
                                      });
                          const CString live = SurfaceOf(Room(), surface.surface);
                          judge.Check(live != before && live.Find(L"angle 45") >= 0,
                                      "not taken: " + ToUtf8(live.Str()));
                          Reopen();
                          judge.Same(live, SurfaceOf(Room(), surface.surface), "reopened against live");
                      });
}
