// The mesh blocks of the data archives (handle, appliance and accessory blocks), kept for the
// thread's life: each block document is parsed once, and the mesh of each layer is built and
// finished once per size and finish, then shared by every node that shows it (a thousand doors
// with one handle hold one mesh).
//
// A kept block is checked against its file on every use (its text read again and compared; the
// blocks are a few kilobytes), so a block edited on disk while the program runs is parsed anew
// and the meshes of its old text are no longer handed out; within a steady stretch
// (CSteadyLibrary) the check is made once per block and stretch.
//
// Sharing: a kept mesh is finished before it is handed out and never changed after: what
// differs between units (textures, material flags, placement) lives on their nodes. A mesh no
// node holds any more leaves the keeping when a new mesh of its block is kept.
#pragma once

#include "CString.h"
#include "archive/EngineHeaders.h"

#include <cstddef>

class CDXFMeshFileLoader;

// How a layer's mesh is finished once built from its faces.
struct SBlockMeshFinish
{
    enum EKind
    {
        // A handle: smooth normals, the engine's planar mapping of that resolution.
        kHandle,
        // A dressed layer (appliances, accessories): flat normals, our planar mapping
        // (MakePlanarMapping) of that resolution, white vertices of that alpha.
        kDressedLayer
    };
    EKind kind = kDressedLayer;
    float resolution = 0;
    irr::u32 alpha = 0;
};

// The block document of the data archives of that name (read as LoadArchiveXML reads it) put
// into loader as its shared document. False, the loader's document left empty, when the file
// cannot be read.
bool LoadKeptBlock(CDXFMeshFileLoader& loader, const CString& name);

// The mesh of one layer of the block in loader, built at the loader's target size and
// sidedness (CreateMeshFromXML) and finished: kept and shared when the loader's document came
// from LoadKeptBlock, else a mesh of its own. Null when the layer has no faces. The returned
// pointer should be dropped.
irr::scene::IMesh* KeptBlockMesh(irr::scene::ISceneManager* manager, CDXFMeshFileLoader& loader,
                                 const CString& layer, const SBlockMeshFinish& finish);

// What is kept now (tests): blocks and meshes.
std::size_t KeptBlockCount();
std::size_t KeptBlockMeshCount();
// Forgets every kept block and mesh (the nodes keep the meshes they hold).
void DropKeptBlocks();
