/*
 * Builds the floor outlines of cabinets and appliances and keeps them in a list of units. Adding
 * one asks the source for the unit's table, picks a tab, reads the sizes from it, builds the
 * outline for its shape and appends the unit, highlighted, to the list. The caller keeps the
 * returned handle to remove the unit later. The list owns its units, and each unit holds a counted
 * reference to its polylines.
 */
#include "model/UnitFootprint.h"

#include "plan/Polyline.h"
#include "table/TabCabinet.h"
#include "table/TableVars.h"
#include "units/OrnelUnit.h"
#include "xml/XMLLists.h"

#include <atomic>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
long NextHandle()
{
    // A counter, not the object's address: handles stay small, unique and meaningless outside.
    static std::atomic<long> last{0};
    // The first handle is 1, which leaves 0 free to mean "nothing added": AddFootprint returns it
    // and RemoveFootprint ignores it.
    return ++last;
}

bool IsOneOf(const CString& shape, std::initializer_list<const wchar_t*> names)
{
    for (const wchar_t* name : names)
    {
        if (shape.CompareNoCase(name) == 0)
            return true;
    }
    return false;
}

double Drawing(const wchar_t* length)
{
    return COrnelUnit(CString(length)).GetDrawingValue();
}

double Degrees360(double radians)
{
    double degrees = radians * 180.0 / 3.14159265358979323846;
    // fmod keeps the sign of its input, so a negative angle needs a full turn added: -90 becomes
    // 270.
    degrees = std::fmod(degrees, 360.0);
    if (degrees < 0)
        degrees += 360.0;
    return degrees;
}

using TabPicker = std::function<CXMLItem*(CXML3DTabCabinet&)>;

// Asks the source for the unit's table and adds the footprint of the tab picked from it.
long AddFootprint(CObList& list, const CString& path, const CString& file,
                  const CString& reference, const CabinetTableSource& source,
                  const TabPicker& pick, const irr::core::vector3df& position,
                  const irr::core::vector3df& direction, bool wallUnit)
{
    CString text;
    // Without a reference, a source or a table from it, the result is 0 and the list stays as it
    // was, highlight included.
    if (reference.IsEmpty() || !source || !source(path, file, reference, text))
        return 0;
    CXML3DTabCabinet table;
    table.LoadFromString(text);
    // The tab comes from the local table, so it has to be read before this function returns; the
    // unit keeps the sizes, not the tab.
    CXMLItem* tab = pick(table);
    if (reference.IsEmpty() || !tab)
        return 0;
    auto* footprint = new CWizardUnit2D;
    footprint->LoadFromTab(tab);
    footprint->SetRotation(HorizontalAngle(direction));
    // Must follow LoadFromTab, which writes the elevation into the position's height.
    footprint->SetPosition(position);
    // Clears the highlight of the units already there, so that the new one is the only one to
    // carry it.
    for (POSITION pos = list.GetHeadPosition(); pos;)
        static_cast<CWizardUnit2D*>(list.GetNext(pos))->m_bHighlighted = false;
    list.AddTail(footprint);
    footprint->m_bHighlighted = true;
    footprint->m_bWallUnit = wallUnit;
    return footprint->m_nHandle;
}
} // namespace

CWizardUnit2D::CWizardUnit2D() : m_nHandle(NextHandle()) {}

CWizardUnit2D::~CWizardUnit2D()
{
    for (POSITION pos = m_Polylines.GetHeadPosition(); pos;)
    {
        // Scene nodes are counted: the polyline goes with its last reference.
        if (auto* polyline = dynamic_cast<CPolyline*>(m_Polylines.GetNext(pos)))
            polyline->drop();
    }
    m_Polylines.RemoveAll();
}

// Reads the sizes from the first item of the tab's "kCabinet" variables and builds one polyline
// from them. If X, Y or Z is zero it returns false with the sizes filled in but no polyline, and
// GetFootprintPlanPoints then yields no points for the unit.
bool CWizardUnit2D::LoadFromTab(const CXMLItem* tab)
{
    const CXMLItem* tabVar =
        tab ? FindItemByAttribute(tab->FindChildList(L"TabVar"), L"Kind", L"kCabinet") : nullptr;
    const CXMLDataList* items = tabVar ? tabVar->FindChildList(L"I") : nullptr;
    const CXMLItem* item = items ? items->GetFirstItem() : nullptr;
    if (!item)
        return false;
    const CXMLDataList* own = item->FindChildList(L"Var");
    const CXMLDataList* shared = tab->FindChildList(L"Var");
    auto read = [&](const wchar_t* name)
    {
        const CString key(name);
        // The item's own variable wins as soon as it exists, even with the value 0; the tab's
        // shared list is asked only when the item has none of that name.
        return FindVar(own, key) ? GetVarLengthInList(key, own) : GetVarLengthInList(key, shared);
    };
    m_X = read(L"X");
    m_Y = read(L"Y");
    m_Z = read(L"Z");
    m_X1 = read(L"X1");
    m_X2 = read(L"X2");
    m_Y1 = read(L"Y1");
    m_Y2 = read(L"Y2");
    m_C1 = read(L"C1");
    m_C2 = read(L"C2");
    m_Position.Y = static_cast<float>(m_dElevation);
    if (m_X == 0 || m_Y == 0 || m_Z == 0)
        return false;
    BuildFootprint(item->GetAttribute(L"Shape"));
    auto* polyline = new CPolyline;
    for (int i = 0; i < m_FootprintPoints.GetSize(); ++i)
    {
        irr::core::vector3df point = m_FootprintPoints[i];
        point.Y = 0;
        polyline->AddPoint(point);
    }
    // The list takes over the reference from the creation above, which the destructor drops.
    m_Polylines.AddTail(static_cast<CObject*>(polyline));
    return true;
}

// Chooses the outline by shape name, without regard to case. Each pair is depth first, then width:
// "kNOR" with X 60 and Y 58 gives (0, 0), (0, 60), (58, 60), (58, 0). A shape not named here
// leaves no points, and its polyline is empty.
void CWizardUnit2D::BuildFootprint(const CString& shape)
{
    if (IsOneOf(shape, {L"kRCH90", L"kRES90", L"kRCH90AB", L"kRES90AB", L"kRCH90_L",
                        L"kRCH90AB_L", L"kRES90_L", L"kRES90AB_L", L"kRCH", L"kRES", L"kRCHAB",
                        L"kRESAB", L"kRCH_L", L"kRCHAB_L", L"kRES_L", L"kRESAB_L", L"kRNB"}))
    {
        // Corner shapes may leave out their wing sizes, which then fall back to the full width and
        // depth. "kRES90" with X 90, Y 58 and no wings becomes (0, 0), (0, 90), (90, 90), (90,
        // 32), (58, 32), (58, 0), an L; "kRCH90" omits (58, 32) and so cuts the inner corner
        // diagonally.
        for (double* wing : {&m_X1, &m_X2})
        {
            if (*wing == 0)
                *wing = m_X != 0 ? m_X : Drawing(L"2cm");
        }
        for (double* depth : {&m_Y1, &m_Y2})
        {
            if (*depth == 0)
                *depth = m_Y != 0 ? m_Y : Drawing(L"1cm");
        }
    }
    m_FootprintPoints.RemoveAll();
    // Copied only after the fallbacks above, so that the outlines use the filled-in wings.
    const double X = m_X, Y = m_Y, X1 = m_X1, X2 = m_X2, Y1 = m_Y1, Y2 = m_Y2, C1 = m_C1,
                 C2 = m_C2;
    std::vector<std::pair<double, double>> points;
    if (IsOneOf(shape, {L"kNOR", L"kNDF", L"kFree", L"kRFR", L"kRFRDF", L"kTRE", L"kTDR"}))
        points = {{0, 0}, {0, X}, {Y, X}, {Y, 0}};
    else if (IsOneOf(shape, {L"kRCH90", L"kRCH", L"kRCH90DFL_R", L"kRCH90DFR_R"}))
        points = {{0, 0}, {0, X1}, {X2, X1}, {X2, X1 - Y2}, {Y1, 0}};
    else if (IsOneOf(shape, {L"kRES90", L"kRES", L"kRES90DFL_R", L"kRES90DFR_R"}))
        points = {{0, 0}, {0, X1}, {X2, X1}, {X2, X1 - Y2}, {Y1, X1 - Y2}, {Y1, 0}};
    else if (IsOneOf(shape, {L"kXNO", L"kXDF"}))
        points = {{0, 0}, {0, X}, {Y, X}, {Y2, 0}};
    else if (IsOneOf(shape, {L"kZNO"}))
        points = {{0, 0}, {0, X}, {Y2, X}, {Y2, X - X2}, {Y1, X1}, {Y1, 0}};
    else if (IsOneOf(shape, {L"kTNO", L"kTNOD"}))
        points = {{0, 0}, {0, X}, {Y - C2, X}, {Y, X - C1}, {Y, 0}};
    else if (IsOneOf(shape, {L"kTNO_L", L"kXDF_R"}))
        points = {{0, 0}, {0, X}, {Y, X}, {Y, C1}, {Y - C2, 0}};
    else if (IsOneOf(shape, {L"kTDN"}))
        points = {{0, 0}, {0, X - C1}, {C2, X}, {Y - C2, X}, {Y, X - C1}, {Y, 0}};
    else if (IsOneOf(shape, {L"kXTF"}))
        points = {{0, 0}, {0, X}, {Y - C2, X}, {Y, X - C1}, {Y, C1}, {Y - C2, 0}};
    else if (IsOneOf(shape, {L"kX2B_R"}))
        points = {{0, 0}, {0, X - C1}, {C2, X}, {Y, X}, {Y, 0}};
    else if (IsOneOf(shape, {L"kTTR"}))
        points = {{0, 0}, {0, X}, {Y, 0}};
    else if (IsOneOf(shape, {L"kRTDF"}))
        points = {{0, 0}, {0, Y}, {Y1, Y1}, {Y, 0}};
    for (const auto& [x, z] : points)
        m_FootprintPoints.Add(irr::core::vector3df(static_cast<float>(x), 0, static_cast<float>(z)));
}

// Turns a direction into angles in degrees. Y is measured from the Z axis towards X: (0, 0, 1)
// gives 0 and (1, 0, 0) gives 90. X is 0 for a level direction, 270 for straight up and 90 for
// straight down. A zero vector gives X 270 and Y 0.
irr::core::vector3df HorizontalAngle(const irr::core::vector3df& d)
{
    const double y = Degrees360(std::atan2(static_cast<double>(d.X), static_cast<double>(d.Z)));
    const double horizontal = std::sqrt(static_cast<double>(d.X) * d.X + static_cast<double>(d.Z) * d.Z);
    double x = Degrees360(std::atan2(horizontal, static_cast<double>(d.Y))) - 90.0;
    if (x < 0)
        x += 360.0;
    return irr::core::vector3df(static_cast<float>(x), static_cast<float>(y), 0);
}

long AddCabinetFootprint(CObList& list, const CString& path, const CString& file,
                         const CString& reference, const irr::core::vector3df& position,
                         const irr::core::vector3df& direction, bool wallUnit,
                         const CabinetTableSource& source)
{
    return AddFootprint(list, path, file, reference, source,
                        [](CXML3DTabCabinet& table) { return table.GetFirstTab(); }, position,
                        direction, wallUnit);
}

long AddApplianceFootprint(CObList& list, const CString& path, const CString& file,
                           const CString& reference, const irr::core::vector3df& position,
                           const irr::core::vector3df& direction, bool wallUnit,
                           const CabinetTableSource& source)
{
    auto pick = [](CXML3DTabCabinet& table)
    {
        // The order is the priority: the first tab present wins, and the plain first tab is the
        // last resort. If there is none, null makes AddFootprint return 0.
        for (CXMLItem* tab : {table.GetApplianceTab(), table.GetApplianceCabinetTab(),
                              table.GetApplianceSecondTab(), table.GetFirstTab()})
        {
            if (tab)
                return tab;
        }
        return static_cast<CXMLItem*>(nullptr);
    };
    return AddFootprint(list, path, file, reference, source, pick, position, direction, wallUnit);
}

void RemoveFootprint(CObList& list, long handle)
{
    if (handle == 0)
        return;
    for (POSITION pos = list.GetHeadPosition(); pos;)
    {
        // GetNext moves pos on, so the node to remove has to be remembered first.
        const POSITION at = pos;
        auto* footprint = static_cast<CWizardUnit2D*>(list.GetNext(pos));
        if (footprint && footprint->m_nHandle == handle)
        {
            list.RemoveAt(at);
            delete footprint;
        }
    }
}

// Deletes the units first and then the nodes, since emptying the list only drops the pointers. The
// list itself stays usable.
void ClearFootprints(CObList& list)
{
    for (POSITION pos = list.GetHeadPosition(); pos;)
        delete static_cast<CWizardUnit2D*>(list.GetNext(pos));
    list.RemoveAll();
}

// For a list created with new: the units go first, then the list. The caller's pointer is invalid
// afterwards; null is accepted.
void DestroyFootprintList(CObList* list)
{
    if (!list)
        return;
    ClearFootprints(*list);
    delete list;
}

// Takes degrees and fills a matrix for points written as columns (x, y, 1), with the shift in the
// third column. At 90 degrees the point (1, 0) goes to (tx, ty - 1), so positive angles turn from
// y towards x.
void MakeRotationMatrix2D(double angle, double tx, double ty, double matrix[3][3])
{
    const double a = angle * 0.01745329238474369;
    matrix[0][0] = std::cos(a);
    matrix[0][1] = std::sin(a);
    matrix[0][2] = tx;
    matrix[1][0] = -std::sin(a);
    matrix[1][1] = std::cos(a);
    matrix[1][2] = ty;
    matrix[2][0] = 0;
    matrix[2][1] = 0;
    matrix[2][2] = 1;
}
