/*
 * Loads decoration catalogs and checks three things: which file a name leads to, how references
 * are built from nested entries, and how materials reach the groups. The tests with files copy
 * demo sources into the fixture's data folder and load them by name; the others parse short texts.
 * References and materials are separate steps after parsing: LoadByName leaves the references
 * ready to search, whereas a catalog loaded from a string needs BuildReferenceList first. Render
 * materials are read after a resolve call has filled them in.
 */
#include "catalogs/DecorationCatalog.h"
#include "CatalogTestSupport.h"

#include <gtest/gtest.h>

namespace
{
class DecorationCatalogs : public catalog_test::CDataFolderFixture
{
};

int Count(const CXMLDataList* list)
{
    return list ? list->GetCount() : -1;
}
} // namespace

TEST_F(DecorationCatalogs, NameRuleForFiles)
{
    Write("Catalog/Plants.bwd", "<Catalog/>");
    // A name without an extension gets .bwd, while .xml and .bwd in any case stay as given. Just
    // Plants.bwd exists in the folder, so the path for Plants.xml follows from the name and not
    // from a file found there.
    struct Case
    {
        const char* name;
        const wchar_t* given;
        const char* file;
    } cases[] = {
        {"bare name gets .bwd", L"Plants", "Catalog/Plants.bwd"},
        {"xml kept", L"Plants.xml", "Catalog/Plants.xml"},
        {"bwd in other case kept", L"Plants.BWD", "Catalog/Plants.BWD"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CString path = GetDecorationCatalogPath(c.given);
        // Two results pass: a path that ends exactly in the expected file, or one equal to the
        // full path in the data folder apart from case. The second covers "Plants.BWD" when it is
        // answered with the existing Plants.bwd.
        EXPECT_TRUE(ToUtf8(path.Str()).ends_with(c.file) ||
                    EqualNoCase(path.Str(), CString((m_folder / c.file).string()).Str()))
            << ToUtf8(path.Str());
    }
    // A name that climbs out of the catalog folder gives an empty path.
    EXPECT_EQ(GetDecorationCatalogPath(L"..\\..\\x"), L"");
}

TEST_F(DecorationCatalogs, OldLayoutIsConverted)
{
    CopyDemo("folder/Catalog/OldDecor.bwd", "Catalog/OldDecor.bwd", false);
    CBw7CatalogDQuote catalog;
    ASSERT_TRUE(catalog.LoadByName(L"OldDecor"));
    EXPECT_EQ(catalog.FindRoot()->GetElementName(), L"Root");
    const CXMLDataList* level1 = catalog.GetFirstGroupItems();
    ASSERT_EQ(Count(level1), 1);
    EXPECT_EQ(level1->GetFirstItem()->GetAttribute(L"Name"), L"Lamps");
    EXPECT_EQ(level1->GetFirstItem()->GetAttribute(L"Name_ESP"), L"Lamparas");

    // References are searched without case, as this lower-case spelling and the upper-case one
    // further down show.
    CXMLItem* clear = catalog.FindReference(L"lmp-globe-cl");
    ASSERT_NE(clear, nullptr) << "level 4 reference and the level 5 ID";
    EXPECT_EQ(clear->GetAttribute(L"LongText_ESP"), L"");
    // The entry found is the innermost level, so the texts and Vars shared by its siblings are
    // read from its parent.
    CXMLItem* globe = clear->GetParentItem();
    ASSERT_NE(globe, nullptr);
    EXPECT_EQ(globe->GetAttribute(L"XPRM"), L"");
    EXPECT_EQ(globe->GetAttribute(L"LongText_ESP"), L"Colgante de globo de cristal");
    const CXMLDataList* vars = globe->FindChildList(L"Var");
    ASSERT_EQ(Count(vars), 3);
    EXPECT_EQ(vars->GetFirstItem()->GetAttribute(L"Value"), L"30cm");
    EXPECT_EQ(vars->GetTail()->GetAttribute(L"Type"), L"InputZ");
    EXPECT_EQ(Count(clear->FindChildList(L"NI")), 1);
    EXPECT_EQ(Count(clear->FindChildList(L"G")), 1);
    EXPECT_NE(catalog.FindReference(L"LMP-GLOBE-SM"), nullptr);

    const CXMLDataList* kinds = catalog.GetKindList();
    ASSERT_EQ(Count(kinds), 1);
    CXMaterial* glass = FindMaterialInKinds(L"GLASS-SMOKED", kinds);
    ASSERT_NE(glass, nullptr);
    EXPECT_DOUBLE_EQ(glass->GetRenderMaterial().m_dStandardTransparency, 0.4);

    // The group names its material; this call looks it up in the kinds and fills the render
    // material that is read below.
    ResolveDecorationMaterials(clear->FindChildList(L"G"), kinds);
    auto* shade = dynamic_cast<CXGroupsCommon*>(clear->FindChildList(L"G")->GetFirstItem());
    ASSERT_NE(shade, nullptr);
    EXPECT_EQ(shade->GetRenderMaterial().m_strStandardPatternMapName, L"glass_clear.jpg");
}

TEST_F(DecorationCatalogs, CurrentLayoutReferencesAndEncodedFiles)
{
    CopyDemo("folder/Catalog/Plants.bwd", "Catalog/Plants.bwd", true);
    CBw7CatalogDQuote catalog;
    ASSERT_TRUE(catalog.LoadByName(L"Plants"));
    EXPECT_TRUE(catalog.IsEncoded());
    EXPECT_NE(catalog.FindReference(L"PL-FERN-T"), nullptr);
    EXPECT_NE(catalog.FindReference(L"PL-FERN-W"), nullptr);
    EXPECT_NE(catalog.FindReference(L"PL-HERB"), nullptr) << "UseLastLevel 0: the level-4 ID";
    EXPECT_NE(catalog.FindReference(L"TW-BOWL"), nullptr);
    // The ID of the upper level alone is no reference when the entries below it add their own
    // part, as in PL-FERN-T and PL-FERN-W.
    EXPECT_EQ(catalog.FindReference(L"PL-FERN"), nullptr);
    EXPECT_EQ(Count(catalog.GetFirstGroupItems()), 2);

    CBw7CatalogDQuote missing;
    EXPECT_FALSE(missing.LoadByName(L"Nothing"));
    // A catalog whose load failed can still be searched and finds nothing.
    EXPECT_EQ(missing.FindReference(L"PL-FERN-T"), nullptr);
}

TEST(DecorationCatalog, SiblingsWithoutTheirOwnIDShareTheReference)
{
    CBw7CatalogDQuote catalog;
    // The entry with UseLastLevel 1 appends its ID to that of its parent: AB12 and 77 give AB1277.
    // With 0, or without the attribute, the parent's ID is the whole reference, so 78 and 79 both
    // give AB12. The list keeps both, so a reference need not be unique.
    ASSERT_TRUE(catalog.LoadFromString(
        L"<Catalog><Category><I><I><I><I><I ID='AB12'><I ID='77' UseLastLevel='1'/>"
        L"<I ID='78' UseLastLevel='0'/><I ID='79'/></I></I></I></I></I></Category></Catalog>"));
    catalog.BuildReferenceList(&catalog.GetReferenceList());
    std::vector<CString> ids;
    for (POSITION pos = catalog.GetReferenceList().GetHeadPosition(); pos;)
        ids.push_back(catalog.GetReferenceList().GetNext(pos)->GetAttribute(L"ID"));
    EXPECT_EQ(ids, (std::vector<CString>{L"AB1277", L"AB12", L"AB12"}));
}

TEST(DecorationCatalog, GroupsResolveAgainstTheMaterialsDocument)
{
    CCommonXMLMaterial materials;
    // The two groups draw on different sources. "r-oak" matches the Reference of OAK in the
    // materials document, without case, and OWN is found in the Kinds of the catalog itself. Each
    // material has its own picture name, so a mix-up would show.
    ASSERT_TRUE(materials.LoadFromString(
        L"<Materials><Kinds><Kind Name='K'><Material Name='OAK' Reference='R-OAK' A_41='oak.jpg'/>"
        L"</Kind></Kinds></Materials>"));
    CBw7CatalogDQuote catalog;
    ASSERT_TRUE(catalog.LoadFromString(
        L"<Catalog><Category K='MaterialCatalog'><Groups><G Material='r-oak'/>"
        L"<G Material='OWN' HM='1'/></Groups></Category><Kinds><Kind><Material Name='OWN' "
        L"A_41='own.jpg'/></Kind></Kinds></Catalog>"));
    catalog.ResolveGroupMaterials(&materials);
    EXPECT_TRUE(catalog.AreMaterialsResolved());
    const CXMLDataList* groups = catalog.GetMaterialGroupList(false);
    ASSERT_EQ(Count(groups), 2);
    auto* first = dynamic_cast<CXGroupsCommon*>(groups->GetFirstItem());
    auto* second = dynamic_cast<CXGroupsCommon*>(groups->GetTail());
    EXPECT_EQ(first->GetRenderMaterial().m_strStandardPatternMapName, L"oak.jpg");
    EXPECT_EQ(second->GetRenderMaterial().m_strStandardPatternMapName, L"own.jpg");
}
