// Front set-up: front kinds, the walk over a laid-out "D" tree and the front records.
#include "model/FrontSetup.h"

#include "param/ItemD.h"
#include "table/TableVars.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cwchar>
#include <cwctype>

namespace
{
struct KindName
{
    FrontKind code;
    const wchar_t* name;
};
constexpr KindName kKinds[] = {
    {0, L"kDoor"},
    {1, L"kGlassDoor"},
    {2, L"kDrawer"},
    {3, L"kPanDrawer"},
    {4, L"kFixedFront"},
    {5, L"kControlFrontOpening"},
    {6, L"kOvenOpening"},
    {7, L"kMicrowaveOpening"},
    {8, L"kFridgeOpening"},
    {9, L"kDoorBase"},
    {10, L"kDoorWall"},
    {11, L"kGlassDoorBase"},
    {12, L"kGlassDoorWall"},
    {13, L"kGlassPanDrawer"},
    {14, L"kGrilleFront"},
    {15, L"kPanelDoor"},
    {16, L"kIntegDoor"},
    {17, L"kFiller"},
    {18, L"kSidePanel"},
    {19, L"kShelf"},
    {20, L"kFluted"},
    {21, L"kGarage"},
    {22, L"kDishWasherOpening"},
    {23, L"kWashMachineOpening"},
    {24, L"kGarageH"},
    {25, L"kDoorBi"},
    {26, L"kDoorTri"},
    {27, L"kGlassDoorBi"},
    {28, L"kGlassDoorTri"},
    {30, L"kMullionDoor"},
    {31, L"kMetallicDoor"},
    {32, L"kGlassMetallicDoor"},
    {33, L"kCelosiaDoor"},
    {34, L"kDoorDeca"},
    {35, L"kGlassDoorDeca"},
    {99, L"kUnknown"},
};

// Pieces thinner than this are not made: a huge "Qty" would otherwise make millions of them.
constexpr const wchar_t* kThinnestPiece = L"1cm";
// Deeper "D" trees are not walked further.
constexpr int kMaxNesting = 32;

double Length(const wchar_t* text)
{
    return COrnelUnit(CString(text)).GetDrawingValue();
}

double Finite(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// The character at index of text, upper-cased; 0 when text is shorter (never read past).
wchar_t CharAt(const CString& text, size_t index)
{
    const std::wstring& s = text.Str();
    return index < s.size() ? static_cast<wchar_t>(std::towupper(s[index])) : L'\0';
}

// A handle's position code: the row's tens and the column's units.
int PositionCode(EHandleRow row, EHandleColumn column)
{
    return static_cast<int>(row) + static_cast<int>(column);
}

// A bar spans its piece: a vertical one stands from the top or the bottom, a horizontal one
// from the left.
void SpanBar(EHandleRow& row, EHandleColumn& column, bool vertical)
{
    if (vertical && (row == EHandleRow::kUpperMiddle || row == EHandleRow::kCentre))
        row = EHandleRow::kTop;
    else if (vertical && row == EHandleRow::kLowerMiddle)
        row = EHandleRow::kBottom;
    else if (!vertical && column == EHandleColumn::kCentre)
        column = EHandleColumn::kLeft;
}

// The anchor's height in its piece for the row, before the shift by the handle's hole: a
// handle in the lower rows hangs down from its anchor.
double RowAnchorZ(EHandleRow row, double height, double zLen, double offZ)
{
    switch (row)
    {
    case EHandleRow::kTop:
        return height - zLen - offZ;
    case EHandleRow::kUpperMiddle:
        return 0.75 * height - zLen / 2;
    case EHandleRow::kLowerMiddle:
        return zLen / 2 + 0.25 * height;
    case EHandleRow::kCentre:
        return 0.5 * height - zLen / 2;
    case EHandleRow::kBottom:
        break;
    }
    return zLen + offZ;
}

// A handle's extent along one axis of its piece: its anchor, its length and whether it runs from
// the anchor towards the low end (left, down).
struct SHandleSpan
{
    double anchor;
    double length;
    bool towardsLow;
};

// The span moved onto the face [low, high] of its piece. The offsets measure from the piece's
// edge to the handle's hole, so an offset smaller than the hole's distance from the handle's end
// (a door definition without "Handle_Offset_Z", as a style's may be) would stand the handle past
// the door's edge, into the neighbour or the worktop: it is moved in until its end meets the
// face's edge, as far at the top as at the bottom. A handle already on the face stays where the
// offsets put it. One longer than the face is centred on it; a bar (cut) is shortened to it.
void FitOnFace(SHandleSpan& span, double low, double high, bool cut)
{
    if (!(span.length > 0))
        return;
    const double room = std::max(high - low, 0.0);
    if (cut && span.length > room)
        span.length = room;
    double start = span.towardsLow ? span.anchor - span.length : span.anchor;
    start = span.length > room ? low + (room - span.length) / 2
                               : std::max(low, std::min(start, high - span.length));
    span.anchor = span.towardsLow ? start + span.length : start;
}

// "Qty" as an integer; below 1 or not a number gives 1.
int ReadQuantity(const CString& text)
{
    const wchar_t* s = text.Str().c_str();
    wchar_t* end = nullptr;
    const long long value = std::wcstoll(s, &end, 10);
    if (end == s || value < 1)
        return 1;
    return static_cast<int>(std::min<long long>(value, INT_MAX));
}

CXMLItem* FindByKind(const CXMLDataList* list, const CString& kind)
{
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* item = list->GetNext(pos);
        if (item && EqualNoCase(item->GetAttribute(L"K").Str(), kind.Str()))
            return item;
    }
    return nullptr;
}

// The first child of the item's "To" list with the smallest "X" not below length; else the
// one with the largest "X" above 0; among equal values the first. Null when none.
CXMLItem* ChooseVariant(const CXMLItem* handle, double length)
{
    const CXMLDataList* variants = handle->FindChildList(L"To");
    CXMLItem *reaching = nullptr, *longest = nullptr;
    double reachingX = 0, longestX = 0;
    for (POSITION pos = variants ? variants->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* child = variants->GetNext(pos);
        if (!child)
            continue;
        const double x = Finite(COrnelUnit(child->GetAttribute(L"X")).GetDrawingValue());
        if (x >= length && (!reaching || x < reachingX))
            reaching = child, reachingX = x;
        if (x > 0 && (!longest || x > longestX))
            longest = child, longestX = x;
    }
    return reaching ? reaching : longest;
}
} // namespace

CString FrontKindToName(FrontKind code)
{
    for (const KindName& k : kKinds)
        if (k.code == code)
            return CString(k.name);
    return CString();
}

FrontKind FrontKindFromName(const CString& name)
{
    if (EqualNoCase(name.Str(), L"kWashingMachineOpening"))
        return 23;
    for (const KindName& k : kKinds)
        if (EqualNoCase(name.Str(), k.name))
            return k.code;
    return kFrontUnknown;
}

bool IsApplianceOpening(FrontKind code)
{
    return (code >= 5 && code <= 8) || code == 22 || code == 23;
}

// A table may list several handles, each named by the definitions of some kinds: a drawer's
// bar and a door's 128 mm handle must not be swapped by the order of the list, and a front
// whose definition names none is built without one.
CXMLItem* HandleOfDefinition(const CXMLDataList* handles, const CXMLItem* definition)
{
    if (!handles || !definition)
        return nullptr;
    const CString idh = definition->GetAttribute(L"IDH");
    return idh.IsEmpty() ? nullptr : FindItemByAttribute(handles, L"ID", idh.Str().c_str());
}

SHandlePosition ReadHandlePosition(const CString& text)
{
    const wchar_t first = CharAt(text, 0), second = CharAt(text, 1);
    const wchar_t last = CharAt(text, text.Str().size() - 1);
    SHandlePosition place;
    place.none = text.IsEmpty() || EqualNoCase(text.Str(), L"NO");
    place.row = first == L'T' ? EHandleRow::kTop
                : first == L'M'
                    ? (second == L'T' ? EHandleRow::kUpperMiddle : EHandleRow::kLowerMiddle)
                : first == L'C' ? EHandleRow::kCentre
                                : EHandleRow::kBottom;
    place.column = last == L'A'   ? EHandleColumn::kAuto
                   : last == L'C' ? EHandleColumn::kCentre
                   : last == L'L' ? EHandleColumn::kLeft
                                  : EHandleColumn::kRight;
    place.hinge = second == L'A'   ? EHingeChoice::kAuto
                  : second == L'C' ? EHingeChoice::kCentred
                  : second == L'R' ? EHingeChoice::kRight
                                   : EHingeChoice::kLeft;
    return place;
}

C3DDoorSetup::C3DDoorSetup()
{
    m_Evaluator.SetShowMessages(false);
    OverlayBottom = OverlayRight = OverlayTop = OverlayLeft = Length(L"0cm");
    Gap = GapCenter = Length(L"0cm");
}

C3DDoorSetup::~C3DDoorSetup() = default;

void C3DDoorSetup::Note(const CString& note)
{
    for (int i = 0; i < m_Notes.GetSize(); ++i)
        if (m_Notes[i] == note)
            return;
    m_Notes.Add(note);
}

void C3DDoorSetup::SetRecordCount(int n)
{
    n = std::max(n, 0);
    if (static_cast<int>(m_Records.size()) < n)
        m_Records.resize(static_cast<size_t>(n) + kGrowth);
    m_nRecords = n;
}

void C3DDoorSetup::ReadParameters(const CXMLDataList* variables)
{
    m_Evaluator.SetVariables(variables, nullptr);
    const auto read = [&](const wchar_t* name) {
        double value = 0;
        return m_Evaluator.GetVariable(CString(name), value) ? Finite(value) : 0.0;
    };
    OverlayBottom = OverlayRight = OverlayTop = OverlayLeft = read(L"Overlay");
    Gap = read(L"Gap");
    GapCenter = read(L"GapCenter");
    HandleOffsetX = read(L"Handle_Offset_X");
    HandleOffsetZ = read(L"Handle_Offset_Z");
    Inset = read(L"Inset");
}

double C3DDoorSetup::EvaluateVariable(const CString& text)
{
    if (text.IsEmpty())
        return 0;
    m_Evaluator.m_strExpression = text;
    const bool parsed = m_Evaluator.Parse();
    const double value = parsed ? m_Evaluator.Evaluate() : 0.0;
    if (!parsed || m_Evaluator.GetLastError() != EExpressionError::None || !std::isfinite(value))
    {
        Note(CString(L"a handle offset that does not evaluate reads as 0: ") + text);
        return 0;
    }
    return value;
}

void C3DDoorSetup::LayoutFronts(CXMLDataList* items, bool hingeLeft)
{
    Walk(items, hingeLeft, 0);
}

void C3DDoorSetup::Walk(CXMLDataList* items, bool hingeLeft, int depth)
{
    if (!items || items->IsEmpty())
        return;
    if (depth >= kMaxNesting)
    {
        Note(CString(L"door layouts nested deeper than 32 levels: the deeper pieces left out"));
        return;
    }
    for (POSITION pos = items->GetHeadPosition(); pos;)
    {
        auto* item = dynamic_cast<CItemD*>(items->GetNext(pos));
        if (!item)
            continue;
        if (!item->GetKind().IsEmpty())
            AddFrontItem(item, m_pDefaultHandle, item->GetLeft(), item->GetBottom(),
                         item->GetWidth(), item->GetHeight(), hingeLeft);
        if (item->HasChildren())
            Walk(item->FindChildList(L"D"), hingeLeft, depth + 1);
    }
}

void C3DDoorSetup::AddFrontItem(CItemD* item, CXMLItem* handleItem, const COrnelUnit& left,
                                const COrnelUnit& bottom, const COrnelUnit& width,
                                const COrnelUnit& height, bool hingeLeft)
{
    if (!item)
        return;
    const CString kind = item->GetKind();
    const bool sideAllowed = item->GetAttribute(L"RL") != L"0";
    int quantity = ReadQuantity(item->GetAttribute(L"Qty"));
    const bool horizontal = EqualNoCase(item->GetAttribute(L"QD").Str(), L"H");

    if (CXMLItem* definition = FindByKind(ParameterList, kind))
    {
        CXMLDataList inherited;
        CollectInheritedItemVars(definition, &inherited, nullptr);
        ReadParameters(&inherited);
        if (HandleList)
            handleItem = HandleOfDefinition(HandleList, definition);
    }

    const double x0 = Finite(left.GetDrawingValue()) - OverlayLeft;
    const double z0 = Finite(bottom.GetDrawingValue()) - OverlayBottom;
    const double w = Finite(width.GetDrawingValue()) + OverlayRight + OverlayLeft;
    const double h = Finite(height.GetDrawingValue()) + OverlayTop + OverlayBottom;

    // No piece thinner than a centimetre: a quantity beyond that is cut.
    const double span = std::fabs(horizontal ? w : h);
    const double thinnest = Length(kThinnestPiece);
    if (quantity > 1 && span / quantity < thinnest)
    {
        quantity = std::max(1, static_cast<int>(std::min(span / thinnest, 1e6)));
        Note(CString(L"a \"Qty\" giving pieces under 1 cm was cut for ") + kind);
    }
    const double step = (horizontal ? w : h) / quantity;
    double position = horizontal ? x0 : z0;

    const EHingeChoice hinge = ReadHandlePosition(item->GetAttribute(L"HPos")).hinge;
    const bool automatic = hinge == EHingeChoice::kAuto;
    const bool centred = hinge == EHingeChoice::kCentred;
    int side = automatic ? (hingeLeft ? 0 : 1) : (hinge == EHingeChoice::kRight ? 1 : 0);
    if (quantity > 1 && horizontal)
        side = 1;

    for (int i = 0; i < quantity; ++i)
    {
        if (quantity > 1 && horizontal && automatic)
            side = 1 - side;
        const double before = i == 0 ? Gap : GapCenter / 2;
        const double after = i == quantity - 1 ? Gap : GapCenter / 2;
        const int hinge = sideAllowed && !centred ? side : 2;
        if (!kind.IsEmpty())
        {
            const FrontPoint origin = horizontal ? FrontPoint{position, z0}
                                                 : FrontPoint{x0, position};
            const double pieceW = horizontal ? step : w;
            const double pieceH = horizontal ? h : step;
            const int index = horizontal
                                  ? AddFrontRecord(origin, pieceW, pieceH, kind, before, after,
                                                   Gap, Gap, hinge, item)
                                  : AddFrontRecord(origin, pieceW, pieceH, kind, Gap, Gap,
                                                   before, after, hinge, item);
            PlaceHandles(GetRecord(index), origin.x, origin.z, pieceW, pieceH, item, handleItem,
                         side == 0);
        }
        position += step;
    }
}

int C3DDoorSetup::AddFrontRecord(const FrontPoint& origin, double width, double height,
                                 const CString& kind, double gapLeft, double gapRight,
                                 double gapBottom, double gapTop, int hingeSide, CItemD* source)
{
    const int index = m_nRecords;
    SetRecordCount(m_nRecords + 1);
    FrontRecord& r = GetRecord(index);
    SetHandleCount(r, 0);
    r.Corners[0] = origin;
    r.Corners[1] = {origin.x + width * m_AxisX.x, origin.z + width * m_AxisX.z};
    r.Corners[2] = {r.Corners[1].x + height * m_AxisZ.x, r.Corners[1].z + height * m_AxisZ.z};
    r.Corners[3] = {r.Corners[2].x - width * m_AxisX.x, r.Corners[2].z - width * m_AxisX.z};
    const CXMLItem* defined = FindByKind(FrontList, kind);
    r.Kind = defined ? FrontKindFromName(defined->GetAttribute(L"K")) : kFrontUnknown;
    r.HingeSide = hingeSide;
    r.Overlay = OverlayBottom;
    r.GapLeft = gapLeft, r.GapRight = gapRight, r.GapBottom = gapBottom, r.GapTop = gapTop;
    r.Inset = Inset;
    r.SourceItem = source;
    return index;
}

void C3DDoorSetup::PlaceHandles(FrontRecord& record, double x0, double z0, double width,
                                double height, CItemD* item, CXMLItem* handleItem,
                                bool handleOnRight)
{
    const SHandlePosition place =
        item ? ReadHandlePosition(item->GetAttribute(L"HPos")) : SHandlePosition();
    if (place.none)
        return;

    double lengthX = Length(L"8cm"), lengthZ = Length(L"2cm"), holeX = 0, holeZ = 0;
    if (handleItem)
    {
        CXMLDataList vars;
        CollectInheritedItemVars(handleItem, &vars, nullptr);
        const auto read = [&](const wchar_t* name) {
            return Finite(GetVarLengthInList(CString(name), &vars));
        };
        lengthX = read(L"X"), lengthZ = read(L"Z"), holeX = read(L"HoleX"), holeZ = read(L"HoleZ");
    }
    const double rawHoleX = holeX, rawHoleZ = holeZ;
    const CString hposX = item->GetAttribute(L"HPosX"), hposZ = item->GetAttribute(L"HPosZ");
    double offX = hposX.IsEmpty() ? HandleOffsetX : EvaluateVariable(hposX);
    double offZ = hposZ.IsEmpty() ? HandleOffsetZ : EvaluateVariable(hposZ);

    const bool vertical = !EqualNoCase(item->GetAttribute(L"HSPin").Str(), L"H");
    EHandleRow row = place.row;
    EHandleColumn column = place.column;
    double xLen = lengthX, zLen = lengthZ;
    if (vertical)
    {
        std::swap(xLen, zLen);
        std::swap(holeX, holeZ);
    }

    const bool bar = handleItem && (handleItem->GetAttribute(L"DWG") == L"*" ||
                                    EqualNoCase(handleItem->GetAttribute(L"Type").Str(), L"0"));
    if (bar)
    {
        const double offset = Finite(COrnelUnit(handleItem->GetAttribute(L"Offset")).GetDrawingValue());
        SpanBar(row, column, vertical);
        if (vertical)
        {
            zLen = height + 2 * rawHoleZ - 2 * offset;
            offZ = offset;
        }
        else
        {
            xLen = width + 2 * rawHoleX - 2 * offset;
            offX = offset;
        }
    }

    const bool down = row == EHandleRow::kLowerMiddle || row == EHandleRow::kBottom;
    double z = RowAnchorZ(row, height, zLen, offZ);
    const EHandleColumn side = column != EHandleColumn::kAuto ? column
                               : handleOnRight                ? EHandleColumn::kRight
                                                              : EHandleColumn::kLeft;
    const bool left = side == EHandleColumn::kRight; // it extends leftwards from its anchor
    double x = side == EHandleColumn::kCentre ? 0.5 * width - xLen / 2 : left ? width - offX : offX;

    if (side != EHandleColumn::kCentre)
        x += left ? holeX : -holeX;
    if (row != EHandleRow::kCentre)
        z += down ? -holeZ : holeZ;

    // The face: the piece within its gaps.
    const double faceLeft = record.GapLeft, faceRight = width - record.GapRight;
    SHandleSpan across{x, xLen, left}, up{z, zLen, down};
    FitOnFace(across, faceLeft, faceRight, bar && !vertical);
    FitOnFace(up, record.GapBottom, height - record.GapTop, bar && vertical);
    AddHandle(record, x0 + across.anchor, z0 + up.anchor, across.length, up.length, vertical, left,
              down, PositionCode(row, side), handleItem);

    if (item->GetAttribute(L"Pullout") == L"1" && column == EHandleColumn::kAuto)
    {
        SHandleSpan other{left ? offX - holeX : width - offX + holeX, across.length, !left};
        FitOnFace(other, faceLeft, faceRight, false);
        AddHandle(record, x0 + other.anchor, z0 + up.anchor, other.length, up.length, vertical,
                  !left, down, PositionCode(row, side), handleItem);
    }
}

int C3DDoorSetup::AddHandle(FrontRecord& record, double x, double z, double xLength,
                            double zLength, bool vertical, bool extendsLeft, bool extendsDown,
                            int positionCode, CXMLItem* handleItem)
{
    const int n = record.HandleCount();
    SetHandleCount(record, n + 1);
    HandleRecord& handle = record.Handles[static_cast<size_t>(n)];
    handle.Vertical = vertical;
    handle.ExtendsLeft = extendsLeft;
    handle.ExtendsDown = extendsDown;
    handle.PositionCode = positionCode;
    const double ax = extendsLeft ? -1 : 1, az = extendsDown ? -1 : 1;
    handle.Corners[0] = {x, z};
    handle.Corners[1] = {x + xLength * ax * m_AxisX.x, z + xLength * ax * m_AxisX.z};
    handle.Corners[2] = {handle.Corners[1].x + zLength * az * m_AxisZ.x,
                         handle.Corners[1].z + zLength * az * m_AxisZ.z};
    handle.Corners[3] = {handle.Corners[2].x - xLength * ax * m_AxisX.x,
                         handle.Corners[2].z - xLength * ax * m_AxisX.z};
    const auto distance = [](const FrontPoint& a, const FrontPoint& b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    };
    const double length = vertical ? distance(handle.Corners[0], handle.Corners[3])
                                   : distance(handle.Corners[0], handle.Corners[1]);

    if (!handleItem)
        return n;
    // A bar handle takes the length variant that fits this handle; the handle item, shared
    // by every piece of the unit, is left as it is.
    if (handleItem->GetAttribute(L"DWG") == L"*")
    {
        const CXMLItem* variant = ChooseVariant(handleItem, length);
        // A variant longer than the bar is cut to it (a 90 cm bar on a 68 cm span would stand
        // 22 cm beyond its door); a bar of no length has no block at all.
        const double drawn =
            variant ? std::min(Finite(COrnelUnit(variant->GetAttribute(L"X")).GetDrawingValue()),
                               length)
                    : 0.0;
        if (drawn > 0)
        {
            handle.Block = variant->GetAttribute(L"DWG");
            handle.Xprm = variant->GetAttribute(L"XPRM");
            handle.BlockLength = drawn;
        }
    }
    else
    {
        handle.Block = handleItem->GetAttribute(L"DWG");
        handle.Xprm = handleItem->GetAttribute(L"XPRM");
    }
    return n;
}

void C3DDoorSetup::SetHandleCount(FrontRecord& record, int n)
{
    record.Handles.resize(static_cast<size_t>(std::max(n, 0)));
    record.Handles.shrink_to_fit();
}
