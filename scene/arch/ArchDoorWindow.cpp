#include "arch/ArchDoorWindow.h"

#include "arch/RoomBounds.h"
#include "archive/ArchiveFileSystem.h"
#include "archive/PictureNames.h"
#include "plan/Circle.h"
#include "plan/Dim.h"
#include "plan/PlanLabel.h"
#include "plan/Polygon.h"
#include "text/NumberText.h"
#include "tiles/Tile.h"
#include "units/OrnelUnit.h"
#include "view/ViewManager.h"
#include "xml/XMLItem.h"

#include <cwchar>

using irr::core::vector3df;

namespace
{
// True when the folder is the block folder, as written or under the data folder's own path.
bool IsBlockFolder(const CString& folder)
{
    const int length = static_cast<int>(std::wcslen(kOpeningBlockFolder));
    const int before = folder.GetLength() - length;
    return before >= 0 && folder.Right(length).CompareNoCase(kOpeningBlockFolder) == 0 &&
           (before == 0 || folder[before - 1] == L'/');
}
} // namespace

CString OpeningTextureOf(const CString& block)
{
    return OpeningFacePicture(block);
}

void OpeningCorners(const irr::core::matrix4& turn, const vector3df& origin, float before,
                    float beyond, float along, CPointArray& points)
{
    for (vector3df p : {vector3df(before, 0, 0), vector3df(before, 0, along),
                        vector3df(beyond, 0, along), vector3df(beyond, 0, 0)})
    {
        turn.rotateVect(p);
        points.Add(p + origin);
    }
}

CString OpeningBlockOf(const CString& texture)
{
    CString path = texture;
    path.Replace(L'\\', L'/');
    const int slash = path.ReverseFind(L'/');
    if (slash < 0 || !IsBlockFolder(path.Left(slash)))
        return CString();
    const CString file = path.Mid(slash + 1);
    const int dot = file.ReverseFind(L'.');
    return dot < 0 ? file : file.Left(dot);
}

IMPLEMENT_DYNAMIC(CArchDoorWindow, CWall)

CArchDoorWindow::CArchDoorWindow(const CPointArray& footprint, double height,
                                 irr::scene::ISceneManager* manager, CViewManager* view,
                                 double width, double depth)
    : CWall(footprint, height, manager, view, width, depth)
{
}

void CArchDoorWindow::BuildTiles()
{
    SweepTiles(nullptr);
    TurnSecondFaceInward();
    // The sweep lays a side's picture with the picture's top along the side's bottom edge; an
    // opening's picture shows its model upright (a glazed door's glass above its panel).
    for (int pictured : {2, 4})
    {
        if (CTile* face = GetTile(pictured))
        {
            face->SetFlipV(!face->GetFlipV());
            face->BuildMesh();
        }
    }
    for (int hidden : {1, 3, 5})
    {
        if (CTile* tile = GetTile(hidden))
            tile->setVisible(false);
    }
}

void CArchDoorWindow::SetMaterial(const CString& texturePath, const CString& bumpPath)
{
    if (!KeepAndApplyTexture(texturePath, bumpPath))
        return;
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
    {
        if (CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos)))
        {
            tile->setMaterialType(irr::video::EMT_SOLID);
            tile->getMaterial(0).Shininess = 0.0f;
        }
    }
    // Seen nearly edge-on (a door under a camera looking down on the room), 0.1 in front of
    // the wall is less than the depth buffer tells apart: the room face is drawn pulled towards
    // the eye by the depth slope, so it shows over its wall at every angle. The second face,
    // turned into the box behind the wall's room face, keeps its place.
    if (CTile* face = GetTile(2))
    {
        face->getMaterial(0).PolygonOffsetFactor = 1;
        face->getMaterial(0).PolygonOffsetDirection = irr::video::EPO_FRONT;
    }
}

bool CArchDoorWindow::IsOwnPlanNode(const irr::scene::ISceneNode* node) const
{
    return m_pSymbol && m_pSymbol->IsSymbolNode(node);
}

void CArchDoorWindow::SetVisible(bool visible)
{
    SetTilesVisible(visible);
}

void CArchDoorWindow::WriteItem(CXMLItem* item)
{
    if (!item)
        return;
    WritePointChildren(item, m_Points, m_Points.GetSize());
    item->SetAttribute(L"Height", FormatNumberDecimals(3, BoundedRoomValue(m_dHeight)));
    item->SetAttribute(L"Width", FormatNumberDecimals(3, BoundedRoomValue(m_dWidth)));
    item->SetAttribute(L"Depth", FormatNumberDecimals(3, BoundedRoomValue(m_dDepth)));
    item->SetAttribute(L"Material", m_strTexture);
    item->SetAttribute(L"IsWindow", m_bWindow ? L"1" : L"");
    item->SetAttribute(L"DWName", m_strDWName);
    item->SetAttribute(L"BlockName", m_strBlockName);
    // A door keeps the side its leaf swings to; a window has none.
    const EDoorSide side = m_pSymbol ? m_pSymbol->GetOpeningSide() : EDoorSide::kNone;
    if (!m_bWindow && side != EDoorSide::kNone)
        item->SetAttribute(L"Side", IntToString(DoorSideNumber(side)));
}

// --- CArchDoorWindow2D -----------------------------------------------------------------------

CArchDoorWindow2D::CArchDoorWindow2D(const CPointArray& outline, double height,
                                     irr::scene::ISceneNode* parent,
                                     irr::scene::ISceneManager* manager, CViewManager* view,
                                     CPolygonFills* fills, double width, double depth, bool window)
    : CWall2D(outline, height, parent, manager, view, fills, width, depth, true), m_bWindow(window)
{
    if (CDim* dim = GetOverallDim())
    {
        dim->SetOffset(COrnelUnit(L"20cm").GetDrawingValue());
        dim->SetExtensionStart(depth);
    }
    if (window)
        m_Side = EDoorSide::kNone;
    else
        SetOpeningSide(kNewSymbolSide);
}

CArchDoorWindow2D::~CArchDoorWindow2D()
{
    RemoveNode(m_pArc);
    m_pArc = nullptr;
}

void CArchDoorWindow2D::SetOpeningSide(EDoorSide side)
{
    if (m_bWindow)
        return;
    if (side != EDoorSide::kNone && GetPointCount() >= 4)
    {
        RemoveNode(m_pArc);
        m_pArc = new CCircle(this, SceneManager, m_fWidth, vector3df(0, 0, 0));
        m_pArc->m_LineColor = m_LineColor;
        m_pArc->m_CloseColor = m_LineColor;
        const vector3df corners[4] = {GetPoint(0), GetPoint(1), GetPoint(2), GetPoint(3)};
        ShapeDoorSwing(*m_pArc, side, corners, m_fWidth);
    }
    m_Side = side;
}

void CArchDoorWindow2D::BuildFill(irr::video::SColor color)
{
    RemoveNode(m_pFill);
    m_pFill = nullptr;
    const int n = GetPointCount();
    if (n < 2)
        return;
    CPointArray r;
    for (int i = 0; i < n; ++i)
        r.Add(GetPoint(i));
    const double a =
        m_bWindow ? COrnelUnit(L"3mm").GetDrawingValue() : -COrnelUnit(L"7mm").GetDrawingValue();
    const double b = m_bWindow ? a : -COrnelUnit(L"7mm").GetDrawingValue() * 0.2;
    for (int i = 0; i + 1 < n; ++i)
    {
        const vector3df normal = PerpendicularXZ(UnitVector(GetPoint(i), GetPoint(i + 1)));
        const float offset = static_cast<float>(i == 1 ? b : a);
        r[i] -= normal * offset;
        r[i + 1] -= normal * offset;
    }
    const vector3df closing = PerpendicularXZ(UnitVector(GetPoint(0), GetPoint(n - 1)));
    r[n - 1] += closing * static_cast<float>(b);
    r[0] += closing * static_cast<float>(b);
    m_pFill = new CPolygon(this, SceneManager, m_pFills);
    for (int i = 0; i < n; ++i)
        m_pFill->AddPoint(r[i], true);
    m_pFill->SetColor(color);
    // An opening's fill lies over its wall's fill.
    m_pFill->SetFillPass(irr::scene::ESNRP_TRANSPARENT);
}

bool CArchDoorWindow2D::IsSymbolNode(const irr::scene::ISceneNode* node) const
{
    if (!node)
        return false;
    return node == static_cast<const irr::scene::ISceneNode*>(this) ||
           (m_pArc && node == static_cast<const irr::scene::ISceneNode*>(m_pArc));
}

void CArchDoorWindow2D::OnRegisterSceneNode()
{
    CWall2D::OnRegisterSceneNode();
    // Every node registers before any is drawn, so the swing is known to the layout before
    // the first label of the frame is placed.
    CViewManager* view = m_pViewManager;
    if (!IsVisible || !m_pArc || !m_pArc->isVisible() || !view ||
        SceneManager != view->m_p2DSceneManager)
        return;
    std::vector<irr::core::position2di> outline;
    const irr::core::matrix4& place = m_pArc->getAbsoluteTransformation();
    for (int i = 0; i < m_pArc->GetPointCount(); ++i)
    {
        vector3df point = m_pArc->GetPoint(i);
        place.transformVect(point);
        outline.push_back(ProjectToScreen(SceneManager, point));
    }
    view->m_PlanLabels.StartFrame(view->m_nFrame);
    view->m_PlanLabels.KeepOff(std::move(outline));
}
