// Unit footprints: the plan outline of one catalog unit, read from its cabinet table, placed
// at a position and turned along a direction, for the plan preview of the placement step.
// Footprints live in a list (CObList) that owns them; each has a handle, a positive number
// unique in the process (0 stands for none).
#pragma once

#include "CString.h"
#include "Collections.h"
#include "archive/EngineHeaders.h"

#include <functional>

class CPolyline;
class CXMLItem;

class CWizardUnit2D : public CObject
{
public:
    CWizardUnit2D();
    virtual ~CWizardUnit2D();
    CWizardUnit2D(const CWizardUnit2D&) = delete;
    CWizardUnit2D& operator=(const CWizardUnit2D&) = delete;

    // Reads X, Y, Z, X1, X2, Y1, Y2, C1, C2 from the tab's "kCabinet" TabVar item (its Vars
    // first, then the tab's) and builds the outline of the item's "Shape"; false when the table
    // has no such item or X, Y or Z is 0 (nothing is built then).
    bool LoadFromTab(const CXMLItem* tab);
    // The outline of the shape name ("kNOR", "kRCH90", ...); an unknown shape gives no points.
    virtual void BuildFootprint(const CString& shape);
    void SetPosition(const irr::core::vector3df& position) { m_Position = position; }
    void SetRotation(const irr::core::vector3df& rotation) { m_Rotation = rotation; }

    double m_Z = 0, m_X = 0, m_Y = 0, m_X1 = 0, m_Y1 = 0, m_X2 = 0, m_Y2 = 0, m_C1 = 0, m_C2 = 0;
    double m_dElevation = 0;
    CArray<irr::core::vector3df> m_FootprintPoints;
    irr::core::vector3df m_Position;
    irr::core::vector3df m_Rotation;
    CObList m_Polylines;
    bool m_bHighlighted = false;
    bool m_bWallUnit = false;
    const long m_nHandle;
};

// Asks the catalog library for a unit's table text: (catalog path, file, reference, text).
using CabinetTableSource =
    std::function<bool(const CString&, const CString&, const CString&, CString&)>;

// The engine's horizontal angle of a direction: y = atan2(x, z), x from the elevation, in
// degrees within [0, 360); z 0.
irr::core::vector3df HorizontalAngle(const irr::core::vector3df& direction);

// Adds the footprint of a cabinet (its first cabinet tab) or an appliance (its appliance tab,
// else the housing, second or first cabinet tab); the newest is the highlighted one. The new
// handle, or 0 for an empty reference, a table not given or no usable tab.
long AddCabinetFootprint(CObList& list, const CString& path, const CString& file,
                         const CString& reference, const irr::core::vector3df& position,
                         const irr::core::vector3df& direction, bool wallUnit,
                         const CabinetTableSource& source);
long AddApplianceFootprint(CObList& list, const CString& path, const CString& file,
                           const CString& reference, const irr::core::vector3df& position,
                           const irr::core::vector3df& direction, bool wallUnit,
                           const CabinetTableSource& source);
void RemoveFootprint(CObList& list, long handle);
void ClearFootprints(CObList& list);
// Clears the list, then deletes the list object.
void DestroyFootprintList(CObList* list);

// [[cos a, sin a, tx], [−sin a, cos a, ty], [0, 0, 1]], a in degrees.
void MakeRotationMatrix2D(double angle, double tx, double ty, double matrix[3][3]);
