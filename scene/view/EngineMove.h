// The move of a view's 3D scene to another device. The scene is built on a stand-in device that
// draws nothing until the 3D driver is first needed; then its nodes go over to the real device,
// whose scene manager, root, driver and remade textures take the places of the stand-in's.
// The view manager hands the move to every holder that watches it (CEngineMoveWatch: the room
// with its walls and floor, the plan editor with its units, their counters and moldings), and
// each holder rebinds the engine objects its parts keep, at the move, before anything is built
// or drawn again.
#pragma once

#include "archive/EngineHeaders.h"

#include <functional>
#include <unordered_map>

class CViewManager;

class CEngineMove
{
public:
    // From now on from's place is taken by to.
    template <class T> void Replace(T* from, T* to)
    {
        if (from && from != to)
            m_Replaced[from] = to;
    }
    // What takes object's place: object itself when the move did not replace it.
    template <class T> T* Follow(T* object) const
    {
        const auto found = m_Replaced.find(object);
        return found == m_Replaced.end() ? object : static_cast<T*>(found->second);
    }
    template <class T> void Rebind(T*& object) const { object = Follow(object); }

private:
    // Each value was stored from a pointer of its key's own type (Replace is typed).
    std::unordered_map<const void*, void*> m_Replaced;
};

// A holder's watch on the 3D scene of a view manager: while it watches one, follow runs at each
// move of that manager's scene. The watch and the manager may go in either order.
class CEngineMoveWatch
{
public:
    explicit CEngineMoveWatch(std::function<void(const CEngineMove&)> follow)
        : m_Follow(std::move(follow))
    {
    }
    ~CEngineMoveWatch() { Watch(nullptr); }
    CEngineMoveWatch(const CEngineMoveWatch&) = delete;
    CEngineMoveWatch& operator=(const CEngineMoveWatch&) = delete;

    // Watches manager's moves from now on (null: none), no longer those of the one before.
    void Watch(CViewManager* manager);

private:
    friend class CViewManager;
    CViewManager* m_pManager = nullptr;
    std::function<void(const CEngineMove&)> m_Follow;
};
