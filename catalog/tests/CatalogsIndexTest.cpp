/*
 * Loads the catalog index, which adds a tree by category and kind derived from the Catalog
 * entries, and checks its lookups, defaults and saved text. Most tests write an index into the
 * fixture's data folder, call EnsureCatalogsIndex and then read the shared g_Catalogs, so the file
 * has to be in place before that call. The test of the defaults works on a CCatalogs of its own
 * and needs no folder. A lookup that finds nothing gives null, which Count reports as -1.
 */
#include "catalogs/CatalogsIndex.h"
#include "CFile.h"
#include "LibraryDataFixture.h"
#include "LibraryData.h"

#include <gtest/gtest.h>

namespace
{
const wchar_t* kTwoCatalogs =
    L"<Catalogs>"
    L"<Catalog Path='A' File='A.xml' Name='A'><Category Kind='CabinetCatalog' Name='Cab A'>"
    L"<I Kind='kCabinet'/></Category><Category Kind='MoldingCatalog' Name='Mold'/></Catalog>"
    L"<Catalog Path='B' File='B.xml' Name='B'><Category Kind='CabinetCatalog' Name='Cab B'>"
    L"<I Kind='kCabinet'/></Category></Catalog>"
    L"<Default Category='CabinetCatalog' Kind='kCabinet' Path='A' File='A.xml' ID='X'/>"
    L"</Catalogs>";

int Count(const CXMLDataList* list)
{
    // A missing list gives -1, which keeps it apart from an empty one and makes a comparison fail
    // instead of crashing on null.
    return list ? list->GetCount() : -1;
}
} // namespace

// The library's own index, loaded by its loader from a data folder of the test's own.
class LibraryCatalogsIndex : public catalog_test::CLibraryDataFixture
{
protected:
    void WriteIndex(const wchar_t* xml) const { Write("data/Catalogs.xml", ToUtf8(xml)); }
};

TEST_F(LibraryCatalogsIndex, DerivedTreeByCategoryAndKind)
{
    WriteIndex(kTwoCatalogs);
    EnsureCatalogsIndex();
    CCatalogs& index = g_Catalogs;
    CCatalogs::CItemItem* cabinets = index.FindCategory(L"cabinetcatalog");
    ASSERT_NE(cabinets, nullptr);
    EXPECT_TRUE(cabinets->IsDerived());
    // kCabinet occurs in A and in B but gives one Kind entry; the two catalogs are listed below
    // it, hence 1 here and 2 on the next line.
    EXPECT_EQ(Count(cabinets->FindChildList(L"Kind")), 1);
    EXPECT_EQ(Count(index.GetCatalogs(L"CabinetCatalog", L"kCabinet")), 2);
    EXPECT_EQ(Count(cabinets->FindChildList(L"Catalog")), 2);
    EXPECT_EQ(cabinets->GetAttribute(L"Name"), L"Cab B") << "the last merged name";
    CCatalogs::CItemItem* moldings = index.FindCategory(L"MoldingCatalog");
    ASSERT_NE(moldings, nullptr);
    EXPECT_EQ(moldings->FindChildList(L"Kind"), nullptr) << "no kinds: listed directly only";
    EXPECT_EQ(Count(moldings->FindChildList(L"Catalog")), 1);
    EXPECT_EQ(index.GetCatalogs(L"MoldingCatalog", L"kCabinet"), nullptr);

    // Path and file are compared without case: "a" and "a.XML" find catalog A.
    EXPECT_NE(index.FindCatalogItem(L"a", L"a.XML", L"CabinetCatalog", L"kCabinet"), nullptr);
    EXPECT_EQ(index.FindCatalogItem(L"C", L"C.xml", L"CabinetCatalog", L"kCabinet"), nullptr);
    // A category is created just inside a catalog that the index already lists: C is unknown and
    // gives null, while B gets the category "New".
    EXPECT_EQ(index.FindOrCreateCatalogCategory(L"C", L"C.xml", L"X"), nullptr);
    EXPECT_NE(index.FindOrCreateCatalogCategory(L"B", L"B.xml", L"New"), nullptr);
}

// An index file that still carries the derived tree of an earlier save, listing a catalog that
// is no longer installed and a kind under an old name: the loader rebuilds the tree from the
// installed catalogs alone.
TEST_F(LibraryCatalogsIndex, StaleDerivedEntriesOfTheFileAreRebuilt)
{
    WriteIndex(L"<Catalogs><Catalog Path='A' File='A.xml'><Category Kind='CabinetCatalog' "
               L"Name='Cabinets'><I Kind='kCabinet' Name='Cabinets'/></Category></Catalog>"
               L"<Category Kind='CabinetCatalog' Name='Old'><Kind Kind='kCabinet' Name='Old'>"
               L"<Catalog Path='Gone' File='Gone.xml'/></Kind>"
               L"<Catalog Path='Gone' File='Gone.xml'/></Category></Catalogs>");
    EnsureCatalogsIndex();
    // Had the entries of the file been kept, Gone would be listed beside A and the count would be
    // 2.
    const CXMLDataList* byKind = g_Catalogs.GetCatalogs(L"CabinetCatalog", L"kCabinet");
    ASSERT_EQ(Count(byKind), 1);
    EXPECT_EQ(byKind->GetFirstItem()->GetAttribute(L"Path"), L"A");
    const CCatalogs::CItemItem* category = g_Catalogs.FindCategory(L"CabinetCatalog");
    EXPECT_EQ(Count(category->FindChildList(L"Catalog")), 1) << "the removed catalog is gone";
    EXPECT_EQ(category->FindChildList(L"Kind")->GetFirstItem()->GetAttribute(L"Name"),
              L"Cabinets")
        << "the kind as the catalog declares it now";
    // The rebuilt category takes the place of the stale one; a second Category under the root
    // would mean that the two trees were added together.
    EXPECT_EQ(Count(g_Catalogs.FindRoot()->FindChildList(L"Category")), 1);
}

TEST_F(LibraryCatalogsIndex, AMissingIndexIsTriedAgainOnTheNextUse)
{
    // No index has been written yet, so this use finds nothing, and that result must not be
    // remembered as loaded.
    EnsureCatalogsIndex();
    EXPECT_EQ(g_Catalogs.FindCategory(L"CabinetCatalog"), nullptr);
    WriteIndex(kTwoCatalogs);
    EnsureCatalogsIndex();
    EXPECT_EQ(Count(g_Catalogs.GetCatalogs(L"CabinetCatalog", L"kCabinet")), 2);
    EnsureCatalogsIndex();
    // Three calls give two loads: the try without a file and the one after WriteIndex. The third
    // call finds the index loaded and reads nothing.
    EXPECT_EQ(GetLibraryLoadCounts().catalogsIndex, 2) << "kept once loaded";
}

TEST(CatalogsIndex, Defaults)
{
    CCatalogs index;
    ASSERT_TRUE(index.LoadFromString(kTwoCatalogs));
    // Appliance defaults are kept per kind, so kSink and kTap stand side by side. Cabinets have
    // one default for the whole category, so kOther overwrites the kCabinet entry of the text.
    // That makes 2 + 1 = 3 Default entries at the end.
    index.SetDefault(L"ApplianceCatalog", L"kSink", L"A", L"A.xml", L"S1");
    index.SetDefault(L"ApplianceCatalog", L"kTap", L"A", L"A.xml", L"T1");
    index.SetDefault(L"CabinetCatalog", L"kOther", L"B", L"B.xml", L"Y");
    EXPECT_NE(index.FindDefault(L"ApplianceCatalog", L"kSink"), nullptr);
    EXPECT_NE(index.FindDefault(L"ApplianceCatalog", L"kTap"), nullptr);
    CCatalogs::CItemItem* cabinet = index.FindDefaultByCategory(L"CabinetCatalog");
    ASSERT_NE(cabinet, nullptr);
    EXPECT_EQ(cabinet->GetAttribute(L"ID"), L"Y") << "the first entry's values replaced";
    EXPECT_EQ(Count(index.FindRoot()->FindChildList(L"Default")), 3);
}

TEST_F(LibraryCatalogsIndex, NoWriterSavesDerivedEntriesAndReloadGivesTheSameTree)
{
    WriteIndex(kTwoCatalogs);
    EnsureCatalogsIndex();
    const CString text = g_Catalogs.GetXML();
    // The search text has the opening bracket and a space after the name, so it matches Kind
    // elements but not the Kind attributes that the catalogs' own entries carry.
    EXPECT_EQ(text.Find(L"<Kind "), -1) << ToUtf8(text.Str());
    EXPECT_NE(text.Find(L"<Default "), -1);

    // Remove catalog B and save as the program saves the index (encoded); the next start loads
    // it again: B must not come back through a derived entry.
    CXMLDataList* catalogs = g_Catalogs.FindRoot()->FindChildList(L"Catalog");
    // The tail is catalog B because the list keeps the order of the file.
    RemoveItemFromList(catalogs->GetTail(), catalogs);
    ASSERT_TRUE(g_Catalogs.SaveEncoded(CString((m_folder / "data/Catalogs.xml").string())));
    // Without this reset EnsureCatalogsIndex would keep the index in memory, and the saved file
    // would not be read at all.
    ResetLibraryData();
    EnsureCatalogsIndex();
    EXPECT_EQ(Count(g_Catalogs.GetCatalogs(L"CabinetCatalog", L"kCabinet")), 1);
    EXPECT_EQ(Count(g_Catalogs.FindCategory(L"CabinetCatalog")->FindChildList(L"Catalog")), 1);
    EXPECT_NE(g_Catalogs.FindDefaultByCategory(L"CabinetCatalog"), nullptr);
}

TEST_F(LibraryCatalogsIndex, DemoIndexListsTheInstalledCatalogs)
{
    CopyDemo("data.dll/data/Catalogs.xml", "data/Catalogs.xml", false);
    EnsureCatalogsIndex();
    EXPECT_EQ(Count(g_Catalogs.GetCatalogs(L"CabinetCatalog", L"kBase")), 2);
    // Aldermoor and the appliance maker Brightline offer ovens; only Aldermoor dishwashers.
    EXPECT_EQ(Count(g_Catalogs.GetCatalogs(L"ApplianceCatalog", L"kOven")), 2);
    EXPECT_EQ(Count(g_Catalogs.GetCatalogs(L"ApplianceCatalog", L"kDishwasher")), 1);
    CCatalogs::CItemItem* fallback = g_Catalogs.FindDefaultByCategory(L"CabinetCatalog");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->GetAttribute(L"ID"), L"BU2D60");
}
