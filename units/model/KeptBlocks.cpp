/*
 * Parses block documents and builds their layer meshes, keeping both in a per-thread map under the
 * block's name so that repeated requests share one result. LoadKeptBlock puts the checked document
 * into the loader; KeptBlockMesh later finds the entry by the loader's name and shares meshes only
 * while the entry still holds that same document object. The load therefore comes first, and a
 * loader left with an older document gets meshes of its own. The map holds one reference to each
 * kept mesh, apart from the one handed to the caller.
 */
#include "model/KeptBlocks.h"

#include "archive/ArchiveXml.h"
#include "blocks/DXFMeshFileLoader.h"
#include "blocks/EngineRef.h"
#include "model/PlanarMapping.h"
#include "table/SteadyLibrary.h"
#include "xml/XMLFile.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace
{
// What makes two meshes of one block document alike.
struct SKeptMeshKey
{
    std::wstring layer;
    irr::core::vector3df size;
    bool twoSided;
    SBlockMeshFinish finish;

    // A field that changes the built mesh has to be listed here, or requests differing in it would
    // share one mesh. The tuple refers into the key, so it must not outlive it.
    auto Tied() const
    {
        return std::tie(layer, size.X, size.Y, size.Z, twoSided, finish.kind, finish.resolution,
                        finish.alpha);
    }
    bool operator<(const SKeptMeshKey& other) const { return Tied() < other.Tied(); }
};

struct SKeptMesh
{
    SKeptMeshKey key;
    CEngineRef<irr::scene::IMesh> mesh; // one reference, the keeping's
};

struct SKeptBlock
{
    std::string text; // the file's XML text as read, to tell a change
    bool encoded = false;
    std::shared_ptr<CXMLFileGenericNew> document;
    unsigned long checkedInStretch = 0;
    std::vector<SKeptMesh> meshes;
};

thread_local std::map<std::wstring, SKeptBlock> t_Blocks;

// The kept block of that name, its text checked against the file (once per steady stretch);
// null when the file cannot be read or parsed.
SKeptBlock* CheckedBlock(const CString& name)
{
    const unsigned long stretch = CSteadyLibrary::StretchNumber();
    auto kept = t_Blocks.find(name.Str());
    // Stretch number 0 never counts as a match, so the file is then read again. Within a stretch a
    // failed block returns null without another try.
    if (kept != t_Blocks.end() && stretch != 0 && kept->second.checkedInStretch == stretch)
        return kept->second.document ? &kept->second : nullptr;

    std::string text;
    bool encoded = false;
    const bool read = ReadArchiveXmlText(name, text, encoded, false);
    if (kept != t_Blocks.end() && read && kept->second.document && kept->second.text == text &&
        kept->second.encoded == encoded)
    {
        kept->second.checkedInStretch = stretch;
        return &kept->second;
    }
    // New or changed (or gone): parsed anew; the old meshes stay with the nodes that hold them.
    SKeptBlock block;
    block.checkedInStretch = stretch;
    if (read)
    {
        auto document = std::make_shared<CXMLFileGenericNew>();
        if (document->LoadFromArchiveText(text, name, encoded))
        {
            block.document = std::move(document);
            block.text = std::move(text);
            block.encoded = encoded;
        }
    }
    // Stored even without a document, so that the failure is remembered for the stretch. Map
    // entries keep their address when others are added, but a changed file replaces the contents
    // behind an earlier pointer.
    SKeptBlock& stored = t_Blocks.insert_or_assign(name.Str(), std::move(block)).first->second;
    return stored.document ? &stored : nullptr;
}

void Finish(irr::scene::ISceneManager* manager, irr::scene::IMesh* mesh,
            const SBlockMeshFinish& finish)
{
    irr::scene::IMeshManipulator* manipulator = manager->getMeshManipulator();
    // A handle returns before the colours are set, so finish.alpha has no effect on it.
    if (finish.kind == SBlockMeshFinish::kHandle)
    {
        manipulator->recalculateNormals(mesh, true);
        manipulator->makePlanarTextureMapping(mesh, finish.resolution);
        return;
    }
    manipulator->recalculateNormals(mesh, false);
    MakePlanarMapping(mesh, finish.resolution);
    manipulator->setVertexColors(mesh, irr::video::SColor(finish.alpha, 255, 255, 255));
}

irr::scene::IMesh* BuildMesh(irr::scene::ISceneManager* manager, CDXFMeshFileLoader& loader,
                             const CString& layer, const SBlockMeshFinish& finish)
{
    CEngineRef<irr::scene::IAnimatedMesh> animated(
        loader.CreateMeshFromXML(&loader.GetDocument(), layer));
    irr::scene::IMesh* mesh = animated ? animated->getMesh(0) : nullptr;
    if (!mesh)
        return nullptr;
    // The frame belongs to the animated mesh, which is released on return; without this reference
    // it would go too.
    mesh->grab();
    Finish(manager, mesh, finish);
    return mesh;
}

// Meshes no node holds any more (the keeping's is their only reference).
void DropUnheld(std::vector<SKeptMesh>& meshes)
{
    std::erase_if(meshes, [](const SKeptMesh& kept)
                  { return kept.mesh->getReferenceCount() <= 1; });
}
} // namespace

bool LoadKeptBlock(CDXFMeshFileLoader& loader, const CString& name)
{
    if (name.IsEmpty())
        return false;
    SKeptBlock* block = CheckedBlock(name);
    return loader.UseXML(block ? block->document : nullptr, name);
}

irr::scene::IMesh* KeptBlockMesh(irr::scene::ISceneManager* manager, CDXFMeshFileLoader& loader,
                                 const CString& layer, const SBlockMeshFinish& finish)
{
    if (!manager)
        return nullptr;
    auto kept = t_Blocks.find(loader.GetLoadedName().Str());
    if (kept == t_Blocks.end() || !kept->second.document ||
        kept->second.document.get() != &loader.GetDocument())
        return BuildMesh(manager, loader, layer, finish);

    SKeptMeshKey key{layer.Str(), loader.GetTargetSize(), loader.IsTwoSided(), finish};
    std::vector<SKeptMesh>& meshes = kept->second.meshes;
    // Keys are alike when neither sorts before the other, so sizes must agree exactly: widths of
    // 100 and 100.001 give two meshes.
    for (SKeptMesh& mesh : meshes)
        if (!(mesh.key < key) && !(key < mesh.key))
        {
            mesh.mesh->grab();
            return mesh.mesh.Get();
        }
    irr::scene::IMesh* mesh = BuildMesh(manager, loader, layer, finish);
    if (!mesh)
        return nullptr;
    // Done here because only this path makes the list grow. The new mesh then has two references,
    // the caller's and the list's; once the caller's side lets go, one is left and a later call
    // removes it.
    DropUnheld(meshes);
    mesh->grab();
    meshes.push_back({std::move(key), CEngineRef<irr::scene::IMesh>(mesh)});
    return mesh;
}

std::size_t KeptBlockCount()
{
    std::size_t count = 0;
    // Entries of files that could not be read or parsed have no document and are not counted.
    for (const auto& [name, block] : t_Blocks)
        count += block.document ? 1 : 0;
    return count;
}

std::size_t KeptBlockMeshCount()
{
    std::size_t count = 0;
    for (const auto& [name, block] : t_Blocks)
        count += block.meshes.size();
    return count;
}

void DropKeptBlocks()
{
    // A loader still holding a document finds no entry afterwards and gets unshared meshes until
    // LoadKeptBlock runs again.
    t_Blocks.clear();
}
