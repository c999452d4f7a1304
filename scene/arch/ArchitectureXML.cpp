// The project element "A": CArchitecture::LoadXML and its writer.
#include "arch/Architecture.h"

#include "Paths.h"
#include "archive/ArchiveFileSystem.h"
#include "arch/ArchDoorWindow.h"
#include "arch/ArchPillar.h"
#include "arch/Floor.h"
#include "arch/LoadNotes.h"
#include "arch/RoomLoadTexts.h"
#include "arch/RoomBounds.h"
#include "arch/Wall.h"
#include "arch/Wall2D.h"
#include "labels/XLabels.h"
#include "nodes/DummyNode.h"
#include "settings/Settings.h"
#include "text/NumberText.h"
#include "text/ValueText.h"
#include "units/OrnelUnit.h"
#include "view/ViewManager.h"
#include "xml/XMLFile.h"
#include "xml/XMLWriter.h"

#include <vector>

using irr::core::vector3df;
using namespace room_load;

namespace
{
// Turns the "A" element of a project into a room of floor, walls, doors, windows and pillars, and
// writes the room back into such an element. Loading clears the old room, reads the materials,
// creates the floor, takes its outline from the profile or the "Floor" element, then builds the
// walls with their openings and last the pillars. Values are checked for range and for being
// written as numbers; a part that fails is left out or given a default, and a load note tells the
// user. 3D objects and their plan counterparts are built in pairs and linked both ways. The steps
// share the wall material record, the wall lists and the outline bounds, so their order matters.
constexpr float kSamePoint = 0.000001f;

// Reads a plain number without a unit, and cannot report bad text itself. Callers therefore pair
// it with WrittenAsNumbers or a range check.
double ReadNumber(const CXMLItem* item, const wchar_t* name)
{
    return ReadLeadingDouble(item->GetAttribute(name).Str());
}

// True when the attribute is absent or holds count numbers as written: a number the readers
// above take from "nan" or a word would be 0, silently.
bool WrittenAsNumbers(const CString& text, std::size_t count = 1)
{
    // Only a place for HasNumberFields to put its result; the values are dropped. Empty text
    // passes, so a missing attribute is not reported as a badly written one.
    std::vector<double> values;
    return text.IsEmpty() || HasNumberFields(text, count, values);
}

bool WrittenAsNumbers(const CXMLItem* item, const wchar_t* name, std::size_t count = 1)
{
    return WrittenAsNumbers(item->GetAttribute(name), count);
}

// True when each of the first limit "Point" children (all for -1) holds three numbers.
bool PointsWrittenAsNumbers(const CXMLItem* item, int limit = -1)
{
    // An item without points passes, as does a null entry in the list, so this does not replace
    // the check of the point count. With a limit of -1 the loop runs to the end of the list,
    // because read starts at 0 and only grows.
    const CXMLDataList* list = item->FindChildList(L"Point");
    int read = 0;
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos && read != limit; ++read)
    {
        const CXMLItem* point = list->GetNext(pos);
        if (point && !WrittenAsNumbers(point, L"Value", 3))
            return false;
    }
    return true;
}

// A measures text ("120cm x 120cm") whose two lengths are numbers as written.
bool MeasuresWrittenAsNumbers(const CString& text)
{
    // For "120cm x 120cm" the split is at index 6, and "120cm " and " 120cm" are tested apart,
    // each for one number. Text without an "x" passes here; ReadMeasures asks only after
    // ParseMeasures has accepted the text.
    const int split = text.Find(L'x');
    std::vector<double> values;
    return split < 0 || (HasNumberFields(text.Left(split), 1, values) &&
                         HasNumberFields(text.Mid(split + 1), 1, values));
}

// Unlike ReadNumber, this takes the text through COrnelUnit and gives the length in drawing units.
// Pillar sizes are read this way, while the sizes of doors and windows are read as plain numbers.
double ReadLength(const CXMLItem* item, const wchar_t* name)
{
    return COrnelUnit(item->GetAttribute(name)).GetDrawingValue();
}

// Folds a missing group and an empty one into null, so a caller that gets a list can take its
// first item.
CXMLDataList* NonEmptyGroup(const CXMLItem* item, const wchar_t* name)
{
    CXMLDataList* list = item->FindChildList(name);
    return list && !list->IsEmpty() ? list : nullptr;
}

// The number of "Point" children, counted before any is read.
int CountPointChildren(const CXMLItem* item)
{
    const CXMLDataList* list = item->FindChildList(L"Point");
    return list ? list->GetCount() : 0;
}

// True for an empty array as well. Walls, pillars and openings have their number of points checked
// before this is asked; a floor outline without points passes and simply adds nothing.
bool AllRoomPoints(const CPointArray& points)
{
    for (int i = 0; i < points.GetSize(); ++i)
    {
        if (!IsRoomPoint(points[i]))
            return false;
    }
    return true;
}

// True when the item holds at least one "Point" child: an outline that was drawn.
bool HasPoints(const CXMLDataList* items)
{
    const CXMLItem* item = items ? items->GetFirstItem() : nullptr;
    return item && CountPointChildren(item) > 0;
}

// A picture the data folder does not hold, neither as its container nor as itself. Only asked
// while the data archives are open: without them no picture can be told to be missing.
bool IsMissingPicture(const CString& name)
{
    return IsArchiveFileSystemReady() && !ArchiveFileExists(GetPictureContainerName(name)) &&
           !ArchiveFileExists(name);
}

// A block names a file inside the library's block folder: no folder of its own, no "..".
bool IsBlockName(const CString& block)
{
    // The test is on the text alone, so any ".." is refused, even inside a name such as "a..b". An
    // empty name passes, which keeps an opening without a block name from being noted as wrong.
    return block.FindOneOf(L"/\\") < 0 && block.Find(L"..") < 0;
}
} // namespace

// Returns the path as it was written, not the resolved one, so the room keeps the name the project
// used. An empty path comes back empty without a note, and the caller decides what that means. The
// fallback also picks the note: with an empty one the user reads that the part is left without a
// picture, otherwise that the default material is used.
CString CArchitecture::CheckDataName(const CString& path, const CString& fallback,
                                     const CString& what)
{
    if (path.IsEmpty())
        return path;
    // With no data folder set, names are resolved against the current directory.
    const CString root = g_strDataFolder.IsEmpty() ? CString(L".") : g_strDataFolder;
    if (!ResolveDataPath(root, path).IsEmpty())
        return path;
    AddLoadNote(fallback.IsEmpty()
                    ? MessageLabel(L"MSG_LOAD_OUTSIDE_DATA_NO_PICTURE",
                                   L"%1: \"%2\" lies outside the data folder; left without "
                                   L"picture",
                                   {what, path})
                    : MessageLabel(L"MSG_LOAD_OUTSIDE_DATA_DEFAULT",
                                   L"%1: \"%2\" lies outside the data folder; the default "
                                   L"material is used",
                                   {what, path}));
    return fallback;
}

// Updates the material in place. Tile measures that are absent, unparsable or refused leave the
// former size standing, while the angle is assigned on each call. Since walls and pillars pass the
// same m_WallMaterial, a wall without measures takes the tile size of the one read before it.
void CArchitecture::ReadMeasures(const CXMLItem* item, const wchar_t* measures,
                                 const wchar_t* angle, tagMaterialStruct& material,
                                 const CString& what)
{
    double x = material.tileSizeX, y = material.tileSizeY;
    const CString measuresText = item->GetAttribute(measures);
    if (ParseMeasures(measuresText, x, y))
    {
        // Both lengths are taken or neither, so one bad half cannot leave a tile with one new and
        // one old side.
        if (IsRoomCoordinate(x) && IsRoomCoordinate(y) && MeasuresWrittenAsNumbers(measuresText))
        {
            material.tileSizeX = x;
            material.tileSizeY = y;
        }
        else
            AddLoadNote(MessageLabel(L"MSG_LOAD_TILE_MEASURES",
                                     L"%1: the tile measures are not lengths within 1 km; the "
                                     L"ones before are kept",
                                     {what}));
    }
    double reduced = 0.0;
    if (!ReduceRoomAngle(ReadNumber(item, angle), reduced) || !WrittenAsNumbers(item, angle))
        AddLoadNote(MessageLabel(L"MSG_LOAD_MATERIAL_ANGLE",
                                 L"%1: the material angle is not a number; 0 is used", {what}));
    material.angle = reduced;
}

// Builds the outline from steps that start at the origin, each given by a direction and a length.
// The corners are gathered in a local array and reach the floor only after all steps have passed.
// A refused profile thus leaves floor and bounds untouched, and LoadXML can fall back to the
// "Floor" element without mixing two outlines.
bool CArchitecture::LoadProfile(CXMLItem* profile, SBounds& bounds)
{
    const int count = CountPointChildren(profile);
    if (count > kMaxRoomOutlinePoints)
    {
        AddLoadNote(OutlineTooLong(ProfileName(), count));
        return false;
    }
    vector3df current(0, 0, 0);
    CPointArray outline;
    outline.Add(current);
    const CXMLDataList* points = profile->FindChildList(L"Point");
    // The last step closes the outline back to the origin and is not read.
    int remaining = count - 1;
    // A skipped step still counts, since the decrement runs on continue too. With four points in
    // the file three are read, which together with the origin gives four corners.
    for (POSITION pos = points ? points->GetHeadPosition() : nullptr; pos && remaining > 0;
         --remaining)
    {
        const CXMLItem* point = points->GetNext(pos);
        if (!WrittenAsNumbers(point->GetLocalizedAttribute(L"Length")) ||
            !WrittenAsNumbers(point, L"vX") ||
            !WrittenAsNumbers(point, L"vY"))
        {
            AddLoadNote(BeyondLimit(ProfileName()));
            return false;
        }
        const double length = COrnelUnit(point->GetLocalizedAttribute(L"Length")).GetDrawingValue();
        // The file's direction is turned a quarter on its way into the floor plane: X takes -vY
        // and Z takes vX. With a length of 3, the direction (1, 0) moves by 3 along Z and (0, 1)
        // moves by -3 along X.
        const vector3df step(static_cast<float>(-ReadNumber(point, L"vY") * length), 0,
                             static_cast<float>(ReadNumber(point, L"vX") * length));
        const vector3df next = current + step;
        // The running sum is checked, not the single step, because many short steps can add up to
        // a point beyond the limit.
        if (!IsRoomPoint(next))
        {
            AddLoadNote(BeyondLimit(ProfileName()));
            return false;
        }
        // A step that goes nowhere, within kSamePoint on each axis, would put the same corner into
        // the outline twice. The current point stays where it is, so later steps go on from the
        // last corner kept.
        if (next.equals(current, kSamePoint))
            continue;
        outline.Add(next);
        current = next;
    }
    for (int i = 0; i < outline.GetSize(); ++i)
    {
        m_pFloor->AddPoint(outline[i]);
        m_pFloor2D->AddPoint(outline[i]);
        bounds.Add(outline[i]);
    }
    // The profile's own XML is kept because the steps cannot be read back from the floor's points;
    // WriteXML puts this text into the saved project.
    GetItemXML(profile, m_strProfile);
    return true;
}

// Adds either the whole outline or nothing. When it is refused the bounds stay empty, and LoadXML
// then frames the room by its walls.
void CArchitecture::LoadFloorOutline(const CXMLItem* floor, SBounds& bounds)
{
    const int count = CountPointChildren(floor);
    if (count > kMaxRoomOutlinePoints)
    {
        AddLoadNote(OutlineTooLong(MessageLabel(L"MSG_LOAD_FLOOR", L"Floor"), count));
        return;
    }
    CPointArray outline;
    ReadPointChildren(floor, outline);
    if (!AllRoomPoints(outline) || !PointsWrittenAsNumbers(floor))
    {
        AddLoadNote(BeyondLimit(FloorOutlineName()));
        return;
    }
    for (int i = 0; i < outline.GetSize(); ++i)
    {
        m_pFloor->AddPoint(outline[i]);
        m_pFloor2D->AddPoint(outline[i]);
        bounds.Add(outline[i]);
    }
}

// Replaces the present room with the one in the element. A null element or a missing view manager
// leaves the room as it is, though the notes are emptied. Without any wall the load stops after
// the material records, and no floor or pillar is made.
void CArchitecture::LoadXML(CXMLItem* element)
{
    // The notes speak of the last load only, also when it had nothing to read.
    m_LoadNotes.RemoveAll();
    if (!element || !m_pViewManager)
        return;
    Clear();

    ReadMeasures(element, L"Wall_Material_Measures", L"Wall_Material_Angle", m_WallMaterial,
                 MessageLabel(L"MSG_LOAD_WALL_MATERIAL", L"Wall material"));
    m_WallMaterial.name = element->GetAttribute(L"Wall_Material");
    ReadMeasures(element, L"Floor_Material_Measures", L"Floor_Material_Angle", m_FloorMaterial,
                 FloorMaterialName());
    // This check also guards LoadWalls, which uses the "Wall" list without testing it for null.
    if (!NonEmptyGroup(element, L"Wall"))
    {
        NoteRoomWithoutWalls(element);
        return;
    }

    // The floor and its plan twin must exist before an outline is read, because LoadProfile and
    // LoadFloorOutline add their points straight to both.
    m_pFloor = new CFloor(GetScene() ? GetScene()->getRootSceneNode() : nullptr, GetScene(),
                          GetDriver(), m_pViewManager);
    m_pFloor->m_Material = m_FloorMaterial;
    m_pFloor2D = new CFloor2D(GetPlanScene(), GetPlanRoot(), vector3df(0, 0, 0), vector3df(0, 0, 0),
                              vector3df(1, 1, 1));
    m_strFloorTexture.Empty();

    // The bounds start at the first point of the outline, not at the origin.
    SBounds bounds;
    // A profile that cannot be used counts as absent, and the "Floor" element is used.
    CXMLDataList* profiles = NonEmptyGroup(element, L"Profile");
    // When a profile is used the "Floor" element is not read at all, neither its points nor its
    // material. The texture name then stays empty and is taken from "FloorMaterial" further down.
    if (!profiles || !LoadProfile(profiles->GetFirstItem(), bounds))
    {
        if (CXMLDataList* floors = NonEmptyGroup(element, L"Floor"))
        {
            const CXMLItem* floor = floors->GetFirstItem();
            LoadFloorOutline(floor, bounds);
            m_strFloorTexture = CheckDataName(floor->GetAttribute(L"Material"),
                                              kDefaultFloorTexture,
                                              MessageLabel(L"MSG_LOAD_FLOOR", L"Floor"));
            m_strFloorBump =
                CheckDataName(floor->GetAttribute(L"Bump"), L"",
                              MessageLabel(L"MSG_LOAD_FLOOR_BUMP", L"Floor bump map"));
        }
    }

    double largestHeight = 0.0;
    // Must come before the bounds are completed below, which may need the walls' points, and
    // before LoadPillars, which appends to the same m_Walls list. In this order only walls can
    // frame a room without an outline.
    LoadWalls(element, largestHeight);
    if (bounds.empty)
    {
        // A room without an outline is framed by its walls.
        for (POSITION pos = m_Walls.GetHeadPosition(); pos;)
        {
            const CWall* wall = static_cast<const CWall*>(m_Walls.GetNext(pos));
            for (int i = 0; i < wall->m_Points.GetSize(); ++i)
                bounds.Add(wall->m_Points[i]);
        }
    }
    if (m_strFloorTexture.IsEmpty())
        m_strFloorTexture = CheckDataName(element->GetAttribute(L"FloorMaterial"),
                                          kDefaultFloorTexture, FloorMaterialName());
    // The name is kept, so a save writes it back as it was; the floor shows the default.
    if (!m_strFloorTexture.IsEmpty() && IsMissingPicture(m_strFloorTexture))
        AddLoadNote(MessageLabel(L"MSG_LOAD_FLOOR_MATERIAL_MISSING",
                                 L"Floor: the material \"%1\" is not in the data folder; the "
                                 L"default material is shown",
                                 {m_strFloorTexture}));
    FinishFloor();
    LoadPillars(element);
    GetTriangleSelector(true);
    CentreGrid(bounds);
    // The corner with the largest X and Z goes first, then the one with the smallest. The height
    // is that of the tallest wall; pillars do not count towards it.
    FinishView(vector3df(static_cast<float>(bounds.maxX), 0, static_cast<float>(bounds.maxZ)),
               vector3df(static_cast<float>(bounds.minX), 0, static_cast<float>(bounds.minZ)),
               largestHeight, false);
    if (m_pHost && m_pHost->HasActiveView())
    {
        m_pViewManager->ResetView();
        m_pHost->RedrawView();
    }
}

// Builds each wall with its plan twin and openings, and raises largestHeight to the tallest wall
// kept. A refused wall does not stop the load: it is noted together with its openings, and the
// next one is read.
void CArchitecture::LoadWalls(CXMLItem* element, double& largestHeight)
{
    const CXMLDataList* walls = element->FindChildList(L"Wall");
    int number = 0;
    for (POSITION pos = walls->GetHeadPosition(); pos;)
    {
        CXMLItem* item = walls->GetNext(pos);
        // The number goes up before any check, so it is the wall's place in the file. If wall 2 is
        // left out, the next one is still called wall 3 in the notes.
        const CString name = NameLoadItem(ELoadNoun::kWall, ++number);
        const int count = CountPointChildren(item);
        if (count != kRoomWallPoints)
        {
            AddLoadNote(WrongPointCount(name, count, kRoomWallPoints));
            NoteOpeningsLeftOut(item, number);
            continue;
        }
        CPointArray points;
        ReadPointChildren(item, points);
        if (!AllRoomPoints(points) || !PointsWrittenAsNumbers(item))
        {
            AddLoadNote(BeyondLimit(name));
            NoteOpeningsLeftOut(item, number);
            continue;
        }
        CWall* wall = new CWall(points, GetScene(), m_pViewManager);
        // Height and depth are read from the finished wall, so they can only be checked after it
        // is built. At this point no list holds it yet, and it has to be deleted here.
        if (!IsRoomSize(wall->m_dHeight) || !IsRoomSize(wall->m_dDepth))
        {
            AddLoadNote(NotWallSizes(name));
            NoteOpeningsLeftOut(item, number);
            delete wall;
            continue;
        }
        // The shared record is updated first and then copied to the wall, before BuildTiles.
        // Changing this order would tile the wall with the values of the one before.
        ReadMeasures(item, L"Material_Measures", L"Material_Angle", m_WallMaterial, name);
        wall->m_Material = m_WallMaterial;
        wall->BuildTiles();
        const CString texture =
            CheckDataName(item->GetAttribute(L"Material"), kDefaultWallTexture, name);
        if (!texture.IsEmpty())
            wall->SetMaterial(texture,
                              CheckDataName(item->GetAttribute(L"Bumpmap"), L"", BumpName(name)));
        else
            wall->SetMaterial(kDefaultWallTexture, L"");
        largestHeight = std::max(largestHeight, wall->m_dHeight);
        m_Walls.AddTail(wall);

        // The plan needs only the wall's base, which is its first four points.
        CPointArray footprint;
        for (int i = 0; i < 4; ++i)
            footprint.Add(points[i]);
        CWall2D* wall2D =
            new CWall2D(footprint, wall->m_dHeight, GetPlanRoot(), GetPlanScene(), m_pViewManager,
                        GetPlanFills(), wall->m_dWidth, wall->m_dDepth, true);
        wall2D->m_pWall = wall;
        wall->m_pWall2D = wall2D;
        m_Walls2D.AddTail(wall2D);
        wall2D->BuildFill(irr::video::SColor(0x00B4B4B4));
        // Comes last because AddOpeningSymbol looks up the plan wall with FindWall2D; the twin has
        // to be linked and listed by then.
        LoadOpenings(wall, item, number);
    }
}

// Goes through doors and then windows, numbering each kind from 1 as LoadOpenings does, so a note
// names an opening the same way whether it fell alone or with its wall.
void CArchitecture::NoteOpeningsLeftOut(const CXMLItem* wallElement, int wallNumber)
{
    for (const bool window : {false, true})
    {
        const CXMLDataList* list = wallElement->FindChildList(window ? L"W" : L"D");
        for (int number = 1; list && number <= list->GetCount(); ++number)
            AddLoadNote(window ? MessageLabel(L"MSG_LOAD_WINDOW_WITH_WALL",
                                              L"Window %1 of wall %2: left out with its wall",
                                              {IntToString(number), IntToString(wallNumber)})
                               : MessageLabel(L"MSG_LOAD_DOOR_WITH_WALL",
                                              L"Door %1 of wall %2: left out with its wall",
                                              {IntToString(number), IntToString(wallNumber)}));
    }
}

// Tells the user what is lost when LoadXML stops for lack of walls. An outline in "Floor" and one
// in "Profile" share a single note, while each pillar gets its own.
void CArchitecture::NoteRoomWithoutWalls(const CXMLItem* element)
{
    if (HasPoints(element->FindChildList(L"Floor")) || HasPoints(element->FindChildList(L"Profile")))
        AddLoadNote(MessageLabel(L"MSG_LOAD_FLOOR_WITHOUT_WALLS",
                                 L"Floor outline: the project has no walls, which a floor needs; "
                                 L"left out"));
    const CXMLDataList* pillars = element->FindChildList(L"Pillar");
    for (int number = 1; pillars && number <= pillars->GetCount(); ++number)
        AddLoadNote(MessageLabel(L"MSG_LOAD_PILLAR_WITHOUT_WALLS",
                                 L"Pillar %1: the project has no walls, which a pillar needs; left "
                                 L"out",
                                 {IntToString(number)}));
}

// Reads doors, then windows, and hangs them on the wall, each with its symbol in the plan. An
// opening that fails a check is noted and skipped; the wall and its other openings stay.
void CArchitecture::LoadOpenings(CWall* wall, CXMLItem* wallElement, int wallNumber)
{
    if (!wall || !wallElement)
        return;
    for (const wchar_t* group : {L"D", L"W"})
    {
        const bool window = group[0] == L'W';
        const CXMLDataList* list = wallElement->FindChildList(group);
        if (!list)
            continue;
        int number = 0;
        for (POSITION pos = list->GetHeadPosition(); pos;)
        {
            const CXMLItem* item = list->GetNext(pos);
            const CString name = OpeningName(window, ++number, wallNumber);
            CPointArray points;
            // Reads no more than the points an opening needs, so surplus ones are ignored here and
            // in the number check below. Walls and pillars, in contrast, are refused when their
            // count is not exact.
            ReadPointChildren(item, points, kRoomOpeningPoints);
            if (points.GetSize() < kRoomOpeningPoints)
            {
                AddLoadNote(WrongPointCount(name, points.GetSize(), kRoomOpeningPoints));
                continue;
            }
            if (!AllRoomPoints(points) || !PointsWrittenAsNumbers(item, kRoomOpeningPoints))
            {
                AddLoadNote(BeyondLimit(name));
                continue;
            }
            const double height = ReadNumber(item, L"Height");
            const double width = ReadNumber(item, L"Width");
            const double depth = ReadNumber(item, L"Depth");
            if (!IsRoomSize(height) || !IsRoomSize(width) || !IsRoomSize(depth))
            {
                AddLoadNote(NotSizes(name));
                continue;
            }
            CArchDoorWindow* opening =
                new CArchDoorWindow(points, height, GetScene(), m_pViewManager, width, depth);
            opening->m_Material = tagMaterialStruct();
            opening->BuildTiles();
            // Has to run before the block name is settled, since a missing name is derived from
            // the opening's m_strTexture. The empty fallback leaves an opening without a picture
            // rather than giving it the wall's default.
            opening->SetMaterial(CheckDataName(item->GetAttribute(L"Material"), L"", name), L"");
            CString block = item->GetAttribute(L"BlockName");
            if (!IsBlockName(block))
            {
                AddLoadNote(MessageLabel(L"MSG_LOAD_NOT_A_BLOCK_NAME",
                                         L"%1: block \"%2\" is not a block name; left out",
                                         {name, block}));
                block.Empty();
            }
            // Projects saved with the room wizard's openings hold no block name: their picture
            // names it, so a move keeps the picture and the door dialog finds the model. So does
            // a refused one, at once: the project saved holds the block it reads back.
            if (block.IsEmpty())
                block = OpeningBlockOf(opening->m_strTexture);
            // The name derived from the picture passes the same test as one from the file; if it
            // fails, the opening is kept with an empty block name.
            opening->m_strBlockName = IsBlockName(block) ? block : CString();
            opening->m_strDWName = item->GetAttribute(L"DWName");
            opening->m_bWindow = window;
            (window ? wall->m_Windows : wall->m_Doors).AddTail(opening);
            AddOpeningSymbol(wall, points, opening, height, width, depth, window);
            // The side is stored on the plan symbol, so it is read only for a door that got one.
            // Without a symbol a bad "Side" is not noted either.
            if (!window && opening->m_pSymbol)
                opening->m_pSymbol->SetOpeningSide(ReadDoorSide(item, name));
        }
    }
}

// Accepts a single digit from 0 to 3 with blanks around it. "2" gives 2 and so kStartBase; "7" is
// outside the range and "12" is too long, so both are noted and the default is used. A missing
// side takes the same default without a note.
EDoorSide CArchitecture::ReadDoorSide(const CXMLItem* door, const CString& name)
{
    // Doors written before they kept their side swing as a new symbol did then.
    constexpr EDoorSide kUnstatedSide = EDoorSide::kStartBase;
    const CString text = door->GetAttribute(L"Side").Trim();
    const std::wstring& s = text.Str();
    if (s.empty())
        return kUnstatedSide;
    const EDoorSide side = s.size() == 1 ? DoorSideOfNumber(s[0] - L'0') : EDoorSide::kNone;
    if (side != EDoorSide::kNone)
        return side;
    AddLoadNote(MessageLabel(L"MSG_LOAD_DOOR_SIDE",
                             L"%1: side \"%2\" is not 0, 1, 2 or 3; side 2 is used", {name, text}));
    return kUnstatedSide;
}

// Puts the opening into the plan by flattening its points to Y = 0. It does nothing when the wall
// has no plan twin, which leaves m_pSymbol as it was; callers must test it before use.
void CArchitecture::AddOpeningSymbol(CWall* wall, CPointArray& points, CArchDoorWindow* opening,
                                     double height, double width, double depth, bool window)
{
    CWall2D* wall2D = m_pViewManager ? FindWall2D(wall) : nullptr;
    if (!wall2D || !opening || points.GetSize() < kRoomOpeningPoints)
        return;
    CPointArray outline;
    for (int i = 0; i < kRoomOpeningPoints; ++i)
        outline.Add(vector3df(points[i].X, 0, points[i].Z));
    CArchDoorWindow2D* symbol = new CArchDoorWindow2D(
        outline, height, GetPlanRoot(), GetPlanScene(), m_pViewManager, GetPlanFills(), width,
        depth, window);
    // The symbol hangs under the plan root like its wall; the wall's list owns it.
    if (window)
        wall2D->AddWindowSymbol(symbol);
    else
        wall2D->AddDoorSymbol(symbol);
    opening->m_pSymbol = symbol;
    symbol->m_pOpening = opening;
    symbol->BuildFill(irr::video::SColor(0x00FFFFE6));
}

// Runs after the walls and appends to their lists, so m_Walls and m_Walls2D hold both kinds and
// IsPillar tells them apart. Bad points, position or sizes leave the pillar out, while a bad
// rotation only sets it upright at 0.
void CArchitecture::LoadPillars(CXMLItem* element)
{
    const CXMLDataList* pillars = element->FindChildList(L"Pillar");
    if (!pillars)
        return;
    int number = 0;
    for (POSITION pos = pillars->GetHeadPosition(); pos;)
    {
        const CXMLItem* item = pillars->GetNext(pos);
        const CString name = NameLoadItem(ELoadNoun::kPillar, ++number);
        const int count = CountPointChildren(item);
        if (count != kRoomPillarPoints)
        {
            AddLoadNote(WrongPointCount(name, count, kRoomPillarPoints));
            continue;
        }
        // The pillar's footprint: its box is raised from these four points.
        CPointArray footprint;
        ReadPointChildren(item, footprint);
        const double height = ReadLength(item, L"Height");
        const double width = ReadLength(item, L"Width");
        const double depth = ReadLength(item, L"Depth");
        const vector3df position = StringToVector(item->GetAttribute(L"Position"));
        // Not const, because ReduceRoomAngles changes the angles in place and a refused rotation
        // is overwritten with zeros.
        vector3df rotation = StringToVector(item->GetAttribute(L"Rotation"));
        if (!AllRoomPoints(footprint) || !PointsWrittenAsNumbers(item))
        {
            AddLoadNote(BeyondLimit(name));
            continue;
        }
        if (!IsRoomPoint(position) || !WrittenAsNumbers(item, L"Position", 3))
        {
            AddLoadNote(MessageLabel(L"MSG_LOAD_PILLAR_POSITION",
                                     L"Pillar %1: the position \"%2\" is not a number or lies "
                                     L"more than 1 km from the origin; left out",
                                     {IntToString(number), item->GetAttribute(L"Position")}));
            continue;
        }
        if (!IsRoomSize(height) || !IsRoomSize(width) || !IsRoomSize(depth))
        {
            AddLoadNote(NotSizes(name));
            continue;
        }
        if (!ReduceRoomAngles(rotation) || !WrittenAsNumbers(item, L"Rotation", 3))
        {
            AddLoadNote(MessageLabel(L"MSG_LOAD_ROTATION", L"%1: the rotation is not a number; 0 is used",
                                     {name}));
            rotation.set(0, 0, 0);
        }

        CDummyNode* group =
            GetScene() ? new CDummyNode(GetScene()->getRootSceneNode(), GetScene())
                            : nullptr;
        CArchPillar* pillar =
            new CArchPillar(footprint, height, GetScene(), m_pViewManager, group, width, depth);
        // Goes on from the record the walls left behind: a pillar without measures of its own
        // takes the tile size last read, be it from a wall or an earlier pillar.
        ReadMeasures(item, L"Material_Measures", L"Material_Angle", m_WallMaterial, name);
        pillar->m_Material = m_WallMaterial;
        pillar->BuildTiles();
        pillar->SetPosition(position);
        pillar->SetRotation(rotation);
        const CString texture =
            CheckDataName(item->GetAttribute(L"Material"), kDefaultWallTexture, name);
        if (!texture.IsEmpty())
            pillar->SetMaterial(
                texture, CheckDataName(item->GetAttribute(L"Bumpmap"), L"", BumpName(name)));
        else
            pillar->SetMaterial(kDefaultWallTexture, L"");
        m_Walls.AddTail(pillar);

        irr::scene::ISceneManager* plan = GetPlanScene();
        CDummyNode* group2D = plan ? new CDummyNode(plan->getRootSceneNode(), plan) : nullptr;
        CArchPillar2D* outline = new CArchPillar2D(footprint, height, group2D, plan, m_pViewManager,
                                                   GetPlanFills(), width, depth);
        // The same position and rotation go to both twins, since the footprint alone does not say
        // where the pillar stands.
        outline->SetPosition(position);
        outline->SetRotation(rotation);
        // One plan object is linked under both the pillar and the wall pointers, in both
        // directions, so code that handles the pillar as a plain CWall finds its twin as well.
        pillar->m_pPillar2D = outline;
        pillar->m_pWall2D = outline;
        outline->m_pPillar = pillar;
        outline->m_pWall = pillar;
        outline->BuildFill(irr::video::SColor(0x00B4B4B4));
        m_Walls2D.AddTail(outline);
    }
}

// Adds an "A" element with the names LoadXML reads. Where there is no floor, the floor material
// read at load is written instead, so its measures and angle survive a save of a room without
// walls.
void CArchitecture::WriteXML(CXMLItem* projectRoot)
{
    if (!projectRoot)
        return;
    CXMLItem* a = AddChildElement(projectRoot, L"A");
    a->SetAttribute(L"Wall_Material_Measures",
                    FormatMeasures(m_WallMaterial.tileSizeX, m_WallMaterial.tileSizeY));
    a->SetAttribute(L"Wall_Material_Angle", NumberToString(m_WallMaterial.angle));
    a->SetAttribute(L"Wall_Material", m_WallMaterial.name);
    // The floor material command changes the floor's own record alone: its tiles' size and
    // angle are the floor's, which the loader hands back to the floor.
    const tagMaterialStruct& floorMaterial = m_pFloor ? m_pFloor->m_Material : m_FloorMaterial;
    a->SetAttribute(L"Floor_Material_Measures",
                    FormatMeasures(floorMaterial.tileSizeX, floorMaterial.tileSizeY));
    a->SetAttribute(L"Floor_Material_Angle", NumberToString(floorMaterial.angle));
    a->SetAttribute(L"FloorMaterial",
                    StripDataFolder(m_pFloor ? m_pFloor->m_strTexture : m_strFloorTexture));

    if (!m_strProfile.IsEmpty())
    {
        CXMLFileGenericNew profile;
        // The kept text is parsed again and its root is cloned under the new element, because the
        // parsed document is local and ends with this block. Text that does not parse writes no
        // profile.
        if (profile.LoadFromString(m_strProfile))
        {
            if (CXMLItem* root = profile.FindRoot())
                AddItemToList(root->Clone(a), a->GetChildList(L"Profile"));
        }
    }
    if (m_pFloor)
        m_pFloor->WriteXML(a->GetChildList(L"Floor"));
    // Walls before pillars, so the groups keep their written order whatever the list's order.
    for (bool pillars : {false, true})
    {
        for (POSITION pos = m_Walls.GetHeadPosition(); pos;)
        {
            CWall* wall = static_cast<CWall*>(m_Walls.GetNext(pos));
            if (wall && wall->IsPillar() == pillars)
                wall->WriteXML(a->GetChildList(pillars ? L"Pillar" : L"Wall"));
        }
    }
}
