/*
 * Keeps a room's 3D walls, pillars and floor in step with their plan outlines, and finishes,
 * empties, shows or hides them as a whole. The 3D and plan objects sit in two lists joined by
 * pointers both ways, so code that adds to or removes from one list must do the same to the other.
 * Scenes and driver are asked of the view manager at each call, so SetViewManager has to come
 * before anything that builds. A new room ends in FinishBuild, which does the floor, then the wall
 * selector, then cameras and host. The wall selector is a snapshot of the wall list and must be
 * rebuilt after the list changes.
 */
#include "arch/Architecture.h"

#include "arch/ArchDoorWindow.h"
#include "arch/ArchPillar.h"
#include "arch/Floor.h"
#include "arch/LoadNotes.h"
#include "arch/Wall.h"
#include "arch/Wall2D.h"
#include "labels/XLabels.h"
#include "nodes/DummyNode.h"
#include "prefs/XMLPreferences.h"
#include "services/MessageService.h"
#include "units/OrnelUnit.h"
#include "view/ViewManager.h"

#include <algorithm>

using irr::core::vector3df;

namespace
{
// A preference of group "1" as a length in drawing units; 0 when absent.
double PreferredLength(const wchar_t* name)
{
    CString text;
    if (!GetPreference(L"1", name, text))
        return 0.0;
    return COrnelUnit(text).GetDrawingValue();
}

// The plan list stores CObject pointers to objects with more than one base, so the cast has to be
// checked at run time. An entry of another type gives null, but pos has already moved on, so
// callers can simply skip it.
template <class T> T* ListEntry(const CObList& list, POSITION& pos)
{
    return dynamic_cast<T*>(list.GetNext(pos));
}
} // namespace

void CArchitecture::SBounds::Add(const vector3df& p)
{
    // The first point sets both extremes. Without this the initial zeros would count as a point: X
    // values 5 and 8 must give 5 to 8, not 0 to 8.
    if (empty)
    {
        minX = maxX = p.X;
        minZ = maxZ = p.Z;
        empty = false;
        return;
    }
    minX = std::min(minX, static_cast<double>(p.X));
    maxX = std::max(maxX, static_cast<double>(p.X));
    minZ = std::min(minZ, static_cast<double>(p.Z));
    maxZ = std::max(maxZ, static_cast<double>(p.Z));
}

CArchitecture::CArchitecture() = default;

CArchitecture::~CArchitecture()
{
    // Clear empties the wall selector but keeps the object and its reference, so that last
    // reference is dropped here.
    Clear();
    if (m_pWallSelector)
        m_pWallSelector->drop();
}

void CArchitecture::SetViewManager(CViewManager* viewManager)
{
    m_pViewManager = viewManager;
    m_MoveWatch.Watch(viewManager);
}

// Only the 3D side is rebound here; the plan walls are not touched.
void CArchitecture::FollowMove(const CEngineMove& move)
{
    for (POSITION pos = m_Walls.GetHeadPosition(); pos;)
        if (auto* wall = static_cast<CWall*>(m_Walls.GetNext(pos)))
            wall->FollowMove(move);
    if (m_pFloor)
        m_pFloor->FollowMove(move);
}

irr::scene::ISceneManager* CArchitecture::GetScene() const
{
    return m_pViewManager ? m_pViewManager->m_p3DSceneManager : nullptr;
}

irr::video::IVideoDriver* CArchitecture::GetDriver() const
{
    return m_pViewManager ? m_pViewManager->m_p3DDriver : nullptr;
}

irr::scene::ISceneManager* CArchitecture::GetPlanScene() const
{
    return m_pViewManager ? m_pViewManager->m_p2DSceneManager : nullptr;
}

CPolygonFills* CArchitecture::GetPlanFills() const
{
    return PolygonFillsOf(m_pViewManager, GetPlanScene());
}

irr::scene::ISceneNode* CArchitecture::GetPlanRoot() const
{
    irr::scene::ISceneManager* plan = GetPlanScene();
    return plan ? plan->getRootSceneNode() : nullptr;
}

void CArchitecture::DeleteWallEntries()
{
    for (POSITION pos = m_Walls.GetHeadPosition(); pos;)
        delete static_cast<CWall*>(m_Walls.GetNext(pos));
    m_Walls.RemoveAll();
    for (POSITION pos = m_Walls2D.GetHeadPosition(); pos;)
    {
        if (CWall2D* wall2D = ListEntry<CWall2D>(m_Walls2D, pos))
        {
            // remove() gives up the parent node's reference while the list's own reference still
            // keeps the object alive; drop() then releases that one. The other order could touch a
            // plan wall that is already gone.
            wall2D->remove();
            wall2D->drop();
        }
    }
    m_Walls2D.RemoveAll();
}

void CArchitecture::Clear()
{
    if (m_pFloor)
    {
        m_pFloor->ClearTiles();
        delete m_pFloor;
        m_pFloor = nullptr;
    }
    if (m_pFloor2D)
    {
        m_pFloor2D->remove();
        m_pFloor2D->drop();
        m_pFloor2D = nullptr;
    }
    // The selectors let go of the tiles before the tiles go: whoever joined them into a pick
    // selector then finds them empty instead of pointing at deleted nodes.
    if (m_pWallSelector)
        m_pWallSelector->removeAllTriangleSelectors();
    // The floor selector is released because FinishFloor makes a new one for the next floor. The
    // wall selector is only emptied, so GetTriangleSelector(false) on a cleared room returns an
    // empty selector, not null.
    if (m_pFloorSelector)
    {
        m_pFloorSelector->removeAllTriangleSelectors();
        m_pFloorSelector->drop();
        m_pFloorSelector = nullptr;
    }
    DeleteWallEntries();
    m_strProfile.Empty();
}

irr::scene::IMetaTriangleSelector* CArchitecture::GetTriangleSelector(bool rebuild)
{
    // Without a scene the answer is null even when a selector from earlier is still held.
    if (!GetScene())
        return nullptr;
    if (rebuild || !m_pWallSelector)
    {
        // The old selector is emptied before it is dropped, so anyone still holding a reference
        // finds no walls in it. A rebuild gives a new object, so a pointer fetched earlier has to
        // be fetched again.
        if (m_pWallSelector)
        {
            m_pWallSelector->removeAllTriangleSelectors();
            m_pWallSelector->drop();
        }
        m_pWallSelector = GetScene()->createMetaTriangleSelector();
        for (POSITION pos = m_Walls.GetHeadPosition(); pos;)
        {
            CWall* wall = static_cast<CWall*>(m_Walls.GetNext(pos));
            if (irr::scene::ITriangleSelector* own =
                    wall ? wall->CreateTriangleSelector() : nullptr)
            {
                m_pWallSelector->addTriangleSelector(own);
                // The meta selector took its own reference in addTriangleSelector. Dropping the
                // one from creation leaves it as the holder, so emptying it later releases the
                // wall's selector.
                own->drop();
            }
        }
    }
    return m_pWallSelector;
}

// The visitor is a generic lambda, so walls and floor need only share the method names it calls,
// not a base class.
template <class Visit> void CArchitecture::ForEachSurface(Visit visit)
{
    if (m_Walls.IsEmpty())
        return;
    for (POSITION pos = m_Walls.GetHeadPosition(); pos;)
    {
        if (CWall* wall = static_cast<CWall*>(m_Walls.GetNext(pos)))
            visit(*wall);
    }
    if (m_pFloor)
        visit(*m_pFloor);
}

void CArchitecture::SetDisplayMode()
{
    ForEachSurface([this](auto& surface) { surface.SetDisplayMode(m_DisplayMode); });
}

void CArchitecture::SetLighting(bool on)
{
    ForEachSurface([on](auto& surface) { surface.SetLighting(on); });
}

// Uses its own loops instead of ForEachSurface because the floor must keep its visibility while
// the plan walls follow the 3D walls.
void CArchitecture::ShowWalls(bool show)
{
    for (POSITION pos = m_Walls.GetHeadPosition(); pos;)
    {
        if (CWall* wall = static_cast<CWall*>(m_Walls.GetNext(pos)))
            wall->SetVisible(show);
    }
    for (POSITION pos = m_Walls2D.GetHeadPosition(); pos;)
    {
        if (CWall2D* wall2D = ListEntry<CWall2D>(m_Walls2D, pos))
            wall2D->ShowAll(show);
    }
}

void CArchitecture::ShowArchDims(CLayerFlags hidden)
{
    // An empty set shows the dimensions too, so that dimensions hidden once can come back.
    const bool show = hidden.IsShown(ELayer::kArchDimensions);
    for (POSITION pos = m_Walls2D.GetHeadPosition(); pos;)
    {
        CWall2D* wall2D = ListEntry<CWall2D>(m_Walls2D, pos);
        if (!wall2D)
            continue;
        wall2D->ShowDims(show);
        if (wall2D->m_pWall)
            wall2D->m_pWall->ShowOpeningDims(show);
    }
}

bool CArchitecture::IsOnFloor(const vector3df& point) const
{
    return m_pFloor && m_pFloor->ContainsPoint(point);
}

// Searches the list from the head and compares wall pointers. Pillars are found too, since
// InsertPillar sets the outline's m_pWall to the pillar.
CWall2D* CArchitecture::FindWall2D(const CWall* wall) const
{
    for (POSITION pos = m_Walls2D.GetHeadPosition(); pos;)
    {
        CWall2D* wall2D = ListEntry<CWall2D>(m_Walls2D, pos);
        if (wall2D && wall2D->m_pWall == wall)
            return wall2D;
    }
    return nullptr;
}

void CArchitecture::FinishFloor()
{
    if (!m_pFloor)
        return;
    m_pFloor->Build();
    // The default texture is set without a bump map, so a stored m_strFloorBump has no effect
    // while the floor texture path is empty.
    if (m_strFloorTexture.IsEmpty())
        m_pFloor->SetMaterial(kDefaultFloorTexture, L"");
    else
        m_pFloor->SetMaterial(m_strFloorTexture, m_strFloorBump);
    m_pFloor->SetTileSize(1.0);
    if (m_pFloorSelector)
        m_pFloorSelector->drop();
    // Made last, from the finished floor. The returned reference is kept as the container's own,
    // which is why the previous selector is dropped first.
    m_pFloorSelector = m_pFloor->CreateTriangleSelector();
}

// Works with two boxes: the one passed in, and a copy widened by the wall corners. With a passed
// box of X 0 to 10 and wall corners at -0.2 and 10.2, the outer box runs from -0.2 to 10.2 while
// the first stays 0 to 10. Only X and Z are widened; height is passed separately as wallHeight.
void CArchitecture::FinishView(const vector3df& largest, const vector3df& smallest,
                               double wallHeight, bool markModified)
{
    if (m_pViewManager)
    {
        // The 3D view shows the walls whole: their outer faces stand outside the floor.
        vector3df outerLargest = largest;
        vector3df outerSmallest = smallest;
        for (POSITION pos = m_Walls.GetHeadPosition(); pos;)
        {
            const CWall* wall = static_cast<const CWall*>(m_Walls.GetNext(pos));
            for (int i = 0; i < wall->m_Points.GetSize(); ++i)
            {
                const vector3df& point = wall->m_Points[i];
                outerLargest.X = std::max(outerLargest.X, point.X);
                outerLargest.Z = std::max(outerLargest.Z, point.Z);
                outerSmallest.X = std::min(outerSmallest.X, point.X);
                outerSmallest.Z = std::min(outerSmallest.Z, point.Z);
            }
        }
        m_pViewManager->FitToBox(largest, smallest, wallHeight, outerLargest, outerSmallest);
        m_pViewManager->ResetCameras();
        irr::scene::ICameraSceneNode* camera = m_pViewManager->m_DisplayMode == EViewMode::kPlan
                                                   ? m_pViewManager->m_p2DCamera
                                                   : m_pViewManager->GetCamera(0);
        if (camera && m_pHost)
        {
            // The target is read after ResetCameras, so new units start where the reset camera
            // looks. Y is set to 0 to bring the point down to the base plane.
            vector3df target = camera->getTarget();
            target.Y = 0;
            m_pHost->SetInsertionPoint(target);
        }
    }
    if (markModified && m_pHost)
        m_pHost->SetDocumentModified();
}

// The walls and the floor must already be in the container: the wall selector is built from the
// list as it stands now, and the view is fitted to the same walls.
void CArchitecture::FinishBuild(const vector3df& largest, const vector3df& smallest,
                                double wallHeight, bool markModified)
{
    FinishFloor();
    GetTriangleSelector(true);
    FinishView(largest, smallest, wallHeight, markModified);
}

void CArchitecture::GetOpeningDefaults(tagOpeningStruct& opening, double& thickness,
                                       bool door) const
{
    // Resets the whole record first, so nothing the caller had in it survives. A missing
    // preference leaves its measure at 0.
    opening = tagOpeningStruct();
    opening.height = PreferredLength(door ? L"Arch_Door_Height" : L"Arch_Window_Height");
    opening.width = PreferredLength(door ? L"Arch_Door_Width" : L"Arch_Window_Width");
    opening.elevation = door ? 0.0 : PreferredLength(L"Arch_Window_Elevation");
    thickness = PreferredLength(L"Wall_width");
}

EPillarInsertResult CArchitecture::InsertPillar(IPillarInsertion& insertion)
{
    // Checked before the dialog, so the user is not asked for sizes that could not be used.
    if (m_Walls.IsEmpty())
        return EPillarInsertResult::kNoRoom;
    tagPillarSizes sizes;
    sizes.width = PreferredLength(L"Arch_Pillar_Width");
    sizes.depth = PreferredLength(L"Wall_width");
    sizes.height = PreferredLength(L"Wall_height");
    if (!insertion.RunPillarDialog(sizes))
        return EPillarInsertResult::kCancelled;
    // Written as a negated "greater than" so that a size that is not a number is refused as well,
    // since every comparison with it is false. The elevation is not checked and may be 0 or below.
    if (!(sizes.width > 0.0 && sizes.depth > 0.0 && sizes.height > 0.0))
        return EPillarInsertResult::kBadSize;

    CPointArray footprint;
    MakePillarFootprint(sizes.width, sizes.depth, footprint);
    CDummyNode* group = GetScene()
                            ? new CDummyNode(GetScene()->getRootSceneNode(), GetScene())
                            : nullptr;
    CArchPillar* pillar = new CArchPillar(footprint, sizes.height, GetScene(), m_pViewManager,
                                          group, sizes.width, sizes.depth);
    pillar->m_Material = m_WallMaterial;
    pillar->m_dElevation = sizes.elevation;
    pillar->BuildTiles();
    pillar->SetMaterial(m_strWallTexture, m_strWallBump);
    // The pillar joins the list before it is placed; the position is kept so that giving up can
    // take out exactly this entry without a search.
    POSITION wallPos = m_Walls.AddTail(pillar);

    irr::scene::ISceneManager* plan = GetPlanScene();
    CDummyNode* group2D = plan ? new CDummyNode(plan->getRootSceneNode(), plan) : nullptr;
    CArchPillar2D* outline =
        new CArchPillar2D(footprint, sizes.height, group2D, plan, m_pViewManager, GetPlanFills(),
                          sizes.width, sizes.depth);
    // Four links are set: two as pillar and outline, two as wall and plan wall. The second pair
    // lets FindWall2D and CheckInvariants treat a pillar like any other wall.
    pillar->m_pPillar2D = outline;
    outline->m_pPillar = pillar;
    outline->m_pWall = pillar;
    pillar->m_pWall2D = outline;
    outline->BuildFill(irr::video::SColor(0x00B4B4B4));
    POSITION planPos = m_Walls2D.AddTail(outline);

    // Any result other than accepted, kNothing included, undoes the insertion. Both list entries
    // go together so that the lists stay equal in length. This function has not yet rebuilt the
    // wall selector for the pillar, so there is nothing to undo there.
    if (insertion.PlacePillar(pillar, outline) != EToolResult::kAccepted)
    {
        m_Walls.RemoveAt(wallPos);
        delete pillar;
        m_Walls2D.RemoveAt(planPos);
        outline->ClearEntities();
        outline->remove();
        outline->drop();
        if (m_pHost)
            m_pHost->RedrawView();
        return EPillarInsertResult::kCancelled;
    }
    if (m_pHost)
    {
        m_pHost->SetDocumentModified();
        m_pHost->RedrawView();
    }
    GetTriangleSelector(true);
    return EPillarInsertResult::kPlaced;
}

// The notes are kept after the message, so a second call shows them again.
void CArchitecture::ReportLoadNotes(const CString& path) const
{
    if (m_LoadNotes.IsEmpty())
        return;
    CString text = MessageLabel(L"MSG_LOAD_NOTES_HEADING",
                                L"Parts of the project %1 could not be read and were left out or "
                                L"given a default (the default material, 0, the origin):",
                                {path});
    // Items of one kind with the same fault share a line: a project of 200 walls with one
    // fault each gives one line, not a message taller than the screen.
    CStringArray lines;
    GroupNumberedNotes(m_LoadNotes, lines);
    for (int i = 0; i < lines.GetSize(); ++i)
        text += L"\n" + lines[i];
    AfxMessageBox(text, MB_OK);
}

CString CArchitecture::CheckInvariants() const
{
    CString problems;
    if ((m_pFloor == nullptr) != (m_pFloor2D == nullptr))
        problems += L"floor and plan floor do not exist together; ";
    // Together with the partner check below, this proves the pairing is one to one. Different
    // walls cannot share a partner, because a plan entry points to one wall, so equal counts leave
    // no plan entry over. With 3 walls and 4 plan entries each wall finds its partner, and only
    // this line reports the extra one.
    if (m_Walls.GetCount() != m_Walls2D.GetCount())
        problems += L"wall and plan lists differ in length; ";
    for (POSITION pos = m_Walls.GetHeadPosition(); pos;)
    {
        const CWall* wall = static_cast<const CWall*>(m_Walls.GetNext(pos));
        const CWall2D* partner = FindWall2D(wall);
        if (!partner || wall->m_pWall2D != partner)
        {
            problems += L"a wall without its plan partner; ";
            // The openings cannot be checked without the partner, whose symbol lists they are
            // compared with; the remaining walls still are.
            continue;
        }
        // Runs the same check for doors and windows; the address of the list tells which of the
        // partner's symbol lists belongs to it.
        for (const CObList* openings : {&wall->m_Doors, &wall->m_Windows})
        {
            const CObList& symbols =
                openings == &wall->m_Doors ? partner->m_DoorSymbols : partner->m_WindowSymbols;
            for (POSITION o = openings->GetHeadPosition(); o;)
            {
                const CArchDoorWindow* opening =
                    static_cast<const CArchDoorWindow*>(openings->GetNext(o));
                // All three must hold: the opening has a symbol, the symbol points back to it, and
                // this wall's plan partner lists the symbol. The cast to CObject matters because
                // the list compares CObject pointers. The message is added once for each faulty
                // opening.
                if (!opening->m_pSymbol || opening->m_pSymbol->m_pOpening != opening ||
                    !symbols.Find(static_cast<CObject*>(opening->m_pSymbol)))
                    problems += L"an opening without its symbol; ";
            }
        }
    }
    return problems;
}
