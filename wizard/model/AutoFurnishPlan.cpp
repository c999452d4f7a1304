// Plan positions of what stands along the walls, and the wall units that rule "W" puts over
// the base units.
#include "model/AutoFurnish.h"

#include "model/FurnishSupport.h"
#include "model/WizardBuffer.h"
#include "text/NumberText.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <algorithm>

using namespace furnish;

// Walks the profile points in list order as one chain and writes a plan position, VX and VY, on
// the units, elements and openings that stand on them. The chain starts at (0, 0), and a running
// corner x, y moves on by one wall after its items are placed, so the order of the points decides
// the result. Items that name none of the walls keep what they had.
void CAutoFurnish::ComputePlanCoordinates()
{
    if (!m_pBuffer || !m_pBuffer->GetPageItems(EWizardBufferPage::kWalls, false))
        return;
    const std::vector<CXMLItem*> points = Items(m_pBuffer->GetProfilePoints(false));
    if (points.empty())
        return;
    const std::vector<CXMLItem*> units = Items(m_pBuffer->GetFurnitureChildList(L"I", false));
    const std::vector<CXMLItem*> elements = Items(m_pBuffer->GetFurnitureChildList(L"A", false));
    const std::vector<CXMLItem*> openings =
        Items(m_pBuffer->GetPageItems(EWizardBufferPage::kOpenings, false));
    double x = 0, y = 0;
    for (const CXMLItem* point : points)
    {
        const CString id = point->GetAttribute(L"Id");
        // On a point VX and VY are the wall's direction, while on an item the same names hold its
        // position. Left comes out as a true distance when the direction has length 1.
        const double vx = ReadLeadingDouble(point->GetAttribute(L"VX").Str());
        const double vy = ReadLeadingDouble(point->GetAttribute(L"VY").Str());
        const double length = LocalizedLength(point, L"Length");
        auto place = [&](CXMLItem* item, double d) {
            item->SetAttribute(L"VX", NumberToString(x + d * vx));
            item->SetAttribute(L"VY", NumberToString(y + d * vy));
        };
        auto onWall = [&](const CXMLItem* item, const wchar_t* name) {
            return !id.IsEmpty() && item->GetAttribute(name).CompareNoCase(id) == 0;
        };
        for (CXMLItem* unit : units)
        {
            if (onWall(unit, L"Wall"))
                place(unit, Length(unit, L"Left"));
        }
        for (CXMLItem* element : elements)
        {
            if (onWall(element, L"Wall"))
                place(element, Length(element, L"Left"));
            else if (onWall(element, L"Wall1"))
            {
                // A piece matched through Wall1 stands at the far end of that wall, so its Left is
                // derived and stored too: a width of 90 on a 300 wall gives 210.
                const double d = length - Length(element, L"Width");
                place(element, d);
                SetLength(element, L"Left", d, m_nUnitCode);
            }
        }
        for (CXMLItem* opening : openings)
        {
            if (onWall(opening, L"Wall"))
                place(opening, Length(opening, L"Left"));
        }
        // This must follow the placing. After a 300 wall along (1, 0), a unit with Left 50 on a
        // wall along (0, 1) lands at (300, 50).
        x += length * vx;
        y += length * vy;
    }
}
