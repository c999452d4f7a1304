#include "tools/LayeredHits.h"

#include "nodes/LoadSoon.h"
#include "nodes/PlanGroupBoxes.h"
#include "nodes/PlanGroupNode.h"

#include <cfloat>
#include <cmath>

using irr::core::aabbox3df;
using irr::core::line3df;
using irr::core::matrix4;
using irr::core::vector3df;
using irr::scene::ISceneNode;

struct CLayeredHits::SAsk
{
    line3df ray;
    float bestSq = FLT_MAX;
    ISceneNode* best = nullptr;

    // The nearer hit taken: the ray ends there, so farther boxes are no longer met.
    void Take(ISceneNode* node, float distanceSq, const vector3df& direction)
    {
        bestSq = distanceSq;
        best = node;
        ray.end = ray.start + direction * std::sqrt(distanceSq);
    }
};

namespace
{
// How many nodes ahead of the walk their loads are asked for.
constexpr size_t kLoadAhead = 8;

// The node's children in their order. Each link of the engine's list is a load that waits for
// the one before: the list is followed from both ends at once, two such loads in flight.
std::vector<ISceneNode*> ListChildren(const ISceneNode* node)
{
    const irr::core::list<ISceneNode*>& list = node->getChildren();
    std::vector<ISceneNode*> children(list.size());
    auto front = list.begin();
    auto back = list.getLast();
    for (size_t first = 0, last = children.size(); first < last;)
    {
        children[first++] = *front;
        ++front;
        if (first < last)
        {
            children[--last] = *back;
            --back;
        }
    }
    return children;
}

// The ray in the node's own space; false when its placement cannot be undone (the engine's pick
// then passes over the node and all under it).
bool ToObject(const ISceneNode* node, const line3df& ray, matrix4& toObject, line3df& objectRay)
{
    if (!node->getAbsoluteTransformation().getInverse(toObject))
        return false;
    objectRay = ray;
    toObject.transformVect(objectRay.start);
    toObject.transformVect(objectRay.end);
    return true;
}

// The squared distance to where a ray starting inside the box leaves it (or to the nearest
// face ahead), measured in the box's own space.
float DistanceFromInside(const aabbox3df& box, const line3df& objectRay)
{
    const vector3df dir = (objectRay.end - objectRay.start).normalize();
    const vector3df toMin = (box.MinEdge - objectRay.start) / dir;
    const vector3df toMax = (box.MaxEdge - objectRay.start) / dir;
    const vector3df nearer(irr::core::min_(toMin.X, toMax.X), irr::core::min_(toMin.Y, toMax.Y),
                           irr::core::min_(toMin.Z, toMax.Z));
    const vector3df farther(irr::core::max_(toMin.X, toMax.X), irr::core::max_(toMin.Y, toMax.Y),
                            irr::core::max_(toMin.Z, toMax.Z));
    const float exit = irr::core::min_(farther.X, farther.Y, farther.Z);
    const float entry = irr::core::max_(nearer.X, nearer.Y, nearer.Z);
    return entry > 0 ? entry * entry : exit * exit;
}

// The squared distance to where the ray enters the box from outside, in world space: of the
// faces the ray's start stands before, the one whose plane it meets nearest to the box's border
// (nearer than bestSq); false when none.
bool DistanceFromOutside(const ISceneNode* node, const aabbox3df& box, const matrix4& toObject,
                         const line3df& ray, const vector3df& direction, float bestSq,
                         float& distanceSq)
{
    aabbox3df worldBox(box);
    node->getAbsoluteTransformation().transformBoxEx(worldBox);
    vector3df corners[8];
    worldBox.getEdges(corners);
    // Opposite faces in pairs: front, back, left, right, top, bottom.
    static const int kFaces[6][3] = {{0, 1, 5}, {6, 7, 3}, {2, 3, 1},
                                     {4, 5, 7}, {1, 3, 7}, {2, 0, 4}};
    float bestBorder = FLT_MAX;
    for (int face = 0; face < 6; ++face)
    {
        const irr::core::plane3df plane(corners[kFaces[face][0]], corners[kFaces[face][1]],
                                        corners[kFaces[face][2]]);
        if (plane.classifyPointRelation(ray.start) != irr::core::ISREL3D_FRONT)
            continue;
        vector3df at;
        if (plane.getIntersectionWithLine(ray.start, direction, at))
        {
            const float toAt = ray.start.getDistanceFromSQ(at);
            if (toAt < bestSq)
            {
                toObject.transformVect(at);
                // Exact tests on the face fail by rounding: the point nearest the border wins.
                const float border = irr::core::max_(
                    irr::core::min_(irr::core::abs_(box.MinEdge.X - at.X),
                                    irr::core::abs_(box.MaxEdge.X - at.X)),
                    irr::core::min_(irr::core::abs_(box.MinEdge.Y - at.Y),
                                    irr::core::abs_(box.MaxEdge.Y - at.Y)),
                    irr::core::min_(irr::core::abs_(box.MinEdge.Z - at.Z),
                                    irr::core::abs_(box.MaxEdge.Z - at.Z)));
                if (border < bestBorder)
                {
                    bestBorder = border;
                    distanceSq = toAt;
                }
            }
        }
        // A ray that may enter through a face cannot enter through the opposite one.
        if ((face & 1) == 0)
            ++face;
    }
    return bestBorder < FLT_MAX;
}
} // namespace

CLayeredHits::CLayeredHits(ISceneNode* root, const line3df& ray) : m_Ray(ray)
{
    m_Kept.push_back({root, false, {}});
    // Taken before the root's entry is written to: keeping the children adds entries.
    std::vector<size_t> below = KeepChildren(root);
    m_Kept.front().below = std::move(below);
}

std::vector<size_t> CLayeredHits::KeepChildren(ISceneNode* node)
{
    // The plan groups the ray misses are passed over from their boxes alone, without a load of
    // their nodes; under the plan's holder the groups near the ray are found without reading
    // its list. The others (a plan hangs a few more on the root) are asked for a few turns
    // ahead of their own: their loads overlap instead of each waiting for the one before.
    std::vector<ISceneNode*> children;
    if (!CPlanGroupBoxes::SiftKnown(node, m_Ray, children))
    {
        children = ListChildren(node);
        CPlanGroupBoxes::Sift(node, m_Ray, children);
    }
    std::vector<size_t> below;
    for (size_t i = 0; i < children.size(); ++i)
    {
        if (i + kLoadAhead < children.size())
            LoadSoon(children[i + kLoadAhead]);
        size_t index = 0;
        if (Keep(children[i], index))
            below.push_back(index);
    }
    return below;
}

bool CLayeredHits::Keep(ISceneNode* node, size_t& index)
{
    matrix4 toObject;
    line3df objectRay;
    if (!node->isVisible() || !ToObject(node, m_Ray, toObject, objectRay))
        return false;
    const aabbox3df& box = node->getBoundingBox();
    const bool met = box.isPointInside(objectRay.start) || box.intersectsWithLine(objectRay);
    std::vector<size_t> below;
    if (MayMeetBelow(node))
        below = KeepChildren(node);
    if (!met && below.empty())
        return false;
    index = m_Kept.size();
    m_Kept.push_back({node, met, std::move(below)});
    return true;
}

bool CLayeredHits::MayMeetBelow(ISceneNode* node) const
{
    if (node->getChildren().empty())
        return false;
    auto* group = dynamic_cast<CPlanGroupNode*>(node);
    if (!group)
        return true;
    const aabbox3df& box = group->GetSubtreeBox();
    return box.isPointInside(m_Ray.start) || box.intersectsWithLine(m_Ray);
}

ISceneNode* CLayeredHits::Nearest() const
{
    SAsk ask{m_Ray};
    Visit(0, ask);
    return ask.best;
}

void CLayeredHits::Visit(size_t index, SAsk& ask) const
{
    // The engine takes the direction afresh for each node's children, from the ray as it is.
    const vector3df direction = ask.ray.getVector().normalize();
    for (size_t k : m_Kept[index].below)
    {
        const SKept& kept = m_Kept[k];
        ISceneNode* node = kept.node;
        matrix4 toObject;
        line3df objectRay;
        if (!node->isVisible() || !ToObject(node, ask.ray, toObject, objectRay))
            continue;
        if (kept.met)
        {
            const aabbox3df& box = node->getBoundingBox();
            float distanceSq = 0;
            if (box.isPointInside(objectRay.start))
            {
                distanceSq = DistanceFromInside(box, objectRay);
                if (distanceSq < ask.bestSq)
                    ask.Take(node, distanceSq, direction);
            }
            else if (box.intersectsWithLine(objectRay) &&
                     DistanceFromOutside(node, box, toObject, ask.ray, direction, ask.bestSq,
                                         distanceSq))
                ask.Take(node, distanceSq, direction);
        }
        Visit(k, ask);
    }
}
