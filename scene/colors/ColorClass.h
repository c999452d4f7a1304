// The 2D colour classes by number: each class name a plan symbol is filled by ("ID_BASE",
// "ID_SINK", ...) gets a small number the first time it is named, kept for the rest of the run.
// A symbol keeps its class's number beside its fill, so recolouring thousands of symbols reads
// no name: a plan holds a handful of classes and thousands of symbols, whose names each lie
// in a block of memory of their own.
#pragma once

#include "CString.h"

#include <cstdint>

enum class EColorClass : std::uint32_t
{
    kNone = 0, // no class: the empty name
};

// The number of the class name (compared as written); kNone for the empty name.
EColorClass ColorClassOf(const CString& name);
// One more than the largest number given so far: a table indexed by class holds them all.
std::size_t ColorClassCount();
