// Every control of the unit dialogs that sets a stored property, one row each, on the sample
// kitchen: each swatch of the unit materials dialog and each list of the models (style) dialog
// set to an entry other than the one it shows, OK; the units live must be the units after a save
// and an open, the control opened again must show the entry set, and a swatch changes only what
// it names (the doors stay unless the door model or the handle is chosen).
#include "RoundTripRows.h"

#include "PlanEditor.h"
#include "codec/EncodedFile.h"
#include "model/Unit.h"
#include "text/NumberText.h"
#include "ui/GridCtrl.h"
#include "ui/Controls.h"
#include "ui/ListCtrl.h"
#include "ui/ModalDriver.h"
#include "ui/TabCtrl.h"

#include <cwctype>
#include <regex>

using namespace roundtrip;

namespace unit_table
{
// Controls as the user meets them: the unit materials dialog's swatches, the pickers' list, the
// models dialog's lists.
enum : int
{
    kPickerList = 1001,
    kDoorModelSwatch = 1194,
    kHandleSwatch = 1195,
    kModels = 1001,
    kVariants = 1007,
    kCarcases = 1011,
    kHandles = 1053,
    kWorktops = 1013,
};

// The door and drawer front items of every unit, in order.
std::vector<std::string> FrontsOf(const std::vector<std::string>& units)
{
    static const std::regex front(R"re(<I [^>]*K="k(Door|Drawer)"[^>]*>)re");
    std::vector<std::string> fronts;
    for (const std::string& unit : units)
        for (auto it = std::sregex_iterator(unit.begin(), unit.end(), front); it != std::sregex_iterator(); ++it)
            fronts.push_back(it->str());
    return fronts;
}

CString Selected(CListCtrl& list)
{
    const int selected = list.GetNextItem(-1, LVNI_SELECTED);
    return selected < 0 ? CString(L"(none)") : list.GetItemText(selected, 0);
}

CListCtrl* ListOf(CDialogDriver& d, int id)
{
    return dynamic_cast<CListCtrl*>(d.Dialog().GetDlgItem(id));
}

// Clicks the first entry of the list other than the one selected; its text, empty when none.
CString ClickAnother(CDialogDriver& d, int id)
{
    CListCtrl* list = ListOf(d, id);
    const CString current = list ? Selected(*list) : CString();
    for (int i = 0; list && i < list->GetItemCount(); ++i)
        if (list->GetItemText(i, 0) != current)
        {
            const CString text = list->GetItemText(i, 0);
            AfxClickListItem(*list, i);
            return text;
        }
    return CString();
}

struct SSwatch
{
    const char* name;
    int id;
};

const std::vector<SSwatch> kSwatches = {
    {"door model", kDoorModelSwatch}, {"handle", kHandleSwatch},     {"carcase", 1075},
    {"door", 1078},                   {"handle material", 1084},    {"baseboard", 1076},
    {"worktop", 1080},                {"upstand", 1086},            {"light rail", 1081},
    {"crown", 1082},
};

// A list or box of the models dialog: set to another entry, and read.
struct SModelsControl
{
    const char* name;
    std::function<CString(CDialogDriver&)> set;
    std::function<CString(CDialogDriver&)> shown;
};

std::vector<SModelsControl> ModelsControls()
{
    const auto list = [](int id)
    {
        return SModelsControl{"", [id](CDialogDriver& d) { return ClickAnother(d, id); },
                              [id](CDialogDriver& d)
                              {
                                  CListCtrl* shown = ListOf(d, id);
                                  return shown ? Selected(*shown) : CString(L"(none)");
                              }};
    };
    std::vector<SModelsControl> controls;
    for (const auto& [name, id] : {std::pair{"model", int(kModels)}, std::pair{"finish", int(kVariants)},
                                   std::pair{"carcase", int(kCarcases)},
                                   std::pair{"worktop", int(kWorktops)}})
    {
        SModelsControl control = list(id);
        control.name = name;
        controls.push_back(control);
    }
    controls.push_back({"handle",
                        [](CDialogDriver& d)
                        {
                            auto* combo = dynamic_cast<CComboBox*>(d.Dialog().GetDlgItem(kHandles));
                            if (!combo || combo->GetCount() < 2)
                                return CString();
                            d.Select(kHandles, (combo->GetCurSel() + 1) % combo->GetCount());
                            return ComboText(d, kHandles);
                        },
                        [](CDialogDriver& d) { return ComboText(d, kHandles); }});
    return controls;
}

class UnitDialogsTableTest : public CProjectRoundTrip
{
protected:
    CPlanEditor& Plan() { return App().m_State.m_PlanEditor; }

    // The unit materials dialog: the swatch clicked, its picker driven by the step, then the
    // dialog closed with OK or Cancel. False when no picker came.
    bool RunUnitMaterials(int swatch, const std::function<void(CDialogDriver&)>& pick, bool ok)
    {
        bool picked = false;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                d.Click(swatch);
                d.Click(ok ? IDOK : IDCANCEL);
            });
        drivers.Add(
            [&](CDialogDriver& d)
            {
                picked = true;
                pick(d);
            });
        Plan().EditUnitMaterials();
        return picked && drivers.GetLeftOpen() == 0;
    }
    bool RunModels(const std::function<void(CDialogDriver&)>& step, bool ok)
    {
        bool shown = false;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                shown = true;
                step(d);
                d.Click(ok ? IDOK : IDCANCEL);
            });
        Plan().ChangeStyle();
        return shown && drivers.GetLeftOpen() == 0;
    }
};
} // namespace unit_table

using namespace unit_table;

TEST_F(UnitDialogsTableTest, EverySwatchOfUnitMaterialsChangesWhatItNamesAndIsKept)
{
    CRowJudge judge({});
    for (const SSwatch& swatch : kSwatches)
        judge.Row(std::string("unit materials dialog: ") + swatch.name,
                  [&]
                  {
                      judge.Check(Open(ProjectPath("Sample kitchen.vlp")), "the kitchen opens");
                      const std::vector<std::string> before = UnitsOf(Save("before.vlp"));
                      CString set;
                      judge.Check(RunUnitMaterials(
                                      swatch.id,
                                      [&](CDialogDriver& d)
                                      {
                                          set = ClickAnother(d, kPickerList);
                                          d.Click(IDOK);
                                      },
                                      true),
                                  "the swatch's picker comes");
                      const std::vector<std::string> live = UnitsOf(Save("live.vlp"));
                      judge.Check(live != before, "the swatch changed nothing");
                      if (swatch.id != kDoorModelSwatch && swatch.id != kHandleSwatch)
                          judge.Check(FrontsOf(live) == FrontsOf(before),
                                      "the doors and drawer fronts changed");
                      Reopen();
                      judge.SameUnits(live, UnitsOf(Save("reopened again.vlp")), "reopened against live");
                      CString shown = L"(no picker)";
                      RunUnitMaterials(
                          swatch.id,
                          [&](CDialogDriver& d)
                          {
                              if (CListCtrl* list = ListOf(d, kPickerList))
                                  shown = Selected(*list);
                              d.Click(IDCANCEL);
                          },
                          false);
                      judge.Same(set, shown, "the swatch shown again");
                  });
}

TEST_F(UnitDialogsTableTest, EveryListOfTheModelsDialogIsKeptAndShownAgain)
{
    CRowJudge judge({});
    for (const SModelsControl& control : ModelsControls())
        judge.Row(std::string("models dialog: ") + control.name,
                  [&]
                  {
                      judge.Check(Open(ProjectPath("Sample kitchen.vlp")), "the kitchen opens");
                      CString set;
                      judge.Check(RunModels([&](CDialogDriver& d) { set = control.set(d); }, true),
                                  "the dialog comes");
                      judge.Check(!set.IsEmpty(), "no other entry to set");
                      const std::vector<std::string> live = UnitsOf(Save("live.vlp"));
                      Reopen();
                      judge.SameUnits(live, UnitsOf(Save("reopened again.vlp")), "reopened against live");
                      CString shown = L"(no dialog)";
                      RunModels([&](CDialogDriver& d) { shown = control.shown(d); }, false);
                      judge.Same(set, shown, "the control shown again");
                  });
}

namespace unit_table
{
enum : int
{
    kMeasuresButton = 1099,
    kMeasuresGrid = 124,
};

CGridCtrl* MeasuresGrid(CDialogDriver& d)
{
    return dynamic_cast<CGridCtrl*>(d.Dialog().GetDlgItem(kMeasuresGrid));
}

// Another value of a measure: its number 2 larger, its unit kept ("60" 62, "1u" 3u).
CString Another(const CString& value)
{
    const std::wstring text = value.Str();
    size_t end = 0;
    while (end < text.size() && (iswdigit(text[end]) || text[end] == L'.'))
        ++end;
    if (end == 0)
        return value + L"2";
    return CString(NumberToString(std::wcstod(text.substr(0, end).c_str(), nullptr) + 2)) +
           CString(text.substr(end).c_str());
}
} // namespace unit_table

// The measures of the modification dialog (its measures button's grid), each editable row of
// the two-door base unit's cabinet set to another value, OK in both dialogs.
TEST_F(UnitDialogsTableTest, EveryMeasureOfTheModificationDialogIsKeptAndShownAgain)
{
    CRowJudge judge({});
    const auto baseUnit = [&]() -> CUnit*
    {
        for (const auto& unit : Plan().GetUnits())
            if (unit->GetReference() == L"BU2D60")
                return unit.get();
        return nullptr;
    };
    // Runs the modification on the unit, its measures grid driven by the step (OK in both
    // dialogs, or Cancel).
    const auto modify = [&](CUnit* unit, const std::function<void(CGridCtrl&)>& step, bool ok)
    {
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                d.Click(kMeasuresButton);
                d.Click(ok ? IDOK : IDCANCEL);
            });
        drivers.Add(
            [&](CDialogDriver& d)
            {
                if (CGridCtrl* grid = MeasuresGrid(d))
                    step(*grid);
                d.Click(ok ? IDOK : IDCANCEL);
            });
        Plan().m_pPickedUnit = unit;
        Plan().ModifyUnit();
        Plan().m_pPickedUnit = nullptr;
        return drivers.GetLeftOpen() == 0 && drivers.GetPending() == 0;
    };
    ASSERT_TRUE(Open(ProjectPath("Sample kitchen.vlp")));
    std::vector<std::pair<CString, bool>> rows; // name, editable
    modify(baseUnit(),
           [&](CGridCtrl& grid)
           {
               for (int row = 0; row < grid.GetRowCount(); ++row)
                   rows.emplace_back(grid.GetItemText(row, 0),
                                     (grid.GetItemState(row, 1) & GVIS_READONLY) == 0);
           },
           false);
    EXPECT_GE(rows.size(), 4u);
    for (size_t row = 0; row < rows.size(); ++row)
    {
        if (!rows[row].second)
            continue;
        const int at = static_cast<int>(row);
        judge.Row("modification dialog, measures: " + ToUtf8(rows[row].first.Str()),
                  [&]
                  {
                      judge.Check(Open(ProjectPath("Sample kitchen.vlp")), "the kitchen opens");
                      const std::vector<std::string> before = UnitsOf(Save("before.vlp"));
                      CString set;
                      judge.Check(modify(baseUnit(),
                                         [&](CGridCtrl& grid)
                                         {
                                             grid.OnEndEditCell(at, 1, Another(grid.GetItemText(at, 1)), 0);
                                             set = grid.GetItemText(at, 1);
                                         },
                                         true),
                                  "the dialogs come and close");
                      const std::vector<std::string> live = UnitsOf(Save("live.vlp"));
                      judge.Check(live != before, "the measure changed nothing");
                      Reopen();
                      judge.SameUnits(live, UnitsOf(Save("reopened again.vlp")), "reopened against live");
                      // The modified unit is built again at the end of the plan's list.
                      CString shown = L"(no grid)";
                      CUnit* modified = Plan().GetUnits().empty() ? nullptr : Plan().GetUnits().back().get();
                      modify(modified, [&](CGridCtrl& grid) { shown = grid.GetItemText(at, 1); }, false);
                      judge.Same(set, shown, "the measure shown again");
                  });
    }
}
