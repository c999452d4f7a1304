// The tools of plan editing that the room's own commands run (IArchTools), in the application's
// view through the editing host.
#pragma once

#include "arch/Architecture.h"

class CEditingArchTools : public IArchTools
{
public:
    EToolResult SelectNode(irr::scene::ISceneNode*& node) override;
    EToolResult SelectWall(bool pillarsAllowed, CWall*& wall) override;
    EToolResult SelectWall2D(CWall2D*& wall) override;
    EToolResult PlaceOpening(CWall* wall, tagOpeningStruct& record,
                             irr::core::vector3df& start) override;
    EToolResult PlaceOpening2D(CWall2D* wall, tagOpeningStruct& record, bool window,
                               EDoorSide& side, irr::core::vector3df& start) override;
};

// The one instance the view gives the room.
IArchTools* GetEditingArchTools();
