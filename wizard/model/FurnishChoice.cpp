/*
 * Moves wizard state between the XML pages of the buffer and the plain structs that the dialogs
 * edit. Reading functions build rows, flags and answers from the walls, furniture and rules pages;
 * the matching store functions write them back and delete chosen elements that the new answer
 * rules out. The first item of the furniture page is shared state: it carries the manufacturer,
 * the flags and the chosen elements, so unticking a wall or an appliance type reaches into it. A
 * missing page and an empty one mean different things, both for the furniture choice and for the
 * rule answers.
 */
#include "model/FurnishChoice.h"

#include "catalogs/CatalogPaths.h"
#include "model/WizardBuffer.h"
#include "model/WizardFurniture.h"
#include "model/WizardValues.h"
#include "table/TabCabinet.h"
#include "text/NumberText.h"
#include "xml/XMLLists.h"

namespace
{
// Copies the pointers into a vector, so a caller may remove items from the list while looping. The
// items still belong to the list, and a pointer is dead once its item has been removed. A null
// list gives an empty vector.
std::vector<CXMLItem*> ItemsOf(const CXMLDataList* list)
{
    std::vector<CXMLItem*> items;
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
    {
        if (CXMLItem* item = list->GetNext(pos))
            items.push_back(item);
    }
    return items;
}

// Strictly shorter: a wall of exactly 100cm against a limit of 100cm passes, which is what makes
// the minimum lengths inclusive.
bool IsShorter(const CString& length, const COrnelUnit& limit)
{
    return CompareLengths(COrnelUnit(length), limit) < 0;
}

// Removes (and deletes) every item of the list the test picks.
template <class Test> void RemoveWhere(CXMLDataList* list, Test test)
{
    // Looping over the copy matters here, since removing an item would invalidate a position held
    // in the list itself. A null list removes nothing.
    for (CXMLItem* item : ItemsOf(list))
    {
        if (test(*item))
            RemoveItemFromList(item, list);
    }
}

CXMLItem* FirstFurnitureItem(CXMLWizardBuffer& buffer)
{
    CXMLDataList* items = buffer.GetPageItems(EWizardBufferPage::kFurniture, false);
    return items ? items->GetFirstItem() : nullptr;
}

// The rules sit two levels below the manufacturer: its "Rules" list, the first item in it, then
// that item's "R" list. A gap at any level gives null, which ItemsOf turns into no rules.
const CXMLDataList* RulesOf(const CXMLItem* manufacturer)
{
    const CXMLDataList* lists = manufacturer ? manufacturer->FindChildList(L"Rules") : nullptr;
    const CXMLItem* rules = lists ? lists->GetFirstItem() : nullptr;
    return rules ? rules->FindChildList(L"R") : nullptr;
}

// Options are nested in a list named "R" just like the rules themselves. A rule with one option or
// none gives null and is handled as Yes/No. Showing, storing and defaulting all ask here, so they
// agree on the kind of a rule.
const CXMLDataList* OptionsOf(const CXMLItem& rule)
{
    const CXMLDataList* options = rule.FindChildList(L"R");
    return options && options->GetCount() > 1 ? options : nullptr;
}

// An answer item "R": the ID, the rule, and the rule's flags when it has them.
void AddAnswer(CXMLWizardBuffer& buffer, CXMLDataList* ruleAnswers, const CXMLItem& rule,
               const CString& id)
{
    // Leaving before CreateItem means no unattached item is left behind.
    if (id.IsEmpty())
        return;
    CXMLItem* item = buffer.CreateItem(L"R");
    item->SetElementName(L"R");
    item->SetAttribute(L"ID", id);
    // For an option rule the ID is the option's, while "IDR" and the flags still come from the
    // rule around it.
    item->SetAttribute(L"IDR", rule.GetAttribute(L"IDR"));
    for (const wchar_t* flag : {L"WallUnit", L"TallUnit"})
    {
        if (!rule.GetAttribute(flag).IsEmpty())
            item->SetAttribute(flag, rule.GetAttribute(flag));
    }
    AddItemToList(item, ruleAnswers);
}
} // namespace

// --- walls to furnish -------------------------------------------------------------------------

bool CanFurnishWallOf(const CString& length)
{
    return !IsShorter(length, WizardLengthPreference(L"Wall_Min_Autofurnish", L"100cm"));
}

std::vector<SFurnishWallRow> FurnishWallRows(const CXMLDataList* walls)
{
    const COrnelUnit listed = WizardLengthPreference(L"Wall_Min_Width", L"2m");
    std::vector<SFurnishWallRow> rows;
    for (const CXMLItem* wall : ItemsOf(walls))
    {
        const CString length = wall->GetLocalizedAttribute(L"Length");
        if (IsShorter(length, listed))
            continue;
        // The two limits are separate preferences. With 2m to be listed and 2.5m to be furnished,
        // a 2.2m wall gets a row, but canTick is false and ticked stays false even if its
        // "AutoFurnish" is "1".
        SFurnishWallRow row;
        row.id = wall->GetAttribute(L"Id");
        row.canTick = CanFurnishWallOf(length);
        row.ticked = row.canTick && wall->GetAttribute(L"AutoFurnish").CompareNoCase(L"1") == 0;
        rows.push_back(row);
    }
    return rows;
}

std::map<CString, int> InitialFurnishFlags(const CXMLDataList* points)
{
    // The fallback differs from the one in FurnishWallRows: with the preference unset, a 1.5m wall
    // gets flag 1 here although it has no row there. A repeated Id keeps the flag of its last
    // point.
    const COrnelUnit least = WizardLengthPreference(L"Wall_Min_Width", L"1m");
    std::map<CString, int> flags;
    for (const CXMLItem* point : ItemsOf(points))
        flags[point->GetAttribute(L"Id")] = IsShorter(point->GetLocalizedAttribute(L"Length"), least) ? 0 : 1;
    return flags;
}

bool HasWallToFurnish(const std::vector<SFurnishWallRow>& rows)
{
    for (const SFurnishWallRow& row : rows)
    {
        if (row.ticked)
            return true;
    }
    return false;
}

// Empties the element list only; the furniture item keeps its manufacturer and flags.
void DropChosenElements(CXMLWizardBuffer& buffer)
{
    if (CXMLDataList* chosen = buffer.GetFurnitureChildList(L"A", false))
        chosen->RemoveAll();
}

// Leaves the page in place without an item. StoreFurnitureChoice recognises that state and writes
// nothing, and ReadFurnitureChoice returns false for it.
void DropFurnitureChoice(CXMLWizardBuffer& buffer)
{
    if (CXMLDataList* items = buffer.GetPageItems(EWizardBufferPage::kFurniture, false))
        items->RemoveAll();
}

int CountChosenCorners(CXMLWizardBuffer& buffer)
{
    const CXMLDataList* chosen = buffer.GetFurnitureChildList(L"A", false);
    int count = 0;
    for (POSITION pos = chosen ? chosen->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* element = chosen->GetNext(pos);
        if (element && element->GetAttribute(L"Type").CompareNoCase(L"Corner") == 0)
            ++count;
    }
    return count;
}

bool StoreWallsToFurnish(CXMLWizardBuffer& buffer, const std::vector<SFurnishWallRow>& rows,
                         bool furnish)
{
    if (!furnish)
    {
        DropChosenElements(buffer);
        return true;
    }
    CXMLDataList* walls = buffer.GetPageItems(EWizardBufferPage::kWalls, false);
    if (!walls)
        return false;
    // Every row must name a wall before anything is written.
    for (const SFurnishWallRow& row : rows)
    {
        // Checking all rows first keeps a refused call free of half-written walls. With no rows
        // the check passes, and every wall is then set to "0".
        if (!FindItemByAttribute(walls, L"Id", row.id))
            return false;
    }
    for (CXMLItem* wall : ItemsOf(walls))
    {
        const CString id = wall->GetAttribute(L"Id");
        bool ticked = false;
        // One ticked row is enough if several name the same wall; a wall without a row stays
        // unticked.
        for (const SFurnishWallRow& row : rows)
            ticked = ticked || (row.ticked && row.id.CompareNoCase(id) == 0);
        wall->SetAttribute(L"AutoFurnish", ticked ? L"1" : L"0");
        if (ticked)
            continue;
        // A corner element touches two walls, so losing either one removes it: with walls 1 and 2
        // joined by a corner, unticking only wall 2 still deletes that corner.
        RemoveWhere(buffer.GetFurnitureChildList(L"A", false), [&](const CXMLItem& element)
                    { return element.GetAttribute(L"Wall1").CompareNoCase(id) == 0 ||
                             element.GetAttribute(L"Wall2").CompareNoCase(id) == 0; });
        RemoveWhere(buffer.GetFurnitureChildList(L"I", false), [&](const CXMLItem& unit)
                    { return unit.GetAttribute(L"Wall").CompareNoCase(id) == 0; });
    }
    return true;
}

// --- manufacturer and appliances --------------------------------------------------------------

bool HasManufacturers(CXMLWizardFurniture& rules)
{
    CXMLDataList* list = rules.FindRoot() ? rules.GetRootChildList(L"Manufacturer", false) : nullptr;
    return list && list->GetFirstItem();
}

CXMLItem* ChosenManufacturer(CXMLWizardFurniture& rules, CXMLWizardBuffer* buffer,
                             const CXMLItem* defaultCatalog)
{
    CXMLDataList* list = rules.FindRoot() ? rules.GetRootChildList(L"Manufacturer", false) : nullptr;
    if (!list)
        return nullptr;
    const CXMLItem* stored = buffer ? FirstFurnitureItem(*buffer) : nullptr;
    // The order is the priority. Both "File" and "Path" must match, so a stored manufacturer that
    // the rules no longer list falls through to the default catalog. The result points into the
    // rules document, not into the buffer.
    for (const CXMLItem* named : {stored, defaultCatalog})
    {
        if (!named)
            continue;
        if (CXMLItem* found = FindItemByTwoAttributes(list, L"File", named->GetAttribute(L"File"),
                                                      L"Path", named->GetAttribute(L"Path")))
            return found;
    }
    return list->GetFirstItem();
}

CString KitchenCatalogName(const CXMLItem* manufacturer)
{
    const CString path = manufacturer ? manufacturer->GetAttribute(L"Path") : CString();
    const CString file = manufacturer ? manufacturer->GetAttribute(L"File") : CString();
    if (path.IsEmpty() || file.IsEmpty())
        return CString();
    return GetCatalogDataName(path, GetCatalogFileName(file));
}

bool ReadFurnitureChoice(CXMLWizardBuffer& buffer, SFurnitureChoice& choice)
{
    const CXMLItem* item = FirstFurnitureItem(buffer);
    if (!item)
        return false;
    // Position i means the same kind in kElementTypes and in the flags; StoreFurnitureChoice
    // writes with the same pairing. The manufacturer is not filled in here, as ChosenManufacturer
    // finds it.
    for (int i = 0; i < kElementKinds; ++i)
        choice.flags[i] = ReadLeadingInt(item->GetAttribute(kElementTypes[i]).Str()) == 1;
    return true;
}

void StoreFurnitureChoice(CXMLWizardBuffer& buffer, const SFurnitureChoice& choice)
{
    // Three cases follow from asking without creating: no page yet makes a page and an item, a
    // page without an item is left alone, and an existing item is updated.
    CXMLDataList* items = buffer.GetPageItems(EWizardBufferPage::kFurniture, false);
    CXMLItem* item = items ? items->GetFirstItem() : nullptr;
    if (items && !item)
        return; // a furniture page emptied by the caller stays so
    bool created = false;
    if (!item)
    {
        items = buffer.GetPageItems(EWizardBufferPage::kFurniture, true);
        item = items->CreateNamedItem(L"I");
        created = true;
    }
    // Must be read before the attribute is overwritten below; afterwards the old and new names
    // would be equal and a change of manufacturer would go unnoticed.
    const CString oldName = item->GetAttribute(L"Manufacturer");
    // Without a manufacturer the stored one stays and its elements are kept, but the flags are
    // still written.
    if (choice.manufacturer)
    {
        item->SetAttribute(L"Manufacturer", choice.manufacturer->GetAttribute(L"Name"));
        item->SetAttribute(L"File", choice.manufacturer->GetAttribute(L"File"));
        item->SetAttribute(L"Path", choice.manufacturer->GetAttribute(L"Path"));
    }
    for (int i = 0; i < kElementKinds; ++i)
        item->SetAttribute(kElementTypes[i], choice.flags[i] ? L"1" : L"0");
    if (created)
    {
        // Attached only once its attributes are complete. A new item has no chosen elements, so
        // the clean-up below is not needed.
        AddItemToList(item, items);
        return;
    }
    CXMLDataList* chosen = item->FindChildList(L"A");
    if (!chosen)
        return;
    // The stored name against the chosen item's own "Name", never against a localized text.
    if (choice.manufacturer && oldName.CompareNoCase(choice.manufacturer->GetAttribute(L"Name")) != 0)
        chosen->RemoveAll();
    for (int i = 0; i < kElementKinds; ++i)
    {
        if (!choice.flags[i])
            RemoveWhere(chosen, [&](const CXMLItem& element)
                        { return element.GetAttribute(L"Type").CompareNoCase(kElementTypes[i]) == 0; });
    }
}

// --- rule answers -----------------------------------------------------------------------------

CString RuleYesText()
{
    // Answers are compared as text, so the grid and StoreRuleAnswers must both take the word from
    // here.
    return WizardText(L"ID_YES", L"Yes");
}

CString RuleNoText()
{
    return WizardText(L"ID_NO", L"No");
}

std::vector<SRuleRow> BuildRuleRows(CXMLWizardBuffer& buffer, const CXMLItem* manufacturer)
{
    const CXMLDataList* answers = buffer.GetPageItems(EWizardBufferPage::kRules, false);
    std::vector<SRuleRow> rows;
    for (CXMLItem* rule : ItemsOf(RulesOf(manufacturer)))
    {
        SRuleRow row;
        row.rule = rule;
        row.name = rule->GetLocalizedAttribute(L"Name");
        if (const CXMLDataList* options = OptionsOf(*rule))
        {
            row.options = true;
            // The first option unless the rules' page answers with another; the last answer found
            // wins.
            for (const CXMLItem* option : ItemsOf(options))
            {
                row.choices.push_back(option->GetLocalizedAttribute(L"Name"));
                // With options A, B and C and an answer for C, the row starts at A, skips B and
                // ends at C. With no matching answer it stays at A.
                if (row.choices.size() == 1 ||
                    FindItemByAttribute(answers, L"ID", option->GetAttribute(L"ID")))
                    row.answer = row.choices.back();
            }
        }
        else
        {
            row.choices = {RuleYesText(), RuleNoText()};
            // A No is stored as the absence of an answer. So no page at all means nobody has
            // answered yet and gives Yes, while a page lacking this ID gives No.
            const bool yes = !answers || FindItemByAttribute(answers, L"ID", rule->GetAttribute(L"ID"));
            row.answer = yes ? row.choices[0] : row.choices[1];
        }
        rows.push_back(row);
    }
    return rows;
}

void StoreRuleAnswers(CXMLWizardBuffer& buffer, const std::vector<SRuleRow>& rows)
{
    if (rows.empty())
        return;
    CXMLDataList* ruleAnswers = buffer.GetPageItems(EWizardBufferPage::kRules, true);
    // The page is rebuilt from nothing, so an answer turned to No disappears simply by not being
    // added again.
    ruleAnswers->RemoveAll();
    const CString language = L"Name_" + GetLanguageCode();
    for (const SRuleRow& row : rows)
    {
        if (!row.rule)
            continue;
        if (const CXMLDataList* options = OptionsOf(*row.rule))
        {
            const CXMLItem* chosen = nullptr;
            // The row holds the displayed text, so it is matched back to an option by name. All
            // options are tried by their name in the current language before any is tried by plain
            // "Name"; the first match is kept.
            for (const CString& name : {language, CString(L"Name")})
            {
                for (const CXMLItem* option : ItemsOf(options))
                {
                    if (!chosen && option->GetAttribute(name).CompareNoCase(row.answer) == 0)
                        chosen = option;
                }
            }
            // Text matching no option stores nothing, and BuildRuleRows then shows the first
            // option again.
            if (chosen)
                AddAnswer(buffer, ruleAnswers, *row.rule, chosen->GetAttribute(L"ID"));
        }
        else if (row.answer.CompareNoCase(RuleYesText()) == 0)
            AddAnswer(buffer, ruleAnswers, *row.rule, row.rule->GetAttribute(L"ID"));
    }
}

// Adds to what the page already holds, without clearing it as StoreRuleAnswers does, so it is
// meant for a page that has no answers yet.
void BuildDefaultRulesOf(CXMLWizardBuffer& buffer, const CXMLItem* manufacturer)
{
    CXMLDataList* ruleAnswers = buffer.GetPageItems(EWizardBufferPage::kRules, true);
    for (const CXMLItem* rule : ItemsOf(RulesOf(manufacturer)))
    {
        const CXMLDataList* options = OptionsOf(*rule);
        const CXMLItem* first = options ? options->GetFirstItem() : nullptr;
        // The result matches what BuildRuleRows shows when there is no rules page. An empty ID
        // makes AddAnswer skip the rule.
        AddAnswer(buffer, ruleAnswers, *rule,
                  options ? (first ? first->GetAttribute(L"ID") : CString())
                          : rule->GetAttribute(L"ID"));
    }
}
