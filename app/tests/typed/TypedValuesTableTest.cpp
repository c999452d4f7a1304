// Every kind of field where a length, an angle, a number or a count is typed, over the texts a
// designer types: a decimal comma or point, a unit, a negative number, a number with a thousands
// separator, an exponent, garbage and nothing. Each row says whether the field takes the text,
// what it stores, the value the program then uses and what the item list shows.
#include "DecorationMeasures.h"
#include "DlgLights.h"
#include "MaterialChoice.h"
#include "MeasuresValues.h"
#include "OpeningChoice.h"
#include "PadDistance.h"
#include "model/PageData.h"
#include "model/WallLengths.h"
#include "model/WizardBuffer.h"
#include "model/WizardValues.h"
#include "UnitTestSupport.h"
#include "settings/SettingsScope.h"
#include "table/TabCabinet.h"
#include "text/NumberText.h"
#include "units/OrnelUnit.h"
#include "units/TypedText.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

// A cell of the measures grid (a cabinet's or an appliance's) holding a Var of that Type: the
// Var the builder and the item list read. An angle is read back in degrees as the cell shows
// it; an angle and a number are not listed.
FieldKind Measure(const wchar_t* type, const wchar_t* start)
{
    return [type, start](const CString& typed)
    {
        CXMLDataList vars;
        CXMLItem* var = AddItemToList(vars.CreateNamedItem(L"Var"), &vars);
        var->SetAttribute(L"Type", type);
        var->SetAttribute(L"Value", start);
        STyped out;
        out.taken = StoreMeasureValue(var, typed) == MeasureEdit::kStored;
        out.stored = var->GetAttribute(L"Value");
        const bool angle = IsAngleVar(var), number = CString(type) == L"InputQ";
        out.value = angle ? ReadLeadingDouble(ShowMeasureValue(var).Str()) : Read(out.stored);
        if (!angle && !number)
        {
            out.listed = ListedLengthText(out.stored);
            EXPECT_EQ(ShowMeasureValue(var), out.stored) << "the cell shows what the unit is built with";
        }
        return out;
    };
}

// The lights grid's elevation cell.
STyped LightElevation(const CString& typed)
{
    CXMLDataList lights;
    CXMLItem* light = AddItemToList(lights.CreateNamedItem(L"Light"), &lights);
    light->SetAttribute(L"Elevation", L"240cm");
    STyped out;
    out.taken = StoreLightElevation(*light, typed).IsEmpty();
    out.stored = light->GetAttribute(L"Elevation");
    out.value = Read(out.stored);
    return out;
}

// A field of the decoration measures dialog (fields in the drawing unit) confirmed with OK: the
// Var takes the number read and the drawing unit's symbol; refused, it keeps "60cm".
FieldKind DecorationMeasure(bool elevation)
{
    return [elevation](const CString& typed)
    {
        STyped out;
        out.taken = IsMeasureTaken(CheckMeasureText(typed), elevation);
        out.stored = out.taken ? ConvertMeasureText(typed, L"", L"cm") + L"cm" : CString(L"60cm");
        out.value = Read(out.stored);
        return out;
    };
}

// The door and window dialog's width and a window's elevation, read with OK (the others as
// the dialog proposes them: 210 high, 100 up).
FieldKind OpeningSize(bool elevation)
{
    return [elevation](const CString& typed)
    {
        SOpeningSizes sizes;
        const SOpeningVerdict verdict =
            elevation ? ReadOpeningSizes(L"80", L"210", &typed, nullptr, sizes)
                      : ReadOpeningSizes(typed, L"210", nullptr, nullptr, sizes);
        STyped out;
        out.taken = verdict.check == OpeningCheck::kAccepted;
        out.value = out.taken ? (elevation ? sizes.elevation : sizes.width) : 0;
        return out;
    };
}

// A field read straight into a number, which keeps what it held (held) when the text is refused:
// the material dialog's angle in degrees, the pad's distances in drawing units.
FieldKind NumberRead(bool (*read)(const CString& text, double& number), double held)
{
    return [read, held](const CString& typed)
    {
        STyped out;
        out.value = held;
        out.taken = read(typed, out.value);
        return out;
    };
}

// A length box of the wizard (an opening's width, a unit's position) once the box is left:
// read, rounded to "Decimals"; refused, it shows the value kept (the window rows of the wizard
// page's own test type them key by key).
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

class TypedValues : public ::testing::Test
{
protected:
    void SetUp() override { m_settings.MeterToUnit(100); }
    CSettingsScope m_settings;
};
} // namespace

// Each field over the texts a designer types. The fields read in a window only are tabled beside
// their windows: the pillar's measures (DlgInsertPillarTest), the move and rotate dialogs, the
// unit rotation and the number prompt (library-ui's MoveDialogTest), the wall tool's prompts and
// keys (WallToolTest), the wizard's boxes typed key by key (PlacementPageTest).
TEST_F(TypedValues, EveryFieldReadsOneGrammar)
{
    const FieldKind width = Measure(L"InputX", L"60cm"), depth = Measure(L"InputY", L"56cm"),
                    elevation = Measure(L"InputE", L"10cm"), angle = Measure(L"InputA", L"0"),
                    plinth = Measure(L"InputQ", L"10"), light = LightElevation,
                    decoWidth = DecorationMeasure(false), decoElevation = DecorationMeasure(true),
                    doorWidth = OpeningSize(false), windowElevation = OpeningSize(true),
                    material = NumberRead(ReadMaterialAngle, 15), wall = WallLength,
                    count = DoorCount, pad = NumberRead(ReadPadDistance, 5);
    const FieldKind door0 = WizardBox(0), door1 = WizardBox(1);
    const struct
    {
        const char* field;
        const FieldKind* kind;
        bool taken;
        const wchar_t* stored;
        double value;
        const wchar_t* listed;
        std::vector<const wchar_t*> typed; // the texts that each give the above
    } cases[] = {
        // clang-format off
        {"measures width", &width, true, L"90.5cm", 90.5, L"90.5cm",
         {L"90,5", L"90.5", L"90,5 cm", L"0,905 m"}},
        {"measures width", &width, false, L"60cm", 60, L"60cm",
         {L"-5", L"1.234,5", L"abc", L"1e9", L""}},

        {"measures depth", &depth, true, L"90.5cm", 90.5, L"90.5cm", {L"90,5"}},
        {"measures depth", &depth, false, L"56cm", 56, L"56cm",
         {L"-5", L"0", L"abc", L"1.234,5", L"1e9", L""}},

        // An elevation may be 0, not less.
        {"measures elevation", &elevation, true, L"90.5cm", 90.5, L"90.5cm", {L"90,5"}},
        {"measures elevation", &elevation, true, L"0cm", 0, L"0cm", {L"0"}},
        {"measures elevation", &elevation, false, L"10cm", 10, L"10cm",
         {L"-5", L"abc", L"1.234,5", L"1e9", L""}},

        // An angle of either sign, stored in radians (90.5° = 1.5795229730 rad).
        {"measures angle", &angle, true, L"1.5795229731", 90.5, L"", {L"90,5"}},
        {"measures angle", &angle, true, L"-0.0872664626", -5, L"", {L"-5"}},
        {"measures angle", &angle, false, L"0", 0, L"", {L"abc", L"1.234,5", L"1e9", L""}},

        // The plinth is a number stored without a unit.
        {"measures plinth", &plinth, true, L"90.5", 90.5, L"", {L"90,5"}},
        {"measures plinth", &plinth, true, L"12.5", 12.5, L"", {L"12,5"}},
        {"measures plinth", &plinth, true, L"-5", -5, L"", {L"-5"}},
        {"measures plinth", &plinth, false, L"10", 10, L"", {L"abc", L"1.234,5", L"1e9", L""}},

        {"lights elevation", &light, true, L"90.5cm", 90.5, L"",
         {L"90,5", L"90.5", L"90,5 cm", L"0,905 m"}},
        {"lights elevation", &light, false, L"240cm", 240, L"",
         {L"-5", L"1.234,5", L"abc", L"1e9", L""}},

        {"decoration width", &decoWidth, true, L"90.5cm", 90.5, L"", {L"90,5", L"0,905 m"}},
        {"decoration width", &decoWidth, false, L"60cm", 60, L"",
         {L"-5", L"abc", L"1.234,5", L"1e9"}},
        {"decoration width", &decoWidth, false, L"60cm", 60, L"", {L""}}, // an empty field is 0

        {"decoration elevation", &decoElevation, true, L"90.5cm", 90.5, L"", {L"90,5"}},
        {"decoration elevation", &decoElevation, false, L"60cm", 60, L"",
         {L"-5", L"abc", L"1.234,5", L"1e9"}},
        {"decoration elevation", &decoElevation, true, L"0cm", 0, L"", {L""}}, // on the floor

        {"door dialog width", &doorWidth, true, L"", 90.5, L"", {L"90,5", L"0,905 m"}},
        {"door dialog width", &doorWidth, false, L"", 0, L"",
         {L"-5", L"abc", L"1.234,5", L"1e9", L""}},

        {"window dialog elevation", &windowElevation, true, L"", 90.5, L"", {L"90,5"}},
        {"window dialog elevation", &windowElevation, false, L"", 0, L"",
         {L"-5", L"abc", L"1.234,5", L"1e9", L""}},

        {"material angle", &material, true, L"", 90.5, L"", {L"90,5"}},
        {"material angle", &material, true, L"", -5, L"", {L"-5"}},
        {"material angle", &material, false, L"", 15, L"", {L"abc", L"1.234,5", L"1e9"}},
        {"material angle", &material, true, L"", 0, L"", {L""}}, // an empty field: no turn

        // "Decimals" 0: 82.7 is rounded to 83 however it is typed.
        {"wizard door width, 0 decimals", &door0, true, L"83cm", 83, L"",
         {L"82,7", L"82.7", L"82,7 cm", L"0,827 m"}},
        {"wizard door width, 0 decimals", &door0, false, L"70cm", 70, L"",
         {L"1.234,5", L"abc", L""}},

        // Read when the box is left; a negative position or width is refused by Next.
        {"wizard box, 1 decimal", &door1, true, L"90.5cm", 90.5, L"",
         {L"90,5", L"90.5", L"90,5 cm", L"0,905 m"}},
        {"wizard box, 1 decimal", &door1, true, L"-5cm", -5, L"", {L"-5"}},
        {"wizard box, 1 decimal", &door1, false, L"70cm", 70, L"",
         {L"1.234,5", L"abc", L"1e9", L""}},

        // The wall grid keeps the unit typed, the number read with its comma.
        {"wizard wall length", &wall, true, L"90.5cm", 90.5, L"", {L"90,5", L"90.5", L"90,5 cm"}},
        {"wizard wall length", &wall, true, L"0.905m", 90.5, L"", {L"0,905 m"}},
        {"wizard wall length", &wall, true, L"-5cm", -5, L"", {L"-5"}}, // refused by Next
        {"wizard wall length", &wall, false, L"1.234,5", 0, L"", {L"1.234,5"}},
        {"wizard wall length", &wall, false, L"abc", 0, L"", {L"abc"}},
        {"wizard wall length", &wall, false, L"1e9", 0, L"", {L"1e9"}},
        {"wizard wall length", &wall, false, L"", 0, L"", {L""}},

        {"wizard door count", &count, true, L"2", 1, L"", {L"2"}},
        {"wizard door count", &count, false, L"(none)", 0, L"",
         {L"2,5", L"90.5", L"-5", L"abc", L"1.234,5", L"1e9"}},
        {"wizard door count", &count, true, L"", 0, L"", {L""}}, // an empty box: no doors

        {"pad distance", &pad, true, L"", 90.5, L"", {L"90,5", L"90.5", L"90,5 cm", L"0,905 m"}},
        {"pad distance", &pad, true, L"", -5, L"", {L"-5"}}, // a distance to the other side
        {"pad distance", &pad, false, L"", 5, L"", {L"1.234,5", L"abc", L"1e9"}},
        {"pad distance", &pad, true, L"", 0, L"", {L""}}, // an empty field: no distance

        // clang-format on
    };
    for (const auto& c : cases)
    {
        for (const wchar_t* typed : c.typed)
        {
            SCOPED_TRACE(std::string(c.field) + " typed \"" + ToUtf8(typed) + "\"");
            const STyped out = (*c.kind)(typed);
            EXPECT_EQ(out.taken, c.taken);
            EXPECT_EQ(out.stored, CString(c.stored));
            EXPECT_DOUBLE_EQ(out.value, c.value);
            EXPECT_EQ(out.listed, CString(c.listed));
        }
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
