// The furnishing engine over the wizard buffer: it lines the walls chosen for furnishing with
// units of the chosen manufacturer, base units first (pass 0) and wall units after (pass 1),
// and answers the wall queries the pages need (neighbouring walls, shared corners, a closed
// outline).
//
// Only the buffer, the rules document and the "kWizard" preferences count: lists are walked in
// document order and sorted stably, so equal input always gives equal buffer text.
#pragma once

#include "CString.h"
#include "Collections.h"

#include <cstdint>
#include <vector>

class CXMLDataList;
class CXMLItem;
class CXMLWizardBuffer;
class CXMLWizardFurniture;

class CAutoFurnish
{
public:
    explicit CAutoFurnish(CXMLWizardBuffer* buffer);
    virtual ~CAutoFurnish() = default;

    void SetBuffer(CXMLWizardBuffer* buffer) { m_pBuffer = buffer; }
    void SetRules(CXMLWizardFurniture* rules) { m_pRules = rules; }

    // The walls before and after the wall in the walls' page's order; the last wall's next (the
    // first wall's previous) wraps round only in a closed outline of four walls or more. Each is
    // left unchanged when there is no such wall.
    void GetNeighbourWalls(const CString& wall, CString& previous, CString& next) const;
    // The neighbours and whether the wall shares its start corner with the previous wall and
    // its end corner with the next one: always next to a closing wall, else when the next
    // direction is the previous one turned a quarter as (x, y) becomes (y, −x).
    void GetCornerFlags(const CString& wall, CString& previous, bool& startFlag, CString& next,
                        bool& endFlag) const;
    // The profile of the room shape's page closes: the directions times the lengths add up to
    // nothing.
    bool IsOutlineClosed() const;

    // The whole run: base units on every furnished wall, then wall units. Placed units are
    // appended to the furniture page's unit list; nothing placed earlier is removed.
    void Furnish();
    // The free stretches of every furnished wall ("AutoFurnish" not "0") for the pass.
    void FurnishWalls(int pass, CXMLDataList* stretches);

    // What blocks the wall in the pass: openings with their margins, chosen elements, corner
    // elements, units already placed and what the neighbours put into the shared corners;
    // sorted by "Left".
    void BuildBlockedZones(const CString& wall, int pass, CXMLDataList* zones);
    // The free stretches between the zones (overlapping zones count as one), each a spacing
    // away from the zones and labelled with what bounds it.
    void BuildGaps(const CString& wall, int pass, CXMLDataList* zones, CXMLDataList* stretches);
    // Fills every stretch of the pass from the side and with the panels its labels ask for.
    void FillGaps(CXMLDataList* stretches, int pass);
    void FillGapFromLeft(const CXMLItem* stretch, bool filler, bool anchoredPanel, bool farPanel,
                         const CXMLDataList* units);
    void FillGapFromRight(const CXMLItem* stretch, bool filler, bool anchoredPanel,
                          bool farPanel, const CXMLDataList* units);

    // Whether a piece from start, width wide and depth deep, keeps clear of the units standing
    // in the corners of the neighbouring walls. A unit of the previous wall moves start past
    // its own depth (never back); a unit of the next wall lowers *endLimit (when given) to
    // where the corner it fills begins.
    bool CheckCornerClearance(const CString& wall, double& start, double width, double depth,
                              double* endLimit = nullptr) const;
    // Whether the stretch an item ("Wall", "WallUnit", "Left", "Width") takes on its own wall
    // is clear of openings, elements, corner elements and placed units of its pass.
    bool IsPlacementFree(const CXMLItem* item) const;

    // Whether a unit ("Wall", "WallUnit", "Left", "Width", "Depth") clears the openings and
    // elements of its wall and of the corners it shares; the gaps get the free space to the
    // nearest obstacle before and after it (the wall length when there is none).
    bool CheckUnitPlacement(const CXMLItem* item, double& leftGap, double& rightGap) const;
    // Rule "W": over every base unit a wall unit of the same width, where one fits.
    void AddWallUnitsOverBaseUnits();
    // The plan position ("VX", "VY", drawing units) of the start of every placed unit, chosen
    // element and opening, walking the outline from (0, 0); corner elements get their "Left".
    void ComputePlanCoordinates();

    // The unit sizes of the manufacturer's "Furn" units that match the rule choices for the
    // flag (base units: "WallUnit" false), widest first; widths not above 0 are left out.
    void BuildFillUnitList(CXMLDataList* list, const CString& flagName, bool flagValue,
                           const CString& type) const;

    // The catalogue units of the element type whose flag and options match the rule choices,
    // each a whole copy with its size variants.
    void BuildElementUnitList(CXMLDataList* list, const CString& flagName, bool flagValue,
                              const CString& type) const;

    // Corner elements of the pass ("0" or "1") proposed afresh at every inward corner of two
    // furnished walls; a corner marked "Edited" "1" stays while its walls still qualify.
    void BuildCornerCandidates(const CString& pass);
    // One proposal for the corner from wall1 to wall2: the smallest variant of the corner unit
    // of the pass, kept only when it clears openings and elements.
    void AddCornerElement(const CXMLDataList* cornerUnits, const CString& pass,
                          const CString& wall1, const CString& wall2);
    bool IsCornerElementFree(const CXMLItem* element) const;

    // The manufacturer of the furniture page (by "File" and "Path"), else the first one.
    CXMLItem* FindManufacturer() const;

private:
    // The "ID" of every page-0 rule choice whose flag attribute has the value.
    void ChosenRuleIds(const CString& flagName, const wchar_t* flagText, CStringArray& chosen) const;
    // The catalogue units of the type whose flag has the value and whose options match the
    // rule choices of that flag, in document order.
    std::vector<const CXMLItem*> MatchingCatalogueUnits(const CString& flagName, bool flagValue,
                                                        const CString& type) const;
    CXMLItem* FindWall(const CString& id) const;
    // The page-2 wall named by the item's "Wall"; null without item, walls or such a wall.
    const CXMLItem* WallOfItem(const CXMLItem* item) const;
    // Fills the stretch from the left or the right end: the steps are CGapFill's
    // (model/GapFill.h), run here in their order.
    void FillGap(const CXMLItem* stretch, bool fromRight, bool filler, bool anchoredPanel,
                 bool farPanel, const CXMLDataList* units);

    CXMLWizardBuffer* m_pBuffer = nullptr;
    CXMLWizardFurniture* m_pRules = nullptr;
    std::int32_t m_nUnitCode = 0;
};

// Whether the wall "to" turns inward after "from": its direction ("VX", "VY", each -1, 0 or 1
// on an axis) is from's turned a quarter as (x, y) becomes (y, −x).
bool IsInwardTurn(const CXMLItem* from, const CXMLItem* to);

// Whether every chosen option is among the unit's "IDR_" values (any order, without regard to
// case); false with nothing chosen or a unit without options.
bool MatchesChosenRules(const CStringArray& unitOptions, const CStringArray& chosenIds);
// The unit's "IDR_" values.
void UnitRuleOptions(const CXMLItem* unit, CStringArray& options);

// The catalogue kind of an element type ("Sink" → "kSink"), and of its first or second
// appliance ("Sink" 2 → "kTap"); empty for an unknown type or number.
CString GetElementKind(const CString& type);
CString GetElementApplianceKind(const CString& type, int number);
