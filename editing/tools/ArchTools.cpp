#include "tools/ArchTools.h"

#include "EditingHost.h"
#include "tools/PickTools.h"

int CEditingArchTools::SelectNode(irr::scene::ISceneNode*& node)
{
    node = nullptr;
    IEditingHost* host = GetEditingHost();
    CArchitecture* room = host ? host->GetArchitecture() : nullptr;
    CJigSelectNode tool;
    tool.m_pViewManager = host ? host->GetViewManager() : nullptr;
    if (room)
        tool.m_Candidates.AddTail(&room->m_Walls);
    const int result = tool.Run();
    node = tool.m_pPickedNode;
    return result;
}

IArchTools* GetEditingArchTools()
{
    static CEditingArchTools tools;
    return &tools;
}
