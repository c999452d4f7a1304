/*
 * Carries wall lengths between the rows shown to the user, the profile's points and the walls'
 * page. FillWallRows produces the rows; StoreWallRows takes them back, writes them onto the
 * points, checks the texts and then the geometry, rebuilds the page and lets AddClosingWalls
 * compute walls that have no row. The points are the shared state: corners are derived from them
 * through LoadProfilePoints, so a length must be on its point before the shape is checked. Both
 * checks are skipped when the user goes back.
 */
#include "model/WallLengths.h"

#include "model/PolyWall.h"
#include "model/WizardBuffer.h"
#include "model/WizardValues.h"
#include "text/NumberText.h"
#include "units/TypedText.h"
#include "xml/XMLLists.h"

#include <cmath>
#include <cwctype>

namespace
{
CString LocalizedName(const wchar_t* name)
{
    return CString(name) + L"_" + GetLanguageCode();
}

// Both names are written together because readers take the localized one first: with "Length"
// alone updated, an older "Length_ENU" would still win under that language.
void WriteLength(CXMLItem& item, const CString& length)
{
    item.SetAttribute(L"Length", length);
    item.SetAttribute(LocalizedName(L"Length"), length);
}

// A fold back or a crossing between two typed walls that are not neighbours.
bool Crosses(const AcGePoint2d& a, const AcGePoint2d& b, const AcGePoint2d& c,
             const AcGePoint2d& d)
{
    // Absorbs rounding in the cross products, so that a corner lying on another wall counts as
    // touching it.
    const double eps = 1e-9;
    // Twice the signed area of the triangle o, p, q: the sign tells on which side of the line o-p
    // the point q lies, and 0 means on the line.
    auto cross = [](const AcGePoint2d& o, const AcGePoint2d& p, const AcGePoint2d& q)
    { return (p.x - o.x) * (q.y - o.y) - (p.y - o.y) * (q.x - o.x); };
    // r lies on the segment p-q when it is on the line and also inside the box spanned by p and q;
    // without the box test, collinear walls far apart would count as touching.
    auto onSegment = [&](const AcGePoint2d& p, const AcGePoint2d& q, const AcGePoint2d& r)
    {
        return std::fabs(cross(p, q, r)) <= eps && std::min(p.x, q.x) - eps <= r.x &&
               r.x <= std::max(p.x, q.x) + eps && std::min(p.y, q.y) - eps <= r.y &&
               r.y <= std::max(p.y, q.y) + eps;
    };
    const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c),
                 d4 = cross(a, b, d);
    // A true crossing needs the ends of each wall on opposite sides of the other. For (0,0)-(4,0)
    // and (2,-1)-(2,1), d1 and d2 are 4 and -4, d3 and d4 are -4 and 4, so the walls cross.
    if (((d1 > eps && d2 < -eps) || (d1 < -eps && d2 > eps)) &&
        ((d3 > eps && d4 < -eps) || (d3 < -eps && d4 > eps)))
        return true;
    // What remains is contact: an end resting on the other wall, or collinear walls that overlap.
    // Both count as a crossing here, which is why neighbours, sharing a corner, must not be passed
    // in.
    return onSegment(c, d, a) || onSegment(c, d, b) || onSegment(a, b, c) || onSegment(a, b, d);
}

struct SCheck
{
    CString message;
    int row = -1;
};

// A text the typed-length grammar refuses but that starts with a number beyond the longest wall
// or beyond any number ("1e400"): refused as too long rather than as no length.
bool IsBeyondAnyWall(const CString& text, const COrnelUnit& longest)
{
    CString trimmed = text;
    trimmed.Trim();
    // Skips one sign and one leading point, so "+15" and ".5" are seen as numbers while "abc" and
    // a lone "-" are not.
    int i = 0;
    if (i < trimmed.GetLength() && (trimmed[0] == L'+' || trimmed[0] == L'-'))
        ++i;
    if (i < trimmed.GetLength() && trimmed[i] == L'.')
        ++i;
    if (i >= trimmed.GetLength() || !std::iswdigit(trimmed[i]))
        return false;
    // The finite test comes first, so a value such as "1e400" is answered without being compared.
    return !COrnelUnit::IsFiniteLength(trimmed) || CompareLengths(COrnelUnit(trimmed), longest) > 0;
}

// Stops at the first bad row, testing in the order no length, too long, not above zero. With a
// limit of 12m, "abc" gives the empty box message, "13m" and "1e400" the long wall message, and
// "0" the short wall message.
bool CheckTexts(const std::vector<SWallRow>& rows, SCheck& failed)
{
    const COrnelUnit longest = WizardLengthPreference(L"Wall_Max_Width", L"12m");
    const COrnelUnit zero(0.0, kUnitDrawing);
    for (int i = 0; i < static_cast<int>(rows.size()); ++i)
    {
        // Set before any test, so each refusal below already names its row; after a success it
        // merely holds the last row checked and has no meaning.
        failed.row = i;
        const CString& text = rows[i].length;
        COrnelUnit length;
        const bool typed = ParseTypedLength(text, length);
        if (!typed && !IsBeyondAnyWall(text, longest))
        {
            failed.message = WizardText(L"ID_EMPTY_BOX", L"Una de las cajas esta vacia");
            return false;
        }
        if (!typed || CompareLengths(length, longest) > 0)
        {
            failed.message = WizardText(L"ID_LONG_WALL", L"Los muros no pueden medir mas de ") +
                             FormatDrawingLength(longest.GetDrawingValue(), 2);
            return false;
        }
        if (CompareLengths(length, zero) <= 0)
        {
            failed.message = WizardText(L"ID_SHORT_WALL", L"Los muros no pueden medir menos de ") +
                             FormatDrawingLength(0.01, 2);
            return false;
        }
    }
    return true;
}

// The typed walls in profile order with their start and end corners.
struct STypedWall
{
    int row;
    AcGePoint2d start, end;
};

// Works on the lengths stored on the profile's points, not on the row texts; the rows only tell
// which points are typed walls and which row to report.
bool CheckShape(CXMLWizardBuffer& buffer, const std::vector<SWallRow>& rows, SCheck& failed)
{
    CXMLWizardArch::CPointArray points, closing;
    CXMLWizardArch::LoadProfilePoints(buffer.GetProfile(), points, closing);
    std::vector<STypedWall> walls;
    bool closedShape = true;
    for (int i = 0; i < points.GetSize(); ++i)
    {
        const CXMLWizardArch::tagPointStruct& p = points[i];
        int row = -1;
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        {
            if (rows[r].id.CompareNoCase(p.Id) == 0)
                row = r;
        }
        if (p.Open || row < 0)
        {
            // An open end or a wall without a row means the outline is not closed by typed walls
            // alone, so the first and last walls are no longer neighbours and the gap test at the
            // end is skipped.
            closedShape = false;
            continue;
        }
        const double length = p.Length.GetDrawingValue();
        // Plan y grows against vY, hence the minus: a wall from (0,0) with vX 0, vY 1 and length
        // 250 ends at (0,-250).
        walls.push_back({row, {p.X, p.Y}, {p.X + p.vX * length, p.Y - p.vY * length}});
    }
    const int n = static_cast<int>(walls.size());
    for (int j = 1; j < n; ++j)
    {
        for (int i = 0; i < j; ++i)
        {
            // In a closed shape the last wall ends at the first wall's corner, so that pair is
            // treated as neighbours too; Crosses would report the shared corner as a fault.
            const bool neighbours = j == i + 1 || (closedShape && i == 0 && j == n - 1);
            bool fault = false;
            if (neighbours)
            {
                // Neighbours meet at their corner; they overlap only when one folds back.
                const AcGePoint2d& a = walls[i].start;
                const AcGePoint2d& b = walls[i].end;
                const AcGePoint2d& c = walls[j].start;
                const AcGePoint2d& d = walls[j].end;
                const double dot = (b.x - a.x) * (d.x - c.x) + (b.y - a.y) * (d.y - c.y);
                const double crossing = (b.x - a.x) * (d.y - c.y) - (b.y - a.y) * (d.x - c.x);
                // A fold back means opposite directions on the same line. A wall (400,0) followed
                // by (-100,0) gives dot -40000 and crossing 0, a fault; a right angle gives dot 0
                // and passes. The tolerance scales with dot, so it does not depend on how long the
                // walls are.
                fault = dot < 0 && std::fabs(crossing) <= 1e-9 * std::fabs(dot);
            }
            else
                fault = Crosses(walls[i].start, walls[i].end, walls[j].start, walls[j].end);
            if (fault)
            {
                // The later wall of the pair gets the blame, so the focus lands on the row nearer
                // the end.
                failed.row = walls[j].row;
                failed.message = WizardText(L"ID_OVER_WALL", L"Los muros no se pueden superponer");
                return false;
            }
        }
    }
    if (closedShape && n > 0)
    {
        const AcGePoint2d& start = walls.front().start;
        const AcGePoint2d& end = walls.back().end;
        // The distance goes through CompareLengths as a length, so closing is judged by the same
        // comparison as the typed lengths.
        const COrnelUnit gap(std::hypot(end.x - start.x, end.y - start.y), kUnitDrawing);
        if (CompareLengths(gap, COrnelUnit(0.0, kUnitDrawing)) != 0)
        {
            failed.row = walls.back().row;
            failed.message = WizardText(L"ID_NOT_CLOSED",
                                        L"Los muros no cierran la habitacion");
            return false;
        }
    }
    return true;
}

// A wall without length closes the outline: it runs from its own corner to the first corner
// (the last axis point of the outline, unless that corner is the first one again: then there
// is nothing to close).
void AddClosingWalls(CXMLWizardBuffer& buffer, CXMLDataList* points, CXMLDataList* wallItems)
{
    // The corners are computed afresh from the points, which by now carry the new lengths.
    CXMLWizardArch::CPointArray records, closing;
    CXMLWizardArch::LoadProfilePoints(buffer.GetProfile(), records, closing);
    if (records.GetSize() < 2)
        return;
    const CXMLWizardArch::tagPointStruct& F = records[0];
    for (POSITION pos = points->GetHeadPosition(); pos;)
    {
        CXMLItem* point = points->GetNext(pos);
        // A wall already on the page was typed; only points without an item there can be closing
        // walls.
        if (!point || FindItemByAttribute(wallItems, L"Id", point->GetAttribute(L"Id")))
            continue;
        const CString visible = point->GetAttribute(L"Visible");
        if ((!visible.IsEmpty() && !IsWizardFlagOn(visible)) ||
            IsWizardFlagOn(point->GetAttribute(L"Open")))
            continue;
        const CXMLWizardArch::tagPointStruct* L = nullptr;
        for (int i = 0; i < records.GetSize(); ++i)
        {
            if (records[i].Id.CompareNoCase(point->GetAttribute(L"Id")) == 0)
                L = &records[i];
        }
        // A point without a record gets distance 0 as well, so the lines below neither use a null
        // L nor divide by zero.
        const double d = L ? std::hypot(F.X - L->X, F.Y - L->Y) : 0.0;
        if (d == 0.0)
            continue; // the walls already close: no wall of no length
        const CString length = FormatNumberDecimals(2, d) + GetDrawingUnitSymbol();
        const CString vx = NumberToString((F.X - L->X) / d);
        // The y difference is reversed to match the axis: from (0,300) to a first corner (0,0), d
        // is 300 and VY is 1, and 300 - 1 * 300 leads back to 0.
        const CString vy = NumberToString((L->Y - F.Y) / d);
        // The same values go to a new page item and to the profile point. "AutoWall" on the point
        // makes FillWallRows leave it out of the rows next time, although it now has a length.
        for (CXMLItem* target : {AddItemToList(buffer.CreateItem(L"I"), wallItems), point})
        {
            target->SetAttribute(L"Id", point->GetAttribute(L"Id"));
            WriteLength(*target, length);
            target->SetAttribute(L"VX", vx);
            target->SetAttribute(L"VY", vy);
            target->SetAttribute(L"AutoWall", L"1");
        }
        // The item added in the loop header, now the tail; these two attributes are for the page
        // only and are not put on the point.
        CXMLItem* item = wallItems->GetTail();
        item->SetAttribute(L"AutoFurnish", L"1");
        item->SetAttribute(L"Visible", L"On");
    }
}
} // namespace

bool IsLengthText(const CString& text)
{
    COrnelUnit unused;
    return ParseTypedLength(text, unused);
}

CString WrittenWallLength(const CString& typed)
{
    COrnelUnit length;
    return ParseTypedLength(typed, length) ? length.Format() : typed;
}

std::vector<SWallRow> FillWallRows(CXMLDataList* points, const CXMLDataList* wallItems,
                                   int decimals)
{
    std::vector<SWallRow> rows;
    for (POSITION pos = points ? points->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* point = points->GetNext(pos);
        if (!point)
            continue;
        const CString autoWall = point->GetAttribute(L"AutoWall");
        // Either name is enough, so a point that carries only the localized length still gets a
        // row.
        const bool hasLength = !point->GetAttribute(L"Length").IsEmpty() ||
                               !point->GetAttribute(LocalizedName(L"Length")).IsEmpty();
        if (!hasLength || !(autoWall.IsEmpty() || autoWall == L"0"))
            continue;
        const CString id = point->GetAttribute(L"Id");
        CString length = NormaliseLength(point->GetLocalizedAttribute(L"Length"), decimals);
        if (const CXMLItem* stored = FindItemByAttribute(wallItems, L"Id", id))
        {
            length = NormaliseLength(stored->GetLocalizedAttribute(L"Length"), decimals);
            // The point receives the rounded text, while the stored item keeps its own digits.
            WriteLength(*point, length);
        }
        rows.push_back({id, length});
    }
    return rows;
}

bool SetWallLength(CXMLDataList* points, const CString& id, const CString& typed)
{
    CXMLItem* point = FindItemByAttribute(points, L"Id", id);
    if (!point)
        return false;
    // A text that is no length is written as well, so the point can hold something unparsable
    // until the row is corrected.
    WriteLength(*point, WrittenWallLength(typed));
    return true;
}

bool StoreWallRows(CXMLWizardBuffer& buffer, const std::vector<SWallRow>& rows, bool goingBack,
                   CString& message, int& failedRow)
{
    message.Empty();
    failedRow = -1;
    CXMLDataList* points = buffer.GetProfilePoints(false);
    if (!points)
        return false;
    // Must come before the checks, because CheckShape reads the points. The points keep these
    // texts even when a check fails; only the walls' page stays untouched then.
    for (const SWallRow& row : rows)
        SetWallLength(points, row.id, row.length);
    SCheck failed;
    // The order matters: CheckShape measures walls, so it runs only once CheckTexts has accepted
    // each length as a positive number.
    if (!goingBack && (!CheckTexts(rows, failed) || !CheckShape(buffer, rows, failed)))
    {
        message = failed.message;
        failedRow = failed.row;
        return false;
    }
    CXMLDataList* wallItems = buffer.GetPageItems(EWizardBufferPage::kWalls, true);
    // Rebuilding from nothing also drops closing walls computed earlier; AddClosingWalls
    // recognises its walls by their absence from this list.
    wallItems->RemoveAll();
    for (const SWallRow& row : rows)
    {
        CXMLItem* item = AddItemToList(buffer.CreateItem(L"I"), wallItems);
        item->SetAttribute(L"Id", row.id);
        // Stored in the drawing unit whatever unit was typed, with 12 decimals so that converting
        // does not cost precision as the rounding for display would.
        WriteLength(*item, FormatDrawingLength(COrnelUnit(row.length).GetDrawingValue(), 12));
        item->SetAttribute(L"AutoFurnish", L"1");
        if (const CXMLItem* point = FindItemByAttribute(points, L"Id", row.id))
        {
            item->SetAttribute(L"VX", point->GetAttribute(L"VX"));
            item->SetAttribute(L"VY", point->GetAttribute(L"VY"));
            const CString visible = point->GetAttribute(L"Visible");
            // A missing "Visible" counts as on when points are read, so the page states it
            // outright.
            item->SetAttribute(L"Visible", visible.IsEmpty() ? CString(L"On") : visible);
        }
    }
    // Has to follow the loop: run earlier, it would find no typed wall on the page and compute
    // closing walls for those as well.
    AddClosingWalls(buffer, points, wallItems);
    return true;
}
