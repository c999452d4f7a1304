// CGridSceneNode: the plan grid of the 2D scene. Lines at height -0.3 cover x from -0.7·size to
// 0.3·size and z from -0.3·size to 0.7·size, every step apart, with every n-th line drawn again
// in the major colour; where the frame shows more of the plane than that square, the lines go
// on over all of it in the same places (a room wider than the square has grid all over). Made by CViewManager::CreateGrid, which keeps one reference. A family of
// lines that would fall closer together on the screen than kMinLineSpacing pixels is left out of
// the frame: lines a pixel or two apart alias into a checker of pale squares at far zooms.
#pragma once

#include "entity/Entity.h"
#include "nodes/DrawnLines.h"

class CGridSceneNode : public CEntity
{
public:
    CGridSceneNode(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager, int step,
                   int size, irr::video::SColor lineColor, int majorInterval,
                   irr::video::SColor majorColor);

    void render() override;
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override { return m_Box; }
    irr::scene::ESCENE_NODE_TYPE GetEntityType() const override
    {
        return static_cast<irr::scene::ESCENE_NODE_TYPE>(0);
    }

    static constexpr float kMinLineSpacing = 4.0f;

    // The lines of one frame: every line first, then the major lines over them; a family whose
    // spacing is less than minSpacing (drawing units) is left out. shown, when given, is the
    // part of the plane the frame shows in the node's coordinates (x as its X, z as its Y):
    // the lines cover it as well as the square.
    CDrawnLines GetLines(float minSpacing = 0.0f, const irr::core::rectf* shown = nullptr) const;
    // The middle of the square the lines cover, in the node's own coordinates: the node stands
    // at this much off the middle, not at it.
    irr::core::vector3df GetMiddle() const;

private:
    // How many pixels one drawing unit of the grid's plane spans in the frame being drawn,
    // measured at the camera's target; 0 when it cannot be told.
    float PixelsPerUnit(irr::video::IVideoDriver* driver) const;
    // The part of the lines' plane inside the frame's corners, in the node's coordinates (x as
    // X, z as Y); false when it cannot be told (no camera, a view along the plane).
    bool ShownArea(irr::core::rectf& area) const;
    void AddFamily(CDrawnLines& lines, int spacing, irr::video::SColor color,
                   const irr::core::rectf& area) const;

    irr::core::aabbox3d<irr::f32> m_Box;
    int m_nStep;
    int m_nSize;
    irr::video::SColor m_LineColor;
    irr::video::SColor m_MajorColor;
    int m_nMajorInterval;
};
