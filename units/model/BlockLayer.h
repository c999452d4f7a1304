// One layer of a mesh block (an appliance's or an accessory's) as a node of the scene, dressed
// with the common material its table's "G" group names for the layer.
#pragma once

#include "CString.h"
#include "archive/EngineHeaders.h"

class CDXFMeshFileLoader;
class CMeshLayer;
class CObList;
class CXMLDataList;
class IUnitMaterials;
class CTextureRecipes;

// The block document of the data archives of that name loaded into loader: the kept document
// (LoadKeptBlock, model/KeptBlocks.h), shared with every loader of the same block.
bool LoadArchiveBlock(CDXFMeshFileLoader& loader, const CString& name);

// "A_49", a material's transparency: a fraction from 0 to 1 (clamped); false for an empty text
// or one that is not a number.
bool ReadMaterialTransparency(const CString& text, double& value);

// False when the driver draws the transparent reflection material among the solid nodes
// but an alpha channel blend as transparent (after the solid nodes, farthest first), as the
// software renderer does; true for every other driver.
bool DrawsTransparentReflection(irr::video::IVideoDriver* driver);
// The picture (a name of the archives; empty for plain white) as a texture whose every pixel
// has the opacity (0–255) as its alpha, kept by the driver under its own name. recipes (may be
// null): the book of a stand-in driver, which keeps the picture to make it again.
irr::video::ITexture* TranslucentTexture(const CString& picture, irr::u32 opacity,
                                         irr::video::IVideoDriver* driver,
                                         CTextureRecipes* recipes);

// Adds a mesh node of the layer of the loader's block under parent and returns its record (the
// caller owns it); null when the layer has no faces or the node cannot be made. The mesh
// (KeptBlockMesh, shared with every node of the same block, layer, size and look) has flat
// normals, planar texture coordinates of the resolution and white vertices whose alpha is
// (1 − "A_49") × 255 (0 without "A_49"). When the layer's group ("Layer" without regard to case)
// names a material the library knows, the node takes its texture ("common/material/high/" +
// "A_41"), with "A_15" its reflection picture (two-layer reflection, shininess 10), with "A_49" the
// transparent reflection type (shininess 10) where the driver draws it as transparent, else
// its texture made translucent by the vertices' alpha (TranslucentTexture) blended by its
// alpha channel; then lit, trilinear and anisotropic, both faces drawn: a two-sided loader's
// mesh holds a reversed copy of each face, which then draws the back, each copy culled from
// behind; else the faces are not culled. Its textures are noted in recipes (may be null,
// engine/TextureRecipes.h).
CMeshLayer* AddBlockLayer(irr::scene::ISceneManager* manager, irr::video::IVideoDriver* driver,
                          CTextureRecipes* recipes, IUnitMaterials* materials,
                          CDXFMeshFileLoader& loader, const CString& layer,
                          const CXMLDataList* groups, irr::scene::ISceneNode* parent,
                          float resolution);

// The look of a handle's material layer: the layer's texture (GetLayerTexturePath with the
// table's folder) and, when the layer's group names a common material with a reflection
// picture ("A_15"), that picture ("common/material/high/reflection/" + "A_15").
struct SHandleLook
{
    irr::video::ITexture* texture = nullptr;
    irr::video::ITexture* reflection = nullptr;
    CString material; // the group's material name, when the library knows it
};
// The textures are made on driver, noted in recipes (may be null) as TranslucentTexture's.
SHandleLook ReadHandleLook(const CXMLDataList* groups, const CString& layer, const CString& tabPath,
                           IUnitMaterials* materials, irr::video::IVideoDriver* driver,
                           CTextureRecipes* recipes);
// Dresses a handle's node with a look (the record marked as having a material): in every
// material the texture in layer 0 (when it has one); with a reflection picture, that in layer
// 1, two-layer reflection and shininess 50; without one, solid, and plainShininess when it is
// not negative. Then lit, bilinear off, trilinear and anisotropic on, both faces drawn. A look
// with neither picture changes only those flags.
void DressHandle(CMeshLayer& record, const SHandleLook& look, float plainShininess);

// Lists of mesh layer records (CMeshLayer*, owned by the list's holder).
// Deletes every record (each takes its node out of the scene) and empties the list.
void DeleteMeshLayers(CObList& layers);
// Shows or hides the node of every record.
void ShowMeshLayers(const CObList& layers, bool visible);
// True when node is the node of one of the records.
bool MeshLayersHold(const CObList& layers, const irr::scene::ISceneNode* node);
