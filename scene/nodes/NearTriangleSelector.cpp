/*
 * Answers triangle queries by asking only those selectors whose stored world box the query's box
 * or line reaches. Adding a selector breaks it down into single members and boxes each one; every
 * query then goes through one shared loop, which first boxes again the members that may have
 * moved, then asks the accepted ones in order and appends their triangles to the caller's array.
 * That loop also records which node filled which stretch of the array, and the node lookup reads
 * this record, so it speaks only of the latest query. Queries are const yet update boxes, totals
 * and a shared scratch buffer, so two of them must not run at once on one object.
 */
#include "nodes/NearTriangleSelector.h"

#include "tiles/Tile.h"

#include <algorithm>
#include <cstring>

namespace
{
// Boxes are widened by this much (drawing units) so that a hit on a box's very face, where
// rounding may put the triangle a hair outside, is still asked.
const irr::f32 kSlack = 0.01f;

// A single selector lists itself as its only member. One that holds a single other selector fails
// the second test and is taken apart, which is what ends the recursion in AddMembers at the right
// level.
bool IsSingle(irr::scene::ITriangleSelector* selector)
{
    return selector->getSelectorCount() == 1 && selector->getSelector(0) == selector;
}

bool SameMatrix(const irr::core::matrix4& a, const irr::core::matrix4& b)
{
    // Compares bits, not values: 0.0 and -0.0 count as different, which costs one needless boxing
    // and never a missed move.
    return std::memcmp(a.pointer(), b.pointer(), 16 * sizeof(irr::f32)) == 0;
}
} // namespace

CNearTriangleSelector::~CNearTriangleSelector()
{
    removeAllTriangleSelectors();
}

void CNearTriangleSelector::AddMembers(irr::scene::ITriangleSelector* selector)
{
    if (IsSingle(selector))
    {
        tagMember member;
        member.selector = selector;
        // The node of triangle 0 stands for the whole member. With no triangles there is none to
        // ask about, so the node stays null.
        member.node = selector->getTriangleCount() > 0 ? selector->getSceneNodeForTriangle(0)
                                                       : nullptr;
        member.onTile = dynamic_cast<CTile*>(member.node) != nullptr;
        member.moving = IsUnderOnlyMoving(member);
        m_Members.push_back(member);
        Refresh(m_Members.back());
        return;
    }
    for (irr::u32 i = 0; i < selector->getSelectorCount(); ++i)
        if (irr::scene::ITriangleSelector* member = selector->getSelector(i))
            AddMembers(member);
}

void CNearTriangleSelector::addTriangleSelector(irr::scene::ITriangleSelector* toAdd)
{
    if (!toAdd)
        return;
    // Only the selector handed in is grabbed, not the single ones found inside it.
    toAdd->grab();
    tagAdded added;
    added.selector = toAdd;
    // Each added selector owns one unbroken slice of m_Members. Adding one of 3 members and then
    // one of 2 gives slices (0, 3) and (3, 2).
    added.first = m_Members.size();
    AddMembers(toAdd);
    added.count = m_Members.size() - added.first;
    m_Added.push_back(added);
}

bool CNearTriangleSelector::removeTriangleSelector(irr::scene::ITriangleSelector* toRemove)
{
    for (std::size_t i = 0; i < m_Added.size(); ++i)
    {
        if (m_Added[i].selector != toRemove)
            continue;
        // Copied because the entry is erased below while its numbers and pointer are still needed.
        const tagAdded gone = m_Added[i];
        for (std::size_t m = gone.first; m < gone.first + gone.count; ++m)
            m_nTotal -= m_Members[m].count;
        m_Members.erase(m_Members.begin() + static_cast<std::ptrdiff_t>(gone.first),
                        m_Members.begin() + static_cast<std::ptrdiff_t>(gone.first + gone.count));
        m_Added.erase(m_Added.begin() + static_cast<std::ptrdiff_t>(i));
        // After the erase, index i is the entry that followed. In the example of slices (0, 3) and
        // (3, 2), removing the first moves the second to start at 0.
        for (std::size_t j = i; j < m_Added.size(); ++j)
            m_Added[j].first -= gone.count;
        // The runs may name nodes of the removed members, so node lookups give null until the next
        // query.
        m_LastRuns.clear();
        gone.selector->drop();
        return true;
    }
    return false;
}

void CNearTriangleSelector::removeAllTriangleSelectors()
{
    for (const tagAdded& added : m_Added)
        added.selector->drop();
    m_Added.clear();
    m_Members.clear();
    m_LastRuns.clear();
    m_nTotal = 0;
}

bool CNearTriangleSelector::IsUnderOnlyMoving(const tagMember& member) const
{
    // Starts at the member's own node and climbs to the root; with no moving node named, the loop
    // ends at once and the answer is false.
    for (const irr::scene::ISceneNode* up = member.node; up && m_pOnlyMoving; up = up->getParent())
        if (up == m_pOnlyMoving)
            return true;
    return false;
}

void CNearTriangleSelector::SetOnlyMoving(irr::scene::ISceneNode* moving)
{
    if (moving == m_pOnlyMoving)
        return;
    m_pOnlyMoving = moving;
    for (tagMember& member : m_Members)
        member.moving = IsUnderOnlyMoving(member);
    // The promise holds from now on: what moved before it (since the last query) is seen at
    // the next query, which looks at every member once. So does the first query after it
    // ends, whatever the tiles' count says, as the count may have been taken up meanwhile.
    m_bLookAtAll = true;
}

void CNearTriangleSelector::Refresh(tagMember& member) const
{
    // An empty member is never skipped here, since it has no box to trust and may have gained
    // triangles.
    if (member.node && !member.empty &&
        SameMatrix(member.node->getAbsoluteTransformation(), member.placed))
        return;
    // Without a node there is no transformation to compare, so one boxing has to last.
    if (!member.node && !member.empty)
        return;
    const irr::s32 count = member.selector->getTriangleCount();
    // Adds only the difference: a member going from 12 triangles to 10 lowers the total by 2.
    m_nTotal += count - member.count;
    member.count = count;
    member.empty = true;
    if (member.node)
        member.placed = member.node->getAbsoluteTransformation();
    if (count <= 0)
        return;
    if (m_Scratch.size() < static_cast<std::size_t>(count))
        m_Scratch.resize(static_cast<std::size_t>(count));
    irr::s32 written = 0;
    member.selector->getTriangles(m_Scratch.data(), count, written, nullptr);
    for (irr::s32 i = 0; i < written; ++i)
    {
        const irr::core::triangle3df& t = m_Scratch[static_cast<std::size_t>(i)];
        // The first point restarts the box; merely adding it would keep the old placement inside.
        if (member.empty)
            member.box.reset(t.pointA);
        else
            member.box.addInternalPoint(t.pointA);
        member.box.addInternalPoint(t.pointB);
        member.box.addInternalPoint(t.pointC);
        member.empty = false;
    }
    if (!member.empty)
    {
        // A flat floor at height 0 gets a box from -0.01 to 0.01 instead of one without thickness.
        member.box.MinEdge -= irr::core::vector3df(kSlack, kSlack, kSlack);
        member.box.MaxEdge += irr::core::vector3df(kSlack, kSlack, kSlack);
    }
}

// accept decides from a member's box whether it is worth asking, and ask calls the overload of
// getTriangles that fits the query.
template <typename Ask, typename Accept>
void CNearTriangleSelector::Collect(irr::core::triangle3df* triangles, irr::s32 arraySize,
                                    irr::s32& outTriangleCount, const Ask& ask,
                                    const Accept& accept) const
{
    m_LastRuns.clear();
    m_nLastAsked = 0;
    m_nLastLooked = 0;
    const unsigned long generation = CTile::GetPlacementGeneration();
    const bool tilesMoved = generation != m_nSeenGeneration;
    m_nSeenGeneration = generation;
    const bool all = m_bLookAtAll;
    m_bLookAtAll = false;
    irr::s32 written = 0;
    for (tagMember& member : m_Members)
    {
        if (all || (m_pOnlyMoving ? member.moving : tilesMoved || !member.onTile))
        {
            Refresh(member);
            ++m_nLastLooked;
        }
        // A full array skips members but does not end the loop: the tiles' generation is already
        // noted as seen, so a member left unrefreshed here would keep an old box at later queries.
        if (written >= arraySize || member.empty || !accept(member))
            continue;
        irr::s32 count = 0;
        ask(member.selector, triangles + written, arraySize - written, count);
        ++m_nLastAsked;
        if (count <= 0)
            continue;
        written += count;
        // Stores the end of the run, not its start: 5 triangles from one member and 3 from the
        // next give ends 5 and 8.
        m_LastRuns.emplace_back(written, member.node);
    }
    outTriangleCount = written;
}

irr::s32 CNearTriangleSelector::getTriangleCount() const
{
    return m_nTotal;
}

void CNearTriangleSelector::getTriangles(irr::core::triangle3df* triangles, irr::s32 arraySize,
                                         irr::s32& outTriangleCount,
                                         const irr::core::matrix4* transform) const
{
    Collect(
        triangles, arraySize, outTriangleCount,
        [&](irr::scene::ITriangleSelector* s, irr::core::triangle3df* out, irr::s32 size,
            irr::s32& count) { s->getTriangles(out, size, count, transform); },
        [](const tagMember&) { return true; });
}

void CNearTriangleSelector::getTriangles(irr::core::triangle3df* triangles, irr::s32 arraySize,
                                         irr::s32& outTriangleCount,
                                         const irr::core::aabbox3d<irr::f32>& box,
                                         const irr::core::matrix4* transform) const
{
    Collect(
        triangles, arraySize, outTriangleCount,
        [&](irr::scene::ITriangleSelector* s, irr::core::triangle3df* out, irr::s32 size,
            irr::s32& count) { s->getTriangles(out, size, count, box, transform); },
        [&](const tagMember& m) { return transform || m.box.intersectsWithBox(box); });
}

void CNearTriangleSelector::getTriangles(irr::core::triangle3df* triangles, irr::s32 arraySize,
                                         irr::s32& outTriangleCount,
                                         const irr::core::line3d<irr::f32>& line,
                                         const irr::core::matrix4* transform) const
{
    // The box around the whole line is coarser than the line itself, so a slanting line may have
    // members asked that it misses.
    irr::core::aabbox3d<irr::f32> reach(line.start);
    reach.addInternalPoint(line.end);
    Collect(
        triangles, arraySize, outTriangleCount,
        [&](irr::scene::ITriangleSelector* s, irr::core::triangle3df* out, irr::s32 size,
            irr::s32& count) { s->getTriangles(out, size, count, line, transform); },
        [&](const tagMember& m) { return transform || m.box.intersectsWithBox(reach); });
}

irr::scene::ISceneNode* CNearTriangleSelector::getSceneNodeForTriangle(irr::u32 triangleIndex) const
{
    // Finds the first run ending beyond the index. With ends 5 and 8, index 4 falls in the first
    // run, 5 in the second, and 8 in none, which gives null.
    const auto run = std::upper_bound(
        m_LastRuns.begin(), m_LastRuns.end(), static_cast<irr::s32>(triangleIndex),
        [](irr::s32 index, const std::pair<irr::s32, irr::scene::ISceneNode*>& r)
        { return index < r.first; });
    return run == m_LastRuns.end() ? nullptr : run->second;
}

// Counts the selectors as they were added, not the single members they were broken into.
irr::u32 CNearTriangleSelector::getSelectorCount() const
{
    return static_cast<irr::u32>(m_Added.size());
}

irr::scene::ITriangleSelector* CNearTriangleSelector::getSelector(irr::u32 index)
{
    return index < m_Added.size() ? m_Added[index].selector : nullptr;
}

const irr::scene::ITriangleSelector* CNearTriangleSelector::getSelector(irr::u32 index) const
{
    return index < m_Added.size() ? m_Added[index].selector : nullptr;
}
