/*
 * Makes the camera and light tools behind their base types; the caller owns each one it gets.
 */
#include "tools/EditingJigFactory.h"

#include "tools/ViewTools.h"

std::unique_ptr<CJigSelectView> CEditingJigFactory::CreateSelectView(CViewManager* viewManager)
{
    return std::make_unique<CJigSelectViewTool>(viewManager);
}

std::unique_ptr<CJigMoveLight> CEditingJigFactory::CreateMoveLight()
{
    return std::make_unique<CJigMoveLightTool>();
}
