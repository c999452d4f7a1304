// The corner test of the filling, and the unit sizes of the chosen manufacturer's catalogue
// that the rule choices allow.
#include "model/AutoFurnish.h"

#include "model/FurnishSupport.h"
#include "model/WizardBuffer.h"
#include "model/WizardFurniture.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <algorithm>

using namespace furnish;

namespace
{
// Answers two questions for the filling: whether a piece near a corner collides with units round
// that corner, and which catalogue sizes may be used. The corner test reads the units already
// placed in the buffer and corrects the caller's start and end limit. The size list comes from a
// chain: the manufacturer is found in m_pRules, its units are filtered by pass flag and by the
// rule choices in the buffer, and their variants are copied into the caller's list. That list
// stays as it was when the rules page holds no rule "T".
bool InRange(double value, double low, double high)
{
    return !Less(value, low) && !Greater(value, high);
}
} // namespace

// Returns false when the piece does not fit as asked. In that case start may have been moved
// forward and *endLimit lowered, so the caller can try again with the corrected values. An
// endLimit that is passed must already hold a value, since it is combined by minimum.
bool CAutoFurnish::CheckCornerClearance(const CString& wallId, double& start, double width,
                                        double depth, double* endLimit) const
{
    if (!m_pBuffer)
        return true;
    CString P, N;
    bool startFlag = true, endFlag = true;
    GetCornerFlags(wallId, P, startFlag, N, endFlag);
    const double C = Preference(L"Cabinet_Depth", L"56cm");
    const double g = std::max(0.0, Preference(L"Cabinet_Min_Distance", L"0.01cm"));
    // A piece without a depth of its own is tested as a full-depth cabinet.
    if (!Greater(depth, 0.0))
        depth = C;
    const std::vector<CXMLItem*> placed = Items(m_pBuffer->GetFurnitureChildList(L"I", false));
    // A neighbour's unit counts with its own depth, or the cabinet depth without one.
    auto unitDepth = [&](const CXMLItem* unit) {
        const double d = Length(unit, L"Depth");
        return Greater(d, 0.0) ? d : C;
    };
    bool result = true;

    // Start corner: a unit in the last stretch of the previous wall, as deep as the new piece,
    // pushes the start past its own depth. The start only ever moves forward, so asking again
    // from there succeeds.
    const CXMLItem* previous = startFlag ? FindWall(P) : nullptr;
    if (previous)
    {
        const double Lp = LocalizedLength(previous, L"Length");
        for (const CXMLItem* unit : placed)
        {
            // Units of type "Corner" are left out of this test at both ends of the wall.
            if (unit->GetAttribute(L"Wall").CompareNoCase(P) != 0 || Is(unit, L"Type", L"Corner"))
                continue;
            const double s = Length(unit, L"Left"), e = s + Length(unit, L"Width");
            // With a 300 previous wall and depth 56 the band is 244 to 300. A unit at 240 to 300
            // has its end in it and counts; one at 180 to 240 does not.
            if (!InRange(s, Lp - depth, Lp) && !InRange(e, Lp - depth, Lp))
                continue;
            const double needed = unitDepth(unit) + g;
            // Several units may stand in the corner, and start ends up behind the deepest: depths
            // 56 and 60 with g = 1 move a start of 0 to 61.
            if (Less(start, needed))
            {
                start = needed;
                result = false;
            }
        }
    }

    // End corner, the mirror: a unit at the start of the next wall, within the new piece's
    // depth, keeps the piece out of the last (its depth + g) of this wall.
    const CXMLItem* wall = FindWall(wallId);
    // The wall itself is required as well, because the limit is measured back from its end.
    const CXMLItem* next = endFlag && wall ? FindWall(N) : nullptr;
    if (next)
    {
        const double Lw = LocalizedLength(wall, L"Length");
        // The end is taken from start after the first block may have moved it, so a piece pushed
        // off one corner is tested where it would really stand at the other.
        const double end = start + width;
        for (const CXMLItem* unit : placed)
        {
            if (unit->GetAttribute(L"Wall").CompareNoCase(N) != 0 || Is(unit, L"Type", L"Corner"))
                continue;
            const double s = Length(unit, L"Left"), e = s + Length(unit, L"Width");
            if (!InRange(s, 0.0, depth) && !InRange(e, 0.0, depth))
                continue;
            const double limit = Lw - (unitDepth(unit) + g);
            if (Greater(end, limit))
            {
                result = false;
                // The tightest limit wins. On a 300 wall with g = 1, neighbours 56 and 60 deep
                // give 243 and 239, so 239 stays.
                if (endLimit)
                    *endLimit = std::min(*endLimit, limit);
            }
        }
    }
    return result;
}

// True when each chosen id is among the unit's options, ignoring case. Further options on the unit
// do no harm: chosen A and B match options A, B and C, but not A and C. An empty array on either
// side is a mismatch, so with no rule chosen no unit passes.
bool MatchesChosenRules(const CStringArray& unitOptions, const CStringArray& chosenIds)
{
    if (chosenIds.GetSize() == 0 || unitOptions.GetSize() == 0)
        return false;
    for (int i = 0; i < chosenIds.GetSize(); ++i)
    {
        bool found = false;
        for (int j = 0; j < unitOptions.GetSize() && !found; ++j)
            found = unitOptions[j].CompareNoCase(chosenIds[i]) == 0;
        if (!found)
            return false;
    }
    return true;
}

void UnitRuleOptions(const CXMLItem* unit, CStringArray& options)
{
    CXMLAttributeArray entries;
    unit->CollectAttributes(L"IDR_", entries);
    // The array is emptied first, so MatchingCatalogueUnits can reuse one array from unit to unit.
    options.RemoveAll();
    for (int i = 0; i < entries.GetSize(); ++i)
        options.Add(entries[i].value);
}

// Collects the IDs of the rules whose flag attribute has the given text, so base and wall units
// are held to their own choices. Rules without an ID are skipped, as an empty ID could not name an
// option.
void CAutoFurnish::ChosenRuleIds(const CString& flagName, const wchar_t* flagText,
                                 CStringArray& chosen) const
{
    chosen.RemoveAll();
    for (const CXMLItem* rule :
         Items(m_pBuffer ? m_pBuffer->GetPageItems(EWizardBufferPage::kRules, false) : nullptr))
    {
        if (!rule->GetAttribute(L"ID").IsEmpty() && Is(rule, flagName, flagText))
            chosen.Add(rule->GetAttribute(L"ID"));
    }
}

// Picks the manufacturer that the first item of the furniture page names. File and Path must both
// agree, and when none does, the first manufacturer in the list stands in. Null means there are no
// rules or no manufacturers.
CXMLItem* CAutoFurnish::FindManufacturer() const
{
    if (!m_pRules)
        return nullptr;
    CXMLDataList* manufacturers = m_pRules->GetRootChildList(L"Manufacturer", false);
    if (!manufacturers || manufacturers->IsEmpty())
        return nullptr;
    const CXMLDataList* furnitureItems =
        m_pBuffer ? m_pBuffer->GetPageItems(EWizardBufferPage::kFurniture, false) : nullptr;
    if (const CXMLItem* chosen = furnitureItems ? furnitureItems->GetFirstItem() : nullptr)
    {
        for (CXMLItem* manufacturer : Items(manufacturers))
        {
            if (Is(manufacturer, L"File", chosen->GetAttribute(L"File")) &&
                Is(manufacturer, L"Path", chosen->GetAttribute(L"Path")))
                return manufacturer;
        }
    }
    return manufacturers->GetFirstItem();
}

// Goes down from the manufacturer to the first item of the given type and then to its "I"
// children. The returned pointers lead into the catalogue under m_pRules, so the caller must not
// delete them or keep them longer than it.
std::vector<const CXMLItem*> CAutoFurnish::MatchingCatalogueUnits(const CString& flagName,
                                                                 bool flagValue,
                                                                 const CString& type) const
{
    std::vector<const CXMLItem*> matching;
    CXMLItem* manufacturer = m_pBuffer ? FindManufacturer() : nullptr;
    const CXMLDataList* typeList = manufacturer ? manufacturer->FindChildList(type) : nullptr;
    const CXMLItem* typeItem = typeList ? typeList->GetFirstItem() : nullptr;
    const CXMLDataList* catalogue = typeItem ? typeItem->FindChildList(L"I") : nullptr;
    const wchar_t* flagText = flagValue ? L"1" : L"0";
    CStringArray chosen, options;
    ChosenRuleIds(flagName, flagText, chosen);
    for (const CXMLItem* unit : Items(catalogue))
    {
        if (!Is(unit, flagName, flagText))
            continue;
        UnitRuleOptions(unit, options);
        if (MatchesChosenRules(options, chosen))
            matching.push_back(unit);
    }
    return matching;
}

void CAutoFurnish::BuildFillUnitList(CXMLDataList* list, const CString& flagName,
                                     bool flagValue, const CString& type) const
{
    if (!list || !m_pBuffer)
        return;
    const std::vector<CXMLItem*> rules =
        Items(m_pBuffer->GetPageItems(EWizardBufferPage::kRules, false));
    // The chosen option of rule "T" decides which units and finish panels are allowed, so without
    // that rule nothing is added.
    const auto ruleT = std::find_if(rules.begin(), rules.end(),
                                    [](const CXMLItem* rule) { return Is(rule, L"IDR", L"T"); });
    if (ruleT == rules.end())
        return;
    const CString optionT = (*ruleT)->GetAttribute(L"ID");

    for (const CXMLItem* unit : MatchingCatalogueUnits(flagName, flagValue, type))
    {
        const CString unitT = unit->GetAttribute(L"IDR_T");
        // A unit without IDR_T suits every option; one that has it must name the chosen option.
        if (!unitT.IsEmpty() && unitT.CompareNoCase(optionT) != 0)
            continue;
        const CString kind = unit->GetAttribute(L"K");
        for (const CXMLItem* variant : Items(unit->FindChildList(L"I")))
        {
            // A size that takes no room is no unit.
            if (!Greater(Length(variant, L"Width"), 0.0))
                continue;
            CXMLItem* entry = AppendItem(list, variant);
            // The kind and LeftUnit are read from the catalogue unit, not the variant, so they are
            // written onto the entry, which later stands without its parent.
            entry->SetAttribute(L"K", kind);
            entry->SetAttribute(L"Type", kind);
            if (!unit->GetAttribute(L"LeftUnit").IsEmpty())
                entry->SetAttribute(L"LeftUnit", unit->GetAttribute(L"LeftUnit"));
            // A finish panel is stamped with the chosen option even when the catalogue leaves it
            // open. AddWallUnitsOverBaseUnits and BuildBlockedZones later read IDR_T on placed
            // panels.
            if (kind.CompareNoCase(L"kFinish") == 0 && !optionT.IsEmpty())
                entry->SetAttribute(L"IDR_T", optionT);
        }
    }
    // The whole list is sorted, including entries that were in it before the call.
    SortItemsByLength(list, L"Width", true);
}
