// CColoredSymbols: the plan symbols the 2D colours fill, grouped by colour class, each class
// with its symbols' fills and the colour it last gave them all. The colours dialog's OK refills
// the plan after one class's colour changed: walking every symbol to compare its class and
// colour, then its fill, its tile and the tile's material, loaded several blocks of memory per
// symbol of every class, and at 4,000 units the plan no longer fits the caches. Grouped, a
// class whose colour stayed is passed over whole, and a class whose colour changed recolours
// its fills together (CPolygon::SetColor), without a look at the symbols.
//
// The grouping holds while no unit or symbol comes or goes (CUnit::GetLifeChanges) and no fill
// or class is set on a symbol (CUnit2D::GetFillChanges): after either, the symbols are grouped
// again and each fill is given its class's colour as it stands (those that have it keep it),
// since a symbol recoloured by hand no longer has its class's colour.
#pragma once

#include "CString.h"
#include "archive/EngineHeaders.h"

#include <cstdint>
#include <optional>
#include <vector>

class CPolygon;
class CUnit2D;

class CColoredSymbols
{
public:
    // Whether the grouping is that of the symbols as they are now.
    bool IsCurrent() const;
    // Groups the symbols by class (those without one left out), each class's fills in the
    // order they lie in memory; no class has a colour given yet.
    void Regroup(const std::vector<CUnit2D*>& symbols);
    // Each class's symbols given the class's colour of the 2D colour table, but the classes
    // whose colour is the one they last gave. A symbol without a fill is filled anew.
    void Recolor();
    // Grouped again at the next recolouring (the plan's units were changed or cleared).
    void Forget() { m_bGrouped = false; }

private:
    struct SClass
    {
        CString name;
        std::optional<irr::video::SColor> given; // the colour all its fills have
        std::vector<CPolygon*> fills;
        std::vector<CUnit2D*> unfilled;
    };
    // The counts the grouping and the given colours were made at.
    void Stamp();

    std::vector<SClass> m_Classes; // by EColorClass
    std::uint64_t m_nLives = 0;
    std::uint64_t m_nFills = 0;
    bool m_bGrouped = false;
};
