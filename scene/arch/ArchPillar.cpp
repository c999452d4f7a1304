/*
 * Builds, places, measures and saves a pillar in the 3D scene and keeps its plan outline in step.
 * Placement flows one way: the pillar's setters store the value, move its group node and pass the
 * value on to the outline, which moves its own node in the plan scene. A group node that is null
 * or the scene's root counts as no node of its own, and is then neither moved nor released.
 */
#include "arch/ArchPillar.h"

#include "arch/RoomBounds.h"
#include "nodes/DummyNode.h"
#include "text/ValueText.h"
#include "tiles/Tile.h"
#include "xml/XMLLists.h"

#include <limits>

using irr::core::vector3df;

namespace
{
bool IsSceneRoot(const irr::scene::ISceneNode* node, irr::scene::ISceneManager* manager)
{
    return !node || (manager && node == manager->getRootSceneNode());
}

// The node is detached first, which gives up its parent's reference, while the owner's reference
// keeps it alive until the drop.
void ReleaseGroupNode(CDummyNode* node)
{
    if (!node)
        return;
    node->remove();
    node->drop();
}
} // namespace

void MakePillarFootprint(double width, double depth, CPointArray& footprint)
{
    const float w = static_cast<float>(width);
    const float d = static_cast<float>(depth);
    footprint.RemoveAll();
    footprint.Add(vector3df(0, 0, 0));
    footprint.Add(vector3df(0, 0, w));
    footprint.Add(vector3df(d, 0, w));
    footprint.Add(vector3df(d, 0, 0));
}

CArchPillar::CArchPillar(const CPointArray& footprint, double height,
                         irr::scene::ISceneManager* manager, CViewManager* view,
                         CDummyNode* groupNode, double width, double depth)
    : CWall(footprint, height, manager, view, width, depth), m_pGroupNode(groupNode)
{
    m_bPillar = true;
}

CArchPillar::~CArchPillar()
{
    // The tiles were swept under the group node, so they are cleared while that node still exists.
    Clear(true);
    if (HasOwnGroupNode())
        ReleaseGroupNode(m_pGroupNode);
}

bool CArchPillar::HasOwnGroupNode() const
{
    return !IsSceneRoot(m_pGroupNode, m_pSceneManager);
}

void CArchPillar::BuildTiles()
{
    SweepTiles(m_pGroupNode);
    for (int side : {2, 4})
    {
        if (CTile* face = GetTile(side))
        {
            // The face mode is set before the mesh is built again, so that the new mesh is made
            // with it.
            face->SetFaceMode(ETileFaces::kPolygonFront);
            face->BuildMeshWithInset();
        }
    }
}

// The position is stored and passed to the outline even when there is no own group node to move.
void CArchPillar::SetPosition(const vector3df& position)
{
    m_Position = position;
    if (HasOwnGroupNode())
        m_pGroupNode->setPosition(position);
    if (m_pPillar2D)
        m_pPillar2D->SetPosition(position);
}

void CArchPillar::SetRotation(const vector3df& degrees)
{
    m_Rotation = degrees;
    if (HasOwnGroupNode())
        m_pGroupNode->setRotation(degrees);
    if (m_pPillar2D)
        m_pPillar2D->SetRotation(degrees);
}

// With no group node or fewer than four points, closest is left untouched.
float CArchPillar::GetDistance(const vector3df& point, vector3df* closest) const
{
    if (!m_pGroupNode || m_Points.GetSize() < 4)
        return std::numeric_limits<float>::max();
    // Irrlicht otherwise refreshes absolute transformations as the scene is animated, so a pillar
    // just moved would be measured at its old place.
    m_pGroupNode->updateAbsolutePosition();
    return DistanceToLongSides(m_Points, m_pGroupNode->getAbsoluteTransformation(), point,
                               closest);
}

// A pillar without tiles gives an empty selector, not null.
irr::scene::ITriangleSelector* CArchPillar::CreateTriangleSelector()
{
    if (!m_pSceneManager)
        return nullptr;
    irr::scene::IMetaTriangleSelector* meta = m_pSceneManager->createMetaTriangleSelector();
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
    {
        if (CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos)))
            AddPickFace(meta, tile);
    }
    return meta;
}

// The outline is tested first, so a null node never matches a missing outline.
bool CArchPillar::IsOwnPlanNode(const irr::scene::ISceneNode* node) const
{
    return m_pPillar2D && static_cast<const irr::scene::ISceneNode*>(m_pPillar2D) == node;
}

void CArchPillar::WriteXML(CXMLDataList* list)
{
    // Half the stored points are written: eight in m_Points give the four of the footprint.
    CXMLItem* item = AddOutlineElement(list, L"Pillar", m_Points, m_Points.GetSize() / 2, m_dHeight);
    if (!item)
        return;
    item->SetAttribute(L"Depth", FormatArchLength(m_dDepth));
    item->SetAttribute(L"Width", FormatArchLength(m_dWidth));
    if (HasOwnGroupNode())
    {
        // Placement is read from the node, not from m_Position and m_Rotation; only the position
        // is bounded. Without an own node both attributes are left out.
        item->SetAttribute(L"Position", VectorToString(3, BoundedRoomPoint(m_pGroupNode->getPosition())));
        item->SetAttribute(L"Rotation", VectorToString(3, m_pGroupNode->getRotation()));
    }
    WriteMaterialAttributes(item);
}

// --- CArchPillar2D ---------------------------------------------------------------------------

CArchPillar2D::CArchPillar2D(const CPointArray& footprint, double height, CDummyNode* groupNode,
                             irr::scene::ISceneManager* planManager, CViewManager* view,
                             CPolygonFills* fills, double width, double depth)
    : CWall2D(footprint, height,
              groupNode ? static_cast<irr::scene::ISceneNode*>(groupNode)
                        : (planManager ? planManager->getRootSceneNode() : nullptr),
              planManager, view, fills, width, depth, false),
      m_pGroupNode(groupNode), m_pPlanManager(planManager)
{
    m_bPillar = true;
}

CArchPillar2D::~CArchPillar2D()
{
    // The outline leaves its group node before the node goes.
    ClearEntities();
    if (!IsRoot())
        ReleaseGroupNode(m_pGroupNode);
}

bool CArchPillar2D::IsRoot() const
{
    return IsSceneRoot(m_pGroupNode, m_pPlanManager);
}

// The stored position keeps its height while the node stays on the plan's plane: (100, 30, 50)
// puts the node at (100, 0, 50).
void CArchPillar2D::SetPosition(const vector3df& position)
{
    m_Position = position;
    if (!IsRoot())
        m_pGroupNode->setPosition(vector3df(position.X, 0, position.Z));
}

void CArchPillar2D::SetRotation(const vector3df& degrees)
{
    m_Rotation = degrees;
    if (!IsRoot())
        m_pGroupNode->setRotation(degrees);
}

CDummyNode* CArchPillar2D::GetGroupNode() const
{
    return IsRoot() ? nullptr : m_pGroupNode;
}
