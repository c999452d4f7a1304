// The label boxes the dimensions of the plan have placed in the current frame, and the outlines
// no label may cover (the doors' swings), so that a later label can step aside instead of
// covering them.
//
// A frame asks for its labels in the order it draws them. While a frame asks for the same
// labels as the frame before (the same boxes, lines and outlines kept off, all moved by one
// shift of the whole view), each takes the place it took then, moved the same. From the first
// label that differs on, a label asked for as before keeps its place unless the boxes placed
// before it changed where they could move it: a box gone (a label gone, or moved away) in the
// stretch of screen its place was found in then (the places tried, from the box itself to the
// place taken), or a box come (a label come, or moved there) over the place it took. A box
// come elsewhere only takes a place that was taken already, so a label that found no free
// place finds none again; a box gone that lies wholly under a box placed since frees nothing. Its place depends on the boxes there alone, so it stays where a
// layout worked out afresh puts it; one turned unit re-places its own labels and those they
// crowd, not the plan's thousands after them. A label's free place is found through a grid of
// the boxes taken, jumping past each box met, so its cost does not grow with the number of
// labels in the plan.
#pragma once

#include "archive/EngineHeaders.h"
#include "plan/IndicesByKey.h"

#include <array>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

// A dimension line on the screen: from one end to the other, and the side the dimension stands
// off its measured points (any length; only its side counts).
struct SLabelLine
{
    irr::core::position2di from;
    irr::core::position2di to;
    irr::core::vector2df outward;
};

class CLabelLayout
{
public:
    // Begins the labels of a frame (the same frame number again changes nothing).
    void StartFrame(unsigned frame);
    // Keeps the labels placed after it in this frame off the closed outline (screen points):
    // off its lines and out of its inside.
    void KeepOff(std::vector<irr::core::position2di> outline);

    // Takes the box (centred on the middle of its line) where it keeps a few pixels off every
    // box taken so far and every outline kept off. Where the box itself does not, it goes to
    // the first free place of, in turn:
    //   1. its line, moved along it either way, the nearest first, as long as the box still
    //      reaches over the line's span or stands beside it (its middle at most half the line
    //      plus the box's length from the line's middle);
    //   2. the same on a second row, then on a third, each one box further out (across the
    //      line, on the side the dimension stands off its points);
    //   3. any of these rows, further along, the nearest first, up to reach pixels either way.
    // With no free place the box stays where it was. The result is taken.
    irr::core::recti Place(const irr::core::recti& box, const SLabelLine& line, int reach);

    // The boxes taken in the current frame, in the order they were placed, and their lines.
    const std::vector<irr::core::recti>& GetBoxes() const { return m_Boxes; }
    const std::vector<SLabelLine>& GetLines() const { return m_Lines; }
    // The outlines kept off in the current frame.
    const std::vector<std::vector<irr::core::position2di>>& GetKeptOff() const { return m_KeptOff; }
    // How many labels had their place worked out (not taken over from the frame before) since
    // the layout was made: what a frame that changed nothing adds is zero.
    std::size_t GetSearchCount() const { return m_nSearches; }

    // What the labels of the current frame asked for, in their order: the box centred on its
    // line, the line and the reach.
    struct SRequest
    {
        irr::core::recti box;
        SLabelLine line;
        int reach;
    };
    const std::vector<SRequest>& GetRequests() const { return m_Requests; }
    // A key of what a label asks, its places moved back by shift: asks alike give one key (a
    // key shared by others is told apart by comparing the asks).
    static std::uint64_t AskKey(const SRequest& asked, irr::core::position2di shift);

private:
    // A place tried along a label's line: its shift along the line, its row out from it, and
    // the way it goes (+1, -1).
    struct SWalk;

    // Where a label went: its box, the bounds of every place tried (the box itself among
    // them), and whether the box keeps off every box and outline before it (false when no
    // place was free and it stayed where it was asked).
    struct SPlaced
    {
        irr::core::recti box;
        irr::core::recti looked;
        bool free = true;
    };
    // Boxes come or gone since the frame before, their bounds, and the boxes (grown by the
    // gaps) over each strip of grid cells across the screen and down it: a label looks along
    // a strip or two of one of them, not through every change of a crowded plan.
    struct SChangedBoxes
    {
        std::vector<irr::core::recti> boxes;
        irr::core::recti bounds;
        std::unordered_map<int, std::vector<std::uint32_t>> across;
        std::unordered_map<int, std::vector<std::uint32_t>> down;
        void Add(const irr::core::recti& box);
        // Forgets the boxes; the strips keep their room for the next frame's (a frame after a
        // change notes its boxes without an allocation per box).
        void Clear();
        // Whether one of the boxes keeps less than the gaps off the area.
        bool Meet(const irr::core::recti& area) const;
        // Leaves out of Meet the boxes lying wholly inside the box.
        void CoverUnder(const irr::core::recti& box);
        // Whether each box is left out (a gone box under a box placed since frees nothing:
        // a place that touches it touches the box over it).
        std::vector<bool> covered;
    };

    // Works the label's place out from the boxes in the grid and the outlines kept off.
    SPlaced Search(const irr::core::recti& box, const SLabelLine& line, int reach);
    // Starts comparing the frame's labels with the frame before's, at its first label.
    void StartMatching(const SRequest& first);
    // The index of the frame before's label that asked what this one asks, after those matched
    // already (the labels skipped count as gone), or kNone.
    std::size_t MatchBefore(const SRequest& asked);
    // Whether the label placed as `before` in the frame before would be placed elsewhere now:
    // a box gone from where it looked, or a box come over the place it found free.
    bool MovedByChanges(const SPlaced& before) const;
    // The place of a label after the first that differs: taken over when it still holds, else
    // worked out and its change noted.
    SPlaced PlaceAfresh(const SRequest& asked);
    // The frame before's label of the index, moved as the view moved since.
    SPlaced PlacedBefore(std::size_t index) const;
    // True when the label (its shift from the frame before) asks for what the label of the same
    // index asked then.
    bool SameAsBefore(const SRequest& asked, std::size_t index) const;
    bool SameOutlinesAsBefore() const;
    // Points to the first box of the grid (screen place minus m_Shift) the box touches, or
    // nullptr; and the same for the outlines kept off.
    const irr::core::recti* TouchedBox(const irr::core::recti& box) const;
    bool MeetsKeptOff(const irr::core::recti& box) const;
    // Notes a box gone from the frame before, left out at once when a box of the grid covers it.
    void NoteGone(const irr::core::recti& box);
    // The first shift past every box the walk's place touches, or its place itself when free.
    bool Advance(SWalk& walk, const irr::core::recti& box);

    // The grid of the boxes taken, in screen places minus m_Shift (the view's shift since the
    // grid's first box): each cell holds the indices of the boxes over it, rising.
    void GridAdd(int index);
    // Forgets the boxes of the grid from the index on.
    void GridTruncate(std::size_t count);
    static std::int64_t CellKey(int x, int y);
    std::unordered_map<std::int64_t, std::vector<int>> m_Cells;
    std::vector<irr::core::recti> m_GridBoxes;
    // What the walks along a line across or down the screen found taken, so that a later walk
    // over the same stretch jumps it at once (labels of one line crowd the same stretches):
    // for each band (the axis moved along, the box's place across it and its length along it),
    // the places of the box's low side, in grid places, at which it touches a box or an
    // outline, as stretches from their first to their last. Forgotten with any box of the grid.
    using SBandKey = std::array<int, 4>;
    std::map<SBandKey, std::map<int, int>> m_TakenStretches;
    irr::core::position2di m_Shift{0, 0};

    std::vector<irr::core::recti> m_Boxes;
    // The bounds of the places each label tried (SPlaced::looked), and whether it found a free
    // place, in the order placed.
    std::vector<irr::core::recti> m_Looked;
    std::vector<bool> m_Free;
    std::vector<SLabelLine> m_Lines;
    std::vector<SRequest> m_Requests;
    std::vector<std::vector<irr::core::position2di>> m_KeptOff;
    // The boxes kept off grown by the gaps: most places tried lie outside every one of them.
    std::vector<irr::core::recti> m_KeptOffBounds;
    // The frame before: what it asked, what it placed, what it kept off.
    std::vector<SRequest> m_LastRequests;
    std::vector<irr::core::recti> m_LastBoxes;
    std::vector<irr::core::recti> m_LastLooked;
    std::vector<bool> m_LastFree;
    std::vector<std::vector<irr::core::position2di>> m_LastKeptOff;
    // Whether this frame still asks what the frame before asked, and by what shift of the view.
    bool m_bSame = true;
    // After the first label that differs: whether places may still be taken over (the same
    // outlines kept off), the frame before's first label not matched yet, the
    // boxes come and gone so far, and the frame before's labels by their asks (made when
    // first needed).
    static constexpr std::size_t kNone = ~std::size_t{0};
    bool m_bTakeOver = false;
    std::size_t m_nNextBefore = 0;
    SChangedBoxes m_Came;
    SChangedBoxes m_Gone;
    CIndicesByKey m_AskedBefore;
    bool m_bAskedBeforeFiled = false;
    irr::core::position2di m_FrameShift{0, 0};
    std::size_t m_nSearches = 0;
    unsigned m_nFrame = ~0u;
};
