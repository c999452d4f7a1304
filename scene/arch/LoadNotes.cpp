/*
 * Names the items of loading notes and joins notes that differ only in their number.
 * GroupNumberedNotes takes each note apart with SplitNumberedNote, looks its noun up with
 * FindNoun, gathers the numbers by noun and remaining text, and has NameNumberedItems write the
 * joined name in front of that text. kNouns links each kind to its singular and plural texts, and
 * the same singular text serves both to write a name and to recognise one, so the two directions
 * stay in step in any language.
 */
#include "arch/LoadNotes.h"

#include "labels/XLabels.h"
#include "text/NumberText.h"

#include <cwctype>
#include <map>
#include <string>
#include <utility>

namespace
{
// One kind with the UI table's keys for one item and for several, each followed by the English
// text that goes with it.
struct SNoun
{
    ELoadNoun noun;
    const wchar_t* key;
    const wchar_t* english;
    const wchar_t* pluralKey;
    const wchar_t* plural;
};
// Each text holds its number or numbers as "%1", after the noun.
const SNoun kNouns[] = {
    {ELoadNoun::kWall, L"MSG_LOAD_WALL_N", L"Wall %1", L"MSG_LOAD_WALLS_N", L"Walls %1"},
    {ELoadNoun::kPillar, L"MSG_LOAD_PILLAR_N", L"Pillar %1", L"MSG_LOAD_PILLARS_N", L"Pillars %1"},
    {ELoadNoun::kUnit, L"MSG_LOAD_UNIT_N", L"Unit %1", L"MSG_LOAD_UNITS_N", L"Units %1"},
    {ELoadNoun::kText, L"MSG_LOAD_TEXT_N", L"Text %1", L"MSG_LOAD_TEXTS_N", L"Texts %1"},
    {ELoadNoun::kView, L"MSG_LOAD_VIEW_N", L"View %1", L"MSG_LOAD_VIEWS_N", L"Views %1"},
    {ELoadNoun::kLight, L"MSG_LOAD_LIGHT_N", L"Light %1", L"MSG_LOAD_LIGHTS_N", L"Lights %1"},
    {ELoadNoun::kLayer, L"MSG_LOAD_LAYER_N", L"Layer %1", L"MSG_LOAD_LAYERS_N", L"Layers %1"},
    {ELoadNoun::kPlanColour, L"MSG_LOAD_PLAN_COLOUR_N", L"Plan colour %1",
     L"MSG_LOAD_PLAN_COLOURS_N", L"Plan colours %1"},
};

// A kind without an entry is named as a wall, so a new ELoadNoun value needs a row in kNouns.
const SNoun& NounOf(ELoadNoun noun)
{
    for (const SNoun& entry : kNouns)
        if (entry.noun == noun)
            return entry;
    return kNouns[0];
}

// The noun alone: the text before its number.
std::wstring Singular(const SNoun& noun)
{
    // Called without arguments, the label still holds its "%1", and the noun is what stands before
    // it: "Wall %1" gives "Wall". A text without a blank and "%1" gives an empty noun, which
    // matches no note, since SplitNumberedNote asks for at least one letter.
    const std::wstring text = MessageLabel(noun.key, noun.english).Str();
    const std::size_t number = text.find(L" %1");
    return number == std::wstring::npos ? std::wstring() : text.substr(0, number);
}

// The kind whose noun, in the program's language, is text; false for none.
bool FindNoun(const std::wstring& text, ELoadNoun& found)
{
    // The comparison is exact, capitals included, and the first matching row wins.
    for (const SNoun& entry : kNouns)
        if (Singular(entry) == text)
        {
            found = entry.noun;
            return true;
        }
    return false;
}

// Splits "Wall 3: left out" into "Wall", 3 and ": left out"; false for another form.
bool SplitNumberedNote(const std::wstring& note, std::wstring& noun, int& number, std::wstring& what)
{
    // For "Wall 3: left out" i stops at 4, the blank, and end at 6, the colon; the number is the
    // one character between them.
    std::size_t i = 0;
    while (i < note.size() && std::iswalpha(note[i]))
        ++i;
    if (i == 0 || i + 1 >= note.size() || note[i] != L' ' || !std::iswdigit(note[i + 1]))
        return false;
    std::size_t end = i + 1;
    while (end < note.size() && std::iswdigit(note[end]))
        ++end;
    // end - i counts the blank and the digits, so at most eight digits pass, which keeps std::stoi
    // below from overflowing an int.
    if (end >= note.size() || note[end] != L':' || end - i > 9)
        return false;
    noun = note.substr(0, i);
    number = std::stoi(note.substr(i + 1, end - i - 1));
    // The rest keeps its colon, so a name can be put straight in front of it.
    what = note.substr(end);
    return true;
}
} // namespace

CString NameLoadItem(ELoadNoun noun, int number)
{
    const SNoun& entry = NounOf(noun);
    return MessageLabel(entry.key, entry.english, {IntToString(number)});
}

// The numbers are named in the order given; they are neither sorted nor freed of duplicates.
CString NameNumberedItems(ELoadNoun noun, const std::vector<int>& numbers)
{
    constexpr std::size_t kNamed = 10;
    const SNoun& entry = NounOf(noun);
    if (numbers.empty())
        return MessageLabel(entry.pluralKey, entry.plural, {CString()});
    if (numbers.size() == 1)
        return NameLoadItem(noun, numbers[0]);
    // Up to ten numbers, all but the last are listed and the last follows the "and": 1, 2, 5 gives
    // "1, 2 and 5". Beyond ten, the first ten are listed and the others counted: 11 numbers end in
    // "and 1 more".
    const std::size_t listed = numbers.size() > kNamed ? kNamed : numbers.size() - 1;
    CString list;
    for (std::size_t i = 0; i < listed; ++i)
        list += (i == 0 ? L"" : L", ") + IntToString(numbers[i]);
    const CString named =
        numbers.size() > kNamed
            ? MessageLabel(L"MSG_LOAD_ITEMS_MORE", L"%1 and %2 more",
                           {list, IntToString(static_cast<int>(numbers.size() - kNamed))})
            : MessageLabel(L"MSG_LOAD_ITEMS_AND", L"%1 and %2",
                           {list, IntToString(numbers.back())});
    return MessageLabel(entry.pluralKey, entry.plural, {named});
}

// "Wall 1: left out", another note and "Wall 3: left out" give "Walls 1 and 3: left out" followed
// by the other note.
void GroupNumberedNotes(const CStringArray& notes, CStringArray& grouped)
{
    // For each line of the result: its text, or the noun and what of a group and its numbers.
    struct SLine
    {
        CString text;
        ELoadNoun noun = ELoadNoun::kWall;
        std::vector<int> numbers;
    };
    std::vector<SLine> lines;
    std::map<std::pair<std::wstring, std::wstring>, std::size_t> groups;
    for (int i = 0; i < notes.GetSize(); ++i)
    {
        std::wstring noun, what;
        int number = 0;
        ELoadNoun kind = ELoadNoun::kWall;
        if (!SplitNumberedNote(notes[i].Str(), noun, number, what) || !FindNoun(noun, kind))
        {
            // A line without numbers is a note kept as it was; its noun is not read.
            lines.push_back({notes[i], {}, {}});
            continue;
        }
        // lines.size() is the place the new line is about to take. For a key already known,
        // emplace changes nothing and gives back the place of the group's first note.
        const auto [group, added] = groups.emplace(std::make_pair(noun, what), lines.size());
        if (added)
            lines.push_back({CString(what), kind, {}});
        // Groups are held by index, as a pointer into lines would go stale when the vector grows.
        lines[group->second].numbers.push_back(number);
    }
    // Cleared only after the last note has been read, and lines holds copies, so notes and grouped
    // may be the same array.
    grouped.RemoveAll();
    for (const SLine& line : lines)
        grouped.Add(line.numbers.empty() ? line.text
                                         : NameNumberedItems(line.noun, line.numbers) + line.text);
}
