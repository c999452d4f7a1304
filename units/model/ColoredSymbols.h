// CColoredSymbols: the plan symbols the 2D colours fill, grouped by colour class, each class
// with its symbols' fills and the colour it last gave them all. The colours dialog's OK refills
// the plan after one class's colour changed: walking every symbol to compare its class and
// colour, then its fill, its tile and the tile's material, loaded several blocks of memory per
// symbol of every class, and at 4,000 units the plan no longer fits the caches. Grouped, a
// class whose colour stayed is passed over whole. A class's fills are drawn in one shared fill
// of the class (plan/SharedFill.h): a class whose colour changed repaints that one fill and
// reaches none of its symbols, whose fills, scattered on the heap, cost a cache miss or more
// each when written one by one. The fills join it as the class is first coloured after a
// grouping; a fill that cannot share it (no table of its scene's driver) is coloured on its
// own each time (CPolygon::SetColor). Classes of one colour have a shared fill each, so one
// changed leaves the other's fills as they were.
//
// The grouping holds while no unit or symbol comes or goes (CUnit::GetLifeChanges) and no fill
// or class is set on a symbol (CUnit2D::GetFillChanges): after either, the symbols are grouped
// again and each fill joins a new shared fill of its class's colour as it stands, since a
// symbol recoloured by hand no longer has its class's colour. A fill whose polygon alone was
// recoloured (CPolygon::SetColor, which no symbol counts) has left its shared fill and keeps
// that colour until then.
#pragma once

#include "CString.h"
#include "archive/EngineHeaders.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CPolygon;
class CSharedFill;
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
        // Kept by the fills drawn in it, not by the class: the grouping may outlive the view
        // manager whose table the fill's texture is a use of, the fills may not.
        std::weak_ptr<CSharedFill> shared;
        std::vector<CPolygon*> fills;   // drawn in the shared fill
        std::vector<CPolygon*> joining; // to be drawn in it, once it has the colour
        std::vector<CPolygon*> own;     // coloured on their own
        std::vector<CUnit2D*> unfilled;
    };
    // The counts the grouping and the given colours were made at.
    void Stamp();
    // The class's fills given the colour: its shared fill repainted, or made of the colour for
    // the fills to join.
    static void Paint(SClass& group, irr::video::SColor color);
    static void Join(SClass& group, irr::video::SColor color);

    std::vector<SClass> m_Classes; // by EColorClass
    std::uint64_t m_nLives = 0;
    std::uint64_t m_nFills = 0;
    bool m_bGrouped = false;
};
