#include "arch/LoadNotes.h"

#include "text/NumberText.h"

#include <cwctype>
#include <map>
#include <string>
#include <utility>

namespace
{
// Splits "Wall 3: left out" into "Wall", 3 and ": left out"; false for another form.
bool SplitNumberedNote(const std::wstring& note, std::wstring& noun, int& number, std::wstring& what)
{
    std::size_t i = 0;
    while (i < note.size() && std::iswalpha(note[i]))
        ++i;
    if (i == 0 || i + 1 >= note.size() || note[i] != L' ' || !std::iswdigit(note[i + 1]))
        return false;
    std::size_t end = i + 1;
    while (end < note.size() && std::iswdigit(note[end]))
        ++end;
    if (end >= note.size() || note[end] != L':' || end - i > 9)
        return false;
    noun = note.substr(0, i);
    number = std::stoi(note.substr(i + 1, end - i - 1));
    what = note.substr(end);
    return true;
}
} // namespace

CString NameNumberedItems(const CString& noun, const std::vector<int>& numbers)
{
    constexpr std::size_t kNamed = 10;
    CString text = numbers.size() == 1 ? noun : noun + L"s";
    for (std::size_t i = 0; i < numbers.size() && i < kNamed; ++i)
    {
        const bool last = i + 1 == numbers.size();
        text += i == 0 ? L" " : (last ? L" and " : L", ");
        text += IntToString(numbers[i]);
    }
    if (numbers.size() > kNamed)
        text += L" and " + IntToString(static_cast<int>(numbers.size() - kNamed)) + L" more";
    return text;
}

void GroupNumberedNotes(const CStringArray& notes, CStringArray& grouped)
{
    // For each line of the result: its text, or the noun and what of a group and its numbers.
    struct SLine
    {
        CString text;
        std::wstring noun;
        std::vector<int> numbers;
    };
    std::vector<SLine> lines;
    std::map<std::pair<std::wstring, std::wstring>, std::size_t> groups;
    for (int i = 0; i < notes.GetSize(); ++i)
    {
        std::wstring noun, what;
        int number = 0;
        if (!SplitNumberedNote(notes[i].Str(), noun, number, what))
        {
            lines.push_back({notes[i], {}, {}});
            continue;
        }
        const auto [group, added] = groups.emplace(std::make_pair(noun, what), lines.size());
        if (added)
            lines.push_back({CString(what), noun, {}});
        lines[group->second].numbers.push_back(number);
    }
    grouped.RemoveAll();
    for (const SLine& line : lines)
        grouped.Add(line.noun.empty() ? line.text
                                      : NameNumberedItems(line.noun, line.numbers) + line.text);
}
