// Filling the free stretches: from which end, with which end panels and whether a filler may
// close the run, then the pieces themselves, widest first.
#include "model/AutoFurnish.h"

#include "model/FurnishSupport.h"
#include "model/WizardBuffer.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <algorithm>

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

// No stretch takes more pieces than this, whatever the unit list holds.
constexpr int kMaxPiecesPerStretch = 1000;

const CXMLItem* FindPanel(const std::vector<CXMLItem*>& units, bool left)
{
    for (const CXMLItem* unit : units)
    {
        if (Is(unit, L"Type", L"kFinish") && Is(unit, L"LeftUnit", left ? L"1" : L"0"))
            return unit;
    }
    return nullptr;
}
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

// Laid from the left, x0 moves right past each piece; laid from the right, x1 moves left. The
// pieces keep the spacing g between them; an end panel stands the finish offset f off the
// item it closes against (none for a "TC" panel).
void CAutoFurnish::FillGap(const CXMLItem* stretch, bool fromRight, bool filler,
                           bool anchoredPanel, bool farPanel, const CXMLDataList* unitList)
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
    const CString leftItem = stretch->GetAttribute(L"Left_Item");
    const CString rightItem = stretch->GetAttribute(L"Right_Item");
    double x0 = Length(stretch, L"Left"), x1 = Length(stretch, L"Right");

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
    auto tooNarrow = [&] { return Less(x1 - x0, narrowest); };

    if (tooNarrow() && leftItem.CompareNoCase(L"Appliance") != 0 &&
        rightItem.CompareNoCase(L"Appliance") != 0)
    {
        filler = false;
        if ((fromRight ? rightItem : leftItem).CompareNoCase(L"Corner") != 0)
            anchoredPanel = farPanel = false;
    }

    const CString wall = stretch->GetAttribute(L"Wall");
    const CString passText = stretch->GetAttribute(L"WallUnit");
    const double g = std::max(0.0, Preference(L"Cabinet_Min_Distance", L"0.01cm"));
    double f = Preference(L"Finish_offset", L"2cm");
    CXMLDataList* placed = m_pBuffer->GetFurnitureChildList(L"I", true);
    if (!placed)
        return;

    auto makePiece = [&](const CXMLItem* unit, double left) {
        CXMLItem* piece = placed->CreateNamedItem(L"I");
        piece->SetAttributes(unit);
        piece->SetAttribute(L"WallUnit", passText);
        piece->SetAttribute(L"Wall", wall);
        SetLength(piece, L"Left", left, m_nUnitCode);
        return piece;
    };
    auto append = [&](CXMLItem* piece) { AddItemToList(piece, placed); };
    // The corner test for a piece from start; a unit of the next wall in the corner pulls the
    // free end back.
    auto clear = [&](double& start, double width, double depth) {
        double limit = x1;
        const bool ok = CheckCornerClearance(wall, start, width, depth, &limit);
        x1 = std::min(x1, limit);
        return ok;
    };

    // The end panel at the anchored end.
    const CXMLItem* anchored = FindPanel(units, !fromRight);
    if (anchoredPanel && anchored)
    {
        if (Is(anchored, L"IDR_T", L"TC"))
            f = 0.0;
        const double width = Length(anchored, L"Width");
        const double t = width + f;
        const double depth = Length(anchored, L"Depth");
        if (!fromRight)
        {
            const double e = x0 + t;
            if (!Greater(e, x1) && clear(x0, t, depth))
            {
                CXMLItem* panel = makePiece(anchored, x0 + f);
                x0 = e + g;
                if (tooNarrow())
                {
                    filler = false;
                    SetLength(panel, L"Left", x1 - width, m_nUnitCode);
                    x0 = x1;
                }
                append(panel);
            }
        }
        else
        {
            double s = x1 - t;
            if (!Less(s, x0) && clear(s, t, depth))
            {
                CXMLItem* panel = makePiece(anchored, s - g);
                x1 = s - g;
                if (tooNarrow())
                {
                    filler = false;
                    SetLength(panel, L"Left", x0, m_nUnitCode);
                    x1 = x0;
                }
                append(panel);
            }
        }
    }

    // The end panel at the far end; a "TC" panel only keeps its room now and goes in after
    // the last unit.
    const CXMLItem* far = FindPanel(units, fromRight);
    if (farPanel && far)
    {
        const bool tc = Is(far, L"IDR_T", L"TC");
        if (tc)
            f = 0.0;
        const double t = Length(far, L"Width") + f;
        const double depth = Length(far, L"Depth");
        if (!fromRight)
        {
            const double s = x1 - t;
            if (!Less(s, x0) && clear(x0, t, depth))
            {
                if (tc)
                    filler = false;
                else
                {
                    if (rightItem.CompareNoCase(L"Open") == 0)
                        filler = true;
                    append(makePiece(far, s - g));
                    farPanel = false;
                }
                x1 = s - g;
            }
        }
        else
        {
            const double e = x0 + t;
            if (!Greater(e, x1) && clear(x0, t, depth))
            {
                if (tc)
                    filler = false;
                else
                {
                    if (leftItem.CompareNoCase(L"Open") == 0)
                        filler = true;
                    append(makePiece(far, x0 + f));
                    farPanel = false;
                }
                x0 = e + g;
            }
        }
    }

    // The units, widest first, each as often as it fits; a filler closes the run, cut to the
    // room that is left.
    int pieces = 0;
    for (std::size_t i = 0; i < units.size() && pieces < kMaxPiecesPerStretch; ++i)
    {
        const CXMLItem* unit = units[i];
        const double w = Length(unit, L"Width");
        const double depth = Length(unit, L"Depth");
        const bool isFiller = Is(unit, L"Type", L"kFiller");
        bool stopped = false;
        while (pieces < kMaxPiecesPerStretch && Less(x0, x1))
        {
            bool ok;
            if (!fromRight)
                ok = clear(x0, w, depth);
            else
            {
                double p = x1 - w;
                const double asked = p;
                ok = clear(p, w, depth);
                if (p > asked) // the previous wall's corner unit reaches to p
                    x0 = std::max(x0, p);
            }
            if (!ok || stopped || !Less(x0, x1))
                break;
            const double a = x1 - x0;
            const double p = fromRight ? x1 - w : x0;
            if (Is(unit, L"Type", L"kFinish") || (isFiller && !filler) ||
                (!isFiller && (fromRight ? Less(p, x0) : Greater(x0 + w, x1))))
            {
                stopped = true;
                break;
            }
            // A filler always starts at x0, from either end, so it never lies over a zone.
            CXMLItem* piece = makePiece(unit, isFiller ? x0 : p);
            if (isFiller)
            {
                for (std::size_t j = i + 1; j < units.size(); ++j)
                {
                    if (Is(units[j], L"Type", L"kFiller") &&
                        !Less(Length(units[j], L"Width"), a))
                        piece->SetAttributes(units[j]);
                }
                piece->SetAttribute(L"WallUnit", passText);
                piece->SetAttribute(L"Wall", wall);
                SetLength(piece, L"Left", x0, m_nUnitCode);
                if (Less(a, w))
                    SetLength(piece, L"Width", a, m_nUnitCode);
                stopped = true;
            }
            append(piece);
            ++pieces;
            if (isFiller)
            {
                if (fromRight)
                    x1 = x0 - g;
                else
                    x0 = x0 + w + g;
            }
            else if (fromRight)
                x1 = p - g;
            else
                x0 = x0 + w + g;
        }
    }

    if (farPanel && far && Is(far, L"IDR_T", L"TC"))
        append(makePiece(far, fromRight ? x1 - Length(far, L"Width") - g : x0));
}
