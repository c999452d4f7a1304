#include "model/UnitHolder.h"
#include "model/BatchedGroupNode.h"
#include "model/GatheredUnits.h"

#include <algorithm>
#include <map>

namespace
{
// The holder last found for each scene manager of this thread. A holder moves with the root's
// children when a scene is handed to another device: the entry is checked before it is used.
std::map<irr::scene::ISceneManager*, CUnitHolder*>& Holders()
{
    thread_local std::map<irr::scene::ISceneManager*, CUnitHolder*> holders;
    return holders;
}

} // namespace

CUnitHolder* CUnitHolder::Of(irr::scene::ISceneManager* manager)
{
    irr::scene::ISceneNode* root = manager->getRootSceneNode();
    CUnitHolder*& known = Holders()[manager];
    if (!known || known->getParent() != root || known->getSceneManager() != manager)
        known = FoundOrHung<CUnitHolder>(manager);
    return known;
}

CUnitHolder::CUnitHolder(irr::scene::ISceneManager* manager)
    : CHolderNode(manager), m_pGatherer(new CGatheredUnits(manager)),
      m_bGathering(CGatheredUnits::IsEnabled())
{
}

CUnitHolder::~CUnitHolder()
{
    // The engine's destructor lets the children go without telling the gatherer.
    removeAll();
    m_pGatherer->drop();
    auto& holders = Holders();
    for (auto it = holders.begin(); it != holders.end();)
        it = it->second == this ? holders.erase(it) : std::next(it);
}

void CUnitHolder::Wake(CBatchedGroupNode* node)
{
    m_Awake.push_back(node);
}

void CUnitHolder::LetGo(irr::scene::ISceneNode* child)
{
    auto* node = dynamic_cast<CBatchedGroupNode*>(child);
    if (!node)
        return;
    m_Awake.erase(std::remove(m_Awake.begin(), m_Awake.end(), node), m_Awake.end());
    node->LeaveHolder(*m_pGatherer);
}

// A unit's node comes under the holder awake.
bool CUnitHolder::Take(irr::scene::ISceneNode* child)
{
    auto* node = dynamic_cast<CBatchedGroupNode*>(child);
    if (node)
        node->Wake();
    return node != nullptr;
}

// The holder stands at the root's placement (it never moves): only the awake units are
// animated. A unit woken during the pass (by an animator) is animated in it too.
void CUnitHolder::OnAnimate(irr::u32 timeMs)
{
    if (!IsVisible)
        return;
    updateAbsolutePosition();
    for (size_t i = 0; i < m_Awake.size(); ++i)
        m_Awake[i]->OnAnimate(timeMs);
    AnimateOthers(timeMs);
}

void CUnitHolder::OnRegisterSceneNode()
{
    if (!IsVisible || !SceneManager)
        return;
    // A scene handed to another device takes the holder along: the gatherer draws there.
    m_pGatherer->FollowScene(SceneManager);
    // Gathering switched on or off: every unit draws itself again, or is gathered again.
    if (CGatheredUnits::IsEnabled() != m_bGathering)
    {
        m_bGathering = CGatheredUnits::IsEnabled();
        WakeAll();
    }
    for (size_t i = 0; i < m_Awake.size(); ++i)
        m_Awake[i]->OnRegisterSceneNode();
    RegisterOthers();
    m_pGatherer->Prepare();
    if (m_pGatherer->HasRegions())
        SceneManager->registerNodeForRendering(m_pGatherer, irr::scene::ESNRP_SOLID);
    if (m_pGatherer->HasGlass())
        SceneManager->registerNodeForRendering(m_pGatherer, irr::scene::ESNRP_TRANSPARENT);
    Settle();
}

void CUnitHolder::WakeAll()
{
    for (irr::scene::ISceneNode* child : getChildren())
        if (auto* node = dynamic_cast<CBatchedGroupNode*>(child))
            node->Wake();
}

void CUnitHolder::Settle()
{
    m_Awake.erase(std::remove_if(m_Awake.begin(), m_Awake.end(),
                                 [](CBatchedGroupNode* node) { return node->Settle(); }),
                  m_Awake.end());
}
