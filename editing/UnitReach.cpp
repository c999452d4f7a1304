#include "UnitReach.h"

#include "model/Unit.h"
#include "tiles/Tile.h"

namespace
{
// Boxes are widened by this much (drawing units): a line along a box's face, where rounding may
// put a triangle a hair outside the box, still counts as meeting it.
const irr::f32 kSlack = 0.5f;

struct SBox
{
    irr::core::aabbox3df box;
    bool empty = true;

    void Add(const irr::scene::ISceneNode& node)
    {
        const irr::core::aabbox3df world = node.getTransformedBoundingBox();
        if (empty)
            box = world;
        else
            box.addInternalBox(world);
        empty = false;
    }
    void AddSubtree(const irr::scene::ISceneNode& node)
    {
        Add(node);
        for (const irr::scene::ISceneNode* child : node.getChildren())
            AddSubtree(*child);
    }
};
} // namespace

bool UnitMayMeet(CUnit& unit, const std::vector<irr::core::line3df>& lines)
{
    irr::scene::ISceneNode* group = unit.GetGroupNode();
    if (!group || (unit.IsAccessory() && unit.GetPickTiles().IsEmpty()))
        return true;
    SBox parts;
    parts.AddSubtree(*group);
    for (POSITION pos = unit.GetPickTiles().GetHeadPosition(); pos;)
        if (CTile* tile = static_cast<CTile*>(unit.GetPickTiles().GetNext(pos)))
        {
            // The accessory's selector places its pick tiles so before it takes their triangles.
            tile->updateAbsolutePosition();
            parts.Add(*tile);
        }
    parts.box.MinEdge -= irr::core::vector3df(kSlack, kSlack, kSlack);
    parts.box.MaxEdge += irr::core::vector3df(kSlack, kSlack, kSlack);
    for (const irr::core::line3df& line : lines)
        if (line.start == line.end ? parts.box.isPointInside(line.start)
                                   : parts.box.intersectsWithLine(line))
            return true;
    return false;
}
