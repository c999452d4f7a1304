/*
 * Builds a wall from the points of its footprint and top, and keeps its tiles together with its
 * doors and windows. The constructors store the points, BuildTiles sweeps the footprint into tiles
 * and fits the two long faces, and the later calls change those tiles and pass the change on to
 * the openings. Openings are handled as walls too, so many methods call themselves on them. Tile
 * places matter: 2 and 4 are the long faces, 3 and 5 the ends. The free functions at the end
 * format, read and write lengths, points and elements and set up tile materials, also for the
 * floor.
 */
#include "arch/Wall.h"

#include "arch/RoomBounds.h"

#include "arch/ArchDoorWindow.h"
#include "arch/Wall2D.h"
#include "archive/ArchiveFileSystem.h"
#include "labels/XLabels.h"
#include "services/MessageService.h"
#include "settings/Settings.h"
#include "text/NumberText.h"
#include "text/ValueText.h"
#include "tiles/TileFactory.h"
#include "units/OrnelUnit.h"
#include "view/EngineMove.h"
#include "view/ViewManager.h"
#include "xml/XMLLists.h"

#include <cmath>
#include <limits>

using irr::core::vector3df;

IMPLEMENT_DYNAMIC(CWall, CObject)

namespace
{
const vector3df kUp(0, 1, 0);

// Measures in all three axes, and gives an end of the segment when the point lies past it.
float DistanceToSegment(const vector3df& a, const vector3df& b, const vector3df& point,
                        vector3df& closest)
{
    closest = irr::core::line3df(a, b).getClosestPoint(point);
    return closest.getDistanceFrom(point);
}

// A wall's thickness from its points: how far its inner corner p3 (raised or not) stands off the
// line of its face p0-p1. At a mitred corner p3 lies further along the wall than p0, so the
// plain distance p0-p3 would be longer than the wall is thick; a face of no length leaves only
// that plain distance. Points are written to a thousandth, so the thickness is rounded to one:
// a wall read back is as thick as the one written, not a hair thinner.
double ThicknessOf(const vector3df& p0, const vector3df& p1, const vector3df& p3)
{
    // Widened before the subtraction, so the difference is not rounded to a float again.
    const double fx = static_cast<double>(p1.X) - p0.X, fz = static_cast<double>(p1.Z) - p0.Z;
    const double cx = static_cast<double>(p3.X) - p0.X, cz = static_cast<double>(p3.Z) - p0.Z;
    const double face = std::sqrt(fx * fx + fz * fz);
    // The cross product over the face's length is the distance at right angles to the face. With
    // p0 (0, 0), p1 (400, 0) and p3 (10, 15) it is 6000 / 400 = 15, where the plain distance p0-p3
    // would be about 18.03.
    const double thickness =
        face == 0.0 ? std::sqrt(cx * cx + cz * cz) : std::fabs(fx * cz - fz * cx) / face;
    return std::round(thickness * 1000.0) / 1000.0;
}
} // namespace

CWall::CWall(const CPointArray& footprint, double height, irr::scene::ISceneManager* manager,
             CViewManager* view, double width, double depth)
    : m_pSceneManager(manager), m_pViewManager(view), m_dHeight(height), m_dWidth(width),
      m_dDepth(depth)
{
    const int n = footprint.GetSize();
    for (int i = 0; i < n; ++i)
        m_Points.Add(footprint[i]);
    // The top is added backwards, so with four footprint points, point 4 lies above 3, 5 above 2,
    // 6 above 1 and 7 above 0. Code that pairs a corner with its top relies on this order.
    for (int i = n - 1; i >= 0; --i)
        m_Points.Add(footprint[i] + vector3df(0, static_cast<float>(height), 0));
}

CWall::CWall(const CPointArray& points, irr::scene::ISceneManager* manager, CViewManager* view)
    : m_pSceneManager(manager), m_pViewManager(view)
{
    for (int i = 0; i < points.GetSize(); ++i)
        m_Points.Add(points[i]);
    // Point 4 is the raised point 3, so it gives both the height, against point 0, and the
    // thickness, for which ThicknessOf ignores Y. With fewer points neither is worked out.
    if (m_Points.GetSize() > 4)
    {
        const vector3df& p0 = m_Points[0];
        const vector3df& p4 = m_Points[4];
        m_dHeight = static_cast<double>(p4.Y) - p0.Y;
        m_dDepth = ThicknessOf(p0, m_Points[1], p4);
    }
}

CWall::~CWall()
{
    Clear(true);
}

void CWall::GetSweepFootprint(CPointArray& footprint) const
{
    footprint.RemoveAll();
    // The first half of the points is the bottom; the rest is its raised copy.
    const int n = m_Points.GetSize() / 2;
    for (int i = 0; i < n; ++i)
        footprint.Add(m_Points[i]);
    // The sweep turns an outline of the other winding round after its first point, which would
    // put an end where the first long face belongs; starting from p1 backwards keeps the faces
    // in their places (p1->p0, p0->p3, p3->p2, p2->p1).
    if (n == 4 && !IsWindingReversed(footprint, kUp))
    {
        footprint.RemoveAll();
        for (int i : {1, 0, 3, 2})
            footprint.Add(m_Points[i]);
    }
}

// Adds tiles for the footprint to m_Tiles under the given parent. Without a scene manager or
// enough points it adds none, so callers must check the tiles they ask for.
void CWall::SweepTiles(irr::scene::ISceneNode* parent)
{
    if (!m_pSceneManager || m_Points.GetSize() < 4)
        return;
    irr::video::IVideoDriver* driver = m_pSceneManager->getVideoDriver();
    irr::video::ITexture* texture =
        LoadArchiveTexture(m_strTexture, driver, TextureRecipesOf(m_pViewManager));
    CPointArray footprint;
    GetSweepFootprint(footprint);
    SweepProfile(footprint, m_dHeight, nullptr, &m_Tiles, m_pSceneManager, parent, texture, nullptr,
                 2.0 * m_Material.tileSizeX, 2.0 * m_Material.tileSizeY, m_Material.angle, true,
                 ESweepMode::kPlain);
}

// The sweep must come first, as the steps after it pick tiles by their place. When it made none,
// GetTile gives null and each step is passed over.
void CWall::BuildTiles()
{
    SweepTiles(nullptr);
    if (CTile* face = GetTile(2))
    {
        face->SetFaceMode(ETileFaces::kPolygonFront);
        face->BuildMeshWithInset();
    }
    TurnSecondFaceInward();
    // The two ends are made but not shown; they stay in the list so that the places of the other
    // tiles hold.
    for (int end : {3, 5})
    {
        if (CTile* tile = GetTile(end))
            tile->setVisible(false);
    }
}

void CWall::TurnSecondFaceInward()
{
    if (CTile* face = GetTile(4))
    {
        face->SetFaceMode(ETileFaces::kFrontOnly);
        // Negates the normal the tile has now, so a second call on the same tile would turn the
        // face back. Call it once after each sweep.
        face->SetNormal(-face->GetNormal());
        face->BuildMesh();
    }
}

CTile* CWall::GetTile(int index) const
{
    if (index < 0 || index >= m_Tiles.GetCount())
        return nullptr;
    return static_cast<CTile*>(m_Tiles.GetAt(m_Tiles.FindIndex(index)));
}

void CWall::ApplyTexture(irr::video::ITexture* texture)
{
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
    {
        CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos));
        if (!tile)
            continue;
        SetTextureLayer(*tile, 0, texture);
        // Also turns lighting on, so an earlier SetLighting(false) must be repeated after a change
        // of texture.
        SetRoomFilterFlags(*tile);
    }
}

// The paths are kept even without a driver, so that SweepTiles can load the texture later. The
// driver is returned so that the caller can go on with the bump map, or stop on null.
irr::video::IVideoDriver* CWall::KeepAndApplyTexture(const CString& texturePath,
                                                     const CString& bumpPath)
{
    m_strTexture = texturePath;
    m_strBump = bumpPath;
    irr::video::IVideoDriver* driver =
        m_pSceneManager ? m_pSceneManager->getVideoDriver() : nullptr;
    if (driver)
        ApplyTexture(LoadArchiveTexture(texturePath, driver, TextureRecipesOf(m_pViewManager)));
    return driver;
}

void CWall::SetMaterial(const CString& texturePath, const CString& bumpPath)
{
    irr::video::IVideoDriver* driver = KeepAndApplyTexture(texturePath, bumpPath);
    if (!driver)
        return;
    // A path ending in a backslash is a folder without a file and counts as no bump map.
    const bool folder = !bumpPath.IsEmpty() && bumpPath.Right(1) == L"\\";
    irr::video::ITexture* bump =
        bumpPath.IsEmpty() || folder
            ? nullptr
            : LoadArchiveTexture(bumpPath, driver, TextureRecipesOf(m_pViewManager));
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
    {
        CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos));
        if (!tile)
            continue;
        if (bumpPath.IsEmpty() || folder)
        {
            // The solid type draws layer 0 alone, so a bump map left in layer 1 from before does
            // not show.
            tile->setMaterialType(irr::video::EMT_SOLID);
        }
        else
        {
            SetTextureLayer(*tile, 1, bump);
            tile->setMaterialType(irr::video::EMT_LIGHTMAP_LIGHTING);
        }
        tile->getMaterial(0).Shininess = 50.0f;
    }
}

// The distance to the nearer of the two long footprint edges, p0-p1 and p3-p2; the ends are not
// measured. A point on the footprint midway between the faces of a wall 15 thick is thus 7.5 away,
// not 0. With fewer than four points the result is the largest float, which loses any search for
// the nearest wall, and closest is left as it was.
float CWall::GetDistance(const vector3df& point, vector3df* closest) const
{
    if (m_Points.GetSize() < 4)
        return std::numeric_limits<float>::max();
    vector3df first, second;
    const float d1 = DistanceToSegment(m_Points[0], m_Points[1], point, first);
    const float d2 = DistanceToSegment(m_Points[3], m_Points[2], point, second);
    const bool firstWins = d1 <= d2;
    if (closest)
        *closest = firstWins ? first : second;
    return firstWins ? d1 : d2;
}

// Without the first long face the meta selector comes back empty rather than null. The caller must
// drop it.
irr::scene::ITriangleSelector* CWall::CreateTriangleSelector()
{
    if (!m_pSceneManager)
        return nullptr;
    irr::scene::IMetaTriangleSelector* meta = m_pSceneManager->createMetaTriangleSelector();
    // Picked on its whole first long face, drawn with its inset contour.
    if (CTile* face = GetTile(2))
        AddPickFace(meta, face);
    return meta;
}

void CWall::AddPickFace(irr::scene::IMetaTriangleSelector* meta, CTile* tile)
{
    tile->SetFaceMode(ETileFaces::kFrontOnly);
    // The selector has to be made between the two builds: the plain mesh covers the whole face for
    // picking, and the last build brings back the inset one for drawing.
    tile->BuildMesh();
    if (irr::scene::ITriangleSelector* own = tile->CreateTriangleSelector())
    {
        meta->addTriangleSelector(own);
        // The meta selector holds its own reference by now; this releases the one from the
        // selector's creation.
        own->drop();
    }
    tile->BuildMeshWithInset();
}

bool CWall::IsOwnNode(const irr::scene::ISceneNode* node) const
{
    // A wall without tiles owns no node here, not even its plan node, which is looked at only
    // after the tiles.
    if (!node || m_Tiles.IsEmpty())
        return false;
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
    {
        // The list holds CObject pointers, so each is cast to CTile first and then to the scene
        // node base. The address can shift between those bases, and comparing the raw pointer
        // could miss a match.
        if (static_cast<const irr::scene::ISceneNode*>(static_cast<CTile*>(m_Tiles.GetNext(pos))) ==
            node)
            return true;
    }
    return IsOwnPlanNode(node);
}

bool CWall::IsOwnPlanNode(const irr::scene::ISceneNode* node) const
{
    return m_pWall2D && static_cast<const irr::scene::ISceneNode*>(m_pWall2D) == node;
}

void CWall::WriteMaterialAttributes(CXMLItem* item) const
{
    item->SetAttribute(L"Material", StripDataFolder(m_strTexture));
    item->SetAttribute(L"Bumpmap", StripDataFolder(m_strBump));
    item->SetAttribute(L"Material_Measures",
                       FormatMeasures(m_Material.tileSizeX, m_Material.tileSizeY));
    item->SetAttribute(L"Material_Angle", NumberToString(m_Material.angle));
}

// Writes all the points, bottom and top, so the constructor that takes points can work out height
// and thickness again. Doors and windows become child elements "D" and "W", and each opening fills
// in its own.
void CWall::WriteXML(CXMLDataList* list)
{
    CXMLItem* item = AddOutlineElement(list, L"Wall", m_Points, m_Points.GetSize(), m_dHeight);
    if (!item)
        return;
    item->SetAttribute(L"Depth", FormatArchLength(m_dDepth));
    WriteMaterialAttributes(item);
    for (CObList* openings : {&m_Doors, &m_Windows})
    {
        const wchar_t* name = openings == &m_Doors ? L"D" : L"W";
        for (POSITION pos = openings->GetHeadPosition(); pos;)
        {
            CArchDoorWindow* opening = static_cast<CArchDoorWindow*>(openings->GetNext(pos));
            if (opening)
                opening->WriteItem(AddChildElement(item, name));
        }
    }
}

// False tells SetVisible that there is nothing to show. The index counts empty places too, so
// IsTileAlwaysHidden is asked about the tile's true place in the list.
bool CWall::SetTilesVisible(bool visible)
{
    if (m_Tiles.IsEmpty() || !m_Tiles.GetHead())
        return false;
    int index = 0;
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos; ++index)
    {
        CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos));
        if (tile && !IsTileAlwaysHidden(index))
            tile->setVisible(visible);
    }
    return true;
}

void CWall::SetVisible(bool visible)
{
    // Without tiles the openings and m_bVisible stay as they were as well.
    if (!SetTilesVisible(visible))
        return;
    for (CObList* openings : {&m_Doors, &m_Windows})
    {
        for (POSITION pos = openings->GetHeadPosition(); pos;)
        {
            if (CArchDoorWindow* opening = static_cast<CArchDoorWindow*>(openings->GetNext(pos)))
                opening->SetVisible(visible);
        }
    }
    m_bVisible = visible;
}

// The openings' triangles are counted by the same method, so the sum covers the wall with all that
// its doors and windows hold.
irr::u32 CWall::GetTriangleCount() const
{
    irr::u32 count = 0;
    for (const CObList* openings : {&m_Doors, &m_Windows})
    {
        for (POSITION pos = openings->GetHeadPosition(); pos;)
        {
            if (const CWall* opening = static_cast<const CWall*>(openings->GetNext(pos)))
                count += opening->GetTriangleCount();
        }
    }
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
    {
        if (const CTile* tile = static_cast<const CTile*>(m_Tiles.GetNext(pos)))
            count += tile->GetTriangleCount();
    }
    return count;
}

// An index outside the points gives the origin, which a caller cannot tell from a real corner
// there.
vector3df CWall::GetCorner(int index) const
{
    if (index < 0 || index > 7 || index >= m_Points.GetSize())
        return vector3df(0, 0, 0);
    return m_Points[index];
}

CArchDoorWindow* CWall::FindOpening(const irr::scene::ISceneNode* node) const
{
    for (const CObList* openings : {&m_Doors, &m_Windows})
    {
        for (POSITION pos = openings->GetHeadPosition(); pos;)
        {
            CArchDoorWindow* opening = static_cast<CArchDoorWindow*>(openings->GetNext(pos));
            if (opening && opening->IsOwnNode(node))
                return opening;
        }
    }
    return nullptr;
}

// The openings keep scene manager pointers of their own, so each has to follow the move as well.
void CWall::FollowMove(const CEngineMove& move)
{
    move.Rebind(m_pSceneManager);
    for (const CObList* openings : {&m_Doors, &m_Windows})
        for (POSITION pos = openings->GetHeadPosition(); pos;)
            if (auto* opening = static_cast<CWall*>(openings->GetNext(pos)))
                opening->FollowMove(move);
}

// With false only the tiles go, and the wall can be swept again with its doors and windows kept.
// With true the openings are deleted, and pointers to them held elsewhere become invalid.
void CWall::Clear(bool deleteOpenings)
{
    if (deleteOpenings)
    {
        for (CObList* openings : {&m_Doors, &m_Windows})
        {
            for (POSITION pos = openings->GetHeadPosition(); pos;)
                delete static_cast<CArchDoorWindow*>(openings->GetNext(pos));
            openings->RemoveAll();
        }
    }
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
    {
        if (CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos)))
        {
            // Detached first, while the wall's own reference still keeps the tile alive; the drop
            // then gives that reference up.
            tile->remove();
            tile->drop();
        }
    }
    m_Tiles.RemoveAll();
}

// Gives 1 when the opening was deleted, 0 when it is null or not in this wall, and -1 when the
// user declined. It is looked up before the question because the list it is found in decides
// whether the text speaks of a door or a window.
int CWall::DeleteOpening(bool ask, CArchDoorWindow* opening)
{
    if (!opening)
        return 0;
    CObList* list = &m_Doors;
    POSITION pos = m_Doors.Find(opening);
    if (!pos)
    {
        list = &m_Windows;
        pos = m_Windows.Find(opening);
    }
    if (!pos)
        return 0;
    if (ask && !ConfirmOpeningDeletion(list == &m_Doors))
        return -1;
    // Taken out of the list before it is deleted, so the list does not hold a dangling pointer at
    // any point.
    list->RemoveAt(pos);
    opening->Clear(true);
    delete opening;
    return 1;
}

void CWall::SetDisplayMode(ESurfaceMode mode)
{
    for (CObList* openings : {&m_Doors, &m_Windows})
    {
        for (POSITION pos = openings->GetHeadPosition(); pos;)
        {
            if (CWall* opening = static_cast<CWall*>(openings->GetNext(pos)))
                opening->SetDisplayMode(mode);
        }
    }
    // Both flags are false for any other mode. Unlike the floor, the wall loads no texture here
    // and leaves the choice to its tiles.
    m_bKeepMaterial = mode == ESurfaceMode::kKeepMaterial;
    m_bUntextured = mode == ESurfaceMode::kPlain;
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
    {
        if (CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos)))
        {
            tile->SetKeepMaterial(m_bKeepMaterial);
            tile->SetPlain(m_bUntextured);
        }
    }
}

void CWall::SetLighting(bool on)
{
    for (POSITION pos = m_Tiles.GetHeadPosition(); pos;)
    {
        if (CTile* tile = static_cast<CTile*>(m_Tiles.GetNext(pos)))
            tile->setMaterialFlag(irr::video::EMF_LIGHTING, on);
    }
    for (CObList* openings : {&m_Doors, &m_Windows})
    {
        for (POSITION pos = openings->GetHeadPosition(); pos;)
        {
            if (CWall* opening = static_cast<CWall*>(openings->GetNext(pos)))
                opening->SetLighting(on);
        }
    }
}

void CWall::ShowOpeningDims(bool show)
{
    for (CObList* openings : {&m_Doors, &m_Windows})
    {
        for (POSITION pos = openings->GetHeadPosition(); pos;)
        {
            CArchDoorWindow* opening = static_cast<CArchDoorWindow*>(openings->GetNext(pos));
            // An opening without a plan symbol is passed over.
            if (opening && opening->m_pSymbol)
                opening->m_pSymbol->ShowDims(show);
        }
    }
}

// --- helpers of the room's writers and readers ---------------------------------------------

CString FormatArchLength(double value)
{
    // Bounded first, so a value that is not a number is written as 0 and one beyond the limit as
    // the limit. The unit symbol goes with the number, so the text can be read without knowing the
    // drawing units of the time.
    return NumberToString(BoundedRoomValue(value)) + GetDrawingUnitSymbol();
}

CString FormatMeasures(double x, double y)
{
    return FormatArchLength(x) + L" x " + FormatArchLength(y);
}

// Reads what FormatMeasures writes. In "30cm x 20cm" the x is at 5, so the first four characters
// give "30cm" and the trimmed rest "20cm". The one character before the x is dropped unread, so
// the writer must keep its blank. Without an x the result is false, and x and y are untouched.
bool ParseMeasures(const CString& text, double& x, double& y)
{
    const int split = text.Find(L'x');
    if (split < 0)
        return false;
    // The text before the "x" ends with the blank of " x ".
    x = COrnelUnit(text.Left(split > 0 ? split - 1 : 0)).GetDrawingValue();
    y = COrnelUnit(text.Mid(split + 1).Trim()).GetDrawingValue();
    return true;
}

CString StripDataFolder(const CString& path)
{
    CString result = path;
    // Takes the folder out wherever it occurs in the path, and only in the same spelling and case.
    // With no data folder set, the path stays whole.
    if (!g_strDataFolder.IsEmpty())
        result.Replace(g_strDataFolder, L"");
    return result;
}

// The points are emptied first, so a missing item or list gives none. A negative limit reads them
// all. Reading stops silently at the limit, so a caller that must notice surplus points has to
// pass one more than it accepts.
void ReadPointChildren(const CXMLItem* item, CPointArray& points, int limit)
{
    points.RemoveAll();
    const CXMLDataList* list = item ? item->FindChildList(L"Point") : nullptr;
    if (!list)
        return;
    for (POSITION pos = list->GetHeadPosition(); pos;)
    {
        if (limit >= 0 && points.GetSize() >= limit)
            break;
        if (const CXMLItem* point = list->GetNext(pos))
            points.Add(StringToVector(point->GetAttribute(L"Value")));
    }
}

void WritePointChildren(CXMLItem* item, const CPointArray& points, int count)
{
    // A count beyond the array is cut to its size. Each point is brought within the room's limits
    // before it is written.
    for (int i = 0; i < count && i < points.GetSize(); ++i)
        AddChildElement(item, L"Point")
            ->SetAttribute(L"Value", VectorToString(3, BoundedRoomPoint(points[i])));
}

void SetTextureLayer(irr::scene::ISceneNode& tile, irr::u32 layer, irr::video::ITexture* texture)
{
    // Every material of the node gets the texture, as a tile may have more than one; a null
    // texture empties the layer.
    for (irr::u32 i = 0; i < tile.getMaterialCount(); ++i)
        tile.getMaterial(i).setTexture(layer, texture);
}

// Switches lighting on along with the filters, which undoes an earlier switch to unlit.
void SetRoomFilterFlags(irr::scene::ISceneNode& tile)
{
    tile.setMaterialFlag(irr::video::EMF_LIGHTING, true);
    tile.setMaterialFlag(irr::video::EMF_BILINEAR_FILTER, false);
    tile.setMaterialFlag(irr::video::EMF_TRILINEAR_FILTER, true);
    tile.setMaterialFlag(irr::video::EMF_ANISOTROPIC_FILTER, true);
}

// Null only for a null list, so callers can use the result as their one check before adding
// attributes.
CXMLItem* AddOutlineElement(CXMLDataList* list, const wchar_t* name, const CPointArray& points,
                            int count, double height)
{
    if (!list)
        return nullptr;
    CXMLItem* item = AddListElement(list);
    item->SetElementName(name);
    WritePointChildren(item, points, count);
    item->SetAttribute(L"Height", FormatArchLength(height));
    return item;
}

// The child goes into the item's list for that name, which is where readers such as
// ReadPointChildren look for it. The item must not be null.
CXMLItem* AddChildElement(CXMLItem* item, const wchar_t* name)
{
    CXMLItem* child = AddListElement(item->GetChildList(name));
    child->SetElementName(name);
    return child;
}

CXMLItem* AddListElement(CXMLDataList* list)
{
    // The list creates its own item, so the item's type is the list's choice.
    return AddItemToList(list->CreateItem(), list);
}

// Unlike ThicknessOf, this does not round, and gives 0 for a face of no length instead of the
// plain distance to the corner.
double WallThickness(const vector3df& c0, const vector3df& c1, const vector3df& c3)
{
    const double dx = c1.X - c0.X, dz = c1.Z - c0.Z;
    const double length = std::sqrt(dx * dx + dz * dz);
    if (length <= 0.0)
        return 0.0;
    return std::fabs(dx * (c3.Z - c0.Z) - dz * (c3.X - c0.X)) / length;
}

bool ConfirmOpeningDeletion(bool door)
{
    CString text = GetLabelText(door ? L"MSG_DELETE_OBJECT_DOOR" : L"MSG_DELETE_OBJECT_WINDOW",
                                theMessageLabelsGroup);
    // A fixed Spanish text stands in when the label table has none, so the box is not shown empty.
    // The escapes keep the accented letters independent of the source file's encoding.
    if (text.IsEmpty())
        text = L"\u00BFEst\u00E1 seguro de que desea borrar el objeto?";
    return AfxMessageBox(text, MB_YESNO | MB_ICONWARNING) == IDYES;
}
