// CDummyCamera: the camera symbol the camera placing tool shows while the user clicks the
// position and then the target: a body, a lens and, once the target is known, two view lines.
// The placing tool creates it under the root of the current view's scene and drops it when done.
#pragma once

#include "entity/Entity.h"
#include "nodes/DrawnLines.h"

inline constexpr irr::scene::ESCENE_NODE_TYPE kDummyCameraType =
    static_cast<irr::scene::ESCENE_NODE_TYPE>(MAKE_IRR_ID('c', 'a', 'm', '_'));

class CDummyCamera : public CEntity
{
public:
    CDummyCamera(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
                 const irr::core::vector3df& position);

    // first: the camera's position (only the position is known); else the point it looks at.
    void SetPoint(const irr::core::vector3df& point, bool first);

    void render() override;
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return m_Box; }
    irr::scene::ESCENE_NODE_TYPE GetEntityType() const override { return kDummyCameraType; }

    // The symbol's lines in the node's coordinates, black.
    CDrawnLines GetLines() const;
    // Degrees about y the symbol is turned by (270 while only the position is known).
    float GetDrawnAngle() const { return m_bPositionOnly ? 270.0f : m_Rotation.Y; }
    const irr::core::vector3df& GetCameraPosition() const { return m_CameraPosition; }
    const irr::core::vector3df& GetViewDirection() const { return m_Direction; }
    bool IsPositionOnly() const { return m_bPositionOnly; }

private:
    irr::core::aabbox3d<irr::f32> m_Box{-1, -1, -1, 1, 1, 1};
    irr::core::vector3df m_CameraPosition;
    irr::core::vector3df m_Rotation;
    irr::core::vector3df m_Direction;
    double m_dDistance = 100.0;
    double m_dWidth = 70.0;
    bool m_bPositionOnly = true;
};
