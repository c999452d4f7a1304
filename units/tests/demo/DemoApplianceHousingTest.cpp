// Every appliance the demo data can give a cabinet is housed in it, where its kind belongs: the
// tables the catalog library writes for each cabinet of the demo catalog (its body's appliances
// and its fronts' openings), and the tables the room wizard has written for each unit it offers
// with the appliances its placement page hands that unit. A switched-on appliance tab that the
// built unit does not house is neither drawn nor listed (the item list lists housed appliances
// only), so the table, the drawing and the list would disagree.
#include "BuildFolders.h"
#include "DemoUnits.h"
#include "model/Appliance.h"
#include "model/AutoFurnish.h"
#include "model/Counter.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace
{
using namespace demo_units;
namespace fs = std::filesystem;

std::wstring Lower(const CString& text)
{
    std::wstring lower = text.Str();
    std::transform(lower.begin(), lower.end(), lower.begin(), ::towlower);
    return lower;
}

// The kinds of the switched-on appliance tabs of a table, lower case, sorted.
std::vector<std::wstring> SwitchedOnApplianceKinds(const CString& table)
{
    CXML3DTabCabinet document;
    document.LoadFromString(table);
    std::vector<std::wstring> kinds;
    const CXMLItem* root = document.FindRoot();
    const CXMLDataList* tabs = root ? root->FindChildList(L"Tab") : nullptr;
    for (POSITION pos = tabs ? tabs->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* tab = tabs->GetNext(pos);
        if (tab->GetAttribute(L"Category").CompareNoCase(L"ApplianceCatalog") == 0 &&
            tab->GetAttribute(L"bUse") != L"0")
            kinds.push_back(Lower(tab->GetAttribute(L"Kind")));
    }
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

std::vector<std::wstring> HousedKinds(const CUnit& unit)
{
    std::vector<std::wstring> kinds;
    for (const auto& appliance : unit.GetAppliances())
        kinds.push_back(Lower(appliance->GetKind()));
    std::sort(kinds.begin(), kinds.end());
    return kinds;
}

std::string Joined(const std::vector<std::wstring>& kinds)
{
    std::string text;
    for (const std::wstring& kind : kinds)
        text += (text.empty() ? "" : " ") + ToUtf8(kind);
    return "[" + text + "]";
}

// The catalogs index's default model of an appliance kind (its "ID"), empty when none.
CString DefaultAppliance(CXMLFileGenericNew& index, const CString& kind)
{
    const CXMLDataList* defaults = index.FindRoot()->FindChildList(L"Default");
    for (POSITION pos = defaults ? defaults->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* entry = defaults->GetNext(pos);
        if (entry->GetAttribute(L"Category") == L"ApplianceCatalog" &&
            entry->GetAttribute(L"Kind").CompareNoCase(kind) == 0)
            return entry->GetAttribute(L"ID");
    }
    return CString();
}

// The reference IDs of the demo catalog's appliances of a kind ("K" of their top group).
std::vector<CString> ApplianceReferences(CXMLFileGenericNew& catalog, const wchar_t* kind)
{
    std::vector<CString> ids;
    const CXMLItem* category = FindItemByAttribute(
        catalog.FindRoot()->FindChildList(L"Category"), L"K", L"ApplianceCatalog");
    const CXMLItem* group =
        category ? FindItemByAttribute(category->FindChildList(L"I"), L"K", kind) : nullptr;
    const CXMLDataList* families = group ? group->FindChildList(L"I") : nullptr;
    for (POSITION pos = families ? families->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLDataList* items = families->GetNext(pos)->FindChildList(L"I");
        for (POSITION at = items ? items->GetHeadPosition() : nullptr; at;)
            ids.push_back(items->GetNext(at)->GetAttribute(L"ID"));
    }
    return ids;
}

// Every reference of the catalog's cabinet entries: "ID", or one per width "ID_1", "ID_1L",
// "ID_1R" and so on.
void CollectCabinetReferences(const CXMLDataList* items, std::vector<CString>& ids)
{
    static const std::wregex reference(L"ID(_[0-9]+[LR]?)?");
    for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* item = items->GetNext(pos);
        CXMLAttributeArray attributes;
        item->GetAttributes(attributes);
        for (int i = 0; i < attributes.GetSize(); ++i)
            if (std::regex_match(attributes[i].name.Str(), reference))
                ids.push_back(attributes[i].value);
        CollectCabinetReferences(item->FindChildList(L"I"), ids);
    }
}

// The variant IDs of the units of one element type of the wizard's first manufacturer.
std::vector<CString> ElementUnitReferences(CXMLFileGenericNew& rules, const wchar_t* type)
{
    std::vector<CString> ids;
    const CXMLDataList* makers = rules.FindRoot()->FindChildList(L"Manufacturer");
    const CXMLItem* maker = makers ? makers->GetFirstItem() : nullptr;
    const CXMLDataList* element = maker ? maker->FindChildList(type) : nullptr;
    const CXMLDataList* units =
        element && element->GetFirstItem() ? element->GetFirstItem()->FindChildList(L"I") : nullptr;
    for (POSITION pos = units ? units->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLDataList* variants = units->GetNext(pos)->FindChildList(L"I");
        for (POSITION at = variants ? variants->GetHeadPosition() : nullptr; at;)
            ids.push_back(variants->GetNext(at)->GetAttribute(L"ID"));
    }
    return ids;
}

// Heights of the demo kitchen in cm: a base unit stands on its 10 cm plinth, its body 72 high,
// under its worktop, 3 cm as built; the hood's clearance is kept over the catalog's thickest
// worktop (38 mm), and is at least the one kept over an electric hob.
constexpr double kWorktopTop = 10 + 72 + 3.8;
constexpr double kHoodClearance = 65;
constexpr double kTolerance = 1e-6;

// Where each kind of housed appliance belongs, in the room's heights (the unit stands at the
// origin, unturned): an appliance of a front's opening within its unit's body, one set into the
// worktop on the worktop, a hood hung under its unit and clear of the worktop, a fridge on the
// floor inside its housing, between its sides.
void ExpectPlacedByKind(const CUnit& unit)
{
    const double bottom = unit.m_dElevation, top = unit.m_dElevation + unit.m_dZ;
    for (const auto& appliance : unit.GetAppliances())
    {
        const std::wstring kind = Lower(appliance->GetKind());
        SCOPED_TRACE(ToUtf8(kind));
        const double under = unit.m_dElevation + appliance->m_dElevation;
        const double over = under + appliance->m_dZ;
        if (kind == L"koven" || kind == L"kmicrowave" || kind == L"kdishwasher")
        {
            EXPECT_GE(under, bottom - kTolerance) << "below its opening";
            EXPECT_LE(over, top + kTolerance) << "above its opening";
            EXPECT_LE(appliance->m_dX, unit.m_dX + kTolerance) << "wider than its opening";
        }
        else if (kind == L"ksink" || kind == L"ktap" || kind == L"krange")
        {
            ASSERT_NE(unit.GetCounter(), nullptr);
            EXPECT_NEAR(under, top + unit.GetCounter()->m_fThickness, 1e-4) << "not on the worktop";
        }
        else if (kind == L"khood")
        {
            EXPECT_NEAR(over, bottom, kTolerance) << "its top is not at its unit's bottom";
            EXPECT_GE(under, kWorktopTop + kHoodClearance - kTolerance)
                << "its underside is " << under - kWorktopTop << " cm above the worktop";
        }
        else if (kind == L"kfridge")
        {
            EXPECT_NEAR(under, 0, kTolerance) << "not on the floor";
            EXPECT_LE(over, top + kTolerance) << "taller than its housing";
            // Between the housing's sides (the unit's width runs along z from 0), clear of
            // their outer faces.
            ASSERT_GE(appliance->m_Outline.GetSize(), 4);
            double from = appliance->m_Outline[0].Z, to = from;
            for (int i = 0; i < appliance->m_Outline.GetSize(); ++i)
            {
                from = std::min<double>(from, appliance->m_Outline[i].Z);
                to = std::max<double>(to, appliance->m_Outline[i].Z);
            }
            EXPECT_GE(from, unit.m_dLateralThick - kTolerance) << "into its housing's side";
            EXPECT_LE(to, unit.m_dX - unit.m_dLateralThick + kTolerance) << "into its housing's side";
        }
        else
            ADD_FAILURE() << "no rule for this kind";
    }
}

class DemoApplianceHousing : public CDemoUnitTest
{
protected:
    DemoApplianceHousing() : CDemoUnitTest(true) {}
    void SetUp() override
    {
        CDemoUnitTest::SetUp();
        if (HasFatalFailure())
            return;
        const fs::path sources = buildfolders::DemoSources();
        ASSERT_TRUE(m_Catalog.LoadFromUTF8(
            ReadText(sources / "folder/Catalog/Aldermoor/Aldermoor.xml").c_str()));
        ASSERT_TRUE(m_Rules.LoadFromUTF8(ReadText(sources / "data.dll/data/wizardfurn.xml").c_str()));
        ASSERT_TRUE(m_Index.LoadFromUTF8(ReadText(sources / "data.dll/data/Catalogs.xml").c_str()));
    }

    // Builds the table and expects each switched-on appliance tab housed, and as many of them
    // as the kinds asked for (an appliance the table lost is not housed either).
    void ExpectHoused(const CString& table, const std::string& what,
                      const std::vector<std::wstring>& asked = {})
    {
        SCOPED_TRACE(what);
        ASSERT_FALSE(table.IsEmpty()) << "the library wrote no table";
        CString reason;
        bool built = false;
        auto unit = BuildUnit(m_View, &m_Materials, table, {0, 0, 0}, {0, 0, 0}, &reason, &built);
        ASSERT_TRUE(built) << ToUtf8(reason.Str());
        const std::vector<std::wstring> tabs = SwitchedOnApplianceKinds(table);
        EXPECT_EQ(Joined(HousedKinds(*unit)), Joined(tabs))
            << "housed appliances against switched-on appliance tabs";
        ExpectPlacedByKind(*unit);
        for (const std::wstring& kind : asked)
            EXPECT_NE(std::find(tabs.begin(), tabs.end(), kind), tabs.end())
                << "no switched-on tab for the " << ToUtf8(kind) << " handed to the unit";
    }

    CXMLFileGenericNew m_Catalog;
    CXMLFileGenericNew m_Rules;
    CXMLFileGenericNew m_Index;
};
} // namespace

// A cabinet inserted from the catalog gets a tab per appliance of its body and of its fronts'
// openings (the library's table of the reference lists them), each switched on with the
// catalogs index's default model of its kind (as the insertion dialog gives it).
TEST_F(DemoApplianceHousing, EveryCabinetOfTheCatalogHousesTheAppliancesItsTableSwitchesOn)
{
    const CXMLItem* category = FindItemByAttribute(
        m_Catalog.FindRoot()->FindChildList(L"Category"), L"K", L"CabinetCatalog");
    ASSERT_NE(category, nullptr);
    std::vector<CString> references;
    CollectCabinetReferences(category->FindChildList(L"I"), references);
    ASSERT_GT(references.size(), 50u);
    int withAppliances = 0;
    for (const CString& reference : references)
    {
        CString table;
        ASSERT_TRUE(GetXMLTabCabinet(CString(L"Aldermoor"), CString(L"Aldermoor"), reference, table))
            << ToUtf8(reference.Str());
        const std::vector<std::wstring> kinds = SwitchedOnApplianceKinds(table);
        CStringArray names;
        names.Add(reference);
        for (const std::wstring& kind : kinds)
        {
            const CString model = DefaultAppliance(m_Index, CString(kind.c_str()));
            EXPECT_FALSE(model.IsEmpty()) << "no default model of " << ToUtf8(kind);
            names.Add(model);
        }
        withAppliances += kinds.empty() ? 0 : 1;
        CString withModels;
        GetXMLTabCabinetAppliance(CString(L"Aldermoor"), CString(L"Aldermoor"), names, withModels);
        ExpectHoused(WithFirstModel(withModels), ToUtf8(reference.Str()), kinds);
    }
    // The sinks, hobs, oven bases, dishwasher fronts, hood units and both housings, in their
    // widths.
    EXPECT_GE(withAppliances, 15);
}

// The wizard's placement page hands each element one appliance of its first kind, and the
// sink, the hob and oven and the tall unit one of their second kind as well (its second
// button): any appliance of the catalog of that kind, the index's default unless the user picks
// another. The import asks the library for the unit's table with those appliances.
TEST_F(DemoApplianceHousing, EveryUnitTheWizardOffersHousesTheAppliancesItIsHanded)
{
    const struct
    {
        const wchar_t* type;
        bool second;
    } elements[] = {
        {L"Sink", true},       {L"Dishwasher", false}, {L"Refrigerator", false},
        {L"Stove_Oven", true}, {L"Hood", false},       {L"TallUnit", true},
    };
    for (const auto& element : elements)
    {
        const CString first = GetElementApplianceKind(element.type, 1);
        const CString second = element.second ? GetElementApplianceKind(element.type, 2) : CString();
        std::vector<CString> firsts = ApplianceReferences(m_Catalog, first.Str().c_str());
        std::vector<CString> seconds{CString()};
        if (element.second)
            seconds = ApplianceReferences(m_Catalog, second.Str().c_str());
        const std::vector<CString> units = ElementUnitReferences(m_Rules, element.type);
        ASSERT_FALSE(units.empty()) << ToUtf8(element.type);
        ASSERT_FALSE(firsts.empty() || seconds.empty()) << ToUtf8(element.type);
        for (const CString& unit : units)
            for (const CString& a : firsts)
                for (const CString& b : seconds)
                {
                    std::vector<std::wstring> asked{Lower(first)};
                    CStringArray names;
                    names.Add(unit);
                    names.Add(a);
                    if (!b.IsEmpty())
                    {
                        names.Add(b);
                        asked.push_back(Lower(second));
                    }
                    CString table;
                    GetXMLTabCabinetAppliance(CString(L"Aldermoor"), CString(L"Aldermoor"), names,
                                              table);
                    ExpectHoused(WithFirstModel(table),
                                 ToUtf8((CString(element.type) + L" " + unit + L" " + a + L" " + b).Str()),
                                 asked);
                }
    }
}
