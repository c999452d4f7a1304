// CHolderNode: a node under a scene's root that thousands of the units' nodes hang under
// instead of the root, so that a frame walks only those that changed (the plan's groups,
// CPlanHolder; the 3D units' nodes, CUnitHolder, units/model). What both keep alike is here:
// - one holder of a kind under each scene's root, found or made there (FoundOrHung);
// - where each child stands in the child list (CChildPlaces), so that a unit taken out of
//   thousands is found at once;
// - each child of the holder's kind taken in (Take) when it comes and let go (LetGo) before
//   the engine drops its reference, whichever way it goes (removeChild, removeAll); the plan
//   groups' pick boxes (CPlanGroupBoxes) are told of both, so a click need not read the list;
// - any other child walked in every pass, as under the root (AnimateOthers, RegisterOthers).
// The holder itself is never met by a pick: its box holds no point and meets no ray (a pick
// that hid it to look behind it would hide every unit). It never moves: it stands at the
// root's placement.
#pragma once

#include "archive/EngineHeaders.h"
#include "nodes/ChildPlaces.h"

#include <cstddef>
#include <vector>

class CHolderNode : public irr::scene::ISceneNode
{
public:
    ~CHolderNode() override;
    void render() override {}
    const irr::core::aabbox3d<irr::f32>& getBoundingBox() const override;
    void addChild(irr::scene::ISceneNode* child) override;
    bool removeChild(irr::scene::ISceneNode* child) override;
    void removeAll() override;

    // Whether the places it keeps of its children are exactly those of its child list.
    bool KnowsChildPlaces() const { return m_Places.Match(Children); }

protected:
    explicit CHolderNode(irr::scene::ISceneManager* manager);

    // The holder of the kind under the scene's root, made and hung there when there is none
    // (the root holds it). THolder is made with its manager alone and befriends this class.
    template <class THolder> static THolder* FoundOrHung(irr::scene::ISceneManager* manager);

    // A child has come under the holder: whether it is of the holder's kind (and is taken in).
    virtual bool Take(irr::scene::ISceneNode* child) = 0;
    // A child goes: the holder forgets it while the node is still alive.
    virtual void LetGo(irr::scene::ISceneNode* child) = 0;

    // The children not of the holder's kind, walked in each pass as the root walks its own.
    void AnimateOthers(irr::u32 timeMs);
    void RegisterOthers();
    std::size_t OtherCount() const { return m_Others.size(); }

private:
    void Forget(irr::scene::ISceneNode* child);

    // A unit taken out of thousands is found at once (see CChildPlaces).
    CChildPlaces m_Places;
    // Children not of the holder's kind, in the order they came.
    std::vector<irr::scene::ISceneNode*> m_Others;
};

template <class THolder> THolder* CHolderNode::FoundOrHung(irr::scene::ISceneManager* manager)
{
    irr::scene::ISceneNode* root = manager->getRootSceneNode();
    for (irr::scene::ISceneNode* child : root->getChildren())
        if (auto* holder = dynamic_cast<THolder*>(child))
            return holder;
    auto* holder = new THolder(manager);
    root->addChild(holder);
    holder->drop(); // the root's reference keeps it
    return holder;
}
