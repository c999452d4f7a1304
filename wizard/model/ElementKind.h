// The six element types a kitchen can be furnished with, in the one order every side keeps:
// the furniture choice's boxes and its flags in the buffer ("Sink" ... "TallUnit"), and the
// placement page's selectors.
#pragma once

enum class EElementKind
{
    Sink,
    Dishwasher,
    Refrigerator,
    StoveOven,
    Hood,
    TallUnit,
};

inline constexpr int kElementKinds = 6;

// The kind's place in that order: the index of its flag and of its box.
constexpr int ElementIndex(EElementKind kind)
{
    return static_cast<int>(kind);
}
