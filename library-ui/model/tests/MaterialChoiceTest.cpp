// What the architecture material dialog writes into a material record, on a small tiles list.
#include "MaterialChoice.h"
#include "OpeningRecords.h"
#include "materials/Materials.h"
#include "settings/Settings.h"
#include "settings/SettingsScope.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <gtest/gtest.h>

namespace
{
// These tests check how a chosen material, tile, angle and library code become a material record,
// and how a picture leads back to its material. The fixture parses one material and four tile
// sizes, and the tests refer to the tiles by their position in that list. Tile measures are
// compared and written in drawing units, so the scale set at the start decides the expected
// numbers. The last test needs kinds and nested materials and builds a library of its own.
class MaterialChoiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_settings.MeterToUnit(100); // centimetres
        // The tiles are numbered from 0 in this order, and the indexes in the cases below depend
        // on it. In centimetres they are 20 x 20, 30 x 30, 30 x 60 and 30 x 20.
        ASSERT_TRUE(m_library.LoadFromString(
            L"<L><M Name='A_41' Text='Blue tile'/>"
            L"<I X='20cm' Y='20cm'/><I X='30cm' Y='30cm'/><I X='300mm' Y='600mm'/>"
            L"<I X='30' Y='20'/></L>"));
        m_tiles = m_library.FindRoot()->FindChildList(L"I");
        m_material = m_library.FindRoot()->FindChildList(L"M")->GetFirstItem();
    }

    // The index counts from 0 and must lie inside the list.
    CXMLItem* Tile(int index) const { return m_tiles->GetAt(m_tiles->FindIndex(index)); }

    CSettingsScope m_settings;
    CXMLFileGenericNew m_library;
    CXMLDataList* m_tiles = nullptr;
    CXMLItem* m_material = nullptr;
};
} // namespace

// The match has no tolerance, so 30.0001 finds nothing. Width and height are not swapped either:
// 20 x 30 does not find the 30 x 20 tile.
TEST_F(MaterialChoiceTest, TileMeasuresMatchedExactlyInDrawingUnits)
{
    const struct
    {
        double width, height;
        int index; // -1: none
    } cases[] = {
        {30, 30, 1},  {30, 60, 2}, // 300 mm by 600 mm
        {30, 20, 3},               // no unit: drawing units
        {20, 30, -1}, {30.0001, 30, -1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        // A negative index stands for no match and is never passed to Tile.
        EXPECT_EQ(MatchTileMeasures(m_tiles, c.width, c.height),
                  c.index < 0 ? nullptr : Tile(c.index));
    }
    EXPECT_EQ(MatchTileMeasures(nullptr, 30, 30), nullptr);
}

TEST_F(MaterialChoiceTest, AngleAndLibraryCode)
{
    const struct
    {
        const wchar_t* text;
        bool accepted;
        double degrees;
    } angles[] = {{L"45", true, 45}, {L" -22.5 ", true, -22.5}, {L"12,5", true, 12.5},
                  {L"", true, 0},    {L"abc", false, 7},        {L"45deg", false, 7}};
    for (const auto& a : angles)
    {
        SCOPED_TRACE(ToUtf8(a.text));
        // The 7 shows whether the output was written: a rejected text must leave it alone, while
        // an empty text is accepted and sets it to 0.
        double degrees = 7;
        EXPECT_EQ(ReadMaterialAngle(a.text, degrees), a.accepted);
        EXPECT_DOUBLE_EQ(degrees, a.degrees);
    }
    // Codes other than "0", "1" and "2" fall back to "0", the empty one included.
    const struct
    {
        const wchar_t* code;
        const wchar_t* normalized;
    } codes[] = {{L"0", L"0"}, {L"1", L"1"},  {L"2", L"2"},
                 {L"3", L"0"}, {L"-1", L"0"}, {L"", L"0"}};
    for (const auto& c : codes)
        EXPECT_EQ(NormalizeMaterialLibrary(c.code), c.normalized) << ToUtf8(c.code);
}

TEST_F(MaterialChoiceTest, RecordFilledFromTheChoice)
{
    // The record before the dialog. Its name, text and tile sizes must survive when no material
    // and no tile are chosen.
    tagMaterialStruct kept;
    kept.name = L"OLD";
    kept.text = L"Old tile";
    kept.tileSizeX = 15;
    kept.tileSizeY = 10;
    kept.measures = L"15x10";
    const struct
    {
        const char* name;
        SMaterialChoice choice;
        const wchar_t* recordName;
        const wchar_t* text;
        double tileX, tileY;
        const wchar_t* measures;
        const wchar_t* library;
    } cases[] = {
        {"30x30 with lines",
         {m_material, 45, Tile(1), L"1", true},
         L"A_41",
         L"Blue tile",
         30,
         30,
         L"30x30",
         L"1"},
        {"without lines",
         {m_material, 45, Tile(1), L"1", false},
         L"A_41",
         L"Blue tile",
         30,
         30,
         L"NOTHING",
         L"1"},
        {"no material, no tile: the record's own",
         {nullptr, 0, nullptr, L"2", true},
         L"OLD",
         L"Old tile",
         15,
         10,
         L"15x10",
         L"2"},
        {"a code beyond the libraries",
         {m_material, 0, Tile(2), L"9", true},
         L"A_41",
         L"Blue tile",
         30,
         60,
         L"30x60",
         L"0"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh copy, so values written by one case cannot pass for kept
        // values in the next.
        tagMaterialStruct record = kept;
        WriteMaterialChoice(c.choice, record);
        EXPECT_EQ(record.name, c.recordName);
        EXPECT_EQ(record.text, c.text);
        EXPECT_DOUBLE_EQ(record.tileSizeX, c.tileX);
        EXPECT_DOUBLE_EQ(record.tileSizeY, c.tileY);
        // Without lines the measures read "NOTHING", although the tile sizes are still written.
        // Otherwise they are the sizes in drawing units: 300 mm by 600 mm gives "30x60".
        EXPECT_EQ(record.measures, c.measures);
        EXPECT_EQ(record.library, c.library);
        EXPECT_DOUBLE_EQ(record.angle, c.choice.angle);
        EXPECT_EQ(record.lines, c.choice.lines);
    }
}

// A surface's picture back to its material: the picture's path inside the data folder (written
// with either separator, in any case, with the data folder in front or not), else its file
// name; the library's folder depends on its code.
TEST(MaterialByTextureTest, ThePictureFindsItsMaterialByPathElseByFileName)
{
    // The A_41 attribute holds the picture's file name. One kind has its materials directly inside
    // it, the other within a DLMaterial, and the search must reach both. WALL-PLAIN has no
    // picture, so an empty file name must not be taken as a match for it; the cases with the
    // folder alone and with no picture check this.
    CCommonXMLMaterial library;
    ASSERT_TRUE(library.LoadFromString(
        L"<Materials><Kinds><Kind Name='Walls'>"
        L"<Material Name='WALL-PLAIN' Text='No picture'/>"
        L"<Material Name='WALL-BRICK' Text='Brick' A_41='wall_brick.jpg'/></Kind>"
        L"<Kind Name='Floors'><DLMaterial>"
        L"<Material Name='FLOOR-OAK' Text='Oak boards' A_41='floor_oak.jpg'/>"
        L"<Material Name='FLOOR-TILE-GREY' Text='Grey tiles' A_41='floor_grey.jpg'/>"
        L"</DLMaterial></Kind></Kinds></Materials>"));
    // The list belongs to the library document, which has to stay alive while the list is
    // searched.
    const CXMLDataList* kinds = CCommonXMLMaterial::GetKindList(&library);
    ASSERT_NE(kinds, nullptr);
    const CString data = L"/srv/vellicor/data";
    // With kPath the folder must be the one of the library code: "Lib/Arch/Material/High" for "0",
    // "common/Material/High" for "1". The same floor_oak.jpg is therefore not found when code and
    // folder disagree. With kFileName the folder is ignored, but the whole file name must agree,
    // so "oak.jpg" does not find "floor_oak.jpg".
    const struct
    {
        const char* name;
        const wchar_t* code;
        const wchar_t* texture;
        TextureMatch match;
        const wchar_t* found; // the material's "Name"; null: none
    } cases[] = {
        {"the path of a floor inside a DLMaterial", L"0", L"Lib/Arch/Material/High/floor_grey.jpg",
         TextureMatch::kPath, L"FLOOR-TILE-GREY"},
        {"a wall", L"0", L"Lib/Arch/Material/High/wall_brick.jpg", TextureMatch::kPath,
         L"WALL-BRICK"},
        {"another case", L"0", L"lib/arch/material/high/FLOOR_OAK.JPG", TextureMatch::kPath,
         L"FLOOR-OAK"},
        {"the data folder in front", L"0", L"/srv/vellicor/data/Lib/Arch/Material/High/floor_oak.jpg",
         TextureMatch::kPath, L"FLOOR-OAK"},
        {"backslashes", L"0", L"Lib\\Arch\\Material\\High\\floor_oak.jpg", TextureMatch::kPath,
         L"FLOOR-OAK"},
        {"the common library's folder", L"1", L"common/Material/High/floor_oak.jpg",
         TextureMatch::kPath, L"FLOOR-OAK"},
        {"another library's folder", L"1", L"Lib/Arch/Material/High/floor_oak.jpg",
         TextureMatch::kPath, nullptr},
        {"elsewhere, by the path", L"0", L"textures/floor_grey.jpg", TextureMatch::kPath, nullptr},
        {"elsewhere, by the file name", L"0", L"textures/Floor_Grey.jpg", TextureMatch::kFileName,
         L"FLOOR-TILE-GREY"},
        {"a picture of no library", L"0", L"textures/wpine1.jpg", TextureMatch::kFileName, nullptr},
        {"a part of a name", L"0", L"Lib/Arch/Material/High/oak.jpg", TextureMatch::kFileName,
         nullptr},
        {"the folder alone", L"0", L"Lib/Arch/Material/High/", TextureMatch::kPath, nullptr},
        {"no picture", L"0", L"", TextureMatch::kFileName, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CXMLItem* found = FindMaterialByTexture(kinds, c.code, c.texture, data, c.match);
        // Both sides turn null into "(none)", so a missing material is compared as text and never
        // dereferenced.
        EXPECT_EQ(found ? found->GetAttribute(L"Name") : CString(L"(none)"),
                  CString(c.found ? c.found : L"(none)"));
    }
    // Without a list of kinds there is no match, even for a path that was found above.
    EXPECT_EQ(FindMaterialByTexture(nullptr, L"0", L"Lib/Arch/Material/High/floor_oak.jpg", data,
                                    TextureMatch::kPath),
              nullptr);
    EXPECT_FALSE(IsMaterialPicture(nullptr, L"0", L"Lib/Arch/Material/High/floor_oak.jpg", data,
                                   TextureMatch::kFileName));
}
