/*
 * Builds the scene nodes of a block's layers and sets their materials from the common material
 * tables. Building a layer reads its material first, because the opacity is part of the mesh asked
 * for, then makes the node and record, and last settles textures and material type, where glass
 * depends on what the driver can blend. Handles are dressed in two steps: a look is read once from
 * the tables, then applied to a record's node. The list functions at the end cast every entry to
 * CMeshLayer unchecked, so a list may hold nothing else.
 */
#include "model/BlockLayer.h"

#include "Collections.h"
#include "archive/ArchiveFileSystem.h"
#include "engine/TextureRecipes.h"
#include "blocks/DXFMeshFileLoader.h"
#include "blocks/EngineRef.h"
#include "blocks/MeshLayer.h"
#include "model/DoorTexture.h"
#include "model/KeptBlocks.h"
#include "table/MaterialLayers.h"
#include "tiles/WatchedMeshNode.h"
#include "xml/XMLItem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

bool LoadArchiveBlock(CDXFMeshFileLoader& loader, const CString& name)
{
    return LoadKeptBlock(loader, name);
}

// On failure value may already hold what was parsed ("12x" leaves 12 in it), so callers must go by
// the result.
bool ReadMaterialTransparency(const CString& text, double& value)
{
    const std::wstring& s = text.Str();
    if (s.empty())
        return false;
    wchar_t* end = nullptr;
    value = std::wcstod(s.c_str(), &end);
    // The whole text has to be one number: trailing characters, even a space, refuse it. wcstod
    // also reads "inf" and "nan" and turns an overflow into infinity, which the finite check
    // refuses.
    if (end == s.c_str() || *end != 0 || !std::isfinite(value))
        return false;
    // Keeps (1 - value) * 255 within a byte for AddBlockLayer: 1.7 becomes 1 and -0.2 becomes 0.
    value = value < 0 ? 0 : value > 1 ? 1 : value;
    return true;
}

bool DrawsTransparentReflection(irr::video::IVideoDriver* driver)
{
    // A renderer that is not transparent is drawn among the solid nodes, in the order of
    // their textures' addresses, and hides what lies behind it in one run and not in the
    // next (the software renderer draws the transparent reflection as a solid texture while
    // its alpha channel blend is transparent). A driver that draws neither as transparent
    // (the null driver) keeps the reflection.
    if (!driver)
        return true;
    const irr::video::IMaterialRenderer* reflection =
        driver->getMaterialRenderer(irr::video::EMT_TRANSPARENT_REFLECTION_2_LAYER);
    const irr::video::IMaterialRenderer* alpha =
        driver->getMaterialRenderer(irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL);
    // A missing renderer also keeps the reflection, so false needs both renderers present.
    return !reflection || reflection->isTransparent() || !alpha || !alpha->isTransparent();
}

irr::video::ITexture* TranslucentTexture(const CString& picture, irr::u32 opacity,
                                         irr::video::IVideoDriver* driver, CTextureRecipes* recipes)
{
    if (!driver)
        return nullptr;
    // Clamped before the name is made, so that 300 and 255 share one texture; unclamped, the shift
    // below would cut 300 down to an alpha of 44.
    opacity = std::min<irr::u32>(opacity, 255);
    // The opacity is part of the key, so one picture used at two opacities gives two textures. An
    // empty picture gets a key too, and the white texture is found again by it.
    const std::string name = "translucent|" + std::to_string(opacity) + "|" + ToUtf8(picture.Str());
    if (irr::video::ITexture* kept = driver->findTexture(name.c_str()))
        return kept;
    // A picture that fails to load falls through to the white one just as an empty name does.
    irr::video::IImage* image = picture.IsEmpty() ? nullptr : LoadArchiveImage(picture, driver);
    if (!image)
    {
        // Without a picture the glass is white, as the vertices are.
        image = driver->createImage(irr::video::ECF_A8R8G8B8, {1, 1});
        if (!image)
            return nullptr;
        image->fill(irr::video::SColor(255, 255, 255, 255));
    }
    // The loop below relies on 32-bit pixels with alpha in the top byte and on rows that follow
    // each other without padding.
    auto* pixels = static_cast<std::uint32_t*>(image->lock());
    const std::size_t count =
        std::size_t(image->getDimension().Width) * image->getDimension().Height;
    // The picture's own alpha is replaced, not scaled: with opacity 127, 0xff336699 becomes
    // 0x7f336699.
    for (std::size_t i = 0; i < count; ++i)
        pixels[i] = (pixels[i] & 0x00ffffffu) | (opacity << 24);
    image->unlock();
    irr::video::ITexture* texture = AddDriverTexture(driver, name.c_str(), image, recipes);
    // Gives up this function's reference to the image, whether it was loaded or made here.
    image->drop();
    return texture;
}

CMeshLayer* AddBlockLayer(irr::scene::ISceneManager* manager, irr::video::IVideoDriver* driver,
                          CTextureRecipes* recipes, IUnitMaterials* materials,
                          CDXFMeshFileLoader& loader, const CString& layer,
                          const CXMLDataList* groups, irr::scene::ISceneNode* parent,
                          float resolution)
{
    if (!manager)
        return nullptr;
    SCommonMaterial material;
    const CXMLItem* group = FindLayerGroup(groups, layer);
    const CString materialName = group ? group->GetAttribute(L"Material") : CString();
    const bool found = ReadCommonMaterial(materials, materialName, material);
    double transparency = 0;
    // A readable 0 counts as transparent: the layer then gets alpha 255 and a transparent material
    // type, unlike a layer with no value.
    const bool transparent = found && ReadMaterialTransparency(material.transparency, transparency);
    // Truncated, as the opacity was always stored.
    const auto alpha = transparent ? irr::u32((1 - transparency) * 255) : 0u;
    const SBlockMeshFinish finish{SBlockMeshFinish::kDressedLayer, resolution, alpha};
    CEngineRef<irr::scene::IMesh> mesh(KeptBlockMesh(manager, loader, layer, finish));
    if (!mesh)
        return nullptr;
    const bool twoSided = loader.IsTwoSided();

    irr::scene::IMeshSceneNode* node = AddWatchedMeshNode(manager, mesh.Get(), parent);
    if (!node)
        return nullptr;
    auto* record = new CMeshLayer(layer, node);
    // Without a known material the node goes back as it was made: the lighting, filter and culling
    // flags at the end are not set on it either.
    if (!found)
        return record;
    record->m_strMaterialName = materialName;
    // Marked even when neither picture can be set below.
    record->m_nMaterialState = 1;
    // The name comes from a table and becomes part of a path, so a refused one leaves texture
    // layer 0 alone.
    if (driver && IsSafeTableName(material.texture))
        node->setMaterialTexture(
            0, LoadArchiveTexture(CString(L"Common/Material/High/") + material.texture, driver,
                                  recipes));
    if (!material.reflection.IsEmpty() && driver && IsSafeTableName(material.reflection))
    {
        node->setMaterialTexture(
            1,
            LoadArchiveTexture(CString(L"Common/Material/High/Reflection/") + material.reflection,
                               driver, recipes));
        node->setMaterialType(irr::video::EMT_REFLECTION_2_LAYER);
        // getMaterial(0) reaches the first material only, while the setMaterial calls reach every
        // material of the node.
        node->getMaterial(0).Shininess = 10.0f;
    }
    // Comes after the reflection step because it overrides the type set there; the reflection
    // picture, if any, stays in layer 1. A null driver also takes this branch, so the other one
    // can count on a driver.
    if (transparent && DrawsTransparentReflection(driver))
    {
        node->getMaterial(0).MaterialType = irr::video::EMT_TRANSPARENT_REFLECTION_2_LAYER;
        node->getMaterial(0).Shininess = 10.0f;
    }
    else if (transparent)
    {
        // The software renderer blends by the texture's alpha only: the picture with the
        // material's opacity as its alpha, drawn after the solid nodes.
        irr::video::SMaterial& glass = node->getMaterial(0);
        // Replaces the opaque picture set earlier. A refused texture name becomes an empty one,
        // which gives plain white glass.
        glass.setTexture(
            0, TranslucentTexture(IsSafeTableName(material.texture)
                                      ? CString(L"Common/Material/High/") + material.texture
                                      : CString(),
                                  alpha, driver, recipes));
        // This type blends by the first layer alone, so a reflection picture set above is taken
        // off.
        glass.setTexture(1, nullptr);
        glass.MaterialType = irr::video::EMT_TRANSPARENT_ALPHA_CHANNEL;
        glass.MaterialTypeParam = 0.0f;
        glass.Shininess = 10.0f;
    }
    node->setMaterialFlag(irr::video::EMF_LIGHTING, true);
    node->setMaterialFlag(irr::video::EMF_BILINEAR_FILTER, false);
    node->setMaterialFlag(irr::video::EMF_TRILINEAR_FILTER, true);
    node->setMaterialFlag(irr::video::EMF_ANISOTROPIC_FILTER, true);
    // Both faces show. A two-sided mesh carries each face twice, the copy reversed, in the
    // same place: drawn without culling the two copies fight over the same pixels, and the
    // copy whose normal looks away wins in streaks and whole triangles (dark). Culled, each
    // side shows the copy that faces it.
    node->setMaterialFlag(irr::video::EMF_BACK_FACE_CULLING, twoSided);
    node->setMaterialFlag(irr::video::EMF_GOURAUD_SHADING, true);
    return record;
}

SHandleLook ReadHandleLook(const CXMLDataList* groups, const CString& layer, const CString& tabPath,
                           IUnitMaterials* materials, irr::video::IVideoDriver* driver,
                           CTextureRecipes* recipes)
{
    SHandleLook look;
    if (layer.IsEmpty() || !driver)
        return look;
    const CString image = GetLayerTexturePath(groups, layer, tabPath, materials);
    if (!image.IsEmpty())
        look.texture = LoadArchiveTexture(image, driver, recipes);
    const CXMLItem* group = FindLayerGroup(groups, layer);
    SCommonMaterial material;
    // The texture found above is still returned when the material is unknown; only the reflection
    // and the material name stay empty.
    if (!group || !ReadCommonMaterial(materials, group->GetAttribute(L"Material"), material))
        return look;
    look.material = group->GetAttribute(L"Material");
    if (IsSafeTableName(material.reflection))
        look.reflection = LoadArchiveTexture(
            CString(L"Common/Material/High/Reflection/") + material.reflection, driver, recipes);
    return look;
}

void DressHandle(CMeshLayer& record, const SHandleLook& look, float plainShininess)
{
    irr::scene::ISceneNode* node = record.GetNode();
    if (!node)
        return;
    // With neither picture the record stays unmarked and the node keeps its textures, type and
    // shininess.
    if (look.texture || look.reflection)
    {
        record.m_nMaterialState = 1;
        record.m_strMaterialName = look.material;
        for (irr::u32 i = 0; i < node->getMaterialCount(); ++i)
        {
            irr::video::SMaterial& material = node->getMaterial(i);
            if (look.texture)
                material.setTexture(0, look.texture);
            // Set even when null: a node dressed before with a reflection loses it, in step with
            // the solid type chosen next.
            material.setTexture(1, look.reflection);
            material.MaterialType =
                look.reflection ? irr::video::EMT_REFLECTION_2_LAYER : irr::video::EMT_SOLID;
            if (look.reflection)
                material.Shininess = 50.0f;
            else if (plainShininess >= 0)
                material.Shininess = plainShininess;
        }
    }
    node->setMaterialFlag(irr::video::EMF_LIGHTING, true);
    node->setMaterialFlag(irr::video::EMF_BILINEAR_FILTER, false);
    node->setMaterialFlag(irr::video::EMF_TRILINEAR_FILTER, true);
    node->setMaterialFlag(irr::video::EMF_ANISOTROPIC_FILTER, true);
    node->setMaterialFlag(irr::video::EMF_BACK_FACE_CULLING, false);
}

void DeleteMeshLayers(CObList& layers)
{
    // GetNext moves pos on before the record is deleted. Until RemoveAll the list still holds the
    // deleted pointers, so nothing may read it in between.
    for (POSITION pos = layers.GetHeadPosition(); pos;)
        delete static_cast<CMeshLayer*>(layers.GetNext(pos));
    // CObList does not own its objects: this drops the entries only, which is why the loop deletes
    // the records first.
    layers.RemoveAll();
}

void ShowMeshLayers(const CObList& layers, bool visible)
{
    // Records whose node is null are passed over.
    for (POSITION pos = layers.GetHeadPosition(); pos;)
        if (irr::scene::ISceneNode* node = static_cast<CMeshLayer*>(layers.GetNext(pos))->GetNode())
            node->setVisible(visible);
}

bool MeshLayersHold(const CObList& layers, const irr::scene::ISceneNode* node)
{
    // Compares pointers only, so a null node matches a record that has none.
    for (POSITION pos = layers.GetHeadPosition(); pos;)
        if (static_cast<CMeshLayer*>(layers.GetNext(pos))->GetNode() == node)
            return true;
    return false;
}
