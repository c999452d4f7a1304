// The tools of plan editing that the view manager's camera and light commands run.
#pragma once

#include "view/Jig.h"

class CEditingJigFactory : public CJigFactory
{
public:
    std::unique_ptr<CJigSelectView> CreateSelectView(CViewManager* viewManager) override;
    std::unique_ptr<CJigMoveLight> CreateMoveLight() override;
};
