/*
 * Works through a tree of Divide items in two separate walks. Registration reports level numbers
 * and control names to the browser. The layout goes from the top down, because a child's size may
 * be a percentage of its parent's, and places each child before going below it. It asks the
 * browser for its level count and minimum heights, so the levels must exist before their controls
 * can be placed. Without a browser the rectangles are still computed and stored on the items.
 */
#include "MediaLevelLayout.h"

#include "LibraryLog.h"
#include "library/LibraryDocuments.h"
#include "text/NumberText.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace
{
using CLevel = CXMLMediaLevel::CXMLLevel;

bool StacksChildren(const CXMLItem* divide)
{
    // Exactly "V": a lower-case "v" lays the children side by side.
    return divide->GetAttribute(L"D") == L"V";
}

void PlaceDivide(CXMLItem* divide, const RECT& rect, ILevelBrowser* browser)
{
    if (!browser)
        return;
    const CString level = divide->GetAttribute(L"Level");
    const CString control = divide->GetAttribute(L"Control");
    // An entry with both attributes is placed as a level; its "Control" matters only at
    // registration.
    if (!level.IsEmpty())
    {
        const int count = browser->GetLevelCount();
        // A browser that has made no levels has nothing to place, which is not logged as a fault
        // in the data.
        if (count == 0)
            return;
        const int index = ReadLeadingInt(level.Str());
        if (index < 0 || index >= count)
        {
            LogOnce(L"Browser layout: \"Level\" " + level + L" is not one of the " +
                    IntToString(count) + L" levels made; its place stays empty.");
            return;
        }
        browser->MoveLevelInto(index, rect);
    }
    else if (!control.IsEmpty())
        browser->PlaceListWidthWindow(control, rect);
}

void LayoutChildren(CXMLItem* parent, const RECT& area, ILevelBrowser* browser)
{
    CXMLDataList* list = parent->FindChildList(L"Divide");
    if (!list || list->IsEmpty())
        return;
    const bool stacked = StacksChildren(parent);
    const int extent = stacked ? area.bottom - area.top : area.right - area.left;
    const int cross = stacked ? area.right - area.left : area.bottom - area.top;
    const wchar_t* sizeName = stacked ? L"Y" : L"X";

    std::vector<CXMLItem*> siblings;
    for (POSITION pos = list->GetHeadPosition(); pos;)
        siblings.push_back(list->GetNext(pos));

    // First pass: fixed sizes and the number of equal shares.
    std::vector<int> sizes(siblings.size(), 0);
    int fixedSum = 0;
    int shares = 0;
    for (std::size_t i = 0; i < siblings.size(); ++i)
    {
        sizes[i] = EvaluateDivideSize(siblings[i]->GetAttribute(sizeName), extent);
        // The marker stays in sizes, so the second pass skips the entry as well, together with
        // everything below it.
        if (sizes[i] == kVoidDivide)
            continue;
        // A row too low for its control would let the control cover the row below it.
        const CString level = siblings[i]->GetAttribute(L"Level");
        // Only fixed rows are raised here; an equal share is still 0 at this point. With an extent
        // of 100, a row of 10 whose control needs 24 becomes 24, and one whose control needs 120
        // becomes 100.
        if (stacked && sizes[i] > 0 && browser && !level.IsEmpty())
        {
            const int index = ReadLeadingInt(level.Str());
            if (index >= 0 && index < browser->GetLevelCount())
                sizes[i] =
                    std::min(extent, std::max(sizes[i], browser->GetLevelMinimumHeight(index)));
        }
        if (sizes[i] == 0)
            ++shares;
        else
            fixedSum += sizes[i];
    }
    // The division drops the remainder. An extent of 300 with one fixed 100 followed by three
    // shares gives 200 / 3 = 66 each, and the last sibling ends up with 68.
    const int share = shares ? (extent - fixedSum) / shares : 0;

    // Second pass: rectangles in document order; the last sibling takes the rest.
    int position = stacked ? area.top : area.left;
    int runningSum = 0;
    for (std::size_t i = 0; i < siblings.size(); ++i)
    {
        if (sizes[i] == kVoidDivide)
            continue;
        const bool last = i + 1 == siblings.size();
        // The last sibling's own size is ignored, even a fixed one: rows of 50 and 50 in an extent
        // of 200 become 50 and 150.
        const int size = last ? extent - runningSum : (sizes[i] ? sizes[i] : share);
        runningSum += size;
        RECT rect;
        if (stacked)
            rect = {area.left, position, area.left + cross, position + size};
        else
            rect = {position, area.top, position + size, area.top + cross};
        // Items of another class store no result but are still placed and walked. Only the size
        // along the parent's direction is set as a computed value; the rectangle holds both.
        if (CLevel* level = dynamic_cast<CLevel*>(siblings[i]))
        {
            (stacked ? level->m_nComputedHeight : level->m_nComputedWidth) = size;
            level->m_rect = rect;
        }
        PlaceDivide(siblings[i], rect, browser);
        position += size;
        LayoutChildren(siblings[i], rect, browser);
    }
}

void RegisterBelow(CXMLItem* item, ILevelBrowser& browser)
{
    CXMLDataList* list = item->FindChildList(L"Divide");
    for (POSITION pos = list ? list->GetHeadPosition() : nullptr; pos;)
    {
        CXMLItem* divide = list->GetNext(pos);
        RegisterBelow(divide, browser);
        const CString level = divide->GetAttribute(L"Level");
        const CString control = divide->GetAttribute(L"Control");
        if (!level.IsEmpty() && !control.IsEmpty())
            browser.DescribeLevel(ReadLeadingInt(level.Str()), control, divide);
        else if (!control.IsEmpty())
            browser.DescribeExtraControl(control, divide);
    }
}
} // namespace

int EvaluateDivideSize(const CString& value, int extent)
{
    CString text = value;
    // Trailing blanks must go first, or "50% " would not be seen as a percentage.
    text.TrimRight();
    if (text.CompareNoCase(L"void") == 0)
        return kVoidDivide;
    if (text.IsEmpty())
        return 0;
    int size;
    // The cast cuts fractions: "25%" of 310 is 77.5 and gives 77. A plain "400" is held to 310 by
    // the return below.
    if (text.Right(1) == L"%")
        size = static_cast<int>(ReadLeadingDouble(text.Str()) * extent / 100.0);
    else
        size = ReadLeadingInt(text.Str());
    return size > extent ? extent : size;
}

void RegisterLevelDivides(CXMLItem* mediaLevel, ILevelBrowser& browser)
{
    if (mediaLevel)
        RegisterBelow(mediaLevel, browser);
}

void LayoutLevelDivides(CXMLDataList* divides, const RECT& rect, ILevelBrowser* browser)
{
    CXMLItem* top = divides ? divides->GetFirstItem() : nullptr;
    if (!top)
        return;
    // The top Divide gets the whole rectangle whatever its own "X" or "Y" says. It is not handed
    // to the browser itself; that happens only for the Divides below it.
    if (CLevel* level = dynamic_cast<CLevel*>(top))
    {
        level->m_rect = rect;
        level->m_nComputedWidth = rect.right - rect.left;
        level->m_nComputedHeight = rect.bottom - rect.top;
    }
    LayoutChildren(top, rect, browser);
}
