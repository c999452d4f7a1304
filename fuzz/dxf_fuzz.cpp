// DXF files from arbitrary bytes, through both readers: the direct mesh reader and the
// conversion into a block document with the meshes and outlines built from it. Every read
// must end at the end of the input, and every triangle must name vertices of its buffer.
#include "blocks/DXFMeshFileLoader.h"
#include "blocks/DXFMeshReader.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace
{
irr::io::IFileSystem* FileSystem()
{
    static irr::IrrlichtDevice* device = []
    {
        irr::IrrlichtDevice* made = irr::createDevice(irr::video::EDT_NULL);
        made->getLogger()->setLogLevel(irr::ELL_NONE);
        return made;
    }();
    return device->getFileSystem();
}

void CheckMesh(irr::scene::IAnimatedMesh* animated)
{
    if (!animated)
        return;
    irr::scene::IMesh* mesh = animated->getMesh(0);
    for (irr::u32 b = 0; b < mesh->getMeshBufferCount(); ++b)
    {
        irr::scene::IMeshBuffer* buffer = mesh->getMeshBuffer(b);
        if (buffer->getVertexCount() > 65536 || buffer->getIndexCount() % 3 != 0)
            __builtin_trap();
        for (irr::u32 i = 0; i < buffer->getIndexCount(); ++i)
        {
            if (buffer->getIndices()[i] >= buffer->getVertexCount())
                __builtin_trap();
        }
    }
    animated->drop();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<char> bytes(data, data + size);
    irr::io::IFileSystem* files = FileSystem();
    irr::io::IReadFile* file = files->createMemoryReadFile(
        bytes.data(), static_cast<irr::s32>(bytes.size()), "fuzz.dxf", false);
    if (!file)
        return 0; // the engine makes no file of empty memory

    CDXFMeshReader reader(file, irr::core::vector3df(1, 1, 1));
    CheckMesh(reader.Read());

    file->seek(0);
    CDXFMeshFileLoader* loader =
        new CDXFMeshFileLoader(files, nullptr, irr::core::vector3df(80, 60, 85));
    if (loader->ConvertToXML(file, L"fuzz.dxf"))
    {
        const CStringArray& layers = loader->GetLayerNames();
        for (int k = 0; k < layers.GetSize(); ++k)
            CheckMesh(loader->CreateMeshFromXML(&loader->GetDocument(), layers[k]));
        CObList outlines;
        loader->GetPolylines(&outlines);
        for (POSITION pos = outlines.GetHeadPosition(); pos;)
            delete outlines.GetNext(pos);
    }
    loader->drop();
    file->drop();
    return 0;
}
