// The plan geometry of the furnished preview: a door or window as a rectangle on its wall with
// a door's leaf, and a unit footprint turned and placed in the plan.
#pragma once

#include "model/PolyWall.h"

#include <vector>

class CXMLItem;
class CWizardUnit2D;

// The opening's rectangle P0..P3 on the wall face (depth d towards the wall's thickness) and,
// for a door, its leaf Q0..Q2 (the wall side turned by 0.5 rad). False for a window's leaf.
bool GetOpeningShape(const CXMLItem& opening, double depth, AcGePoint2d rectangle[4],
                     AcGePoint2d leaf[3]);
// The plan points of one footprint polyline of the unit, turned by its rotation about the
// vertical axis and moved to its position.
std::vector<AcGePoint2d> GetFootprintPlanPoints(const CWizardUnit2D& unit, int polyline);
