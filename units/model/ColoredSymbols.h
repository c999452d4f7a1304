// CColoredSymbols: the plan symbols the 2D colours fill, grouped by colour class, each class
// with the colour it last gave all its symbols. The colours dialog's OK refills the plan after
// one class's colour changed: walking every symbol to compare its class and colour loaded a
// block of memory per symbol of every class, and at 4,000 units the plan no longer fits the
// caches. Grouped, a class whose colour stayed is passed over whole and a class whose colour
// changed walks only its own symbols.
//
// The grouping holds while no unit or symbol comes or goes (CUnit::GetLifeChanges) and no fill
// or class is set on a symbol by hand (CUnit2D::GetFillChanges): after either, the symbols are
// grouped again and each is given its class's colour as it stands (those that have it keep
// their fill), since a symbol recoloured by hand no longer has its class's colour.
#pragma once

#include "archive/EngineHeaders.h"

#include <cstdint>
#include <optional>
#include <vector>

class CUnit2D;

class CColoredSymbols
{
public:
    // Whether the grouping is that of the symbols as they are now.
    bool IsCurrent() const;
    // Groups the symbols by class (those without one left out), each class's in the order they
    // lie in memory; no class has a colour given yet.
    void Regroup(const std::vector<CUnit2D*>& symbols);
    // Each class's symbols given the class's colour of the 2D colour table, but the classes
    // whose colour is the one they last gave.
    void Recolor();
    // Grouped again at the next recolouring (the plan's units were changed or cleared).
    void Forget() { m_bGrouped = false; }

private:
    struct SClass
    {
        std::optional<irr::video::SColor> given; // the colour all its symbols have
        std::vector<CUnit2D*> symbols;
    };
    // The counts the grouping and the given colours were made at.
    void Stamp();

    std::vector<SClass> m_Classes; // by EColorClass
    std::uint64_t m_nLives = 0;
    std::uint64_t m_nFills = 0;
    bool m_bGrouped = false;
};
