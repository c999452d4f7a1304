// The anchor a frame is measured against: the visible tiles of a scene drawn from one buffer per
// texture instead of one node each. The tiles are hidden and one mesh node holding their
// triangles, moved into the world, takes their place.
#pragma once

#include "tiles/Tile.h"

#include <map>
#include <vector>

namespace bench
{
// Every visible tile under node (a hidden node hides what is under it).
inline void CollectTiles(irr::scene::ISceneNode* node, std::vector<CTile*>& tiles)
{
    if (!node->isVisible())
        return;
    if (auto* tile = dynamic_cast<CTile*>(node))
        tiles.push_back(tile);
    for (irr::scene::ISceneNode* child : node->getChildren())
        CollectTiles(child, tiles);
}

// Hides the tiles and adds one mesh node drawing their triangles from one buffer per texture
// (each buffer within 16-bit indices). Their world transformations must be current.
inline void MergeTiles(irr::scene::ISceneManager* scene, const std::vector<CTile*>& tiles)
{
    irr::scene::SMesh* mesh = new irr::scene::SMesh;
    std::map<irr::video::ITexture*, irr::scene::SMeshBufferLightMap*> buffers;
    for (CTile* tile : tiles)
    {
        const irr::scene::SMeshBufferLightMap& source = tile->GetMeshBuffer();
        irr::video::ITexture* texture = source.Material.getTexture(0);
        irr::scene::SMeshBufferLightMap*& target = buffers[texture];
        if (!target || target->getVertexCount() + source.getVertexCount() > 65000)
        {
            target = new irr::scene::SMeshBufferLightMap;
            target->Material = source.Material;
            // Kept on the card as the tiles' own buffers are.
            target->setHardwareMappingHint(irr::scene::EHM_STATIC);
            mesh->addMeshBuffer(target);
            target->drop();
        }
        const irr::u16 base = static_cast<irr::u16>(target->getVertexCount());
        const irr::core::matrix4& world = tile->getAbsoluteTransformation();
        for (irr::u32 v = 0; v < source.getVertexCount(); ++v)
        {
            irr::video::S3DVertex2TCoords vertex = source.Vertices[v];
            world.transformVect(vertex.Pos);
            world.rotateVect(vertex.Normal);
            target->Vertices.push_back(vertex);
        }
        for (irr::u32 i = 0; i < source.getIndexCount(); ++i)
            target->Indices.push_back(static_cast<irr::u16>(base + source.Indices[i]));
        tile->setVisible(false);
    }
    for (irr::u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
        mesh->getMeshBuffer(b)->recalculateBoundingBox();
    mesh->recalculateBoundingBox();
    scene->addMeshSceneNode(mesh);
    mesh->drop();
}
} // namespace bench
