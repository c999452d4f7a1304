// The step shared by the tools that carry a new or grabbed object with the cursor (a unit, a
// pillar): its back-left corner follows the cursor's ground point at the object's base height,
// is brought back over the floor when the cursor leaves it, and snaps to walls and neighbours
// (SnapPlacement.h); space locks or frees the object's angle, and a prompt next to the cursor
// says which. In click mode a left click accepts; otherwise (the object dragged with the button
// held) the release does.
#pragma once

#include "CString.h"
#include "tools/SnapPlacement.h"
#include "view/Jig.h"

#include <vector>

class CArchPillar;
class CArchPillar2D;
class CViewManager;

class CJigFollowObject : public CJig
{
public:
    static constexpr unsigned short kAngleLocked = 32;
    static constexpr unsigned short kAngleFree = 0;

    CJigFollowObject();
    // The selectors' promise of what moves (see Step) ends with the tool.
    ~CJigFollowObject() override;
    CJigFollowObject(const CJigFollowObject&) = delete;
    CJigFollowObject& operator=(const CJigFollowObject&) = delete;

    // Stores the view manager; brings the scenes' transformations up to date and redraws.
    void SetViewManager(CViewManager* viewManager);

    EToolResult Step() override;
    EToolResult OnLButtonDown(const CPoint&) override
    {
        return m_bClickMode ? EToolResult::kAccepted : EToolResult::kGoOn;
    }
    EToolResult OnMouseMove(const CPoint&) override
    {
        return m_bClickMode ? EToolResult::kGoOn : EToolResult::kAccepted;
    }
    // Space toggles the angle lock; Escape cancels.
    EToolResult OnKeyDown(UINT& key) override;

    // The prompt the next step shows: releasing the angle while it is locked, fixing it while
    // it is free.
    const CString& GetPrompt() const;

    bool m_bSnapping = false;
    bool m_bClickMode = false;
    CViewManager* m_pViewManager = nullptr;
    unsigned short m_nAngleLock = kAngleLocked;
    irr::scene::ITriangleSelector* m_pPickSelector = nullptr;    // the caller's
    irr::scene::ITriangleSelector* m_pOverlapSelector = nullptr; // the caller's; may be null
    irr::scene::ITriangleSelector* m_pFloorSelector = nullptr;   // the caller's
    CString m_strFixAnglePrompt;
    CString m_strReleaseAnglePrompt;
    // What the last placement did (for the caller's and the tests' information).
    ESnapCase m_LastCase = ESnapCase::kKept;

protected:
    // The node whose turn is the object's in the view's current mode; null when the object
    // cannot be moved there (the step then ends the tool with 2).
    virtual irr::scene::ISceneNode* GetTurnNode() const = 0;
    virtual double GetBaseHeight() const = 0;
    virtual ISnapObject& GetSnapObject() = 0;
    // The one 3D node a placement moves (its subtree included), when a placement moves nothing
    // else in the 3D scene; null makes every step bring the whole hidden scene up to date.
    virtual irr::scene::ISceneNode* GetMoved3DNode() const { return nullptr; }
    // Where the cursor asks the back-left corner to go, at the base height: the cursor's ground
    // point raised to it. False when the cursor shows no such point (the step does nothing).
    virtual bool TargetUnderCursor(const CPoint& cursor, double height,
                                   irr::core::vector3df& target) const;
    // The object's width axis in the world: its local +z turned by the turn node's yaw.
    static irr::core::vector3df WidthAxisOf(irr::scene::ISceneNode* turnNode);
    // The turn node in the view's mode: the object's group node in 3D (null while missing or
    // still the scene's root), its plan node otherwise.
    irr::scene::ISceneNode* ModeTurnNode(irr::scene::ISceneNode* group,
                                         irr::scene::ISceneNode* planNode) const;

private:
    // Tells the pick and overlap selectors that only moving (and what lies under it) changes
    // place from now on, where they can take it (CNearTriangleSelector); null ends it.
    void TellSelectorsWhatMoves(irr::scene::ISceneNode* moving) const;
    // The target moved onto the floor when the cursor is off it; false when no floor lies
    // within 10 m along the eight search directions.
    bool BringOntoFloor(irr::scene::ISceneCollisionManager* collision, irr::core::vector3df& target,
                        double height) const;
};

// Places a new pillar: the pillar follows the cursor and snaps; it has no overlap test.
class CJigPillar : public CJigFollowObject
{
public:
    CArchPillar* m_pPillar = nullptr;
    CArchPillar2D* m_pPillar2D = nullptr;

protected:
    irr::scene::ISceneNode* GetTurnNode() const override;
    double GetBaseHeight() const override;
    ISnapObject& GetSnapObject() override;

private:
    class CPillarObject : public ISnapObject
    {
    public:
        explicit CPillarObject(CJigPillar& tool) : m_Tool(tool) {}
        double GetWidth() const override;
        double GetDepth() const override;
        void SetPosition(const irr::core::vector3df& position) override;
        void SetRotation(const irr::core::vector3df& degrees) override;

    private:
        CJigPillar& m_Tool;
    };
    CPillarObject m_Object{*this};
};

class CArchitecture;
class CPlanEditor;
class CUnit;

// The pick selector of a placing tool: the room's walls and pillars and the plan's units (the
// excluded unit left out; plan may be null); null without a 3D scene. The scenes are brought up
// to date first. The caller drops it.
irr::scene::IMetaTriangleSelector* CreatePickSelector(CViewManager* viewManager,
                                                      CArchitecture* room,
                                                      CPlanEditor* plan = nullptr,
                                                      CUnit* leaveOut = nullptr);
// The same on scenes the caller has brought up to date (CViewManager::UpdateScenes). Given
// reach (the only lines it will be asked along), the units none of them can meet are left out
// too; answers along those lines are the ones of the whole selector.
irr::scene::IMetaTriangleSelector*
BuildPickSelector(CArchitecture* room, CPlanEditor* plan, CUnit* leaveOut = nullptr,
                  const std::vector<irr::core::line3df>* reach = nullptr);

// The placing step of the pillar command in the application's view.
EToolResult RunPillarTool(CArchPillar* pillar, CArchPillar2D* outline);
