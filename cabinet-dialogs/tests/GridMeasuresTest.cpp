// The measures grid without a window: the rows it shows, angles in degrees, refused texts with
// their message and the cell kept, and rows fixed by a modification in use.
#include "GridMeasures.h"
#include "BuildFolders.h"

#include "DemoLabelsFixture.h"

#include "services/MessageRecorder.h"
#include "settings/SettingsScope.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Three of the four direct Vars become rows: X is row 0, Angle row 1 and Z row 2, while Shelves,
// of type Var, gets none. INPUTZ in capitals still counts as an input type. The angle is stored in
// radians: 0.5235987756 is pi/6, so its cell shows 30. The Var inside the Mod gets no row either;
// it only matters once FixVarValues is called.
const wchar_t* const kTabVar = LR"(<TabVar Kind="kCabinet">
  <Var Name="X" Type="InputX" Value="60"/>
  <Var Name="Shelves" Type="Var" Value="1u"/>
  <Var Name="Angle" Type="InputA" Value="0.5235987756"/>
  <Var Name="Z" Type="INPUTZ" Value="72"/>
  <Mod K="kHeight"><Mod ID="TALL" bUse="1"><Var Type="InputZ" Value="90"/></Mod></Mod>
</TabVar>)";

class GridMeasures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_document.LoadFromString(kTabVar));
        m_tabVar = m_document.FindRoot();
        m_grid.ApplyStyle();
        m_grid.SetItemList(m_tabVar->FindChildList(L"Var"));
    }
    CXMLItem* RowVar(int row) { return m_grid.GetRowItem(row); }

    // Declared before the grid, so it is destroyed after it; m_tabVar points into this document
    // and the grid is filled from its Var list.
    CXMLFileGenericNew m_document;
    CXMLItem* m_tabVar = nullptr;
    CGridMeasures m_grid;
    CMessageRecorder m_messages;
};

TEST_F(GridMeasures, ShowsTheInputVarsWithAnglesInDegrees)
{
    ASSERT_EQ(m_grid.GetRowCount(), 3);
    const wchar_t* const names[] = {L"X", L"Angle", L"Z"};
    const wchar_t* const values[] = {L"60", L"30", L"72"};
    for (int row = 0; row < 3; ++row)
    {
        EXPECT_EQ(m_grid.GetItemText(row, 0), names[row]);
        EXPECT_EQ(m_grid.GetItemText(row, 1), values[row]);
        // The name cell is read-only even in a row that can be edited: only column 1 takes input.
        EXPECT_NE(m_grid.GetItemState(row, 0) & GVIS_READONLY, 0u);
        EXPECT_TRUE(m_grid.IsRowEditable(row));
    }
}

TEST_F(GridMeasures, TypedValuesGoIntoTheVarsOrAreRefused)
{
    // The cases run in order on one grid, so each starts from what the one before left. Typing 90
    // in row 1 stores 90 * pi/180 = 1.5707963268, and the refused "ninety" after it must still
    // find that value.
    const struct
    {
        int row;
        const wchar_t* typed;
        const wchar_t* stored;
        const wchar_t* cell;
        bool message;
    } cases[] = {
        {1, L"90", L"1.5707963268", L"90", false},
        {1, L"ninety", L"1.5707963268", L"90", true}, // refused: the cell shows the value again
        {2, L"80cm", L"80cm", L"80cm", false},
        {2, L"tall", L"80cm", L"80cm", true},
        {0, L"45", L"45cm", L"45cm", false}, // a length is stored and shown as it is built
        {0, L"60,5", L"60.5cm", L"60.5cm", false},
        {0, L"1.234,5", L"60.5cm", L"60.5cm", true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        // The recorder lives as long as the fixture and is not cleared between cases, so only the
        // increase is compared.
        const int before = m_messages.GetCount();
        // Called directly with the typed text, as there is no window in which a cell could be
        // edited.
        m_grid.OnEndEditCell(c.row, 1, c.typed, 0);
        EXPECT_EQ(RowVar(c.row)->GetAttribute(L"Value"), c.stored);
        EXPECT_EQ(m_grid.GetItemText(c.row, 1), c.cell);
        EXPECT_EQ(m_messages.GetCount() - before, c.message ? 1 : 0);
    }
}

class GridMeasuresRefusals : public CDemoLabelsFixture
{
protected:
    void SetUp() override
    {
        LoadDemoLabels(std::filesystem::path(buildfolders::DemoSources()).parent_path());
        ASSERT_TRUE(m_document.LoadFromString(kTabVar));
        m_grid.ApplyStyle();
        m_grid.SetItemList(m_document.FindRoot()->FindChildList(L"Var"));
    }
    CXMLFileGenericNew m_document;
    CGridMeasures m_grid;
    CMessageRecorder m_messages;
};

// Refused at the cell, in the designer's language, the field named as its row shows it; the Var
// and the cell keep the value from before.
TEST_F(GridMeasuresRefusals, RefusalsAreInTheCurrentLanguageAndNameTheRow)
{
    // Each case is refused, so the values never change and the order of the cases does not matter.
    // A length that reads well can still be refused: both -5 and 0 fail the check for a number
    // greater than 0.
    const struct
    {
        const char* name;
        const wchar_t* language;
        int row;
        const wchar_t* typed;
        const wchar_t* message;
    } cases[] = {
        {"angle, English", L"ENU", 1, L"ninety", L"Angle: Please enter a number."},
        {"length, English", L"ENU", 2, L"tall", L"Z: Please enter a length, such as 60cm."},
        {"negative width, English", L"ENU", 0, L"-5", L"X: Please enter a number greater than 0."},
        {"angle, Spanish", L"ESP", 1, L"noventa", L"Angle: Introduzca un número."},
        {"length, Spanish", L"ESP", 2, L"alto", L"Z: Introduzca una longitud, por ejemplo 60cm."},
        {"negative width, Spanish", L"ESP", 0, L"-5", L"X: Introduzca un número mayor que 0."},
        {"no height, Spanish", L"ESP", 2, L"0", L"Z: Introduzca un número mayor que 0."},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Switched after the grid was filled, so the message has to be looked up at the moment of
        // refusal.
        m_settings.Language(c.language);
        m_messages.Clear();
        // The stored value and the cell are kept apart because they differ for an angle:
        // 0.5235987756 in the Var, 30 in the cell.
        const CString before = m_grid.GetRowItem(c.row)->GetAttribute(L"Value");
        const CString shown = m_grid.GetItemText(c.row, 1);
        m_grid.OnEndEditCell(c.row, 1, c.typed, 0);
        EXPECT_EQ(m_messages.GetCount(), 1);
        EXPECT_EQ(m_messages.GetLastText(), c.message);
        EXPECT_EQ(m_grid.GetRowItem(c.row)->GetAttribute(L"Value"), before);
        EXPECT_EQ(m_grid.GetItemText(c.row, 1), shown);
    }
}

TEST_F(GridMeasures, ARowFixedByAChoiceInUseIsGreyAndReadOnly)
{
    // The Mod with bUse 1 holds a Var without a Name, only the type InputZ. It still fixes the Z
    // row, whose type is written INPUTZ, and its 90 is shown in place of 72.
    m_grid.FixVarValues(m_tabVar);
    EXPECT_FALSE(m_grid.IsRowEditable(2));
    EXPECT_EQ(m_grid.GetItemText(2, 1), L"90");
    EXPECT_EQ(m_grid.GetItemBkColour(2, 0), CGridMeasures::kFixedColour);
    EXPECT_EQ(m_grid.GetItemBkColour(2, 1), CGridMeasures::kFixedColour);
    EXPECT_EQ(RowVar(2)->GetAttribute(L"Value"), L"72"); // the Var itself is not changed
    // No Mod in use has a Var for the types of these two rows, so they stay open.
    EXPECT_TRUE(m_grid.IsRowEditable(0));
    EXPECT_TRUE(m_grid.IsRowEditable(1));
}
} // namespace
