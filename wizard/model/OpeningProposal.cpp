#include "model/OpeningProposal.h"

#include "model/WizardBuffer.h"
#include "model/WizardValues.h"
#include "xml/XMLLists.h"

#include <algorithm>
#include <vector>

namespace
{
// Lengths closer than this are one (the steps' lengths compare within 0.005 of a unit).
constexpr double kProposalTolerance = 0.005;

double ProposalLength(const CXMLItem& item, const wchar_t* attribute)
{
    return COrnelUnit(item.GetAttribute(attribute)).GetDrawingValue();
}

bool OnProposalWall(const CXMLItem& item, const CString& wall)
{
    return item.GetAttribute(L"Wall").CompareNoCase(wall) == 0;
}

// The largest right end of the openings on the wall: those of the step before the opening, and
// with stored also the checked ones of the openings' page; -1 when there are none.
double LastEndOnWall(CXMLWizardBuffer& buffer, const CXMLDataList& openings, const CXMLItem& opening,
               const CString& wall, bool stored)
{
    double end = -1;
    for (POSITION pos = openings.GetHeadPosition(); pos;)
    {
        const CXMLItem* earlier = openings.GetNext(pos);
        if (earlier == &opening)
            break;
        if (earlier && OnProposalWall(*earlier, wall))
            end = std::max(end, ProposalLength(*earlier, L"Left") + ProposalLength(*earlier, L"Width"));
    }
    const CXMLDataList* openingItems =
        stored ? buffer.GetPageItems(EWizardBufferPage::kOpenings, false) : nullptr;
    for (POSITION pos = openingItems ? openingItems->GetHeadPosition() : nullptr; pos;)
    {
        const CXMLItem* item = openingItems->GetNext(pos);
        if (item && OnProposalWall(*item, wall) && item->GetAttribute(L"IsValid").CompareNoCase(L"1") == 0)
            end = std::max(end, ProposalLength(*item, L"Left") + ProposalLength(*item, L"Width"));
    }
    return end;
}

// The walls of the walls' page from the opening's wall on, it first, then those after it, then
// those before it.
std::vector<const CXMLItem*> ProposalWallsFrom(const CXMLDataList& walls, const CString& wall)
{
    std::vector<const CXMLItem*> all;
    for (POSITION pos = walls.GetHeadPosition(); pos;)
        if (const CXMLItem* item = walls.GetNext(pos))
            all.push_back(item);
    const auto own = std::find_if(all.begin(), all.end(), [&](const CXMLItem* w)
                                  { return w->GetAttribute(L"Id").CompareNoCase(wall) == 0; });
    if (own == all.end())
        return {};
    std::rotate(all.begin(), own, all.end());
    return all;
}

bool FitsOnWall(const CXMLItem& wall, double left, double width)
{
    return left + width <= ProposalLength(wall, L"Length") + kProposalTolerance;
}
} // namespace

bool ProposeOpeningPlace(CXMLWizardBuffer& buffer, const CXMLDataList& openings,
                         const CXMLItem& opening, const CString& defaultLeft,
                         const CString& widthText, SOpeningPlace& place)
{
    const CXMLDataList* wallItems = buffer.GetPageItems(EWizardBufferPage::kWalls, false);
    const CString wall = opening.GetAttribute(L"Wall");
    const std::vector<const CXMLItem*> walls =
        wallItems ? ProposalWallsFrom(*wallItems, wall) : std::vector<const CXMLItem*>();
    if (walls.empty())
        return false;
    const double width = COrnelUnit(widthText).GetDrawingValue();
    const double end = LastEndOnWall(buffer, openings, opening, wall, false);
    if (end <= COrnelUnit(defaultLeft).GetDrawingValue() + kProposalTolerance)
        return false;
    for (size_t i = 0; i < walls.size(); ++i)
    {
        const CString id = walls[i]->GetAttribute(L"Id");
        const double left = i == 0 ? end : std::max(0.0, LastEndOnWall(buffer, openings, opening, id, true));
        if (FitsOnWall(*walls[i], left, width))
        {
            place.wall = id;
            place.left = FormatDrawingLength(left, 12);
            return true;
        }
    }
    return false;
}
