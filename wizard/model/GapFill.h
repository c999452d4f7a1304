// The fill of one free stretch of a wall, in the order its steps run: what is free and the
// narrowest unit; a narrow stretch gives up its filler and panels; the end panel at the anchored
// end, then the one at the far end; the units, widest first, each as often as it fits, with a
// filler cut to the room left; and a "TC" panel of the far end after the last unit.
//
// One side is written once: laid from the left, x0 moves right past each piece; laid from the
// right, x1 moves left. The pieces keep the spacing g between them; an end panel stands the
// finish offset f off the item it closes against (none for a "TC" panel). Each piece becomes an
// item of the placed-unit list. The stretch and the unit list are read, never changed.
#pragma once

#include "CString.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CAutoFurnish;
class CXMLDataList;
class CXMLItem;

// What the fill may put in besides the units; the steps clear or set these as they go.
struct SGapFillFlags
{
    bool filler = false;        // a filler may close the run
    bool anchoredPanel = false; // an end panel at the end the units are laid from
    bool farPanel = false;      // an end panel at the other end
};

class CGapFill
{
public:
    // Reads the stretch's free part and labels, and the narrowest unit of the list (units that
    // take room along the wall, in list order). The corner clearance is furnish's.
    CGapFill(const CAutoFurnish& furnish, const CXMLItem* stretch, bool fromRight,
             SGapFillFlags flags, std::vector<CXMLItem*> units, std::int32_t unitCode);

    // The steps, in their order.
    void GiveUpExtrasOfNarrowStretch();
    void StartPlacingInto(CXMLDataList* placed);
    void PlaceAnchoredEndPanel();
    void PlaceFarEndPanel();
    void PlaceUnits();
    void PlaceTrailingFarEndPanel();

private:
    bool TooNarrow() const;
    // The label of the stretch at the end the units start from, and at the other end.
    const CString& AnchoredItem() const { return m_bFromRight ? m_RightItem : m_LeftItem; }
    const CString& FarItem() const { return m_bFromRight ? m_LeftItem : m_RightItem; }
    // The end panel of the left or the right side, null when the list has none.
    const CXMLItem* FindEndPanel(bool left) const;
    // The corner clearance for a piece from start; a unit of the next wall in its corner pulls
    // the free end x1 back.
    bool KeepsCornerClear(double& start, double width, double depth);
    // Room for a panel t long at the left or the right end of the free part: false when it does
    // not fit or the corner clearance refuses; else where the panel goes, the free part
    // shortened past it. At the right end the clearance is asked from the panel's own start or
    // from x0.
    bool TakePanelRoomAtLeft(double t, double depth, double& left);
    bool TakePanelRoomAtRight(double t, double depth, bool clearFromPanel, double& left);
    // The anchored panel moves against the far end when too little is left after it.
    void MovePanelAgainstFarEnd(CXMLItem* panel, double width);
    // One unit of the list, placed again and again until it no longer fits or is stopped.
    void PlaceUnitAsOftenAsItFits(std::size_t index);
    bool UnitKeepsCornerClear(double width, double depth);
    bool MustStop(const CXMLItem* unit, double width) const;
    // Places the unit; true when it is stopped after this placement (a filler is).
    bool PlaceUnit(std::size_t index, double width);
    // A later filler that covers the room takes over the filler's attributes; the filler is cut
    // to the room when it is longer.
    void FitFillerToRoom(CXMLItem* filler, std::size_t index, double room, double width);
    CXMLItem* MakePiece(const CXMLItem* unit, double left);
    void Append(CXMLItem* piece);

    const CAutoFurnish& m_Furnish;
    const bool m_bFromRight;
    SGapFillFlags m_Flags;
    const std::vector<CXMLItem*> m_Units;
    const std::int32_t m_nUnitCode;
    CString m_LeftItem, m_RightItem;
    double m_x0 = 0.0, m_x1 = 0.0; // the free part of the stretch
    double m_dNarrowest = 0.0;     // W0: the narrowest unit that is neither panel nor filler
    CString m_Wall, m_WallUnit;
    double m_g = 0.0; // spacing between pieces
    double m_f = 0.0; // finish offset of a panel
    CXMLDataList* m_pPlaced = nullptr;
    int m_nPieces = 0;
};
