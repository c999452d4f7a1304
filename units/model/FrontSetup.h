// The front set-up of a unit: turns the laid-out "D" tree of one door combination into a flat
// list of front records (doors, drawer fronts, panels, appliance openings), each a rectangle on
// the front plane after overlays, with its kind, hinge side, gaps, inset and handles. It makes
// no scene node; the front builders read the records.
//
// Front plane: x along the front to the right, z upwards, origin at the lower left corner of
// the segment; all lengths are doubles in drawing units.
#pragma once

#include "CString.h"
#include "Collections.h"
#include "expr/ParseExpression.h"
#include "units/OrnelUnit.h"

#include <vector>

class CItemD;
class CXMLDataList;
class CXMLItem;

// Front kind codes of the "K" attribute of "D" items.
using FrontKind = int;
inline constexpr FrontKind kFrontUnknown = 99;
inline constexpr FrontKind kFrontSidePanel = 18;

// "kDoor" ... "kGlassDoorDeca" by code, "kUnknown" for 99, empty for a code without a name.
CString FrontKindToName(FrontKind code);
// The code of a name compared without regard to case ("kWashingMachineOpening" reads as 23);
// 99 for any other text, the empty one included.
FrontKind FrontKindFromName(const CString& name);
// True for the kinds that hold a built-in appliance (control front, oven, microwave, fridge,
// dishwasher, washing machine).
bool IsApplianceOpening(FrontKind code);
// The handle a front definition names by "IDH" (without regard to case) among the handles;
// null when it names none of them (or there are none): that front has no handle. The one rule
// of the layout, the unit's build and a style's handles, so that a front shows the same
// handle live as when the unit is built again from its table.
CXMLItem* HandleOfDefinition(const CXMLDataList* handles, const CXMLItem* definition);

struct FrontPoint
{
    double x = 0;
    double z = 0;
};

// Where a piece's handle goes and which way the piece opens: the "HPos" text of its "D" item,
// read without regard to case. Its first character is the row ("T", "M", "C", else the bottom),
// its second the hinge ("A" automatic, "R", "C" centred, else the left) and, after an "M", which
// half ("T" the upper one), its last the column ("A" beside the hinge's far side, "C", "L", else
// the right). "NO" or an empty text places no handle. The rows and resolved columns are the
// tens and units of a handle's position code.
enum class EHandleRow : int
{
    kTop = 10,
    kUpperMiddle = 20,
    kCentre = 30,
    kLowerMiddle = 40,
    kBottom = 50,
};
enum class EHandleColumn : int
{
    kLeft = 0,
    kCentre = 1,
    kRight = 2,
    kAuto = 3, // the side away from the hinge: left or right once the piece's side is known
};
enum class EHingeChoice
{
    kAuto, // from the unit's hinge (and alternating along a horizontal row of pieces)
    kLeft,
    kRight,
    kCentred, // no hinge side
};
struct SHandlePosition
{
    bool none = true; // no handle
    EHandleRow row = EHandleRow::kBottom;
    EHandleColumn column = EHandleColumn::kRight;
    EHingeChoice hinge = EHingeChoice::kLeft;
};
// The one reader of an "HPos" text.
SHandlePosition ReadHandlePosition(const CString& text);

struct HandleRecord
{
    FrontPoint Corners[4]; // anchor, then along the (maybe reversed) axes
    bool Vertical = false;
    bool ExtendsLeft = false;
    bool ExtendsDown = false;
    int PositionCode = 0; // tens: 10 top ... 50 bottom; units: 0 left, 1 centre, 2 right
    // The block of this handle: the handle item's "DWG", or for a bar handle the length
    // variant chosen for this handle ("DWG" and "XPRM" of its "To" child). Empty: no block.
    CString Block;
    CString Xprm;
    // A bar's drawn length: its variant's "X", cut to the bar's own length; 0 the item's size.
    double BlockLength = 0;
};

struct FrontRecord
{
    FrontPoint Corners[4]; // lower left, lower right, upper right, upper left
    FrontKind Kind = kFrontUnknown;
    std::vector<HandleRecord> Handles;
    int HingeSide = 2; // 0 left, 1 right, 2 none
    double Overlay = 0;
    double GapLeft = 0, GapRight = 0, GapBottom = 0, GapTop = 0;
    double Inset = 0;
    CItemD* SourceItem = nullptr; // belongs to the table document being built
    int HandleCount() const { return static_cast<int>(Handles.size()); }
};

class C3DDoorSetup
{
public:
    C3DDoorSetup();
    virtual ~C3DDoorSetup();
    C3DDoorSetup(const C3DDoorSetup&) = delete;
    C3DDoorSetup& operator=(const C3DDoorSetup&) = delete;

    // Makes n records current; slots beyond keep their storage for reuse.
    void SetRecordCount(int n);
    int GetRecordCount() const { return m_nRecords; }
    FrontRecord& GetRecord(int index) { return m_Records.at(static_cast<size_t>(index)); }
    const FrontRecord& GetRecord(int index) const { return m_Records.at(size_t(index)); }

    // Loads "Var" items into the evaluator and reads the nine parameters from them.
    void ReadParameters(const CXMLDataList* variables);
    // The value of an expression over the current variables; 0 when empty or not evaluable
    // (the first failure of a build is remembered, see GetNotes).
    double EvaluateVariable(const CString& text);
    // Walks the "D" items depth first, parents before children.
    void LayoutFronts(CXMLDataList* items, bool hingeLeft);
    void AddFrontItem(CItemD* item, CXMLItem* handleItem, const COrnelUnit& left,
                      const COrnelUnit& bottom, const COrnelUnit& width,
                      const COrnelUnit& height, bool hingeLeft);
    int AddFrontRecord(const FrontPoint& origin, double width, double height, const CString& kind,
                       double gapLeft, double gapRight, double gapBottom, double gapTop,
                       int hingeSide, CItemD* source);
    void PlaceHandles(FrontRecord& record, double x0, double z0, double width, double height,
                      CItemD* item, CXMLItem* handleItem, bool handleOnRight);
    int AddHandle(FrontRecord& record, double x, double z, double xLength, double zLength,
                  bool vertical, bool extendsLeft, bool extendsDown, int positionCode,
                  CXMLItem* handleItem);
    static void SetHandleCount(FrontRecord& record, int n);

    // What the layouts left out or could not read since the last ClearNotes (bad "HPosX",
    // pieces too thin, nesting too deep); each kind of note once.
    const CStringArray& GetNotes() const { return m_Notes; }
    void ClearNotes() { m_Notes.RemoveAll(); }

    double OverlayBottom = 0, OverlayRight = 0, OverlayTop = 0, OverlayLeft = 0;
    double Gap = 0, GapCenter = 0, Inset = 0, HandleOffsetZ = 0, HandleOffsetX = 0;
    CXMLDataList* FrontList = nullptr;
    CXMLDataList* ParameterList = nullptr;
    CXMLDataList* HandleList = nullptr;

private:
    void Walk(CXMLDataList* items, bool hingeLeft, int depth);
    void Note(const CString& note);

    CXMLItem* m_pDefaultHandle = nullptr; // pieces laid out by LayoutFronts start without one
    int m_nRecords = 0;
    static constexpr int kGrowth = 5;
    FrontPoint m_AxisX{1, 0};
    FrontPoint m_AxisZ{0, 1};
    CParseExpression m_Evaluator;
    std::vector<FrontRecord> m_Records;
    CStringArray m_Notes;
};
