// Corner elements proposed where two furnished walls meet at an inward corner, the catalogue
// units of an element type, and the kind codes under which the catalogue files elements.
#include "model/AutoFurnish.h"

#include "model/FurnishSupport.h"
#include "model/WizardBuffer.h"
#include "model/WizardValues.h"
#include "text/NumberText.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <cstdlib>

using namespace furnish;

namespace
{
// One element type with the kind of the element itself and the kinds of its first and second
// appliance.
struct KindRow
{
    const wchar_t* type;
    const wchar_t* kind;
    const wchar_t* first;
    const wchar_t* second;
};

// The element's kind need not be that of its first appliance: "TallUnit" is filed as "kMicrowave",
// while its appliance 1 is "kOven" and appliance 2 "kMicrowave".
const KindRow kKinds[] = {
    {L"Corner", L"kCabinet", L"kCabinet", L"kCabinet"},
    {L"Sink", L"kSink", L"kSink", L"kTap"},
    {L"Dishwasher", L"kDishWasher", L"kDishWasher", L"kDishWasher"},
    {L"Refrigerator", L"kFridge", L"kFridge", L"kFridge"},
    {L"Stove_Oven", L"kRange", L"kRange", L"kOven"},
    {L"Hood", L"kHood", L"kHood", L"kHood"},
    {L"TallUnit", L"kMicrowave", L"kOven", L"kMicrowave"},
};

// The result points into the constant table, so it stays valid and must not be freed; null means
// an unknown type.
const KindRow* FindKind(const CString& type)
{
    for (const KindRow& row : kKinds)
    {
        if (type.CompareNoCase(row.type) == 0)
            return &row;
    }
    return nullptr;
}

// The wall's direction as whole numbers: one of the four axes, else (0, 0).
bool AxisDirection(const CXMLItem* wall, int& x, int& y)
{
    x = ReadLeadingInt(wall->GetAttribute(L"VX").Str());
    y = ReadLeadingInt(wall->GetAttribute(L"VY").Str());
    // With exactly one component zero, the sum equals the other one, so this tests it for 1 or -1:
    // (0, -1) passes, (1, 1) and (2, 0) do not.
    return (x == 0) != (y == 0) && std::abs(x + y) == 1;
}

// Two walls meet at an inward corner: both furnished, the second turned from the first as
// (x, y) becomes (y, −x).
bool Qualifies(const CXMLItem* a, const CXMLItem* b)
{
    int ax, ay, bx, by;
    if (!Is(a, L"AutoFurnish", L"1") || !Is(b, L"AutoFurnish", L"1") || !AxisDirection(a, ax, ay))
        return false;
    // The result can be ignored: a lies on an axis by now, so a b that equals the turned a does
    // too. For a = (1, 0), b has to be (0, -1).
    AxisDirection(b, bx, by);
    return bx == ay && by == -ax;
}

bool SameId(const CXMLItem* item, const wchar_t* name, const CString& id)
{
    return item->GetAttribute(name).CompareNoCase(id) == 0;
}
} // namespace

CString GetElementKind(const CString& type)
{
    const KindRow* row = FindKind(type);
    return row ? CString(row->kind) : CString();
}

CString GetElementApplianceKind(const CString& type, int number)
{
    const KindRow* row = FindKind(type);
    if (!row || (number != 1 && number != 2))
        return CString();
    return number == 1 ? row->first : row->second;
}

void CAutoFurnish::BuildElementUnitList(CXMLDataList* list, const CString& flagName,
                                        bool flagValue, const CString& type) const
{
    if (!list || !m_pBuffer)
        return;
    for (const CXMLItem* unit : MatchingCatalogueUnits(flagName, flagValue, type))
    {
        // The caller gets copies and can change or drop them without touching the catalogue units.
        CXMLItem* copy = unit->Clone(list->GetOwnerItem());
        copy->SetElementName(L"I");
        AddItemToList(copy, list);
    }
}

void CAutoFurnish::BuildCornerCandidates(const CString& pass)
{
    if (!m_pBuffer)
        return;
    CXMLDataList* elements = m_pBuffer->GetFurnitureChildList(L"A", false);
    const std::vector<CXMLItem*> walls =
        Items(m_pBuffer->GetPageItems(EWizardBufferPage::kWalls, false));
    // A corner the user changed on the placement steps stays while its two walls still form
    // a corner; every other corner of the pass is proposed afresh.
    auto stillQualifies = [&](const CXMLItem* corner) {
        // Walks the pairs of consecutive walls; the modulo pairs the last wall with the first,
        // which counts only in a closed outline. The first pair with the corner's two ids decides.
        for (std::size_t i = 0; i < walls.size(); ++i)
        {
            const CXMLItem* b = walls[(i + 1) % walls.size()];
            if ((i + 1 < walls.size() || IsOutlineClosed()) &&
                SameId(corner, L"Wall1", walls[i]->GetAttribute(L"Id")) &&
                SameId(corner, L"Wall2", b->GetAttribute(L"Id")))
                return Qualifies(walls[i], b);
        }
        return false;
    };
    for (CXMLItem* element : Items(elements))
    {
        if (Is(element, L"Type", L"Corner") && Is(element, L"WallUnit", pass) &&
            !(Is(element, L"Edited", L"1") && stillQualifies(element)))
            RemoveItemFromList(element, elements);
    }
    // Tested only after the removal above, so a room without walls also loses its old corner
    // elements of this pass.
    if (walls.empty())
        return;
    CXMLDataList cornerUnits;
    BuildElementUnitList(&cornerUnits, L"WallUnit", pass == L"1", L"Corner");
    // A corner that survived the removal already holds its pair of walls in this pass, so no
    // second element is proposed on top of it.
    auto propose = [&](const CXMLItem* a, const CXMLItem* b) {
        const CString first = a->GetAttribute(L"Id"), second = b->GetAttribute(L"Id");
        for (const CXMLItem* element : Items(elements))
        {
            if (SameId(element, L"Wall1", first) && SameId(element, L"Wall2", second) &&
                Is(element, L"WallUnit", pass))
                return;
        }
        AddCornerElement(&cornerUnits, pass, first, second);
    };
    for (std::size_t i = 0; i + 1 < walls.size(); ++i)
    {
        if (!walls[i]->GetAttribute(L"Visible").IsEmpty() &&
            !walls[i + 1]->GetAttribute(L"Visible").IsEmpty() && Qualifies(walls[i], walls[i + 1]))
            propose(walls[i], walls[i + 1]);
    }
    // The loop above stops at the last wall, so the corner that closes the outline is handled
    // here, with the last wall as the first of the pair.
    if (IsOutlineClosed() && Qualifies(walls.back(), walls.front()))
        propose(walls.back(), walls.front());
}

void CAutoFurnish::AddCornerElement(const CXMLDataList* cornerUnits, const CString& pass,
                                    const CString& wall1, const CString& wall2)
{
    const std::vector<CXMLItem*> units = Items(cornerUnits);
    if (units.empty() || !m_pBuffer)
        return;
    // The preferred kind depends on the pass. The first unit of that kind wins; if there is none,
    // the first unit of the list is used.
    const wchar_t* wanted = pass == L"1" ? L"kRCH" : L"kRES";
    const CXMLItem* unit = units.front();
    for (const CXMLItem* candidate : units)
    {
        if (Is(candidate, L"K", wanted))
        {
            unit = candidate;
            break;
        }
    }
    const std::vector<CXMLItem*> variants = Items(unit->FindChildList(L"I"));
    if (variants.empty())
        return;
    CXMLDataList* elements = m_pBuffer->GetFurnitureChildList(L"A", true);
    if (!elements)
        return;
    CXMLItem* element = elements->CreateNamedItem(L"A");
    // The smallest variant in both widths; the earliest of equal ones.
    double minWidth = Length(variants.front(), L"Width");
    double minWidth2 = Length(variants.front(), L"Width2");
    element->SetAttributes(variants.front());
    for (std::size_t i = 1; i < variants.size(); ++i)
    {
        const double w = Length(variants[i], L"Width"), w2 = Length(variants[i], L"Width2");
        // Both widths must be strictly smaller for a variant to take over. Starting from 90 by 90,
        // a variant of 80 by 100 is passed over and one of 80 by 80 is taken.
        if (Less(w, minWidth) && Less(w2, minWidth2))
        {
            minWidth = w;
            minWidth2 = w2;
            element->SetAttributes(variants[i]);
        }
    }
    // Name and photo fall back to the unit's own when the chosen variant has none.
    if (element->GetAttribute(L"Name").IsEmpty())
        element->SetAttribute(L"Name", unit->GetLocalizedAttribute(L"Name"));
    if (element->GetAttribute(L"Photo").IsEmpty())
        element->SetAttribute(L"Photo", unit->GetAttribute(L"Photo"));
    // These are set after the variant's attributes have been copied, so that they override any of
    // the same name.
    element->SetAttribute(L"Type", L"Corner");
    element->SetAttribute(L"WallUnit", pass);
    element->SetAttribute(L"Wall1", wall1);
    element->SetAttribute(L"Wall2", wall2);
    element->SetAttribute(L"K", unit->GetAttribute(L"K"));
    // Puts the element against the far end of the first wall: on a wall of 400 with a width of 90,
    // "Left" becomes 310.
    if (const CXMLItem* first = FindWall(wall1))
        SetLength(element, L"Left",
                  LocalizedLength(first, L"Length") - Length(element, L"Width"), m_nUnitCode);
    element->SetAttribute(L"Internal", L"1");
    element->SetAttribute(L"LongName", WizardText(L"ID_BETWEEN", L"Entre ") + wall1 +
                                           WizardText(L"ID_AND", L" y ") + wall2);
    // The check reads the walls, widths, pass and "Left" set above, so it has to come last. The
    // element joins the list only when it is clear; otherwise it still belongs to this method and
    // is deleted here.
    if (IsCornerElementFree(element))
        AddItemToList(element, elements);
    else
        delete element;
}

bool CAutoFurnish::IsCornerElementFree(const CXMLItem* element) const
{
    if (!element || !m_pBuffer || !m_pBuffer->GetPageItems(EWizardBufferPage::kWalls, false))
        return false;
    const CString wall1 = element->GetAttribute(L"Wall1"), wall2 = element->GetAttribute(L"Wall2");
    const double W = Length(element, L"Width");
    // The depth along the second wall is "Width2"; when that is not above zero, the corner counts
    // as equally wide on both walls.
    const double D = Greater(Length(element, L"Width2"), 0.0) ? Length(element, L"Width2") : W;
    const double m = Preference(L"Door_Window_Min_Distance", L"10cm");
    const bool baseUnit = Is(element, L"WallUnit", L"0");
    // Along the first wall the element takes the last W, along the second the first D.
    auto blocks = [&](bool onFirst, const CXMLItem* wall, double s, double e) {
        // With a first wall of 400 and W of 90, anything reaching beyond 310 blocks, while a piece
        // ending exactly at 310 does not. On the second wall with D of 90, anything starting
        // before 90 blocks.
        const double L = Length(wall, L"Length");
        return onFirst ? (Greater(s, L - W) || Greater(e, L - W)) : (Less(s, D) || Less(e, D));
    };
    for (const CXMLItem* opening :
         Items(m_pBuffer->GetPageItems(EWizardBufferPage::kOpenings, false)))
    {
        if (!Is(opening, L"IsValid", L"1"))
            continue;
        const bool onFirst = SameId(opening, L"Wall", wall1);
        if (!onFirst && !SameId(opening, L"Wall", wall2))
            continue;
        // An obstacle whose wall cannot be found makes the corner count as taken, here and for the
        // elements below.
        const CXMLItem* wall = FindWall(opening->GetAttribute(L"Wall"));
        if (!wall)
            return false;
        // Openings are widened by the preferred distance on both sides, and the start is held at
        // the wall's beginning: a left of 5 with a margin of 10 gives 0, not -5.
        double s = Length(opening, L"Left") - m;
        const double e = Length(opening, L"Left") + Length(opening, L"Width") + m;
        if (!Greater(s, 0.0))
            s = 0.0;
        // A window does not hinder a base corner; it does count against a wall corner.
        if (baseUnit && Is(opening, L"Type", L"Window"))
            continue;
        if (blocks(onFirst, wall, s, e))
            return false;
    }
    for (const CXMLItem* other : Items(m_pBuffer->GetFurnitureChildList(L"A", false)))
    {
        if (other == element)
            continue;
        if (!Is(other, L"Type", L"Corner"))
        {
            const bool onFirst = SameId(other, L"Wall", wall1);
            if (!onFirst && !SameId(other, L"Wall", wall2))
                continue;
            const CXMLItem* wall = FindWall(other->GetAttribute(L"Wall"));
            if (!wall)
                return false;
            // For a wall corner only refrigerators and stoves count among the chosen elements; for
            // a base corner every element that is not a corner does.
            if (!baseUnit && !Is(other, L"Type", L"Refrigerator") && !Is(other, L"Type", L"Stove_Oven"))
                continue;
            // Elements are taken at their bare width, without the margin openings get.
            const double s = Length(other, L"Left");
            if (blocks(onFirst, wall, s, s + Length(other, L"Width")))
                return false;
            continue;
        }
        // Corners of the other pass stand at another height and do not compete.
        if (!Is(other, L"WallUnit", element->GetAttribute(L"WallUnit")))
            continue;
        // This other corner sits at the start of our first wall and takes its second width from
        // there, so it must end by our "Left": a reach of 120 against a "Left" of 110 collides.
        // The branch after it mirrors this on our second wall, where our depth must not pass the
        // other corner's "Left".
        if (SameId(other, L"Wall2", wall1))
        {
            const double reach = Greater(Length(other, L"Width2"), 0.0) ? Length(other, L"Width2")
                                                                          : Length(other, L"Width");
            if (Greater(reach, Length(element, L"Left")))
                return false;
        }
        else if (SameId(other, L"Wall1", wall2) && Greater(D, Length(other, L"Left")))
            return false;
    }
    return true;
}
