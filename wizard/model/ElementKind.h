// The six element types a kitchen can be furnished with, in the one order every side keeps:
// the furniture choice's boxes and its flags in the buffer ("Sink" ... "TallUnit"), and the
// placement page's selectors.
#pragma once

#include <array>
#include <iterator>

enum class EElementKind
{
    Sink,
    Dishwasher,
    Refrigerator,
    StoveOven,
    Hood,
    TallUnit,
};

// The kinds' names in that order: the flags' attributes in the buffer and the chosen elements'
// "Type".
inline constexpr const wchar_t* kElementTypes[] = {L"Sink",       L"Dishwasher", L"Refrigerator",
                                                   L"Stove_Oven", L"Hood",       L"TallUnit"};
inline constexpr int kElementKinds = static_cast<int>(std::size(kElementTypes));
static_assert(static_cast<int>(EElementKind::TallUnit) + 1 == kElementKinds,
              "every kind has its name, in the order of the kinds");

// The kind's place in that order: the index of its flag and of its box.
constexpr int ElementIndex(EElementKind kind)
{
    return static_cast<int>(kind);
}
constexpr const wchar_t* ElementName(EElementKind kind)
{
    return kElementTypes[ElementIndex(kind)];
}

// A flag for each kind, in that order.
using ElementFlags = std::array<bool, kElementKinds>;
// Every kind's flag set.
constexpr ElementFlags AllElementFlags()
{
    ElementFlags flags{};
    for (bool& flag : flags)
        flag = true;
    return flags;
}
