// Lights: up to five named point lights of the 3D scene, made from light items "L", their
// brightness and place, the red mark of the light being edited and the lighting marker.
#include "view/ViewManager.h"

#include "engine/DriverContext.h"
#include "engine/TextureRecipes.h"

#include "text/NumberText.h"
#include "text/ValueText.h"
#include "units/OrnelUnit.h"
#include "view/Jig.h"

using irr::core::vector3df;

namespace
{
constexpr double kLightRadius = 1000.0;
constexpr int kMostLoadedLights = 6;

bool IsOn(const CString& flag)
{
    return EqualNoCase(flag.Str(), L"1");
}

double Length(const CXMLItem* item, const wchar_t* name)
{
    return COrnelUnit(item->GetAttribute(name)).GetDrawingValue();
}

CString LengthText(float value)
{
    return NumberToString(value) + GetDrawingUnitSymbol();
}
} // namespace

int CViewManager::FindLightSlot(const CString& name) const
{
    for (int i = 0; i < kLightSlots; ++i)
    {
        if (m_LightSlots[i].node && EqualNoCase(m_LightSlots[i].name.Str(), name.Str()))
            return i;
    }
    return -1;
}

void CViewManager::SetLight(float level, const CString& name, const vector3df& position,
                            double radius, const irr::video::SColorf& ambient,
                            const irr::video::SColorf& diffuse,
                            const irr::video::SColorf& specular, const vector3df& attenuation,
                            bool shadows)
{
    SetLightNode(level, name, position, radius, ambient, diffuse, specular, attenuation, shadows);
}

irr::scene::ILightSceneNode* CViewManager::SetLightNode(
    float level, const CString& name, const vector3df& position, double radius,
    const irr::video::SColorf& ambient, const irr::video::SColorf& diffuse,
    const irr::video::SColorf& specular, const vector3df& attenuation, bool shadows)
{
    if (!m_p3DSceneManager)
        return nullptr;
    const int slot = FindLightSlot(name);
    irr::scene::ILightSceneNode* light = nullptr;
    if (slot >= 0)
    {
        light = m_LightSlots[slot].node;
        light->setPosition(position);
    }
    else
    {
        light = m_p3DSceneManager->addLightSceneNode(
            nullptr, position, irr::video::SColorf(level, level, level),
            static_cast<float>(radius));
        m_CreatedLights.push_back(light);
    }
    irr::video::SLight& data = light->getLightData();
    data.AmbientColor = ambient;
    data.DiffuseColor = diffuse;
    data.SpecularColor = specular;
    data.Attenuation = attenuation;
    // Burning's Video lights a face several times more strongly than OpenGL does: its diffuse
    // term is three times the angle's cosine times (constant attenuation + 1), where OpenGL's is
    // the cosine over the attenuation. Scaled down by that gain, a face lit at an angle is
    // shaded alike on both drivers instead of lit past its texture's own colours.
    if (m_p3DDriver && m_p3DDriver->getDriverType() == irr::video::EDT_BURNINGSVIDEO)
    {
        const float constant = attenuation.X;
        const float gain = 3.0f * (constant + 1.0f) * (constant > 0.0f ? constant : 1.0f);
        data.DiffuseColor = irr::video::SColorf(diffuse.r / gain, diffuse.g / gain,
                                                diffuse.b / gain, diffuse.a);
    }
    light->enableCastShadow(shadows);
    if (slot >= 0)
        return light;
    // A new light takes the first free slot; past five it lights the scene without a name.
    for (tagLightSlot& free : m_LightSlots)
    {
        if (!free.node)
        {
            free.name = name;
            free.node = light;
            break;
        }
    }
    return light;
}

void CViewManager::RemoveCreatedLights()
{
    for (irr::scene::ILightSceneNode* light : m_CreatedLights)
        light->remove();
    m_CreatedLights.clear();
    for (tagLightSlot& slot : m_LightSlots)
        slot = tagLightSlot();
}

irr::scene::ILightSceneNode* CViewManager::ReadLightItem(CXMLItem* item)
{
    const irr::video::SColorf ambient = StringToColorf(item->GetAttribute(L"AmbientColor"));
    const irr::video::SColorf diffuse = StringToColorf(item->GetAttribute(L"DiffuseColor"));
    const irr::video::SColorf specular = StringToColorf(item->GetAttribute(L"SpecularColor"));
    const vector3df position(static_cast<float>(Length(item, L"PosX")),
                             static_cast<float>(Length(item, L"Elevation")),
                             static_cast<float>(Length(item, L"PosY")));
    const float level =
        static_cast<float>(ReadLeadingDouble(item->GetAttribute(L"Intensity").Str()));
    return SetLightNode(level, item->GetAttribute(L"Name"), position, kLightRadius, ambient,
                        diffuse, specular, StringToVector(item->GetAttribute(L"Attenuation")),
                        IsOn(item->GetAttribute(L"Shadows")));
}

void CViewManager::LoadLights(CXMLDataList* list)
{
    // A new list replaces the old lights altogether: nothing of an earlier project stays lit.
    RemoveCreatedLights();
    m_pLightList = list;
    if (!list)
        return;
    int used = 0;
    bool applied = false;
    for (POSITION pos = list->GetHeadPosition(); pos && used < kMostLoadedLights;)
    {
        CXMLItem* item = list->GetNext(pos);
        if (!item || !IsOn(item->GetAttribute(L"bUse")))
            continue;
        ++used;
        irr::scene::ILightSceneNode* light = ReadLightItem(item);
        if (FindLightSlot(item->GetAttribute(L"Name")) >= 0)
        {
            // One frame after the whole list, not one per light: the frames in between showed
            // lights half loaded, and each cost a full draw (four at every start and open).
            applied = SetLightFromItem(item) || applied;
        }
        else if (light)
        {
            // A light past the slots cannot be applied by name (that would make it again);
            // it still shines with the grey of its intensity.
            const float level =
                static_cast<float>(ReadLeadingDouble(item->GetAttribute(L"Intensity").Str()));
            light->getLightData().DiffuseColor = irr::video::SColorf(level, level, level, 1.0f);
        }
    }
    if (applied)
        Render();
}

void CViewManager::ApplyLight(CXMLItem* item)
{
    if (SetLightFromItem(item))
        Render();
}

bool CViewManager::SetLightFromItem(CXMLItem* item)
{
    if (!item)
        return false;
    const CString name = item->GetAttribute(L"Name");
    int slot = FindLightSlot(name);
    if (slot < 0)
    {
        ReadLightItem(item);
        slot = FindLightSlot(name);
        if (slot < 0)
            return false;
    }
    irr::scene::ILightSceneNode* light = m_LightSlots[slot].node;
    const float level =
        static_cast<float>(ReadLeadingDouble(item->GetAttribute(L"Intensity").Str()));
    light->getLightData().DiffuseColor = irr::video::SColorf(level, level, level, 1.0f);
    // A light switched off lights nothing, its ambient colour included: the same scene as the
    // project opened again, where a light that is off is not made at all.
    light->setVisible(IsOn(item->GetAttribute(L"bUse")));
    vector3df position = light->getPosition();
    position.Y = static_cast<float>(Length(item, L"Elevation"));
    light->setPosition(position);
    return true;
}

void CViewManager::SetLightDiffuse(int slot, float level)
{
    if (slot < 0 || slot >= kLightSlots || !m_LightSlots[slot].node)
        return;
    m_LightSlots[slot].node->getLightData().DiffuseColor =
        irr::video::SColorf(level, level, level, 1.0f);
}

void CViewManager::SetLightPosition(int slot, const vector3df& position)
{
    if (slot < 0 || slot >= kLightSlots || !m_LightSlots[slot].node)
        return;
    m_LightSlots[slot].node->setPosition(position);
    // The light's item follows, so the project saves the light where it shines.
    WriteLightItemPosition(m_LightSlots[slot].name, position, true);
}

void CViewManager::WriteLightItemPosition(const CString& name, const vector3df& position,
                                          bool height)
{
    CXMLItem* item = m_pLightList ? FindItemByAttribute(m_pLightList, L"Name", name) : nullptr;
    if (!item)
        return;
    item->SetAttribute(L"PosX", LengthText(position.X));
    item->SetAttribute(L"PosY", LengthText(position.Z));
    if (height)
        item->SetAttribute(L"Elevation", LengthText(position.Y));
}

void CViewManager::MoveLight(const CString& name)
{
    const int slot = name.IsEmpty() ? -1 : FindLightSlot(name);
    if (slot < 0 || !m_pJigFactory)
        return;
    irr::scene::ILightSceneNode* light = m_LightSlots[slot].node;
    const vector3df before = light->getPosition();
    EToolResult result = EToolResult::kNothing;
    {
        std::unique_ptr<CJigMoveLight> tool = m_pJigFactory->CreateMoveLight();
        if (!tool)
            return;
        tool->SetLight(this, light);
        result = tool->Run();
    }
    if (result == EToolResult::kAccepted)
    {
        WriteLightItemPosition(name, light->getPosition(), false);
    }
    else
    {
        light->setPosition(before);
    }
    Render();
}

void CViewManager::RemoveLightMark()
{
    if (m_pLightMark)
        m_pLightMark->remove();
    m_pLightMark = nullptr;
}

void CViewManager::MarkLight(const CString& name)
{
    if (name.IsEmpty())
    {
        RemoveLightMark();
        Render();
        return;
    }
    const int slot = FindLightSlot(name);
    const CDeviceSet set = GetModeDevice();
    if (slot < 0 || !set.scene)
        return;
    RemoveLightMark();
    m_pLightMark = set.scene->addBillboardSceneNode(
        set.scene->getRootSceneNode(), irr::core::dimension2df(10, 10),
        m_LightSlots[slot].node->getPosition(), -1, 0xFFFFFFFF, 0xFFFFFFFF);
    m_pLightMark->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    m_pLightMark->setMaterialTexture(
        0, GetDriverTexture(set.driver, "images/particlered.bmp", m_pStandInRecipes.get()));
    m_pLightMark->setMaterialType(m_DisplayMode == EViewMode::kPlan
                                      ? irr::video::EMT_SOLID
                                      : irr::video::EMT_TRANSPARENT_ADD_COLOR);
    Render();
}

void CViewManager::ShowLightingMarker(bool show)
{
    if (m_pLightingMarker)
    {
        m_pLightingMarker->setVisible(show);
        return;
    }
    if (!show || !m_p3DSceneManager)
        return;
    const vector3df position(static_cast<float>(-COrnelUnit(L"200cm").GetDrawingValue()),
                             static_cast<float>(COrnelUnit(L"220cm").GetDrawingValue()),
                             static_cast<float>(COrnelUnit(L"200cm").GetDrawingValue()));
    m_pLightingMarker = m_p3DSceneManager->addBillboardSceneNode(
        m_p3DSceneManager->getRootSceneNode(), irr::core::dimension2df(10, 10), position, -1,
        0xFFFFFFFF, 0xFFFFFFFF);
    m_pLightingMarker->setMaterialFlag(irr::video::EMF_LIGHTING, false);
    m_pLightingMarker->setMaterialType(irr::video::EMT_TRANSPARENT_ADD_COLOR);
    m_pLightingMarker->setMaterialTexture(
        0, GetDriverTexture(m_p3DDriver, "images/particlewhite.bmp", m_pStandInRecipes.get()));
}
