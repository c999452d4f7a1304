// The outline preview (a static control): every wall filled with its thickness, fitted into
// the control, labelled with its point's Id; and the furnished plan preview over it, which
// colours each wall by a per-wall flag and draws the doors and windows (a door with its leaf)
// and the unit footprints of the placement step.
#pragma once

#include "model/OutlineView.h"
#include "ui/Gdi.h"
#include "ui/Controls.h"
#include "xml/XMLLists.h"

#include <map>

class CStaticWall : public CStatic
{
public:
    CStaticWall();
    ~CStaticWall() override;

    // Builds both geometries, fits them to the client area and repaints.
    void SetOutline(const CXMLWizardArch::CPointArray& points,
                    const CXMLWizardArch::CPointArray& closingPoints, bool leftSide);
    void SetThickness(double thickness);
    void OnPaint() override;
    // The painting, on any context.
    virtual void Paint(CDC* dc, const CRect& client);

    COutlineView m_View;
    CFont m_LabelFont;
    COLORREF m_crPen = RGB(0, 0, 0);
    COLORREF m_crFill = RGB(255, 0, 0);

protected:
    // The brush colour of an outline wall drawn filled (the fill colour here).
    virtual COLORREF WallColour(const CXMLWizardArch::tagPointStruct* record) const;
    void PaintWalls(CDC* dc);
    void PaintLabels(CDC* dc);
};

class CStaticWall3DWizard : public CStaticWall
{
public:
    ~CStaticWall3DWizard() override;
    void Paint(CDC* dc, const CRect& client) override;

    // Per wall Id: nonzero draws the wall in the fill colour, zero in the second colour; a
    // wall without a flag keeps the fill colour.
    std::map<CString, int> m_WallFlags;
    CXMLDataList m_Openings;
    COLORREF m_crSecond = RGB(0, 0, 255);
    CObList* m_pUnits = nullptr;

protected:
    COLORREF WallColour(const CXMLWizardArch::tagPointStruct* record) const override;

private:
    void PaintOpenings(CDC* dc);
    void PaintUnits(CDC* dc);
};
