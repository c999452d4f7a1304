/*
 * Builds a black line symbol for a camera placed in two steps and draws it. SetPoint stores the
 * position first and the target second; the second call measures its direction from the position
 * the first one left, so the order matters. GetLines works the symbol out from that state, and
 * render asks for it anew at each draw.
 */
#include "nodes/DummyCamera.h"

#include <cmath>

using irr::core::vector3df;

CDummyCamera::CDummyCamera(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                           const vector3df& position)
    : CEntity(parent, manager, position), m_CameraPosition(position)
{
    irr::video::SMaterial& material = getMaterial(0);
    material.Thickness = 1.5f;
    material.Lighting = false;
    material.FogEnable = false;
    material.Wireframe = false;
}

void CDummyCamera::SetPoint(const vector3df& point, bool first)
{
    if (first)
    {
        m_CameraPosition = point;
        m_bPositionOnly = true;
        return;
    }
    m_bPositionOnly = false;
    m_Direction = point - m_CameraPosition;
    m_Rotation = vector3df(0, static_cast<float>(m_Direction.getHorizontalAngle().Y), 0);
    m_dDistance = 100.0;
    m_dWidth = 70.0;
}

CDrawnLines CDummyCamera::GetLines() const
{
    const vector3df base = m_CameraPosition - vector3df(0, 160, 0);
    const double a = GetDrawnAngle() * irr::core::DEGTORAD64;
    const double c = std::cos(a), s = std::sin(a);
    // Turns a symbol point about y, then shifts it to base. At 270 degrees c is 0 and s is -1, so
    // (0, 5, 9) lands 9 along x, 5 up and 0 along z from base.
    auto at = [&](double x, double y, double z)
    {
        return base + vector3df(static_cast<float>(x * c - z * s), static_cast<float>(y),
                                static_cast<float>(x * s + z * c));
    };
    const irr::video::SColor black(0);
    CDrawnLines lines = {
        {at(-11, 5, -8), at(-11, 5, 8), black}, {at(-11, 5, -8), at(11, 5, -8), black},
        {at(11, 5, -8), at(11, 5, 8), black},   {at(11, 5, 8), at(-11, 5, 8), black},
        {at(0, 5, 9), at(-11, 5, 13), black},   {at(-11, 5, 13), at(11, 5, 13), black},
        {at(11, 5, 13), at(0, 5, 9), black},
    };
    if (!m_bPositionOnly)
    {
        // With distance 100 and width 70 the view lines end at x -35 and 35, z 130, before
        // turning.
        const double reach = m_dDistance + 30.0, half = m_dWidth / 2.0;
        lines.push_back({at(0, 0, 11), at(-half, 5, reach), black});
        lines.push_back({at(0, 0, 11), at(half, 5, reach), black});
    }
    return lines;
}

void CDummyCamera::render()
{
    irr::video::IVideoDriver* driver = SceneManager ? SceneManager->getVideoDriver() : nullptr;
    if (!driver)
        return;
    driver->setTransform(irr::video::ETS_WORLD, AbsoluteTransformation);
    driver->setMaterial(getMaterial(0));
    DrawLines(driver, GetLines());
}
