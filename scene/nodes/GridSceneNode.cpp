#include "nodes/GridSceneNode.h"

#include <algorithm>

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

CDrawnLines CGridSceneNode::GetLines(float minSpacing) const
{
    CDrawnLines lines;
    if (static_cast<float>(m_nStep) >= minSpacing)
        AddFamily(lines, m_nStep, m_LineColor);
    if (m_nMajorInterval != 0 && static_cast<float>(m_nMajorInterval * m_nStep) >= minSpacing)
        AddFamily(lines, m_nMajorInterval * m_nStep, m_MajorColor);
    return lines;
}

float CGridSceneNode::PixelsPerUnit(irr::video::IVideoDriver* driver) const
{
    irr::scene::ICameraSceneNode* camera = SceneManager->getActiveCamera();
    const irr::core::dimension2du size = driver->getCurrentRenderTargetSize();
    if (!camera || size.Width == 0)
        return 0.0f;
    irr::core::matrix4 toClip = camera->getProjectionMatrix();
    toClip *= camera->getViewMatrix();
    toClip *= AbsoluteTransformation;
    // The grid's own point under the camera's target, and one unit from it along x and z.
    irr::core::matrix4 toGrid;
    if (!AbsoluteTransformation.getInverse(toGrid))
        return 0.0f;
    vector3df middle = camera->getTarget();
    toGrid.transformVect(middle);
    middle.Y = -0.3f;
    auto onScreen = [&](const vector3df& p, irr::core::vector2df& out)
    {
        irr::f32 v[4] = {p.X, p.Y, p.Z, 1.0f};
        toClip.multiplyWith1x4Matrix(v);
        if (v[3] <= 0.0f)
            return false;
        out.set(v[0] / v[3] * static_cast<float>(size.Width) / 2.0f,
                v[1] / v[3] * static_cast<float>(size.Height) / 2.0f);
        return true;
    };
    irr::core::vector2df m, x, z;
    if (!onScreen(middle, m) || !onScreen(middle + vector3df(1, 0, 0), x) ||
        !onScreen(middle + vector3df(0, 0, 1), z))
        return 0.0f;
    return std::min(static_cast<float>(m.getDistanceFrom(x)),
                    static_cast<float>(m.getDistanceFrom(z)));
}

void CGridSceneNode::render()
{
    irr::video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver)
        return;
    driver->setTransform(irr::video::ETS_WORLD, AbsoluteTransformation);
    driver->setMaterial(getMaterial(0));
    const float pixels = PixelsPerUnit(driver);
    DrawLines(driver, GetLines(pixels > 0.0f ? kMinLineSpacing / pixels : 0.0f));
}
