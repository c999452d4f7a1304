// Filling the free stretches: from which end, with which end panels and whether a filler may
// close the run, then the pieces themselves, widest first.
#include "model/AutoFurnish.h"

#include "model/FurnishSupport.h"
#include "model/GapFill.h"
#include "model/WizardBuffer.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <utility>

using namespace furnish;

namespace
{
// Rows and columns: "Appliance", "Door_Window", "Corner", "Wall", "Open", anything else.
int LabelIndex(const CString& label)
{
    static const wchar_t* const kLabels[] = {L"Appliance", L"Door_Window", L"Corner", L"Wall",
                                             L"Open"};
    for (int i = 0; i < 5; ++i)
    {
        if (label.CompareNoCase(kLabels[i]) == 0)
            return i;
    }
    return 5;
}

struct FillChoice
{
    char side; // 'L' from the left, 'R' from the right, 0 nothing
    bool filler, anchoredPanel, farPanel;
};

const FillChoice kNothing{0, false, false, false};

// Anchored at the side that comes first in Corner, Door_Window, Wall, Appliance, Open (the
// left on a tie); a panel at every door or open end; no filler between an open end and an
// appliance; a side of another kind is filled only against a wall or an open end.
const FillChoice kChoices[6][6] = {
    {{'L', 1, 0, 0}, {'R', 1, 1, 0}, {'R', 1, 0, 0}, {'R', 1, 0, 0}, {'L', 0, 0, 1}, kNothing},
    {{'L', 1, 1, 0}, {'L', 1, 1, 1}, {'R', 1, 0, 1}, {'L', 1, 1, 0}, {'L', 1, 1, 1}, kNothing},
    {{'L', 1, 0, 0}, {'L', 1, 0, 1}, {'L', 1, 0, 0}, {'L', 1, 0, 0}, {'L', 1, 0, 1}, kNothing},
    {{'L', 1, 0, 0}, {'R', 1, 1, 0}, {'R', 1, 0, 0}, {'L', 1, 0, 0}, {'L', 1, 0, 1}, {'R', 1, 0, 0}},
    {{'R', 0, 0, 1}, {'R', 1, 1, 1}, {'R', 1, 0, 1}, {'R', 1, 0, 1}, {'L', 1, 1, 1}, {'R', 1, 0, 1}},
    {kNothing, kNothing, kNothing, {'L', 1, 0, 0}, {'L', 1, 0, 1}, kNothing},
};
} // namespace

void CAutoFurnish::FillGaps(CXMLDataList* stretches, int pass)
{
    if (!stretches || !m_pBuffer)
        return;
    CXMLDataList baseUnits, wallUnits;
    BuildFillUnitList(&baseUnits, L"WallUnit", false, L"Furn");
    BuildFillUnitList(&wallUnits, L"WallUnit", true, L"Furn");
    const CString passText = pass == 0 ? L"0" : L"1";
    const bool ruleW = m_pBuffer->HasRule(L"W");
    for (const CXMLItem* stretch : Items(stretches))
    {
        if (!Is(stretch, L"WallUnit", passText))
            continue;
        CString li = stretch->GetAttribute(L"Left_Item");
        CString ri = stretch->GetAttribute(L"Right_Item");
        const bool finishLeft = li.CompareNoCase(L"Finish") == 0;
        if (ruleW && pass == 1 && (finishLeft || ri.CompareNoCase(L"Finish") == 0))
        {
            const double width = Length(stretch, L"Right") - Length(stretch, L"Left");
            if (Equal(width, Preference(L"Finish_offset", L"2cm")))
                continue;
            (finishLeft ? li : ri) = L"Appliance";
        }
        const FillChoice& choice = kChoices[LabelIndex(li)][LabelIndex(ri)];
        if (choice.side)
            FillGap(stretch, choice.side == 'R', choice.filler, choice.anchoredPanel,
                    choice.farPanel, pass == 0 ? &baseUnits : &wallUnits);
    }
}

void CAutoFurnish::FillGapFromLeft(const CXMLItem* stretch, bool filler, bool anchoredPanel,
                                   bool farPanel, const CXMLDataList* units)
{
    FillGap(stretch, false, filler, anchoredPanel, farPanel, units);
}

void CAutoFurnish::FillGapFromRight(const CXMLItem* stretch, bool filler, bool anchoredPanel,
                                    bool farPanel, const CXMLDataList* units)
{
    FillGap(stretch, true, filler, anchoredPanel, farPanel, units);
}

void CAutoFurnish::FillGap(const CXMLItem* stretch, bool fromRight, bool filler, bool anchoredPanel,
                           bool farPanel, const CXMLDataList* unitList)
{
    if (!stretch || !m_pBuffer)
        return;
    std::vector<CXMLItem*> units;
    for (CXMLItem* unit : Items(unitList))
    {
        // A piece that takes no room would never let the run move on.
        if (Greater(Length(unit, L"Width"), 0.0))
            units.push_back(unit);
    }
    if (units.empty())
        return;
    CGapFill fill(*this, stretch, fromRight, SGapFillFlags{filler, anchoredPanel, farPanel},
                  std::move(units), m_nUnitCode);
    fill.GiveUpExtrasOfNarrowStretch();
    CXMLDataList* placed = m_pBuffer->GetFurnitureChildList(L"I", true);
    if (!placed)
        return;
    fill.StartPlacingInto(placed);
    fill.PlaceAnchoredEndPanel();
    fill.PlaceFarEndPanel();
    fill.PlaceUnits();
    fill.PlaceTrailingFarEndPanel();
}
