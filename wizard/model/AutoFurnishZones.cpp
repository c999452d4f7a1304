// Blocked zones of one wall in one pass, and the check that a zone a neighbour projects into
// a corner is clear of what this wall already holds.
#include "model/AutoFurnish.h"

#include "model/FurnishSupport.h"
#include "model/WizardBuffer.h"
#include "text/NumberText.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <algorithm>

using namespace furnish;

namespace
{
// Works out which parts of one wall are taken in a pass, 0 for base units and 1 for wall units,
// and tests single items against what stands there. BuildBlockedZones gathers this wall's
// openings, elements, corner pieces and placed units, plus what the two neighbouring walls project
// round the corners, into one list sorted by Left for BuildGaps. The projected zones first go
// through IsPlacementFree. CheckUnitPlacement is a separate test that also measures the free space
// on both sides, which AddWallUnitsOverBaseUnits uses. The placed furniture is read from m_pBuffer
// and left unchanged; results go to the caller's arguments.
const wchar_t* PassText(int pass)
{
    return pass == 0 ? L"0" : L"1";
}

// An element's or unit's depth: "Depth", else "Width2", else the cabinet depth.
double DepthOf(const CXMLItem* item, double cabinetDepth)
{
    // The presence of the attribute decides, not its value, so a written depth of 0 is taken as 0.
    if (!item->GetAttribute(L"Depth").IsEmpty())
        return Length(item, L"Depth");
    if (!item->GetAttribute(L"Width2").IsEmpty())
        return Length(item, L"Width2");
    return cabinetDepth;
}

bool IsWall(const CXMLItem* item, const CString& id)
{
    // An empty id matches nothing. Otherwise a missing neighbour, whose id is empty, would claim
    // the items that have no wall.
    return !id.IsEmpty() && item->GetAttribute(L"Wall").CompareNoCase(id) == 0;
}

bool Within(double value, double low, double high)
{
    return !Less(value, low) && !Greater(value, high);
}

// [a, b] and [s, e] overlap: an end strictly inside the other stretch, or, when same counts,
// the very same stretch. Touching ends do not overlap.
bool Overlaps(double a, double b, double s, double e, bool same)
{
    auto inside = [](double v, double low, double high) {
        return Greater(v, low) && Less(v, high);
    };
    // Both directions are needed: 0 to 100 against 20 to 60 has neither of its own ends inside,
    // but the other's ends lie inside it. Two identical stretches have no end strictly inside,
    // which is why same exists.
    return inside(a, s, e) || inside(b, s, e) || inside(s, a, b) || inside(e, a, b) ||
           (same && Equal(a, s) && Equal(b, e));
}
// [a, b] on the wall keeps out of a corner element's stretch there: the last "Width" of its
// first wall, the first "Width2" ("Width" when 0) of its second.
bool ClearsCorner(const CXMLItem* corner, const CString& wallId, double a, double b, double Lw)
{
    const double W = Length(corner, L"Width");
    const double W2 = Greater(Length(corner, L"Width2"), 0.0) ? Length(corner, L"Width2") : W;
    // With W = 90 on a 300 wall, both ends must stay at or before 210.
    if (corner->GetAttribute(L"Wall1").CompareNoCase(wallId) == 0)
        return !Greater(a, Lw - W) && !Greater(b, Lw - W);
    // On the second wall the corner piece stands at the start, so both ends must lie at or beyond
    // W2.
    if (corner->GetAttribute(L"Wall2").CompareNoCase(wallId) == 0)
        return !Less(a, W2) && !Less(b, W2);
    return true;
}
} // namespace

// Fills zones with the blocked stretches of the wall for one pass. Zones from the wall itself are
// added without a test, while those projected by a neighbour are added when the place is free.
// Zones may overlap, as BuildGaps merges them. Entries already in the list stay and are sorted in
// with the new ones.
void CAutoFurnish::BuildBlockedZones(const CString& wallId, int pass, CXMLDataList* zones)
{
    if (!m_pBuffer || !zones)
        return;
    const double C = Preference(L"Cabinet_Depth", L"56cm");
    const double S = Preference(L"Door_Separation", L"0cm");
    const double M = Preference(L"Door_Window_Min_Distance", L"10cm");
    if (!m_pBuffer->GetPageItems(EWizardBufferPage::kWalls, false))
        return;
    CString P, N;
    bool startFlag = true, endFlag = true;
    GetCornerFlags(wallId, P, startFlag, N, endFlag);
    const CXMLItem* wall = FindWall(wallId);
    const double Lw = LocalizedLength(wall, L"Length");
    const wchar_t* passText = PassText(pass);

    // An item of the previous wall starts or ends within its last reach (both ends included).
    const CXMLItem* previousWall = FindWall(P);
    const double Lp = Length(previousWall, L"Length");
    auto EndsNearPreviousCorner = [&](double s, double e, double reach) {
        // Without a previous wall there is no corner to be near, so the answer is false.
        return previousWall && (Within(s, Lp - reach, Lp) || Within(e, Lp - reach, Lp));
    };
    auto ownZone = [&](const CXMLItem* source) {
        CXMLItem* zone = AppendItem(zones, source);
        // The pass text replaces whatever the source carried, because BuildGaps skips zones whose
        // WallUnit differs from its pass.
        zone->SetAttribute(L"WallUnit", passText);
        return zone;
    };
    // A neighbour's zone is kept only when this wall's own items leave it free.
    auto neighbourZone = [&](const wchar_t* type, double left, double width) {
        CXMLItem* zone = zones->CreateNamedItem(L"I");
        zone->SetAttribute(L"WallUnit", passText);
        zone->SetAttribute(L"Type", type);
        zone->SetAttribute(L"Wall", wallId);
        SetLength(zone, L"Left", left, m_nUnitCode);
        SetLength(zone, L"Width", width, m_nUnitCode);
        // IsPlacementFree reads Wall, WallUnit, Left and Width from the zone, so all four are set
        // before the call. Until it is added the zone belongs to this function and must be deleted
        // when refused.
        if (IsPlacementFree(zone))
            AddItemToList(zone, zones);
        else
            delete zone;
    };

    for (const CXMLItem* opening :
         Items(m_pBuffer->GetPageItems(EWizardBufferPage::kOpenings, false)))
    {
        const bool door = Is(opening, L"Type", L"Door");
        // A door blocks both passes, a window just the wall units.
        if (!door && !(pass == 1 && Is(opening, L"Type", L"Window")))
            continue;
        const double s = Length(opening, L"Left"), w = Length(opening, L"Width"), e = s + w;
        if (IsWall(opening, wallId))
        {
            CXMLItem* zone = ownZone(opening);
            // The zone is the opening widened by M on both sides: 100 to 180 with M = 10 becomes
            // 90 to 190. An opening at 0 is widened on the right alone. One at 5 gives a Left of
            // -5, and BuildGaps then drops the stretch before it.
            const bool atStart = !Greater(s - M, 0.0) && !Greater(s, 0.0);
            SetLength(zone, L"Left", atStart ? 0.0 : s - M, m_nUnitCode);
            SetLength(zone, L"Width", atStart ? w + M : w + 2 * M, m_nUnitCode);
            zone->SetAttribute(L"Type", L"Door_Window");
        }
        else if (IsWall(opening, P) && startFlag)
        {
            // A door or window in the last S of the previous wall keeps the first S of this wall
            // free.
            if (EndsNearPreviousCorner(s, e, S))
                neighbourZone(L"Door_Window", 0.0, S);
        }
        else if (IsWall(opening, N) && endFlag && (!Greater(s, S) || !Greater(e, S)))
            neighbourZone(L"Door_Window", Lw - S, S);
    }

    CXMLDataList* elements = m_pBuffer->GetFurnitureChildList(L"A", false);
    for (const CXMLItem* element : Items(elements))
    {
        // Corner pieces stand on two walls through Wall1 and Wall2, so they have their own loop
        // below.
        if (Is(element, L"Type", L"Corner"))
            continue;
        // A hood takes no room from base units, and a sink or dishwasher takes none from wall
        // units.
        if (pass == 0 && Is(element, L"Type", L"Hood"))
            continue;
        if (pass == 1 && (Is(element, L"Type", L"Sink") || Is(element, L"Type", L"Dishwasher")))
            continue;
        const double s = Length(element, L"Left"), e = s + Length(element, L"Width");
        const double d = DepthOf(element, C);
        if (IsWall(element, wallId))
            ownZone(element)->SetAttribute(L"Type", L"Appliance");
        else if (IsWall(element, P) && startFlag)
        {
            const CXMLItem* previous = FindWall(P);
            if (!previous)
                continue;
            // An element within the last C of the previous wall blocks this wall by its own depth.
            // With a 300 wall and C = 56, T is 244, so a piece at 240 to 300 that is 60 deep
            // blocks 0 to 60 here.
            const double T = Length(previous, L"Length") - C;
            if (!Less(s, T) || !Less(e, T))
                neighbourZone(L"Appliance", 0.0, d);
        }
        else if (IsWall(element, N) && endFlag && !(Greater(s, C) && Greater(e, C)))
            neighbourZone(L"Appliance", Lw - d, d);
    }

    for (const CXMLItem* corner : Items(elements))
    {
        // A corner piece counts in the pass its own WallUnit names.
        if (!Is(corner, L"Type", L"Corner") || !Is(corner, L"WallUnit", passText))
            continue;
        const bool first = corner->GetAttribute(L"Wall1").CompareNoCase(wallId) == 0;
        if (!first && corner->GetAttribute(L"Wall2").CompareNoCase(wallId) != 0)
            continue;
        CXMLItem* zone = zones->CreateNamedItem(L"I");
        zone->SetAttribute(L"Name", corner->GetAttribute(L"Name"));
        zone->SetAttribute(L"Type", corner->GetAttribute(L"Type"));
        zone->SetAttribute(L"WallUnit", passText);
        // The zone carries the wall's own Id, so stretches and units next to it do too.
        zone->SetAttribute(L"Wall", wallId);
        // On its first wall the piece takes the end, so a width of 90 on a 300 wall blocks 210 to
        // 300; on its second wall it takes the start.
        if (first)
        {
            const double width = Length(corner, L"Width");
            zone->SetAttribute(L"Width", corner->GetAttribute(L"Width"));
            if (wall)
            {
                zone->SetAttribute(L"Left", NumberToString(Lw - width));
                zone->SetAttribute(L"Right", NumberToString(Lw));
            }
        }
        else
        {
            // Along its second wall a corner reaches "Width2", or "Width" when that is 0.
            const CString width2 = Greater(Length(corner, L"Width2"), 0.0)
                                       ? corner->GetAttribute(L"Width2")
                                       : corner->GetAttribute(L"Width");
            zone->SetAttribute(L"Width", width2);
            zone->SetAttribute(L"Left", L"0cm");
            zone->SetAttribute(L"Right", width2);
        }
        AddItemToList(zone, zones);
    }

    for (const CXMLItem* unit : Items(m_pBuffer->GetFurnitureChildList(L"I", false)))
    {
        const double s = Length(unit, L"Left"), e = s + Length(unit, L"Width");
        const double d = DepthOf(unit, C);
        if (IsWall(unit, wallId))
        {
            // Units of the other pass hang above or stand below, so on this wall they do not
            // block.
            if (!Is(unit, L"WallUnit", passText))
                continue;
            // The type becomes the Left_Item or Right_Item label in BuildGaps, so a "TT" finish
            // panel stays distinguishable from other neighbours of a stretch.
            const bool finish = Is(unit, L"Type", L"kFinish") && Is(unit, L"IDR_T", L"TT");
            ownZone(unit)->SetAttribute(L"Type", finish ? L"Finish" : L"Appliance");
        }
        else if (IsWall(unit, P) && startFlag)
        {
            if (EndsNearPreviousCorner(s, e, C))
                neighbourZone(L"Appliance", 0.0, d);
        }
        else if (IsWall(unit, N) && endFlag && !(Greater(s, C) && Greater(e, C)))
            neighbourZone(L"Appliance", Lw - d, d);
    }

    // This has to come last: BuildGaps walks the list in order and takes the first zone as the
    // leftmost.
    SortItemsByLength(zones, L"Left", false);
}

// Null stands for no item, no walls page or an unknown wall. Both placement tests treat it as not
// placeable.
const CXMLItem* CAutoFurnish::WallOfItem(const CXMLItem* item) const
{
    if (!item || !m_pBuffer || !m_pBuffer->GetPageItems(EWizardBufferPage::kWalls, false))
        return nullptr;
    return FindWall(item->GetAttribute(L"Wall"));
}

// Tells whether the item's stretch is free of the openings, elements, corner pieces and same-pass
// units on its own wall. Neighbouring walls are not looked at. BuildBlockedZones relies on this
// for projected zones.
bool CAutoFurnish::IsPlacementFree(const CXMLItem* item) const
{
    const CXMLItem* wall = WallOfItem(item);
    if (!wall)
        return false;
    const CString wallId = item->GetAttribute(L"Wall");
    const double M = Preference(L"Door_Window_Min_Distance", L"10cm");
    const double g = std::max(0.0, Preference(L"Cabinet_Min_Distance", L"0.01cm"));
    // Anything but "0" is a wall unit here, a missing attribute included.
    const bool baseUnit = item->GetAttribute(L"WallUnit") == L"0";
    const wchar_t* passText = baseUnit ? L"0" : L"1";
    const double A = Length(item, L"Left"), B = A + Length(item, L"Width");
    const double Lw = LocalizedLength(wall, L"Length");

    for (const CXMLItem* opening :
         Items(m_pBuffer->GetPageItems(EWizardBufferPage::kOpenings, false)))
    {
        if (!IsWall(opening, wallId) || (baseUnit && Is(opening, L"Type", L"Window")))
            continue;
        double s = Length(opening, L"Left") - M;
        // The margin before an opening is cut off at the start of the wall.
        if (!Greater(s, 0.0))
            s = 0.0;
        const double e = Length(opening, L"Left") + Length(opening, L"Width") + M;
        if (Overlaps(A, B, s, e, false))
            return false;
    }
    for (const CXMLItem* element : Items(m_pBuffer->GetFurnitureChildList(L"A", false)))
    {
        if (Is(element, L"Type", L"Corner"))
        {
            // Corner pieces count when they belong to the item's own pass.
            if (Is(element, L"WallUnit", passText) && !ClearsCorner(element, wallId, A, B, Lw))
                return false;
            continue;
        }
        if (!IsWall(element, wallId))
            continue;
        // Of the elements, just these three types stand in the way of a wall unit.
        if (!baseUnit && !Is(element, L"Type", L"Stove_Oven") &&
            !Is(element, L"Type", L"Refrigerator") && !Is(element, L"Type", L"TallUnit"))
            continue;
        const double s = Length(element, L"Left");
        // The distance g is added on the right: with g = 1 an element at 100 to 160 blocks up to
        // 161, which is where BuildGaps starts the next stretch.
        if (Overlaps(A, B, s, s + Length(element, L"Width") + g, true))
            return false;
    }
    for (const CXMLItem* unit : Items(m_pBuffer->GetFurnitureChildList(L"I", false)))
    {
        if (!IsWall(unit, wallId) || !Is(unit, L"WallUnit", passText))
            continue;
        const double s = Length(unit, L"Left");
        if (Overlaps(A, B, s, s + Length(unit, L"Width") + g, true))
            return false;
    }
    return true;
}

// Tests the item against openings and elements on its own wall and round both corners, and
// measures the nearest free space on either side. Placed units are not examined. It returns at the
// first collision, so leftGap and rightGap are complete only when the result is true.
bool CAutoFurnish::CheckUnitPlacement(const CXMLItem* item, double& leftGap,
                                      double& rightGap) const
{
    const CXMLItem* wall = WallOfItem(item);
    if (!wall)
        return false;
    const CString wallId = item->GetAttribute(L"Wall");
    const double C = Preference(L"Cabinet_Depth", L"56cm");
    const double S = Preference(L"Door_Separation", L"0cm");
    const double M = Preference(L"Door_Window_Min_Distance", L"10cm");
    const double g = std::max(0.0, Preference(L"Cabinet_Min_Distance", L"0.01cm"));
    CString P, N;
    bool startFlag = true, endFlag = true;
    GetCornerFlags(wallId, P, startFlag, N, endFlag);
    const CXMLItem* previous = FindWall(P);
    const bool baseUnit = item->GetAttribute(L"WallUnit") == L"0";
    const double A = Length(item, L"Left"), B = A + Length(item, L"Width");
    const double D = DepthOf(item, C);
    const double Lw = LocalizedLength(wall, L"Length");
    // Both gaps start at the full wall length, and a side with no obstacle keeps that value.
    leftGap = rightGap = Lw;

    // On the item's own wall: the free space either side, then the overlap.
    auto ownWall = [&](double s, double e, bool same) {
        // The smallest distance that is not negative wins. For an item at 100 to 160 with
        // obstacles ending at 80 and starting at 200, the gaps are 20 and 40.
        if (!Less(A - e, 0.0) && !Greater(A - e, leftGap))
            leftGap = A - e;
        if (!Less(s - B, 0.0) && !Greater(s - B, rightGap))
            rightGap = s - B;
        return !Overlaps(A, B, s, e, same);
    };
    auto reachesStart = [&](double s, double e) {
        const double Lp = Length(previous, L"Length");
        // True means clear: both ends of the neighbour's item stay out of the last D of the
        // previous wall. With a 300 wall and D = 35, an item ending at 290 passes 265 and gives
        // false.
        return !(Greater(s, Lp - D) || Greater(e, Lp - D));
    };
    // True means clear here too: both ends lie at or beyond D on the next wall.
    auto reachesEnd = [&](double s, double e) { return !(Less(s, D) || Less(e, D)); };

    for (const CXMLItem* opening :
         Items(m_pBuffer->GetPageItems(EWizardBufferPage::kOpenings, false)))
    {
        // Base units may stand under a window, so it neither blocks them nor limits their gaps.
        if (baseUnit && Is(opening, L"Type", L"Window"))
            continue;
        double s = Length(opening, L"Left") - M;
        if (!Greater(s, 0.0))
            s = 0.0;
        const double e = Length(opening, L"Left") + Length(opening, L"Width") + M;
        if (IsWall(opening, wallId))
        {
            if (!ownWall(s, e, false))
                return false;
        }
        else if (IsWall(opening, P) && !Greater(A, S) && startFlag && previous)
        {
            // An opening round the start corner matters when the item begins within S of that
            // corner.
            if (!reachesStart(s, e))
                return false;
        }
        else if (IsWall(opening, N) && !Less(B, Lw - S) && endFlag && !reachesEnd(s, e))
            return false;
    }
    for (const CXMLItem* element : Items(m_pBuffer->GetFurnitureChildList(L"A", false)))
    {
        if (Is(element, L"Type", L"Corner"))
        {
            if (Is(element, L"WallUnit", L"1") && !ClearsCorner(element, wallId, A, B, Lw))
                return false;
            continue;
        }
        if (!baseUnit && !Is(element, L"Type", L"Hood") && !Is(element, L"Type", L"Refrigerator") &&
            !Is(element, L"Type", L"TallUnit"))
            continue;
        const double s = Length(element, L"Left");
        // As e includes g, the measured left gap is what remains after the minimum distance.
        const double e = s + Length(element, L"Width") + g;
        const double d = DepthOf(element, C);
        if (IsWall(element, wallId))
        {
            if (!ownWall(s, e, true))
                return false;
        }
        else if (IsWall(element, P) && !Greater(A, d) && previous)
        {
            // For elements the item's distance from the corner is held against the element's own
            // depth d, not S: a piece 60 deep round the corner concerns items starting at 60 or
            // less.
            if (!reachesStart(s, e))
                return false;
        }
        else if (IsWall(element, N) && !Less(B, Lw - d) && !reachesEnd(s, e))
            return false;
    }
    return true;
}
