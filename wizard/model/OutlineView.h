// What the outline previews show, without a window: the closed outline and the open closing
// walls of a profile, fitted into a client area of a given size and projected into screen
// trapezoids (outline walls first, then closing walls). The preview controls paint these; the
// corner-point export uses the geometry alone.
#pragma once

#include "model/PolyWall.h"

class COutlineView
{
public:
    struct Trapezoid
    {
        int x[4] = {0, 0, 0, 0};
        int y[4] = {0, 0, 0, 0};
    };

    // Builds both geometries, fits them to a client area of width × height and projects them.
    void SetOutline(const CXMLWizardArch::CPointArray& points,
                    const CXMLWizardArch::CPointArray& closingPoints, bool leftSide, int width,
                    int height);
    // Scale and centring of the bounds (outline walls by their axis and start offset, closing
    // walls by all four corners) at 0.9 of the client area; bounds of no width or no height
    // leave the last fit.
    void FitToClient(int width, int height);
    void BuildTrapezoids();
    // Plane to screen, truncated toward zero.
    void Project(double x, double y, int& sx, int& sy) const;
    void ProjectExact(double x, double y, double& sx, double& sy) const;
    // The label rectangle of a trapezoid: corners p0 and p2, at least 20 pixels each way.
    void GetLabelRect(const Trapezoid& trapezoid, int& left, int& top, int& right,
                      int& bottom) const;
    int GetOutlineWallCount() const { return m_Outline.GetWallCount(); }
    // The record of a trapezoid: an outline record for the first walls, then a closing record;
    // null when there is none.
    const CXMLWizardArch::tagPointStruct* GetTrapezoidRecord(int index, bool& closing) const;

    CPolyWall m_Outline;
    CPolyWall m_ClosingWalls;
    double m_dOpeningDepth = 7.0;
    double m_dScale = 0.5;
    int m_nWallNumber = 0;
    CArray<Trapezoid, const Trapezoid&> m_Trapezoids;
    double m_Transform[3][3] = {{0, 0, 0}, {0, 0, 0}, {0, 0, 1.0}};
};
