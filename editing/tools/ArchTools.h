// The tools of plan editing that the room's own commands run (IArchTools), in the application's
// view through the editing host.
#pragma once

#include "arch/Architecture.h"

class CEditingArchTools : public IArchTools
{
public:
    int SelectNode(irr::scene::ISceneNode*& node) override;
};

// The one instance the view gives the room.
IArchTools* GetEditingArchTools();
