// CPartCarrier: a node that carries parts shown and hidden together (a unit's doors and their
// handles): the parts hang under it and its visibility is theirs. The doors' layer then sets one
// node a unit instead of each of its door tiles and handle nodes (some 13 a unit, far apart in
// memory).
//
// Hiding the carrier hides its parts without touching them: a part's own flag stays as it was.
// Whoever asks whether a part shows asks the chain, as the engine's own passes do (a hidden
// node's children are neither animated, registered nor met by a pick walking down from it):
// CBatchedGroupNode does not batch the parts of a hidden carrier, the pick walks
// (CLayeredHits, FirstHitOnNode) go down through visible nodes only, and a test asks
// isTrulyVisible.
//
// It draws nothing and sits where its parent does (no placement of its own). Its box is no box
// (NowhereBox): a pick never takes it, nor hides it to look behind it. A change of its
// visibility or of its children is told to the nearest watcher above it (ITileWatcher), and so
// is any change its parts tell it: it passes their tellings on, as a tile between them would.
#pragma once

#include "tiles/Tile.h"

class CPartCarrier : public irr::scene::ISceneNode, public ITileWatcher
{
public:
    CPartCarrier(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager);

    void render() override {}
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override;
    // Shown or hidden as it was, nothing is told.
    void setVisible(bool visible) override;
    void addChild(irr::scene::ISceneNode* child) override;
    bool removeChild(irr::scene::ISceneNode* child) override;
    void removeAll() override;
    void OnTileChanged() override;
};
