#include "model/BlockLayer.h"

#include "archive/ArchiveFileSystem.h"
#include "blocks/DXFMeshFileLoader.h"
#include "blocks/MeshLayer.h"
#include "model/PlanarMapping.h"
#include "table/MaterialLayers.h"
#include "table/SteadyLibrary.h"
#include "Collections.h"
#include "xml/XMLItem.h"

#include <cmath>
#include <cstdlib>

bool LoadArchiveBlock(CDXFMeshFileLoader& loader, const CString& name)
{
    if (!CSteadyLibrary::IsActive())
        return loader.LoadXML(name, true);
    return loader.UseXML(CSteadyLibrary::BlockDocument(name), name);
}

bool ReadMaterialTransparency(const CString& text, double& value)
{
    const std::wstring& s = text.Str();
    if (s.empty())
        return false;
    wchar_t* end = nullptr;
    value = std::wcstod(s.c_str(), &end);
    if (end == s.c_str() || *end != 0 || !std::isfinite(value))
        return false;
    value = value < 0 ? 0 : value > 1 ? 1 : value;
    return true;
}

CMeshLayer* AddBlockLayer(irr::scene::ISceneManager* manager, irr::video::IVideoDriver* driver,
                          IUnitMaterials* materials, irr::scene::IMesh* mesh,
                          const CString& layer, const CXMLDataList* groups,
                          irr::scene::ISceneNode* parent, float resolution)
{
    if (!manager || !mesh)
        return nullptr;
    irr::scene::IMeshManipulator* manipulator = manager->getMeshManipulator();
    manipulator->recalculateNormals(mesh, false);
    MakePlanarMapping(mesh, resolution);

    SCommonMaterial material;
    const CXMLItem* group = FindLayerGroup(groups, layer);
    const CString materialName = group ? group->GetAttribute(L"Material") : CString();
    const bool found = ReadCommonMaterial(materials, materialName, material);
    double transparency = 0;
    const bool transparent = found && ReadMaterialTransparency(material.transparency, transparency);
    // Truncated, as the opacity was always stored.
    const auto alpha = transparent ? irr::u32((1 - transparency) * 255) : 0u;
    manipulator->setVertexColors(mesh, irr::video::SColor(alpha, 255, 255, 255));

    irr::scene::IMeshSceneNode* node = manager->addMeshSceneNode(mesh, parent);
    if (!node)
        return nullptr;
    auto* record = new CMeshLayer(layer, node);
    if (!found)
        return record;
    record->m_strMaterialName = materialName;
    record->m_nMaterialState = 1;
    if (driver && IsSafeTableName(material.texture))
        node->setMaterialTexture(
            0, LoadArchiveTexture(CString(L"Common/Material/High/") + material.texture, driver));
    if (!material.reflection.IsEmpty() && driver && IsSafeTableName(material.reflection))
    {
        node->setMaterialTexture(
            1, LoadArchiveTexture(CString(L"Common/Material/High/Reflection/") +
                                      material.reflection,
                                  driver));
        node->setMaterialType(irr::video::EMT_REFLECTION_2_LAYER);
        node->getMaterial(0).Shininess = 10.0f;
    }
    if (transparent)
    {
        node->getMaterial(0).MaterialType = irr::video::EMT_TRANSPARENT_REFLECTION_2_LAYER;
        node->getMaterial(0).Shininess = 10.0f;
    }
    node->setMaterialFlag(irr::video::EMF_LIGHTING, true);
    node->setMaterialFlag(irr::video::EMF_BILINEAR_FILTER, false);
    node->setMaterialFlag(irr::video::EMF_TRILINEAR_FILTER, true);
    node->setMaterialFlag(irr::video::EMF_ANISOTROPIC_FILTER, true);
    node->setMaterialFlag(irr::video::EMF_BACK_FACE_CULLING, false);
    node->setMaterialFlag(irr::video::EMF_GOURAUD_SHADING, true);
    return record;
}

SHandleLook ReadHandleLook(const CXMLDataList* groups, const CString& layer,
                           const CString& tabPath, IUnitMaterials* materials,
                           irr::video::IVideoDriver* driver)
{
    SHandleLook look;
    if (layer.IsEmpty() || !driver)
        return look;
    const CString image = GetLayerTexturePath(groups, layer, tabPath, materials);
    if (!image.IsEmpty())
        look.texture = LoadArchiveTexture(image, driver);
    const CXMLItem* group = FindLayerGroup(groups, layer);
    SCommonMaterial material;
    if (!group || !ReadCommonMaterial(materials, group->GetAttribute(L"Material"), material))
        return look;
    look.material = group->GetAttribute(L"Material");
    if (IsSafeTableName(material.reflection))
        look.reflection = LoadArchiveTexture(
            CString(L"Common/Material/High/Reflection/") + material.reflection, driver);
    return look;
}

void DressHandle(CMeshLayer& record, const SHandleLook& look, float plainShininess)
{
    irr::scene::ISceneNode* node = record.GetNode();
    if (!node)
        return;
    if (look.texture || look.reflection)
    {
        record.m_nMaterialState = 1;
        record.m_strMaterialName = look.material;
        for (irr::u32 i = 0; i < node->getMaterialCount(); ++i)
        {
            irr::video::SMaterial& material = node->getMaterial(i);
            if (look.texture)
                material.setTexture(0, look.texture);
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
    for (POSITION pos = layers.GetHeadPosition(); pos;)
        delete static_cast<CMeshLayer*>(layers.GetNext(pos));
    layers.RemoveAll();
}

void ShowMeshLayers(const CObList& layers, bool visible)
{
    for (POSITION pos = layers.GetHeadPosition(); pos;)
        if (irr::scene::ISceneNode* node = static_cast<CMeshLayer*>(layers.GetNext(pos))->GetNode())
            node->setVisible(visible);
}

bool MeshLayersHold(const CObList& layers, const irr::scene::ISceneNode* node)
{
    for (POSITION pos = layers.GetHeadPosition(); pos;)
        if (static_cast<CMeshLayer*>(layers.GetNext(pos))->GetNode() == node)
            return true;
    return false;
}
