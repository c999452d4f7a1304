/*
 * Gathers child nodes under one visibility switch and reports changes to the nearest watcher
 * above. Each report goes out after the engine's own call, so the watcher finds the new state in
 * place.
 */
#include "tiles/PartCarrier.h"

#include "nodes/NowhereBox.h"

CPartCarrier::CPartCarrier(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager)
    : irr::scene::ISceneNode(parent, manager)
{
    // The box says nothing of where the parts lie, so it must not decide culling.
    setAutomaticCulling(irr::scene::EAC_OFF);
}

const irr::core::aabbox3d<irr::f32>& CPartCarrier::getBoundingBox() const
{
    return NowhereBox();
}

void CPartCarrier::setVisible(bool visible)
{
    if (visible == IsVisible)
        return;
    irr::scene::ISceneNode::setVisible(visible);
    TellTileWatcher(this);
}

void CPartCarrier::addChild(irr::scene::ISceneNode* child)
{
    irr::scene::ISceneNode::addChild(child);
    TellTileWatcher(this);
}

bool CPartCarrier::removeChild(irr::scene::ISceneNode* child)
{
    const bool removed = irr::scene::ISceneNode::removeChild(child);
    if (removed)
        TellTileWatcher(this);
    return removed;
}

void CPartCarrier::removeAll()
{
    irr::scene::ISceneNode::removeAll();
    TellTileWatcher(this);
}

void CPartCarrier::OnTileChanged()
{
    TellTileWatcher(this);
}
