/*
 * Files numbered boxes under the ground squares they cover, so that a ray is checked against a few
 * squares instead of the whole set. File and Unfile keep three stores in step: the number lists by
 * square, the list of numbers filed everywhere, and a place per number that says where to take it
 * out again. Near first cuts the ray to the height range File has gathered, then merges the lists
 * of the squares left under it with the everywhere list. A result may hold boxes the ray misses,
 * so it is a choice of candidates and not a hit test.
 */
#include "nodes/GroundCells.h"

#include <algorithm>
#include <cmath>

namespace
{
// A box over more squares than this is filed everywhere; a ray over more is not looked up.
constexpr std::int64_t kMostSquares = 16;
// Squares further out than this from the origin are not numbered (their key would not hold
// them): a box reaching there is filed everywhere.
constexpr double kFarthestSquare = 1 << 30;
// How far a ray's outline is widened, in parts of a square: the box tests round.
constexpr irr::f32 kRayMargin = 1.0f / 64;
} // namespace

CGroundCells::CGroundCells(irr::f32 side) : m_fSide(side) {}

// Floor rather than truncation keeps negative coordinates in their own squares: with a side of 10,
// x from -3 to 12 gives squares -1 to 1. An outline whose minimum lies in a higher square than its
// maximum is refused too.
bool CGroundCells::SquaresOf(irr::f32 minX, irr::f32 minZ, irr::f32 maxX, irr::f32 maxZ,
                             SSquares& squares) const
{
    const double bounds[4] = {std::floor(minX / m_fSide), std::floor(minZ / m_fSide),
                              std::floor(maxX / m_fSide), std::floor(maxZ / m_fSide)};
    for (const double bound : bounds)
        if (!(std::fabs(bound) < kFarthestSquare)) // NaN too
            return false;
    squares = {static_cast<std::int64_t>(bounds[0]), static_cast<std::int64_t>(bounds[1]),
               static_cast<std::int64_t>(bounds[2]), static_cast<std::int64_t>(bounds[3])};
    return squares.x0 <= squares.x1 && squares.z0 <= squares.z1;
}

std::int64_t CGroundCells::Key(std::int64_t x, std::int64_t z)
{
    // x fills the upper 32 bits and z the lower. The mask stops the sign bits of a negative z from
    // spilling into x: (1, -1) gives 0x00000001ffffffff. Squares within kFarthestSquare fit their
    // halves, so no two share a key.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(x) << 32 ^
                                     (static_cast<std::uint64_t>(z) & 0xffffffffu));
}

template <class TVisit> void CGroundCells::ForEach(const SSquares& squares, TVisit visit)
{
    for (std::int64_t x = squares.x0; x <= squares.x1; ++x)
        for (std::int64_t z = squares.z0; z <= squares.z1; ++z)
            visit(Key(x, z));
}

void CGroundCells::File(std::uint32_t number, const irr::core::aabbox3df* box)
{
    // Must come before the reference below: it takes the number out by its old squares, and it may
    // grow m_Places, which would leave an earlier reference dangling.
    Unfile(number);
    SPlace& place = m_Places[number];
    if (box && SquaresOf(box->MinEdge.X, box->MinEdge.Z, box->MaxEdge.X, box->MaxEdge.Z,
                         place.squares) &&
        place.squares.Count() <= kMostSquares)
    {
        place.filed = EFiled::kSquares;
        // Low above high marks that no box has set the range yet; the first one replaces it, so
        // the starting 0 and -1 don't widen it.
        if (m_fLowY > m_fHighY)
        {
            m_fLowY = box->MinEdge.Y;
            m_fHighY = box->MaxEdge.Y;
        }
        m_fLowY = std::min(m_fLowY, box->MinEdge.Y);
        m_fHighY = std::max(m_fHighY, box->MaxEdge.Y);
        ForEach(place.squares, [&](std::int64_t key) { m_Squares[key].push_back(number); });
        return;
    }
    place.filed = EFiled::kEverywhere;
    m_Everywhere.push_back(number);
}

void CGroundCells::Unfile(std::uint32_t number)
{
    if (number >= m_Places.size())
        m_Places.resize(number + 1);
    SPlace& place = m_Places[number];
    const auto drop = [number](std::vector<std::uint32_t>& list)
    {
        const auto found = std::find(list.begin(), list.end(), number);
        // The last number fills the gap, which avoids shifting the rest. The order in the list is
        // lost, which is why Near sorts.
        if (found == list.end())
            return;
        *found = list.back();
        list.pop_back();
    };
    if (place.filed == EFiled::kEverywhere)
        drop(m_Everywhere);
    else if (place.filed == EFiled::kSquares)
        ForEach(place.squares,
                [&](std::int64_t key)
                {
                    // The find can't miss: File put the number in each of these squares, and a
                    // square is erased only once its list is empty.
                    const auto square = m_Squares.find(key);
                    drop(square->second);
                    if (square->second.empty())
                        m_Squares.erase(square);
                });
    place.filed = EFiled::kNowhere;
}

// Cuts the ray in place to its stretch between the two heights, and leaves it whole when it runs
// level inside them.
bool CGroundCells::WithinHeights(irr::core::line3df& ray) const
{
    const irr::f32 margin = m_fSide * kRayMargin;
    const irr::f32 low = m_fLowY - margin;
    const irr::f32 high = m_fHighY + margin;
    if (!(low <= high))
        return false;
    const irr::f32 rise = ray.end.Y - ray.start.Y;
    if (rise == 0)
        return ray.start.Y >= low && ray.start.Y <= high;
    // Where along the ray (0 at its start, 1 at its end) it stands at each height.
    irr::f32 from = (low - ray.start.Y) / rise;
    // A falling ray reaches the high side first, hence the swap. From y 100 to -100 with heights 0
    // to 10, margin aside, low gives 0.5 and high 0.45, so the stretch is 0.45 to 0.5.
    irr::f32 to = (high - ray.start.Y) / rise;
    if (from > to)
        std::swap(from, to);
    from = std::max(from, 0.0f);
    to = std::min(to, 1.0f);
    if (from > to)
        return false;
    const irr::core::vector3df along = ray.end - ray.start;
    ray = irr::core::line3df(ray.start + along * from, ray.start + along * to);
    return true;
}

bool CGroundCells::Near(const irr::core::line3df& whole, std::vector<std::uint32_t>& found) const
{
    found.clear();
    irr::core::line3df ray = whole;
    if (!WithinHeights(ray))
    {
        // Outside the heights no box filed in squares can be met, but those filed everywhere never
        // entered the range and still count.
        found = m_Everywhere;
        std::sort(found.begin(), found.end());
        return true;
    }
    const irr::f32 margin = m_fSide * kRayMargin;
    SSquares squares;
    if (!SquaresOf(std::min(ray.start.X, ray.end.X) - margin,
                   std::min(ray.start.Z, ray.end.Z) - margin,
                   std::max(ray.start.X, ray.end.X) + margin,
                   std::max(ray.start.Z, ray.end.Z) + margin, squares) ||
        squares.Count() > kMostSquares)
        return false;
    found = m_Everywhere;
    ForEach(squares,
            [&](std::int64_t key)
            {
                const auto square = m_Squares.find(key);
                if (square != m_Squares.end())
                    found.insert(found.end(), square->second.begin(), square->second.end());
            });
    // A box over several squares was gathered once from each; unique drops only neighbouring
    // repeats, so the sort must come first.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return true;
}
