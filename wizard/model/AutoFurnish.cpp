/*
 * Runs the automatic furnishing over the walls of the wizard buffer and answers how neighbouring
 * walls meet. Furnish makes a base pass and then a wall-unit pass; in each, FurnishWalls collects
 * free stretches wall by wall and FillGaps works through them, with one local list carrying the
 * stretches and emptied after each pass. The corner queries build on each other: GetCornerFlags
 * asks GetNeighbourWalls, which asks IsOutlineClosed whether the last wall joins the first.
 */
#include "model/AutoFurnish.h"

#include "model/FurnishSupport.h"
#include "model/WizardBuffer.h"
#include "model/WizardValues.h"
#include "text/NumberText.h"
#include "xml/XMLLists.h"

#include <vector>

using furnish::Items;

namespace
{
bool IsAutoWall(const CXMLItem* wall)
{
    return wall->GetAttribute(L"AutoWall") == L"1";
}

} // namespace

bool IsInwardTurn(const CXMLItem* from, const CXMLItem* to)
{
    const int fx = ReadLeadingInt(from->GetAttribute(L"VX").Str());
    const int fy = ReadLeadingInt(from->GetAttribute(L"VY").Str());
    const int tx = ReadLeadingInt(to->GetAttribute(L"VX").Str());
    const int ty = ReadLeadingInt(to->GetAttribute(L"VY").Str());
    // Exactly one component may be non-zero and it must be 1 or -1, so a slanted or missing
    // direction never counts as a turn. From (1, 0) the inward turn is (0, -1).
    const bool axis = (fx == 0) != (fy == 0) && (fx == 1 || fx == -1 || fy == 1 || fy == -1);
    return axis && tx == fy && ty == -fx;
}

CAutoFurnish::CAutoFurnish(CXMLWizardBuffer* buffer)
    : m_pBuffer(buffer), m_nUnitCode(GetDrawingUnit())
{
}

CXMLItem* CAutoFurnish::FindWall(const CString& id) const
{
    // An empty id is turned away here so that it cannot match a wall that has no "Id".
    if (!m_pBuffer || id.IsEmpty())
        return nullptr;
    return FindItemByAttribute(m_pBuffer->GetPageItems(EWizardBufferPage::kWalls, false), L"Id",
                               id);
}

void CAutoFurnish::Furnish()
{
    if (!m_pBuffer)
        return;
    CXMLDataList stretches;
    FurnishWalls(0, &stretches);
    FillGaps(&stretches, 0);
    furnish::Clear(&stretches);
    // Works from the base units, so it follows the base pass; it precedes the wall pass so that
    // its units count as already placed there.
    if (m_pBuffer->HasRule(L"W"))
        AddWallUnitsOverBaseUnits();
    FurnishWalls(1, &stretches);
    FillGaps(&stretches, 1);
    ComputePlanCoordinates();
    furnish::Clear(&stretches);
}

void CAutoFurnish::FurnishWalls(int pass, CXMLDataList* stretches)
{
    if (!m_pBuffer || !stretches)
        return;
    for (const CXMLItem* wall : Items(m_pBuffer->GetPageItems(EWizardBufferPage::kWalls, false)))
    {
        // Only an exact "0" opts a wall out; any other value, or none, leaves it in.
        if (wall->GetAttribute(L"AutoFurnish") == L"0")
            continue;
        CXMLDataList zones;
        const CString id = wall->GetAttribute(L"Id");
        BuildBlockedZones(id, pass, &zones);
        BuildGaps(id, pass, &zones, stretches);
    }
}

void CAutoFurnish::GetNeighbourWalls(const CString& wall, CString& previous, CString& next) const
{
    if (!m_pBuffer)
        return;
    const std::vector<CXMLItem*> walls =
        Items(m_pBuffer->GetPageItems(EWizardBufferPage::kWalls, false));
    const int n = static_cast<int>(walls.size());
    for (int i = 0; i < n; ++i)
    {
        if (walls[i]->GetAttribute(L"Id").CompareNoCase(wall) != 0)
            continue;
        // In a closed outline of four walls, the wall at index 3 gets walls[0] as next, and the
        // wall at index 0 gets walls[3] as previous.
        const bool wraps = n >= 4 && IsOutlineClosed();
        if (i + 1 < n)
            next = walls[i + 1]->GetAttribute(L"Id");
        else if (wraps)
            next = walls[0]->GetAttribute(L"Id");
        if (i > 0)
            previous = walls[i - 1]->GetAttribute(L"Id");
        else if (wraps)
            previous = walls[n - 1]->GetAttribute(L"Id");
        return;
    }
}

void CAutoFurnish::GetCornerFlags(const CString& wall, CString& previous, bool& startFlag,
                                  CString& next, bool& endFlag) const
{
    // Names without a neighbour keep what the caller passed and are still looked up below, so pass
    // them in empty. The flags are written only when the neighbour is found, so they need starting
    // values too.
    GetNeighbourWalls(wall, previous, next);
    const CXMLDataList* walls =
        m_pBuffer ? m_pBuffer->GetPageItems(EWizardBufferPage::kWalls, false) : nullptr;
    const CXMLItem* w = FindItemByAttribute(walls, L"Id", wall);
    if (!w)
        return;
    if (const CXMLItem* p = FindItemByAttribute(walls, L"Id", previous))
        startFlag = IsAutoWall(p) || IsAutoWall(w) || IsInwardTurn(p, w);
    if (const CXMLItem* n = FindItemByAttribute(walls, L"Id", next))
        endFlag = IsAutoWall(w) || IsAutoWall(n) || IsInwardTurn(w, n);
}

bool CAutoFurnish::IsOutlineClosed() const
{
    const CXMLDataList* points = m_pBuffer ? m_pBuffer->GetProfilePoints(false) : nullptr;
    if (!points)
        return false;
    // Adds up the sides as vectors: 400 along (1, 0), 300 along (0, -1), 400 along (-1, 0) and 300
    // along (0, 1) give (0, 0), which is closed. A list without points also sums to zero.
    double sumX = 0, sumY = 0;
    for (const CXMLItem* point : Items(points))
    {
        const double length = COrnelUnit(point->GetLocalizedAttribute(L"Length")).GetDrawingValue();
        sumX += ReadLeadingDouble(point->GetAttribute(L"VX").Str()) * length;
        sumY += ReadLeadingDouble(point->GetAttribute(L"VY").Str()) * length;
    }
    const COrnelUnit zero(0.0, kUnitDrawing);
    return CompareLengths(COrnelUnit(sumX, kUnitDrawing), zero) == 0 &&
           CompareLengths(COrnelUnit(sumY, kUnitDrawing), zero) == 0;
}
