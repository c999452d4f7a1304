#include "tools/ToolSupport.h"

#include "tiles/Tile.h"
#include "tiles/WatchedMeshNode.h"
#include "ui/Cursor.h"
#include "units/OrnelUnit.h"
#include "units/TypedText.h"
#include "view/ViewManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

tagModeEngine GetModeEngine(const CViewManager* view)
{
    if (!view)
        return {};
    if (view->m_DisplayMode == EViewMode::kPlan)
        return {view->m_p2DDevice, view->m_p2DSceneManager, view->m_p2DDriver};
    return {view->m_p3DDevice, view->m_p3DSceneManager, view->m_p3DDriver};
}

bool GetPickRay(const CViewManager* view, int x, int y, irr::core::line3df& ray)
{
    const tagModeEngine engine = GetModeEngine(view);
    irr::scene::ICameraSceneNode* camera =
        engine.scene ? engine.scene->getActiveCamera() : nullptr;
    if (!camera)
        return false;
    // The ground point's conversion first brings the camera's matrices up to date with where
    // it was last put (a camera step before any frame).
    irr::core::vector3df unused;
    view->GetGroundPoint(irr::core::vector3df(0, 1, 0), x, y, unused);
    ray = engine.scene->getSceneCollisionManager()->getRayFromScreenCoordinates(
        irr::core::position2di(x, y), camera);
    return true;
}

namespace
{
// Whether the node leaves out the faces turned away from the viewer: every material of it does.
bool CullsBackFaces(irr::scene::ISceneNode* node)
{
    if (!node || node->getMaterialCount() == 0)
        return false;
    for (irr::u32 i = 0; i < node->getMaterialCount(); ++i)
        if (!node->getMaterial(i).BackfaceCulling)
            return false;
    return true;
}
} // namespace

bool FirstDrawnHit(irr::scene::ISceneCollisionManager* collision,
                   irr::scene::ITriangleSelector* selector, const irr::core::line3df& ray,
                   irr::core::vector3df& hit)
{
    if (!collision || !selector)
        return false;
    const irr::core::vector3df look = ray.getVector();
    const float length = static_cast<float>(look.getLength());
    const irr::core::vector3df along = irr::core::vector3df(look).normalize();
    // Past a face looked through, the search goes on a little beyond it; a few faces at most
    // lie between the eye and what it sees.
    const float beyond = static_cast<float>(DrawingLength(L"0.1mm"));
    irr::core::line3df rest = ray;
    for (int faces = 0; faces < 16; ++faces)
    {
        irr::core::triangle3df triangle;
        irr::scene::ISceneNode* node = nullptr;
        if (!collision->getCollisionPoint(rest, selector, hit, triangle, node))
            return false;
        if (triangle.isFrontFacing(look) || !CullsBackFaces(node))
            return true;
        rest.start = hit + along * beyond;
        if (rest.start.getDistanceFrom(ray.start) >= length)
            return false;
    }
    return false;
}

namespace
{
// A buffer a node draws its triangles from, and whether the faces turned away are left out.
struct SDrawnBuffer
{
    const irr::scene::IMeshBuffer* buffer;
    bool culled;
};

// Whether the mesh node culls the back faces of its buffer. A watched node's material is read
// without asking for it writable: that would tell its unit of a change, and the unit would
// collect its parts again after every pick.
bool CullsBackFaces(irr::scene::IMeshSceneNode& node, irr::u32 index)
{
    if (auto* watched = dynamic_cast<CWatchedMeshNode*>(&node))
    {
        const irr::video::SMaterial* material = watched->ReadMaterial(index);
        return material && material->BackfaceCulling;
    }
    return index < node.getMaterialCount() && node.getMaterial(index).BackfaceCulling;
}

// A tile's own buffer, a mesh node's mesh's buffers (each with the node's material), their
// materials read as the unit's batches read them.
std::vector<SDrawnBuffer> DrawnBuffers(irr::scene::ISceneNode* node)
{
    std::vector<SDrawnBuffer> buffers;
    if (auto* tile = dynamic_cast<CTile*>(node))
        buffers.push_back({&tile->GetMeshBuffer(), tile->GetMeshBuffer().Material.BackfaceCulling});
    else if (auto* meshNode = dynamic_cast<irr::scene::IMeshSceneNode*>(node))
        if (irr::scene::IMesh* mesh = meshNode->getMesh())
            for (irr::u32 i = 0; i < mesh->getMeshBufferCount(); ++i)
                buffers.push_back({mesh->getMeshBuffer(i), CullsBackFaces(*meshNode, i)});
    return buffers;
}

// The nearest meeting of the ray with the buffer's triangles placed by world, as its distance
// from the ray's start; nearest is kept when no triangle is nearer. A face the view does not
// draw (turned away, culled) is not met: what is seen through it counts instead.
void MeetBuffer(const SDrawnBuffer& drawn, const irr::core::matrix4& world,
                const irr::core::line3df& ray, float& nearest, irr::core::vector3df& hit)
{
    const irr::scene::IMeshBuffer& buffer = *drawn.buffer;
    const irr::u32 count = buffer.getIndexCount();
    auto index = [&](irr::u32 i) -> irr::u32
    {
        if (buffer.getIndexType() == irr::video::EIT_32BIT)
            return reinterpret_cast<const irr::u32*>(buffer.getIndices())[i];
        return buffer.getIndices()[i];
    };
    const irr::core::vector3df look = ray.getVector();
    for (irr::u32 i = 0; i + 2 < count; i += 3)
    {
        irr::core::triangle3df triangle(buffer.getPosition(index(i)),
                                        buffer.getPosition(index(i + 1)),
                                        buffer.getPosition(index(i + 2)));
        world.transformVect(triangle.pointA);
        world.transformVect(triangle.pointB);
        world.transformVect(triangle.pointC);
        if (drawn.culled && !triangle.isFrontFacing(look))
            continue;
        irr::core::vector3df point;
        if (!triangle.getIntersectionWithLimitedLine(ray, point))
            continue;
        const float distance = static_cast<float>(point.getDistanceFrom(ray.start));
        if (distance < nearest)
        {
            nearest = distance;
            hit = point;
        }
    }
}

void MeetSubtree(irr::scene::ISceneNode* node, const irr::core::line3df& ray,
                 const std::vector<irr::scene::ISceneNode*>& lookedThrough, float& nearest,
                 irr::core::vector3df& hit)
{
    if (!node->isVisible() &&
        std::find(lookedThrough.begin(), lookedThrough.end(), node) == lookedThrough.end())
        return;
    for (const SDrawnBuffer& drawn : DrawnBuffers(node))
        MeetBuffer(drawn, node->getAbsoluteTransformation(), ray, nearest, hit);
    for (irr::scene::ISceneNode* child : node->getChildren())
        MeetSubtree(child, ray, lookedThrough, nearest, hit);
}
} // namespace

bool FirstHitOnNode(irr::scene::ISceneNode* node, const irr::core::line3df& ray,
                    irr::core::vector3df& hit,
                    const std::vector<irr::scene::ISceneNode*>& lookedThrough)
{
    if (!node)
        return false;
    float nearest = std::numeric_limits<float>::max();
    MeetSubtree(node, ray, lookedThrough, nearest, hit);
    return nearest < std::numeric_limits<float>::max();
}

double DrawingLength(const wchar_t* text)
{
    return COrnelUnit(CString(text)).GetDrawingValue();
}

double KeyedLength(const CString& keyed)
{
    double drawingUnits = 0.0;
    return ParseLengthText(keyed, drawingUnits) ? drawingUnits : 0.0;
}

bool SamePoint(const irr::core::vector3df& a, const irr::core::vector3df& b)
{
    const double tolerance = 0.000001;
    return std::fabs(a.X - b.X) <= tolerance && std::fabs(a.Y - b.Y) <= tolerance &&
           std::fabs(a.Z - b.Z) <= tolerance;
}

EToolResult ZoomByWheel(CViewManager* view, int delta)
{
    if (!view)
        return EToolResult::kNothing;
    SetCursor(nullptr);
    view->Zoom(static_cast<double>(delta / 12));
    return EToolResult::kGoOn;
}
