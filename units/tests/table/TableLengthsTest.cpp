/*
 * Checks how lengths and texture paths are worked out from a table. The length tests read "Var"
 * lists, where one list defines the variables and a second may override their values, and convert
 * the texts to drawing units. The material tests go from a molding kind to a layer, from the layer
 * to its group, and from the group to a picture path, with a fake library answering for material
 * names.
 */
#include "TableTestDocument.h"

#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "table/MaterialLayers.h"
#include "table/TableVars.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
const wchar_t* const kTable = LR"(<Root><Tab>
  <TabVar Kind="kCabinet">
    <Var Name="X" Value="80cm"/><Var Name="Shelves" Value="2"/>
    <I><Var Name="x" Value="60cm"/><Var Name="Y" Value="0.5m"/><Var Name="Z" Value="12"/>
       <Var Name="Y" Value="9cm"/></I>
  </TabVar></Tab></Root>)";

// Loads the table and keeps the two "Var" lists the tests need: group is the list directly under
// TabVar, chosen the one under its "I". Both point into table, so they are valid only as long as
// this object, and a copy of it would still point into the original.
struct Lists
{
    CXML3DTabCabinet table;
    CXMLDataList* group = nullptr;
    CXMLDataList* chosen = nullptr;
    Lists()
    {
        table.LoadFromString(kTable);
        CXMLItem* tabVar = table.FindRoot()->FindChildList(L"Tab")->GetFirstItem()
                               ->FindChildList(L"TabVar")->GetFirstItem();
        group = tabVar->FindChildList(L"Var");
        chosen = tabVar->FindChildList(L"I")->GetFirstItem()->FindChildList(L"Var");
    }
};

TEST(TableLengths, DefinitionsDecideWhichVariablesExistAndOverridesTheirValues)
{
    CSettingsScope settings;
    settings.MeterToUnit(100); // one drawing unit is one centimetre
    Lists l;
    const struct
    {
        const wchar_t* name;
        bool withOverrides;
        double expected;
    } cases[] = {
        {L"X", true, 80},        // the dialog's 80cm replaces the catalog's 60cm
        {L"X", false, 60},       // without overrides the catalog's value
        {L"Shelves", true, 0},   // only the overrides hold it: not defined for the unit
        {L"Y", true, 50},        // half a metre; the second "Y" of the list is ignored
        {L"Z", false, 12},       // a bare number is in drawing units
        {L"Missing", true, 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(GetVarLength(CString(c.name), l.chosen, c.withOverrides ? l.group : nullptr),
                         c.expected)
            << ToUtf8(c.name);
    // Without definitions nothing exists, even though the overrides hold an X of 80cm.
    EXPECT_DOUBLE_EQ(GetVarLength(CString(L"X"), nullptr, l.group), 0);
    // Looked up directly, the same list does yield Shelves; the name matches in any case and the
    // bare 2 stays 2.
    EXPECT_DOUBLE_EQ(GetVarLengthInList(CString(L"shelves"), l.group), 2);
    EXPECT_DOUBLE_EQ(GetVarLengthInList(CString(L"Y"), nullptr), 0);
    settings.MeterToUnit(1000); // millimetre drawing units follow the registry's scale
    // The scale is applied at the time of the read: the first Y, 0.5m, gives 0.5 * 1000 = 500,
    // where it gave 50 before.
    EXPECT_DOUBLE_EQ(GetVarLengthInList(CString(L"Y"), l.chosen), 500);
}

TEST(TableLengths, CollectInheritedVarsClimbsEveryAncestorAndSkipsUnnamedVars)
{
    CXML3DTabCabinet table;
    table.LoadFromString(CString(LR"(<Root><Tab><Var Name="Gap" Value="9"/><Var Name="Tab" Value="1"/>
        <I><Var Name="Gap" Value="2"/><I><Var Value="x"/><Var Name="gap" Value="1"/></I></I></Tab></Root>)"));
    CXMLItem* inner = table.FindRoot()->FindChildList(L"Tab")->GetFirstItem()->FindChildList(L"I")
                          ->GetFirstItem()->FindChildList(L"I")->GetFirstItem();
    CXMLDataList target;
    // The innermost gap=1 hides the Gap=2 and Gap=9 further out, since names match in any case.
    // Outer finds go to the front, so Tab is the head and gap the tail.
    table_vars::CollectInheritedVars(inner, &target);
    // Gathered: gap=1 (inner), Tab=1 (the tab still counts here); the unnamed one is skipped.
    ASSERT_EQ(target.GetCount(), 2);
    EXPECT_EQ(target.GetHead()->GetAttribute(L"Name"), L"Tab");
    EXPECT_EQ(target.GetTail()->GetAttribute(L"Value"), L"1");
    EXPECT_EQ(target.GetTail()->GetAttribute(L"Name"), L"gap");
}

// The catalog library's answers, by material name.
class CFakeMaterials : public IUnitMaterials
{
public:
    std::map<std::wstring, std::wstring> answers;
    int asked = 0;
    // Answers for folder 1 and the names in answers; otherwise it returns false and leaves text
    // untouched.
    bool GetMaterialBuffer(int folder, const CString& name, CString& text) override
    {
        ++asked;
        auto found = answers.find(name.Str());
        if (folder != 1 || found == answers.end())
            return false;
        text = CString(found->second.c_str());
        return true;
    }
};

TEST(MaterialLayers, LayersGiveOnePathRuleForEveryPart)
{
    CXML3DTabCabinet table;
    // HM="1" decides where the picture comes from. With it the group's own A_41 is used under
    // catalog/ and the given path, as for oak_top.jpg. Without it the library is asked for
    // Material and the result lies under common/, so "ignored.jpg" never appears. The first G has
    // no Layer and must not disturb the search.
    table.LoadFromString(CString(LR"(<Root><Category K="MaterialCatalog"><Groups><G/>
        <G Layer="_1_IN" Material="Birch" A_41="ignored.jpg"/>
        <G Layer="_1_in" Material="Walnut"/>
        <G Layer="_5_M3" HM="1" A_41="oak_top.jpg"/>
        <G Layer="_5_M1" HM="1" A_41="../../../etc/passwd"/>
        <G Layer="_5_M6" Material="Unknown" A_41="plinth.jpg"/>
        <G Layer="_5_M5" Material="NoPicture"/>
        <G Layer="_5_M2" Material="Birch"/>
        </Groups></Category></Root>)"));
    CFakeMaterials materials;
    // Walnut is left without an answer, so the _1_IN case would come out empty if the second group
    // were taken.
    materials.answers[L"Birch"] = L"<Root><Material Name=\"Birch\" A_41=\"birch.jpg\"/></Root>";
    materials.answers[L"NoPicture"] = L"<Root><Other/></Root>";
    const CXMLDataList* groups = table.GetMaterialGroups(false);
    ASSERT_NE(groups, nullptr);
    const CString path(L"Aldermoor");
    const struct
    {
        const wchar_t* layer;
        const wchar_t* expected;
    } layers[] = {
        {L"_1_IN", L"common/material/high/birch.jpg"}, // the first of two groups wins
        {L"_5_M3", L"catalog/Aldermoor/material/high/oak_top.jpg"},
        {L"_5_M1", L""}, // a picture name leaving the data folder is refused
        {L"_5_M6", L""}, // unknown to the library
        {L"_5_M5", L""}, // an answer without "Material"
        {L"_1_OU", L""}, // no group
    };
    for (const auto& c : layers)
        EXPECT_EQ(GetLayerTexturePath(groups, CString(c.layer), path, &materials), c.expected)
            << ToUtf8(c.layer);
    // The carcass layer of a manufacturer's group reads the catalog's folder like the top.
    table.LoadFromString(CString(LR"(<Root><Category K="MaterialCatalog"><Groups>
        <G Layer="_1_OU" HM="1" A_41="oak.jpg"/></Groups></Category></Root>)"));
    // The list is fetched again because the pointer in groups belongs to the tree that the reload
    // replaced.
    EXPECT_EQ(GetLayerTexturePath(table.GetMaterialGroups(false), CString(L"_1_OU"), path,
                                  &materials),
              L"catalog/Aldermoor/material/high/oak.jpg");
    // The folder name is checked as well as the picture name: a path that starts at the root gives
    // no texture.
    EXPECT_EQ(GetLayerTexturePath(table.GetMaterialGroups(false), CString(L"_1_OU"),
                                  CString(L"/etc"), &materials),
              L"");
}

TEST(MaterialLayers, MoldingKindsAsTheCatalogWritesThemFindTheirLayers)
{
    // Kinds match in any case, as KCOUNTER shows; an unknown or empty kind has no layer and gives
    // empty text.
    const struct
    {
        const wchar_t* kind;
        const wchar_t* layer;
    } kinds[] = {{L"kBackSplash", L"_5_M1"}, {L"kBaseBoard", L"_5_M6"}, {L"kLightRail", L"_5_M5"},
                 {L"kCrown", L"_5_M2"},      {L"KCOUNTER", L"_5_M3"},   {L"kFiller", L""},
                 {L"", L""}};
    for (const auto& k : kinds)
        EXPECT_EQ(GetMoldingLayer(CString(k.kind)), k.layer) << ToUtf8(k.kind);
    CFakeMaterials materials;
    CXML3DTabCabinet table;
    table.LoadFromString(CString(LR"(<Root><Category K="MaterialCatalog"><Groups>
        <G Layer="_5_M2" HM="1" A_41="crown.jpg"/></Groups></Category></Root>)"));
    // Joins both steps: kCrown gives _5_M2, whose group has HM="1", so the picture comes from the
    // catalog's folder. The two calls after it break one step each, first the kind and then the
    // list of groups.
    EXPECT_EQ(GetMoldingTexture(CString(L"kCrown"), table.GetMaterialGroups(false),
                                CString(L"Aldermoor"), &materials),
              L"catalog/Aldermoor/material/high/crown.jpg");
    EXPECT_EQ(GetMoldingTexture(CString(L"kFiller"), table.GetMaterialGroups(false),
                                CString(L"Aldermoor"), &materials),
              L"");
    EXPECT_EQ(GetMoldingTexture(CString(L"kCrown"), nullptr, CString(L"Aldermoor"), &materials),
              L"");
}

TEST(MaterialLayers, SafeTableNames)
{
    // Two dots are refused only as a whole part of the path, between slashes of either kind, so
    // "a..b.jpg" passes and "a\..\b" does not. Empty names, a leading slash or backslash and a
    // drive letter are refused too.
    const struct
    {
        const wchar_t* name;
        bool safe;
    } names[] = {{L"Aldermoor", true}, {L"a/b.jpg", true}, {L"a..b.jpg", true},
                 {L"", false},         {L"..", false},     {L"a\\..\\b", false},
                 {L"/etc", false},     {L"\\x", false},    {L"C:x", false}};
    for (const auto& n : names)
        EXPECT_EQ(IsSafeTableName(CString(n.name)), n.safe) << ToUtf8(n.name);
}
} // namespace
