/*
 * Loads the demo door, tile, grid and media level documents from a data folder of the test's own
 * and checks the lookups their classes offer, then repeats such lookups on small in-memory strings
 * where parts are absent. The fixture test copies its files in first, because the loaders are
 * given paths relative to that folder. The plain test needs no folder, since LoadFromString takes
 * the XML itself.
 */
#include "library/LibraryDocuments.h"
#include "CatalogTestSupport.h"
#include "archive/ArchiveDocuments.h"
#include "materials/Materials.h"

#include <gtest/gtest.h>

namespace
{
class DemoLibraryDocuments : public catalog_test::CDataFolderFixture
{
};
} // namespace

TEST_F(DemoLibraryDocuments, DemoDocumentsLoadAndAnswerTheirLookups)
{
    // The last argument goes with the loader used below: true for files read by
    // LoadArchiveEncodedXML, false for those read by LoadArchiveXML.
    CopyDemo("lib.dll/lib/arch/doors/doors.xml", "lib/arch/doors/doors.xml", true);
    CopyDemo("lib.dll/lib/arch/tiles.xml", "lib/arch/tiles.xml", true);
    CopyDemo("data.dll/data/gridvalues.xml", "data/gridvalues.xml", false);
    CopyDemo("data.dll/data/MediaLevels.xml", "data/MediaLevels.xml", false);

    CXMLArqDoorsWindows doors;
    ASSERT_TRUE(LoadArchiveEncodedXML(L"lib/arch/doors/doors.xml", &doors));
    ASSERT_NE(doors.GetDoorItems(), nullptr);
    EXPECT_EQ(doors.GetDoorItems()->GetCount(), 3);
    EXPECT_EQ(doors.GetWindowItems()->GetCount(), 2);
    const CXMLDataList* groups = doors.GetDoorItems()->GetFirstItem()->FindChildList(L"G");
    ASSERT_NE(groups, nullptr);
    // The cast succeeds only if the document built its G elements as CXGroupsCommon and not as
    // plain items.
    EXPECT_NE(dynamic_cast<CXGroupsCommon*>(groups->GetFirstItem()), nullptr);

    CXMLTiles tiles;
    ASSERT_TRUE(LoadArchiveEncodedXML(L"lib/arch/tiles.xml", &tiles));
    const CXMLDataList* sizes = CXMLTiles::GetMeasuresItems(&tiles);
    ASSERT_EQ(sizes->GetCount(), 5);
    EXPECT_EQ(sizes->GetFirstItem()->GetDisplayName(), L"20cm x 20cm");
    EXPECT_EQ(sizes->GetTail()->GetDisplayName(), L"Plank 120 x 20");

    CXMLFileGrid grid;
    ASSERT_TRUE(LoadArchiveXML(L"data/gridvalues.xml", &grid, false));
    CXMLItem* table = CXMLFileGrid::FindTable(&grid, L"varsgrid");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(
        table->FindChildList(L"FixedRow")->GetFirstItem()->FindChildList(L"Column")->GetCount(), 2);

    CXMLMediaLevel levels;
    ASSERT_TRUE(LoadArchiveXML(L"data/MediaLevels.xml", &levels, false));
    // IDs are compared as text, so a word is looked up like a digit. 2 lies between two held IDs
    // and still gives null: no nearest level is taken.
    for (const wchar_t* id : {L"1", L"3", L"ornel"})
    {
        SCOPED_TRACE(ToUtf8(id));
        EXPECT_NE(levels.FindLevel(id), nullptr);
    }
    EXPECT_EQ(levels.FindLevel(L"2"), nullptr);
}

TEST(LibraryDocuments, MissingPartsGiveNullOrAreMadeInMemory)
{
    CXMLArqDoorsWindows doors;
    ASSERT_TRUE(doors.LoadFromString(L"<D><Category K='archdoors'><I ID='1'/></Category></D>"));
    EXPECT_NE(doors.GetDoorItems(), nullptr) << "the kind compares without regard to case";
    // A missing window category gives null and is not created, unlike the tile measures below.
    EXPECT_EQ(doors.GetWindowItems(), nullptr);
    EXPECT_EQ(doors.FindRoot()->FindChildList(L"Category")->GetCount(), 1) << "nothing added";

    CXMLTiles tiles;
    ASSERT_TRUE(tiles.LoadFromString(L"<Tiles><Category K='measurescatalog'><I X='1cm' Y='2cm'/>"
                                     L"</Category></Tiles>"));
    EXPECT_EQ(CXMLTiles::GetMeasuresItems(&tiles)->GetCount(), 1);
    CXMLTiles empty;
    // The document was never loaded, so the call has to build the list and the named item that
    // owns it.
    const CXMLDataList* made = CXMLTiles::GetMeasuresItems(&empty);
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsEmpty());
    EXPECT_EQ(made->GetOwnerItem()->GetAttribute(L"Name"), L"Measures List");

    CXMLFileGrid grid;
    // Table T is present, so the null shows that the root's name is matched with regard to case,
    // unlike the category kind above.
    ASSERT_TRUE(grid.LoadFromString(L"<Root><Tables><Table Name='T'/></Tables></Root>"));
    EXPECT_EQ(CXMLFileGrid::FindTable(&grid, L"T"), nullptr) << "the root must be named root";
}
