// CEntity: the base of every entity of the 2D plan. It is a scene node of the engine, drawn by
// the plan device with the rest of the plan scene, and a CObject, so that lists of the plan
// editor, the architecture and the units (CObList) can hold it.
//
// Lifetime: reference-counted like every scene node. The creator holds one reference and the
// parent node another; the creator drops its own when done ("the returned pointer should be
// dropped"), and remove() drops the parent's. Entities used only as point lists live on the
// stack without parent and scene manager and are never registered for rendering.
#pragma once

#include "CObject.h"
#include "archive/EngineHeaders.h"

#include <memory>

class CEntity;

// A node that is not an entity and holds entities (the plan holder): it hears which of its
// children told a change (see CEntity::setPosition).
class IEntityWatcher
{
public:
    virtual void OnChildChanged(CEntity* child) = 0;
    // The child's look (a colour, a point) changed, not what places or lists the nodes under it.
    virtual void OnChildLookChanged(CEntity* child) = 0;

protected:
    ~IEntityWatcher() = default;
};

// Where an entity's new look is told straight away, without a walk up through its parents: the
// plan region that recorded it (CPlanRegion) reads it. Recolouring every symbol of a plan of
// thousands of units walked up to each unit's group, a node far off in memory each.
struct SLookSink
{
    bool stale = true;
};

class CEntity : public irr::scene::ISceneNode, public CObject
{
    DECLARE_DYNAMIC(CEntity)

public:
    // parent and manager may be null; the mesh buffer starts empty with the engine's default box.
    CEntity(irr::scene::ISceneNode* parent, irr::scene::ISceneManager* manager,
            const irr::core::vector3df& position = irr::core::vector3df(0, 0, 0),
            const irr::core::vector3df& rotation = irr::core::vector3df(0, 0, 0),
            const irr::core::vector3df& scale = irr::core::vector3df(1, 1, 1));
    ~CEntity() override;

    // A visible entity registers itself in its pass when it draws itself, then its children; a
    // hidden one registers neither.
    void OnRegisterSceneNode() override;
    // Whether the entity draws anything itself. A group that only carries others (a unit's
    // place, a fill whose tile draws) answers false and is not registered: a plan of 1,000
    // units had two thousand such nodes filed, sorted and called each frame for nothing.
    virtual bool DrawsItself() const { return true; }
    // Whether registering the entity is only the rule above, so that a group above it may file
    // it in its pass itself (CPlanGroupNode); an entity that does more when it registers answers
    // false.
    virtual bool RegistersPlainly() const { return true; }
    // The pass the entity is drawn in. The plan draws without depth test (its layers lie a
    // fraction of a unit apart, finer than the depth buffer tells apart), so the pass alone
    // sets what lies over what: the grid first, then the fills, the opening fills, and the
    // lines and dimensions on top. The automatic pass (the default) files an entity as solid.
    // A change of pass tells the parent, as a change of visibility does.
    void SetRenderPass(irr::scene::E_SCENE_NODE_RENDER_PASS pass);
    irr::scene::E_SCENE_NODE_RENDER_PASS GetRenderPass() const { return m_ePass; }
    // Draws nothing here; every kind of entity draws itself.
    void render() override {}
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override;
    // The mesh buffer's material, whatever the index. getMaterialCount stays the engine's 0, so
    // the scene manager always files an entity among the solid nodes.
    irr::video::SMaterial& getMaterial(irr::u32 num) override;

    // The engine's type code of mesh nodes ("mesh"); other node classes answer their own.
    virtual irr::scene::ESCENE_NODE_TYPE GetEntityType() const;

    // A change of what sets the world placement of the nodes under an entity's parent (its own
    // placement, visibility or animators) or of its box (a polyline's points) tells the parent; a change of its children tells the
    // entity itself. An entity passes what it is told on up to its own parent, so a plan group
    // (CPlanGroupNode) hears of every change under it made through entities; a parent that is
    // not an entity hears which child changed when it watches (IEntityWatcher).
    void setPosition(const irr::core::vector3df& position) override;
    void setRotation(const irr::core::vector3df& rotation) override;
    void setScale(const irr::core::vector3df& scale) override;
    void setVisible(bool visible) override;
    void addAnimator(irr::scene::ISceneNodeAnimator* animator) override;
    void removeAnimator(irr::scene::ISceneNodeAnimator* animator) override;
    void removeAnimators() override;
    void addChild(irr::scene::ISceneNode* child) override;
    bool removeChild(irr::scene::ISceneNode* child) override;
    void removeAll() override;

protected:
    // Something under the entity changed (see setPosition): passed on to the parent.
    virtual void OnSubtreeChanged() { TellParent(); }
    void TellParent();
    // What the entity draws looks otherwise (a colour, a point inside its box) while its place,
    // box, pass and visibility stay: told up to the plan's holder, which keeps what its units'
    // symbols drew (CPlanHolder). Each change of what an entity hands the draw batch that is not
    // told through TellParent is told here.
    void TellLookChanged();
    // Something under the entity looks otherwise: passed on to the parent.
    virtual void OnSubtreeLookChanged() { TellLookChanged(); }

public:
    // The sink the entity's new looks go to from now on, instead of up through its parents
    // (none: up through them). An entity moved to another group keeps it until that group's
    // region records it and gives it its own: the move itself is told to both groups, so both
    // regions record anew; told to the old one meanwhile, a new look costs a recording only.
    void SetLookSink(const std::shared_ptr<SLookSink>& sink) { m_pLookSink = sink; }

protected:
    // The first half of the engine's animation of a node: its animators, then its world
    // placement (a group that animates its children its own way does the rest).
    void AnimateOwnPlacement(irr::u32 timeMs);

    // Carries the entity's material and bounding box; its vertices are not drawn by the base.
    // Owned: released by the destructor.
    irr::scene::SMeshBuffer* m_pMeshBuffer;

private:
    irr::scene::E_SCENE_NODE_RENDER_PASS m_ePass = irr::scene::ESNRP_AUTOMATIC;
    std::shared_ptr<SLookSink> m_pLookSink;
};
