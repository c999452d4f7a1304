#include "nodes/GridSceneNode.h"

#include <algorithm>
#include <cmath>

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

void CGridSceneNode::AddFamily(CDrawnLines& lines, int spacing, irr::video::SColor color,
                               const irr::core::rectf& area) const
{
    // A step of 0 (or less) would never end; such a grid draws nothing of that family.
    if (spacing <= 0)
        return;
    const float s = static_cast<float>(m_nSize);
    const float y = -0.3f;
    // The lines stand where the square's own lines do, one spacing apart from its first line,
    // on either side of it as far as the area reaches.
    const double step = static_cast<double>(spacing);
    auto range = [&](float from, float low, float high, long long& first, long long& last)
    {
        first = static_cast<long long>(std::ceil((low - from) / step - 1e-6));
        last = static_cast<long long>(std::floor((high - from) / step + 1e-6));
    };
    long long firstX = 0, lastX = 0, firstZ = 0, lastZ = 0;
    range(-0.7f * s, area.UpperLeftCorner.X, area.LowerRightCorner.X, firstX, lastX);
    range(-0.3f * s, area.UpperLeftCorner.Y, area.LowerRightCorner.Y, firstZ, lastZ);
    // However far the frame reaches, no family draws more than this many lines each way.
    const long long kMostLines = 20000;
    if (lastX - firstX > kMostLines || lastZ - firstZ > kMostLines)
        return;
    for (long long k = firstX; k <= lastX; ++k)
    {
        const float x = static_cast<float>(-0.7 * s + static_cast<double>(k) * step);
        lines.push_back({vector3df(x, y, area.UpperLeftCorner.Y),
                         vector3df(x, y, area.LowerRightCorner.Y), color});
    }
    for (long long k = firstZ; k <= lastZ; ++k)
    {
        const float z = static_cast<float>(-0.3 * s + static_cast<double>(k) * step);
        lines.push_back({vector3df(area.UpperLeftCorner.X, y, z),
                         vector3df(area.LowerRightCorner.X, y, z), color});
    }
}

vector3df CGridSceneNode::GetMiddle() const
{
    // The lines run from -0.7 to 0.3 times the size in x and from -0.3 to 0.7 in z.
    const float s = static_cast<float>(m_nSize);
    return vector3df(-0.2f * s, 0, 0.2f * s);
}

CDrawnLines CGridSceneNode::GetLines(float minSpacing, const irr::core::rectf* shown) const
{
    const float s = static_cast<float>(m_nSize);
    irr::core::rectf area(-0.7f * s, -0.3f * s, 0.3f * s, 0.7f * s);
    if (shown)
    {
        area.addInternalPoint(shown->UpperLeftCorner);
        area.addInternalPoint(shown->LowerRightCorner);
    }
    CDrawnLines lines;
    if (static_cast<float>(m_nStep) >= minSpacing)
        AddFamily(lines, m_nStep, m_LineColor, area);
    if (m_nMajorInterval != 0 && static_cast<float>(m_nMajorInterval * m_nStep) >= minSpacing)
        AddFamily(lines, m_nMajorInterval * m_nStep, m_MajorColor, area);
    return lines;
}

bool CGridSceneNode::ShownArea(irr::core::rectf& area) const
{
    irr::scene::ICameraSceneNode* camera = SceneManager->getActiveCamera();
    if (!camera)
        return false;
    irr::core::matrix4 toClip = camera->getProjectionMatrix();
    toClip *= camera->getViewMatrix();
    toClip *= AbsoluteTransformation;
    irr::core::matrix4 fromClip;
    if (!toClip.getInverse(fromClip))
        return false;
    bool any = false;
    for (const float cx : {-1.0f, 1.0f})
        for (const float cy : {-1.0f, 1.0f})
        {
            // Two points of the corner's ray, at the near and the far depth.
            vector3df ends[2];
            for (int d = 0; d < 2; ++d)
            {
                irr::f32 v[4] = {cx, cy, static_cast<float>(d), 1.0f};
                fromClip.multiplyWith1x4Matrix(v);
                if (std::fabs(v[3]) < 1e-12f)
                    return false;
                ends[d].set(v[0] / v[3], v[1] / v[3], v[2] / v[3]);
            }
            const float rise = ends[1].Y - ends[0].Y;
            if (std::fabs(rise) < 1e-6f)
                return false;
            const float t = (-0.3f - ends[0].Y) / rise;
            const vector3df hit = ends[0] + (ends[1] - ends[0]) * t;
            const irr::core::vector2df point(hit.X, hit.Z);
            if (!any)
                area = irr::core::rectf(point, point);
            else
                area.addInternalPoint(point);
            any = true;
        }
    return any;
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
    // Only where the spacing is known to keep the families apart does the grid reach past its
    // square to the frame's edges: the least spacing then bounds the lines to the frame's
    // size.
    irr::core::rectf shown;
    const bool reach = pixels > 0.0f && ShownArea(shown);
    DrawLines(driver, GetLines(pixels > 0.0f ? kMinLineSpacing / pixels : 0.0f,
                               reach ? &shown : nullptr));
}
