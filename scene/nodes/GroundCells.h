// CGroundCells: numbers (the slots of CPlanGroupBoxes) filed by the squares of the ground (x, z)
// their boxes stand over, so that a click in the plan, whose ray stands upright over one point,
// reads the few boxes near that point instead of every box of the plan.
//
// A box is filed in every square its ground outline touches; one that touches more than a few
// squares (a wall across the plan, a box not worked out) is filed everywhere: found by every
// ray. A ray finds whatever is filed in the squares the ground outline of its stretch within
// the filed boxes' heights touches, widened by a little against rounding: any box the ray meets
// touches one of them. (The plan's camera looks down aslant: its rays cross hundreds of squares
// on their whole length but a few within the symbols' heights.) A ray lying over more than a
// few squares there (a view from the side) finds nothing here and says so: its caller reads
// every box.
#pragma once

#include "archive/EngineHeaders.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class CGroundCells
{
public:
    // side: the length of a square's side, in world units (more than zero).
    explicit CGroundCells(irr::f32 side);

    // Files the number over the box's ground outline (replacing where it was filed before);
    // a null box files it everywhere.
    void File(std::uint32_t number, const irr::core::aabbox3df* box);
    // The number is filed nowhere.
    void Unfile(std::uint32_t number);
    // The numbers the ray may meet the boxes of, rising, each once; false (found left empty)
    // when the ray lies over too many squares to look them up.
    bool Near(const irr::core::line3df& ray, std::vector<std::uint32_t>& found) const;

private:
    // The squares a ground outline touches, from the lowest (x, z) to the highest.
    struct SSquares
    {
        std::int64_t x0, z0, x1, z1;
        std::int64_t Count() const { return (x1 - x0 + 1) * (z1 - z0 + 1); }
    };
    enum class EFiled : std::uint8_t
    {
        kNowhere,
        kSquares,
        kEverywhere,
    };
    struct SPlace
    {
        EFiled filed = EFiled::kNowhere;
        SSquares squares{};
    };
    // false when the outline is not a finite one.
    bool SquaresOf(irr::f32 minX, irr::f32 minZ, irr::f32 maxX, irr::f32 maxZ,
                   SSquares& squares) const;
    // The stretch of the ray within the heights of the boxes filed in squares; false when none.
    bool WithinHeights(irr::core::line3df& ray) const;
    static std::int64_t Key(std::int64_t x, std::int64_t z);
    template <class TVisit> static void ForEach(const SSquares& squares, TVisit visit);

    irr::f32 m_fSide;
    std::unordered_map<std::int64_t, std::vector<std::uint32_t>> m_Squares;
    std::vector<std::uint32_t> m_Everywhere;
    std::vector<SPlace> m_Places; // by number
    // The lowest and highest y of every box filed in squares so far (never narrowed).
    irr::f32 m_fLowY = 0;
    irr::f32 m_fHighY = -1;
};
