// The operations the model dialogs share, on a small catalog of two models: picture names,
// completed entries, copied finish groups and the doors and handle written into a table.
#include "CatalogTestSupport.h"
#include "ModelChoice.h"
#include "catalogs/KitchenCatalog.h"
#include "materials/Materials.h"
#include "table/TabCabinet.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

namespace
{
// Model "PLAIN": variant "P-WHITE" with a drawer entry before its door entry, a door finish of
// a common material, two carcase finishes (one of a catalog material, one without "_1_OU");
// variant "P-BARE" without a door category. Model "ROUGH": only a variant without categories.
const wchar_t* const kCatalog = LR"(<Catalog Units="cm">
  <Category K="Models">
    <I ID="PLAIN" Name="Plain" Photo="before.jpg">
      <I ID="P-WHITE" Name="White" Photo="before.jpg">
        <Category K="DoorCatalog" FrontNumberID="PLAIN">
          <I K="kDrawer" ID="K1"><I ID="K1"/></I>
          <I K="kDoor"><I ID="D1" Extra="x"/></I>
          <I K="kGlassDoor"/>
          <I K="kDoor" ID="NOT-IN-CATALOG" Note="n"/>
          <Style ID="P-WHITE"><G Layer="_D_D1" Material="M-COMMON"/></Style>
        </Category>
        <Category K="CabinetCatalog">
          <Style ID="CASE-A"><G Layer="_1_IN" Material="M-CAT"/><G Layer="_1_OU" Material="M-CAT"/></Style>
          <Style ID="CASE-B" Photo="kept.jpg"><G Layer="_1_IN" Material="M-CAT"/></Style>
        </Category>
      </I>
      <I ID="P-BARE" Name="Bare" Photo="bare.jpg"><Category K="CabinetCatalog"/></I>
    </I>
    <I ID="ROUGH" Name="Rough" Photo="rough.jpg"><I ID="R-1" Photo="r1.jpg"/></I>
  </Category>
  <Category K="DoorCatalog">
    <I K="kDoor"><I ID="D1" Name="Door one" Photo="d1.jpg" IDH="CATALOG-H"><Var Name="Gap" Value="2"/><Var Name="Type" Value="x"/></I></I>
    <I K="kDrawer"><I ID="K1" Name="Drawer one" Photo="k1.jpg"/></I>
  </Category>
  <Category K="HandleCatalog">
    <I K="kHandle"><I ID="H1" Name="Knob" Name_ESP="Pomo" Photo="h1.jpg"/><I ID="H2" Name="Bar" Photo="h2.jpg"/></I>
  </Category>
  <Kinds><Kind Name="Carcass"><Material Name="M-CAT" A_41="cat.jpg"/></Kind></Kinds>
</Catalog>)";

// M-CAT is here too, with another picture than in kCatalog. A lookup that asked the common
// materials first would return shadowed.jpg and fail.
const wchar_t* const kCommon = LR"(<Materials><Kinds>
  <Kind Name="Fronts"><Material Name="M-COMMON" A_41="common.jpg"/><Material Name="M-CAT" A_41="shadowed.jpg"/></Kind>
</Kinds></Materials>)";

// Loads both documents anew for each test, since the test framework creates a fresh fixture object
// every time. A test may therefore change the catalog without affecting the others.
class ModelChoice : public catalog_test::CDataFolderFixture
{
protected:
    void SetUp() override
    {
        CDataFolderFixture::SetUp();
        // A fatal failure in the base leaves only the base's SetUp, so it has to be asked for here
        // before the setup goes on.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(m_catalog.LoadFromString(kCatalog));
        // Works on the loaded content, so it has to follow LoadFromString.
        m_catalog.BuildCategoryReferences();
        ASSERT_TRUE(m_common.LoadFromString(kCommon));
    }
    // The item found is still part of m_catalog, so a change made through it is seen by the
    // functions under test.
    CXMLItem* Model(const wchar_t* id) { return FindItemByAttribute(m_catalog.GetModelItems(), L"ID", id); }
    // Searches the direct "I" children of the model. The result of Model is used unchecked, so the
    // model has to exist in kCatalog.
    CXMLItem* Variant(const wchar_t* model, const wchar_t* id)
    {
        return FindItemByAttribute(Model(model)->FindChildList(L"I"), L"ID", id);
    }

    CBw7CatalogA m_catalog;
    CCommonXMLMaterial m_common;
};

// M-CAT is in both documents and has to give cat.jpg. The lower-case "m-common" still finds
// M-COMMON, so letter case does not matter, and an unknown name gives an empty path instead of an
// error.
TEST_F(ModelChoice, MaterialPicturesComeFromTheCatalogThenTheCommonMaterials)
{
    struct Case
    {
        const wchar_t* material;
        // False passes a null common document, which limits the search to the catalog: M-COMMON
        // then has no picture.
        bool withCommon;
        const wchar_t* expected;
    } cases[] = {
        {L"M-CAT", true, L"common/material/high/cat.jpg"}, // the catalog's own wins
        {L"m-common", true, L"common/material/high/common.jpg"},
        {L"M-COMMON", false, L""},
        {L"NOWHERE", true, L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetMaterialPicturePath(&m_catalog, c.withCommon ? &m_common : nullptr, c.material),
                  c.expected)
            << ToUtf8(c.material);
}

// The expected path joins "Catalog", the catalog's folder, "photos/door" and the entry's "Photo",
// so D1 in "Plain" becomes Catalog/Plain/photos/door/d1.jpg. Kind and ID both have to match before
// a path is built.
TEST_F(ModelChoice, DoorPicturesAreFoundBesideTheCatalog)
{
    Write("Catalog/Plain/photos/door/k1.jpg.bmp", "BM"); // found by the appended extension
    struct Case
    {
        const wchar_t* kind;
        const wchar_t* id;
        const wchar_t* expected;
    } cases[] = {
        {L"kDoor", L"D1", L"Catalog/Plain/photos/door/d1.jpg"}, // nothing on disk: the name
        {L"kDrawer", L"K1", L"Catalog/Plain/photos/door/k1.jpg.bmp"},
        {L"kDoor", L"K1", L""},   // the entry is under another kind
        {L"kHinge", L"D1", L""},  // no such kind
        {L"kDoor", L"", L""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetDoorPicturePath(&m_catalog, L"Plain", c.kind, c.id), c.expected)
            << ToUtf8(c.kind) << " " << ToUtf8(c.id);
    // D1 is a valid door of this kind, so the folder alone can be the reason for the empty result.
    EXPECT_EQ(GetDoorPicturePath(&m_catalog, L"../out", L"kDoor", L"D1"), L"")
        << "a folder that leaves the data folder names no picture";
}

// One call updates models, variants and carcase finishes together. The model PLAIN goes from
// before.jpg to the picture of door D1. Its variant P-WHITE goes from before.jpg to common.jpg,
// because the "_D_D1" layer of its door style names M-COMMON.
TEST_F(ModelChoice, ModelPhotosFromTheDoorAndFinishPhotosFromTheMaterials)
{
    AssignModelPhotos(m_catalog.GetModelItems(), &m_catalog, &m_common, L"Plain");
    // The "kDoor" entry is taken although a drawer comes first; its first door is D1.
    EXPECT_EQ(Model(L"PLAIN")->GetAttribute(L"Photo"), L"Catalog/Plain/photos/door/d1.jpg");
    EXPECT_EQ(Variant(L"PLAIN", L"P-WHITE")->GetAttribute(L"Photo"),
              L"common/material/high/common.jpg");
    // A carcase finish is pictured by the material of its "_1_OU" layer. CASE-A has M-CAT there
    // and gets cat.jpg although it started without a "Photo".
    const CXMLItem* carcases = FindVariantCategory(Variant(L"PLAIN", L"P-WHITE"), L"CabinetCatalog");
    const CXMLDataList* styles = carcases->FindChildList(L"Style");
    EXPECT_EQ(FindItemByAttribute(styles, L"ID", L"CASE-A")->GetAttribute(L"Photo"),
              L"common/material/high/cat.jpg");
    EXPECT_EQ(FindItemByAttribute(styles, L"ID", L"CASE-B")->GetAttribute(L"Photo"), L"kept.jpg")
        << "a finish without \"_1_OU\" keeps its picture";
    // Variants without a door category leave their own and their model's pictures alone.
    EXPECT_EQ(Variant(L"PLAIN", L"P-BARE")->GetAttribute(L"Photo"), L"bare.jpg");
    EXPECT_EQ(Model(L"ROUGH")->GetAttribute(L"Photo"), L"rough.jpg");
    EXPECT_EQ(Variant(L"ROUGH", L"R-1")->GetAttribute(L"Photo"), L"r1.jpg");
}

// An unknown material differs from a missing layer. P-WHITE starts with before.jpg and has to end
// empty, so no outdated picture stays, whereas CASE-B, which has no "_1_OU" layer, keeps its own.
TEST_F(ModelChoice, AFinishOfAnUnknownMaterialGetsNoPicture)
{
    // The chain is not checked for null, so it depends on kCatalog holding the door category, its
    // style and a group for this layer.
    CXMLItem* group = FindItemByAttribute(
        FirstChildItem(FindVariantCategory(Variant(L"PLAIN", L"P-WHITE"), L"DoorCatalog"), L"Style")
            ->FindChildList(L"G"),
        L"Layer", L"_D_D1");
    group->SetAttribute(L"Material", L"GONE");
    AssignModelPhotos(m_catalog.GetModelItems(), &m_catalog, &m_common, L"Plain");
    EXPECT_EQ(Variant(L"PLAIN", L"P-WHITE")->GetAttribute(L"Photo"), L"");
}

// Name and photo are completed independently: H2 keeps "Own name" yet still takes h2.jpg from the
// catalog.
TEST_F(ModelChoice, EntriesTakeOnlyMissingNamesInEveryLanguageAndPhotos)
{
    CXMLTabCabinet table;
    // Builds a kind entry with handle entries below it, the same two levels as in the catalog. The
    // kind gets no "K" here, so finding the handles cannot depend on it.
    CXMLItem* kind = AddItemToList(table.CreateItem(L"I"), table.GetRoot()->GetChildList(L"I"));
    CXMLDataList* entries = kind->GetChildList(L"I");
    CXMLItem* bare = AddItemToList(table.CreateItem(L"I"), entries);
    bare->SetAttribute(L"ID", L"H1");
    CXMLItem* named = AddItemToList(table.CreateItem(L"I"), entries);
    named->SetAttribute(L"ID", L"H2");
    named->SetAttribute(L"Name", L"Own name");
    CXMLItem* unknown = AddItemToList(table.CreateItem(L"I"), entries);
    // The catalog has no H9; completing the list has to pass over it and leave its name empty.
    unknown->SetAttribute(L"ID", L"H9");

    CompleteNamesAndPhotos(table.GetRoot()->FindChildList(L"I"), &m_catalog, L"HandleCatalog");
    EXPECT_EQ(bare->GetAttribute(L"Name"), L"Knob");
    EXPECT_EQ(bare->GetAttribute(L"Name_ESP"), L"Pomo") << "the lists show the designer's language";
    EXPECT_EQ(bare->GetAttribute(L"Photo"), L"h1.jpg");
    EXPECT_EQ(named->GetAttribute(L"Name"), L"Own name");
    EXPECT_EQ(named->GetAttribute(L"Name_ESP"), L"") << "an entry's own name stays its only one";
    EXPECT_EQ(named->GetAttribute(L"Photo"), L"h2.jpg");
    EXPECT_EQ(unknown->GetAttribute(L"Name"), L"");
}

// Groups are matched by "Layer". CASE-A brings "_1_IN" and "_1_OU", while the table has just
// "_1_OU": its material changes from OLD to M-CAT with "HM" and "Extra" kept, and "_1_IN" is
// added.
TEST_F(ModelChoice, StyleGroupsReplaceTheMaterialOrAreAppended)
{
    CXMLTabCabinet table;
    ASSERT_TRUE(table.LoadFromString(
        LR"(<Root><Category K="MaterialCatalog"><Groups><G Layer="_1_OU" Material="OLD" HM="1" Extra="e"/></Groups></Category></Root>)"));
    CXMLDataList* groups = table.GetGroupList();
    ASSERT_NE(groups, nullptr);
    // The first style of the category is CASE-A, the one with both layers.
    const CXMLItem* style = FirstChildItem(
        FindVariantCategory(Variant(L"PLAIN", L"P-WHITE"), L"CabinetCatalog"), L"Style");
    CopyStyleGroups(style->FindChildList(L"G"), groups, &m_catalog);

    const CXMLItem* outer = FindItemByAttribute(groups, L"Layer", L"_1_OU");
    EXPECT_EQ(outer->GetAttribute(L"Material"), L"M-CAT");
    EXPECT_EQ(outer->GetAttribute(L"HM"), L"1");
    EXPECT_EQ(outer->GetAttribute(L"Extra"), L"e");
    const CXMLItem* inner = FindItemByAttribute(groups, L"Layer", L"_1_IN");
    ASSERT_NE(inner, nullptr) << "a layer the table lacks is appended";
    EXPECT_EQ(inner->GetAttribute(L"Material"), L"M-CAT");
    // The new group goes to the end, so the order of the existing groups is not disturbed.
    EXPECT_EQ(groups->GetTail(), inner);
}

// Adds a table whose door and handle TabVars the tests write into, plus a chosen handle, H2, which
// has nothing but an ID.
class ModelDoors : public ModelChoice
{
protected:
    void SetUp() override
    {
        ModelChoice::SetUp();
        if (HasFatalFailure())
            return;
        m_door.Attach(m_table.GetDoorTabVar());
        m_handleTabVar.Attach(m_table.GetHandleTabVar());
        // "Path" and "File" are what the handle is expected to take over from the door TabVar, and
        // "Units" is what turns a gap of 2 into "2cm".
        m_door.SetAttribute("Path", L"Plain");
        m_door.SetAttribute("File", L"Plain.xml");
        m_door.SetAttribute("Units", L"cm");
        m_handle.SetAttribute(L"ID", L"H2");
    }
    // The four entries of the series in document order: the drawer K1, the kind holding D1, the
    // empty "kGlassDoor" and NOT-IN-CATALOG.
    const CXMLDataList* Entries()
    {
        return FindVariantCategory(Variant(L"PLAIN", L"P-WHITE"), L"DoorCatalog")->FindChildList(L"I");
    }
    // Gives null when no door with this ID was written.
    CXMLItem* Written(const wchar_t* id) { return FindItemByAttribute(m_door.GetChildList("I", false), L"ID", id); }

    // Declared before the two views, so it is destroyed after them and they do not outlive the
    // TabVars they are attached to.
    CXMLTabCabinet m_table;
    CTabVarView m_door, m_handleTabVar;
    CXMLItem m_handle;
};

// Four series entries become three doors. The ID comes from the entry itself, as for K1, or from
// its first child, as for D1, and it then selects the catalog door to copy.
TEST_F(ModelDoors, DoorsAreTheCatalogsDoorsWithTheChosenHandle)
{
    // D1 has "CATALOG-H" as its handle in the catalog. The chosen H2 has to replace it, so the
    // handle must not be lost when the catalog's door is copied.
    WriteModelDoors(m_door, Entries(), &m_catalog, &m_handle);
    const CXMLDataList* doors = m_door.GetChildList("I", false);
    ASSERT_NE(doors, nullptr);
    // K1 (drawer), D1 (from the entry's first child), NOT-IN-CATALOG; the "kGlassDoor" entry
    // has no ID and no child and is not written.
    ASSERT_EQ(doors->GetCount(), 3);

    const CXMLItem* door = Written(L"D1");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->GetAttribute(L"Name"), L"Door one") << "a copy of the catalog's door";
    EXPECT_EQ(door->GetAttribute(L"K"), L"kDoor");
    EXPECT_EQ(door->GetAttribute(L"bUse"), L"1");
    EXPECT_EQ(door->GetAttribute(L"IDH"), L"H2") << "the chosen handle survives the copy";
    EXPECT_EQ(door->GetAttribute(L"Extra"), L"") << "the series entry's own attributes are replaced";
    const CXMLItem* gap = FindItemByAttribute(door->FindChildList(L"Var"), L"Name", L"Gap");
    ASSERT_NE(gap, nullptr);
    EXPECT_EQ(gap->GetAttribute(L"Value"), L"2cm") << "the door TabVar's unit appended";

    const CXMLItem* drawer = Written(L"K1");
    EXPECT_EQ(drawer->GetAttribute(L"K"), L"kDrawer");
    EXPECT_EQ(drawer->GetAttribute(L"Name"), L"Drawer one");

    const CXMLItem* unknown = Written(L"NOT-IN-CATALOG");
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(unknown->GetAttribute(L"Note"), L"n") << "no catalog door: the series entry as it is";
    EXPECT_EQ(unknown->GetAttribute(L"bUse"), L"1");
    EXPECT_EQ(unknown->GetAttribute(L"IDH"), L"H2");
}

// With a null handle "IDH" stays as its source has it: D1 brings CATALOG-H from the catalog, while
// the series entry NOT-IN-CATALOG has none.
TEST_F(ModelDoors, WithoutAHandleTheCatalogsHandleStays)
{
    WriteModelDoors(m_door, Entries(), &m_catalog, nullptr);
    EXPECT_EQ(Written(L"D1")->GetAttribute(L"IDH"), L"CATALOG-H");
    EXPECT_EQ(Written(L"NOT-IN-CATALOG")->GetAttribute(L"IDH"), L"");
}

// The catalog's "Path" and "File" are read from the door TabVar and written twice, on the handle
// TabVar and on its item, so both have to be checked.
TEST_F(ModelDoors, TheHandleItemTakesTheIdAndTheDoorsCatalog)
{
    WriteModelHandle(m_handleTabVar, m_door, L"H1", &m_catalog, nullptr);
    // The same pointer is used after the later calls, so the test relies on the list object
    // staying in place while its item changes.
    const CXMLDataList* items = m_handleTabVar.GetChildList("I", false);
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->GetCount(), 1);
    const CXMLItem* handle = items->GetFirstItem();
    EXPECT_EQ(handle->GetAttribute(L"ID"), L"H1");
    EXPECT_EQ(handle->GetAttribute(L"Name"), L"Knob") << "filled from the catalog's handles";
    EXPECT_EQ(handle->GetAttribute(L"K"), L"kHandle");
    EXPECT_EQ(handle->GetAttribute(L"Path"), L"Plain");
    EXPECT_EQ(handle->GetAttribute(L"File"), L"Plain.xml");
    EXPECT_EQ(m_handleTabVar.GetAttribute("Path"), L"Plain");
    EXPECT_EQ(m_handleTabVar.GetAttribute("File"), L"Plain.xml");

    // An empty ID: the table's kind rule decides, which takes the catalog's first handle.
    WriteModelHandle(m_handleTabVar, m_door, L"", &m_catalog, nullptr);
    // Still one item: a second write replaces the handle and does not add another.
    ASSERT_EQ(items->GetCount(), 1);
    EXPECT_EQ(items->GetFirstItem()->GetAttribute(L"ID"), L"H1");

    CTabVarView none;
    WriteModelHandle(none, m_door, L"H1", &m_catalog, nullptr); // nothing to write into
    // H2 differs from the H1 already there, so a write without a catalog would show.
    WriteModelHandle(m_handleTabVar, m_door, L"H2", nullptr, nullptr);
    EXPECT_EQ(items->GetFirstItem()->GetAttribute(L"ID"), L"H1") << "no catalog: nothing changes";
}
} // namespace
