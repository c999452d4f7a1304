// CJigPolyline: draws the outline of a room's walls corner by corner, in the 3D view or the
// plan. The outline starts at the origin; each click on the floor, or each typed length
// confirmed with Enter, space or an arrow key, adds the next corner. A new wall turns by the
// corner angle (90 degrees unless the user sets another, or none) from the previous one towards
// the side of the cursor. A panel of five buttons in the top-left corner of the view sets the
// length (above 0) or the angle (0 for none), undoes the last corner, finishes or cancels; its
// prompts refuse any other answer and ask again.
//
// Run ends with kAccepted when the newest corner closes the outline or on OK, kCancelled on
// cancel or Escape, kNothing without a view manager. The caller reads the outline before the tool
// goes; the tool takes the outline and the wall bands out of the scene when it is destroyed.
#pragma once

#include "CString.h"
#include "view/Jig.h"

#include <memory>
#include <vector>

class CPolygon;
class CPolyline;

class CJigPolyline : public CJig
{
public:
    // The panel's buttons (client pixels): length, angle, undo, OK, cancel.
    static const CRect kButtons[5];

    CJigPolyline();
    ~CJigPolyline() override;

    // Binds the tool to the view and starts the outline at the origin; null is ignored.
    void SetViewManager(CViewManager* viewManager);

    EToolResult Step() override;
    EToolResult OnLButtonDown(const CPoint& screenPoint) override;
    EToolResult OnKeyDown(UINT& key) override;
    EToolResult OnMouseWheel(int& delta) override;

    // The corner a click at the ground point would add.
    irr::core::vector3df CandidateCorner(const irr::core::vector3df& ground) const;
    // True when the newest corner meets the first one (rounded alike, or nearer than the
    // minimum closing distance) and the outline has more than 3 points.
    bool IsClosed() const;

    CPolyline* m_pOutline = nullptr; // owned
    double m_dMinClosingDistance = 0.0;
    bool m_bWallBand = false;
    CViewManager* m_pViewManager = nullptr;
    CString m_strLength;
    CString m_strAngle = L"90";
    CString m_strPrompt;
    bool m_bLengthCommitted = false;
    irr::core::vector3df m_LastPoint{0, 0, 0};
    irr::core::vector3df m_CursorPoint{0, 0, 0};
    // The footprint of each wall added, oldest first; owned.
    std::vector<CPolygon*> m_Bands;

private:
    // The typed length in drawing units (0 when none).
    double TypedLength() const;
    // The direction a new wall takes from the newest corner with the corner angle set, towards
    // the side of point. Only with an angle text.
    irr::core::vector3df TurnedDirection(const irr::core::vector3df& point) const;
    void AddCorner(const irr::core::vector3df& corner);
    void DrawPanel();
    void UpdatePanelHover();
    void AskLength();
    void AskAngle();
    void UndoCorner();

    irr::video::ITexture* m_pPanelTexture = nullptr;
    double m_dBandWidth;
};
