// Styles, unit materials and the modification of placed units, the library's dialogs answered
// from a script.
#include "PlanFixture.h"

#include "services/MessageRecorder.h"
#include "table/TabCabinet.h"

#include <deque>

namespace
{
using namespace plantest;
using irr::core::vector3df;

// A style as the models dialog writes it: a door model with its handle and a walnut carcass,
// applied to every unit or not.
CString WalnutStyle(bool applyAll)
{
    return CString((std::wstring(L"<Root><UIVar Name=\"ApplyAll\" Value=\"") +
                    (applyAll ? L"1" : L"0") +
                    L"\"/><TabVar Kind=\"kDoor\" Path=\"T\"><I K=\"kDoor\" PHOTO=\"d1\"/></TabVar>"
                    L"<TabVar Kind=\"kHandle\"><I ID=\"H1\" DWG=\"bar\"/></TabVar><Category K=\"MaterialCatalog\"><Groups><G Layer=\"_1_OU\" "
                    L"Material=\"Walnut\"/></Groups></Category></Root>")
                       .c_str());
}

class PlanStyleTest : public PlanTest
{
protected:
    void SetUp() override
    {
        PlanTest::SetUp();
        if (HasFatalFailure())
            return;
        SUnitDialogs dialogs;
        dialogs.DlgModels2 = [this](CString& style) { return Answer(style); };
        dialogs.DlgUnitMaterials = [this](CString& table) { return Answer(table); };
        dialogs.DlgOrnelModUnit = [this](CString& table, const CString& base)
        {
            EXPECT_TRUE(base.IsEmpty());
            return Answer(table);
        };
        dialogs.DlgOrnelModAppliance = [this](CString& table) { return Answer(table); };
        m_Plan.SetUnitDialogs(dialogs);
    }
    // Every dialog answers from the one script.
    bool Answer(CString& text) { return m_Dialog.Show(text); }
    CScriptedDialog m_Dialog;
    CMessageRecorder m_Messages;
};

TEST_F(PlanStyleTest, AStyleForAllRestylesEveryUnitAppliancesIncluded)
{
    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {-200, 0, 0}, {0, 0, 0}, false));
    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {-200, 0, 60}, {0, 0, 0}, false));
    ASSERT_TRUE(m_Plan.PlaceAppliance(Fridge(), {-200, 0, 120}, {0, 0, 0}, false));
    m_Dialog.answers = {WalnutStyle(true)};
    m_Plan.ChangeStyle();
    EXPECT_EQ(m_Plan.m_strStyle, WalnutStyle(true)); // kept for the next insertion
    for (const std::unique_ptr<CUnit>& unit : m_Plan.GetUnits())
        EXPECT_EQ(m_Plan.GetUnitStyle(unit.get()), WalnutStyle(true)) << ToUtf8(unit->GetReference().GetString());
    // The cabinets' own tables now carry the walnut carcass.
    for (int i : {0, 1})
    {
        CXML3DTabCabinet table;
        table.LoadFromString(m_Plan.GetUnits()[i]->m_strTable);
        EXPECT_EQ(FindItemByAttribute(table.GetMaterialGroups(false), L"Layer", L"_1_OU")
                      ->GetAttribute(L"Material"),
                  CString(L"Walnut"));
    }
    // Cancelled, or an empty plan: nothing changes and on an empty plan nothing is asked.
    m_Plan.ChangeStyle();
    EXPECT_EQ(m_Plan.m_strStyle, WalnutStyle(true));
    m_Plan.Clear();
    m_Dialog.shown.clear();
    m_Plan.ChangeStyle();
    EXPECT_TRUE(m_Dialog.shown.empty());
}

TEST_F(PlanStyleTest, UnitMaterialsGetTheCountertopAndMoldingLayersPrepared)
{
    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {-200, 0, 0}, {0, 0, 0}, false));
    // An empty style: the dialog opens on an empty table.
    m_Plan.EditUnitMaterials();
    ASSERT_EQ(m_Dialog.shown.size(), 1u);
    EXPECT_TRUE(m_Dialog.shown[0].IsEmpty());
    // A style with a carcass and a countertop material.
    m_Plan.m_strStyle =
        L"<Root><UIVar Name=\"CounterMaterial\" Name1=\"Granite\" A_41=\"granite.jpg\"/>"
        L"<Category K=\"MaterialCatalog\"><Groups><G Layer=\"_1_OU\" Material=\"Oak\"/>"
        L"<G Layer=\"_5_M2\" HM=\"1\" Material=\"Steel\"/></Groups></Category></Root>";
    const CString style = m_Plan.m_strStyle;
    m_Dialog.answers = {WalnutStyle(true)};
    m_Plan.EditUnitMaterials();
    ASSERT_EQ(m_Dialog.shown.size(), 2u);
    CXML3DTabCabinet shown;
    shown.LoadFromString(m_Dialog.shown[1]);
    const CXMLDataList* groups = shown.GetMaterialGroups(false);
    const struct
    {
        const wchar_t* layer;
        const wchar_t* material;
        const wchar_t* hm;
    } expected[] = {{L"_5_M3", L"Granite", L"1"}, {L"_5_M1", L"Granite", L"1"},
                    {L"_5_M6", L"Oak", L"0"},     {L"_5_M2", L"Steel", L"1"}, // kept
                    {L"_5_M5", L"Oak", L"0"}};
    for (const auto& e : expected)
    {
        const CXMLItem* group = FindItemByAttribute(groups, L"Layer", e.layer);
        ASSERT_NE(group, nullptr) << ToUtf8(e.layer);
        EXPECT_EQ(group->GetAttribute(L"Material"), CString(e.material)) << ToUtf8(e.layer);
        EXPECT_EQ(group->GetAttribute(L"HM"), CString(e.hm)) << ToUtf8(e.layer);
    }
    EXPECT_EQ(FindItemByAttribute(groups, L"Layer", L"_5_M1")->GetAttribute(L"A_41"),
              CString(L"granite.jpg"));
    // A table that names no chosen parts leaves the kitchen's style as it was; the unit got
    // the dialog's choice.
    EXPECT_EQ(m_Plan.m_strStyle, style);
    CXML3DTabCabinet table;
    table.LoadFromString(m_Plan.GetLastUnit()->m_strTable);
    EXPECT_EQ(FindItemByAttribute(table.GetMaterialGroups(false), L"Layer", L"_1_OU")
                  ->GetAttribute(L"Material"),
              CString(L"Walnut"));
}

TEST_F(PlanStyleTest, AModifiedUnitIsRebuiltAtItsPlaceAndGoesToTheEnd)
{
    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {-200, 0, 0}, {0, 90, 0}, false));
    CUnit* old = m_Plan.GetLastUnit();
    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {-200, 0, 100}, {0, 0, 0}, false));
    m_Plan.m_pSelectedUnit = old;
    m_Plan.SetUnitStyle(old, WalnutStyle(false));
    // Cancelled: nothing changes but the pick.
    m_Plan.m_pPickedUnit = old;
    EXPECT_EQ(m_Plan.ModifyUnit(), 0);
    EXPECT_EQ(m_Plan.GetUnits()[0].get(), old);
    EXPECT_EQ(m_Plan.m_pPickedUnit, nullptr);
    // Widened to 80: the new unit is the last one, on the old plan place, turned as it, at the
    // height of its own plinth; the old one is gone with the selection.
    std::wstring wider = old->m_strTable.GetString();
    wider = unit_tables::ReplaceFirst(wider, L"Value=\"60cm\"", L"Value=\"80cm\"");
    m_Dialog.answers = {CString(wider.c_str())};
    m_Plan.m_pPickedUnit = old;
    m_Plan.ModifyUnit();
    ASSERT_EQ(m_Plan.GetUnits().size(), 2u);
    const CUnit& rebuilt = *m_Plan.GetLastUnit();
    EXPECT_DOUBLE_EQ(rebuilt.m_dX, 80);
    EXPECT_EQ(rebuilt.GetGroupNode()->getPosition(), vector3df(-200, 10, 0));
    EXPECT_NEAR(rebuilt.GetGroupNode()->getRotation().Y, 90, 0.01);
    EXPECT_EQ(m_Plan.m_pSelectedUnit, nullptr);
    EXPECT_EQ(m_Plan.GetUnitStyle(&rebuilt), WalnutStyle(false));
    // A table that cannot be built keeps the unit and says why.
    CUnit* kept = m_Plan.GetLastUnit();
    m_Dialog.answers = {CString(L"<Root><Tab Kind=\"kCabinet\" Cabinet=\"1\"/></Root>")};
    m_Plan.m_pPickedUnit = kept;
    m_Plan.ModifyUnit();
    ASSERT_EQ(m_Plan.GetUnits().size(), 2u);
    EXPECT_EQ(m_Plan.GetLastUnit(), kept);
    EXPECT_EQ(m_Messages.GetCount(), 1);
}

// Change cabinet on an appliance (and the other way round) opens no dialog and says which
// command changes it.
TEST_F(PlanStyleTest, AUnitOfAnotherKindIsNotChangedAndTheMessageSaysWhatToUse)
{
    ASSERT_TRUE(m_Plan.PlaceCabinet(Base60(), {-200, 0, 0}, {0, 0, 0}, false));
    CUnit* cabinet = m_Plan.GetLastUnit();
    ASSERT_TRUE(m_Plan.PlaceAppliance(Fridge(), {-200, 0, 120}, {0, 180, 0}, false));
    CUnit* fridge = m_Plan.GetLastUnit();
    const struct
    {
        const char* name;
        CUnit* picked;
        bool changeCabinet; // else Change appliance
        const wchar_t* message;
    } cases[] = {
        {"Change cabinet on the fridge", fridge, true,
         L"This is an appliance: change it with Change appliance."},
        {"Change appliance on the cabinet", cabinet, false,
         L"This is a cabinet: change it with Change cabinet."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_Messages.Clear();
        m_Dialog.shown.clear();
        m_Dialog.answers = {c.picked->m_strTable};
        m_Plan.m_pPickedUnit = c.picked;
        if (c.changeCabinet)
            m_Plan.ModifyUnit();
        else
            m_Plan.ModifyAppliance();
        EXPECT_TRUE(m_Dialog.shown.empty()) << "no dialog";
        ASSERT_EQ(m_Messages.GetCount(), 1);
        EXPECT_EQ(m_Messages.GetLastText(), CString(c.message));
        ASSERT_EQ(m_Plan.GetUnits().size(), 2u);
        EXPECT_EQ(m_Plan.GetUnits()[0].get(), cabinet);
        EXPECT_EQ(m_Plan.GetUnits()[1].get(), fridge);
        EXPECT_EQ(m_Plan.m_pPickedUnit, nullptr);
    }
}

TEST_F(PlanStyleTest, AnApplianceIsModifiedOnTheFloorAtItsPlace)
{
    ASSERT_TRUE(m_Plan.PlaceAppliance(Fridge(), {-200, 0, 120}, {0, 180, 0}, false));
    CUnit* old = m_Plan.GetLastUnit();
    std::wstring taller = old->m_strTable.GetString();
    taller = unit_tables::ReplaceFirst(taller, L"Value=\"180cm\"", L"Value=\"200cm\"");
    m_Dialog.answers = {CString(taller.c_str())};
    m_Plan.m_pPickedUnit = old;
    m_Plan.ModifyAppliance();
    ASSERT_EQ(m_Plan.GetUnits().size(), 1u);
    const CUnit& fridge = *m_Plan.GetLastUnit();
    EXPECT_NE(&fridge, old);
    EXPECT_DOUBLE_EQ(fridge.m_dZ, 200);
    EXPECT_EQ(fridge.GetGroupNode()->getPosition(), vector3df(-200, 0, 120));
}
} // namespace
