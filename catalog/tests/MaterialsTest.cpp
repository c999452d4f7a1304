/*
 * Checks how material documents turn attributes into render material fields and back, and how
 * groups, kinds and photos use the result. The render material tests follow one path: load a
 * document, cast the item it built to CXMaterial, read the fields, call UpdateAttributes and look
 * at the attributes it wrote. In-memory strings cover naming, defaults, locale and the old layout,
 * while the demo libraries show the same lookup by name on whole files.
 */
#include "materials/Materials.h"
#include "CatalogTestSupport.h"
#include "TextTestSupport.h"
#include "archive/ArchiveDocuments.h"

#include <gtest/gtest.h>

#include <memory>

// A field can be given under its numbered name, such as A_41, or its long name, such as
// StandardPatternMapName. Both fill the same field, and writing uses the numbered name.
TEST(RenderMaterial, CompactAndLongNamesReadTheSameAndWriteCompact)
{
    struct Case
    {
        const char* name;
        const wchar_t* xml;
        const wchar_t* texture;
        // A row without a scale expects 1, the value the field has when no attribute sets it.
        double scaleU;
    } cases[] = {
        {"compact", L"<Materials><Material Name='M' A_41='oak.jpg' A_44='0.5'/></Materials>",
         L"oak.jpg", 0.5},
        {"long",
         L"<Materials><Material Name='M' StandardPatternMapName='oak.jpg' "
         L"StandardPatternMapScaleU='0.5'/></Materials>",
         L"oak.jpg", 0.5},
        {"small prefix", L"<Materials><Material Name='M' a_41='oak.jpg'/></Materials>", L"oak.jpg",
         1},
        {"quoted value", L"<Materials><Material Name='M' A_44='&quot;0.5&quot;'/></Materials>", L"",
         0.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCommonXMLMaterial document;
        ASSERT_TRUE(document.LoadFromString(c.xml));
        // The document chooses the class of each item it builds, so this cast also checks that a
        // Material element became a CXMaterial.
        auto* material = dynamic_cast<CXMaterial*>(
            document.FindRoot()->FindChildList(L"Material")->GetFirstItem());
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->GetRenderMaterial().m_strStandardPatternMapName, CString(c.texture));
        EXPECT_DOUBLE_EQ(material->GetRenderMaterial().m_dStandardPatternMapScaleU, c.scaleU);
        // Fields go back to attributes only here, so this has to come before GetXML for the text
        // to show the written names.
        material->UpdateAttributes();
        const CString xml = document.GetXML();
        // The searched text is the common start of both long names, so one search rules out the
        // map name and the scale.
        EXPECT_EQ(xml.Find(L"StandardPatternMap"), -1) << ToUtf8(xml.Str());
        // In the quoted row no texture was given, and a missing attribute reads as empty text,
        // which equals the empty expectation.
        EXPECT_EQ(material->GetAttribute(L"A_41"), CString(c.texture)) << ToUtf8(xml.Str());
    }
}

TEST(RenderMaterial, DefaultsAreLeftOutAndUnknownNumbersIgnored)
{
    CCommonXMLMaterial document;
    // A_24, A_29 and A_2 hold the default values of their fields. A_10 and A_52 are numbers that
    // no field is bound to.
    ASSERT_TRUE(document.LoadFromString(L"<Materials><Material Name='M' A_24='0.7' A_29='1' "
                                        L"A_2='3' A_10='5' A_52='6'/></Materials>"));
    auto* material =
        dynamic_cast<CXMaterial*>(document.FindRoot()->FindChildList(L"Material")->GetFirstItem());
    ASSERT_NE(material, nullptr);
    EXPECT_DOUBLE_EQ(material->GetRenderMaterial().m_dStandardAmbientWeight, 0.7);
    EXPECT_EQ(material->GetRenderMaterial().m_nBumpMapMappingFlags, 3);
    material->UpdateAttributes();
    // All three were in the loaded text, so reading them as empty shows that UpdateAttributes
    // clears a default and does not merely skip it.
    for (const wchar_t* name : {L"A_24", L"A_29", L"A_2"})
    {
        SCOPED_TRACE(ToUtf8(name));
        EXPECT_EQ(material->GetAttribute(name), L"") << "a default is not written";
    }
    EXPECT_EQ(material->GetAttribute(L"A_10"), L"5") << "no field: the attribute stays";
    EXPECT_EQ(material->GetAttribute(L"A_52"), L"6");
    EXPECT_EQ(material->GetAttribute(L"Name"), L"M");
}

TEST(RenderMaterial, NumbersReadAndWriteTheSameUnderACommaLocale)
{
    // Set before the document is loaded and held until the test ends, so both reading and writing
    // run with a decimal comma. A conversion that followed the locale would stop at the point and
    // read 2.5 as 2.
    CCommaLocaleScope locale;
    ASSERT_TRUE(locale.IsActive()) << "scripts/install-deps.sh generates de_DE.UTF-8";
    struct Case
    {
        const wchar_t* attribute;
        const wchar_t* value;
        // A pointer to member lets one loop check a different field in each row.
        double RenderMaterial::*field;
        double expected;
        const wchar_t* compact; // where the value is written back
    } cases[] = {
        {L"A_24", L"0.5", &RenderMaterial::m_dStandardAmbientWeight, 0.5, L"A_24"},
        {L"A_44", L"2.5", &RenderMaterial::m_dStandardPatternMapScaleU, 2.5, L"A_44"},
        {L"StandardPatternMapScaleV", L"1.25", &RenderMaterial::m_dStandardPatternMapScaleV, 1.25,
         L"A_45"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(ToUtf8(c.attribute));
        CCommonXMLMaterial document;
        // The first piece is made a CString because two plain wide literals and pointers cannot be
        // joined with +.
        const CString xml = CString(L"<Materials><Material Name='M' ") + c.attribute + L"='" +
                            c.value + L"'/></Materials>";
        ASSERT_TRUE(document.LoadFromString(xml));
        auto* material = dynamic_cast<CXMaterial*>(
            document.FindRoot()->FindChildList(L"Material")->GetFirstItem());
        ASSERT_NE(material, nullptr);
        // Exact comparison works because 0.5, 2.5 and 1.25 have exact binary forms.
        EXPECT_EQ(material->GetRenderMaterial().*c.field, c.expected);
        material->UpdateAttributes();
        // The last row goes in as StandardPatternMapScaleV and has to come out as A_45. None of
        // the values is its field's default, or it would be left out.
        EXPECT_EQ(material->GetAttribute(c.compact), CString(c.value));
    }
}

TEST(MaterialGroups, GroupWithoutMaterialNameKeepsItsTextureWhenWritten)
{
    // The texture and bump map of a group are what walls and units are drawn with; a group whose
    // render material has no name must still write them.
    CCommonXMLMaterial document;
    ASSERT_TRUE(document.LoadFromString(
        L"<Materials><G Layer='_5_M1' A_41='oak.jpg' A_3='bump.jpg' HM='yes'/></Materials>"));
    auto* group =
        dynamic_cast<CXGroupsCommon*>(document.FindRoot()->FindChildList(L"G")->GetFirstItem());
    ASSERT_NE(group, nullptr);
    EXPECT_FALSE(group->IsLookup()) << "only \"1\" sets the flag";
    group->UpdateAttributes();
    EXPECT_EQ(group->GetAttribute(L"A_41"), L"oak.jpg");
    EXPECT_EQ(group->GetAttribute(L"A_3"), L"bump.jpg");
    // The flag is written from its parsed value and not from the loaded text, so yes turns into 0.
    EXPECT_EQ(group->GetAttribute(L"HM"), L"0");
    // The group has no Photo attribute, so the path is built from its texture name.
    EXPECT_EQ(group->GetPhoto(), L"\\material\\high\\oak.jpg");
}

TEST(MaterialGroups, DescriptionApplyAndClone)
{
    CCommonXMLMaterial document;
    ASSERT_TRUE(document.LoadFromString(
        L"<Materials><Kinds><Kind Name='K'><Material Name='OAK' Text='Oak' Text_ESP='Roble' "
        L"A_41='oak.jpg'/></Kind></Kinds><G Text='Door' SetMaterial='S' "
        L"Material='X'/></Materials>"));
    auto* group =
        dynamic_cast<CXGroupsCommon*>(document.FindRoot()->FindChildList(L"G")->GetFirstItem());
    ASSERT_NE(group, nullptr);
    // The description joins Text, SetMaterial in brackets and, after the arrow, the material. With
    // no material text yet, the bare name X stands there; once a material is applied, its text Oak
    // takes that place.
    EXPECT_EQ(group->GetDescription(), L"Door [S] -> X");

    const CXMaterial* oak = FindMaterialInKinds(L"oak", CCommonXMLMaterial::GetKindList(&document));
    ASSERT_NE(oak, nullptr) << "names compare without regard to case";
    // Takes over the material's name, its texture and its texts, including those of other
    // languages: Text_ESP of the material becomes MaterialText_ESP of the group.
    CXGroupsCommon::ApplyMaterial(true, oak, group);
    EXPECT_EQ(group->GetMaterial(), L"OAK");
    EXPECT_EQ(group->GetAttribute(L"MaterialText_ESP"), L"Roble");
    EXPECT_EQ(group->GetDescription(), L"Door [S] -> Oak");
    EXPECT_EQ(group->GetAttribute(L"A_41"), L"oak.jpg");

    // The clone belongs to the caller, so the unique_ptr deletes it when the test ends.
    std::unique_ptr<CXMLItem> clone(group->CloneShallow(nullptr));
    auto* copy = dynamic_cast<CXGroupsCommon*>(clone.get());
    ASSERT_NE(copy, nullptr);
    // The parsed fields have to be carried over along with the attributes; otherwise a clone would
    // be drawn without its texture.
    EXPECT_EQ(copy->GetRenderMaterial().m_strStandardPatternMapName, L"oak.jpg");
    EXPECT_TRUE(copy->IsLookup());
}

TEST(Materials, KindsOfTheOldLayoutOnlySearchTheFirstHolder)
{
    CCommonXMLMaterial document;
    // Here the materials sit one level deeper, in DLMaterial holders. A is in the first holder and
    // is found; B is in the second and gives null, so the order of the holders decides what can be
    // found.
    ASSERT_TRUE(document.LoadFromString(
        L"<Materials><Kinds><Kind Name='K'><DLMaterial><Material Name='A'/></DLMaterial>"
        L"<DLMaterial><Material Name='B'/></DLMaterial></Kind></Kinds></Materials>"));
    const CXMLDataList* kinds = CCommonXMLMaterial::GetKindList(&document);
    EXPECT_NE(FindMaterialInKinds(L"A", kinds), nullptr);
    EXPECT_EQ(FindMaterialInKinds(L"B", kinds), nullptr);
    // A null list is accepted and finds nothing.
    EXPECT_EQ(FindMaterialInKinds(L"A", nullptr), nullptr);

    CCommonXMLMaterial empty;
    EXPECT_NE(CCommonXMLMaterial::GetKindList(&empty), nullptr) << "made when missing";
}

TEST(Materials, PhotoFallsBackToTheTexture)
{
    CXMaterial material;
    // Setting the attribute is enough: GetPhoto sees the texture without a load or
    // UpdateAttributes in between.
    material.SetAttribute(L"A_41", L"oak.jpg");
    EXPECT_EQ(material.GetPhoto(), L"\\material\\high\\oak.jpg");
    // With both present, Photo wins over the texture.
    material.SetAttribute(L"Photo", L"oak_photo.jpg");
    EXPECT_EQ(material.GetPhoto(), L"\\material\\high\\oak_photo.jpg");
}

class DemoMaterials : public catalog_test::CDataFolderFixture
{
};

TEST_F(DemoMaterials, TheThreeLibrariesFindTheirMaterialsByName)
{
    // The libraries are read in their encoded form, as the program reads them.
    CopyDemo("lib.dll/lib/arch/materials.xml", "lib/arch/materials.xml", true);
    // The three files keep their own folders, because two of the rows below differ from the others
    // only by the library they name.
    CopyDemo("common.dll/common/materials.xml", "common/materials.xml", true);
    CopyDemo("folder/user/materials.xml", "user/materials.xml", true);
    struct Case
    {
        const char* name;
        const wchar_t* file;
        const wchar_t* material;
        const wchar_t* texture;
    } cases[] = {
        {"Lib/Arch walls", L"lib/arch/materials.xml", L"wall-brick", L"wall_brick.jpg"},
        {"Lib/Arch floors in the old holder", L"lib/arch/materials.xml", L"FLOOR-OAK",
         L"floor_oak.jpg"},
        {"common fronts", L"common/materials.xml", L"NOVA-OAK", L"door_oak.jpg"},
        {"user, long names", L"user/materials.xml", L"USER-COPPER", L"copper.jpg"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CCommonXMLMaterial document;
        ASSERT_TRUE(LoadArchiveEncodedXML(c.file, &document));
        const CXMaterial* material =
            FindMaterialInKinds(c.material, CCommonXMLMaterial::GetKindList(&document));
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->GetRenderMaterial().m_strStandardPatternMapName, CString(c.texture));
        EXPECT_FALSE(material->GetDisplayName().IsEmpty());
        // The start of the file's path picks the demo folder that holds its textures, with common
        // as the remaining case. The brackets around the choice are needed because / binds tighter
        // than the conditional operator.
        const std::filesystem::path texture =
            catalog_test::DemoData() /
            (std::wstring(c.file).starts_with(L"lib")    ? "lib.dll/lib/arch/material/high"
             : std::wstring(c.file).starts_with(L"user") ? "folder/user/material/high"
                                                         : "common.dll/common/material/high") /
            ToUtf8(c.texture);
        // Looks in the demo data itself, since only the XML files were copied to the test's
        // folder.
        EXPECT_TRUE(std::filesystem::exists(texture)) << texture;
    }
}
