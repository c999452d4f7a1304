// Placing beside a base unit with the library's own insertion dialogs, through the plan's
// insertion commands: a cabinet, an appliance and an accessory wider than the free length on
// the chosen side (a wall right at the base's side) asks "does not fit; insert anyway?";
// Cancel there inserts nothing and the saved project stays byte for byte the same; OK inserts
// at the base's joint, through the wall, as the user asked. A unit exactly as wide as the free
// length and a side with nothing beside it place at once.
#include "AppTestFixture.h"
#include "CabinetDialogDriving.h"
#include "DomoraDoc.h"
#include "PlanEditor.h"
#include "model/Unit.h"
#include "ui/ModalDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace apptest;
using namespace cabinet_driving;
using irr::core::vector3df;

namespace
{
// Control ids as the user meets them.
enum : int
{
    kQuestionMessage = 1186,
    kLimitLeft = 1105,
    kLimitRight = 1106,
    kApplianceKinds = 1001,
    kDecorationCatalogs = 1024,
    kDecorationItems = 1027,
    kDecorationVariants = 1028,
};

const wchar_t* const kDoesNotFit =
    L"The item does not fit in the free space. Do you want to insert it anyway?";
const wchar_t* const kSecondDoesNotFit = L"The second part of the cabinet does not fit in the "
                                         L"free space. Do you want to insert it anyway?";

enum class EKind
{
    kCabinet,       // the one-door base unit BU1D40L, 40 wide, on its 10 cm plinth
    kCabinetTopBox, // the same with its top box TX1D40L (40 wide) switched on
    kAppliance,     // the built-in oven OV-60, 60 wide, on the floor
    kAccessory,     // the fern in a terracotta pot, 35 wide, on the floor
};

double WidthOf(EKind kind)
{
    switch (kind)
    {
    case EKind::kAppliance:
        return 60;
    case EKind::kAccessory:
        return 35;
    default:
        return 40;
    }
}

double ElevationOf(EKind kind)
{
    return kind == EKind::kCabinet || kind == EKind::kCabinetTopBox ? 10 : 0;
}

// Where the base stands, seen from the side the new unit goes to.
enum class ESide
{
    kOnAWall,   // that side stands on a wall: the free length is 0
    kExactly,   // the wall stands as far off as the new unit is wide
    kInTheOpen, // nothing beside the base: no free length is given
};

struct SRow
{
    const char* name;
    EKind kind;
    bool left;
    ESide side;
    std::vector<int> answers; // to the questions, in order; none when none may come
    int inserted;             // new units in the plan
};

void ChooseUnit(CDialogDriver& d, EKind kind)
{
    switch (kind)
    {
    case EKind::kCabinet:
        ChooseBaseUnitOneDoor(d);
        return;
    case EKind::kCabinetTopBox:
        ChooseBaseUnitOneDoor(d);
        SwitchSecondCabinetOn(d);
        return;
    case EKind::kAppliance:
        ASSERT_TRUE(Choose(d, kApplianceKinds, L"Ovens"));
        ClickListEntry(d, kEntries, L"Built-in oven");
        return;
    case EKind::kAccessory:
    {
        CDialog* browser = ChildWith(d.Dialog(), kDecorationItems);
        ASSERT_NE(browser, nullptr);
        CDialogDriver levels(*browser);
        ASSERT_TRUE(Choose(levels, kDecorationCatalogs, L"Plants"));
        ClickListEntry(d, kDecorationItems, L"Fern in a pot");
        EXPECT_TRUE(levels.Select(kDecorationVariants, 0));
        return;
    }
    }
}

// What came up while one command ran: the free length the insertion dialog showed on the
// row's side the first time, and the questions asked.
struct STranscript
{
    int insertionDialogs = 0;
    CString limitShown = L"<not shown>";
    std::vector<CString> questions;
};

// One driver for every dialog of a command: a question is answered from the row; the insertion
// dialog, the first time, shows the unit chosen and its arrow pressed (and is cancelled when
// it stays open after a question's Cancel); every later time it is cancelled.
ModalDriver Drive(const SRow& row, STranscript& seen)
{
    return [&row, &seen](CDialogDriver& d)
    {
        if (d.Dialog().GetDlgItem(kQuestionMessage))
        {
            seen.questions.push_back(d.GetText(kQuestionMessage));
            const size_t n = seen.questions.size();
            d.Click(n <= row.answers.size() ? row.answers[n - 1] : IDCANCEL);
            return;
        }
        if (++seen.insertionDialogs > 1)
        {
            d.Click(IDCANCEL);
            return;
        }
        const int limit = row.left ? kLimitLeft : kLimitRight;
        if (CDialog* distances = ChildWith(d.Dialog(), limit))
            seen.limitShown = CDialogDriver(*distances).GetText(limit);
        ChooseUnit(d, row.kind);
        ClickPad(d, row.left ? kPadLeft : kPadRight);
        if (d.Dialog().IsModalRunning())
            d.Click(IDCANCEL);
    };
}

class PlaceBesideTest : public DomoraAppTest
{
protected:
    // The sample kitchen with one unit left: the two-door base unit BU2D60 (60 wide) against
    // the wall x = 0, unturned, its left side towards z = 0 and its right side towards the
    // wall z = 340 (which runs from x = 0 to 160).
    void OpenKitchenWithOneBase()
    {
        CDomoraApp& app = MakeApp(32);
        ASSERT_TRUE(app.InitInstance());
        MakeNullDevices(app);
        // As the view's first update does: the units are built in its 3D scene.
        Plan().SetViewManager(&app.m_State.m_ViewManager);
        ASSERT_TRUE(app.OpenProject(ProjectPath("Sample kitchen.vlp")));
        CPlanEditor& plan = Plan();
        for (size_t i = plan.GetUnits().size(); i-- > 0;)
        {
            CUnit* unit = plan.GetUnits()[i].get();
            if (unit->GetReference() == L"BU2D60" && unit->GetGroupNode()->getPosition().X < 260)
                m_Base = unit;
            else
                plan.RemoveUnit(unit);
        }
        ASSERT_NE(m_Base, nullptr);
        ASSERT_EQ(plan.GetUnits().size(), 1u);
        ASSERT_EQ(m_Base->GetGroupNode()->getPosition(), vector3df(0, 10, 200));
    }
    CPlanEditor& Plan() { return m_pApp->m_State.m_PlanEditor; }

    // The base's z where the row's side has its free length (its run is z .. z + 60), or its
    // place out in the open beyond the wall x = 520.
    vector3df BaseAt(const SRow& row) const
    {
        if (row.side == ESide::kInTheOpen)
            return {700, 10, 100};
        const float free = row.side == ESide::kOnAWall ? 0 : static_cast<float>(WidthOf(row.kind));
        return {0, 10, row.left ? free : 340 - free - 60};
    }

    // The new unit's place when inserted at the base's joint: on the right its left end at the
    // base's right joint, on the left its right end at the base's left joint, unturned.
    static vector3df InsertedAt(const SRow& row, const vector3df& base)
    {
        const float z = row.left ? base.Z - static_cast<float>(WidthOf(row.kind)) : base.Z + 60;
        return {base.X, static_cast<float>(ElevationOf(row.kind)), z};
    }

    void RunCommand(EKind kind)
    {
        CPlanEditor& plan = Plan();
        if (kind == EKind::kAppliance)
            EXPECT_TRUE(plan.InsertAppliance());
        else if (kind == EKind::kAccessory)
            EXPECT_TRUE(plan.InsertAccessory());
        else
            EXPECT_TRUE(plan.InsertCabinet());
    }

    std::string Saved(const char* name)
    {
        const fs::path path = m_Folder / name;
        EXPECT_TRUE(m_pApp->GetDocument()->DoSave(CString(path.string())));
        return ReadBytes(path);
    }

    CUnit* m_Base = nullptr;
};
} // namespace

TEST_F(PlaceBesideTest, BesideABaseUnitOnlyAUnitWiderThanTheFreeLengthAsks)
{
    const int ok = IDOK, cancel = IDCANCEL;
    const std::vector<SRow> rows = {
        {"cabinet right, wall: Cancel", EKind::kCabinet, false, ESide::kOnAWall, {cancel}, 0},
        {"cabinet right, wall: OK", EKind::kCabinet, false, ESide::kOnAWall, {ok}, 1},
        {"cabinet left, wall: Cancel", EKind::kCabinet, true, ESide::kOnAWall, {cancel}, 0},
        {"cabinet left, wall: OK", EKind::kCabinet, true, ESide::kOnAWall, {ok}, 1},
        {"cabinet right, exactly", EKind::kCabinet, false, ESide::kExactly, {}, 1},
        {"cabinet left, exactly", EKind::kCabinet, true, ESide::kExactly, {}, 1},
        {"cabinet right, open", EKind::kCabinet, false, ESide::kInTheOpen, {}, 1},
        {"cabinet left, open", EKind::kCabinet, true, ESide::kInTheOpen, {}, 1},
        {"top box right, wall: OK, Cancel",
         EKind::kCabinetTopBox,
         false,
         ESide::kOnAWall,
         {ok, cancel},
         0},
        {"top box left, wall: OK, OK", EKind::kCabinetTopBox, true, ESide::kOnAWall, {ok, ok}, 2},
        {"appliance right, wall: Cancel", EKind::kAppliance, false, ESide::kOnAWall, {cancel}, 0},
        {"appliance right, wall: OK", EKind::kAppliance, false, ESide::kOnAWall, {ok}, 1},
        {"appliance left, wall: Cancel", EKind::kAppliance, true, ESide::kOnAWall, {cancel}, 0},
        {"appliance left, wall: OK", EKind::kAppliance, true, ESide::kOnAWall, {ok}, 1},
        {"appliance right, exactly", EKind::kAppliance, false, ESide::kExactly, {}, 1},
        {"appliance left, exactly", EKind::kAppliance, true, ESide::kExactly, {}, 1},
        {"appliance right, open", EKind::kAppliance, false, ESide::kInTheOpen, {}, 1},
        {"appliance left, open", EKind::kAppliance, true, ESide::kInTheOpen, {}, 1},
        {"accessory right, wall: Cancel", EKind::kAccessory, false, ESide::kOnAWall, {cancel}, 0},
        {"accessory right, wall: OK", EKind::kAccessory, false, ESide::kOnAWall, {ok}, 1},
        {"accessory left, wall: Cancel", EKind::kAccessory, true, ESide::kOnAWall, {cancel}, 0},
        {"accessory left, wall: OK", EKind::kAccessory, true, ESide::kOnAWall, {ok}, 1},
        {"accessory right, exactly", EKind::kAccessory, false, ESide::kExactly, {}, 1},
        {"accessory left, exactly", EKind::kAccessory, true, ESide::kExactly, {}, 1},
        {"accessory right, open", EKind::kAccessory, false, ESide::kInTheOpen, {}, 1},
        {"accessory left, open", EKind::kAccessory, true, ESide::kInTheOpen, {}, 1},
    };
    OpenKitchenWithOneBase();
    if (HasFatalFailure())
        return;
    CPlanEditor& plan = Plan();
    for (const SRow& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Each row starts afresh: the base alone, in its place and selected, no choice kept.
        while (plan.GetUnits().size() > 1)
            plan.RemoveUnit(plan.GetLastUnit());
        const vector3df base = BaseAt(row);
        m_Base->SetPosition(base);
        plan.m_pSelectedUnit = m_Base;
        plan.m_strCabinetTable.Empty();
        plan.m_strApplianceTable.Empty();
        plan.m_strAccessoryTable.Empty();
        const std::string before = Saved("project.vlp");

        STranscript seen;
        {
            CModalDrivers drivers;
            for (int i = 0; i < 5; ++i)
                drivers.Add(Drive(row, seen));
            RunCommand(row.kind);
            EXPECT_EQ(drivers.GetLeftOpen(), 0);
        }

        const CString freeLength = row.side == ESide::kOnAWall ? CString(L"0")
                                   : row.side == ESide::kExactly
                                       ? CString(std::to_wstring(int(WidthOf(row.kind))).c_str())
                                       : CString();
        EXPECT_EQ(seen.limitShown, freeLength);
        std::vector<CString> asked;
        if (!row.answers.empty())
            asked.push_back(kDoesNotFit);
        if (row.kind == EKind::kCabinetTopBox && row.answers.front() == IDOK)
            asked.push_back(kSecondDoesNotFit);
        EXPECT_EQ(seen.questions, asked);
        // The dialog came back after an insertion, and only then.
        EXPECT_EQ(seen.insertionDialogs, row.inserted ? 2 : 1);

        EXPECT_EQ(plan.GetUnits().size(), 1u + row.inserted);
        if (row.inserted == 0)
        {
            EXPECT_TRUE(Saved("project.vlp") == before) << "the saved project changed";
            continue;
        }
        if (plan.GetUnits().size() != 1u + row.inserted)
            continue;
        const CUnit& added = *plan.GetUnits()[1];
        const vector3df at = added.GetGroupNode()->getAbsolutePosition();
        const vector3df expected = InsertedAt(row, base);
        EXPECT_NEAR(at.X, expected.X, 0.01);
        EXPECT_NEAR(at.Y, expected.Y, 0.01);
        EXPECT_NEAR(at.Z, expected.Z, 0.01);
        EXPECT_NEAR(added.GetGroupNode()->getRotation().Y, 0, 0.01);
        if (row.inserted == 2)
        {
            // The top box stands on its own, in the plan where the base unit it came with does.
            const vector3df box = plan.GetUnits()[2]->GetGroupNode()->getAbsolutePosition();
            EXPECT_NEAR(box.X, expected.X, 0.01);
            EXPECT_NEAR(box.Z, expected.Z, 0.01);
        }
    }
}
