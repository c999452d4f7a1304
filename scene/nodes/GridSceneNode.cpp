#include "nodes/GridSceneNode.h"

using irr::core::vector3df;

CGridSceneNode::CGridSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                               int step, int size, irr::video::SColor lineColor,
                               int majorInterval, irr::video::SColor majorColor)
    : CEntity(parent, manager), m_nStep(step), m_nSize(size), m_LineColor(lineColor),
      m_MajorColor(majorColor), m_nMajorInterval(majorInterval)
{
    const float half = static_cast<float>(size / 2);
    m_Box = irr::core::aabbox3df(-half, -1, -half, half, 1, half);
    irr::video::SMaterial& material = getMaterial(0);
    material.Thickness = 1.0f;
    material.Lighting = false;
    material.BackfaceCulling = false;
    material.FogEnable = false;
    material.Wireframe = false;
    // Under everything else of the plan.
    SetRenderPass(irr::scene::ESNRP_SKY_BOX);
}

void CGridSceneNode::AddFamily(CDrawnLines& lines, int spacing, irr::video::SColor color) const
{
    // A step of 0 (or less) would never end; such a grid draws nothing of that family.
    if (spacing <= 0)
        return;
    const float s = static_cast<float>(m_nSize);
    const float y = -0.3f;
    for (int k = 0; static_cast<long long>(k) * spacing <= m_nSize; ++k)
    {
        const float x = -0.7f * s + static_cast<float>(k * spacing);
        lines.push_back({vector3df(x, y, -0.3f * s), vector3df(x, y, 0.7f * s), color});
    }
    for (int k = 0; static_cast<long long>(k) * spacing <= m_nSize; ++k)
    {
        const float z = -0.3f * s + static_cast<float>(k * spacing);
        lines.push_back({vector3df(-0.7f * s, y, z), vector3df(0.3f * s, y, z), color});
    }
}

vector3df CGridSceneNode::GetMiddle() const
{
    // The lines run from -0.7 to 0.3 times the size in x and from -0.3 to 0.7 in z.
    const float s = static_cast<float>(m_nSize);
    return vector3df(-0.2f * s, 0, 0.2f * s);
}

CDrawnLines CGridSceneNode::GetLines() const
{
    CDrawnLines lines;
    AddFamily(lines, m_nStep, m_LineColor);
    if (m_nMajorInterval != 0)
        AddFamily(lines, m_nMajorInterval * m_nStep, m_MajorColor);
    return lines;
}

void CGridSceneNode::render()
{
    irr::video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver)
        return;
    driver->setTransform(irr::video::ETS_WORLD, AbsoluteTransformation);
    driver->setMaterial(getMaterial(0));
    DrawLines(driver, GetLines());
}
