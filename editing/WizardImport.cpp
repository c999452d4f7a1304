/*
 * Turns the XML text that the room wizard returns into walls, openings and placed cabinets. Run
 * asks the wizard, clears the old room if told to, reads the wall sizes and materials from the
 * preferences and hands the text to Import. Import loads it into m_pDocument, which the other
 * methods read page by page, and works in a fixed order: outline, walls, openings, furniture.
 * Openings and furniture name their wall by the Id of an outline point, and that point's direction
 * gives their turn. The catalog and the wizard themselves are reached through the functions in
 * m_Entries, and an empty one makes its step fail or be passed over.
 */
#include "WizardImport.h"

#include "PlanEditor.h"

#include "WizardBufferPages.h"
#include "arch/Architecture.h"
#include "prefs/XMLPreferences.h"
#include "table/TabCabinet.h"
#include "table/TableVars.h"
#include "units/OrnelUnit.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <cwchar>
#include <string>

using irr::core::vector3df;

namespace
{
const wchar_t* const kPreferenceGroup = L"1";

double ReadLength(const CString& text)
{
    return COrnelUnit(text).GetDrawingValue();
}

// For plain numbers such as directions and plan positions; lengths with units go through
// ReadLength. Text that does not begin with a number gives 0.
double ReadNumber(const CString& text)
{
    return wcstod(text.GetString(), nullptr);
}

// The wizard's plan direction (x, y) in the scene: X = -y, Z = x.
vector3df SceneDirection(const CXMLItem* point, const wchar_t* xName, const wchar_t* yName)
{
    // The y attribute is read for X and the x attribute for Z: (1, 0) points along +Z and (0, 1)
    // along -X. PlaceWizardItem maps its positions the same way, and the two must agree or the
    // units would leave their walls.
    return vector3df(static_cast<float>(-ReadNumber(point->GetAttribute(yName))), 0,
                     static_cast<float>(ReadNumber(point->GetAttribute(xName))));
}

// A point's wall length as the user typed it in the current language, else the plain one.
double PointLength(const CXMLItem* point)
{
    // CopyWallLengths writes this same attribute name on the points, so the two must be changed
    // together.
    CString text = point->GetAttribute((CString(L"Length_") + GetLanguageCode()).GetString());
    if (text.IsEmpty())
        text = point->GetAttribute(L"Length");
    return ReadLength(text);
}

// Each preference that is missing leaves its field as the caller passed it, so the material given
// in serves as the default.
void ReadMaterial(const wchar_t* prefix, tagMaterialStruct& material)
{
    const CString base(prefix);
    CString measures;
    if (GetPreference(kPreferenceGroup, base + L"_Material_Measures", measures))
        CWizardImport::ReadTileSizes(measures, material.tileSizeX, material.tileSizeY);
    double angle = 0;
    if (GetPreferenceValue(kPreferenceGroup, base + L"_Material_Angle", angle))
        material.angle = angle;
    CString name;
    if (GetPreference(kPreferenceGroup, base + L"_Material", name))
        material.name = name;
}
// The furnishing cuts the last filler of a run to the room left and writes that "Width" on it;
// the catalog's filler is wider, so it is given the cut width as its width "X" (in the chosen
// item and in the group's overrides, whichever hold it). Without this a cut filler would stand
// at its full width over the unit beside it.
void CutFillerToWidth(CString& table, const CString& width)
{
    // Written as a negation so that a width that is missing, zero or not a number leaves the table
    // untouched.
    if (!(ReadLength(width) > 0))
        return;
    CXML3DTabCabinet document;
    document.LoadFromString(table);
    CXMLItem* group = GetTabVar(CXML3DTabCabinet::CTab(document.GetFirstTab()), CString(L"kCabinet"), false);
    if (!group)
        return;
    CXMLItem* chosen = GetFirstTabVarItem(CXML3DTabCabinet::CTabVar(group), false);
    // The width goes in as the text the wizard wrote, not as the number read above, so its unit
    // stays with it. Either holder may lack the variable; none is added.
    for (CXMLItem* holder : {group, chosen})
        if (CXMLItem* x = holder ? FindVar(holder->FindChildList(L"Var"), CString(L"X")) : nullptr)
            x->SetAttribute(L"Value", width);
    document.GetXMLText(table);
}
} // namespace

CWizardImport::CWizardImport() : m_pDocument(new CXMLFileGenericNew) {}

CWizardImport::~CWizardImport()
{
    delete m_pDocument;
}

// Splits at the first small "x": "30 x 60" gives the lengths of "30" and "60", the blanks trimmed.
// Without an "x" it returns false and leaves both sizes as they were.
bool CWizardImport::ReadTileSizes(const CString& measures, double& x, double& y)
{
    const int at = measures.Find(L'x');
    if (at < 0)
        return false;
    CString first = measures.Left(at), second = measures.Mid(at + 1);
    x = ReadLength(first.Trim());
    y = ReadLength(second.Trim());
    return true;
}

void CWizardImport::ReadPreferences()
{
    // Set anew on every run, so that a size from an earlier run does not stay when its preference
    // is missing or empty.
    m_dWallHeight = 250.0;
    m_dWallThickness = 7.0;
    tagMaterialStruct wall = m_pArchitecture->m_WallMaterial;
    ReadMaterial(L"Wall", wall);
    m_pArchitecture->m_WallMaterial = wall;
    tagMaterialStruct floor = m_pArchitecture->m_FloorMaterial;
    ReadMaterial(L"Floor", floor);
    m_pArchitecture->m_FloorMaterial = floor;
    CString size;
    if (GetPreference(kPreferenceGroup, L"Wall_height", size) && !size.IsEmpty())
        m_dWallHeight = ReadLength(size);
    if (GetPreference(kPreferenceGroup, L"Wall_width", size) && !size.IsEmpty())
        m_dWallThickness = ReadLength(size);
}

// True means that the wizard gave a room, not that all of it was built: Import reports nothing
// back when it stops early.
bool CWizardImport::Run(bool replaceRoom)
{
    if (!m_pArchitecture)
        return false;
    m_strResult.Empty();
    if (!m_Entries.runWizard || !m_Entries.runWizard(m_strResult) || m_strResult.IsEmpty())
        return false;
    // Only a room given by the wizard replaces the one there: a cancelled wizard leaves the
    // walls, the units and the room's materials as they were.
    if (replaceRoom)
    {
        m_pArchitecture->Clear();
        if (m_pPlan)
            m_pPlan->Clear();
    }
    // This has to come before Import, which builds the walls with the height and thickness read
    // here.
    ReadPreferences();
    Import(m_strResult);
    return true;
}

void CWizardImport::Import(const CString& xml)
{
    m_Coordinates.RemoveAll();
    m_Flags.RemoveAll();
    m_pDocument->LoadFromString(xml);
    if (!m_pArchitecture)
        return;
    // Openings and units stand on the outline's walls: without an outline there is nothing to
    // put them on (they would land on whatever room was there before).
    if (!ReadOutline())
        return;
    if (m_pArchitecture->GetScene() &&
        m_pArchitecture->BuildFromWizard(m_dWallHeight, m_dWallThickness, m_Coordinates, m_Flags))
    {
        // The profile is saved after ReadOutline has put the typed wall lengths on its points, so
        // the architecture's text holds them too.
        if (CXMLItem* profile = GetOutlineProfile())
        {
            CString text;
            profile->WriteXMLString(text);
            m_pArchitecture->m_strProfile = text;
        }
    }
    else
        return;
    if (HasWizardOpenings())
        AddWizardOpenings();
    AddWizardFurniture();
}

// The import only reads the buffer: a page it lacks is a page the wizard never wrote.
CXMLDataList* CWizardImport::GetWizardPageItems(EWizardBufferPage page)
{
    CXMLItem* found = WizardBufferPages::FindPage(m_pDocument->GetRootChildList(L"P", false), page);
    return found ? found->FindChildList(L"I") : nullptr;
}

// The first profile of the room shape page's first item, or null when any step on the way is
// missing. The pointer leads into m_pDocument, so loading another text ends its use.
CXMLItem* CWizardImport::GetOutlineProfile()
{
    CXMLDataList* items = GetWizardPageItems(EWizardBufferPage::kRoomShape);
    CXMLItem* first = items ? items->GetFirstItem() : nullptr;
    CXMLDataList* profiles = first ? first->FindChildList(L"Profile") : nullptr;
    return profiles ? profiles->GetFirstItem() : nullptr;
}

CXMLItem* CWizardImport::FindProfilePoint(const CString& id)
{
    // Without this test an item that names no wall would match a point that has no Id.
    if (id.IsEmpty())
        return nullptr;
    CXMLItem* profile = GetOutlineProfile();
    CXMLDataList* points = profile ? profile->FindChildList(L"Point") : nullptr;
    if (!points)
        return nullptr;
    for (POSITION pos = points->GetHeadPosition(); pos;)
    {
        CXMLItem* point = points->GetNext(pos);
        if (point && point->GetAttribute(L"Id").CompareNoCase(id.GetString()) == 0)
            return point;
    }
    return nullptr;
}

// The counts page only tells whether there are openings; the openings themselves are on another
// page, read by AddWizardOpenings.
bool CWizardImport::HasWizardOpenings()
{
    CXMLDataList* items = GetWizardPageItems(EWizardBufferPage::kOpeningCounts);
    return items && items->GetFirstItem();
}

bool CWizardImport::ReadOutline()
{
    CXMLDataList* items = GetWizardPageItems(EWizardBufferPage::kRoomShape);
    CXMLItem* first = items ? items->GetFirstItem() : nullptr;
    CXMLDataList* profiles = first ? first->FindChildList(L"Profile") : nullptr;
    if (!profiles)
        return false;
    // The lengths must be on the points before the text is made from them, or the outline would be
    // read without what the user typed.
    CopyWallLengths(profiles);
    CString text;
    profiles->GetWrappedXML(text);
    // Needed for the call only; its value is not used afterwards.
    int index = -1;
    return m_Entries.readOutline && m_Entries.readOutline(text, m_Coordinates, m_Flags, index);
}

// Only the first wall is matched by its Id; the others follow in list order. With points A, B, C,
// D and walls that start at B, the first length goes to B, the next to C and then D. The copying
// does not wrap round to A, and it copies nothing when the first Id is not found.
void CWizardImport::CopyWallLengths(CXMLDataList* profiles)
{
    CXMLDataList* walls = GetWizardPageItems(EWizardBufferPage::kWalls);
    CXMLItem* profile = profiles ? profiles->GetFirstItem() : nullptr;
    CXMLDataList* points = profile ? profile->FindChildList(L"Point") : nullptr;
    if (!walls || !points || !walls->GetFirstItem())
        return;
    const CString id = walls->GetFirstItem()->GetAttribute(L"Id");
    if (id.IsEmpty())
        return;
    POSITION at = points->GetHeadPosition();
    while (at)
    {
        // GetNext moves on past the point it returns, so the position before it is kept: the
        // copying must start on the matching point itself.
        POSITION here = at;
        CXMLItem* point = points->GetNext(at);
        if (point && point->GetAttribute(L"Id").CompareNoCase(id.GetString()) == 0)
        {
            at = here;
            break;
        }
    }
    const CString name = CString(L"Length_") + GetLanguageCode();
    for (POSITION wall = walls->GetHeadPosition(); wall && at;)
    {
        // An empty typed length is copied as well; PointLength then falls back to the plain
        // "Length".
        CXMLItem* entered = walls->GetNext(wall);
        CXMLItem* point = points->GetNext(at);
        if (entered && point)
            point->SetAttribute(name.GetString(), entered->GetAttribute(name.GetString()));
    }
}

void CWizardImport::AddWizardOpenings()
{
    CXMLDataList* items = GetWizardPageItems(EWizardBufferPage::kOpenings);
    if (!items)
        return;
    for (POSITION pos = items->GetHeadPosition(); pos;)
        AddWizardOpening(items->GetNext(pos));
}

bool CWizardImport::AddWizardOpening(CXMLItem* item)
{
    if (!item || !m_pArchitecture)
        return false;
    // Any type other than "Window" is added as a door would be, with the window flag off.
    const bool window = item->GetAttribute(L"Type").CompareNoCase(L"Window") == 0;
    CXMLItem* wallPoint = FindProfilePoint(item->GetAttribute(L"Wall"));
    CXMLDataList* points = wallPoint ? wallPoint->GetParentList() : nullptr;
    if (!points)
        return false;
    // The outline starts at the scene's origin: the wall's start is the sum of the walls before.
    vector3df start(0, 0, 0);
    // Counts only the walls before this one whose "Visible" is "On". With On, Off, On before it,
    // the opening gets index 2, although its point is the fourth.
    int wallIndex = 0;
    for (POSITION pos = points->GetHeadPosition(); pos;)
    {
        CXMLItem* point = points->GetNext(pos);
        if (point == wallPoint)
            break;
        // Directions are taken to have length 1. After one wall of 300 along (1, 0) the next
        // starts at (0, 0, 300); with direction (0, 1) and "Left" 50, its opening stands at (-50,
        // 0, 300), turned by 270 degrees.
        start += SceneDirection(point, L"Vx", L"Vy") * static_cast<float>(PointLength(point));
        if (point->GetAttribute(L"Visible") == L"On")
            ++wallIndex;
    }
    const vector3df along = SceneDirection(wallPoint, L"Vx", L"Vy");
    const double left = ReadLength(item->GetAttribute(L"Left"));
    vector3df direction = along;
    direction.normalize();
    const vector3df position = start + along * static_cast<float>(left);
    return m_pArchitecture->AddOpening(position, direction.getHorizontalAngle(), window, wallIndex,
                                       ReadLength(item->GetAttribute(L"Width")),
                                       ReadLength(item->GetAttribute(L"Height")),
                                       ReadLength(item->GetAttribute(L"Elevation"))) != nullptr;
}

void CWizardImport::AddWizardFurniture()
{
    CXMLDataList* makers = m_pPlan ? GetWizardPageItems(EWizardBufferPage::kFurniture) : nullptr;
    if (!makers)
        return;
    // The number of units before the import, and so the index of the first one added; the units
    // placed earlier are not in the range shown at the end.
    const size_t first = m_pPlan->GetUnits().size();
    for (POSITION pos = makers->GetHeadPosition(); pos;)
    {
        CXMLItem* maker = makers->GetNext(pos);
        if (!maker)
            continue;
        const CString path = maker->GetAttribute(L"Path"), file = maker->GetAttribute(L"File");
        // The result of each placing is not looked at: an item that cannot be placed is passed
        // over and the rest still go in.
        for (const wchar_t* listName : {L"A", L"I"})
            if (CXMLDataList* list = maker->FindChildList(listName))
                for (POSITION at = list->GetHeadPosition(); at;)
                    PlaceWizardItem(list->GetNext(at), path, file);
    }
    // The furnished kitchen shows as the project's layers have it.
    m_pPlan->ShowAppendedAsLayered(first);
}

bool CWizardImport::PlaceWizardItem(CXMLItem* item, const CString& path, const CString& file)
{
    if (!item || !m_pPlan || item->GetAttribute(L"ID").IsEmpty())
        return false;
    const vector3df position(static_cast<float>(-ReadNumber(item->GetAttribute(L"VY"))), 0,
                             static_cast<float>(ReadNumber(item->GetAttribute(L"VX"))));
    // The unit's own ID must come first, followed by the appliances it houses. More than one
    // reference asks for the table with appliances; a single one asks for the plain table.
    CStringArray references;
    references.Add(item->GetAttribute(L"ID"));
    if (CXMLDataList* housed = item->FindChildList(L"I"))
        for (POSITION pos = housed->GetHeadPosition(); pos;)
        {
            CXMLItem* appliance = housed->GetNext(pos);
            if (appliance && !appliance->GetAttribute(L"ID").IsEmpty())
                references.Add(appliance->GetAttribute(L"ID"));
        }
    CString table;
    const bool found =
        references.GetSize() > 1
            ? m_Entries.getTableWithAppliances &&
                  m_Entries.getTableWithAppliances(path, file, references, table)
            : m_Entries.getTable && m_Entries.getTable(path, file, references[0], table);
    if (!found)
        return false;

    // The wizard's units all take the first model's materials.
    if (m_strDefaultMaterials.IsEmpty() && m_Entries.getFirstModelMaterials)
        m_Entries.getFirstModelMaterials(path, file, m_strDefaultMaterials);
    // The materials are fetched once, with the path and file of the item that first needs them,
    // and then serve the later items whatever catalog those name. If none were found, the table
    // keeps its own groups.
    if (!m_strDefaultMaterials.IsEmpty())
    {
        CXML3DTabCabinet document, defaults;
        document.LoadFromString(table);
        defaults.LoadFromString(m_strDefaultMaterials);
        CXMLDataList* groups = document.GetMaterialGroups(true);
        groups->RemoveAll();
        if (CXMLDataList* source = defaults.GetMaterialGroups(false))
            for (POSITION pos = source->GetHeadPosition(); pos;)
            {
                CXMLItem* group = source->GetNext(pos);
                // Each group is copied, because the source belongs to "defaults", which ends with
                // this block.
                CXMLItem* copy = groups->CreateNamedItem(group->GetElementName());
                copy->Assign(group);
                AddItemToList(copy, groups);
            }
        document.GetXMLText(table);
    }

    // This comes after the materials are written back, since it parses the table text again and
    // changes that.
    if (item->GetAttribute(L"K").CompareNoCase(L"kFiller") == 0)
        CutFillerToWidth(table, item->GetAttribute(L"Width"));

    CXMLItem* wall = FindProfilePoint(item->GetAttribute(L"Wall"));
    if (!wall)
        wall = FindProfilePoint(item->GetAttribute(L"Wall1"));
    // Without a wall there is no direction to turn the unit to, so it is not placed.
    if (!wall)
        return false;
    vector3df direction = SceneDirection(wall, L"Vx", L"Vy");
    direction.normalize();
    return m_pPlan->PlaceCabinet(table, position, direction.getHorizontalAngle(), false);
}
