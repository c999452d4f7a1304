#include "model/Unit.h"

#include "archive/ArchiveFileSystem.h"
#include "blocks/MeshLayer.h"
#include "model/Appliance.h"
#include "model/BlockLayer.h"
#include "model/Counter.h"
#include "model/PartMaterial.h"
#include "model/Unit2D.h"
#include "molding/Molding.h"
#include "nodes/LoadSoon.h"
#include "tiles/PartCarrier.h"
#include "tiles/Tile.h"
#include "tiles/WatchedMeshNode.h"
#include "view/EngineMove.h"
#include "view/ViewManager.h"

#include <algorithm>
#include <atomic>

using irr::core::vector3df;

namespace
{
template <class F>
void ForEachTile(const CObList& tiles, F f)
{
    for (POSITION pos = tiles.GetHeadPosition(); pos;)
        if (CTile* tile = static_cast<CTile*>(tiles.GetNext(pos)))
            f(tile);
}

template <class F>
void ForEachTile(const std::vector<CTile*>& tiles, F f)
{
    for (CTile* tile : tiles)
        f(tile);
}

bool ListHolds(const CObList& tiles, irr::scene::ISceneNode* node)
{
    for (POSITION pos = tiles.GetHeadPosition(); pos;)
        if (static_cast<irr::scene::ISceneNode*>(static_cast<CTile*>(tiles.GetNext(pos))) == node)
            return true;
    return false;
}

bool ListHolds(const std::vector<CTile*>& tiles, irr::scene::ISceneNode* node)
{
    return std::find(tiles.begin(), tiles.end(), node) != tiles.end();
}

bool RunHolds(const std::vector<std::unique_ptr<CMolding>>& run, irr::scene::ISceneNode* node)
{
    for (const auto& molding : run)
        if (ListHolds(molding->m_Tiles, node))
            return true;
    return false;
}

void ShowRun(const std::vector<std::unique_ptr<CMolding>>& run, bool visible)
{
    for (const auto& molding : run)
    {
        ForEachTile(molding->m_Tiles, [&](CTile* tile) { tile->setVisible(visible); });
        molding->m_bVisible = visible;
    }
}
} // namespace

namespace
{
std::atomic<std::uint64_t> s_nLifeChanges{0};

// Never destroyed: a unit destroyed after the program's static objects still leaves it.
std::vector<CUnit*>& SelectedUnits()
{
    static auto* selected = new std::vector<CUnit*>;
    return *selected;
}

void LeaveSelected(CUnit* unit)
{
    std::vector<CUnit*>& selected = SelectedUnits();
    selected.erase(std::remove(selected.begin(), selected.end(), unit), selected.end());
}
} // namespace

const std::vector<CUnit*>& CUnit::GetSelectedUnits()
{
    return SelectedUnits();
}

std::uint64_t CUnit::GetLifeChanges()
{
    return s_nLifeChanges.load(std::memory_order_relaxed);
}

void CUnit::NoteLifeChange()
{
    s_nLifeChanges.fetch_add(1, std::memory_order_relaxed);
}

CUnit::CUnit(int id, const vector3df& position, const vector3df& rotation,
             irr::scene::ISceneManager* manager, irr::video::IVideoDriver* driver,
             CViewManager* view)
    : m_pSceneManager(manager), m_pDriver(driver), m_pViewManager(view), m_nId(id),
      m_Position(position), m_Rotation(rotation), m_LeftJoint(position),
      m_RightJoint(position + vector3df(0, 0, static_cast<float>(m_dX)))
{
    m_pGroupNode = GetRootNode();
    NoteLifeChange();
}

CUnit::~CUnit()
{
    NoteLifeChange();
    if (m_bSelected)
        LeaveSelected(this);
    // The plan editor deletes the parts first; whatever is left goes here, so that no part
    // outlives its unit. The group node goes with the unit unless another unit owns it.
    DeleteParts();
    ClearMarkers();
    HideSelectionArrows();
    irr::scene::ISceneNode* group = GetGroupNode();
    if (group && !m_bSharedGroup)
        group->remove();
}

void CUnit::FollowMove(const CEngineMove& move)
{
    move.Rebind(m_pSceneManager);
    move.Rebind(m_pDriver);
    // Where the unit hangs from the root, the group node is the root, which the move replaces.
    move.Rebind(m_pGroupNode);
    move.Rebind(m_pInnerTexture);
    move.Rebind(m_pOuterTexture);
    if (m_pCounter)
        m_pCounter->FollowMove(move);
    for (const auto* runs : {&m_Backsplash, &m_Baseboard, &m_LightRail, &m_Crown})
        for (const std::unique_ptr<CMolding>& run : *runs)
            if (run)
                run->FollowMove(move);
}

irr::scene::ISceneNode* CUnit::GetRootNode() const
{
    return m_pSceneManager ? m_pSceneManager->getRootSceneNode() : nullptr;
}

irr::IrrlichtDevice* CUnit::GetDevice() const
{
    return m_pViewManager ? m_pViewManager->m_p3DDevice : nullptr;
}

irr::scene::ISceneNode* CUnit::GetGroupNode() const
{
    return m_pGroupNode == GetRootNode() ? nullptr : m_pGroupNode;
}

void CUnit::Note(const CString& note)
{
    m_BuildNotes.Add(note);
}

void CUnit::ClearTiles(CObList& tiles)
{
    ForEachTile(tiles, [](CTile* tile) {
        tile->remove();
        tile->drop();
    });
    tiles.RemoveAll();
}

void CUnit::ClearTiles(std::vector<CTile*>& tiles)
{
    ForEachTile(tiles, [](CTile* tile) {
        tile->remove();
        tile->drop();
    });
    tiles.clear();
}

void CUnit::AddHandle(CMeshLayer* handle)
{
    ForgetShownParts();
    m_BlockLayers.AddTail(handle);
}

void CUnit::DeleteHandles()
{
    DeleteMeshLayers(m_BlockLayers);
}

irr::scene::ISceneNode* CUnit::FrontsCarrier()
{
    if (!m_pFrontsCarrier && m_pSceneManager && m_pGroupNode)
        m_pFrontsCarrier = new CPartCarrier(m_pGroupNode, m_pSceneManager);
    return m_pFrontsCarrier;
}

void CUnit::DropFrontsCarrier()
{
    if (!m_pFrontsCarrier)
        return;
    m_pFrontsCarrier->remove();
    m_pFrontsCarrier->drop();
    m_pFrontsCarrier = nullptr;
}

void CUnit::DeleteParts()
{
    // A unit built without a group node of its own hangs on its first board: that board goes
    // with the parts, and the unit hangs on the scene root again.
    if (m_pGroupNode != GetRootNode() &&
        (ListHolds(m_InnerTiles, m_pGroupNode) || ListHolds(m_OuterTiles, m_pGroupNode)))
    {
        ClearMarkers();
        HideSelectionArrows();
        m_pGroupNode = GetRootNode();
    }
    // Each housed appliance removes its own parts; the group node it shares stays. They go
    // first: their nodes may hang on the unit's boards.
    m_Appliances.clear();
    ClearTiles(m_InnerTiles);
    ClearTiles(m_OuterTiles);
    // The plan symbol removes its nodes from the plan when destroyed.
    m_p2D.reset();
    ClearTiles(m_FootprintTiles);
    ClearTiles(m_PickTiles);
    ClearTiles(m_DoorTiles);
    m_DoorItems.clear();
    DeleteHandles();
    DropFrontsCarrier();
    if (m_pCounter)
    {
        m_pCounter->ClearParts();
        m_pCounter.reset();
    }
    // Each molding takes its tiles out of the scene when destroyed.
    m_Backsplash.clear();
    m_Crown.clear();
    m_LightRail.clear();
    m_Baseboard.clear();
    ForgetShownParts();
}

namespace
{
void ApplyCarcassTexture(const CObList& tiles, irr::video::ITexture* texture)
{
    ForEachTile(tiles, [&](CTile* tile) { ApplyPartTexture(tile, texture); });
}
} // namespace

void CUnit::SetInnerMaterial(const CString& image)
{
    if (m_pDriver && !image.IsEmpty())
        m_pInnerTexture = LoadArchiveTexture(image, m_pDriver, TextureRecipesOf(m_pViewManager));
    ApplyCarcassTexture(m_InnerTiles, m_pInnerTexture);
}

void CUnit::SetOuterMaterial(const CString& image)
{
    if (m_pDriver && !image.IsEmpty())
        m_pOuterTexture = LoadArchiveTexture(image, m_pDriver, TextureRecipesOf(m_pViewManager));
    ApplyCarcassTexture(m_OuterTiles, m_pOuterTexture);
}

void CUnit::SetDisplayMode(ESurfaceMode mode)
{
    if (m_pCounter)
        m_pCounter->SetDisplayMode(mode);
    for (auto* run : {&m_Backsplash, &m_Crown, &m_LightRail, &m_Baseboard})
        for (const auto& molding : *run)
            molding->SetDisplayMode(mode);
    m_bPlainMode = mode == ESurfaceMode::kKeepMaterial;
    m_bBareMode = mode == ESurfaceMode::kPlain;
    for (const CObList* tiles : {&m_InnerTiles, &m_OuterTiles})
        ForEachTile(*tiles, [&](CTile* tile) { tile->SetDisplayMode(mode); });
    ForEachTile(m_DoorTiles, [&](CTile* tile) { tile->SetDisplayMode(mode); });
}

void CUnit::GetOutline(CPointArray& outline, std::vector<int>* frontEdges) const
{
    outline.RemoveAll();
    for (int i = 0; i < m_Outline.GetSize(); ++i)
        outline.Add(m_Outline[i]);
    if (!frontEdges)
        return;
    frontEdges->clear();
    for (const KindsBw& entry : m_EdgeMap)
    {
        if (entry.second < 0 || entry.second >= static_cast<int>(m_SideTypes.size()))
            AfxThrowInvalidArgException("edge map entry outside the side types");
        if (m_SideTypes[static_cast<size_t>(entry.second)] == kSideFront)
            frontEdges->push_back(entry.second);
    }
}

void CUnit::SetSelected(const bool& selected)
{
    if (!GetGroupNode() || !m_pSceneManager)
        return;
    // A click selects one unit of the plan and clears all the others: a unit not selected is
    // left alone, so the click changes only the unit that had the selection and the new one.
    if (!selected && !m_bSelected)
        return;
    if (selected && !m_bSelected)
        SelectedUnits().push_back(this);
    else if (!selected)
        LeaveSelected(this);
    m_bSelected = selected;
    ShowSelectionBox(selected);
    // The plan marks the picked unit too: its outline red while picked, black again after.
    if (m_p2D)
        m_p2D->SetSelected(selected);
}

bool CUnit::OwnsNode(irr::scene::ISceneNode* node) const
{
    if (!node)
        return false;
    // The group node's box encloses all the parts: a layered pick meets it before any part
    // and, once it is hidden to look behind it, never meets the parts under it.
    if (!m_bSharedGroup && node == GetGroupNode())
        return true;
    if (ListHolds(m_InnerTiles, node) || ListHolds(m_OuterTiles, node) ||
        ListHolds(m_DoorTiles, node))
        return true;
    if (MeshLayersHold(m_BlockLayers, node))
        return true;
    if (m_pCounter && m_pCounter->OwnsNode(node))
        return true;
    // A click on a housed appliance (the sink, the hob, the oven, the hood) is a click on its
    // cabinet.
    for (const auto& appliance : m_Appliances)
    {
        if (appliance->OwnsNode(node))
            return true;
    }
    if (RunHolds(m_Backsplash, node) || RunHolds(m_Crown, node) || RunHolds(m_LightRail, node) ||
        RunHolds(m_Baseboard, node))
        return true;
    // In the plan a unit is picked by its symbol.
    return m_p2D && m_p2D->OwnsNode(node);
}

void CUnit::SetPosition(const vector3df& position)
{
    m_Position = position;
    if (irr::scene::ISceneNode* group = GetGroupNode())
        group->setPosition(position);
    if (m_p2D)
        m_p2D->SetPosition(position);
    PlaceApplianceSymbols();
    // Picking tiles stand where they were made: the next pick selector makes them again.
    ClearTiles(m_PickTiles);
}

void CUnit::SetRotation(const vector3df& degrees)
{
    m_Rotation = degrees;
    if (irr::scene::ISceneNode* group = GetGroupNode())
        group->setRotation(degrees);
    if (m_p2D)
        m_p2D->SetRotation(degrees);
    PlaceApplianceSymbols();
    ClearTiles(m_PickTiles);
}

std::vector<irr::scene::ISceneNode*> CUnit::GetPlacedNodes() const
{
    std::vector<irr::scene::ISceneNode*> nodes;
    auto add = [&nodes](irr::scene::ISceneNode* node)
    {
        if (node)
            nodes.push_back(node);
    };
    add(GetGroupNode());
    if (m_p2D)
        add(m_p2D->GetGroupNode());
    for (const auto& appliance : m_Appliances)
        if (CUnit2D* symbol = appliance->Get2D())
            add(symbol->GetGroupNode());
    return nodes;
}

void CUnit::PlaceApplianceSymbols()
{
    // A housed appliance's position is an offset in the cabinet's frame.
    irr::core::matrix4 turn;
    turn.setRotationDegrees(m_Rotation);
    for (const auto& appliance : m_Appliances)
    {
        CUnit2D* symbol = appliance->Get2D();
        if (!symbol)
            continue;
        vector3df place = appliance->m_Position;
        turn.rotateVect(place);
        place += m_Position;
        place.Y = 0;
        symbol->SetPosition(place);
        symbol->SetRotation(m_Rotation);
    }
}

SShownParts SShownParts::All(bool shown)
{
    return {shown, shown, shown, shown, shown, shown, shown, shown, shown};
}

void SShownParts::TakeMoldings(CLayerFlags hidden)
{
    baseboard = hidden.IsShown(ELayer::kBaseboard);
    backsplash = hidden.IsShown(ELayer::kBacksplash);
    lightRail = hidden.IsShown(ELayer::kLightRail);
    crown = hidden.IsShown(ELayer::kCrown);
}

void CUnit::SetVisible(const bool& visible)
{
    ShowParts(SShownParts::All(visible));
}

template <class F>
void CUnit::ForEachRun(F f)
{
    f(m_Baseboard, &SShownParts::baseboard);
    f(m_Backsplash, &SShownParts::backsplash);
    f(m_LightRail, &SShownParts::lightRail);
    f(m_Crown, &SShownParts::crown);
}

void CUnit::ShowParts(const SShownParts& shown)
{
    // Only the parts whose flag differs from what was last set, or all when that is not known.
    const std::optional<SShownParts> last = m_LastShown;
    auto needs = [&](bool SShownParts::*part) { return !last || (*last).*part != shown.*part; };
    if (needs(&SShownParts::carcass))
        ShowCarcass(shown.carcass);
    if (needs(&SShownParts::fronts))
        ShowFronts(shown.fronts);
    if (needs(&SShownParts::counter) && m_pCounter)
        m_pCounter->SetVisible(shown.counter);
    ForEachRun([&](const MoldingRun& run, bool SShownParts::*part)
               {
                   if (needs(part))
                       ShowRun(run, shown.*part);
               });
    if (needs(&SShownParts::housed))
        for (const auto& appliance : m_Appliances)
            appliance->SetVisible(shown.housed);
    // The plan symbol's dimension lines are also shown and hidden by the unit tools: the
    // symbol is told each time (a few nodes, each told only of a change).
    if (m_p2D)
        m_p2D->Show(shown.carcass, shown.dimensions);
    m_bVisible = shown.carcass;
    m_LastShown = shown;
}

void CUnit::LoadForLayers() const
{
    __builtin_prefetch(this);
    __builtin_prefetch(&m_LastShown);
    __builtin_prefetch(&m_p2D);
}

void CUnit::LoadPartsForLayers() const
{
    if (m_pFrontsCarrier)
        LoadSoon(m_pFrontsCarrier);
    if (m_pGroupNode)
        LoadSoon(m_pGroupNode);
    if (m_p2D)
        m_p2D->LoadForShow();
}

void CUnit::ShowCarcass(bool visible)
{
    for (const CObList* tiles : {&m_InnerTiles, &m_OuterTiles})
        ForEachTile(*tiles, [&](CTile* tile) { tile->setVisible(visible); });
}

void CUnit::ShowFronts(bool visible)
{
    if (m_pFrontsCarrier)
        m_pFrontsCarrier->setVisible(visible);
}

void CUnit::NoteShown(bool SShownParts::*part, bool visible)
{
    if (m_LastShown)
        (*m_LastShown).*part = visible;
}

void CUnit::SetDoorsVisible(const bool& visible)
{
    ShowFronts(visible);
    NoteShown(&SShownParts::fronts, visible);
}

void CUnit::SetCounterVisible(bool visible)
{
    if (m_pCounter)
        m_pCounter->SetVisible(visible);
    NoteShown(&SShownParts::counter, visible);
}

void CUnit::SetHousedVisible(bool visible)
{
    for (const auto& appliance : m_Appliances)
        appliance->SetVisible(visible);
    NoteShown(&SShownParts::housed, visible);
}

void CUnit::SetMoldingsVisible(CLayerFlags hidden)
{
    SShownParts shown;
    shown.TakeMoldings(hidden);
    ForEachRun([&](const MoldingRun& run, bool SShownParts::*part)
               {
                   ShowRun(run, shown.*part);
                   NoteShown(part, shown.*part);
               });
}

void CUnit::GetLeftJoint(vector3df& direction, vector3df& point) const
{
    direction = m_LeftDirection;
    point = m_LeftJoint;
}

void CUnit::GetRightJoint(vector3df& direction, vector3df& point) const
{
    direction = m_RightDirection;
    point = m_RightJoint;
}
