/*
 * Works out where kitchen elements can stand, refuses places where they would collide, and writes
 * the chosen ones into the wizard buffer. Positions are kept as text in item attributes, compared
 * as drawing-unit doubles, and written back at the page's decimals. The two checks read walls,
 * openings and placed elements from the buffer and stop at the first refusal, so the order of
 * their tests decides the message shown. FindFreePosition puts candidate starts through
 * CheckElementPosition, so a proposed place and a chosen one obey the same rules. An element being
 * checked must not already be in the placed list, or it collides with itself.
 */
#include "model/ElementPlacement.h"

#include "model/AutoFurnish.h"
#include "model/FurnishSupport.h"
#include "model/WizardBuffer.h"
#include "model/WizardSteps.h"
#include "model/WizardValues.h"
#include "settings/Settings.h"
#include "text/NumberText.h"
#include "units/OrnelUnit.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <algorithm>
#include <cmath>

using furnish::Is;
using furnish::Items;
using furnish::Length;

namespace
{
bool IsFurnished(const CXMLItem* wall)
{
    return Is(wall, L"AutoFurnish", L"1");
}

// Case is ignored, and two empty values count as the same, so elements that both have no text
// there match.
bool SameText(const CXMLItem* a, const CXMLItem* b, const wchar_t* name)
{
    return a->GetAttribute(name).CompareNoCase(b->GetAttribute(name)) == 0;
}
} // namespace

// --- positions -------------------------------------------------------------------------------

void BuildWallPositions(CXMLWizardBuffer& buffer, CXMLDataList& positions)
{
    // Emptied first, so building the positions again does not list a wall twice.
    furnish::Clear(&positions);
    for (const CXMLItem* wall : Items(buffer.GetPageItems(EWizardBufferPage::kWalls, false)))
    {
        if (IsFurnished(wall))
            furnish::AppendItem(&positions, wall);
    }
}

// Pairs are taken from all walls in page order before furnishing is looked at. With walls 1, 2 and
// 3 and only 2 unfurnished, no corner results: 1 and 3 are never treated as neighbours.
void BuildCornerPositions(CXMLWizardBuffer& buffer, bool closed, const CString& between,
                          const CString& andText, CXMLDataList& positions)
{
    furnish::Clear(&positions);
    const std::vector<CXMLItem*> walls =
        Items(buffer.GetPageItems(EWizardBufferPage::kWalls, false));
    auto add = [&](const CXMLItem* first, const CXMLItem* second) {
        if (!IsFurnished(first) || !IsFurnished(second) || !IsInwardTurn(first, second))
            return;
        // The attributes are set through the pointer AddItemToList returns, so the item is in the
        // list before it is filled.
        CXMLItem* corner = AddItemToList(positions.CreateNamedItem(L"Corner"), &positions);
        const CString a = first->GetAttribute(L"Id");
        const CString b = second->GetAttribute(L"Id");
        corner->SetAttribute(L"LongName", between + a + andText + b);
        corner->SetAttribute(L"Wall1", a);
        corner->SetAttribute(L"Wall2", b);
    };
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // list.
    for (std::size_t i = 0; i + 1 < walls.size(); ++i)
        add(walls[i], walls[i + 1]);
    // With only two walls, last and first would be the same pair again in reverse, so closing
    // needs at least three.
    if (closed && walls.size() > 2)
        add(walls.back(), walls.front());
}

// Walls that are not furnished count here, so the result can exceed the entries of
// BuildCornerPositions. A closed rectangle whose four corners turn inward gives 4, yet with just
// two adjacent walls furnished the position list holds one corner.
int CountInwardCorners(CXMLWizardBuffer& buffer, bool closed)
{
    const std::vector<CXMLItem*> walls =
        Items(buffer.GetPageItems(EWizardBufferPage::kWalls, false));
    int count = 0;
    for (std::size_t i = 0; i + 1 < walls.size(); ++i)
        count += IsInwardTurn(walls[i], walls[i + 1]) ? 1 : 0;
    if (closed && walls.size() > 2)
        count += IsInwardTurn(walls.back(), walls.front()) ? 1 : 0;
    return count;
}

// Searches depth first: a unit is tested before its own "I" list, and the first match ends the
// search. An item with another element name is never returned itself, but its variants are still
// searched.
CXMLItem* FindSizeVariant(const CXMLDataList* units, const CString& id)
{
    // Without this an empty id would match the first variant whose "ID" is empty.
    if (id.IsEmpty())
        return nullptr;
    for (CXMLItem* unit : Items(units))
    {
        if (unit->GetElementName() == L"I" && unit->GetAttribute(L"ID").CompareNoCase(id) == 0)
            return unit;
        if (CXMLItem* nested = FindSizeVariant(unit->FindChildList(L"I"), id))
            return nested;
    }
    return nullptr;
}

// --- proposed positions ------------------------------------------------------------------------

CString CentredStart(const CXMLItem& over, const CString& unitWidth, int decimals)
{
    // The result is not clamped to the wall: a unit of 100 over something at 10, 60 wide, gives 10
    // + 30 - 50 = -10, which CheckElementPosition then refuses as outside on the left.
    const double start = Length(&over, L"Left") + Length(&over, L"Width") * 0.5 -
                         COrnelUnit(unitWidth).GetDrawingValue() * 0.5;
    return FormatDrawingLength(start, decimals);
}

namespace
{
// A negative setting counts as 0, so the distance cannot turn into an overlap.
double MinDistance()
{
    return std::max(0.0, furnish::Preference(L"Cabinet_Min_Distance", L"0.01cm"));
}
} // namespace

CString BesideSinkStart(const CXMLItem& sink, const CString& unitWidth, bool leftOfSink,
                        int decimals)
{
    // Left of a sink at 120, a unit of 60 starts at 120 - 60 - 0.01 = 59.99. Written with 0
    // decimals that becomes 60, so the unit ends exactly where the sink begins, which the check
    // accepts as touching.
    const double start = leftOfSink ? Length(&sink, L"Left") -
                                          COrnelUnit(unitWidth).GetDrawingValue() - MinDistance()
                                    : Length(&sink, L"Left") + Length(&sink, L"Width") +
                                          MinDistance();
    return FormatDrawingLength(start, decimals);
}

// --- the plan ----------------------------------------------------------------------------------

bool ElementPlanPosition(CXMLWizardBuffer& buffer, const CXMLItem& element, bool corner,
                         double& x, double& y, double& vx, double& vy)
{
    // A corner element is located by its first wall alone; "Wall2" plays no part in the plan
    // position.
    const CString wall = element.GetAttribute(corner ? L"Wall1" : L"Wall");
    double walkX = 0, walkY = 0;
    for (const CXMLItem* point : Items(buffer.GetProfilePoints(false)))
    {
        const double length = furnish::LocalizedLength(point, L"Length");
        const double dx = ReadLeadingDouble(point->GetAttribute(L"VX").Str());
        const double dy = ReadLeadingDouble(point->GetAttribute(L"VY").Str());
        // At the match, walkX and walkY hold the sum of the earlier walls only, which is this
        // wall's start. VX and VY have to form a unit vector for the offset to keep its length.
        if (!wall.IsEmpty() && point->GetAttribute(L"Id").CompareNoCase(wall) == 0)
        {
            // On a "Wall1" of 400, a corner unit 90 wide begins at 400 - 90 = 310.
            const double offset = corner ? length - Length(&element, L"Width")
                                         : Length(&element, L"Left");
            x = walkX + offset * dx;
            y = walkY + offset * dy;
            vx = dx;
            vy = dy;
            return true;
        }
        walkX += length * dx;
        walkY += length * dy;
    }
    // The four outputs are left untouched here, so a caller must look at the result before using
    // them.
    return false;
}

CString CatalogPhotoFolder(const CString& path, const wchar_t* kind)
{
    CString relative = path;
    // Done before the tests below, which look for backslashes only.
    relative.Replace(L'/', L'\\');
    // The colon catches drive letters; the leading backslash catches rooted and network paths.
    if (relative.Find(L':') >= 0 || relative.Left(1) == L"\\")
        return CString();
    // The bound includes the length itself so that an empty last part is still visited. After the
    // last part, start becomes length + 1 and the loop ends.
    for (int start = 0; start <= relative.GetLength();)
    {
        int end = relative.Find(L'\\', start);
        if (end < 0)
            end = relative.GetLength();
        // Only a whole part equal to ".." is refused: "a\..\b" is rejected, while a folder named
        // "a..b" is accepted.
        if (relative.Mid(start, end - start) == L"..")
            return CString();
        start = end + 1;
    }
    return g_strDataFolder + L"\\Catalog\\" + relative + L"\\photos\\" + kind + L"\\";
}

// --- step texts ---------------------------------------------------------------------------------

bool IsLastElementStep(const CXMLItem* choices, const CString& type)
{
    // The steps after the corners, in their order.
    const std::vector<EElementKind> order = ElementStepOrder();
    const auto step =
        std::find_if(order.begin(), order.end(),
                     [&](EElementKind kind) { return type.CompareNoCase(ElementName(kind)) == 0; });
    // "Corner" is not among the ordered kinds and stands before all of them; any other name that
    // is not found is no step, so it is never the last.
    if (type.CompareNoCase(L"Corner") != 0 && step == order.end())
        return false;
    // For "Corner" the scan starts at the first kind, otherwise just after the type's own step.
    // For the last kind there is nothing to scan and the answer is true.
    for (auto later = step == order.end() ? order.begin() : step + 1; later != order.end(); ++later)
    {
        if (Is(choices, ElementName(*later), L"1"))
            return false;
    }
    return true;
}

namespace
{
// Each element type's notice: its label, and its text when the label table has none.
const struct
{
    const wchar_t* type;
    const wchar_t* key;
    const wchar_t* fallback;
} kNoRoomTexts[] = {
    {L"Sink", L"ID_NOROOM_S", L"No queda sitio para el Fregadero en los muros amueblados"},
    {L"Dishwasher", L"ID_NOROOM_D", L"No queda sitio para el Lavavajillas en los muros amueblados"},
    {L"Refrigerator", L"ID_NOROOM_R", L"No queda sitio para el Frigorifico en los muros amueblados"},
    {L"Stove_Oven", L"ID_NOROOM_O", L"No queda sitio para la Placa y horno en los muros amueblados"},
    {L"Hood", L"ID_NOROOM_H", L"No queda sitio para la Campana en los muros amueblados"},
    {L"TallUnit", L"ID_NOROOM_T", L"No queda sitio para la Columna en los muros amueblados"},
};
} // namespace

CString NoRoomText(const CString& type)
{
    for (const auto& text : kNoRoomTexts)
    {
        if (type.CompareNoCase(text.type) == 0)
            return WizardText(text.key, text.fallback);
    }
    // Reached for any type without a row in the table, "Corner" among them.
    return CString();
}

// --- writing back -------------------------------------------------------------------------------

void RemoveElementsOfType(CXMLDataList* list, const CString& type)
{
    // The loop runs over the vector of pointers from Items and not over the list itself, so
    // removing items on the way does not upset it.
    for (CXMLItem* item : Items(list))
    {
        if (item->GetAttribute(L"Type").CompareNoCase(type) == 0)
            RemoveItemFromList(item, list);
    }
}

CXMLItem* AppendElementCopy(CXMLWizardBuffer& buffer, CXMLDataList& list, const CXMLItem& element)
{
    CXMLItem* copy = buffer.CreateItem(L"A");
    copy->SetAttributes(&element);
    // From here on the pointer returned by the list is the one to use and to hand back to the
    // caller.
    copy = AddItemToList(copy, &list);
    // Of the element's child lists only "I" is carried over; the copy's list is asked for only
    // when there is something to put in it.
    const CXMLDataList* appliances = element.FindChildList(L"I");
    if (appliances && !appliances->IsEmpty())
    {
        CXMLDataList* target = copy->GetChildList(L"I");
        for (const CXMLItem* appliance : Items(appliances))
            furnish::AppendItem(target, appliance);
    }
    return copy;
}

// The old appliances go first, even when the new first ID turns out to have no reference. The
// references must therefore not be the element's own "I" list, which is emptied before the lookup.
void SetElementAppliances(CXMLItem& element, const CXMLDataList* references, const CString& first,
                          const CString& second)
{
    CXMLDataList* children = element.GetChildList(L"I");
    if (children)
        furnish::Clear(children);
    const CXMLItem* r1 = FindItemByAttribute(references, L"ID", first);
    if (!r1 || !children)
        return;
    // The order of appending matters: ElementApplianceId finds the appliances by their place, the
    // first one as number 1 and the second as number 2.
    furnish::AppendItem(children, r1);
    if (const CXMLItem* r2 = FindItemByAttribute(references, L"ID", second))
        furnish::AppendItem(children, r2);
}

void RemovePreviewHandles(CXMLWizardBuffer& buffer)
{
    for (CXMLItem* element : Items(buffer.GetFurnitureChildList(L"A", false)))
        element->Remove(L"Unit2D");
}

CString ElementApplianceId(const CXMLItem& element, int number)
{
    const std::vector<CXMLItem*> appliances = Items(element.FindChildList(L"I"));
    // For number 0 this wraps to a huge index; the test of number >= 1 in the next statement keeps
    // it from being used.
    const std::size_t index = static_cast<std::size_t>(number - 1);
    return number >= 1 && index < appliances.size() ? appliances[index]->GetAttribute(L"ID")
                                                    : CString();
}

CString DefaultApplianceId(const CXMLDataList* defaults, const CXMLDataList* references,
                           const CString& kind)
{
    if (kind.IsEmpty() || !references)
        return CString();
    // The first default entry of the kind settles the answer; further entries of the same kind are
    // not looked at. If the catalogue lacks that entry's "ID", the first reference whose "K" is
    // the kind stands in for it.
    for (const CXMLItem* entry : Items(defaults))
    {
        if (!Is(entry, L"Category", L"ApplianceCatalog") || !Is(entry, L"Kind", kind))
            continue;
        if (FindItemByAttribute(references, L"ID", entry->GetAttribute(L"ID")))
            return entry->GetAttribute(L"ID");
        for (const CXMLItem* reference : Items(references))
        {
            if (Is(reference, L"K", kind))
                return reference->GetAttribute(L"ID");
        }
        // The default exists but the catalogue has no reference of the kind at all.
        return CString();
    }
    return CString();
}

// Tries three choices in turn. For a 60cm unit whose default appliance is 45cm wide, the first
// 60cm reference of the kind is taken; if there is none, DefaultApplianceId decides without regard
// to width and the 45cm default comes back.
CString DefaultApplianceIdOfWidth(const CXMLDataList* defaults, const CXMLDataList* references,
                                  const CString& kind, const CString& unitWidth,
                                  const ReferenceWidthSource& widthOf)
{
    const double width = COrnelUnit(unitWidth).GetDrawingValue();
    // An empty width on either side never matches; otherwise a reference without a width could be
    // taken as equal to a unit without one. Without a width source the reference's own "X_1" is
    // read.
    auto hasWidth = [&](const CXMLItem* reference) {
        const CString text = widthOf ? widthOf(*reference) : reference->GetAttribute(L"X_1");
        return !unitWidth.IsEmpty() && !text.IsEmpty() &&
               furnish::Equal(COrnelUnit(text).GetDrawingValue(), width);
    };
    if (!kind.IsEmpty() && references)
    {
        for (const CXMLItem* entry : Items(defaults))
        {
            if (!Is(entry, L"Category", L"ApplianceCatalog") || !Is(entry, L"Kind", kind))
                continue;
            const CXMLItem* reference =
                FindItemByAttribute(references, L"ID", entry->GetAttribute(L"ID"));
            if (reference && hasWidth(reference))
                return reference->GetAttribute(L"ID");
            // Only the first default of the kind is considered, as in DefaultApplianceId.
            break;
        }
        // This search does not need a default entry for the kind, unlike the fallback below, which
        // returns an empty ID without one.
        for (const CXMLItem* reference : Items(references))
        {
            if (Is(reference, L"K", kind) && hasWidth(reference))
                return reference->GetAttribute(L"ID");
        }
    }
    return DefaultApplianceId(defaults, references, kind);
}

bool IsApplianceOfUnitWidth(const CString& type)
{
    return type.CompareNoCase(L"Dishwasher") == 0 || type.CompareNoCase(L"Refrigerator") == 0;
}

// --- checks ------------------------------------------------------------------------------------

namespace
{
SPlacementCheck Fail(const wchar_t* key, const wchar_t* fallback, const CString& suffix = CString())
{
    return {false, WizardText(key, fallback) + suffix};
}

// A refusal for data the element points at but the buffer lacks: the element's name and that
// it is outside its wall.
SPlacementCheck MissingWall(const CXMLItem* element)
{
    return {false, element->GetAttribute(L"Name") +
                       WizardText(L"ID_OUTWALL", L" no puede estar fuera del muro")};
}

// An empty id finds no wall, even if some wall has an empty "Id".
const CXMLItem* WallById(CXMLDataList* walls, const CString& id)
{
    return id.IsEmpty() ? nullptr : FindItemByAttribute(walls, L"Id", id);
}

// Walls, like profile points, have their length read by LocalizedLength, while the attributes of
// elements and openings go through Length. Keep the two apart when adding a test.
double WallLength(const CXMLItem* wall)
{
    return furnish::LocalizedLength(wall, L"Length");
}

// The stretch a door or window keeps free: its width and the margin on both sides, never
// before the wall's start.
struct SZone
{
    double start;
    // Not limited by the wall's length, so it can lie beyond the wall's end. The tests against the
    // next corner count on that.
    double end;
};
// A door at 5, 80 wide, with a margin of 10 gives -5 to 95, cut to 0 to 95. A margin of 0 gives
// the opening's own stretch, which CheckElementPosition uses to tell whether the margin alone is
// in the way.
SZone OpeningZone(const CXMLItem* opening, double margin)
{
    const double left = Length(opening, L"Left");
    SZone zone{left - margin, left + Length(opening, L"Width") + margin};
    if (!furnish::Greater(zone.start, 0.0))
        zone.start = 0.0;
    return zone;
}

// Both ends are excluded, so stretches that merely touch, such as 0 to 60 and 60 to 120, do not
// overlap.
bool Inside(double value, double from, double to)
{
    return furnish::Greater(value, from) && furnish::Less(value, to);
}

// Two stretches overlap, or one is the other.
bool Overlap(double left, double right, double otherLeft, double otherRight)
{
    // Asking for ends inside both ways round also catches a stretch that contains the other. Two
    // identical stretches have no end strictly inside each other, hence the last test.
    return Inside(left, otherLeft, otherRight) || Inside(right, otherLeft, otherRight) ||
           Inside(otherLeft, left, right) || Inside(otherRight, left, right) ||
           (furnish::Equal(otherLeft, left) && furnish::Equal(otherRight, right));
}

// The extent of a corner element along one of its walls: "Width" along "Wall1", "Width2" (or
// "Width" when it is 0) along "Wall2".
double CornerExtent(const CXMLItem* corner, const CString& wall)
{
    const double width = Length(corner, L"Width");
    // Any wall other than "Wall1" is treated as "Wall2", so where the extent decides a refusal the
    // caller must first know that the corner stands on that wall.
    if (corner->GetAttribute(L"Wall1").CompareNoCase(wall) == 0)
        return width;
    const double width2 = Length(corner, L"Width2");
    return furnish::Equal(width2, 0.0) ? width : width2;
}

// "Depth", else "Width2", else the fallback.
double ElementDepth(const CXMLItem* element, double fallback)
{
    // Presence of text decides, not its value: a "Depth" of 0 is used as it is and does not fall
    // through to "Width2".
    if (!element->GetAttribute(L"Depth").IsEmpty())
        return Length(element, L"Depth");
    if (!element->GetAttribute(L"Width2").IsEmpty())
        return Length(element, L"Width2");
    return fallback;
}

// An empty wall id matches nothing, so a wall end without a neighbour needs no special case in the
// checks.
bool OnWall(const CXMLItem* item, const CString& wall)
{
    return !wall.IsEmpty() && item->GetAttribute(L"Wall").CompareNoCase(wall) == 0;
}

// What both checks refuse first: no element (silently), no position chosen.
bool RefusedAtOnce(const CXMLItem* element, bool hasPosition, SPlacementCheck& refusal)
{
    if (!element)
        refusal = {false, CString()};
    else if (!hasPosition)
        refusal = Fail(L"ID_EMPTYCORNER", L"Debe seleccionar una esquina para cada mueble");
    return !element || !hasPosition;
}

SPlacementCheck PreviousWallRefusal()
{
    return Fail(L"ID_PREVWALL", L"No se puede colocar este elemento en esa posicion porque "
                                L"coincide con un elemento del muro anterior");
}

SPlacementCheck NextWallRefusal()
{
    return Fail(L"ID_NEXTWALL", L"No se puede colocar este elemento en esa posicion porque "
                                L"coincide con un elemento del muro siguiente");
}

// A refusal for something in the way, naming it: its type's label and where it starts on its
// wall, in the drawing unit (two decimals at least, so a filler-sized gap shows).
SPlacementCheck InTheWay(SPlacementCheck refusal, const CString& type, double left, int decimals)
{
    // "Stove_Oven" becomes the key "ID_STOVE_OVEN". The type's own name is the fallback when there
    // is no such label.
    CString key = L"ID_" + type;
    key.MakeUpper();
    refusal.message += WizardText(L"ID_INTHEWAY", L": ") + WizardText(key, type) +
                       WizardText(L"ID_ATLEFT", L" en ") +
                       FormatDrawingLength(left, std::max(decimals, 2));
    return refusal;
}

// Said after a refusal that only the clear space kept round a door or window makes: the space
// on each side, in the drawing unit.
CString KeptClearText(double margin, int decimals)
{
    CString text = WizardText(L"ID_KEPTCLEAR", L" (%s libres a cada lado)");
    // A plain replacement, not a format call, so a translated text without the placeholder is
    // shown unchanged.
    text.Replace(L"%s", FormatDrawingLength(margin, std::max(decimals, 2)));
    return text;
}

SPlacementCheck NoFit()
{
    return Fail(L"ID_NOFIT", L"Ya hay un elemento colocado en esa posicion");
}

// The distance kept after an element placed before: none when it is below half a step of the
// decimals, which could not write it.
double KeptDistance(int decimals)
{
    const double g = std::max(0.0, furnish::Preference(L"Cabinet_Min_Distance", L"0.01cm"));
    // With 0 decimals half a step is 0.5, so a distance of 0.01 is dropped; with 2 decimals it is
    // 0.005 and 0.01 is kept. Negative decimals count as 0.
    const double halfStep = 0.5 * std::pow(10.0, -(decimals < 0 ? 0 : decimals));
    return g < halfStep ? 0.0 : g;
}
} // namespace

SPlacementCheck CheckCornerElement(CXMLWizardBuffer& buffer, const CXMLItem* element,
                                   bool hasPosition)
{
    if (SPlacementCheck refusal; RefusedAtOnce(element, hasPosition, refusal))
        return refusal;
    CXMLDataList* walls = buffer.GetPageItems(EWizardBufferPage::kWalls, false);
    if (!walls)
        return MissingWall(element);
    const CString wall1 = element->GetAttribute(L"Wall1");
    const CString wall2 = element->GetAttribute(L"Wall2");
    auto onCorner = [&](const CString& wall) {
        return !wall.IsEmpty() && (wall.CompareNoCase(wall1) == 0 || wall.CompareNoCase(wall2) == 0);
    };
    const std::vector<CXMLItem*> placed = Items(buffer.GetFurnitureChildList(L"A", false));
    // This pass finishes before sizes are compared, so a taken corner is reported as taken and not
    // as a lack of room.
    for (const CXMLItem* other : placed)
    {
        if (SameText(other, element, L"Wall1") && SameText(other, element, L"Wall2") &&
            SameText(other, element, L"WallUnit"))
            return Fail(L"ID_USEDCORNER", L"Ya hay un mueble colocado en esa esquina");
    }
    for (const CXMLItem* other : placed)
    {
        if (!Is(other, L"Type", L"Corner"))
            continue;
        const CString otherWall1 = other->GetAttribute(L"Wall1");
        const CString otherWall2 = other->GetAttribute(L"Wall2");
        // The wall the two share: E's first wall when X stands on it, else E's second.
        CString shared;
        if (onCorner(otherWall1) || onCorner(otherWall2))
        {
            // For an element on walls 1 and 2 and another on walls 2 and 3, the first wall is not
            // shared, so wall 2 is the one measured.
            const bool firstShared = wall1.CompareNoCase(otherWall1) == 0 ||
                                     wall1.CompareNoCase(otherWall2) == 0;
            shared = firstShared ? wall1 : wall2;
        }
        if (shared.IsEmpty())
            continue;
        const CXMLItem* wall = WallById(walls, shared);
        if (!wall)
            return MissingWall(element);
        const double sum = CornerExtent(other, shared) + CornerExtent(element, shared);
        // The wall must be strictly longer than both extents together: on a wall of 200, units of
        // 90 and 100 fit, but two of 100 are refused. Units of different levels do not compete for
        // the length.
        if (!furnish::Greater(WallLength(wall), sum) && SameText(other, element, L"WallUnit"))
            return Fail(L"ID_NOFITCORNER", L"El mueble de esquina no cabe en el muro ");
    }
    const double margin = furnish::Preference(L"Door_Window_Min_Distance", L"10cm");
    const double width = Length(element, L"Width");
    const double width2 = CornerExtent(element, wall2);
    for (const CXMLItem* opening : Items(buffer.GetPageItems(EWizardBufferPage::kOpenings, false)))
    {
        const CString wallId = opening->GetAttribute(L"Wall");
        if (!onCorner(wallId))
            continue;
        // An opening without its wall is passed over; the others are still looked at.
        const CXMLItem* wall = WallById(walls, wallId);
        if (!wall)
            continue;
        // A lower unit may stand below a window; the other openings still count for it.
        if (Is(element, L"WallUnit", L"0") && Is(opening, L"Type", L"Window"))
            continue;
        const SZone zone = OpeningZone(opening, margin);
        bool collides = false;
        if (wallId.CompareNoCase(wall1) == 0)
        {
            // On "Wall1" the unit takes the wall's last stretch. With a wall of 300 and a width of
            // 90 it begins at 210, so a zone ending at 200 is clear and one ending at 215
            // collides.
            const double T = WallLength(wall) - width;
            collides = furnish::Greater(zone.start, T) || furnish::Greater(zone.end, T);
        }
        else
        {
            // On "Wall2" the unit takes the wall from 0 to width2. With 90 there, a door at 95 and
            // a margin of 10 has its zone from 85 and collides.
            collides = furnish::Less(zone.start, width2) || furnish::Less(zone.end, width2);
        }
        if (collides)
            return Fail(L"ID_NOFITCORNER", L"El mueble de esquina no cabe en el muro ",
                        wall->GetAttribute(L"Id"));
    }
    return {};
}

SPlacementCheck CheckElementPosition(CXMLWizardBuffer& buffer, const CAutoFurnish& engine,
                                     const CXMLItem* element, const CString& pageType,
                                     bool hasPosition, int decimals)
{
    if (SPlacementCheck refusal; RefusedAtOnce(element, hasPosition, refusal))
        return refusal;
    CXMLDataList* walls = buffer.GetPageItems(EWizardBufferPage::kWalls, false);
    const CString wallId = element->GetAttribute(L"Wall");
    const CXMLItem* wall = WallById(walls, wallId);
    if (!wall)
        return MissingWall(element);
    const double L = WallLength(wall);
    const double margin = furnish::Preference(L"Door_Window_Min_Distance", L"10cm");
    const double cabinetDepth = furnish::Preference(L"Cabinet_Depth", L"56cm");
    const double separation = furnish::Preference(L"Door_Separation", L"0cm");
    const double g = KeptDistance(decimals);

    CString previous, next;
    // The two flags switch only the opening tests at the corners on and off. Elements standing on
    // the neighbouring walls are tested whatever the flags say.
    bool previousFlag = true, nextFlag = true;
    engine.GetCornerFlags(wallId, previous, previousFlag, next, nextFlag);
    const CXMLItem* previousWall = WallById(walls, previous);

    const double left = Length(element, L"Left");
    const double width = Length(element, L"Width");
    const double right = left + width;
    const double D = ElementDepth(element, cabinetDepth);

    // Asked before the two ends, because an element wider than its wall would fail one of those
    // anyway, with a less fitting message.
    if (furnish::Less(L, width))
        return Fail(L"ID_NOFITWALL", L"El elemento no cabe en el muro");
    if (left < 0.0)
        return Fail(L"ID_OUTLEFT", L"La parte izquierda del elemento esta fuera del muro");
    if (furnish::Less(L, left) || furnish::Less(L, right))
        return Fail(L"ID_OUTRIGHT", L"La parte derecha del elemento esta fuera del muro");

    // Taken from the step's type, not the element's own "Type". For the other steps a window on
    // the same wall is no obstacle, so a sink can be centred under one.
    const bool windowsBlock =
        pageType.CompareNoCase(L"Refrigerator") == 0 || pageType.CompareNoCase(L"Stove_Oven") == 0;
    for (const CXMLItem* opening : Items(buffer.GetPageItems(EWizardBufferPage::kOpenings, false)))
    {
        const SZone zone = OpeningZone(opening, margin);
        // Each test is asked of the zone; when the opening itself would pass it, the refusal
        // is for the clear space alone and says so.
        const SZone bare = OpeningZone(opening, 0.0);
        auto refusal = [&](SPlacementCheck check, const auto& meets) {
            check = InTheWay(check, opening->GetAttribute(L"Type"), Length(opening, L"Left"),
                             decimals);
            // Take a door at 100, 80 wide, margin 10, and an element from 20 to 95. The zone 90 to
            // 190 overlaps it but the bare door, 100 to 180, does not, so the text about the clear
            // space is added.
            if (!meets(bare))
                check.message += KeptClearText(margin, decimals);
            return check;
        };
        const auto overlaps = [&](const SZone& z) { return Overlap(left, right, z.start, z.end); };
        if (OnWall(opening, wallId) && (!Is(opening, L"Type", L"Window") || windowsBlock) &&
            overlaps(zone))
            return refusal(NoFit(), overlaps);
        // Matters only when the element starts within the door separation of the corner. The
        // previous wall ends at that corner, so an opening is in the way when its zone passes that
        // wall's length less the separation: on a wall of 300 with separation 0, a zone ending at
        // 305 refuses and one ending at 290 does not. Windows count here as doors do.
        if (OnWall(opening, previous) && !furnish::Greater(left, separation))
        {
            const double T = previousWall ? WallLength(previousWall) - separation : 0.0;
            const auto reachesCorner = [&](const SZone& z) {
                return furnish::Greater(z.start, T) || furnish::Greater(z.end, T);
            };
            if (previousFlag && previousWall && reachesCorner(zone))
                return refusal(PreviousWallRefusal(), reachesCorner);
            continue;
        }
        // The next wall begins at this element's right corner, so the element's depth covers the
        // first D of it. With a depth of 56, a door at 60 and a margin of 10, the zone starts at
        // 50 and is reached.
        const auto reachesDepth = [&](const SZone& z) {
            return furnish::Less(z.start, D) || furnish::Less(z.end, D);
        };
        if (OnWall(opening, next) && !furnish::Less(right, L - separation) && nextFlag &&
            reachesDepth(zone))
            return refusal(NextWallRefusal(), reachesDepth);
    }

    const bool hood = pageType.CompareNoCase(L"Hood") == 0;
    const bool stove = pageType.CompareNoCase(L"Stove_Oven") == 0;
    for (const CXMLItem* other : Items(buffer.GetFurnitureChildList(L"A", false)))
    {
        const CString type = other->GetAttribute(L"Type");
        if (Is(other, L"Type", L"Corner"))
        {
            const bool first = other->GetAttribute(L"Wall1").CompareNoCase(wallId) == 0;
            const bool second = other->GetAttribute(L"Wall2").CompareNoCase(wallId) == 0;
            // Only lower corner units stand in the way; an upper one is passed over, whatever the
            // step's type.
            if (!(first || second) || !Is(other, L"WallUnit", L"0"))
                continue;
            if (first)
            {
                // On a wall of 400, a corner unit 90 wide takes everything from 310, so the
                // element may end at 310 at the latest. The refusal names 310, as the corner unit
                // has no "Left" to show.
                const double T = L - Length(other, L"Width");
                if (furnish::Greater(left, T) || furnish::Greater(right, T))
                    return InTheWay(NoFit(), type, T, decimals);
            }
            else
            {
                // Here the corner unit stands at the wall's beginning, hence the 0 given as its
                // position.
                const double W2 = CornerExtent(other, wallId);
                if (furnish::Less(left, W2) || furnish::Less(right, W2))
                    return InTheWay(NoFit(), type, 0.0, decimals);
            }
            continue;
        }
        // A hood and a stove may share the same stretch of wall, whichever is placed first.
        // Elements marked "IsValid" 0 do not block anything.
        if ((hood && Is(other, L"Type", L"Stove_Oven")) || (stove && Is(other, L"Type", L"Hood")) ||
            Is(other, L"IsValid", L"0"))
            continue;
        const double XL = Length(other, L"Left");
        // The kept distance is added after the other element only: one from 100 to 160 with 0.01
        // counts as 100 to 160.01, while a new element may end exactly at 100.
        const double XR = XL + Length(other, L"Width") + g;
        const double XD = ElementDepth(other, cabinetDepth);
        if (OnWall(other, wallId))
        {
            if (Overlap(left, right, XL, XR))
                return InTheWay(NoFit(), type, XL, decimals);
            continue;
        }
        // Two elements meet in the corner only if each reaches into the other's depth. Say the
        // other is 60 deep and stands from 200 to 290 on a previous wall of 300, and the new one
        // is 56 deep. Starting at 0, it needs that wall free from 244, so it is refused; starting
        // at 70, it is past the other's depth and passes this test.
        if (OnWall(other, previous) && !furnish::Greater(left, XD))
        {
            if (previousWall)
            {
                const double T = WallLength(previousWall) - D;
                if (furnish::Greater(XL, T) || furnish::Greater(XR, T))
                    return InTheWay(PreviousWallRefusal(), type, XL, decimals);
            }
            continue;
        }
        // The mirror case at the right end: the element reaches into the last XD of its wall while
        // the other stands within the first D of the next one.
        if (OnWall(other, next) && !furnish::Less(right, L - XD) &&
            (furnish::Less(XL, D) || furnish::Less(XR, D)))
            return InTheWay(NextWallRefusal(), type, XL, decimals);
    }
    return {};
}

namespace
{
// Up to the decimals, a millionth absorbing binary noise.
double RoundUp(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals < 0 ? 0 : decimals);
    // A value of 180.0000000001 stays 180 at 0 decimals, where a plain ceil would give 181; 180.01
    // still becomes 181.
    return std::ceil(value * scale - 1e-6) / scale;
}

// Where a free stretch of a wall can begin: the wall's start, the given start, and every end
// of what the check keeps an element clear of (an opening's zone, an element and the distance
// after it, a corner unit's extent, the depth an element of the neighbouring wall takes, the
// door separation), each rounded up to the decimals and one step beyond (for the tests that
// want "greater"). Ascending, from the given start on.
std::vector<double> FreeStarts(CXMLWizardBuffer& buffer, const CString& wall, double from,
                               int decimals)
{
    const double margin = furnish::Preference(L"Door_Window_Min_Distance", L"10cm");
    const double cabinetDepth = furnish::Preference(L"Cabinet_Depth", L"56cm");
    std::vector<double> ends = {0.0, from, furnish::Preference(L"Door_Separation", L"0cm")};
    // Openings and elements of all walls are taken without asking which wall they stand on. A
    // candidate that has nothing to do with this wall costs one more check but cannot give a wrong
    // place, since each one is put through CheckElementPosition.
    for (const CXMLItem* opening : Items(buffer.GetPageItems(EWizardBufferPage::kOpenings, false)))
        ends.push_back(OpeningZone(opening, margin).end);
    const double g = KeptDistance(decimals);
    for (const CXMLItem* other : Items(buffer.GetFurnitureChildList(L"A", false)))
    {
        if (Is(other, L"Type", L"Corner"))
        {
            ends.push_back(CornerExtent(other, wall));
            continue;
        }
        const double end = Length(other, L"Left") + Length(other, L"Width");
        // The end plus the distance serves an element on the same wall, the depth one that stands
        // round the corner on the previous wall.
        ends.insert(ends.end(), {end, end + g, ElementDepth(other, cabinetDepth)});
    }
    const double step = std::pow(10.0, -(decimals < 0 ? 0 : decimals));
    std::vector<double> starts;
    for (double end : ends)
    {
        // An element 56 deep on the previous wall still blocks a start at exactly 56, as the check
        // wants it greater. With 0 decimals the second candidate, 57, gets past it.
        for (double start : {RoundUp(end, decimals), RoundUp(end, decimals) + step})
        {
            if (!furnish::Less(start, from))
                starts.push_back(start);
        }
    }
    std::sort(starts.begin(), starts.end());
    // Works only on the sorted list, as unique compares neighbours. It spares repeated checks of
    // the same start.
    starts.erase(std::unique(starts.begin(), starts.end(),
                             [](double a, double b) { return furnish::Equal(a, b); }),
                 starts.end());
    return starts;
}
} // namespace

bool FindFreePosition(CXMLWizardBuffer& buffer, const CAutoFurnish& engine, CXMLItem& element,
                      const CString& pageType, int decimals, const std::vector<CString>& walls,
                      CString& wall, double& left)
{
    // Kept as text, so the element gets back exactly what it came with, without another rounding.
    const CString givenWall = element.GetAttribute(L"Wall");
    const CString givenLeft = element.GetAttribute(L"Left");
    const double proposal = Length(&element, L"Left");
    // Writes the candidate into the element and lets the check read it back, so what is tested is
    // the formatted text and not the unrounded number.
    auto passes = [&](const CString& id, double start) {
        element.SetAttribute(L"Wall", id);
        element.SetAttribute(L"Left", FormatDrawingLength(start, decimals));
        return CheckElementPosition(buffer, engine, &element, pageType, true, decimals).passed;
    };
    auto firstFrom = [&](const CString& id, double from) {
        // The starts come in ascending order, so the first that passes is the smallest. The
        // outputs are written only then and stay as they were when nothing is found.
        for (double start : FreeStarts(buffer, id, from, decimals))
        {
            if (passes(id, start))
            {
                wall = id;
                left = start;
                return true;
            }
        }
        return false;
    };
    // The proposal's wall from the proposal, then from its start; then the other walls in
    // the list's order, from the one after it round to the one before.
    std::vector<CString> order = {givenWall, givenWall};
    // The list's size stands for "the given wall is not in the list"; the walls are then taken
    // from the first on.
    std::size_t at = walls.size();
    for (std::size_t i = 0; i < walls.size(); ++i)
    {
        if (walls[i].CompareNoCase(givenWall) == 0)
            at = i;
    }
    for (std::size_t k = 1; k <= walls.size(); ++k)
    {
        // With walls A, B, C, D and C given, at is 2 and the indexes run 3, 0, 1, 2. C is skipped,
        // having been entered twice already, so the order is C, C, D, A, B. With an empty list the
        // loop does not run and the division by its size is not reached.
        const std::size_t i = (at == walls.size() ? k - 1 : at + k) % walls.size();
        if (walls[i].CompareNoCase(givenWall) != 0)
            order.push_back(walls[i]);
    }
    bool found = false;
    // Only the first entry starts from the proposal; the second visit to the same wall and all
    // other walls start from 0. An empty wall id is skipped.
    for (std::size_t i = 0; i < order.size() && !found; ++i)
        found = !order[i].IsEmpty() && firstFrom(order[i], i == 0 ? proposal : 0.0);
    // The trials changed both attributes, so they are put back after success as well; the caller
    // applies the place found from wall and left.
    element.SetAttribute(L"Wall", givenWall);
    element.SetAttribute(L"Left", givenLeft);
    return found;
}
