/*
 * Exercises the catalog cache, the catalog path rules and the lookups made on an opened catalog.
 * The cache tests write small XML files or archives into the data folder, request them by folder
 * and file name, and compare the returned pointers with counters for reads, file system calls,
 * messages and progress bars. The path test works on strings alone. The demo tests share a fixture
 * that installs the label table, points its cache at the demo folder and opens the catalog, after
 * which each test follows references to their catalog items and derives IDs, parts, variables or
 * molding items from them.
 */
#include "catalogs/CatalogCache.h"
#include "ArchiveTestZip.h"
#include "CatalogTestSupport.h"
#include "Paths.h"
#include "archive/ArchiveFileSystem.h"
#include "catalogs/CatalogPaths.h"
#include "catalogs/CatalogQueries.h"
#include "materials/Materials.h"
#include "services/MessageRecorder.h"
#include "services/ProgressService.h"
#include "LibraryData.h"
#include "units/OrnelUnit.h"
#include "xml/XMLReader.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
// The smallest catalog the tests need: one category, one group and one article. Lookups for ID
// "A1" succeed only if the reference list of CabinetCatalog was built from it.
const char* kSmallCatalog =
    "<?xml version=\"1.0\"?><Catalog Units=\"cm\"><Category K=\"CabinetCatalog\">"
    "<I K=\"kBase\"><I ID=\"A1\"/></I></Category></Catalog>";

// Adds nothing to its base; it gives the suite its name, while the data folder in m_folder comes
// from the base fixture.
class CatalogCache : public catalog_test::CDataFolderFixture
{
};
} // namespace

TEST_F(CatalogCache, OneDocumentPerFileWhateverTheSpelling)
{
    // One file on disk stands behind all the spellings below, so any second catalog would have to
    // come from the cache failing to recognise the path.
    Write("Catalog/Kitchen/Kitchen.xml", kSmallCatalog);
    CBw7CatalogListA cache;
    CMessageRecorder messages;
    CBw7CatalogA* first = cache.GetCatalog(L"Kitchen", L"Kitchen");
    // Fatal on purpose: the pointer is compared in the loop and dereferenced at the end.
    ASSERT_NE(first, nullptr);
    struct Case
    {
        const char* name;
        const wchar_t* folder;
        const wchar_t* file;
    } cases[] = {
        {"with .xml", L"Kitchen", L"Kitchen.xml"},
        {"other case", L"kitchen", L"KITCHEN.XML"},
        {"backslashes and doubled separators", L"\\Kitchen\\", L"kitchen"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Pointer identity is the point here. An equal catalog parsed a second time would fail,
        // because callers must share one document per file.
        EXPECT_EQ(cache.GetCatalog(c.folder, c.file), first);
    }
    // Four requests have been made by now, the first one and three respellings, yet the file was
    // read once and one entry is kept.
    EXPECT_EQ(cache.GetReadCount(), 1) << "read once";
    EXPECT_EQ(cache.GetCount(), 1);
    EXPECT_EQ(messages.GetCount(), 0);
    EXPECT_NE(FindItemByAttribute(first->GetCategoryReferences(L"CabinetCatalog"), L"ID", L"A1"),
              nullptr)
        << "the reference lists are built on opening";
}

TEST_F(CatalogCache, ARepeatedRequestAsksNothingOfTheFileSystem)
{
    Write("Catalog/Kitchen/Kitchen.xml", kSmallCatalog);
    CBw7CatalogListA cache;
    // The counter is compared with an earlier snapshot rather than with a fixed number, so calls
    // made while preparing the folder do not matter.
    const unsigned long beforeOpen = GetPathFileSystemCalls();
    CBw7CatalogA* opened = cache.GetCatalog(L"Kitchen", L"Kitchen");
    ASSERT_NE(opened, nullptr);
    EXPECT_GT(GetPathFileSystemCalls(), beforeOpen) << "the first request finds the file on disk";

    const unsigned long afterOpen = GetPathFileSystemCalls();
    EXPECT_EQ(cache.GetCatalog(L"Kitchen", L"Kitchen"), opened);
    EXPECT_EQ(GetPathFileSystemCalls(), afterOpen) << "same request";

    // Another spelling of the same file is matched by its path on disk once, then by itself.
    EXPECT_EQ(cache.GetCatalog(L"KITCHEN", L"kitchen.xml"), opened);
    // Taken after the first request in the new spelling, since that request may still touch the
    // disk. From here on both spellings must leave the counter unchanged.
    const unsigned long afterSpelling = GetPathFileSystemCalls();
    EXPECT_EQ(cache.GetCatalog(L"KITCHEN", L"kitchen.xml"), opened);
    EXPECT_EQ(cache.GetCatalog(L"Kitchen", L"Kitchen"), opened);
    EXPECT_EQ(GetPathFileSystemCalls(), afterSpelling) << "both spellings served from memory";
    // Five requests in two spellings, one read.
    EXPECT_EQ(cache.GetReadCount(), 1);
}

TEST_F(CatalogCache, MissingAndRefusedFilesAreNotCached)
{
    Write("Catalog/Kitchen/Kitchen.xml", kSmallCatalog);
    // This file really exists at the place the climbing file name leads to: Catalog/Kitchen, two
    // folders up, then secret.xml. A null result there therefore comes from refusing the name and
    // not from a missing file.
    Write("secret.xml", kSmallCatalog);
    CBw7CatalogListA cache;
    CMessageRecorder messages;
    struct Case
    {
        const char* name;
        const wchar_t* folder;
        const wchar_t* file;
    } cases[] = {
        {"missing file", L"Kitchen", L"Nothing"},
        {"empty file name", L"Kitchen", L""},
        {"file climbing out of its folder", L"Kitchen", L"..\\..\\secret.xml"},
        {"absolute folder", L"/etc", L"passwd"},
        {"folder climbing out of the data folder", L"..\\..\\..", L"secret.xml"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each request is made twice because a failure must not leave an entry behind that a
        // second request would then return.
        EXPECT_EQ(cache.GetCatalog(c.folder, c.file), nullptr);
        EXPECT_EQ(cache.GetCatalog(c.folder, c.file), nullptr) << "tried again, still null";
    }
    EXPECT_EQ(cache.GetCount(), 0);
    // A catalog that can't be opened is reported to the caller by null alone; no message is
    // recorded for any of the five cases.
    EXPECT_EQ(messages.GetCount(), 0);
    // FindCatalog takes the full folder path, unlike GetCatalog, which takes the folder's name
    // below the catalog folder. The path is built with the same helper the other tests use for
    // keys.
    const CString folder = GetCatalogFolderPath(g_strDataFolder, L"Kitchen");
    EXPECT_EQ(cache.FindCatalog(folder, L"Kitchen"), nullptr) << "never opened";
    // Only the missing file and the one under an "/etc" folder inside the data folder were tried
    // (twice each); refused names never reach the disk, and FindCatalog reads nothing.
    EXPECT_EQ(cache.GetReadCount(), 4);
}

// A catalog of the data folder is read from the data archives first, then from the data
// folder's file. Each catalog's one cabinet says where it was read from.
TEST_F(CatalogCache, ArchivesFirstThenTheDataFolder)
{
    // Puts the given word in as the cabinet's ID, so looking up "archive" or "disk" later tells
    // which copy was parsed.
    auto catalogFrom = [](const char* where)
    {
        return std::string("<Catalog Units=\"cm\"><Category K=\"CabinetCatalog\"><I K=\"kBase\">"
                           "<I ID=\"") +
               where + "\"/></I></Category></Catalog>";
    };
    // The demo archives spell the folder "catalog" in small letters.
    catalog_test::WriteText(
        m_folder / "lib.dll",
        test_zip::MakeZip(
            {{"catalog/InArchive/InArchive.xml", catalogFrom("archive")},
             {"Catalog/Both/Both.xml", catalogFrom("archive")},
             {"Catalog/Encoded/Encoded.xml", EncodeXmlFile(catalogFrom("encoded archive"))}}));
    // The file is a zip in spite of its extension. It has to be written before it is registered,
    // and registered before the first request, or the catalogs found only in it would not open.
    ASSERT_TRUE(AddDataArchive(CString((m_folder / "lib.dll").string())));
    Write("Catalog/OnDisk/OnDisk.xml", catalogFrom("disk"));
    Write("Catalog/Both/Both.xml", catalogFrom("disk"));

    CBw7CatalogListA cache;
    CMessageRecorder messages;
    // The folder name doubles as the file name, and readFrom is the cabinet ID expected in the
    // opened catalog. "Both" exists in the archive and on disk with different IDs, so finding
    // "archive" proves the order of the search.
    const struct
    {
        const char* name;
        const wchar_t* folder;
        const wchar_t* readFrom; // null: no catalog
    } cases[] = {
        {"in an archive only", L"InArchive", L"archive"},
        {"on disk only", L"OnDisk", L"disk"},
        {"in both: the archive wins", L"Both", L"archive"},
        {"encoded in an archive", L"Encoded", L"encoded archive"},
        {"in neither", L"Neither", nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBw7CatalogA* catalog = cache.GetCatalog(c.folder, c.folder);
        if (!c.readFrom)
        {
            // Nothing more can be checked on a catalog that does not exist, so the loop moves on
            // before the pointer is used.
            EXPECT_EQ(catalog, nullptr);
            continue;
        }
        ASSERT_NE(catalog, nullptr);
        EXPECT_NE(FindItemByAttribute(catalog->GetCategoryReferences(L"CabinetCatalog"), L"ID",
                                      c.readFrom),
                  nullptr);
        // The key names a path in the data folder even for "InArchive", which has no file there.
        // FindCatalog is given the full file name, with its extension, and must return the very
        // pointer GetCatalog gave.
        const CString key = GetCatalogFolderPath(g_strDataFolder, c.folder);
        EXPECT_EQ(cache.FindCatalog(key, CString(c.folder) + L".xml"), catalog)
            << "kept under its data-folder path";
    }
    EXPECT_EQ(messages.GetCount(), 0);

    // The library's opener and a table bound to a catalog read through the same rule.
    ResetLibraryData();
    // This call takes no cache, so it goes through the library's own list and not the local one
    // filled above.
    CBw7CatalogA* opened = OpenCatalogFile(L"InArchive", L"InArchive");
    ASSERT_NE(opened, nullptr);
    EXPECT_NE(
        FindItemByAttribute(opened->GetCategoryReferences(L"CabinetCatalog"), L"ID", L"archive"),
        nullptr);
    CXMLTabCabinet table;
    table.SetCatalog(L"Both", L"Both.xml", CString(), &cache);
    // The table was bound with "Both.xml" and this request says "Both"; both lead to the same
    // entry, because the table was handed this cache.
    EXPECT_EQ(table.GetCurrentCatalog(), cache.GetCatalog(L"Both", L"Both"));
    // The library's data is shared by the whole process, so what was opened here must not carry
    // over into later tests.
    ResetLibraryData();
}

// Building the reference lists of a catalog steps one bar once per catalog entry, and only
// where the cache shows progress; the library's own opener never does.
TEST_F(CatalogCache, ProgressOfTheReferencePassFollowsTheCachesFlag)
{
    // Five "I" entries: two kinds, three cabinets.
    Write("Catalog/Kitchen/Kitchen.xml",
          "<Catalog Units=\"cm\"><Category K=\"CabinetCatalog\"><I K=\"kBase\"><I ID=\"A1\"/>"
          "<I ID=\"A2\"/></I><I K=\"kWall\"><I ID=\"W1\"/></I></Category></Catalog>");
    // In the last row the flag is on and still no bar is expected, which sets the library's opener
    // apart from a cache that merely has progress switched off.
    const struct
    {
        const char* name;
        bool showProgress;
        bool libraryOpener;
        std::size_t bars;
    } cases[] = {
        {"cache showing progress", true, false, 1},
        {"cache without progress", false, false, 0},
        {"the library's opener", true, true, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Recorder and cache are made anew for each case. Bars from an earlier row would spoil the
        // count, and a catalog already cached would not go through the reference pass again.
        CProgressRecorder progress;
        CBw7CatalogListA cache;
        cache.SetShowProgress(c.showProgress);
        // The shared list gets the flag too, so in the last row the absence of a bar can't be put
        // down to the flag being off.
        g_CatalogList.SetShowProgress(c.showProgress);
        CBw7CatalogA* catalog = c.libraryOpener ? OpenCatalogFile(L"Kitchen", L"Kitchen")
                                                : cache.GetCatalog(L"Kitchen", L"Kitchen");
        ASSERT_NE(catalog, nullptr);
        EXPECT_EQ(catalog->GetShowProgress(), c.showProgress && !c.libraryOpener);
        // Fatal, because the checks below index the first bar.
        ASSERT_EQ(progress.GetBars().size(), c.bars);
        if (c.bars == 0)
            continue;
        // Groups count as entries along with the cabinets: kBase, A1, A2, kWall and W1 make 5.
        // Steps must equal the range, so the bar ends full.
        EXPECT_EQ(progress.GetBars()[0].range, 5) << "one step per entry";
        EXPECT_EQ(progress.GetBars()[0].steps, 5);
        EXPECT_EQ(progress.GetOpenCount(), 0) << "the bar goes with the pass";
    }
    ResetLibraryData();
}

// Needs no fixture, as the functions are checked only on the strings they return; the paths need
// not exist.
TEST(CatalogPaths, OneRuleForFilesAndDataNames)
{
    // The extension is added only when the name has none, so "Furniture.bwd" stays as it is.
    EXPECT_EQ(GetCatalogFileName(L"Kitchen"), L"Kitchen.xml");
    EXPECT_EQ(GetCatalogFileName(L"Furniture.bwd"), L"Furniture.bwd");
    EXPECT_EQ(GetCatalogFolderPath(L"/data", L"Aldermoor"), L"/data/Catalog/Aldermoor");
    EXPECT_EQ(GetCatalogFilePath(L"/data/Catalog/Aldermoor", L"Aldermoor"),
              L"/data/Catalog/Aldermoor/Aldermoor.xml");
    // A data name is relative to the data folder and uses forward slashes whatever the input used;
    // the trailing separator is kept.
    EXPECT_EQ(GetCatalogDataName(L"Aldermoor", L"blocks\\molding\\"),
              L"Catalog/Aldermoor/blocks/molding/");
    // A folder that climbs out or a path with a drive letter gives an empty name, which callers
    // must treat as "no such data".
    EXPECT_EQ(GetCatalogDataName(L"..", L"x"), L"");
    EXPECT_EQ(GetCatalogDataName(L"A", L"C:\\x"), L"");
}

// Opens the demo catalog anew for each test and keeps the parts that must live as long as it does:
// the message recorder, the label table and the cache. A failed assertion in SetUp keeps the test
// body from running, so tests may use m_catalog without a check.
class DemoKitchenCatalog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every input variable of the demo catalog has its text in the demo text table.
        ASSERT_TRUE(m_labels.LoadFromUTF8(
            catalog_test::ReadText(catalog_test::DemoData() / "data.dll/data/XLabels.xml")
                .c_str()));
        // Installed by address and before the first catalog is opened, so the labels are in place
        // while the check for zero messages below is being earned.
        SetCatalogLabelTable(&m_labels);
        // Has to come before the requests, since it decides where the cache looks for the demo
        // catalogs.
        m_cache.SetOverrideFolder(CString((catalog_test::DemoData() / "folder").string()));
        m_catalog = m_cache.GetCatalog(L"Aldermoor", L"Aldermoor");
        ASSERT_NE(m_catalog, nullptr);
        EXPECT_EQ(m_messages.GetCount(), 0) << ToUtf8(m_messages.GetLastText().Str());
        ASSERT_NE(m_cache.GetCatalog(L"Universal", L"Universal"), nullptr);
    }
    // The table is a member of the fixture and dies with it, so the global pointer has to be
    // cleared first.
    void TearDown() override { SetCatalogLabelTable(nullptr); }
    // Goes from an article ID to its catalog item in two steps: find the entry in the category's
    // reference list, then follow it to the item it points to. The result belongs to the catalog
    // and must not be deleted.
    CXMLItem* Entry(const wchar_t* id) const
    {
        CBw7CatalogA::CReference reference;
        reference.Attach(
            FindItemByAttribute(m_catalog->GetCategoryReferences(L"CabinetCatalog"), L"ID", id));
        return reference.GetCatalogItem();
    }

    CMessageRecorder m_messages;
    XLabels m_labels;
    CBw7CatalogListA m_cache;
    // Borrowed from m_cache, which hands out the same pointer on every request for the file.
    CBw7CatalogA* m_catalog = nullptr;
};

TEST_F(DemoKitchenCatalog, EveryKindOfUnitHasItsArticles)
{
    EXPECT_EQ(m_catalog->GetUnits(), kUnitCentimetre);
    // The left column holds the hinge side: "1" for left, "0" for right and empty where the
    // article has no hand, as with a double door or a drawer unit.
    struct Case
    {
        const char* name;
        const wchar_t* id;
        const wchar_t* kind; // the kind of the catalog's top group: the browser's
        const wchar_t* width;
        const wchar_t* left;
    } cases[] = {
        {"base single door, left", L"BU1D45L", L"kCabinet", L"45cm", L"1"},
        {"base single door, right", L"BU1D45R", L"kCabinet", L"45cm", L"0"},
        {"base double door", L"BU2D80", L"kCabinet", L"80cm", L""},
        {"drawer unit", L"BU3K40", L"kCabinet", L"40cm", L""},
        {"sink base", L"BUSK90", L"kCabinet", L"90cm", L""},
        {"hob base", L"BUHB60", L"kCabinet", L"60cm", L""},
        {"corner base", L"BUCB100R", L"kCabinet", L"100cm", L"0"},
        {"L corner, width from its variable", L"BUCL9090", L"kCabinet", L"90", L""},
        {"wall unit", L"WU2D100", L"kCabinet", L"100cm", L""},
        {"hood unit", L"WUHD90", L"kCabinet", L"90cm", L""},
        {"larder", L"TU1D50L", L"kCabinet", L"50cm", L"1"},
        {"fridge housing", L"TUFR60", L"kCabinet", L"60cm", L""},
    };
    // These checks read the reference entries themselves, not the items behind them, so they cover
    // what the pass on opening copied or derived.
    const CXMLDataList* references = m_catalog->GetCategoryReferences(L"CabinetCatalog");
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const CXMLItem* reference = FindItemByAttribute(references, L"ID", c.id);
        ASSERT_NE(reference, nullptr);
        EXPECT_EQ(reference->GetAttribute(L"K"), CString(c.kind));
        EXPECT_EQ(reference->GetAttribute(L"Width"), CString(c.width));
        EXPECT_EQ(reference->GetAttribute(L"L"), CString(c.left));
    }
}

TEST_F(DemoKitchenCatalog, IDsByWidthHingeAndComposition)
{
    CBw7CatalogA::CI single, filler, panel;
    single.Attach(Entry(L"BU1D30L"));
    // Width and hinge side change together: from BU1D30L, 50cm turns 30 into 50 and the other hand
    // turns L into R.
    EXPECT_EQ(single.GetVariantID(L"50cm", true, false), L"BU1D50R");
    EXPECT_EQ(single.ResolveReferenceID(m_catalog, true, L"40cm"), L"");

    // Entries without an article list compose theirs from their parts and variables.
    const CXMLDataList* base = m_catalog->GetCategoryGroupItems(L"CabinetCatalog", L"kCabinet");
    // Found by name within the group, because Entry searches by article ID.
    filler.Attach(FindNestedItem(base, L"I", L"Name", L"Filler"));
    panel.Attach(FindNestedItem(base, L"I", L"Name", L"End panel"));
    // The width passed in shows up in the filler's ID, 5cm as "5" without its unit, while the
    // panel's ID shows no trace of its 1.9cm.
    EXPECT_EQ(filler.ResolveReferenceID(m_catalog, false, L"5cm"), L"FIL5-72");
    EXPECT_EQ(panel.ResolveReferenceID(m_catalog, false, L"1.9cm"), L"PNL56x72");
}

TEST_F(DemoKitchenCatalog, UnitsKnowTheirDoorsAppliancesShelvesAndMaterials)
{
    CXMLItem* tallOven = Entry(L"TUOV60");
    ASSERT_NE(tallOven, nullptr);
    CXMLDataList places;
    CollectDoorCombinationDoors(m_catalog, tallOven, &places);
    // Its combination's openings, from the bottom: the oven, then the microwave over it.
    ASSERT_EQ(places.GetCount(), 2);
    EXPECT_EQ(places.GetFirstItem()->GetAttribute(L"K"), L"kOven");
    EXPECT_EQ(places.GetTail()->GetAttribute(L"K"), L"kMicrowave");

    CXMLDataList doors;
    CollectOpeningDoors(Entry(L"BU2D60"), m_catalog, &doors, true);
    ASSERT_EQ(doors.GetCount(), 1);
    EXPECT_EQ(doors.GetFirstItem()->GetAttribute(L"K"), L"kDoor");

    CXMLDataList shelves;
    AddUnitComShelves(m_catalog, Entry(L"BU2D60"), &shelves);
    ASSERT_EQ(shelves.GetCount(), 3);
    EXPECT_EQ(shelves.GetFirstItem()->GetAttribute(L"ID"), L"IS-56");

    CXMLDataList vars;
    // Gathers the variables that apply to the entry, including those from the groups above it. The
    // values are bare numbers in the catalog's unit, centimetres.
    CollectInheritedVars(Entry(L"WU2D60"), &vars);
    EXPECT_EQ(GetInputVarValue(&vars, L"Y"), L"35") << "a wall unit's depth";
    EXPECT_EQ(GetInputVarValue(&vars, L"Z"), L"72") << "its height";

    ASSERT_NE(m_catalog->GetModelItems(), nullptr);
    EXPECT_EQ(m_catalog->GetModelItems()->GetCount(), 4) << "three series and one without finishes";
    ASSERT_NE(m_catalog->GetMaterialGroupList(), nullptr);
    EXPECT_NE(FindMaterialInKinds(L"CARC-OAK", m_catalog->GetKindList()), nullptr);
    // Only the presence of each group is checked. The kind goes into the trace as UTF-8, so a
    // failure names the group that is missing.
    for (const wchar_t* kind :
         {L"kBaseBoard", L"kBackSplash", L"kLightRail", L"kCrown", L"kCounter", L"kCounterFront"})
    {
        SCOPED_TRACE(ToUtf8(kind));
        EXPECT_NE(m_catalog->GetCategoryGroupItems(L"MoldingCatalog", kind), nullptr);
    }
    for (const wchar_t* kind :
         {L"kSink", L"kTap", L"kRange", L"kOven", L"kHood", L"kFridge", L"kDishwasher"})
    {
        SCOPED_TRACE(ToUtf8(kind));
        EXPECT_NE(m_catalog->GetCategoryGroupItems(L"ApplianceCatalog", kind), nullptr);
    }
}

TEST_F(DemoKitchenCatalog, MoldingItemsFromTheBuffer)
{
    CBw7CatalogBufferA buffer;
    // The chosen molding: an entry that points to the catalog item, with its kind in "O".
    CBw7CatalogA::CReference found;
    found.Attach(FindItemByAttribute(m_catalog->GetCategoryReferences(L"MoldingCatalog"), L"ID",
                                     L"CT-30-STONE"));
    ASSERT_NE(found.GetCatalogItem(), nullptr);
    auto entry = std::make_unique<CBw7CatalogA::CItemReference>();
    // The built item depends on this link: attributes such as Shape, GR and FA are not set on the
    // entry, so they have to come from the catalog item.
    entry->SetCatalogItem(found.GetCatalogItem());
    entry->SetAttribute(L"ID", L"CT-30-STONE");
    entry->SetAttribute(L"O", L"kCounter");
    CXMLDataList vars;
    auto* var = new CXItemVar;
    var->SetAttribute(L"Name", L"Length");
    AddItemToList(var, &vars);
    // The caller owns the built item, hence the unique_ptr; the entry and the buffer remain
    // separate objects.
    std::unique_ptr<CXMLItem> item(BuildMoldingBufferItem(entry.get(), &buffer, m_catalog, &vars));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetAttribute(L"Shape"), L"worktop");
    EXPECT_EQ(item->GetAttribute(L"GR"), L"2") << "its own value";
    EXPECT_EQ(item->GetAttribute(L"FA"), L"0") << "inherited from its group";
    // The article ID of the entry comes out under another name, Reference, and the kind given in
    // "O" comes out as K.
    EXPECT_EQ(item->GetAttribute(L"Reference"), L"CT-30-STONE");
    EXPECT_EQ(item->GetAttribute(L"K"), L"kCounter");
    // The one variable put into vars, Length, has to arrive as a child of the new item.
    EXPECT_EQ(item->FindChildList(L"Var")->GetCount(), 1);
    // A null entry is allowed and gives null, so callers need not test for a chosen molding first.
    EXPECT_EQ(BuildMoldingBufferItem(nullptr, &buffer, m_catalog, &vars), nullptr);
}

TEST_F(CatalogCache, NestingUpToTheReadersLimitOpensAndDeeperIsRefused)
{
    // levels nested "I" inside the root and its category; the innermost is the one article.
    auto nested = [](std::size_t levels)
    {
        std::string text = "<Catalog Units=\"cm\"><Category K=\"CabinetCatalog\"><I K=\"kBase\">";
        // Starts at 1 because the kBase group is already the first level. With 3 levels it writes
        // one plain "I" and then the one with the ID "Deep"; the next loop closes all 3, the group
        // included.
        for (std::size_t i = 1; i < levels; ++i)
            text += i + 1 == levels ? "<I ID=\"Deep\">" : "<I>";
        for (std::size_t i = 0; i < levels; ++i)
            text += "</I>";
        return text + "</Category></Catalog>";
    };
    struct Case
    {
        const char* name;
        std::size_t levels;
        bool opened;
    } cases[] = {
        // Catalog and Category are the first two levels of the document.
        {"at the limit", kMaxXmlNesting - 2, true},
        {"one past the limit", kMaxXmlNesting - 1, false},
        // 60,000 levels used to overflow the stack in the lookups and walks of opening.
        {"60,000 levels", 60000, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Every case overwrites the same file, so each needs its own cache; a shared one would
        // hand back the catalog opened in the first case.
        Write("Catalog/Deep/Deep.xml", nested(c.levels));
        CBw7CatalogListA cache;
        CMessageRecorder messages;
        CBw7CatalogA* catalog = cache.GetCatalog(L"Deep", L"Deep");
        // Fatal on a mismatch in either direction: a document at the limit that is refused, or a
        // deeper one that opens.
        ASSERT_EQ(catalog != nullptr, c.opened);
        if (catalog)
        {
            // Opening is not enough: the pass that builds the references must also have reached
            // the innermost level, where the only article is.
            EXPECT_NE(FindItemByAttribute(catalog->GetCategoryReferences(L"CabinetCatalog"), L"ID",
                                          L"Deep"),
                      nullptr);
        }
    }
}
