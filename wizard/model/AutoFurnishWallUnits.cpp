// Rule "W": a wall unit of the same width over every base unit, before the wall-unit pass.
#include "model/AutoFurnish.h"

#include "model/FurnishSupport.h"
#include "model/WizardBuffer.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

using namespace furnish;

// Hangs a wall unit over the base units already placed, at the same Left and on the same wall,
// when the catalogue has one of equal width. The candidates come from BuildFillUnitList, and each
// new unit has to pass CheckUnitPlacement before it joins the furniture list. Under rule "T" it is
// also given up when it would leave a gap too narrow for an end panel.
void CAutoFurnish::AddWallUnitsOverBaseUnits()
{
    CXMLDataList* placed = m_pBuffer ? m_pBuffer->GetFurnitureChildList(L"I", false) : nullptr;
    if (!placed)
        return;
    CXMLDataList candidates;
    BuildFillUnitList(&candidates, L"WallUnit", true, L"Furn");
    const std::vector<CXMLItem*> walls = Items(&candidates);
    if (walls.empty())
        return;
    const bool ruleT = m_pBuffer->HasRule(L"T");
    double narrowestPanel = 0.0;
    bool anyPanel = false;
    for (const CXMLItem* candidate : walls)
    {
        // Without rule "T", or without panels, narrowestPanel stays 0 and no gap can count as
        // unclosable.
        if (!ruleT || !Is(candidate, L"K", L"kFinish"))
            continue;
        const double w = Length(candidate, L"Width");
        if (!anyPanel || Less(w, narrowestPanel))
            narrowestPanel = w;
        anyPanel = true;
    }

    // Widths compare as lengths ("600mm" is "60cm"), so a match does not hang on how either
    // side was written.
    auto sameWidth = [](const CXMLItem* candidate, double width) {
        return Equal(Length(candidate, L"Width"), width);
    };
    for (const CXMLItem* base : Items(placed))
    {
        if (!Is(base, L"WallUnit", L"0"))
            continue;
        const CString kind = base->GetAttribute(L"K");
        // Fillers and finish panels marked "TC" get nothing above them.
        if (kind.CompareNoCase(L"kFiller") == 0 ||
            (kind.CompareNoCase(L"kFinish") == 0 && Is(base, L"IDR_T", L"TC")))
            continue;
        const double width = Length(base, L"Width");
        const bool panel = kind.CompareNoCase(L"kFinish") == 0;
        const CXMLItem* match = nullptr;
        for (const CXMLItem* candidate : walls)
        {
            // The first choice has the same width and kind, and a panel must also agree in
            // LeftUnit.
            if (sameWidth(candidate, width) && Is(candidate, L"K", kind) &&
                (!panel || Is(candidate, L"LeftUnit", base->GetAttribute(L"LeftUnit"))))
            {
                match = candidate;
                break;
            }
        }
        // Failing that, the first candidate of the same width is taken, whatever its kind.
        for (std::size_t i = 0; !match && i < walls.size(); ++i)
        {
            if (sameWidth(walls[i], width))
                match = walls[i];
        }
        if (!match)
            continue;
        CXMLItem* unit = placed->CreateNamedItem(L"I");
        // The copied attributes go in first, so that the position, pass and wall set below are not
        // overwritten by the candidate's.
        unit->SetAttributes(match);
        SetLength(unit, L"Left", Length(base, L"Left"), m_nUnitCode);
        unit->SetAttribute(L"WallUnit", L"1");
        unit->SetAttribute(L"Type", match->GetAttribute(L"K"));
        unit->SetAttribute(L"Wall", base->GetAttribute(L"Wall"));
        double leftGap = 0, rightGap = 0;
        // The check reads Left, Wall and WallUnit from the unit, so they have to be set by now.
        bool keep = CheckUnitPlacement(unit, leftGap, rightGap);
        // A gap no end panel could close is not left behind; no gap needs no panel.
        auto unclosable = [&](double gap) {
            return Greater(gap, 0.0) && Less(gap, narrowestPanel);
        };
        // With a narrowest panel of 2, a gap of 1.5 rejects the unit, while 0 or 2 keeps it. The
        // gaps are complete only after a successful check, hence keep is asked first.
        if (keep && ruleT && (unclosable(leftGap) || unclosable(rightGap)))
            keep = false;
        // The unit is not in the list yet, so it is either handed over here or deleted.
        if (keep)
            AddItemToList(unit, placed);
        else
            delete unit;
    }
}
