#include "plan/LabelLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

namespace
{
// Pixels kept free between two labels side by side, and between two one above the other (the
// plan's rows of dimensions stand about a box's height apart).
constexpr int kGapX = 4;
constexpr int kGapY = 2;
// The rows out from its line a label may stand on before it goes further along the line.
constexpr int kRowsOut = 2;

using irr::core::position2di;
using irr::core::recti;
using irr::core::vector2df;

bool BoxesTouch(const recti& a, const recti& b)
{
    // Boxes closer than a small gap count as overlapping: two boxes side by side read as one
    // label.
    return a.UpperLeftCorner.X < b.LowerRightCorner.X + kGapX &&
           b.UpperLeftCorner.X < a.LowerRightCorner.X + kGapX &&
           a.UpperLeftCorner.Y < b.LowerRightCorner.Y + kGapY &&
           b.UpperLeftCorner.Y < a.LowerRightCorner.Y + kGapY;
}

// True when the segment p..q has a point inside the box (edges included): the segment clipped
// to the box's four sides keeps a part.
bool SegmentMeetsBox(vector2df p, vector2df q, const recti& box)
{
    const float left = static_cast<float>(box.UpperLeftCorner.X);
    const float right = static_cast<float>(box.LowerRightCorner.X);
    const float top = static_cast<float>(box.UpperLeftCorner.Y);
    const float bottom = static_cast<float>(box.LowerRightCorner.Y);
    const vector2df d = q - p;
    float t0 = 0.0f, t1 = 1.0f;
    // Each side: the segment's part on the inner side of d.t * s <= r.
    const float s[4] = {-d.X, d.X, -d.Y, d.Y};
    const float r[4] = {p.X - left, right - p.X, p.Y - top, bottom - p.Y};
    for (int k = 0; k < 4; ++k)
    {
        if (s[k] == 0.0f)
        {
            if (r[k] < 0.0f)
                return false;
            continue;
        }
        const float t = r[k] / s[k];
        if (s[k] < 0.0f)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

bool InsideOutline(vector2df point, const std::vector<position2di>& outline)
{
    bool inside = false;
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
    {
        const vector2df a(static_cast<float>(outline[i].X), static_cast<float>(outline[i].Y));
        const vector2df b(static_cast<float>(outline[j].X), static_cast<float>(outline[j].Y));
        if ((a.Y > point.Y) != (b.Y > point.Y) &&
            point.X < (b.X - a.X) * (point.Y - a.Y) / (b.Y - a.Y) + a.X)
            inside = !inside;
    }
    return inside;
}

// True when the box, grown by the gaps, meets one of the outline's lines or lies inside it.
bool BoxMeetsOutline(const recti& box, const std::vector<position2di>& outline)
{
    if (outline.empty())
        return false;
    const recti grown(box.UpperLeftCorner - position2di(kGapX, kGapY),
                      box.LowerRightCorner + position2di(kGapX, kGapY));
    for (std::size_t i = 0; i < outline.size(); ++i)
    {
        const position2di a = outline[i], b = outline[(i + 1) % outline.size()];
        if (SegmentMeetsBox(vector2df(static_cast<float>(a.X), static_cast<float>(a.Y)),
                            vector2df(static_cast<float>(b.X), static_cast<float>(b.Y)), grown))
            return true;
    }
    const position2di centre = box.getCenter();
    return InsideOutline(vector2df(static_cast<float>(centre.X), static_cast<float>(centre.Y)),
                         outline);
}
// The grid's cells are a few labels wide: a label's box covers one to four of them.
constexpr int kCell = 64;

int CellOf(int coordinate)
{
    // Rounded down, below zero too.
    return coordinate >= 0 ? coordinate / kCell : -((-coordinate + kCell - 1) / kCell);
}

// The nearest whole number, halves away from zero, as std::lround gives it (a library call
// the walks made at every place they tried). A float's part after the point is exact, and one
// of 2^23 or more is whole already; the places stay far within an int.
int RoundedToInt(float value)
{
    const int whole = static_cast<int>(value);
    const float rest = value - static_cast<float>(whole);
    return rest >= 0.5f ? whole + 1 : rest <= -0.5f ? whole - 1 : whole;
}

recti Moved(const recti& box, position2di by)
{
    return recti(box.UpperLeftCorner + by, box.LowerRightCorner + by);
}

bool SameLine(const SLabelLine& a, const SLabelLine& b, position2di shift)
{
    return a.from == b.from + shift && a.to == b.to + shift && a.outward == b.outward;
}
} // namespace

// A label's places along one row out from its line, tried one way from a first shift up to a
// last one (in pixels along the line).
struct CLabelLayout::SWalk
{
    vector2df along;
    vector2df rowOffset;
    int shift;
    int way;
    int last;

    position2di Move(int at) const
    {
        // As a vector sum, so that every place rounds as it always has.
        const vector2df offset = along * static_cast<float>(at) + rowOffset;
        return position2di(RoundedToInt(offset.X), RoundedToInt(offset.Y));
    }
    bool Beyond(int at) const { return way > 0 ? at > last : at < last; }
    // The first shift the way goes from `from` at which the condition holds (a condition that,
    // once it holds, holds on), or one past `last` when it holds nowhere up to it.
    template <typename Condition>
    int FirstWhere(int from, float estimate, Condition holds) const
    {
        int at = from;
        if (std::isfinite(estimate))
        {
            // Close to the estimate, never behind `from` nor far past `last`.
            const float bound = static_cast<float>(std::abs(last)) + 2.0f;
            const int guess = static_cast<int>(std::clamp(estimate, -bound, bound)) - way;
            if ((guess - from) * way > 0)
                at = guess;
        }
        while (!Beyond(at) && !holds(at))
            at += way;
        while ((at - way - from) * way >= 0 && !Beyond(at - way) && holds(at - way))
            at -= way;
        return at;
    }
};

std::uint64_t CLabelLayout::AskKey(const SRequest& asked, position2di shift)
{
    std::uint64_t key = 1469598103934665603ull;
    const auto mix = [&key](std::uint32_t value) { key = (key ^ value) * 1099511628211ull; };
    for (const position2di& point : {asked.box.UpperLeftCorner, asked.box.LowerRightCorner,
                                     asked.line.from, asked.line.to})
    {
        mix(static_cast<std::uint32_t>(point.X - shift.X));
        mix(static_cast<std::uint32_t>(point.Y - shift.Y));
    }
    // Hashed as floats: -0 and 0, which compare equal, hash alike.
    for (const float side : {asked.line.outward.X, asked.line.outward.Y})
        mix(static_cast<std::uint32_t>(std::hash<float>{}(side)));
    mix(static_cast<std::uint32_t>(asked.reach));
    return key;
}

std::int64_t CLabelLayout::CellKey(int x, int y)
{
    return (static_cast<std::int64_t>(x) << 32) ^ static_cast<std::uint32_t>(y);
}

void CLabelLayout::GridAdd(int index)
{
    const recti& box = m_GridBoxes[static_cast<std::size_t>(index)];
    for (int y = CellOf(box.UpperLeftCorner.Y); y <= CellOf(box.LowerRightCorner.Y); ++y)
        for (int x = CellOf(box.UpperLeftCorner.X); x <= CellOf(box.LowerRightCorner.X); ++x)
            m_Cells[CellKey(x, y)].push_back(index);
}

void CLabelLayout::GridTruncate(std::size_t count)
{
    // The boxes went in by rising index, so in every cell the ones to forget are last.
    while (m_GridBoxes.size() > count)
    {
        const int index = static_cast<int>(m_GridBoxes.size() - 1);
        const recti& box = m_GridBoxes.back();
        for (int y = CellOf(box.UpperLeftCorner.Y); y <= CellOf(box.LowerRightCorner.Y); ++y)
            for (int x = CellOf(box.UpperLeftCorner.X); x <= CellOf(box.LowerRightCorner.X); ++x)
            {
                const auto cell = m_Cells.find(CellKey(x, y));
                if (cell == m_Cells.end())
                    continue;
                while (!cell->second.empty() && cell->second.back() >= index)
                    cell->second.pop_back();
                if (cell->second.empty())
                    m_Cells.erase(cell);
            }
        m_GridBoxes.pop_back();
        m_TakenStretches.clear();
    }
    if (m_GridBoxes.empty())
        m_Shift = position2di(0, 0);
}

const recti* CLabelLayout::TouchedBox(const recti& screenBox) const
{
    const recti box = Moved(screenBox, -m_Shift);
    for (int y = CellOf(box.UpperLeftCorner.Y - kGapY); y <= CellOf(box.LowerRightCorner.Y + kGapY);
         ++y)
        for (int x = CellOf(box.UpperLeftCorner.X - kGapX);
             x <= CellOf(box.LowerRightCorner.X + kGapX); ++x)
        {
            const auto cell = m_Cells.find(CellKey(x, y));
            if (cell == m_Cells.end())
                continue;
            for (const int index : cell->second)
                if (BoxesTouch(box, m_GridBoxes[static_cast<std::size_t>(index)]))
                    return &m_GridBoxes[static_cast<std::size_t>(index)];
        }
    return nullptr;
}

bool CLabelLayout::MeetsKeptOff(const recti& box) const
{
    for (std::size_t k = 0; k < m_KeptOff.size(); ++k)
    {
        const recti& bounds = m_KeptOffBounds[k];
        if (box.UpperLeftCorner.X - kGapX <= bounds.LowerRightCorner.X &&
            bounds.UpperLeftCorner.X <= box.LowerRightCorner.X + kGapX &&
            box.UpperLeftCorner.Y - kGapY <= bounds.LowerRightCorner.Y &&
            bounds.UpperLeftCorner.Y <= box.LowerRightCorner.Y + kGapY &&
            BoxMeetsOutline(box, m_KeptOff[k]))
            return true;
    }
    return false;
}

namespace
{
// The stretch of places that holds the place, if one does.
std::map<int, int>::const_iterator StretchHolding(const std::map<int, int>& stretches, int place)
{
    auto after = stretches.upper_bound(place);
    if (after == stretches.begin())
        return stretches.end();
    --after;
    return after->second >= place ? after : stretches.end();
}

// Adds the places first..last to the stretches, joined with those they meet.
void AddStretch(std::map<int, int>& stretches, int first, int last)
{
    auto at = stretches.upper_bound(first);
    // Mostly a walk went over a stretch known already: nothing to join.
    if (at != stretches.begin() && std::prev(at)->second >= last)
        return;
    if (at != stretches.begin() && std::prev(at)->second >= first - 1)
        --at;
    while (at != stretches.end() && at->first <= last + 1)
    {
        first = std::min(first, at->first);
        last = std::max(last, at->second);
        at = stretches.erase(at);
    }
    stretches.emplace(first, last);
}
} // namespace

bool CLabelLayout::Advance(SWalk& walk, const recti& box)
{
    // A walk along a line across or down the screen moves the box one pixel a step along one
    // axis: its places there are a band's, and what walks before found taken is jumped.
    std::map<int, int>* stretches = nullptr;
    int axis = 0, direction = 0, low = 0;
    if ((walk.along.X == 0.0f && std::fabs(walk.along.Y) == 1.0f) ||
        (walk.along.Y == 0.0f && std::fabs(walk.along.X) == 1.0f))
    {
        axis = walk.along.X != 0.0f ? 0 : 1;
        const position2di across = walk.Move(0);
        const recti band = Moved(box, across - m_Shift);
        low = axis == 0 ? band.UpperLeftCorner.X : band.UpperLeftCorner.Y;
        const SBandKey key = axis == 0
                                 ? SBandKey{0, band.UpperLeftCorner.Y, band.LowerRightCorner.Y,
                                            band.getWidth()}
                                 : SBandKey{1, band.UpperLeftCorner.X, band.LowerRightCorner.X,
                                            band.getHeight()};
        stretches = &m_TakenStretches[key];
        direction = ((axis == 0 ? walk.along.X : walk.along.Y) > 0.0f ? 1 : -1) * walk.way;
    }
    // The band's place of the box's low side at a shift, and the shift of a place.
    const int sign = direction * walk.way;
    const auto placeOf = [&](int at) { return low + sign * at; };
    const auto shiftOf = [&](int place) { return (place - low) * sign; };
    const int start = walk.shift;
    const auto remember = [&]
    {
        // Every place from the start up to the one before the walk's is taken.
        const int lastTaken = walk.shift - walk.way;
        if (stretches && (lastTaken - start) * walk.way >= 0)
            AddStretch(*stretches, std::min(placeOf(start), placeOf(lastTaken)),
                       std::max(placeOf(start), placeOf(lastTaken)));
    };

    while (!walk.Beyond(walk.shift))
    {
        if (stretches)
        {
            const auto known = StretchHolding(*stretches, placeOf(walk.shift));
            if (known != stretches->end())
            {
                walk.shift = shiftOf(direction > 0 ? known->second + 1 : known->first - 1);
                continue;
            }
        }
        const recti moved = Moved(box, walk.Move(walk.shift));
        const recti* touched = TouchedBox(moved);
        if (!touched)
        {
            if (!MeetsKeptOff(moved))
            {
                remember();
                return true;
            }
            // An outline is no box to jump past: its places are tried one by one.
            walk.shift += walk.way;
            continue;
        }
        // Jump to the first place past the box met: where, on either axis, the moved box has
        // gone past it by the gap. Each axis moves one way only, so that place is the first
        // where the two no longer touch.
        const recti taken = Moved(*touched, m_Shift);
        int past = walk.last + walk.way;
        const float across[2] = {walk.rowOffset.X, walk.rowOffset.Y};
        const float along[2] = {walk.along.X, walk.along.Y};
        for (int a = 0; a < 2; ++a)
        {
            const float step = along[a] * static_cast<float>(walk.way);
            if (step == 0.0f)
                continue;
            const int boxLow = a == 0 ? box.UpperLeftCorner.X : box.UpperLeftCorner.Y;
            const int boxHigh = a == 0 ? box.LowerRightCorner.X : box.LowerRightCorner.Y;
            const int takenLow = a == 0 ? taken.UpperLeftCorner.X : taken.UpperLeftCorner.Y;
            const int takenHigh = a == 0 ? taken.LowerRightCorner.X : taken.LowerRightCorner.Y;
            const int gap = a == 0 ? kGapX : kGapY;
            // Moving up the axis it is past once its low side reaches the taken box's high
            // side and the gap; moving down, once its high side and the gap reach the other.
            const int need = step > 0 ? takenHigh + gap - boxLow : takenLow - gap - boxHigh;
            const auto moveOf = [&](int at)
            {
                const position2di move = walk.Move(at);
                return a == 0 ? move.X : move.Y;
            };
            const auto isPast = [&](int at)
            { return step > 0 ? moveOf(at) >= need : moveOf(at) <= need; };
            const float estimate = (static_cast<float>(need) - across[a]) / along[a];
            const int first = walk.FirstWhere(walk.shift + walk.way, estimate, isPast);
            if ((past - first) * walk.way > 0)
                past = first;
        }
        walk.shift = past;
    }
    // Taken up to the last place tried (a jump may have gone past it).
    walk.shift = walk.last + walk.way;
    remember();
    return false;
}

void CLabelLayout::StartFrame(unsigned frame)
{
    if (frame == m_nFrame)
        return;
    // A frame that asked for fewer labels than the one before leaves those after in the grid.
    GridTruncate(m_Boxes.size());
    m_LastRequests.swap(m_Requests);
    m_LastBoxes.swap(m_Boxes);
    m_LastLooked.swap(m_Looked);
    m_LastFree.swap(m_Free);
    m_LastKeptOff.swap(m_KeptOff);
    m_Requests.clear();
    m_Boxes.clear();
    m_Looked.clear();
    m_Free.clear();
    m_Lines.clear();
    m_KeptOff.clear();
    m_KeptOffBounds.clear();
    m_bSame = true;
    m_bTakeOver = false;
    m_nNextBefore = 0;
    m_Came.Clear();
    m_Gone.Clear();
    m_bAskedBeforeFiled = false;
    m_nFrame = frame;
}

void CLabelLayout::KeepOff(std::vector<position2di> outline)
{
    if (outline.empty())
        return;
    recti bounds(outline.front(), outline.front());
    for (const position2di& point : outline)
        bounds.addInternalPoint(point);
    m_KeptOff.push_back(std::move(outline));
    m_KeptOffBounds.push_back(bounds);
    // Labels placed before it did not keep off it; those after may stand elsewhere now.
    if (!m_Boxes.empty())
        m_bSame = m_bTakeOver = false;
}

bool CLabelLayout::SameOutlinesAsBefore() const
{
    if (m_KeptOff.size() != m_LastKeptOff.size())
        return false;
    for (std::size_t k = 0; k < m_KeptOff.size(); ++k)
    {
        if (m_KeptOff[k].size() != m_LastKeptOff[k].size())
            return false;
        for (std::size_t p = 0; p < m_KeptOff[k].size(); ++p)
            if (m_KeptOff[k][p] != m_LastKeptOff[k][p] + m_FrameShift)
                return false;
    }
    return true;
}

bool CLabelLayout::SameAsBefore(const SRequest& asked, std::size_t index) const
{
    const SRequest& before = m_LastRequests[index];
    return asked.reach == before.reach && asked.box == Moved(before.box, m_FrameShift) &&
           SameLine(asked.line, before.line, m_FrameShift);
}

void CLabelLayout::StartMatching(const SRequest& first)
{
    m_bSame = m_bTakeOver = false;
    if (m_LastRequests.empty())
        return;
    // A view moved as a whole moves the first label alike; a first label that changed leaves
    // the view taken as it stood.
    m_FrameShift = first.box.UpperLeftCorner - m_LastRequests.front().box.UpperLeftCorner;
    if (!SameAsBefore(first, 0))
        m_FrameShift = position2di(0, 0);
    m_bSame = m_bTakeOver = SameOutlinesAsBefore();
}

std::size_t CLabelLayout::MatchBefore(const SRequest& asked)
{
    if (!m_bAskedBeforeFiled)
        m_AskedBefore.File(m_LastRequests.size(), [this](std::size_t i)
                           { return AskKey(m_LastRequests[i], {0, 0}); });
    m_bAskedBeforeFiled = true;
    std::size_t index = kNone;
    m_AskedBefore.Find(AskKey(asked, m_FrameShift), [&](std::uint32_t alike)
                       {
                           if (alike < m_nNextBefore || !SameAsBefore(asked, alike))
                               return false;
                           index = alike;
                           return true;
                       });
    if (index == kNone)
        return kNone;
    // The labels of the frame before skipped are gone from before this one.
    for (; m_nNextBefore < index; ++m_nNextBefore)
        NoteGone(Moved(m_LastBoxes[m_nNextBefore], m_FrameShift));
    m_nNextBefore = index + 1;
    return index;
}

void CLabelLayout::SChangedBoxes::Clear()
{
    boxes.clear();
    covered.clear();
    // A view panned far over a large plan leaves many strips behind: those are let go.
    constexpr std::size_t kStripsKept = 1024;
    if (across.size() + down.size() > kStripsKept)
    {
        across.clear();
        down.clear();
    }
    for (auto& strip : across)
        strip.second.clear();
    for (auto& strip : down)
        strip.second.clear();
}

void CLabelLayout::SChangedBoxes::Add(const recti& box)
{
    if (boxes.empty())
        bounds = box;
    bounds.addInternalPoint(box.UpperLeftCorner);
    bounds.addInternalPoint(box.LowerRightCorner);
    const auto index = static_cast<std::uint32_t>(boxes.size());
    boxes.push_back(box);
    covered.push_back(false);
    for (int y = CellOf(box.UpperLeftCorner.Y - kGapY); y <= CellOf(box.LowerRightCorner.Y + kGapY);
         ++y)
        across[y].push_back(index);
    for (int x = CellOf(box.UpperLeftCorner.X - kGapX); x <= CellOf(box.LowerRightCorner.X + kGapX);
         ++x)
        down[x].push_back(index);
}

bool CLabelLayout::SChangedBoxes::Meet(const recti& area) const
{
    if (boxes.empty() || !BoxesTouch(area, bounds))
        return false;
    const auto meets = [&](const std::unordered_map<int, std::vector<std::uint32_t>>& strips,
                           int first, int last)
    {
        for (int strip = first; strip <= last; ++strip)
        {
            const auto found = strips.find(strip);
            if (found != strips.end())
                for (const std::uint32_t index : found->second)
                    if (!covered[index] && BoxesTouch(area, boxes[index]))
                        return true;
        }
        return false;
    };
    // The fewer strips of the two ways.
    const int top = CellOf(area.UpperLeftCorner.Y), bottom = CellOf(area.LowerRightCorner.Y);
    const int left = CellOf(area.UpperLeftCorner.X), right = CellOf(area.LowerRightCorner.X);
    return bottom - top <= right - left ? meets(across, top, bottom) : meets(down, left, right);
}

namespace
{
bool Inside(const recti& inner, const recti& outer)
{
    return outer.isPointInside(inner.UpperLeftCorner) && outer.isPointInside(inner.LowerRightCorner);
}
} // namespace

void CLabelLayout::SChangedBoxes::CoverUnder(const recti& box)
{
    if (boxes.empty() || !BoxesTouch(box, bounds))
        return;
    // A box inside this one is listed in the strip across its own top, one of this one's.
    for (int y = CellOf(box.UpperLeftCorner.Y); y <= CellOf(box.LowerRightCorner.Y); ++y)
    {
        const auto strip = across.find(y);
        if (strip != across.end())
            for (const std::uint32_t index : strip->second)
                if (!covered[index] && Inside(boxes[index], box))
                    covered[index] = true;
    }
}

void CLabelLayout::NoteGone(const recti& box)
{
    m_Gone.Add(box);
    // The grid's first box over the box's upper left corner that covers it all.
    const recti at = Moved(box, -m_Shift);
    const auto cell = m_Cells.find(CellKey(CellOf(at.UpperLeftCorner.X), CellOf(at.UpperLeftCorner.Y)));
    if (cell == m_Cells.end())
        return;
    for (const int index : cell->second)
        if (Inside(at, m_GridBoxes[static_cast<std::size_t>(index)]))
        {
            m_Gone.covered.back() = true;
            return;
        }
}

bool CLabelLayout::MovedByChanges(const SPlaced& before) const
{
    // The places tried before the one taken were all taken, and a box come leaves them so:
    // only a box gone may free one, and only a box come over the place taken take it. A label
    // that found no free place stays where it asked, whatever comes.
    return m_Gone.Meet(before.looked) || (before.free && m_Came.Meet(before.box));
}

CLabelLayout::SPlaced CLabelLayout::PlacedBefore(std::size_t index) const
{
    return {Moved(m_LastBoxes[index], m_FrameShift), Moved(m_LastLooked[index], m_FrameShift),
            m_LastFree[index]};
}

CLabelLayout::SPlaced CLabelLayout::PlaceAfresh(const SRequest& asked)
{
    const std::size_t before = m_bTakeOver ? MatchBefore(asked) : kNone;
    if (before != kNone && m_bTakeOver && !MovedByChanges(PlacedBefore(before)))
        return PlacedBefore(before);
    const SPlaced placed = Search(asked.box, asked.line, asked.reach);
    ++m_nSearches;
    if (before == kNone)
        m_Came.Add(placed.box);
    else if (placed.box != Moved(m_LastBoxes[before], m_FrameShift))
    {
        m_Came.Add(placed.box);
        NoteGone(Moved(m_LastBoxes[before], m_FrameShift));
    }
    return placed;
}

recti CLabelLayout::Place(const recti& box, const SLabelLine& line, int reach)
{
    const std::size_t index = m_Boxes.size();
    const SRequest asked{box, line, reach};
    if (m_bSame && index == 0)
        StartMatching(asked);
    if (m_bSame)
        m_bSame = index < m_LastRequests.size() && SameAsBefore(asked, index);
    SPlaced placed;
    if (m_bSame)
    {
        // The grid holds the boxes of the frame before, where they stood then.
        if (index == 0)
            m_Shift += m_FrameShift;
        placed = PlacedBefore(index);
        m_nNextBefore = index + 1;
    }
    else
    {
        GridTruncate(index);
        placed = PlaceAfresh(asked);
        m_GridBoxes.push_back(Moved(placed.box, -m_Shift));
        GridAdd(static_cast<int>(index));
        m_Gone.CoverUnder(placed.box);
    }
    m_Requests.push_back(asked);
    m_Boxes.push_back(placed.box);
    m_Looked.push_back(placed.looked);
    m_Free.push_back(placed.free);
    m_Lines.push_back(line);
    return placed.box;
}

CLabelLayout::SPlaced CLabelLayout::Search(const recti& box, const SLabelLine& line, int reach)
{
    recti looked = box;
    if (!TouchedBox(box) && !MeetsKeptOff(box))
        return {box, looked, true};
    vector2df along(static_cast<float>(line.to.X - line.from.X),
                    static_cast<float>(line.to.Y - line.from.Y));
    const float length = along.getLength();
    if (length <= 0.0f)
        return {box, looked, false};
    along /= length;
    // Across the line, on the side the dimension stands off its points (either side when it
    // names none).
    vector2df across = line.outward - along * line.outward.dotProduct(along);
    if (across.getLength() < 1e-3f)
        across = vector2df(-along.Y, along.X);
    across.normalize();
    const float width = static_cast<float>(box.getWidth());
    const float height = static_cast<float>(box.getHeight());
    const float row = std::fabs(across.X) * (width + kGapX) + std::fabs(across.Y) * (height + kGapY);
    const float boxLength = std::fabs(along.X) * width + std::fabs(along.Y) * height;
    const int near = std::min(reach, static_cast<int>(std::ceil(length / 2 + boxLength)));

    // The places are tried nearest first; of two as near, the one further along the line, and
    // beyond the line's bounds the row nearer the line. Each walk goes one way along one row;
    // a walk stops short of a place found already that would come first.
    const auto walkOf = [&](int rowIndex, int way, int first, int last)
    {
        return SWalk{along, across * (row * static_cast<float>(rowIndex)), first, way, last};
    };
    // The nearest free place of the walks, which come in the order in which places as near
    // are preferred: a walk stops short of what an earlier one found.
    const auto nearest = [&](auto& walks) -> const SWalk*
    {
        const SWalk* found = nullptr;
        for (SWalk& walk : walks)
        {
            if (found)
                walk.last = walk.way * (std::abs(found->shift) - 1);
            const int start = walk.shift;
            const bool free = Advance(walk, box);
            // The walk's places lie between its first and its last: a place moves one way
            // along the walk, so their bounds are those of the two ends.
            for (const int at : {start, walk.shift})
            {
                const recti tried = Moved(box, walk.Move(at));
                looked.addInternalPoint(tried.UpperLeftCorner);
                looked.addInternalPoint(tried.LowerRightCorner);
            }
            if (free)
                found = &walk;
        }
        return found;
    };
    // Within the line's bounds: each row in turn, its own row first.
    for (int rowIndex = 0; rowIndex <= kRowsOut; ++rowIndex)
    {
        std::array<SWalk, 2> walks = {walkOf(rowIndex, 1, rowIndex > 0 ? 0 : 1, near),
                                    walkOf(rowIndex, -1, -1, -near)};
        if (const SWalk* found = nearest(walks))
            return {Moved(box, found->Move(found->shift)), looked, true};
    }
    // Further along: every row, nearest first, then by row, then the way along.
    std::array<SWalk, 2 * (kRowsOut + 1)> walks;
    for (int rowIndex = 0; rowIndex <= kRowsOut; ++rowIndex)
    {
        walks[2 * rowIndex] = walkOf(rowIndex, 1, near + 1, reach);
        walks[2 * rowIndex + 1] = walkOf(rowIndex, -1, -(near + 1), -reach);
    }
    if (const SWalk* found = nearest(walks))
        return {Moved(box, found->Move(found->shift)), looked, true};
    return {box, looked, false};
}
