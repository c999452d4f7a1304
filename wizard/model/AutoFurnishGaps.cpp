// Free stretches of one wall between its blocked zones.
#include "model/AutoFurnish.h"

#include "model/FurnishSupport.h"
#include "model/WizardBuffer.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <algorithm>

using namespace furnish;

// Turns the blocked zones of one wall into the free stretches between them for one pass. The zones
// must arrive ordered by Left, because the first is taken as the leftmost and the rest are walked
// in list order. Zones of the other pass are filtered out, overlapping ones are merged into a
// block, and the gap before, between and after the blocks goes to the caller's list. Both ends of
// a stretch are labelled with the zone type or wall end they touch, and zero-wide stretches are
// removed last.
void CAutoFurnish::BuildGaps(const CString& wallId, int pass, CXMLDataList* zones,
                             CXMLDataList* stretches)
{
    if (!m_pBuffer || !m_pBuffer->GetPageItems(EWizardBufferPage::kWalls, false))
        return;
    CString previous, next;
    GetNeighbourWalls(wallId, previous, next);
    const CXMLItem* wall = FindWall(wallId);
    if (!wall || !zones || !stretches)
        return;
    const double Lw = LocalizedLength(wall, L"Length");
    const double g = std::max(0.0, Preference(L"Cabinet_Min_Distance", L"0.01cm"));
    const CString passText = pass == 0 ? L"0" : L"1";
    // A neighbouring wall closes the end with "Wall"; without one the end is "Open".
    const CString startLabel = previous.IsEmpty() ? L"Open" : L"Wall";
    const CString endLabel = next.IsEmpty() ? L"Open" : L"Wall";

    // Every stretch carries the wall's own Id, whatever the zone beside it says.
    auto add = [&](double left, double right, const CString& leftItem, const CString& rightItem) {
        const double width = right - left;
        // A zone at or before the wall start, or two zones closer than 2 * g, gives a negative
        // figure here and so no stretch.
        if (Less(left, 0.0) || Less(right, 0.0) || Less(width, 0.0))
            return;
        CXMLItem* stretch = AppendItem(stretches);
        SetLength(stretch, L"Left", left, m_nUnitCode);
        SetLength(stretch, L"Right", right, m_nUnitCode);
        SetLength(stretch, L"Width", width, m_nUnitCode);
        stretch->SetAttribute(L"Left_Item", leftItem);
        stretch->SetAttribute(L"Right_Item", rightItem);
        stretch->SetAttribute(L"Wall", wallId);
        stretch->SetAttribute(L"WallUnit", passText);
    };

    struct Zone
    {
        double left, right;
        CString type;
    };
    std::vector<Zone> ofPass;
    for (const CXMLItem* zone : Items(zones))
    {
        if (zone->GetElementName().CompareNoCase(L"I") != 0 || !Is(zone, L"WallUnit", passText))
            continue;
        const double left = Length(zone, L"Left");
        ofPass.push_back({left, left + Length(zone, L"Width"), zone->GetAttribute(L"Type")});
    }
    if (ofPass.empty())
        add(0.0, Lw, startLabel, endLabel);
    else
    {
        // The distance g is kept from zones, not from the wall ends. With a 300 wall, g = 1 and
        // zones 50 to 110 and 100 to 160, the stretches are 0 to 49 and 161 to 300.
        if (!Equal(ofPass.front().left, 0.0))
            add(0.0, ofPass.front().left - g, startLabel, ofPass.front().type);
        // Overlapping zones are one block: a zone inside a longer one leaves no stretch
        // behind it, and the block ends where its furthest zone ends.
        Zone block = ofPass.front();
        for (std::size_t i = 1; i < ofPass.size(); ++i)
        {
            const Zone& zone = ofPass[i];
            if (Less(zone.left, block.right))
            {
                // The type moves along with the right end, so the next stretch is labelled with
                // the zone it really touches.
                if (Greater(zone.right, block.right))
                    block = {block.left, zone.right, zone.type};
                continue;
            }
            add(block.right + g, zone.left - g, block.type, zone.type);
            block = zone;
        }
        if (Less(block.right, Lw))
            add(block.right + g, Lw, block.type, endLabel);
    }

    for (CXMLItem* stretch : Items(stretches))
    {
        // With g = 0, touching zones pass the width test in add with a width of 0, and are dropped
        // here.
        if (Equal(Length(stretch, L"Left"), Length(stretch, L"Right")))
            RemoveItemFromList(stretch, stretches);
    }
}
