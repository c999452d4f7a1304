#include "catalogs/CatalogsIndex.h"
#include "CFile.h"
#include "CatalogTestSupport.h"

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
    return list ? list->GetCount() : -1;
}
} // namespace

TEST(CatalogsIndex, DerivedTreeByCategoryAndKind)
{
    CCatalogs index;
    ASSERT_TRUE(index.LoadFromString(kTwoCatalogs));
    index.RebuildDerived();
    CCatalogs::CItemItem* cabinets = index.FindCategory(L"cabinetcatalog");
    ASSERT_NE(cabinets, nullptr);
    EXPECT_TRUE(cabinets->IsDerived());
    EXPECT_EQ(Count(cabinets->FindChildList(L"Kind")), 1);
    EXPECT_EQ(Count(index.GetCatalogs(L"CabinetCatalog", L"kCabinet")), 2);
    EXPECT_EQ(Count(cabinets->FindChildList(L"Catalog")), 2);
    EXPECT_EQ(cabinets->GetAttribute(L"Name"), L"Cab B") << "the last merged name";
    CCatalogs::CItemItem* moldings = index.FindCategory(L"MoldingCatalog");
    ASSERT_NE(moldings, nullptr);
    EXPECT_EQ(moldings->FindChildList(L"Kind"), nullptr) << "no kinds: listed directly only";
    EXPECT_EQ(Count(moldings->FindChildList(L"Catalog")), 1);
    EXPECT_EQ(index.GetCatalogs(L"MoldingCatalog", L"kCabinet"), nullptr);

    EXPECT_NE(index.FindCatalogItem(L"a", L"a.XML", L"CabinetCatalog", L"kCabinet"), nullptr);
    EXPECT_EQ(index.FindCatalogItem(L"C", L"C.xml", L"CabinetCatalog", L"kCabinet"), nullptr);
    EXPECT_EQ(index.FindOrCreateCatalogCategory(L"C", L"C.xml", L"X"), nullptr);
    EXPECT_NE(index.FindOrCreateCatalogCategory(L"B", L"B.xml", L"New"), nullptr);
}

TEST(CatalogsIndex, Defaults)
{
    CCatalogs index;
    ASSERT_TRUE(index.LoadFromString(kTwoCatalogs));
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

TEST(CatalogsIndex, NoWriterSavesDerivedEntriesAndReloadGivesTheSameTree)
{
    CCatalogs index;
    ASSERT_TRUE(index.LoadFromString(kTwoCatalogs));
    index.RebuildDerived();
    const CString text = index.GetXML();
    EXPECT_EQ(text.Find(L"<Kind "), -1) << ToUtf8(text.Str());
    EXPECT_NE(text.Find(L"<Default "), -1);

    // Remove catalog B, save, load again: B must not come back through a stale derived entry.
    CXMLDataList* catalogs = index.FindRoot()->FindChildList(L"Catalog");
    RemoveItemFromList(catalogs->GetTail(), catalogs);
    CCatalogs reloaded;
    ASSERT_TRUE(reloaded.LoadFromString(index.GetXML()));
    reloaded.RebuildDerived();
    EXPECT_EQ(Count(reloaded.GetCatalogs(L"CabinetCatalog", L"kCabinet")), 1);

    // An index that some earlier tool saved with its derived entries is rebuilt from scratch.
    CCatalogs old;
    ASSERT_TRUE(old.LoadFromString(
        L"<Catalogs><Catalog Path='A' File='A.xml'><Category Kind='CabinetCatalog'>"
        L"<I Kind='kCabinet'/></Category></Catalog><Category Kind='CabinetCatalog'>"
        L"<Kind Kind='kCabinet'><Catalog Path='Gone' File='Gone.xml'/></Kind></Category>"
        L"</Catalogs>"));
    old.RebuildDerived();
    old.RebuildDerived();
    EXPECT_EQ(Count(old.GetCatalogs(L"CabinetCatalog", L"kCabinet")), 1);
}

class DemoCatalogsIndex : public catalog_test::CDataFolderFixture
{
};

TEST_F(DemoCatalogsIndex, DemoIndexListsTheInstalledCatalogs)
{
    CopyDemo("data.dll/data/Catalogs.xml", "data/Catalogs.xml", false);
    CCatalogs index;
    ASSERT_TRUE(index.LoadIndex(L"data/Catalogs.xml"));
    EXPECT_EQ(Count(index.GetCatalogs(L"CabinetCatalog", L"kBase")), 2);
    EXPECT_EQ(Count(index.GetCatalogs(L"ApplianceCatalog", L"kOven")), 1);
    CCatalogs::CItemItem* fallback = index.FindDefaultByCategory(L"CabinetCatalog");
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->GetAttribute(L"ID"), L"BU2D60");

    CCatalogs missing;
    EXPECT_FALSE(missing.LoadIndex(L"data/None.xml"));
    EXPECT_EQ(missing.FindCategory(L"CabinetCatalog"), nullptr);
}
