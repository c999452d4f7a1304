// Every box of the decoration measures dialog, for every accessory of the shipped decoration
// catalog, is read or cannot be typed into: each accessory is chosen in the search box, a new
// value typed into each enabled box of its measures, OK, and the accessory inserted by hand.
// The table handed to the plan holds each value under the measure the plan places the
// accessory by (its width, depth, height, and its height above the floor).
#include "CabinetDialogDriving.h"
#include "OrvexExports.h"
#include "OrvexLibraryFixture.h"
#include "services/MessageRecorder.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/ModalDriver.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A namespace of its own: the sources of this program are compiled in batches.
namespace decoration_measures_table
{
using cabinet_driving::PanelOver;

const CString kFolder(L"catalog/accessories");
const CString kFile(L"Furniture.xml");

// Control ids of the insertion dialog and of the measures dialog.
enum : int
{
    kSearch = 1054,
    kMeasures = 1014,
    kPadPlace = 1104,
    kPadManual = 1113,
};

// One box of the measures dialog: its control, the measure it stands for, the value typed.
struct SBox
{
    const char* name;
    int id;
    const wchar_t* type;
    const wchar_t* typed;
    const wchar_t* placed; // as the table holds it: in centimetres, the library's drawing unit
};
const SBox kBoxes[] = {{"width", 1022, L"InputX", L"41", L"41cm"},
                       {"depth", 1024, L"InputY", L"42", L"42cm"},
                       {"height", 1310, L"InputZ", L"43", L"43cm"},
                       {"elevation", 1029, L"InputE", L"44", L"44cm"}};

// The references the insertion dialog's search box offers, in its order.
std::vector<CString> OfferedReferences(CDialog& dialog)
{
    std::vector<CString> references;
    auto* box = dynamic_cast<CComboBox*>(dialog.GetDlgItem(kSearch));
    EXPECT_NE(box, nullptr);
    for (int i = 0; box && i < box->GetCount(); ++i)
    {
        CString text;
        box->GetLBText(i, text);
        references.push_back(text);
    }
    return references;
}

// The "Value" of the accessory tab's Var of the Type, which the plan places the accessory by;
// "<none>" without one.
CString TabMeasure(const CString& table, const wchar_t* type)
{
    CXMLFileGenericNew document;
    if (!document.LoadFromString(table) || !document.FindRoot())
        return L"<no table>";
    const CXMLItem* tab = FindItemByAttribute(document.FindRoot()->FindChildList(L"Tab"),
                                              L"Category", L"Accesory");
    const CXMLItem* var =
        tab ? FindItemByAttribute(tab->FindChildList(L"Var"), L"Type", type) : nullptr;
    return var ? var->GetAttribute(L"Value") : CString(L"<none>");
}

using DecorationMeasuresTable = orvex_test::CLibraryFixture;

class DecorationElevation : public orvex_test::CLibraryFixture
{
protected:
    CMessageRecorder m_messages;
};

TEST_F(DecorationMeasuresTable, EveryBoxOfEveryAccessoryReachesThePlacedAccessoryOrIsDisabled)
{
    std::vector<CString> references;
    {
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                references = OfferedReferences(d.Dialog());
                d.Click(IDCANCEL);
            });
        CString table = L"<Table/>";
        DlgOrnelInsert(kFolder, kFile, table, false);
    }
    // Ten accessories, fourteen references with their variants.
    ASSERT_EQ(references.size(), 14u);
    for (int index = 0; index < static_cast<int>(references.size()); ++index)
    {
        const CString& reference = references[static_cast<std::size_t>(index)];
        SCOPED_TRACE(ToUtf8(reference.Str()));
        bool enabled[std::size(kBoxes)] = {};
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                EXPECT_TRUE(d.Select(kSearch, index));
                EXPECT_EQ(d.GetText(kSearch), reference);
                EXPECT_TRUE(d.Click(kMeasures));
                CDialogDriver pad(PanelOver(d.Dialog(), kPadPlace));
                EXPECT_TRUE(pad.Click(kPadManual));
            });
        drivers.Add(
            [&](CDialogDriver& d)
            {
                for (std::size_t i = 0; i < std::size(kBoxes); ++i)
                {
                    enabled[i] = d.IsEnabled(kBoxes[i].id);
                    if (enabled[i])
                        d.SetText(kBoxes[i].id, kBoxes[i].typed);
                }
                EXPECT_TRUE(d.Click(IDOK));
            });
        CString table = L"<Table/>";
        EXPECT_EQ(DlgOrnelInsert(kFolder, kFile, table, false), 2);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        for (std::size_t i = 0; i < std::size(kBoxes); ++i)
        {
            SCOPED_TRACE(kBoxes[i].name);
            if (enabled[i]) // else it cannot be typed into
                EXPECT_EQ(TabMeasure(table, kBoxes[i].type), CString(kBoxes[i].placed));
        }
    }
}

// The fern gives its elevation by its "Elevation" (0 cm): the measures dialog shows it, refuses
// an elevation below 0 at its box, and shows on reopening the one confirmed.
TEST_F(DecorationElevation, TheFernsElevationIsShownCheckedAndKept)
{
    const int elevation = kBoxes[3].id;
    CModalDrivers drivers;
    drivers.Add(
        [](CDialogDriver& d)
        {
            EXPECT_TRUE(
                d.Select(kSearch, cabinet_driving::IndexOf(d.Dialog().GetDlgItem(kSearch),
                                                           L"PL-FERN-T")));
            EXPECT_TRUE(d.Click(kMeasures));
            EXPECT_TRUE(d.Click(kMeasures));
            d.Click(IDCANCEL);
        });
    drivers.Add(
        [&](CDialogDriver& d)
        {
            EXPECT_EQ(d.GetText(elevation), L"0");
            d.SetText(elevation, L"-5");
            EXPECT_TRUE(d.Click(IDOK));
            EXPECT_TRUE(d.Dialog().IsModalRunning());
            EXPECT_TRUE(d.HasFocus(elevation));
            EXPECT_EQ(m_messages.GetLastText(),
                      CString(L"Elevation: Please enter a number of 0 or more."));
            d.SetText(elevation, L"80");
            EXPECT_TRUE(d.Click(IDOK));
        });
    drivers.Add(
        [&](CDialogDriver& d)
        {
            EXPECT_EQ(d.GetText(elevation), L"80");
            d.Click(IDCANCEL);
        });
    CString table = L"<Table/>";
    EXPECT_EQ(DlgOrnelInsert(kFolder, kFile, table, false), 0);
    EXPECT_EQ(drivers.GetLeftOpen(), 0);
}
} // namespace decoration_measures_table
