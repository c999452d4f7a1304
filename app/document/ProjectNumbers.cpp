#include "ProjectNumbers.h"

#include "arch/LoadNotes.h"
#include "arch/RoomBounds.h"
#include "labels/XLabels.h"
#include "text/NumberText.h"
#include "text/ValueText.h"
#include "units/OrnelUnit.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <cmath>
#include <cwctype>
#include <string_view>
#include <vector>

namespace
{
// What a stored value must be.
enum class ENumbers
{
    kFinite,    // any count of finite numbers
    kPosition,  // three numbers within 1 km of the origin
    kAngles,    // three finite numbers
    kOffset,    // one number within 1000 of 0
    kColour,    // four components ("a,r,g,b") from 0 to 255
};

bool IsColourComponent(double value)
{
    return value >= 0.0 && value <= 255.0;
}

bool Holds(const CString& text, ENumbers kind)
{
    std::vector<double> values;
    switch (kind)
    {
    case ENumbers::kFinite:
        return ReadNumberFields(text, values);
    case ENumbers::kPosition:
        return HasNumberFields(text, 3, values) && IsRoomCoordinate(values[0]) &&
               IsRoomCoordinate(values[1]) && IsRoomCoordinate(values[2]);
    case ENumbers::kAngles:
        return HasNumberFields(text, 3, values);
    case ENumbers::kOffset:
        return HasNumberFields(text, 1, values) && std::fabs(values[0]) < 1000.0;
    case ENumbers::kColour:
        return HasNumberFields(text, 4, values) && IsColourComponent(values[0]) &&
               IsColourComponent(values[1]) && IsColourComponent(values[2]) &&
               IsColourComponent(values[3]);
    }
    return false;
}

// The numeric attributes of the items of each element a project may hold, and of one child.
struct SNumbers
{
    const wchar_t* element;
    ELoadNoun noun;
    std::initializer_list<const wchar_t*> attributes;
    const wchar_t* child;
    std::initializer_list<const wchar_t*> childAttributes;
};
const SNumbers kNumbers[] = {
    {L"View", ELoadNoun::kView, {}, L"C", {L"P", L"T", L"N", L"FOV"}},
    {L"L",
     ELoadNoun::kLight,
     {L"AmbientColor", L"DiffuseColor", L"SpecularColor", L"PosX", L"PosY", L"Elevation",
      L"Intensity", L"Attenuation"},
     nullptr,
     {}},
    {L"O", ELoadNoun::kLayer, {}, nullptr, {}},
    {L"C", ELoadNoun::kPlanColour, {L"Color", L"OldColor"}, nullptr, {}},
};

// The rule of one attribute of those items: a camera's eye and target are positions, a 2D
// colour's components bytes, every other a list of finite numbers.
ENumbers RuleOf(const wchar_t* element, const wchar_t* attribute)
{
    const CString name(attribute);
    if (CString(element) == L"View" && (name == L"P" || name == L"T"))
        return ENumbers::kPosition;
    if (CString(element) == L"C")
        return ENumbers::kColour;
    return ENumbers::kFinite;
}

// Why an item cannot be used.
enum class EUnusable
{
    kUsable,
    kFar,       // a position more than 1 km from the origin
    kColour,    // a colour that is not four components from 0 to 255
    kNotFinite, // a number that is not finite
};

// Why an item cannot be used. An absent attribute is no fault.
EUnusable Unusable(const CXMLItem* item, const wchar_t* element,
                   std::initializer_list<const wchar_t*> attributes)
{
    for (const wchar_t* name : attributes)
    {
        const CString value = item->GetAttribute(name);
        const ENumbers rule = RuleOf(element, name);
        if (value.IsEmpty() || Holds(value, rule))
            continue;
        if (rule == ENumbers::kPosition && Holds(value, ENumbers::kFinite))
            return EUnusable::kFar;
        if (rule == ENumbers::kColour && Holds(value, ENumbers::kFinite))
            return EUnusable::kColour;
        return EUnusable::kNotFinite;
    }
    return EUnusable::kUsable;
}

EUnusable Unusable(const CXMLItem* item, const SNumbers& numbers)
{
    EUnusable why = Unusable(item, numbers.element, numbers.attributes);
    const CXMLDataList* children = numbers.child ? item->FindChildList(numbers.child) : nullptr;
    for (POSITION pos = children ? children->GetHeadPosition() : nullptr;
         pos && why == EUnusable::kUsable;)
    {
        const CXMLItem* child = children->GetNext(pos);
        if (child)
            why = Unusable(child, numbers.element, numbers.childAttributes);
    }
    return why;
}

// The note of an item left out: item names it ("View 1 \"Wide\"").
CString LeftOutNote(EUnusable why, const CString& item)
{
    switch (why)
    {
    case EUnusable::kFar:
        return MessageLabel(L"MSG_LOAD_ITEM_FAR",
                            L"%1: a position more than 1 km from the origin; left out.", {item});
    case EUnusable::kColour:
        return MessageLabel(L"MSG_LOAD_ITEM_COLOUR",
                            L"%1: a colour that is not four components from 0 to 255; left out.",
                            {item});
    default:
        return MessageLabel(L"MSG_LOAD_ITEM_NOT_FINITE",
                            L"%1: a number that is not finite; left out.", {item});
    }
}

// The plan's items whose position a project gives in one attribute.
struct SPlaced
{
    const wchar_t* element;
    const wchar_t* position;
    ELoadNoun noun;
};
const SPlaced kPlaced[] = {{L"U", L"P", ELoadNoun::kUnit}, {L"T", L"Pos", ELoadNoun::kText}};

// The other numbers of units and texts, and what the program uses instead of one that cannot
// be used (an empty value: the reader takes its own default). The note's text: "%1" the items,
// "%2" the first value, "%3" " (the first)" when there are more.
struct SReplaced
{
    const wchar_t* element;
    const wchar_t* attribute;
    ENumbers rule;
    ELoadNoun noun;
    const wchar_t* replacement;
    const wchar_t* key;
    const wchar_t* english;
};
const SReplaced kReplaced[] = {
    {L"U", L"R", ENumbers::kAngles, ELoadNoun::kUnit, L"0,0,0", L"MSG_LOAD_UNIT_ROTATION",
     L"%1: the rotation \"%2\"%3 is not three finite numbers; 0,0,0 is used."},
    {L"U", L"2DColorOffset", ENumbers::kOffset, ELoadNoun::kUnit, L"",
     L"MSG_LOAD_UNIT_COLOUR_OFFSET",
     L"%1: the plan colour offset \"%2\"%3 is not a number within 1000 of 0; the offset of the "
     L"unit's colour class is used."},
    {L"T", L"BgColor", ENumbers::kColour, ELoadNoun::kText, L"255,255,255,255",
     L"MSG_LOAD_TEXT_BACKGROUND",
     L"%1: the background colour \"%2\"%3 is not four components from 0 to 255; opaque white "
     L"is used."},
};

// " (the first)" after a value that stands for more items' values.
CString FirstOfMany(std::size_t count)
{
    return count > 1 ? MessageLabel(L"MSG_LOAD_THE_FIRST", L" (the first)") : CString();
}

bool StartsWithNoCase(std::wstring_view text, std::wstring_view word)
{
    if (text.size() < word.size())
        return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (static_cast<wchar_t>(std::towlower(text[i])) != word[i])
            return false;
    return true;
}

// A table value written as a number that is not finite: "nan" or "inf" (any case, signed or
// not) or a number too large for a double, with or without its unit ("nancm", "1e999mm", "nanu"
// for a count).
// The table's reader takes such a value for 0 without a word; unit is what followed the number.
bool IsNonFiniteTableValue(const CString& value, CString& unit)
{
    const std::wstring_view text(value.Str());
    std::size_t i = 0;
    while (i < text.size() && std::iswspace(text[i]))
        ++i;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-'))
        ++i;
    const std::wstring_view number = text.substr(i);
    // The word alone or with a unit ("nancm", "INF", "infu"), not a word that begins alike
    // ("Info").
    for (const std::wstring_view word : {L"infinity", L"inf", L"nan"})
        if (StartsWithNoCase(number, word))
        {
            unit = CString(std::wstring(number.substr(word.size())));
            if (unit.IsEmpty() || ParseUnitSymbol(unit) != 0 || unit.CompareNoCase(L"u") == 0)
                return true;
        }
    if (std::isfinite(ReadLeadingDouble(text)))
        return false;
    std::size_t end = text.size();
    while (end > 0 && std::iswalpha(text[end - 1]))
        --end;
    unit = CString(std::wstring(text.substr(end)));
    return true;
}

// Gives every table value ("Var" at any depth below item) that is not a finite number the
// value 0 in its unit; the first one's name and value go to first.
int ReplaceNonFiniteTableValues(CXMLItem* item, CString& first)
{
    int replaced = 0;
    CXMLNodeList* groups = item ? item->GetChildren() : nullptr;
    for (POSITION g = groups ? groups->GetHeadPosition() : nullptr; g;)
    {
        CXMLNodeItem* group = groups->GetNext(g);
        CXMLDataList* list = group ? group->GetList() : nullptr;
        for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
        {
            CXMLItem* child = list->GetNext(pos);
            if (!child)
                continue;
            CString unit;
            const CString value = child->GetAttribute(L"Value");
            if (group->GetElementName() == L"Var" && IsNonFiniteTableValue(value, unit))
            {
                if (first.IsEmpty())
                    first = L"\"" + child->GetAttribute(L"Name") + L"\" (\"" + value + L"\")";
                child->SetAttribute(L"Value", L"0" + unit);
                ++replaced;
            }
            replaced += ReplaceNonFiniteTableValues(child, first);
        }
    }
    return replaced;
}
} // namespace

void DropUnreadableItems(CXMLItem* projectRoot, CStringArray& notes)
{
    if (!projectRoot)
        return;
    for (const SNumbers& numbers : kNumbers)
    {
        CXMLDataList* items = projectRoot->FindChildList(numbers.element);
        int index = 0;
        for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
        {
            CXMLItem* item = items->GetNext(pos);
            ++index;
            const EUnusable why = item ? Unusable(item, numbers) : EUnusable::kUsable;
            if (why == EUnusable::kUsable)
                continue;
            CString name = item->GetAttribute(L"Name");
            if (name.IsEmpty())
                name = item->GetAttribute(L"ID");
            CString named = NameLoadItem(numbers.noun, index);
            if (!name.IsEmpty())
                named += L" \"" + name + L"\"";
            notes.Add(LeftOutNote(why, named));
            RemoveItemFromList(item, items);
        }
    }
}

void PlaceStrayItemsAtOrigin(CXMLItem* projectRoot, CStringArray& notes)
{
    if (!projectRoot)
        return;
    for (const SPlaced& placed : kPlaced)
    {
        CXMLDataList* items = projectRoot->FindChildList(placed.element);
        int index = 0;
        for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
        {
            CXMLItem* item = items->GetNext(pos);
            ++index;
            const CString position = item ? item->GetAttribute(placed.position) : CString();
            // Units and texts are always written with their position; the reader puts one
            // without it at the origin.
            if (item && position.IsEmpty())
            {
                notes.Add(MessageLabel(L"MSG_LOAD_NO_POSITION",
                                       L"%1: no position is stored; placed at the origin.",
                                       {NameLoadItem(placed.noun, index)}));
                continue;
            }
            if (!item || Holds(position, ENumbers::kPosition))
                continue;
            notes.Add(MessageLabel(L"MSG_LOAD_POSITION_AT_ORIGIN",
                                   L"%1: the position \"%2\" is not a number or lies more than 1 "
                                   L"km from the origin; placed at the origin.",
                                   {NameLoadItem(placed.noun, index), position}));
            item->SetAttribute(placed.position, L"0,0,0");
        }
    }
}

void ReplaceUnusableNumbers(CXMLItem* projectRoot, CStringArray& notes)
{
    if (!projectRoot)
        return;
    for (const SReplaced& rule : kReplaced)
    {
        CXMLDataList* items = projectRoot->FindChildList(rule.element);
        std::vector<int> numbers;
        CString first;
        int index = 0;
        for (POSITION pos = items ? items->GetHeadPosition() : nullptr; pos;)
        {
            CXMLItem* item = items->GetNext(pos);
            ++index;
            const CString value = item ? item->GetAttribute(rule.attribute) : CString();
            if (value.IsEmpty() || Holds(value, rule.rule))
                continue;
            if (numbers.empty())
                first = value;
            numbers.push_back(index);
            item->SetAttribute(rule.attribute, rule.replacement);
        }
        if (numbers.empty())
            continue;
        notes.Add(MessageLabel(rule.key, rule.english,
                               {NameNumberedItems(rule.noun, numbers), first,
                                FirstOfMany(numbers.size())}));
    }
}

void ReplaceNonFiniteUnitTableValues(CXMLItem* projectRoot, CStringArray& notes)
{
    CXMLDataList* units = projectRoot ? projectRoot->FindChildList(L"U") : nullptr;
    std::vector<int> numbers;
    CString first;
    int index = 0;
    for (POSITION pos = units ? units->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* unit = units->GetNext(pos);
        ++index;
        if (ReplaceNonFiniteTableValues(unit, first) > 0)
            numbers.push_back(index);
    }
    if (numbers.empty())
        return;
    notes.Add(MessageLabel(L"MSG_LOAD_TABLE_VALUE",
                           L"%1: the table value %2%3 is not a finite number; 0 is used.",
                           {NameNumberedItems(ELoadNoun::kUnit, numbers), first,
                            FirstOfMany(numbers.size())}));
}

void CheckOpenedProject(CXMLItem* projectRoot, CStringArray& notes)
{
    DropUnreadableItems(projectRoot, notes);
    PlaceStrayItemsAtOrigin(projectRoot, notes);
    ReplaceUnusableNumbers(projectRoot, notes);
    ReplaceNonFiniteUnitTableValues(projectRoot, notes);
}
