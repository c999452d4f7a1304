// The walls to furnish, the manufacturer and appliance flags of page 5 and the rule answers
// of page 0, on small buffers and rules written by hand.
#include "WizardTestSupport.h"

#include "model/FurnishChoice.h"
#include "model/WizardFurniture.h"
#include "settings/SettingsScope.h"
#include "xml/XMLLists.h"

#include <string>
#include <vector>

namespace
{
// Holds one buffer and one set of rules for each test. The helpers write pages in a short form and
// read them back as plain strings, so that a failed comparison prints something readable.
class FurnishChoiceTest : public CWizardTest
{
protected:
    // Page 2 walls "Id:Length[:AutoFurnish]", and page 5's item with its lists.
    void Load(const std::vector<std::string>& walls, const std::string& page5 = "")
    {
        std::string page2;
        for (const std::string& w : walls)
        {
            // "D:3m:0" splits into D, 3m and flag 0. In "A:3m" there is no second colon, so the
            // flag is "1" and the length reaches to the end, because substr cuts an oversized
            // count to what is left.
            const size_t a = w.find(':'), b = w.find(':', a + 1);
            const std::string flag = b == std::string::npos ? "1" : w.substr(b + 1);
            page2 += "<I Id=\"" + w.substr(0, a) + "\" Length=\"" + w.substr(a + 1, b - a - 1) +
                     "\" AutoFurnish=\"" + flag + "\"/>";
        }
        // Several tests call this more than once and rely on the new text replacing all the buffer
        // held before.
        const std::string text = "<Root><P N=\"2\">" + page2 + "</P>" + page5 + "</Root>";
        ASSERT_TRUE(m_Buffer.LoadFromUTF8(text.c_str())) << text;
    }
    CString Attribute(EWizardBufferPage page, const wchar_t* id, const wchar_t* name)
    {
        CXMLItem* item = FindItemByAttribute(m_Buffer.GetPageItems(page, false), L"Id", id);
        return item ? item->GetAttribute(name) : CString(L"<none>");
    }
    // A null list and an empty one both give an empty result, so tests that need the difference
    // must look at the list itself.
    std::vector<std::string> Ids(CXMLDataList* list, const wchar_t* attribute = L"Name")
    {
        std::vector<std::string> ids;
        for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
            ids.push_back(ToUtf8(list->GetNext(pos)->GetAttribute(attribute).Str()));
        return ids;
    }

    CXMLWizardBuffer m_Buffer;
    CXMLWizardFurniture m_Rules;
};

// Packs a row into one word: "A+" is ticked, "B-" is not, and "B-!" is not and cannot be.
std::vector<std::string> RowIds(const std::vector<SFurnishWallRow>& rows)
{
    std::vector<std::string> ids;
    for (const SFurnishWallRow& row : rows)
        ids.push_back(ToUtf8(row.id.Str()) + (row.ticked ? "+" : "-") + (row.canTick ? "" : "!"));
    return ids;
}
} // namespace

// Two limits act one after the other: Wall_Min_Width decides whether a wall is listed at all,
// Wall_Min_Autofurnish whether a listed one can be ticked. In the third case B, at 1.5m, passes
// the first limit of 1m but not the second of 200cm. A stored AutoFurnish of 0 leaves a wall
// listed but unticked, as D shows in the first case.
TEST_F(FurnishChoiceTest, WallsAreListedAndTickedByTheirLengths)
{
    struct Case
    {
        const char* what;
        const char* preferences;
        std::vector<std::string> walls;
        std::vector<std::string> rows;
    } cases[] = {
        {"defaults: 2 m to be listed", "", {"A:3m", "B:1.5m", "C:0.8m", "D:3m:0"}, {"A+", "D-"}},
        {"listed from 1 m", "<Var Nemo=\"Wall_Min_Width\" Value=\"1m\"/>",
         {"A:3m", "B:1.5m", "C:0.8m", "D:3m"}, {"A+", "B+", "D+"}},
        {"listed but too short to tick",
         "<Var Nemo=\"Wall_Min_Width\" Value=\"1m\"/><Var Nemo=\"Wall_Min_Autofurnish\" Value=\"200cm\"/>",
         {"A:3m", "B:1.5m"}, {"A+", "B-!"}},
        // 1.996 m is 2 m within 0.005 m; 199.6 cm is shorter than 2 m by more than 0.005 cm.
        {"tolerance of the first length's unit", "", {"A:1.996m", "B:199.6cm"}, {"A+"}},
    };
    for (const Case& c : cases)
    {
        // The preferences are shared by all the cases, so without this a limit set for one would
        // still hold in the next. A case without preferences then runs on the defaults.
        thePreferences.Clear();
        if (*c.preferences)
            LoadPreferences(c.preferences);
        Load(c.walls);
        EXPECT_EQ(RowIds(FurnishWallRows(m_Buffer.GetPageItems(EWizardBufferPage::kWalls, false))),
                  c.rows)
            << c.what;
    }
}

// The limit for these flags is not the one for the list of walls: B, at 1.5m, starts with 1 here,
// though the default limit of 2m would keep it off that list.
TEST_F(FurnishChoiceTest, PreviewFlagsStartFromOneMetre)
{
    ASSERT_TRUE(m_Buffer.LoadFromUTF8("<Root><P N=\"1\"><I><Profile><Point Id=\"A\" Length=\"3m\"/>"
                                      "<Point Id=\"B\" Length=\"1.5m\"/><Point Id=\"C\" Length=\"0.8m\"/>"
                                      "<Point Id=\"D\" Length=\"3m\"/></Profile></I></P></Root>"));
    const std::map<CString, int> flags = InitialFurnishFlags(m_Buffer.GetProfilePoints(false));
    const std::map<CString, int> expected = {{L"A", 1}, {L"B", 1}, {L"C", 0}, {L"D", 1}};
    EXPECT_EQ(flags, expected);
}

// Ticked walls get AutoFurnish 1, and all others 0, including walls that have no row. Elements
// standing on a wall that is not furnished are then removed; a corner element stands on two walls
// and goes if either is left out.
TEST_F(FurnishChoiceTest, StoringTheWallsWritesEveryWallAndDropsWhatStoodOnUntickedOnes)
{
    // c1 falls with its second wall B and c2 with its first, written "b" to show that case does
    // not count. Of the units only u2 stands on B.
    const std::string page5 =
        "<P N=\"5\"><I Manufacturer=\"M\">"
        "<A Type=\"Corner\" Name=\"c1\" Wall1=\"A\" Wall2=\"B\"/>"
        "<A Type=\"Corner\" Name=\"c2\" Wall1=\"b\" Wall2=\"C\"/>"
        "<A Type=\"Corner\" Name=\"c3\" Wall1=\"C\" Wall2=\"D\"/>"
        "<A Type=\"Sink\" Name=\"s\" Wall=\"B\"/>"
        "<I Name=\"u1\" Wall=\"A\"/><I Name=\"u2\" Wall=\"B\"/><I Name=\"u3\" Wall=\"C\"/></I></P>";
    Load({"A:3m", "B:3m", "C:3m", "D:1m"}, page5);
    std::vector<SFurnishWallRow> rows = {{L"A", true}, {L"B", false}, {L"C", true}};
    ASSERT_TRUE(StoreWallsToFurnish(m_Buffer, rows, true));
    EXPECT_EQ(Attribute(EWizardBufferPage::kWalls, L"A", L"AutoFurnish"), CString(L"1"));
    EXPECT_EQ(Attribute(EWizardBufferPage::kWalls, L"B", L"AutoFurnish"), CString(L"0"));
    // D was too short to be listed: the furnishing must not use it either.
    EXPECT_EQ(Attribute(EWizardBufferPage::kWalls, L"D", L"AutoFurnish"), CString(L"0"));
    // c3 stood on D, which is not furnished either; the sink names its wall by "Wall" alone.
    EXPECT_EQ(Ids(m_Buffer.GetFurnitureChildList(L"A", false)), (std::vector<std::string>{"s"}));
    EXPECT_EQ(Ids(m_Buffer.GetFurnitureChildList(L"I", false)), (std::vector<std::string>{"u1", "u3"}));

    // A row naming no wall writes nothing at all.
    Load({"A:3m", "B:3m"}, page5);
    // A's row is valid and would untick it, but the unknown X makes the whole call fail. That A
    // keeps its 1 shows that no row was applied before the failure was found.
    rows = {{L"A", false}, {L"X", true}};
    EXPECT_FALSE(StoreWallsToFurnish(m_Buffer, rows, true));
    EXPECT_EQ(Attribute(EWizardBufferPage::kWalls, L"A", L"AutoFurnish"), CString(L"1"));
    EXPECT_EQ(Ids(m_Buffer.GetFurnitureChildList(L"A", false)).size(), 4u);

    // Furnishing declined: the chosen elements go, the walls stay as they were.
    EXPECT_TRUE(StoreWallsToFurnish(m_Buffer, {}, false));
    EXPECT_TRUE(Ids(m_Buffer.GetFurnitureChildList(L"A", false)).empty());
    EXPECT_EQ(Attribute(EWizardBufferPage::kWalls, L"B", L"AutoFurnish"), CString(L"1"));
    // One ticked row is enough. An empty list of rows gives the same answer as rows that are all
    // unticked.
    EXPECT_FALSE(HasWallToFurnish({{L"A", false}}));
    EXPECT_FALSE(HasWallToFurnish({}));
    EXPECT_TRUE(HasWallToFurnish({{L"A", false}, {L"B", true}}));
}

// The choice falls through three steps: the manufacturer stored on page 5, then the default handed
// in, then the first one in the rules. Path and file together identify a manufacturer.
TEST_F(FurnishChoiceTest, OneManufacturerForTheWholeRun)
{
    ASSERT_TRUE(m_Rules.LoadFromUTF8("<Root><Manufacturer Name=\"First\" Path=\"P1\" File=\"f1.xml\"/>"
                                     "<Manufacturer Name=\"Second\" Path=\"P2\" File=\"f2.xml\"/></Root>"));
    CXMLItem defaultSecond, defaultNone;
    // Written in another case than in the rules, where they are "P2" and "f2.xml"; the match must
    // still be found.
    defaultSecond.SetAttribute(L"Path", L"p2");
    defaultSecond.SetAttribute(L"File", L"F2.XML");
    defaultNone.SetAttribute(L"Path", L"P9");
    defaultNone.SetAttribute(L"File", L"f9.xml");
    auto name = [](const CXMLItem* m) { return m ? ToUtf8(m->GetAttribute(L"Name").Str()) : "<none>"; };
    EXPECT_EQ(name(ChosenManufacturer(m_Rules, &m_Buffer, nullptr)), "First");
    EXPECT_EQ(name(ChosenManufacturer(m_Rules, &m_Buffer, &defaultSecond)), "Second");
    // A default that names no manufacturer of the rules is passed over, not reported as an error.
    EXPECT_EQ(name(ChosenManufacturer(m_Rules, &m_Buffer, &defaultNone)), "First");
    // Page 5's choice comes before the catalogs index's default.
    Load({}, "<P N=\"5\"><I Path=\"P1\" File=\"f1.xml\"/></P>");
    EXPECT_EQ(name(ChosenManufacturer(m_Rules, &m_Buffer, &defaultSecond)), "First");
    CXMLWizardFurniture empty;
    // With no manufacturer in the rules the result is null even though page 5 and the default both
    // name one, so callers must check it.
    EXPECT_EQ(ChosenManufacturer(empty, &m_Buffer, &defaultSecond), nullptr);
    EXPECT_FALSE(HasManufacturers(empty));
    EXPECT_TRUE(HasManufacturers(m_Rules));
}

// The name is built as Catalog, path and file. A file without an extension gets ".xml", and
// backslashes become slashes. A path that climbs out with "..", an absolute path, an empty path or
// an empty file gives an empty name, which callers must take as "no catalog".
TEST_F(FurnishChoiceTest, TheKitchenCatalogStaysInsideTheDataFolder)
{
    const struct
    {
        const wchar_t* path;
        const wchar_t* file;
        const wchar_t* name;
    } cases[] = {
        {L"Aldermoor", L"Aldermoor.xml", L"Catalog/Aldermoor/Aldermoor.xml"},
        {L"Aldermoor", L"Aldermoor", L"Catalog/Aldermoor/Aldermoor.xml"},
        {L"Sub\\Folder", L"k.xml", L"Catalog/Sub/Folder/k.xml"},
        {L"../../etc", L"passwd", L""},
        {L"/etc", L"passwd", L""},
        {L"", L"k.xml", L""},
        {L"Aldermoor", L"", L""},
    };
    for (const auto& c : cases)
    {
        CXMLItem manufacturer;
        manufacturer.SetAttribute(L"Path", c.path);
        manufacturer.SetAttribute(L"File", c.file);
        EXPECT_EQ(KitchenCatalogName(&manufacturer), CString(c.name)) << ToUtf8(c.path);
    }
    EXPECT_EQ(KitchenCatalogName(nullptr), CString());
}

// Elements survive a store only if the manufacturer stays the same and the flag of their type is
// set. With Birch in place of Alder everything goes, although all six flags are set, since the
// elements belong to the former manufacturer's choice.
TEST_F(FurnishChoiceTest, FurnitureChoiceKeepsOrDropsTheChosenElements)
{
    ASSERT_TRUE(m_Rules.LoadFromUTF8(
        "<Root><Manufacturer Name=\"Alder\" Name_ENU=\"Alder Kitchens\" Path=\"A\" File=\"a.xml\"/>"
        "<Manufacturer Name=\"Birch\" Path=\"B\" File=\"b.xml\"/></Root>"));
    CXMLDataList* manufacturers = m_Rules.GetRootChildList(L"Manufacturer", false);
    CXMLItem* alder = manufacturers->GetHead();
    CXMLItem* birch = manufacturers->GetTail();
    // There are two refrigerators so that a removal which stops at the first match would leave r2
    // behind and fail the first case.
    const std::string elements =
        "<A Type=\"Refrigerator\" Name=\"r1\"/><A Type=\"Sink\" Name=\"s\"/>"
        "<A Type=\"Hood\" Name=\"h\"/><A Type=\"Refrigerator\" Name=\"r2\"/>";
    struct Case
    {
        const char* what;
        std::string stored; // page 5's item attributes
        CXMLItem* manufacturer;
        std::vector<bool> flags;
        std::vector<std::string> left;
    } cases[] = {
        // Every element of an unticked type goes, not only the first.
        {"fridge and hood cleared", "Manufacturer=\"Alder\"", alder,
         {true, true, false, true, false, true}, {"s"}},
        // The stored name is compared with the item's own "Name", not with a display text.
        {"same manufacturer, other case", "Manufacturer=\"ALDER\"", alder,
         {true, true, true, true, true, true}, {"r1", "s", "h", "r2"}},
        {"another manufacturer", "Manufacturer=\"Alder\"", birch,
         {true, true, true, true, true, true}, {}},
    };
    for (const Case& c : cases)
    {
        Load({}, "<P N=\"5\"><I " + c.stored + ">" + elements + "</I></P>");
        SFurnitureChoice choice;
        choice.manufacturer = c.manufacturer;
        // The position in the array decides the type: clearing 2 and 4 in the first case removes
        // the refrigerators and the hood, and 0 is the sink. The order must stay the same in the
        // store and in the read.
        for (int i = 0; i < 6; ++i)
            choice.flags[i] = c.flags[i];
        StoreFurnitureChoice(m_Buffer, choice);
        EXPECT_EQ(Ids(m_Buffer.GetFurnitureChildList(L"A", false)), c.left) << c.what;
        const CXMLItem* item =
            m_Buffer.GetPageItems(EWizardBufferPage::kFurniture, false)->GetFirstItem();
        // The stored name is written anew from the chosen item, so "ALDER" becomes "Alder" in the
        // second case.
        EXPECT_EQ(item->GetAttribute(L"Manufacturer"), c.manufacturer->GetAttribute(L"Name")) << c.what;
        EXPECT_EQ(item->GetAttribute(L"Refrigerator"), CString(c.flags[2] ? L"1" : L"0")) << c.what;
        SFurnitureChoice read;
        // Reading back must give the same six flags, the cleared ones included, so that the page
        // opens again as it was left.
        ASSERT_TRUE(ReadFurnitureChoice(m_Buffer, read));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(read.flags[i], c.flags[i]) << c.what << " flag " << i;
    }

    // The first store makes page 5 and its item; a page 5 without an item is left alone.
    CXMLWizardBuffer fresh;
    SFurnitureChoice choice;
    choice.manufacturer = birch;
    // Only this flag is changed. TallUnit is written as "1" below although nothing sets it here: a
    // new choice starts with that flag on.
    choice.flags[0] = false;
    StoreFurnitureChoice(fresh, choice);
    const CXMLItem* made = fresh.GetPageItems(EWizardBufferPage::kFurniture, false)->GetFirstItem();
    ASSERT_NE(made, nullptr);
    // Path and file go onto page 5 with the name, because a later search for the chosen
    // manufacturer goes by these two.
    EXPECT_EQ(made->GetAttribute(L"Path"), CString(L"B"));
    EXPECT_EQ(made->GetAttribute(L"File"), CString(L"b.xml"));
    EXPECT_EQ(made->GetAttribute(L"Sink"), CString(L"0"));
    EXPECT_EQ(made->GetAttribute(L"TallUnit"), CString(L"1"));
    CXMLWizardBuffer emptied;
    // Makes page 5 with an empty item list. The store must not add an item to it, and the read
    // then reports that there is no choice.
    emptied.GetPageItems(EWizardBufferPage::kFurniture, true);
    StoreFurnitureChoice(emptied, choice);
    EXPECT_EQ(emptied.GetPageItems(EWizardBufferPage::kFurniture, false)->GetCount(), 0);
    EXPECT_FALSE(ReadFurnitureChoice(emptied, choice));
}

// Follows the answers through several rounds of building rows, changing them and storing them.
// Each store replaces page 0 as a whole, so a rule answered with No is simply absent from it, and
// absence is read back as No.
TEST_F(FurnishChoiceTest, RuleAnswersShowAndReplacePageZero)
{
    // The Yes and No texts in the cells come from these labels, and an answer is compared with
    // them in the current language.
    LoadLabels("<Label ID=\"ID_YES\" ENU=\"Yes\" ESP=\"Sí\"/><Label ID=\"ID_NO\" ENU=\"No\" ESP=\"No\"/>");
    ASSERT_TRUE(m_Rules.LoadFromUTF8(
        "<Root><Manufacturer Name=\"M\"><Rules>"
        "<R IDR=\"W\" ID=\"W1\" Name=\"Wall units\" WallUnit=\"1\"/>"
        "<R IDR=\"S\" Name=\"Style\" Name_ESP=\"Estilo\">"
        "<R ID=\"S1\" Name=\"Oak\" Name_ESP=\"Roble\"/><R ID=\"S2\" Name=\"Ash\" Name_ESP=\"Fresno\"/>"
        "<R ID=\"S3\" Name=\"Elm\" Name_ESP=\"Olmo\"/></R>"
        "<R IDR=\"P\" Name=\"Panels\"><R ID=\"P1\" Name=\"Only\"/></R>"
        "<R IDR=\"E\" Name=\"Empty\"/>"
        "</Rules></Manufacturer></Root>"));
    const CXMLItem* manufacturer = m_Rules.FindManufacturer(L"m");
    auto answers = [&](std::vector<SRuleRow> rows)
    {
        std::vector<std::string> texts;
        for (const SRuleRow& row : rows)
            texts.push_back(ToUtf8(row.answer.Str()));
        return texts;
    };
    // The IDs in the order in which page 0 holds them, which is the order of the rules.
    auto page0 = [&]
    {
        std::vector<std::string> ids;
        for (const std::string& id :
             Ids(m_Buffer.GetPageItems(EWizardBufferPage::kRules, false), L"ID"))
            ids.push_back(id);
        return ids;
    };
    // Without page 0 every Yes/No rule reads Yes and every option rule its first option.
    std::vector<SRuleRow> rows = BuildRuleRows(m_Buffer, manufacturer);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(answers(rows), (std::vector<std::string>{"Yes", "Oak", "Yes", "Yes"}));
    EXPECT_EQ(rows[1].choices.size(), 3u);
    EXPECT_EQ(rows[2].choices.size(), 2u) << "a rule of one option is a Yes/No rule";

    // OK without page 0 makes it; an empty ID writes nothing; a one-option rule writes its own.
    StoreRuleAnswers(m_Buffer, rows);
    // Four rows give two answers. Panels reads Yes, but as a rule of one option it would write its
    // own ID, which it lacks; its option's P1 is not used. Empty has no ID either.
    EXPECT_EQ(page0(), (std::vector<std::string>{"W1", "S1"}));
    EXPECT_EQ(m_Buffer.GetPageItems(EWizardBufferPage::kRules, false)->GetHead()->GetElementName(),
              CString(L"R"));
    EXPECT_EQ(m_Buffer.GetPageItems(EWizardBufferPage::kRules, false)
                  ->GetHead()
                  ->GetAttribute(L"WallUnit"),
              CString(L"1"));

    // No for the first rule, the third option: one answer, the option's ID with the rule's IDR.
    rows = BuildRuleRows(m_Buffer, manufacturer);
    // Panels and Empty read Yes before the store and No now: page 0 exists, and as they could
    // write nothing, it holds no answer for them.
    EXPECT_EQ(answers(rows), (std::vector<std::string>{"Yes", "Oak", "No", "No"}));
    rows[0].answer = L"No";
    // The option is named "Elm"; an answer is matched to it without regard to case.
    rows[1].answer = L"elm";
    StoreRuleAnswers(m_Buffer, rows);
    EXPECT_EQ(page0(), (std::vector<std::string>{"S3"}));
    // The ID S3 belongs to the option and the IDR to the rule around it. Both are needed to find
    // the answer's rule again.
    EXPECT_EQ(Ids(m_Buffer.GetPageItems(EWizardBufferPage::kRules, false), L"IDR"),
              (std::vector<std::string>{"S"}));
    EXPECT_EQ(answers(BuildRuleRows(m_Buffer, manufacturer))[1], "Elm");

    // In Spanish the cells show the localized names and the answers are found by them.
    m_settings.Language(L"ESP");
    rows = BuildRuleRows(m_Buffer, manufacturer);
    // Page 0 holds only S3, so the wall units read No. "Olmo" shows that the stored ID, not the
    // text once shown, ties the answer to its option.
    EXPECT_EQ(answers(rows), (std::vector<std::string>{"No", "Olmo", "No", "No"}));
    // Given in Spanish, "Fresno" must lead to the same S2 that "Ash" stands for in English.
    rows[1].answer = L"Fresno";
    rows[0].answer = L"Sí";
    StoreRuleAnswers(m_Buffer, rows);
    EXPECT_EQ(page0(), (std::vector<std::string>{"W1", "S2"}));

    // No rules at all (another manufacturer, none found): page 0 keeps its answers.
    StoreRuleAnswers(m_Buffer, BuildRuleRows(m_Buffer, nullptr));
    EXPECT_EQ(page0(), (std::vector<std::string>{"W1", "S2"}));

    // The defaults of the run: the first option, or the rule's own ID.
    CXMLWizardBuffer defaults;
    // Works straight on an empty buffer, without building rows, and gives the same two answers as
    // storing the first, unchanged rows did.
    BuildDefaultRulesOf(defaults, manufacturer);
    EXPECT_EQ(Ids(defaults.GetPageItems(EWizardBufferPage::kRules, false), L"ID"),
              (std::vector<std::string>{"W1", "S1"}));
}
