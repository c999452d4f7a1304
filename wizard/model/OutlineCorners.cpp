/*
 * Turns an outline text into corner lists by loading its profiles, passing them through a
 * COutlineView and reading back the outline the view holds at the end.
 */
#include "model/OutlineCorners.h"

#include "model/OutlineView.h"
#include "text/NumberText.h"
#include "xml/XMLLists.h"

bool GetOutlineCorners(const CString& text, CStringArray& coordinates, CStringArray& flags,
                       int& index)
{
    coordinates.RemoveAll();
    flags.RemoveAll();
    index = -1;
    CXMLWizardArch shapes;
    if (!shapes.LoadFromString(text))
        return false;
    shapes.RebuildProfiles();
    // The view is given a client size of 0 by 0 because only its corners are read, not its screen
    // coordinates.
    COutlineView view;
    CXMLDataList* profiles = shapes.GetProfiles();
    for (POSITION pos = profiles ? profiles->GetHeadPosition() : nullptr; pos;)
    {
        auto* profile = dynamic_cast<CXMLWizardArch::CItemProfile*>(profiles->GetNext(pos));
        if (profile)
            view.SetOutline(profile->m_Points, profile->m_ClosingPoints, false, 0, 0);
    }
    const CPolyWall& outline = view.m_Outline;
    for (int i = 0; i < outline.m_AxisPoints.GetSize(); ++i)
    {
        coordinates.Add(NumberToString(outline.m_AxisPoints[i].x));
        coordinates.Add(NumberToString(outline.m_AxisPoints[i].y));
        // A corner beyond the point records has no flag to read and counts as visible.
        const bool visible = i < outline.m_Points.GetSize() ? outline.m_Points[i].Visible : true;
        flags.Add(visible ? L"1" : L"0");
    }
    CArray<int, int> open;
    outline.GetOpenFlags(open);
    // The size test keeps n - 2 from going below 0.
    const int n = open.GetSize();
    if (n >= 2 && open[n - 1] && !open[n - 2])
        index = view.m_nWallNumber;
    return !coordinates.IsEmpty();
}
