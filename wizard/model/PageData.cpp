/*
 * Moves the wizard's choices between plain values or lists and the pages of the wizard buffer,
 * with no window involved. The counts say how many openings are wanted; a working list is built
 * from the stored openings and later written back with checks, and the same kind of list can be
 * turned into preview items placed along the profile. The buffer is the shared state: a different
 * shape empties the walls' page, and a count of zero clears that kind of opening. Stored openings
 * are found by "Type" and "Order", so both attributes must survive any edit of the working list.
 */
#include "model/PageData.h"

#include "model/FurnishChoice.h"
#include "model/OpeningChecks.h"
#include "model/WizardBuffer.h"
#include "model/WizardFurniture.h"
#include "model/WizardValues.h"
#include "prefs/XMLPreferences.h"
#include "services/FrameworkTexts.h"
#include "table/TabCabinet.h"
#include "text/NumberText.h"
#include "units/TypedText.h"
#include "xml/XMLLists.h"

namespace
{
int LeadingCount(const CString& text)
{
    return ReadLeadingInt(text.Str());
}

// A typed count: digits only; an empty box is none.
bool ReadOpeningCount(const CString& typed, std::int32_t& count)
{
    // Trims a copy, so the caller's text stays as typed; StoreOpeningCounts later writes that text
    // to the page unchanged.
    CString trimmed = typed;
    trimmed.Trim();
    // A blank box is answered here with 0 and success, so ParseCountText never sees an empty text.
    if (trimmed.IsEmpty())
        return count = 0, true;
    return ParseCountText(trimmed, count);
}

// Creates the page and its first item when they are absent and otherwise reuses that item. Two
// calls for the same page therefore put their attributes on one item, which is how "Doors" and
// "Windows" end up side by side for ReadOpeningCounts.
void SetFirstItem(CXMLWizardBuffer& buffer, EWizardBufferPage page, const wchar_t* name,
                  const CString& value)
{
    CXMLDataList* items = buffer.GetPageItems(page, true);
    CXMLItem* item = items->GetFirstItem();
    if (!item)
        item = AddItemToList(buffer.CreateItem(L"I"), items);
    item->SetAttribute(name, value);
}
} // namespace

// The page is emptied before the profile is copied, so the profile has to come from somewhere
// other than this page.
void StoreShape(CXMLWizardBuffer& buffer, int index, const CXMLItem& profile)
{
    CXMLDataList* items = buffer.GetPageItems(EWizardBufferPage::kRoomShape, true);
    const CXMLItem* previous = items->GetFirstItem();
    const CString architecture = IntToString(index);
    // The old index must be compared before the page is emptied below. Storing the same index
    // again keeps the walls, and so does the first choice, when there is no previous item.
    if (previous && previous->GetAttribute(L"Architecture") != architecture)
    {
        if (CXMLDataList* walls = buffer.GetPageItems(EWizardBufferPage::kWalls, false))
            walls->RemoveAll();
    }
    items->RemoveAll();
    CXMLItem* item = AddItemToList(buffer.CreateItem(L"I"), items);
    item->SetAttribute(L"Architecture", architecture);
    CXMLItem* copy = buffer.CreateItem(L"Profile");
    copy->Assign(&profile);
    // Named after the copy, so the element is called "Profile" whatever Assign brought over from
    // the source.
    copy->SetElementName(L"Profile");
    AddItemToList(copy, item->GetChildList(L"Profile"));
}

// Later sources override earlier ones: first the preferences, or "0" for both without them, then
// the counts already stored in the buffer. A preference that is not found leaves the text the
// caller passed in. The wanted flags start as false; StoreOpeningCounts sets them.
void ReadOpeningCounts(CXMLWizardBuffer& buffer, bool havePreferences, SOpeningCounts& counts)
{
    counts.doorsWanted = counts.windowsWanted = false;
    if (havePreferences)
    {
        if (const CXMLItem* doors = FindPreference(L"kWizard", L"nr_doors"))
            counts.doors = doors->GetLocalizedAttribute(L"Value");
        if (const CXMLItem* windows = FindPreference(L"kWizard", L"nr_windows"))
            counts.windows = windows->GetLocalizedAttribute(L"Value");
    }
    else
        counts.doors = counts.windows = L"0";
    const CXMLDataList* countItems = buffer.GetPageItems(EWizardBufferPage::kOpeningCounts, false);
    if (const CXMLItem* stored = countItems ? countItems->GetFirstItem() : nullptr)
    {
        counts.doors = stored->GetAttribute(L"Doors");
        counts.windows = stored->GetAttribute(L"Windows");
    }
}

void RemoveItemsOfType(CXMLDataList* list, const CString& type)
{
    // GetNext moves the position on before the item is removed, so the walk does not stand on a
    // removed node. A null list simply ends the loop at once.
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* item = list->GetNext(pos);
        if (item && item->GetAttribute(L"Type").CompareNoCase(type) == 0)
            RemoveItemFromList(item, list);
    }
}

// Runs all checks before touching the flags or the buffer, so a refused entry changes nothing but
// the message. Going back skips the checks and takes whatever leading number the text has.
bool StoreOpeningCounts(CXMLWizardBuffer& buffer, SOpeningCounts& counts, bool goingBack,
                        CString& message)
{
    message.Empty();
    if (!goingBack)
    {
        // Whole numbers only: "2,5" is refused rather than taken for 2.
        std::int32_t count = 0;
        if (!ReadOpeningCount(counts.doors, count) || !ReadOpeningCount(counts.windows, count))
        {
            message = AfxFrameworkText(L"AFX_ENTER_INTEGER");
            return false;
        }
    }
    const int doors = LeadingCount(counts.doors);
    const int windows = LeadingCount(counts.windows);
    // The limit of 4 is tied to RemoveStoredOpenings, which clears orders 1 to 4 only. Raising it
    // here alone would leave a fifth opening on the page each time the list is written back.
    if (!goingBack && (doors > 4 || windows > 4))
    {
        message = WizardText(L"ID_DRWN_LIMIT", L"No se pueden colocar mas de 4 puertas o ventanas");
        return false;
    }
    // Only a count of zero removes openings here. Lowering the doors from 3 to 2 leaves the third
    // on the page until StoreOpeningList clears the kind and writes the shorter list.
    CXMLDataList* openingItems = buffer.GetPageItems(EWizardBufferPage::kOpenings, false);
    counts.doorsWanted = doors > 0;
    if (!counts.doorsWanted)
        RemoveItemsOfType(openingItems, L"Door");
    counts.windowsWanted = windows > 0;
    if (!counts.windowsWanted)
        RemoveItemsOfType(openingItems, L"Window");
    SetFirstItem(buffer, EWizardBufferPage::kOpeningCounts, L"Doors", counts.doors);
    SetFirstItem(buffer, EWizardBufferPage::kOpeningCounts, L"Windows", counts.windows);
    return true;
}

// Fills the list with new items, so the page's own items stay where they are until
// StoreOpeningList replaces them. With a count of 3 and only order 2 stored, orders 1 and 3 get
// the defaults and order 2 the stored attributes. A count of 0 gives an empty list.
void BuildOpeningList(CXMLWizardBuffer& buffer, const CString& type, int count,
                      const CString& defaultWall, CXMLDataList& openings)
{
    openings.RemoveAll();
    const CXMLDataList* openingItems = buffer.GetPageItems(EWizardBufferPage::kOpenings, false);
    for (int i = 1; i <= count; ++i)
    {
        const CString order = IntToString(i);
        CXMLItem* item = buffer.CreateItem(L"I");
        if (const CXMLItem* stored =
                openingItems ? FindItemByTwoAttributes(openingItems, L"Type", type, L"Order", order)
                             : nullptr)
            item->SetAttributes(stored);
        else
        {
            item->SetAttribute(L"Name", order);
            item->SetAttribute(L"Type", type);
            item->SetAttribute(L"Order", order);
            item->SetAttribute(L"Wall", defaultWall);
            item->SetAttribute(L"Left", L"0");
            item->SetAttribute(L"Height", L"0");
            item->SetAttribute(L"Width", L"0");
            // Only a window starts with an "Elevation"; a new door carries no such attribute.
            if (type.CompareNoCase(L"Window") == 0)
                item->SetAttribute(L"Elevation", L"0");
        }
        AddItemToList(item, &openings);
    }
}

void RemoveStoredOpenings(CXMLWizardBuffer& buffer, const CString& type)
{
    CXMLDataList* openingItems = buffer.GetPageItems(EWizardBufferPage::kOpenings, false);
    for (int i = 1; openingItems && i <= 4; ++i)
    {
        // Repeats until nothing is found, so duplicates of one order go too. Each pass removes the
        // item it found, which is what ends the loop.
        while (CXMLItem* stored =
                   FindItemByTwoAttributes(openingItems, L"Type", type, L"Order", IntToString(i)))
            RemoveItemFromList(stored, openingItems);
    }
}

// Clears the kind from the page, then adds the openings one by one, each checked first. The list
// passed in must not be the page itself, because its items are read after the clearing. An empty
// list leaves nextStart as it was.
bool StoreOpeningList(CXMLWizardBuffer& buffer, bool doorMode, const CXMLDataList& openings,
                      bool goingBack, CString& nextStart, CString& message)
{
    message.Empty();
    const CString type = doorMode ? L"Door" : L"Window";
    CXMLDataList* openingItems = buffer.GetPageItems(EWizardBufferPage::kOpenings, true);
    RemoveStoredOpenings(buffer, type);
    for (POSITION pos = openings.GetHeadPosition(); pos;)
    {
        const CXMLItem* opening = openings.GetNext(pos);
        if (!opening)
            continue;
        CXMLItem* item = buffer.CreateItem(L"I");
        item->SetAttributes(opening);
        if (goingBack)
        {
            item->SetAttribute(L"IsValid", L"0");
            // Going back stores the values unchecked and marks them so with "IsValid" "0".
            nextStart = L"0cm";
        }
        else if (!CheckOpening(&buffer, doorMode, *item, openingItems, message))
        {
            RemoveStoredOpenings(buffer, type);
            // The item has not joined the page yet, so nothing else would free it. The openings
            // accepted before it are on the page and go with the call above: if the second of
            // three doors fails, the first is removed as well.
            delete item;
            return false;
        }
        else
        {
            item->SetAttribute(L"IsValid", L"1");
            // A "Left" of 100cm and a "Width" of 90cm give an end of 190cm. Each opening
            // overwrites the value, so the last in list order counts, not the one furthest along
            // the wall.
            const double end = COrnelUnit(item->GetAttribute(L"Left")).GetDrawingValue() +
                               COrnelUnit(item->GetAttribute(L"Width")).GetDrawingValue();
            nextStart = FormatDrawingLength(end, 12);
        }
        AddItemToList(item, openingItems);
    }
    return true;
}

// Finds each opening's wall by "Id" and adds up the walls before it to get the wall's start. The
// preview list is emptied first, so without a profile it ends up empty.
void BuildPreviewOpenings(CXMLWizardBuffer& buffer, const CString& type,
                          const CXMLDataList& openings, CXMLDataList& preview)
{
    preview.RemoveAll();
    const CXMLDataList* points = buffer.GetProfilePoints(false);
    if (!points)
        return;
    for (POSITION pos = openings.GetHeadPosition(); pos;)
    {
        const CXMLItem* opening = openings.GetNext(pos);
        if (!opening)
            continue;
        double x = 0, y = 0;
        const CXMLItem* wall = nullptr;
        for (POSITION p = points->GetHeadPosition(); p && !wall;)
        {
            const CXMLItem* point = points->GetNext(p);
            if (!point)
                continue;
            if (point->GetAttribute(L"Id").CompareNoCase(opening->GetAttribute(L"Wall")) == 0)
            {
                wall = point;
                break;
            }
            // Only walls before the wanted one are added. After a wall of 300 along (1, 0) and one
            // of 200 along (0, 1), the third wall starts at (300, 200).
            const double length = COrnelUnit(point->GetLocalizedAttribute(L"Length")).GetDrawingValue();
            x += ReadLeadingDouble(point->GetAttribute(L"Vx").Str()) * length;
            y += ReadLeadingDouble(point->GetAttribute(L"Vy").Str()) * length;
        }
        if (!wall)
            continue; // the opening's wall is gone: nothing to draw it on
        CXMLItem* item = new CXMLItem;
        item->SetElementName(L"I");
        item->SetAttribute(L"Type", type.IsEmpty() ? opening->GetAttribute(L"Type") : type);
        item->SetAttribute(L"Left", opening->GetAttribute(L"Left"));
        item->SetAttribute(L"Width", opening->GetAttribute(L"Width"));
        item->SetAttribute(L"Vx", wall->GetAttribute(L"Vx"));
        item->SetAttribute(L"Vy", wall->GetAttribute(L"Vy"));
        item->SetAttribute(L"WallLength", wall->GetLocalizedAttribute(L"Length"));
        item->SetAttribute(L"WallPosX", FormatDrawingLength(x, 12));
        // The sign of y is turned here, so the start (300, 200) is written as (300, -200).
        // GetOpeningShape relies on this: it takes the position as it stands and subtracts the
        // "Vy" steps.
        item->SetAttribute(L"WallPosY", FormatDrawingLength(-y, 12));
        AddItemToList(item, &preview);
    }
}

// The width is read as a bare number and taken in drawing units, while the wall length is
// converted from its own unit. An opening wider than the wall gives a negative position.
CString CentredLeft(const CXMLItem& wall, const CString& widthText)
{
    const double length = COrnelUnit(wall.GetAttribute(L"Length")).GetDrawingValue();
    const double width = ReadLeadingDouble(widthText.Str());
    return COrnelUnit(length / 2 - width / 2, GetDrawingUnit()).Format();
}

void BuildDefaultRules(CXMLWizardBuffer& buffer, CXMLWizardFurniture& rules)
{
    // The child list is asked for only when there is a root; otherwise BuildDefaultRulesOf
    // receives null.
    CXMLDataList* manufacturers = rules.FindRoot() ? rules.GetRootChildList(L"Manufacturer", false) : nullptr;
    BuildDefaultRulesOf(buffer, manufacturers ? manufacturers->GetFirstItem() : nullptr);
}
