/*
 * Fills one free stretch of a wall by narrowing the interval from x0 to x1 as pieces go in. The
 * steps share the two ends, the spacing, the panel offset and the flags, so each one starts from
 * what the step before it left. StartPlacingInto must run before a placing step, because MakePiece
 * creates its items from the list given there. End panels take their room ahead of the units; a
 * far "TC" panel only reserves room at that point, and its item is made after the units.
 */
#include "model/GapFill.h"

#include "model/AutoFurnish.h"
#include "model/FurnishSupport.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <algorithm>
#include <utility>

using namespace furnish;

namespace
{
// No stretch takes more pieces than this, whatever the unit list holds.
constexpr int kMaxPiecesPerStretch = 1000;

bool IsLabel(const CString& label, const wchar_t* name)
{
    return label.CompareNoCase(name) == 0;
}

bool IsFiller(const CXMLItem* unit)
{
    return Is(unit, L"Type", L"kFiller");
}

// W0: the first unit that is neither a panel nor a filler, then any strictly narrower one; 0
// when there is none.
double NarrowestUnitWidth(const std::vector<CXMLItem*>& units)
{
    double narrowest = 0.0;
    bool anyUnit = false;
    for (const CXMLItem* unit : units)
    {
        if (Is(unit, L"K", L"kFinish") || Is(unit, L"K", L"kFiller"))
            continue;
        const double w = Length(unit, L"Width");
        if (!anyUnit || w < narrowest)
            narrowest = w;
        anyUnit = true;
    }
    return narrowest;
}
} // namespace

// The narrowest width is computed from m_Units, not from the parameter, whose content has been
// moved away by then. This relies on m_Units being declared before m_dNarrowest, since members are
// initialised in declaration order.
CGapFill::CGapFill(const CAutoFurnish& furnish, const CXMLItem* stretch, bool fromRight,
                   SGapFillFlags flags, std::vector<CXMLItem*> units, std::int32_t unitCode)
    : m_Furnish(furnish), m_bFromRight(fromRight), m_Flags(flags), m_Units(std::move(units)),
      m_nUnitCode(unitCode), m_LeftItem(stretch->GetAttribute(L"Left_Item")),
      m_RightItem(stretch->GetAttribute(L"Right_Item")), m_x0(Length(stretch, L"Left")),
      m_x1(Length(stretch, L"Right")), m_dNarrowest(NarrowestUnitWidth(m_Units)),
      m_Wall(stretch->GetAttribute(L"Wall")), m_WallUnit(stretch->GetAttribute(L"WallUnit"))
{
}

bool CGapFill::TooNarrow() const
{
    return Less(m_x1 - m_x0, m_dNarrowest);
}

// Between two appliances' neighbours a narrow stretch keeps its extras; a corner at the
// anchored end keeps the panels.
void CGapFill::GiveUpExtrasOfNarrowStretch()
{
    if (!TooNarrow() || IsLabel(m_LeftItem, L"Appliance") || IsLabel(m_RightItem, L"Appliance"))
        return;
    m_Flags.filler = false;
    if (!IsLabel(AnchoredItem(), L"Corner"))
        m_Flags.anchoredPanel = m_Flags.farPanel = false;
}

void CGapFill::StartPlacingInto(CXMLDataList* placed)
{
    // A negative preference counts as 0, so the spacing can never make neighbouring pieces
    // overlap.
    m_g = std::max(0.0, Preference(L"Cabinet_Min_Distance", L"0.01cm"));
    m_f = Preference(L"Finish_offset", L"2cm");
    m_pPlaced = placed;
}

const CXMLItem* CGapFill::FindEndPanel(bool left) const
{
    // The first match in list order wins when several panels are marked for the same side.
    for (const CXMLItem* unit : m_Units)
    {
        if (Is(unit, L"Type", L"kFinish") && Is(unit, L"LeftUnit", left ? L"1" : L"0"))
            return unit;
    }
    return nullptr;
}

// The clearance check receives start by reference and may move it. The free end x1 is pulled back
// even when the answer is false, and the minimum keeps it from ever growing.
bool CGapFill::KeepsCornerClear(double& start, double width, double depth)
{
    double limit = m_x1;
    const bool clear = m_Furnish.CheckCornerClearance(m_Wall, start, width, depth, &limit);
    m_x1 = std::min(m_x1, limit);
    return clear;
}

// The length t already includes the offset f. With x0 = 0, a panel 2 wide, f = 2 and g = 1, t is
// 4: the panel stands from 2 to 4 and the free part begins at 5, provided the clearance moves
// nothing.
bool CGapFill::TakePanelRoomAtLeft(double t, double depth, double& left)
{
    const double e = m_x0 + t;
    if (Greater(e, m_x1) || !KeepsCornerClear(m_x0, t, depth))
        return false;
    left = m_x0 + m_f;
    m_x0 = e + m_g;
    return true;
}

bool CGapFill::TakePanelRoomAtRight(double t, double depth, bool clearFromPanel, double& left)
{
    double s = m_x1 - t;
    // The chosen start goes in by reference: a moved s shifts the panel itself, while a moved x0
    // shortens the free part at its other end.
    if (Less(s, m_x0) || !KeepsCornerClear(clearFromPanel ? s : m_x0, t, depth))
        return false;
    left = s - m_g;
    m_x1 = s - m_g;
    return true;
}

void CGapFill::PlaceAnchoredEndPanel()
{
    const CXMLItem* panel = FindEndPanel(!m_bFromRight);
    if (!m_Flags.anchoredPanel || !panel)
        return;
    // Cleared before t is formed, so neither the room taken nor the panel's position includes an
    // offset.
    if (Is(panel, L"IDR_T", L"TC"))
        m_f = 0.0;
    const double width = Length(panel, L"Width");
    const double t = width + m_f;
    const double depth = Length(panel, L"Depth");
    double left = 0.0;
    if (m_bFromRight ? !TakePanelRoomAtRight(t, depth, true, left)
                     : !TakePanelRoomAtLeft(t, depth, left))
        return;
    CXMLItem* piece = MakePiece(panel, left);
    // Measured after the panel has taken its room, so this asks whether the narrowest unit still
    // fits beside it.
    if (TooNarrow())
        MovePanelAgainstFarEnd(piece, width);
    Append(piece);
}

void CGapFill::MovePanelAgainstFarEnd(CXMLItem* panel, double width)
{
    m_Flags.filler = false;
    if (m_bFromRight)
    {
        SetLength(panel, L"Left", m_x0, m_nUnitCode);
        // Equal ends leave the free part empty, and the loop over the units then places nothing.
        m_x1 = m_x0;
    }
    else
    {
        SetLength(panel, L"Left", m_x1 - width, m_nUnitCode);
        m_x0 = m_x1;
    }
}

// A "TC" panel only keeps its room now and goes in after the last unit, with no filler before
// it; another panel goes in now, and an open far end then takes a filler.
void CGapFill::PlaceFarEndPanel()
{
    const CXMLItem* panel = FindEndPanel(m_bFromRight);
    if (!m_Flags.farPanel || !panel)
        return;
    const bool tc = Is(panel, L"IDR_T", L"TC");
    if (tc)
        m_f = 0.0;
    const double t = Length(panel, L"Width") + m_f;
    const double depth = Length(panel, L"Depth");
    double left = 0.0;
    if (m_bFromRight ? !TakePanelRoomAtLeft(t, depth, left)
                     : !TakePanelRoomAtRight(t, depth, false, left))
        return;
    // The flag farPanel stays set on this path, because PlaceTrailingFarEndPanel creates the panel
    // only while it is set.
    if (tc)
    {
        m_Flags.filler = false;
        return;
    }
    // This can allow a filler again after the narrow-stretch step has cleared it: with a corner at
    // the anchored end that step leaves farPanel as it was.
    if (IsLabel(FarItem(), L"Open"))
        m_Flags.filler = true;
    Append(MakePiece(panel, left));
    m_Flags.farPanel = false;
}

void CGapFill::PlaceUnits()
{
    // The limit covers the whole stretch, not one unit: PlaceUnit raises the counter for units and
    // fillers, while panels do not count.
    for (std::size_t i = 0; i < m_Units.size() && m_nPieces < kMaxPiecesPerStretch; ++i)
        PlaceUnitAsOftenAsItFits(i);
}

// The corner clearance is asked whenever room is left, also for a stopped unit, so it may move
// the free part even then.
void CGapFill::PlaceUnitAsOftenAsItFits(std::size_t index)
{
    const CXMLItem* unit = m_Units[index];
    const double width = Length(unit, L"Width");
    const double depth = Length(unit, L"Depth");
    bool stopped = false;
    while (m_nPieces < kMaxPiecesPerStretch && Less(m_x0, m_x1))
    {
        const bool clear = UnitKeepsCornerClear(width, depth);
        // The room is tested a second time because the clearance call may just have moved x0 or
        // x1.
        if (!clear || stopped || !Less(m_x0, m_x1) || MustStop(unit, width))
            return;
        stopped = PlaceUnit(index, width);
    }
}

bool CGapFill::UnitKeepsCornerClear(double width, double depth)
{
    if (!m_bFromRight)
        return KeepsCornerClear(m_x0, width, depth);
    // The clearance works on a copy of the start. With x1 = 100 and a width of 60 it is asked for
    // 40; if it answers 55, x0 rises to 55 and this unit stops, yet a later unit 40 wide can still
    // go in at 60.
    double p = m_x1 - width;
    const double asked = p;
    const bool clear = KeepsCornerClear(p, width, depth);
    if (p > asked) // the previous wall's corner unit reaches to p
        m_x0 = std::max(m_x0, p);
    return clear;
}

bool CGapFill::MustStop(const CXMLItem* unit, double width) const
{
    if (Is(unit, L"Type", L"kFinish"))
        return true;
    // A filler needs only the flag and no width test, since FitFillerToRoom cuts it to the room.
    if (IsFiller(unit))
        return !m_Flags.filler;
    return m_bFromRight ? Less(m_x1 - width, m_x0) : Greater(m_x0 + width, m_x1);
}

// A filler always starts at x0, from either end, so it never lies over a zone.
bool CGapFill::PlaceUnit(std::size_t index, double width)
{
    const CXMLItem* unit = m_Units[index];
    const bool filler = IsFiller(unit);
    const double room = m_x1 - m_x0;
    const double p = m_bFromRight ? m_x1 - width : m_x0;
    CXMLItem* piece = MakePiece(unit, filler ? m_x0 : p);
    if (filler)
        FitFillerToRoom(piece, index, room, width);
    Append(piece);
    ++m_nPieces;
    // From the right, a filler sets x1 to x0 less the spacing, so no room is left: x0 = 10 and g =
    // 1 give x1 = 9.
    if (!m_bFromRight)
        m_x0 = m_x0 + width + m_g;
    else
        m_x1 = (filler ? m_x0 : p) - m_g;
    return filler;
}

void CGapFill::FitFillerToRoom(CXMLItem* filler, std::size_t index, double room, double width)
{
    // The search runs to the end of the list, so the last filler that covers the room decides the
    // attributes.
    for (std::size_t j = index + 1; j < m_Units.size(); ++j)
    {
        if (IsFiller(m_Units[j]) && !Less(Length(m_Units[j], L"Width"), room))
            filler->SetAttributes(m_Units[j]);
    }
    // The wall and position are written again because the attributes taken over may have replaced
    // them.
    filler->SetAttribute(L"WallUnit", m_WallUnit);
    filler->SetAttribute(L"Wall", m_Wall);
    SetLength(filler, L"Left", m_x0, m_nUnitCode);
    if (Less(room, width))
        SetLength(filler, L"Width", room, m_nUnitCode);
}

void CGapFill::PlaceTrailingFarEndPanel()
{
    const CXMLItem* panel = FindEndPanel(m_bFromRight);
    if (!m_Flags.farPanel || !panel || !Is(panel, L"IDR_T", L"TC"))
        return;
    // The panel follows the last unit, not the end of the stretch. From the left, x0 already
    // includes the spacing; from the right, x1 = 40, a width of 2 and g = 1 put the panel at 37.
    Append(MakePiece(panel, m_bFromRight ? m_x1 - Length(panel, L"Width") - m_g : m_x0));
}

CXMLItem* CGapFill::MakePiece(const CXMLItem* unit, double left)
{
    CXMLItem* piece = m_pPlaced->CreateNamedItem(L"I");
    // The unit's attributes are copied first, so that the wall and position written after them
    // prevail.
    piece->SetAttributes(unit);
    piece->SetAttribute(L"WallUnit", m_WallUnit);
    piece->SetAttribute(L"Wall", m_Wall);
    SetLength(piece, L"Left", left, m_nUnitCode);
    return piece;
}

void CGapFill::Append(CXMLItem* piece)
{
    AddItemToList(piece, m_pPlaced);
}
