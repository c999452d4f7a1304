/*
 * Turns wizard data into plan points for drawing. Openings come as items carrying their wall's
 * start and direction, as BuildPreviewOpenings writes them; units come as footprints with a
 * rotation and a position.
 */
#include "model/PlanPreview.h"

#include "model/UnitFootprint.h"
#include "plan/Polyline.h"
#include "text/NumberText.h"
#include "units/OrnelUnit.h"
#include "xml/XMLItem.h"

#include <cmath>

bool GetOpeningShape(const CXMLItem& opening, double depth, AcGePoint2d rectangle[4],
                     AcGePoint2d leaf[3])
{
    // Lengths may carry units, so they are converted; "Vx" and "Vy" are plain numbers.
    auto length = [&](const wchar_t* name)
    { return COrnelUnit(opening.GetAttribute(name)).GetDrawingValue(); };
    const double left = length(L"Left"), width = length(L"Width");
    const double wx = length(L"WallPosX"), wy = length(L"WallPosY");
    const double vx = ReadLeadingDouble(opening.GetAttribute(L"Vx").Str());
    const double vy = ReadLeadingDouble(opening.GetAttribute(L"Vy").Str());
    const AcGePoint2d p0{wx + left * vx, wy - left * vy};
    const AcGePoint2d p1{p0.x + width * vx, p0.y - width * vy};
    // This is the wall direction (vx, -vy) turned by a right angle. For a wall along (1, 0) it is
    // (0, -depth).
    const AcGePoint2d side{-vy * depth, -vx * depth};
    rectangle[0] = p0;
    rectangle[1] = p1;
    rectangle[2] = {p1.x + side.x, p1.y + side.y};
    rectangle[3] = {p0.x + side.x, p0.y + side.y};
    // The rectangle is complete by now; for anything but a door the leaf array is left untouched.
    if (opening.GetAttribute(L"Type").CompareNoCase(L"Door") != 0)
        return false;
    const double dx = p1.x - p0.x, dy = p1.y - p0.y;
    const double c = std::cos(0.5), s = std::sin(0.5);
    leaf[0] = p0;
    leaf[1] = {p0.x + c * dx - s * dy, p0.y + s * dx + c * dy};
    leaf[2] = p1;
    return true;
}

std::vector<AcGePoint2d> GetFootprintPlanPoints(const CWizardUnit2D& unit, int polyline)
{
    std::vector<AcGePoint2d> plan;
    POSITION pos = unit.m_Polylines.FindIndex(polyline);
    const auto* line = pos ? dynamic_cast<const CPolyline*>(unit.m_Polylines.GetAt(pos)) : nullptr;
    if (!line)
        return plan;
    const double phi = unit.m_Rotation.Y * 3.14159265358979323846 / 180.0;
    const double c = std::cos(phi), s = std::sin(phi);
    for (int i = 0; i < line->GetPointCount(); ++i)
    {
        const irr::core::vector3df p = line->GetPoint(i);
        // Plan x is the scene's Z and plan y its X. At 90 degrees a point with Z 10 and X 0 lands
        // at (0, 10) from the position.
        plan.push_back({c * p.Z - s * p.X + unit.m_Position.Z, s * p.Z + c * p.X + unit.m_Position.X});
    }
    return plan;
}
