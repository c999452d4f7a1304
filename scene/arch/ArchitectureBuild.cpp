// The builders of a new room: the room wizard's outline with its doors and windows, and an
// outline drawn in the plan.
#include "arch/Architecture.h"

#include "arch/ArchDoorWindow.h"
#include "arch/Floor.h"
#include "arch/Wall.h"
#include "arch/Wall2D.h"
#include "nodes/GridSceneNode.h"
#include "labels/XLabels.h"
#include "prefs/XMLPreferences.h"
#include "services/MessageService.h"
#include "text/NumberText.h"
#include "units/OrnelUnit.h"
#include "view/ViewManager.h"
#include "xml/XMLFile.h"

#include <cmath>

using irr::core::vector3df;

namespace
{
const vector3df kUp(0, 1, 0);
constexpr const wchar_t* kTextureFolder = L"Lib/arch/Material/High/";
constexpr const wchar_t* kBumpFolder = L"Lib/arch/Material/High/Bump/";
// The wizard's door and window: the library's single door and casement window, named as the
// library names them, so a move keeps their picture and the door dialog finds them.
constexpr const wchar_t* kWindowBlock = L"aw1";
constexpr const wchar_t* kWindowName = L"Casement window";
constexpr const wchar_t* kDoorBlock = L"ad1";
constexpr const wchar_t* kDoorName = L"Single door";
constexpr double kDefaultWallHeight = 250.0;
constexpr double kDefaultWallThickness = 7.0;
// How far an opening's box stands out of each face of its wall, so its pictured faces show.
constexpr double kOpeningMargin = 0.1;
constexpr float kSamePoint = 0.0001f;

bool IsNoWall(const CString& flag)
{
    return flag.CompareNoCase(L"0") == 0;
}

// A picture name from a materials file: a name inside its folder, never a way out of it.
bool IsPictureName(const CString& name)
{
    return !name.IsEmpty() && name.Find(L"..") < 0 && name.Find(L':') < 0 && name[0] != L'/' &&
           name[0] != L'\\';
}

// The texture and bump paths of the material of that name in the architecture materials; the
// paths stay as they are when it is not found or names no picture.
void LookUpTextures(ArchMaterialLookup lookup, const CString& name, CString& texture, CString& bump)
{
    CString text;
    if (!lookup || name.IsEmpty() || !lookup(0, name, text))
        return;
    CXMLFileGenericNew document;
    if (!document.LoadFromString(text))
        return;
    CXMLItem* root = document.FindRoot();
    CXMLDataList* materials = root ? root->FindChildList(L"Material") : nullptr;
    const CXMLItem* material = materials ? materials->GetFirstItem() : nullptr;
    if (!material || !IsPictureName(material->GetAttribute(L"A_41")))
        return;
    texture = CString(kTextureFolder) + material->GetAttribute(L"A_41");
    // A material without a bump picture gets none (not the bump folder itself).
    const CString bumpName = material->GetAttribute(L"A_3");
    bump = IsPictureName(bumpName) ? CString(kBumpFolder) + bumpName : CString();
}

// A preference of group "1" as a length in drawing units; the default when it is absent,
// empty or not a size at all.
double PreferredSize(const wchar_t* name, double fallback)
{
    CString text;
    if (!GetPreference(L"1", name, text) || text.IsEmpty())
        return fallback;
    const double value = COrnelUnit(text).GetDrawingValue();
    return std::isfinite(value) && value > 0.0 ? value : fallback;
}

// A fresh material record from the preferences of group "1".
tagMaterialStruct PreferredMaterial(const wchar_t* name, const wchar_t* measures,
                                    const wchar_t* angle)
{
    tagMaterialStruct material;
    GetPreference(L"1", name, material.name);
    CString sizes;
    if (GetPreference(L"1", measures, sizes))
        ParseMeasures(sizes, material.tileSizeX, material.tileSizeY);
    GetPreferenceValue(L"1", angle, material.angle);
    return material;
}

// The side from a to b moved by thickness to the walls' side; false for a side without length.
bool OffsetSide(const vector3df& a, const vector3df& b, double thickness, CLine2D& line)
{
    const double dx = static_cast<double>(b.X) - a.X;
    const double dz = static_cast<double>(b.Z) - a.Z;
    const double length = std::sqrt(dx * dx + dz * dz);
    if (length == 0.0)
        return false;
    line = CLine2D{a.X - thickness * dz / length, a.Z + thickness * dx / length, dx, dz};
    return true;
}

// Moves the corner to where the neighbouring side's inner line meets this wall's inner line;
// parallel neighbours leave it where it is.
void JoinCorner(const vector3df& a, const vector3df& b, double thickness, const CLine2D& inner,
                vector3df& corner)
{
    CLine2D neighbour;
    double x = 0.0, z = 0.0;
    if (OffsetSide(a, b, thickness, neighbour) && IntersectLines2D(neighbour, inner, x, z))
        corner = vector3df(static_cast<float>(x), 0, static_cast<float>(z));
}

// True when the outline encloses no area (every point on one line).
bool HasNoArea(const CPointArray& points)
{
    double twiceArea = 0.0;
    const int n = points.GetSize();
    for (int i = 0; i < n; ++i)
    {
        const vector3df& a = points[i];
        const vector3df& b = points[(i + 1) % n];
        twiceArea += static_cast<double>(a.X) * b.Z - static_cast<double>(b.X) * a.Z;
    }
    return std::fabs(twiceArea) < 0.002;
}
} // namespace

void CArchitecture::LookUpMaterialTextures()
{
    LookUpTextures(m_pMaterialLookup, m_WallMaterial.name, m_strWallTexture, m_strWallBump);
    LookUpTextures(m_pMaterialLookup, m_FloorMaterial.name, m_strFloorTexture, m_strFloorBump);
}

void CArchitecture::CreateOutlineFloor()
{
    m_pFloor = new CFloor(GetScene() ? GetScene()->getRootSceneNode() : nullptr, GetScene(),
                          GetDriver(), m_pViewManager);
    m_pFloor->m_Material = m_FloorMaterial;
    m_pFloor2D = new CFloor2D(GetPlanScene(), GetPlanRoot(), vector3df(0, 0, 0), vector3df(0, 0, 0),
                              vector3df(1, 1, 1));
}

void CArchitecture::AddOutlineWall(const vector3df& p, const vector3df& q, const vector3df* before,
                                   const vector3df* after, double thickness, double height)
{
    const double length = p.getDistanceFrom(q);
    // The wall stands on the side away from PerpendicularXZ of p->q: a side along +x has its
    // wall towards +z.
    const vector3df normal = PerpendicularXZ(UnitVector(p, q));
    const vector3df across = normal * static_cast<float>(-thickness);
    vector3df f2 = q + across;
    vector3df f3 = p + across;
    const CLine2D inner{f3.X, f3.Z, static_cast<double>(f2.X) - f3.X,
                        static_cast<double>(f2.Z) - f3.Z};
    if (before)
        JoinCorner(*before, p, thickness, inner, f3);
    if (after)
        JoinCorner(q, *after, thickness, inner, f2);

    CPointArray footprint;
    for (const vector3df& f : {p, q, f2, f3})
        footprint.Add(f);
    CWall* wall = new CWall(footprint, height, GetScene(), m_pViewManager, length, thickness);
    wall->m_Material = m_WallMaterial;
    wall->BuildTiles();
    wall->SetMaterial(m_strWallTexture, m_strWallBump);
    m_Walls.AddTail(wall);

    CWall2D* wall2D = new CWall2D(footprint, height, GetPlanRoot(), GetPlanScene(), m_pViewManager,
                                  GetPlanFills(), length, thickness, true);
    wall2D->m_pWall = wall;
    wall->m_pWall2D = wall2D;
    wall2D->BuildFill(irr::video::SColor(0x00B4B4B4));
    m_Walls2D.AddTail(wall2D);
}

void CArchitecture::FinishOutlineBuild(const SBounds& bounds, double height)
{
    FinishFloor();
    GetTriangleSelector(true);
    FinishView(vector3df(static_cast<float>(bounds.maxX), 0, static_cast<float>(bounds.maxZ)),
               vector3df(static_cast<float>(bounds.minX), 0, static_cast<float>(bounds.minZ)),
               height, false);
    if (m_pViewManager)
    {
        const float x = static_cast<float>((bounds.minX + bounds.maxX) / 2);
        const float z = static_cast<float>((bounds.minZ + bounds.maxZ) / 2);
        const auto cm = [](double value)
        { return static_cast<float>(ConvertLength(kUnitCentimetre, value, kUnitDrawing)); };
        m_pViewManager->SetLightPosition(0, vector3df(x, cm(220), z));
        m_pViewManager->SetLightPosition(1, vector3df(x, cm(110), z));
    }
    CentreGrid(bounds);
    if (m_pHost)
        m_pHost->SetDocumentModified();
}

void CArchitecture::CentreGrid(const SBounds& bounds)
{
    // The plan's grid covers a fixed square off its position: its middle put on the room's, it
    // lies under all of a room of up to 10 m, whatever the room's place in the plan.
    if (!m_pViewManager || !m_pViewManager->m_pGrid || bounds.empty)
        return;
    const vector3df middle(static_cast<float>((bounds.minX + bounds.maxX) / 2), 0,
                           static_cast<float>((bounds.minZ + bounds.maxZ) / 2));
    m_pViewManager->SetGridPosition(middle - m_pViewManager->m_pGrid->GetMiddle());
}

bool CArchitecture::BuildFromWizard(double height, double thickness,
                                    const CStringArray& coordinates, const CStringArray& wallFlags)
{
    const int texts = coordinates.GetSize();
    const int corners = texts / 2;
    const int flags = wallFlags.GetSize();
    if (texts < 4 || texts % 2 != 0 || flags == 0 || flags > corners)
        return false;
    Clear();

    CPointArray corner;
    for (int i = 0; i < corners; ++i)
        corner.Add(MakeRoundedVector(
            static_cast<float>(ReadLeadingDouble(coordinates[2 * i + 1].Str())), 0,
            static_cast<float>(ReadLeadingDouble(coordinates[2 * i].Str())), 3));
    LookUpMaterialTextures();
    CreateOutlineFloor();

    SBounds bounds;
    for (int i = 0; i < flags; ++i)
    {
        const vector3df& p = corner[i];
        const vector3df& q = corner[(i + 1) % corners];
        m_pFloor->AddPoint(p);
        m_pFloor2D->AddPoint(p);
        bounds.Add(p);
        bounds.Add(q);
        if (IsNoWall(wallFlags[i]))
            continue;
        // A side without wall leaves its neighbours' ends square.
        const bool wallBefore = !IsNoWall(wallFlags[(i + flags - 1) % flags]);
        const bool wallAfter = !IsNoWall(wallFlags[(i + 1) % flags]);
        AddOutlineWall(p, q, wallBefore ? &corner[(i + corners - 1) % corners] : nullptr,
                       wallAfter ? &corner[(i + 2) % corners] : nullptr, thickness, height);
    }
    FinishOutlineBuild(bounds, height);
    return true;
}

CArchDoorWindow* CArchitecture::AddOpening(const vector3df& position, const vector3df& rotation,
                                           bool window, int wallIndex, double width, double height,
                                           double elevation)
{
    CWall* wall = nullptr;
    int index = 0;
    for (POSITION pos = m_Walls.GetHeadPosition(); pos && wallIndex >= 0;)
    {
        CWall* entry = static_cast<CWall*>(m_Walls.GetNext(pos));
        if (entry && index++ == wallIndex)
        {
            wall = entry;
            break;
        }
    }
    if (!wall)
        return nullptr;

    // Across the wall from 0.1 before its face to 0.1 beyond its other face, along it the width.
    const float inFront = static_cast<float>(-kOpeningMargin);
    const float behind = static_cast<float>(wall->m_dDepth + kOpeningMargin);
    const double depth = wall->m_dDepth + 2 * kOpeningMargin;
    const float along = static_cast<float>(-width);
    irr::core::matrix4 turn;
    turn.setRotationDegrees(vector3df(rotation.X, rotation.Y - 180, rotation.Z));
    const vector3df offset =
        position + vector3df(0, window ? static_cast<float>(elevation) : 0.0f, 0);
    CPointArray points;
    OpeningCorners(turn, offset, inFront, behind, along, points);

    CArchDoorWindow* opening =
        new CArchDoorWindow(points, height, GetScene(), m_pViewManager, width, depth);
    opening->m_Material = tagMaterialStruct();
    opening->BuildTiles();
    opening->m_bWindow = window;
    opening->m_strBlockName = window ? kWindowBlock : kDoorBlock;
    opening->m_strDWName = window ? kWindowName : kDoorName;
    opening->SetMaterial(OpeningTextureOf(opening->m_strBlockName), L"");
    (window ? wall->m_Windows : wall->m_Doors).AddTail(opening);
    // The symbol lies on the plan (y 0); adding it rebuilds the wall's dimension chain.
    AddOpeningSymbol(wall, points, opening, height, width, depth, window);
    return opening;
}

bool CArchitecture::BuildFromPolyline(const CPolyline* polyline)
{
    if (!polyline)
        return false;
    // A point clicked twice is one corner: a side without length has no wall.
    CPointArray points;
    for (int i = 0; i < polyline->GetPointCount(); ++i)
    {
        const vector3df p = polyline->GetPoint(i);
        if (points.IsEmpty() || !p.equals(points[points.GetSize() - 1], kSamePoint))
            points.Add(p);
    }
    while (points.GetSize() > 1 && points[points.GetSize() - 1].equals(points[0], kSamePoint))
        points.RemoveAt(points.GetSize() - 1);
    const int n = points.GetSize();
    if (n < 3)
        return false;

    CPolyline outline;
    for (int i = 0; i < n; ++i)
        outline.AddPoint(points[i]);
    if (outline.HasSelfIntersection(irr::core::plane3df(vector3df(0, 0, 0), kUp), true) ||
        HasNoArea(points))
    {
        CString text = GetLabelText(L"MSG_ARCHITECTURE_NOT_VALID", theMessageLabelsGroup);
        if (text.IsEmpty())
            text = L"Forma de arquitectura no válida.";
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        return false;
    }
    Clear();

    // One winding for every outline, keeping the first point.
    if (IsWindingReversed(points, kUp))
    {
        CPointArray turned;
        turned.Add(points[0]);
        for (int i = n - 1; i > 0; --i)
            turned.Add(points[i]);
        points.RemoveAll();
        for (int i = 0; i < n; ++i)
            points.Add(turned[i]);
    }

    const double height = PreferredSize(L"Wall_height", kDefaultWallHeight);
    const double thickness = PreferredSize(L"Wall_width", kDefaultWallThickness);
    m_WallMaterial =
        PreferredMaterial(L"Wall_Material", L"Wall_Material_Measures", L"Wall_Material_Angle");
    m_FloorMaterial =
        PreferredMaterial(L"Floor_Material", L"Floor_Material_Measures", L"Floor_Material_Angle");
    LookUpMaterialTextures();
    CreateOutlineFloor();

    // The bounds start at the first corner, so the view frames the room and not the origin.
    SBounds bounds;
    for (int e = 0; e < n; ++e)
    {
        const vector3df& p = points[e];
        const vector3df& q = points[(e + 1) % n];
        m_pFloor->AddPoint(p);
        m_pFloor2D->AddPoint(p);
        bounds.Add(p);
        bounds.Add(q);
        AddOutlineWall(p, q, &points[(e + n - 1) % n], &points[(e + 2) % n], thickness, height);
    }
    FinishOutlineBuild(bounds, height);
    return true;
}
