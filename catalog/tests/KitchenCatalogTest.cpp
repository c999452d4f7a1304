/*
 * Tests the kitchen catalog on short XML texts: its item classes and units, the references made
 * from width and hinge variants, the composed order IDs, and the queries that collect Vars, mods,
 * options, doors and shelves for an entry. Load parses a text and then builds the category
 * references, which References and Entry read afterwards. The queries add to lists that the caller
 * passes in, and several tests check that the catalog's own tree stays intact meanwhile. The last
 * test binds a label table before it runs the label check.
 */
#include "catalogs/KitchenCatalog.h"
#include "catalogs/CatalogQueries.h"
#include "catalogs/ReferenceIDs.h"
#include "materials/Materials.h"
#include "param/ItemD.h"
#include "services/MessageRecorder.h"
#include "services/ProgressService.h"
#include "text/NumberText.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace
{
// The references are built here because parsing alone is not relied on for them; References and
// Entry need that step. A parse error is reported without ending the test, and the catalog is
// returned all the same. The items stay part of the catalog, so the caller has to hold the pointer
// as long as it uses them.
std::unique_ptr<CBw7CatalogA> Load(const wchar_t* xml)
{
    auto catalog = std::make_unique<CBw7CatalogA>();
    EXPECT_TRUE(catalog->LoadFromString(xml));
    catalog->BuildCategoryReferences();
    return catalog;
}

// The fields stand in the order in which References fills them and the tables list them: ID, RL,
// L, Width, K. Changing the order would silently shift the values, since they are all strings.
struct Ref
{
    CString id, rl, l, width, k;
};

std::vector<Ref> References(CBw7CatalogA& catalog, const wchar_t* kind)
{
    std::vector<Ref> result;
    // A category without a reference list gives an empty vector, the same as one whose list has no
    // references.
    const CXMLDataList* list = catalog.GetCategoryReferences(kind);
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* r = list->GetNext(pos);
        result.push_back({r->GetAttribute(L"ID"), r->GetAttribute(L"RL"), r->GetAttribute(L"L"),
                          r->GetAttribute(L"Width"), r->GetAttribute(L"K")});
    }
    return result;
}

CXMLItem* Entry(CBw7CatalogA& catalog, const wchar_t* kind, const wchar_t* id)
{
    // The reference is found by its ID and leads back to the catalog item it was made from. The
    // pointer returned belongs to the catalog.
    CBw7CatalogA::CReference reference;
    reference.Attach(FindItemByAttribute(catalog.GetCategoryReferences(kind), L"ID", id));
    return reference.GetCatalogItem();
}

std::vector<CString> Values(const CXMLDataList& list, const wchar_t* name)
{
    // The values come in list order, and an item without the attribute adds an empty string, so
    // the result has one value per item.
    std::vector<CString> values;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        values.push_back(list.GetNext(pos)->GetAttribute(name));
    return values;
}
} // namespace

TEST(KitchenCatalog, FactoryClassesUnitsAndFixedCategories)
{
    // The element names are in lower case on purpose: the factory must still choose the right
    // class, and the lists are then found under the names Category, I, Var, D and G.
    auto catalog = Load(L"<Catalog><category K='C'><i ID='a'><var Name='W'/><d/><g/></i></category>"
                        L"</Catalog>");
    CXMLItem* root = catalog->FindRoot();
    CXMLItem* category = root->FindChildList(L"Category")->GetFirstItem();
    EXPECT_NE(dynamic_cast<CBw7CatalogA::CItemCategory*>(category), nullptr);
    CXMLItem* item = category->FindChildList(L"I")->GetFirstItem();
    EXPECT_NE(dynamic_cast<CXItemVar*>(item->FindChildList(L"Var")->GetFirstItem()), nullptr);
    EXPECT_NE(dynamic_cast<CItemD*>(item->FindChildList(L"D")->GetFirstItem()), nullptr);
    EXPECT_NE(dynamic_cast<CXGroupsCommon*>(item->FindChildList(L"G")->GetFirstItem()), nullptr);
    EXPECT_EQ(catalog->GetItemCount(), 1);

    EXPECT_EQ(catalog->GetUnits(), GetDrawingUnit()) << "no Units: the drawing unit";
    EXPECT_EQ(root->GetAttribute(L"Units"), GetDrawingUnitSymbol());

    // The category must be missing before the next call, which creates it with an empty list.
    // Otherwise the test could not tell creating from finding.
    ASSERT_EQ(catalog->FindCategory(L"DoorCatalog"), nullptr);
    CXMLDataList* doors = catalog->GetDoorCatalogItems();
    ASSERT_NE(doors, nullptr);
    EXPECT_TRUE(doors->IsEmpty());
    CXMLItem* made = catalog->FindCategory(L"doorcatalog");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetAttribute(L"Name"), L"Doors Catalog");
    EXPECT_EQ(catalog->GetModelItems(), nullptr) << "models are only found";
}

TEST(KitchenCatalog, ItemCounterCountsEveryEntryOfOneLoad)
{
    CString xml = L"<Catalog><Category K='C'>";
    for (int i = 0; i < 250; ++i)
        xml += L"<I/>";
    xml += L"</Category></Catalog>";
    CBw7CatalogA catalog;
    ASSERT_TRUE(catalog.LoadFromString(xml));
    // Loading twice into the same object shows that the counter is reset: 500 would mean that it
    // ran on.
    ASSERT_TRUE(catalog.LoadFromString(xml));
    EXPECT_EQ(catalog.GetItemCount(), 250) << "a second load starts from 0";
}

TEST(CatalogReferences, VariantsByWidthAndHingeSide)
{
    // A hinged entry (RL 1) gives a left reference with L 1 and a right one with L 0. The left ID
    // leads: without it the width gives no reference, and a right ID that equals it apart from
    // case adds no second one. Without RL the variant gives one reference, and RL and L stay
    // empty.
    struct Case
    {
        const char* name;
        const wchar_t* leaf;
        std::vector<Ref> expected;
    } cases[] = {
        {"left and right",
         L"RL='1' X_1='60cm' ID_1L='A60L' ID_1R='A60R'",
         {{L"A60L", L"1", L"1", L"60cm", L"kB"}, {L"A60R", L"1", L"0", L"60cm", L"kB"}}},
        {"right missing",
         L"RL='1' X_1='60cm' ID_1L='A60L'",
         {{L"A60L", L"1", L"1", L"60cm", L"kB"}}},
        {"right equals left",
         L"RL='1' X_1='60cm' ID_1L='A60' ID_1R='a60'",
         {{L"A60", L"1", L"1", L"60cm", L"kB"}}},
        {"left missing", L"RL='1' X_1='60cm' ID_1R='A60R'", {}},
        {"underscore form", L"X_1='40cm' ID_1_='B40'", {{L"B40", L"", L"", L"40cm", L"kB"}}},
        {"plain form wins",
         L"X_1='40cm' ID_1='B40' ID_1_='X'",
         {{L"B40", L"", L"", L"40cm", L"kB"}}},
        {"no variants, no ID", L"Name='x'", {}},
        {"no variants: width of the input variable", L"ID='C1'", {{L"C1", L"", L"", L"60", L"kB"}}},
        {"two widths",
         L"X_1='40cm' ID_1='B40' X_2='60cm' ID_2='B60'",
         {{L"B40", L"", L"", L"40cm", L"kB"}, {L"B60", L"", L"", L"60cm", L"kB"}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The leaf lies inside an entry that supplies the kind kB and the width variable. A leaf
        // without variants takes its width from there: 600mm becomes "60", in centimetres and
        // without a unit. A variant keeps its text as written, such as "60cm".
        const CString xml = CString(L"<Catalog><Category K='CabinetCatalog'><I K='kB'>"
                                    L"<Var Name='W' Type='InputX' Value='600mm'/><I K='kX' ") +
                            c.leaf + L"/></I></Category></Catalog>";
        auto catalog = Load(xml);
        const std::vector<Ref> refs = References(*catalog, L"CabinetCatalog");
        // The sizes must agree before the loop, which indexes the expected list by the position in
        // the result.
        ASSERT_EQ(refs.size(), c.expected.size());
        for (std::size_t i = 0; i < refs.size(); ++i)
        {
            EXPECT_EQ(refs[i].id, c.expected[i].id);
            EXPECT_EQ(refs[i].rl, c.expected[i].rl);
            EXPECT_EQ(refs[i].l, c.expected[i].l);
            EXPECT_EQ(refs[i].width, c.expected[i].width);
            EXPECT_EQ(refs[i].k, c.expected[i].k) << "the group's kind wins over the leaf's";
        }
    }
}

TEST(CatalogReferences, GetVariantIDReadsTheVariantOfTheWidth)
{
    // The 60cm width has a separate ID for each of the three forms, so each answer shows which
    // attribute was read. The 80cm width has the plain ID_2 alone, which this method does not
    // read: the result is empty and not BASE, because the width itself was found. BASE is the
    // answer when no X_n matches.
    auto catalog = Load(L"<Catalog><Category K='C'><I ID='BASE' RL='1' X_1='60cm' ID_1_='N60' "
                        L"ID_1L='L60' ID_1R='R60' X_2='80cm' ID_2='P80'/></Category></Catalog>");
    CBw7CatalogA::CI entry;
    entry.Attach(catalog->FindCategory(L"C")->FindChildList(L"I")->GetFirstItem());
    struct Case
    {
        const char* name;
        const wchar_t* width;
        bool hinged, left;
        const wchar_t* expected;
    } cases[] = {
        {"no hinge", L"60CM", false, false, L"N60"},
        {"left", L"60cm", true, true, L"L60"},
        {"right", L"60cm", true, false, L"R60"},
        {"only the underscore form is read", L"80cm", false, false, L""},
        {"no such width: the entry's ID", L"90cm", false, false, L"BASE"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(entry.GetVariantID(c.width, c.hinged, c.left), CString(c.expected));
    }
    // A view that is attached to no item answers with an empty ID.
    EXPECT_EQ(CBw7CatalogA::CI().GetVariantID(L"60cm", false, false), L"");
}

TEST(CatalogReferences, ComposedIDsFollowTheNumbersOfTheirParts)
{
    // Twelve parts: "Coding_10" must follow "Coding_9", not "Coding_1".
    CString attrs;
    // Each part n has the text "n.", so the composed ID spells out the order in which the parts
    // were joined.
    for (int n = 1; n <= 12; ++n)
        attrs += CString(L" Coding_") + IntToString(n) + L"_T='" + IntToString(n) + L".'";
    auto catalog =
        Load(CString(L"<Catalog><Category K='C'><I") + attrs + L"/></Category></Catalog>");
    CBw7CatalogA::CI entry;
    entry.Attach(catalog->FindCategory(L"C")->FindChildList(L"I")->GetFirstItem());
    EXPECT_EQ(entry.ResolveReferenceID(catalog.get(), false, L"60cm"),
              L"1.2.3.4.5.6.7.8.9.10.11.12.");

    // Part names that are numbers compare by value, so 9 comes before 10. "01" and "1" have the
    // same value and are then ordered as text, which gives two different names a definite order.
    struct Case
    {
        const char* name;
        const wchar_t* a;
        const wchar_t* b;
        bool less;
    } orders[] = {
        {"numbers by value", L"9", L"10", true},
        {"leading zero equal by value, then as text", L"01", L"1", true},
        {"numbers before names", L"99", L"A", true},
        {"names as text without case", L"a", L"B", true},
        {"not the other way", L"10", L"9", false},
    };
    for (const Case& c : orders)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CodingOrderLess(c.a, c.b), c.less);
    }
}

TEST(CatalogReferences, ResolvedAndComposedIDs)
{
    // The outer entry hands down part 1 and the hinge texts of part 9, and each inner entry adds
    // parts or replaces those with the same number. In e4 the text is escaped twice: the XML
    // parser leaves "&lt;Z" and composing the ID turns that into "<Z".
    auto catalog = Load(
        L"<Catalog><Category K='C'>"
        L"<I Coding_1_T='AB' Coding_9_HL='-L' Coding_9_HR='-R'>"
        L"<Var Name='W' Type='InputX' Value='60'/><Var Name='Height' Type='InputY' Value='72cm'/>"
        L"<Var Name='Depth' Type='InputZ' Value='56cm'/>"
        L"<I ID='e1' Coding_2_V='X'/>"
        L"<I ID='e2' RL='1' Coding_2_V='X' X_1='40cm' ID_1='V40'/>"
        L"<I ID='e3' Coding_2_V='Height' Coding_3_T='/' Coding_4_V='W*2' Coding_5_V='Nope+1'/>"
        L"<I ID='e4' Coding_1_T='&amp;lt;Z' Coding_2_V='Y'/>"
        L"</I></Category></Catalog>");
    // The search goes down through nested entries, since e1 to e4 lie one level below the
    // category's own list. The view points into the catalog and does not outlive it.
    auto entry = [&](const wchar_t* id)
    {
        CBw7CatalogA::CI view;
        view.Attach(
            FindNestedItem(catalog->FindCategory(L"C")->FindChildList(L"I"), L"I", L"ID", id));
        return view;
    };
    // The width passed in replaces the W of the catalog. For e3 at 50cm: "AB", then Height 72cm as
    // 72, the text "/", W*2 as 100, and "?" for the expression with the unknown name, together
    // "AB72/100?". For e2 at 40cm the variant ID V40 replaces the composed parts and the hinge
    // text follows it; at 50cm no variant fits and the parts are composed.
    struct Case
    {
        const char* name;
        const wchar_t* id;
        bool left;
        const wchar_t* width;
        const wchar_t* expected;
    } cases[] = {
        {"text and width", L"e1", false, L"60cm", L"AB60"},
        {"hinge part left out without hinge variants", L"e1", true, L"45cm", L"AB45"},
        {"variant ID with the left hinge text", L"e2", true, L"40cm", L"V40-L"},
        {"variant ID with the right hinge text", L"e2", false, L"40cm", L"V40-R"},
        {"no variant: composed with the hinge text", L"e2", true, L"50cm", L"AB50-L"},
        {"variables, expressions and a failed part", L"e3", false, L"50cm", L"AB72/100?"},
        {"own part wins, unescaped, missing Y", L"e4", false, L"60cm", L"<Z?"},
        {"width past the double range", L"e1", false, L"1e400cm", L"AB?"},
        {"width written as an infinity", L"e1", false, L"inf", L"AB?"},
        {"width too large for drawing units", L"e1", false, L"1e307m", L"AB?"},
    };
    // A width that is no finite number of drawing units gives "?" for its part and leaves the rest
    // of the ID standing. 1e307m is still a valid double, but in centimetres it would be 1e309,
    // past the largest double of about 1.8e308.
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(entry(c.id).ResolveReferenceID(catalog.get(), c.left, c.width),
                  CString(c.expected));
    }
}

TEST(CatalogQueries, InheritedVarsModsAndOptions)
{
    auto catalog = Load(
        L"<Catalog><Category K='C'><I>"
        L"<Var Name='W' Value='60'/><Var Name='H' Value='72'/><Mod ID='M1' K='g'/><Option ID='O1'/>"
        L"<I ID='e'><Var Name='w' Value='90'/><Var Name='D' Value='56'/><Mod ID='m1' K='own'/>"
        L"<Mod ID='M2'/></I></I></Category></Catalog>");
    CXMLItem* entry =
        FindNestedItem(catalog->FindCategory(L"C")->FindChildList(L"I"), L"I", L"ID", L"e");
    ASSERT_NE(entry, nullptr);

    CXMLDataList vars;
    // The outer entry has W 60 and H 72, the inner one w 90 and D 56. Names match without case, so
    // the outer W drops out, and H comes first because outer Vars precede the entry's own.
    CollectInheritedVars(entry, &vars);
    EXPECT_EQ(Values(vars, L"Name"), (std::vector<CString>{L"H", L"w", L"D"}));
    EXPECT_EQ(Values(vars, L"Value"), (std::vector<CString>{L"72", L"90", L"56"}))
        << "the nearer W wins and the list ends with the entry's own Vars";

    CXMLDataList mods;
    // The inner m1 replaces the outer M1, which leaves "own"; M2 has no K and adds the empty
    // value.
    CollectInheritedMods(entry, &mods);
    EXPECT_EQ(Values(mods, L"K"), (std::vector<CString>{L"own", L""}));
    CXMLDataList options;
    CollectInheritedOptions(entry, &options);
    EXPECT_EQ(Values(options, L"ID"), (std::vector<CString>{L"O1"}));

    // The catalog's items stay in the catalog: the lists hold copies.
    for (const CXMLDataList* list : {&vars, &mods, &options})
        for (POSITION pos = list->GetHeadPosition(); pos;)
            EXPECT_NE(list->GetNext(pos)->GetDocument(), nullptr);
    EXPECT_TRUE(IsOwnershipConsistent(catalog->FindRoot()));
    // The entry still has both of its Vars: collecting copied them and moved none.
    EXPECT_EQ(entry->FindChildList(L"Var")->GetCount(), 2);
}

TEST(CatalogQueries, UnitsOnVarValues)
{
    CXMLDataList vars;
    auto add = [&](const wchar_t* type, const wchar_t* value)
    {
        auto* var = new CXItemVar;
        var->SetAttribute(L"Type", type);
        var->SetAttribute(L"Value", value);
        AddItemToList(var, &vars);
    };
    add(L"InputX", L"60");
    add(L"Var", L"60cm");
    add(L"Var", L"X/2");
    add(L"InputQ", L"3");
    // Just the first value changes, a plain number on an InputX Var. "60cm" already has a unit,
    // "X/2" is an expression, and a number on the type InputQ is left as it is.
    AppendUnitsToVarValues(&vars, kUnitMillimetre);
    EXPECT_EQ(Values(vars, L"Value"), (std::vector<CString>{L"60mm", L"60cm", L"X/2", L"3"}));
    EXPECT_EQ(GetInputVarValue(&vars, L"x"), L"60mm");
    // Setting succeeds when a Var of that axis exists and the new value is not empty; the next two
    // lines miss one condition each.
    EXPECT_TRUE(SetInputVarValue(&vars, L"X", L"45cm"));
    EXPECT_FALSE(SetInputVarValue(&vars, L"Y", L"45cm"));
    EXPECT_FALSE(SetInputVarValue(&vars, L"X", L""));
    EXPECT_EQ(FormatValueWithUnits(L"12.5", kUnitCentimetre), L"12.5cm");
}

TEST(CatalogQueries, ChosenModsAndOptions)
{
    // M1 occurs twice, one inside the other, to show that the outer one is found first. M9 lies in
    // a group without K, so it has no target to go to.
    auto catalog = Load(L"<Catalog><Category K='ModificationsCatalog'>"
                        L"<Mod K='kDepth' Name='Depth'><Mod ID='M1' Name='first'><Mod ID='M1' "
                        L"Name='inner'/></Mod></Mod>"
                        L"<Mod Name='No kind'><Mod ID='M9'/></Mod></Category>"
                        L"<Category K='Options'><I Name='Hinges'><I ID='O1' "
                        L"Name='Soft'/></I></Category></Catalog>");
    CXMLDataList chosen;
    // An empty Active counts as chosen: O1 is added later with it, while the M1 with "0" is passed
    // over. The list mixes mods and options on purpose, as each call takes just the IDs it finds
    // in the items it is given.
    for (auto [id, active] : {std::pair{L"M1", L"1"}, std::pair{L"M1", L"0"}, std::pair{L"M9", L""},
                              std::pair{L"O1", L""}, std::pair{L"O1", L""}})
    {
        auto* item = new CXMLItem;
        item->SetAttribute(L"ID", id);
        item->SetAttribute(L"Active", active);
        AddItemToList(item, &chosen);
    }
    CXMLDataList target;
    AddChosenMods(&chosen, catalog->GetModificationItems(), &target);
    // The target gets a holder per kind, here kDepth, and the chosen mod goes below it, marked
    // with bUse 0.
    ASSERT_EQ(target.GetCount(), 1);
    CXMLItem* holder = target.GetFirstItem();
    EXPECT_EQ(holder->GetAttribute(L"K"), L"kDepth");
    const CXMLDataList* mods = holder->FindChildList(L"Mod");
    ASSERT_EQ(mods->GetCount(), 1) << "inactive choices are skipped; no kind, no target";
    EXPECT_EQ(mods->GetFirstItem()->GetAttribute(L"Name"), L"first");
    EXPECT_EQ(mods->GetFirstItem()->GetAttribute(L"bUse"), L"0");
    EXPECT_NE(mods->GetFirstItem()->FindChildList(L"Mod"), nullptr) << "a deep copy";

    CXMLDataList optionTarget;
    AddChosenOptions(&chosen, catalog->GetOptionItems(), &optionTarget);
    ASSERT_EQ(optionTarget.GetCount(), 1);
    EXPECT_EQ(optionTarget.GetFirstItem()->GetElementName(), L"Option");
    EXPECT_EQ(optionTarget.GetFirstItem()->FindChildList(L"Option")->GetCount(), 1)
        << "the same option twice gives one";
    EXPECT_TRUE(IsOwnershipConsistent(catalog->FindRoot()));
}

TEST(CatalogQueries, DoorKindsAppliancePlacesAndShelves)
{
    // The links run by ID. Unit U names cabinet B1 through IDC, and its opening names door
    // combination DC through IDDC. The door kind kOvenPlace there has ApplianceCatalogKind kOven,
    // which makes the opening in front F1 a place for an oven; kDrawer has no such attribute and
    // gives none.
    auto catalog = Load(
        L"<Catalog>"
        L"<Category K='CabinetCatalog'><I ID='U' IDC='B1'><Front ID='F1'><Open ID='O1' IDDC='DC'/>"
        L"</Front></I></Category>"
        L"<Category K='Cabinet'><I IDTS='TS'><I ID='B1' IDIS='IS1' IDTB='none'>"
        L"<Appliance K='kOven'/></I></I></Category>"
        L"<Category K='DoorCombination'><I ID='DC'><D D='V'><D K='kOvenPlace'/><D K='kDrawer'/>"
        L"<D K='kDrawer'/></D></I></Category>"
        L"<Category K='DoorCatalog'><I K='kDrawer' Name='Drawer'/><I K='kOvenPlace' "
        L"ApplianceCatalogKind='kOven'/></Category>"
        L"<Category K='UnitComCatalog'><I K='kIShelf'><I ID='IS1' Name='Shelf'/></I></Category>"
        L"</Catalog>");
    CXMLItem* unit = Entry(*catalog, L"CabinetCatalog", L"U");
    ASSERT_NE(unit, nullptr);

    CXMLDataList places;
    CollectDoorCombinationDoors(catalog.get(), unit, &places);
    // The second call on the same list must find the place already there and leave the count at 1.
    CollectDoorCombinationDoors(catalog.get(), unit, &places);
    ASSERT_EQ(places.GetCount(), 1) << "one place, not added twice; drawers take no appliance";
    EXPECT_EQ(places.GetFirstItem()->GetAttribute(L"K"), L"kOven");
    EXPECT_EQ(places.GetFirstItem()->GetAttribute(L"Front"), L"F1");

    CXMLDataList kinds;
    CollectOpeningDoors(unit, catalog.get(), &kinds, true);
    // DC holds three doors but two kinds. The repeated drawer adds no entry and sets bUse to 1 on
    // the one already listed.
    EXPECT_EQ(Values(kinds, L"K"), (std::vector<CString>{L"kOvenPlace", L"kDrawer"}));
    EXPECT_EQ(kinds.GetTail()->GetAttribute(L"bUse"), L"1") << "the second drawer marks the first";

    // A list that does not own its items refers to the catalog's door kinds without taking them
    // out of the catalog's tree.
    CXMLDataList view;
    // This has to come before the list is filled, because the items added next already belong to
    // the DoorCatalog category. The parent check below confirms that they still do.
    view.SetOwnsItems(false);
    CollectOpeningDoors(unit, catalog.get(), &view, false);
    ASSERT_EQ(view.GetCount(), 2);
    EXPECT_EQ(view.GetFirstItem()->GetParentItem(), catalog->FindCategory(L"DoorCatalog"));
    EXPECT_TRUE(IsOwnershipConsistent(catalog->FindRoot()));

    ASSERT_NE(GetCabinetAppliances(catalog.get(), unit), nullptr);
    CXMLDataList shelves;
    // B1 names its inner shelf in IDIS and its bottom in IDTB, while IDTS comes from the entry
    // around it. All three are marked as used although TS and "none" match no entry of this
    // catalog: the attribute being set is enough. The name "Shelf" comes from the entry IS1.
    AddUnitComShelves(catalog.get(), unit, &shelves);
    EXPECT_EQ(Values(shelves, L"K"), (std::vector<CString>{L"kIShelf", L"kTShelf", L"kTBottom"}));
    EXPECT_EQ(Values(shelves, L"bUse"), (std::vector<CString>{L"1", L"1", L"1"}));
    EXPECT_EQ(shelves.GetFirstItem()->GetAttribute(L"Name"), L"Shelf");
}

TEST(CatalogQueries, ShelvesOfACabinetWithoutThem)
{
    // B1 has none of the shelf attributes, neither its own nor inherited. The three shelf kinds
    // are still listed in the same order, with bUse 0, so a caller can rely on finding them.
    auto catalog = Load(L"<Catalog><Category K='CabinetCatalog'><I ID='U' IDC='B1'/></Category>"
                        L"<Category K='Cabinet'><I ID='B1'/></Category></Catalog>");
    CXMLDataList shelves;
    AddUnitComShelves(catalog.get(), Entry(*catalog, L"CabinetCatalog", L"U"), &shelves);
    EXPECT_EQ(Values(shelves, L"bUse"), (std::vector<CString>{L"0", L"0", L"0"}));
    EXPECT_EQ(Values(shelves, L"K"), (std::vector<CString>{L"kIShelf", L"kTShelf", L"kTBottom"}));
}

TEST(CatalogLabels, OneMessagePerLoadForUnlabelledInputVars)
{
    XLabels labels;
    ASSERT_TRUE(labels.LoadFromString(L"<XLabels><Group ID='Vars'><Label ID='Width' ENU='Width' "
                                      L"ESP='Ancho'/></Group></XLabels>"));
    CBw7CatalogA catalog;
    // "width" matches the label Width without case. Depth and Height have no label and are
    // reported. Free is no input variable and is left out, and so is Z_w, although it is an InputX
    // without a label.
    ASSERT_TRUE(catalog.LoadFromString(
        L"<Catalog><Category K='C'><I><Var Name='width' Type='InputX'/><Var Name='Z_w' "
        L"Type='InputX'/><Var Name='Depth' Type='InputZ'/><Var Name='Height' Type='InputY'/>"
        L"<Var Name='Free' Type='Var'/></I></Category></Catalog>"));
    catalog.SetShowProgress(true);
    // The table has to be bound before the check, which compares the Vars against it.
    SetVarLabels(&labels, catalog);

    // Both recorders must exist before the check runs, or its message and its progress bar would
    // not be caught.
    CMessageRecorder messages;
    CProgressRecorder progress;
    catalog.CheckVarLabels();
    ASSERT_EQ(messages.GetCount(), 1);
    EXPECT_EQ(messages.GetLastText(),
              L"Check Library.... \n\nInput Var without translation: Depth, Height");
    ASSERT_EQ(progress.GetBars().size(), 1u);
    EXPECT_EQ(progress.GetBars()[0].range, 1);
    EXPECT_EQ(progress.GetBars()[0].steps, 1);
    EXPECT_FALSE(progress.GetBars()[0].open) << "the bar goes with the pass";

    const CXMLDataList* vars =
        catalog.FindCategory(L"C")->FindChildList(L"I")->GetFirstItem()->FindChildList(L"Var");
    EXPECT_EQ(vars->GetFirstItem()->GetDisplayName(), L"Width") << "the bound label";
    // The shallow copy has no parent, and the test owns it through the pointer.
    std::unique_ptr<CXMLItem> clone(vars->GetFirstItem()->CloneShallow(nullptr));
    EXPECT_EQ(clone->GetDisplayName(), L"Width") << "a copy keeps the label";
    EXPECT_EQ(vars->GetTail()->GetDisplayName(), L"Free") << "no label: the plain name";

    SetVarLabels(nullptr, catalog);
    // The message recorded above is dropped first, so that the count shows this second check
    // alone.
    messages.Clear();
    catalog.CheckVarLabels();
    EXPECT_EQ(messages.GetCount(), 0) << "without a table nothing is checked";
}
