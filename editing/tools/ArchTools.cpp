/*
 * Runs the picking and placing tools for the room's commands. Each method fills a fresh tool with
 * the host's view and the walls or opening to work on, runs it to its end and copies what it holds
 * into the caller's references. That copy happens whatever the result, so a caller has to look at
 * the returned EToolResult before using it. Without a host the view and the walls are passed as
 * null.
 */
#include "tools/ArchTools.h"

#include "EditingHost.h"
#include "tools/OpeningTools.h"
#include "tools/PickTools.h"
#include "view/ViewManager.h"

EToolResult CEditingArchTools::SelectNode(irr::scene::ISceneNode*& node)
{
    node = nullptr;
    IEditingHost* host = GetEditingHost();
    CArchitecture* room = host ? host->GetArchitecture() : nullptr;
    CJigSelectNode tool;
    tool.m_pViewManager = host ? host->GetViewManager() : nullptr;
    // The candidates hold a pointer to the room's own wall list, not a copy, so the list must stay
    // in place while the tool runs.
    if (room)
        tool.m_Candidates.AddTail(&room->m_Walls);
    const EToolResult result = tool.RunShowingAtOnce();
    node = tool.m_pPickedNode;
    return result;
}

namespace
{
CViewManager* HostView()
{
    IEditingHost* host = GetEditingHost();
    return host ? host->GetViewManager() : nullptr;
}
CArchitecture* HostRoom()
{
    IEditingHost* host = GetEditingHost();
    return host ? host->GetArchitecture() : nullptr;
}
// The view drawn again once a picking tool has ended: its last frame still holds the line to
// the wall, the prompt and the highlight, which would stay behind the dialog that follows.
void ShowWithoutTool(CViewManager* view)
{
    if (view)
        view->Render();
}
} // namespace

EToolResult CEditingArchTools::SelectWall(bool pillarsAllowed, CWall*& wall)
{
    CJigSelectWall tool;
    tool.m_pViewManager = HostView();
    tool.m_pWalls = HostRoom() ? &HostRoom()->m_Walls : nullptr;
    tool.m_bPillarsAllowed = pillarsAllowed;
    const EToolResult result = tool.RunShowingAtOnce();
    wall = tool.m_pPickedWall;
    // Drawn only after the run has ended, so that the frame no longer holds what the tool added.
    ShowWithoutTool(tool.m_pViewManager);
    return result;
}

EToolResult CEditingArchTools::SelectWall2D(CWall2D*& wall)
{
    CJigSelectWall2D tool;
    tool.m_pViewManager = HostView();
    tool.m_pWalls = HostRoom() ? &HostRoom()->m_Walls2D : nullptr;
    const EToolResult result = tool.RunShowingAtOnce();
    wall = tool.m_pPickedWall;
    ShowWithoutTool(tool.m_pViewManager);
    return result;
}

EToolResult CEditingArchTools::PlaceOpening(CWall* wall, tagOpeningStruct& record,
                                            irr::core::vector3df& start)
{
    CJigArchDoorWindow tool;
    tool.m_pViewManager = HostView();
    tool.m_pWall = wall;
    // The tool works on the caller's record itself, so whatever it changes there stays after the
    // run.
    tool.m_pOpening = &record;
    const EToolResult result = tool.Run();
    start = tool.m_StartPoint;
    return result;
}

EToolResult CEditingArchTools::PlaceOpening2D(CWall2D* wall, tagOpeningStruct& record, bool window,
                                              EDoorSide& side, irr::core::vector3df& start)
{
    CJigArchDoorWindow2D tool;
    tool.m_pViewManager = HostView();
    tool.m_pWall = wall;
    tool.m_pOpening = &record;
    tool.m_bWindow = window;
    // The side goes both ways: the caller's value is the starting side, and the tool's final one
    // is written back below.
    tool.m_OpeningSide = side;
    const EToolResult result = tool.Run();
    start = tool.m_StartPoint;
    side = tool.m_OpeningSide;
    return result;
}

IArchTools* GetEditingArchTools()
{
    // Made at the first call and kept until the program ends; callers share it and must not delete
    // it.
    static CEditingArchTools tools;
    return &tools;
}
