// CNearTriangleSelector: a meta triangle selector that hands a query only the triangles of the
// selectors whose world bounding box the query's line or box reaches. The selectors added are
// taken apart into their single ones (a meta selector's members, recursively); each keeps the
// world box of its triangles and the world transformation of its node at the time the box was
// made. Before each query every member whose node has moved since is boxed again (members on
// tiles are looked at only when some tile has moved, CTile::GetPlacementGeneration; the others
// at every query), so the answer
// is the one a plain meta selector gives, whatever moved in the meantime: the same triangles
// that can meet the query, in the same order (a selector left out holds none the query can
// reach, so nearest hits come out the same). The node given for a triangle of an answer is the
// node of the member that gave it.
//
// An owner that knows what moves may say so (SetOnlyMoving): from then on only the members on
// that node or under it are looked at before a query, the others are taken as where they were
// last boxed. A tool dragging one object tells its selectors that object's node; a plan of
// thousands of members is then not gone through at every step.
//
// The structure of an added meta selector is taken when it is added: members added to it later
// are not seen. A query with a transformation of its own goes to every member.
// Made with new (reference count 1); the owner drops it. It grabs the selectors added and
// drops them when removed or when it goes.
#pragma once

#include "archive/EngineHeaders.h"

#include <vector>

class CNearTriangleSelector : public irr::scene::IMetaTriangleSelector
{
public:
    CNearTriangleSelector() = default;
    ~CNearTriangleSelector() override;
    CNearTriangleSelector(const CNearTriangleSelector&) = delete;
    CNearTriangleSelector& operator=(const CNearTriangleSelector&) = delete;

    // IMetaTriangleSelector
    void addTriangleSelector(irr::scene::ITriangleSelector* toAdd) override;
    bool removeTriangleSelector(irr::scene::ITriangleSelector* toRemove) override;
    void removeAllTriangleSelectors() override;

    // ITriangleSelector
    // The members' triangles as they were when last boxed (a member whose node moved is boxed
    // again at the next query, which is when a changed count would be seen).
    irr::s32 getTriangleCount() const override;
    void getTriangles(irr::core::triangle3df* triangles, irr::s32 arraySize,
                      irr::s32& outTriangleCount,
                      const irr::core::matrix4* transform = nullptr) const override;
    void getTriangles(irr::core::triangle3df* triangles, irr::s32 arraySize,
                      irr::s32& outTriangleCount, const irr::core::aabbox3d<irr::f32>& box,
                      const irr::core::matrix4* transform = nullptr) const override;
    void getTriangles(irr::core::triangle3df* triangles, irr::s32 arraySize,
                      irr::s32& outTriangleCount, const irr::core::line3d<irr::f32>& line,
                      const irr::core::matrix4* transform = nullptr) const override;
    // The node of the triangle at that place of the last answer.
    irr::scene::ISceneNode* getSceneNodeForTriangle(irr::u32 triangleIndex) const override;
    irr::u32 getSelectorCount() const override;
    irr::scene::ITriangleSelector* getSelector(irr::u32 index) override;
    const irr::scene::ITriangleSelector* getSelector(irr::u32 index) const override;

    // From now on (until told again) no node changes place but moving and the nodes under it:
    // before a query only the members on those nodes are looked at. The caller keeps the
    // promise; null ends it (every member is looked at again, as when none was given).
    void SetOnlyMoving(irr::scene::ISceneNode* moving);
    irr::scene::ISceneNode* GetOnlyMoving() const { return m_pOnlyMoving; }

    // How many single selectors the last query asked (for tests and benchmarks).
    irr::u32 GetLastAskedCount() const { return m_nLastAsked; }
    // How many members the last query looked at to see whether they moved.
    irr::u32 GetLastLookedCount() const { return m_nLastLooked; }

private:
    struct tagMember
    {
        irr::scene::ITriangleSelector* selector = nullptr;
        irr::scene::ISceneNode* node = nullptr;
        irr::core::matrix4 placed{irr::core::matrix4::EM4CONST_NOTHING};
        irr::core::aabbox3d<irr::f32> box;
        irr::s32 count = 0; // its triangles when last boxed
        bool onTile = false;
        bool empty = true;
        bool moving = false; // on the node said to move or under it
    };
    // The added selector and where its members start in m_Members.
    struct tagAdded
    {
        irr::scene::ITriangleSelector* selector = nullptr;
        std::size_t first = 0;
        std::size_t count = 0;
    };

    void AddMembers(irr::scene::ITriangleSelector* selector);
    // Whether the member's node is the one said to move or lies under it.
    bool IsUnderOnlyMoving(const tagMember& member) const;
    // Boxes the member again when its node moved (or it was never boxed).
    void Refresh(tagMember& member) const;
    // Asks each member that ask accepts, in order; records whose triangles went where.
    template <typename Ask, typename Accept>
    void Collect(irr::core::triangle3df* triangles, irr::s32 arraySize,
                 irr::s32& outTriangleCount, const Ask& ask, const Accept& accept) const;

    std::vector<tagAdded> m_Added;
    mutable std::vector<tagMember> m_Members;
    mutable std::vector<irr::core::triangle3df> m_Scratch;
    // The last answer: the end of each asked member's run of triangles and its node.
    mutable std::vector<std::pair<irr::s32, irr::scene::ISceneNode*>> m_LastRuns;
    mutable irr::u32 m_nLastAsked = 0;
    mutable irr::u32 m_nLastLooked = 0;
    irr::scene::ISceneNode* m_pOnlyMoving = nullptr; // not held: the promise's node
    mutable bool m_bLookAtAll = false; // the next query looks at every member
    mutable irr::s32 m_nTotal = 0; // the members' triangles when last boxed
    mutable unsigned long m_nSeenGeneration = 0; // the tiles' generation at the last look
};
