// Every kind of field where a length, an angle or a count is typed, over the texts a designer
// types: a decimal comma or point, a unit, a number with a thousands separator, garbage and
// nothing. Each row says whether the field takes the text, what it stores, the value the
// program then uses and what the item list shows.
#include "DlgLights.h"
#include "MeasuresValues.h"
#include "PadDistance.h"
#include "model/PageData.h"
#include "model/WallLengths.h"
#include "model/WizardBuffer.h"
#include "model/WizardValues.h"
#include "UnitTestSupport.h"
#include "settings/SettingsScope.h"
#include "table/TabCabinet.h"
#include "units/OrnelUnit.h"
#include "units/TypedText.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
// What a field made of one typed text.
struct STyped
{
    bool taken = false;
    CString stored; // the text the field keeps (its item's attribute, its box)
    double value = 0; // the length in drawing units, the angle in degrees or the count used
    CString listed;   // what the item list shows; empty where the field is not listed
};

using FieldKind = std::function<STyped(const CString& typed)>;

double Read(const CString& stored)
{
    return COrnelUnit(stored).GetDrawingValue();
}

// The measures grid's width cell: the Var the builder and the item list read.
STyped MeasuresWidth(const CString& typed)
{
    CXMLDataList vars;
    CXMLItem* var = AddItemToList(vars.CreateNamedItem(L"Var"), &vars);
    var->SetAttribute(L"Type", L"InputX");
    var->SetAttribute(L"Value", L"60cm");
    STyped out;
    out.taken = StoreMeasureValue(var, typed) == MeasureEdit::kStored;
    out.stored = var->GetAttribute(L"Value");
    out.value = Read(out.stored);
    out.listed = ListedLengthText(out.stored);
    EXPECT_EQ(ShowMeasureValue(var), out.stored) << "the cell shows what the unit is built with";
    return out;
}

// The lights grid's elevation cell.
STyped LightElevation(const CString& typed)
{
    CXMLDataList lights;
    CXMLItem* light = AddItemToList(lights.CreateNamedItem(L"Light"), &lights);
    light->SetAttribute(L"Elevation", L"240cm");
    STyped out;
    out.taken = StoreLightElevation(*light, typed);
    out.stored = light->GetAttribute(L"Elevation");
    out.value = Read(out.stored);
    return out;
}

// A length box of the wizard (an opening's width, a unit's position) once the box is left:
// read, rounded to "Decimals"; refused, it shows the value kept.
FieldKind WizardBox(int decimals)
{
    return [decimals](const CString& typed)
    {
        STyped out;
        out.stored = L"70cm";
        out.taken = ReadTypedLength(typed, decimals, out.stored);
        out.value = Read(out.stored);
        return out;
    };
}

// The wall lengths grid: the cell and the profile hold the normal form; a text that is no
// length stays as typed until Next refuses it.
STyped WallLength(const CString& typed)
{
    STyped out;
    out.taken = IsLengthText(typed);
    out.stored = WrittenWallLength(typed);
    out.value = out.taken ? Read(out.stored) : 0;
    return out;
}

// The doors box of the count step, stored with Next.
STyped DoorCount(const CString& typed)
{
    CXMLWizardBuffer buffer;
    EXPECT_TRUE(buffer.LoadFromUTF8("<Root/>"));
    SOpeningCounts counts;
    counts.doors = typed;
    CString message;
    STyped out;
    out.taken = StoreOpeningCounts(buffer, counts, false, message);
    const CXMLDataList* page3 = buffer.GetPageItems(EWizardBufferPage::kOpeningCounts, false);
    out.stored = page3 ? page3->GetFirstItem()->GetAttribute(L"Doors") : CString(L"(none)");
    out.value = counts.doorsWanted ? 1 : 0; // whether the door step follows
    EXPECT_EQ(message.IsEmpty(), out.taken);
    return out;
}

// The pad's and the move dialog's distances: the number the placement uses.
STyped PadDistance(const CString& typed)
{
    STyped out;
    out.value = 5;
    out.taken = ReadPadDistance(typed, out.value);
    return out;
}

STyped MoveDistance(const CString& typed)
{
    STyped out;
    out.value = 5;
    out.taken = ParseLengthText(typed, out.value);
    return out;
}

// The rotate dialog's and the unit rotation's typed angle, in degrees.
STyped Angle(const CString& typed)
{
    STyped out;
    out.value = 15;
    out.taken = ParseNumberText(typed, out.value);
    return out;
}

class TypedValues : public ::testing::Test
{
protected:
    void SetUp() override { m_settings.MeterToUnit(100); }
    CSettingsScope m_settings;
};
} // namespace

TEST_F(TypedValues, EveryFieldReadsOneGrammar)
{
    const FieldKind measures = MeasuresWidth, light = LightElevation, wall = WallLength,
                    count = DoorCount, pad = PadDistance, move = MoveDistance, angle = Angle;
    const FieldKind door0 = WizardBox(0), door1 = WizardBox(1), position = WizardBox(1);
    const struct
    {
        const char* field;
        const FieldKind* kind;
        const wchar_t* typed;
        bool taken;
        const wchar_t* stored;
        double value;
        const wchar_t* listed;
    } cases[] = {
        {"measures width", &measures, L"90,5", true, L"90.5cm", 90.5, L"90.5cm"},
        {"measures width", &measures, L"90.5", true, L"90.5cm", 90.5, L"90.5cm"},
        {"measures width", &measures, L"90,5 cm", true, L"90.5cm", 90.5, L"90.5cm"},
        {"measures width", &measures, L"0,905 m", true, L"90.5cm", 90.5, L"90.5cm"},
        {"measures width", &measures, L"1.234,5", false, L"60cm", 60, L"60cm"},
        {"measures width", &measures, L"abc", false, L"60cm", 60, L"60cm"},
        {"measures width", &measures, L"", false, L"60cm", 60, L"60cm"},

        {"lights elevation", &light, L"90,5", true, L"90.5cm", 90.5, L""},
        {"lights elevation", &light, L"90.5", true, L"90.5cm", 90.5, L""},
        {"lights elevation", &light, L"90,5 cm", true, L"90.5cm", 90.5, L""},
        {"lights elevation", &light, L"0,905 m", true, L"90.5cm", 90.5, L""},
        {"lights elevation", &light, L"1.234,5", false, L"240cm", 240, L""},
        {"lights elevation", &light, L"abc", false, L"240cm", 240, L""},
        {"lights elevation", &light, L"", false, L"240cm", 240, L""},

        // "Decimals" 0: 82.7 is rounded to 83 however it is typed.
        {"wizard door width, 0 decimals", &door0, L"82,7", true, L"83cm", 83, L""},
        {"wizard door width, 0 decimals", &door0, L"82.7", true, L"83cm", 83, L""},
        {"wizard door width, 0 decimals", &door0, L"82,7 cm", true, L"83cm", 83, L""},
        {"wizard door width, 0 decimals", &door0, L"0,827 m", true, L"83cm", 83, L""},
        {"wizard door width, 0 decimals", &door0, L"1.234,5", false, L"70cm", 70, L""},
        {"wizard door width, 0 decimals", &door0, L"abc", false, L"70cm", 70, L""},
        {"wizard door width, 0 decimals", &door0, L"", false, L"70cm", 70, L""},

        {"wizard door width, 1 decimal", &door1, L"90,5", true, L"90.5cm", 90.5, L""},
        {"wizard door width, 1 decimal", &door1, L"90.5", true, L"90.5cm", 90.5, L""},
        {"wizard door width, 1 decimal", &door1, L"90,5 cm", true, L"90.5cm", 90.5, L""},
        {"wizard door width, 1 decimal", &door1, L"0,905 m", true, L"90.5cm", 90.5, L""},
        {"wizard door width, 1 decimal", &door1, L"1.234,5", false, L"70cm", 70, L""},
        {"wizard door width, 1 decimal", &door1, L"abc", false, L"70cm", 70, L""},
        {"wizard door width, 1 decimal", &door1, L"", false, L"70cm", 70, L""},

        {"wizard position", &position, L"90,5", true, L"90.5cm", 90.5, L""},
        {"wizard position", &position, L"0,905 m", true, L"90.5cm", 90.5, L""},
        {"wizard position", &position, L"abc", false, L"70cm", 70, L""},

        // The wall grid keeps the unit typed, the number read with its comma.
        {"wizard wall length", &wall, L"90,5", true, L"90.5cm", 90.5, L""},
        {"wizard wall length", &wall, L"90.5", true, L"90.5cm", 90.5, L""},
        {"wizard wall length", &wall, L"90,5 cm", true, L"90.5cm", 90.5, L""},
        {"wizard wall length", &wall, L"0,905 m", true, L"0.905m", 90.5, L""},
        {"wizard wall length", &wall, L"1.234,5", false, L"1.234,5", 0, L""},
        {"wizard wall length", &wall, L"abc", false, L"abc", 0, L""},
        {"wizard wall length", &wall, L"", false, L"", 0, L""},

        {"wizard door count", &count, L"2", true, L"2", 1, L""},
        {"wizard door count", &count, L"2,5", false, L"(none)", 0, L""},
        {"wizard door count", &count, L"90.5", false, L"(none)", 0, L""},
        {"wizard door count", &count, L"abc", false, L"(none)", 0, L""},
        {"wizard door count", &count, L"", true, L"", 0, L""}, // an empty box: no doors

        {"pad distance", &pad, L"90,5", true, L"", 90.5, L""},
        {"pad distance", &pad, L"90.5", true, L"", 90.5, L""},
        {"pad distance", &pad, L"90,5 cm", true, L"", 90.5, L""},
        {"pad distance", &pad, L"0,905 m", true, L"", 90.5, L""},
        {"pad distance", &pad, L"1.234,5", false, L"", 5, L""},
        {"pad distance", &pad, L"abc", false, L"", 5, L""},
        {"pad distance", &pad, L"", true, L"", 0, L""}, // an empty field: no distance

        {"move distance", &move, L"90,5", true, L"", 90.5, L""},
        {"move distance", &move, L"90.5", true, L"", 90.5, L""},
        {"move distance", &move, L"90,5 cm", true, L"", 90.5, L""},
        {"move distance", &move, L"0,905 m", true, L"", 90.5, L""},
        {"move distance", &move, L"1.234,5", false, L"", 5, L""},
        {"move distance", &move, L"abc", false, L"", 5, L""},
        {"move distance", &move, L"", false, L"", 5, L""},

        {"rotate and unit rotation angle", &angle, L"90,5", true, L"", 90.5, L""},
        {"rotate and unit rotation angle", &angle, L"90.5", true, L"", 90.5, L""},
        {"rotate and unit rotation angle", &angle, L"90,5 cm", false, L"", 15, L""},
        {"rotate and unit rotation angle", &angle, L"0,905 m", false, L"", 15, L""},
        {"rotate and unit rotation angle", &angle, L"1.234,5", false, L"", 15, L""},
        {"rotate and unit rotation angle", &angle, L"abc", false, L"", 15, L""},
        {"rotate and unit rotation angle", &angle, L"", false, L"", 15, L""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.field) + " typed \"" + ToUtf8(c.typed) + "\"");
        const STyped out = (*c.kind)(c.typed);
        EXPECT_EQ(out.taken, c.taken);
        EXPECT_EQ(out.stored, CString(c.stored));
        EXPECT_DOUBLE_EQ(out.value, c.value);
        EXPECT_EQ(out.listed, CString(c.listed));
    }
}

namespace
{
using BuiltFromTheMeasuresGrid = CUnitCentimetreTest;
} // namespace

// "90,5" typed in the measures grid's width: the unit is built 90.5 wide and listed so.
TEST_F(BuiltFromTheMeasuresGrid, ACommaWidthBuildsAndListsTheWidthTyped)
{
    std::wstring text = unit_tables::BU2D60().Str();
    text = unit_tables::ReplaceFirst(text, L"IDC=\"BU2D60\"", L"IDC=\"BU2D60\" ID=\"BU2D60-A\"");
    text = unit_tables::ReplaceFirst(text, L"<TabVar Kind=\"kCabinet\">",
                                     L"<TabVar Kind=\"kCabinet\">"
                                     L"<Var Name=\"X\" Type=\"InputX\" Value=\"60cm\"/>");
    CXML3DTabCabinet table;
    ASSERT_TRUE(table.LoadFromString(CString(text.c_str())));
    CXMLItem* group =
        GetTabVar(CXML3DTabCabinet::CView(table.GetFirstTab()), L"kCabinet", false);
    ASSERT_NE(group, nullptr);
    CXMLItem* width = group->FindChildList(L"Var")->GetFirstItem();
    ASSERT_EQ(StoreMeasureValue(width, L"90,5"), MeasureEdit::kStored);

    bool built = false;
    CString reason;
    CString edited;
    ASSERT_TRUE(table.GetXMLText(edited));
    auto unit = Build(edited, &built, &reason);
    ASSERT_TRUE(built) << ToUtf8(reason.Str());
    EXPECT_DOUBLE_EQ(unit->m_dX, 90.5);
    // The sides stand 90.5 apart outside: z 0 to 1.6 and 88.9 to 90.5.
    const std::vector<CBox> boards = Boards(*unit, unit->m_OuterTiles);
    ASSERT_EQ(boards.size(), 5u);
    EXPECT_NEAR(boards[0].maxZ, 90.5f, 1e-3f);
    EXPECT_NEAR(boards[0].minZ, 88.9f, 1e-3f);
    EXPECT_NEAR(boards[1].minZ, 0.0f, 1e-3f);
    CXMLItem row;
    unit->FillReportItem(&row, nullptr);
    EXPECT_EQ(row.GetAttribute(L"Width"), L"90.5cm");
}
