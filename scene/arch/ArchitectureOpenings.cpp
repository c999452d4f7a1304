// The room's door, window and material commands: picking and placing run through the tools
// plan editing gives (IArchTools), the library's dialogs through IArchDialogs.
#include "arch/Architecture.h"

#include "arch/ArchDoorWindow.h"
#include "arch/ArchPillar.h"
#include "arch/Floor.h"
#include "arch/Wall.h"
#include "arch/Wall2D.h"
#include "prefs/XMLPreferences.h"
#include "view/ViewManager.h"

#include <cmath>

using irr::core::vector3df;

namespace
{
// An opening's box reaches this far beyond each face of its wall.
constexpr double kFaceMargin = 0.1;
const irr::video::SColor kSymbolFill(0x00FFFFE6);

double OwnThickness(const CWall* wall)
{
    return WallThickness(wall->GetCorner(0), wall->GetCorner(1), wall->GetCorner(3));
}

// The turn that lays an opening's frame along the wall: its -z towards corner 1, its +x across
// the wall towards corner 3.
irr::core::matrix4 OpeningTurn(const CWall* wall)
{
    irr::core::matrix4 turn;
    const vector3df back = wall->GetCorner(0) - wall->GetCorner(1);
    turn.setRotationDegrees(vector3df(0, back.getHorizontalAngle().Y, 0));
    return turn;
}

// The dialog shows sizes to twelve decimals: a size given back as shown differs by less.
constexpr double kSameSize = 1e-6;

// True when the dialog gave back the opening it was given: the same model and sizes, and the
// type the opening names. The dialog names the type in the program's language, so a name given
// in another language, or none (a room wizard's opening saved before they were named), is not
// a change: the type is told by its identifier, and by its name only where no library knows it.
bool SameOpeningChoice(const tagOpeningStruct& given, const tagOpeningStruct& chosen, bool window)
{
    const auto same = [](double a, double b) { return std::abs(a - b) < kSameSize; };
    const bool sameType = given.identifier.IsEmpty() ? chosen.name == given.name
                                                     : chosen.identifier == given.identifier;
    return chosen.modelFile == given.modelFile && sameType && same(chosen.width, given.width) &&
           same(chosen.height, given.height) &&
           (!window || same(chosen.elevation, given.elevation));
}

// Puts the newcomer, taken from wherever it stands in the list, where the old entry stands.
void TakePlaceOf(CObList& list, CObject* newcomer, CObject* old)
{
    const POSITION at = list.Find(old);
    const POSITION was = list.Find(newcomer);
    if (!at || !was)
        return;
    list.RemoveAt(was);
    list.InsertBefore(at, newcomer);
}
} // namespace

CArchitecture::SOpeningPlace CArchitecture::FindOpeningOf(irr::scene::ISceneNode* node) const
{
    if (!node)
        return {};
    for (POSITION pos = m_Walls.GetHeadPosition(); pos;)
    {
        CWall* entry = static_cast<CWall*>(m_Walls.GetNext(pos));
        if (CArchDoorWindow* found = entry ? entry->FindOpening(node) : nullptr)
            return {found, entry, FindWall2D(entry)};
    }
    for (POSITION pos = m_Walls2D.GetHeadPosition(); pos;)
    {
        CWall2D* entry = dynamic_cast<CWall2D*>(m_Walls2D.GetNext(pos));
        if (!entry)
            continue;
        for (CObList* symbols : {&entry->m_DoorSymbols, &entry->m_WindowSymbols})
            for (POSITION s = symbols->GetHeadPosition(); s;)
            {
                auto* symbol = static_cast<CArchDoorWindow2D*>(symbols->GetNext(s));
                if (symbol && symbol->IsSymbolNode(node) && symbol->m_pOpening)
                {
                    if (!entry->m_pWall)
                        return {};
                    return {symbol->m_pOpening, entry->m_pWall, entry};
                }
            }
    }
    return {};
}

void CArchitecture::PrepareOpening(CWall* wall, bool window, tagOpeningStruct& record,
                                   tagOpeningLimits& limits) const
{
    double preferred = 0.0;
    GetOpeningDefaults(record, preferred, !window);
    // The wall's own thickness, not the preference: the opening must cross this wall.
    record.thickness = OwnThickness(wall);
    limits.thickness = record.thickness;
    limits.largestWidth = (wall->GetCorner(1) - wall->GetCorner(0)).getLength();
    limits.largestHeight = wall->m_dHeight;
}

bool CArchitecture::RunOpeningDialog(bool window, tagOpeningStruct& record,
                                     tagOpeningLimits& limits)
{
    if (!m_pDialogs)
        return false;
    return window ? m_pDialogs->ArqWindow(&record, &limits)
                  : m_pDialogs->ArqDoor(&record, &limits);
}

CArchDoorWindow* CArchitecture::BuildOpening(CWall* wall, const tagOpeningStruct& record,
                                             const vector3df& start, bool window, EDoorSide side)
{
    const double thickness = record.thickness;
    const double depth = thickness + 2 * kFaceMargin;
    const irr::core::matrix4 turn = OpeningTurn(wall);
    const float before = static_cast<float>(-kFaceMargin);
    const float beyond = static_cast<float>(thickness + kFaceMargin);
    const float along = static_cast<float>(-record.width);
    CPointArray points;
    OpeningCorners(turn, start, before, beyond, along, points);
    auto* opening =
        new CArchDoorWindow(points, record.height, GetScene(), m_pViewManager, record.width, depth);
    opening->m_Material = tagMaterialStruct();
    opening->BuildTiles();
    opening->m_strBlockName = record.modelFile;
    opening->m_strDWName = record.name;
    opening->m_bWindow = window;
    opening->SetMaterial(OpeningTextureOf(record.modelFile), L"");
    (window ? wall->m_Windows : wall->m_Doors).AddTail(opening);
    AddOpeningSymbol(wall, points, opening, record.height, record.width, depth, window);
    if (!window && side != EDoorSide::kNone && opening->m_pSymbol)
        opening->m_pSymbol->SetOpeningSide(side);
    FinishEdit();
    return opening;
}

bool CArchitecture::ChooseNewOpening(CWall* wall, bool window, tagOpeningStruct& record)
{
    tagOpeningLimits limits;
    PrepareOpening(wall, window, record, limits);
    // A new opening has no measures until the dialog gives them.
    record.width = 0;
    record.height = 0;
    return RunOpeningDialog(window, record, limits);
}

void CArchitecture::InsertDoorWindow(bool window)
{
    if (m_Walls.IsEmpty() || !m_pTools || !m_pDialogs)
        return;
    CWall* wall = nullptr;
    if (m_pTools->SelectWall(false, wall) != EToolResult::kAccepted || !wall)
        return;
    tagOpeningStruct record;
    if (!ChooseNewOpening(wall, window, record))
        return;
    vector3df start;
    if (m_pTools->PlaceOpening(wall, record, start) != EToolResult::kAccepted)
        return;
    BuildOpening(wall, record, start, window, EDoorSide::kNone);
}

void CArchitecture::InsertDoorWindow2D(bool window)
{
    if (m_Walls2D.IsEmpty() || !m_pTools || !m_pDialogs)
        return;
    CWall2D* wall2D = nullptr;
    if (m_pTools->SelectWall2D(wall2D) != EToolResult::kAccepted || !wall2D || !wall2D->m_pWall)
        return;
    CWall* wall = wall2D->m_pWall;
    tagOpeningStruct record;
    if (!ChooseNewOpening(wall, window, record))
        return;
    EDoorSide side = kPlacingStartSide;
    vector3df start;
    if (m_pTools->PlaceOpening2D(wall2D, record, window, side, start) != EToolResult::kAccepted)
        return;
    BuildOpening(wall, record, start, window, side);
}

void CArchitecture::PrepareFromOpening(const CArchDoorWindow& old, CWall* wall,
                                       tagOpeningStruct& record, tagOpeningLimits& limits) const
{
    PrepareOpening(wall, old.m_bWindow, record, limits);
    record.name = old.m_strDWName;
    record.modelFile = old.m_strBlockName;
    record.height = old.m_dHeight;
    record.width = old.m_dWidth;
    record.elevation = old.m_Points.GetSize() > 0 ? old.m_Points[0].Y : 0.0;
}

bool CArchitecture::EditOpening(irr::scene::ISceneNode* node)
{
    if (m_Walls.IsEmpty())
        return false;
    const auto [old, wall, wall2D] = FindOpeningOf(NodeOrPick(node));
    if (!old)
        return false;
    const bool window = old->m_bWindow;
    tagOpeningStruct record;
    tagOpeningLimits limits;
    PrepareFromOpening(*old, wall, record, limits);
    const EDoorSide side = old->m_pSymbol ? old->m_pSymbol->GetOpeningSide() : EDoorSide::kNone;
    record.identifier = m_pDialogs ? m_pDialogs->OpeningTypeOf(record, window) : CString();
    const tagOpeningStruct given = record;
    if (!RunOpeningDialog(window, record, limits))
        return false;
    // OK without a change keeps the opening as it stands, its name and its picture's name with
    // it (a room drawn by an older version names the picture by its ".jpg").
    if (SameOpeningChoice(given, record, window))
        return false;
    // The new opening's first corner is the old one's: its start lies the face margin inside.
    vector3df start = old->m_Points.GetSize() > 0 ? old->m_Points[0] : wall->GetCorner(0);
    vector3df inwards(static_cast<float>(kFaceMargin), 0, 0);
    OpeningTurn(wall).rotateVect(inwards);
    start += inwards;
    start.Y = static_cast<float>(window ? record.elevation : 0.0);
    ReplaceOpening(wall, wall2D, old, record, start, side);
    return true;
}

bool CArchitecture::MoveOpening(irr::scene::ISceneNode* node)
{
    if (m_Walls.IsEmpty() || !m_pTools)
        return false;
    const auto [old, wall, wall2D] = FindOpeningOf(NodeOrPick(node));
    if (!old)
        return false;
    if (wall2D)
        wall2D->ClearDimensionChain();
    const bool window = old->m_bWindow;
    tagOpeningStruct record;
    tagOpeningLimits limits;
    PrepareFromOpening(*old, wall, record, limits);
    EDoorSide side = old->m_pSymbol ? old->m_pSymbol->GetOpeningSide() : kPlacingStartSide;
    const bool plan = m_pViewManager && m_pViewManager->m_DisplayMode != EViewMode::k3D;
    vector3df start;
    const EToolResult result = plan && wall2D
                                   ? m_pTools->PlaceOpening2D(wall2D, record, window, side, start)
                                   : m_pTools->PlaceOpening(wall, record, start);
    if (result != EToolResult::kAccepted)
    {
        if (wall2D)
            wall2D->BuildDimensionChain();
        return false;
    }
    ReplaceOpening(wall, wall2D, old, record, start, side);
    return true;
}

void CArchitecture::ReplaceOpening(CWall* wall, CWall2D* wall2D, CArchDoorWindow* old,
                                   const tagOpeningStruct& record, const vector3df& start,
                                   EDoorSide side)
{
    const bool window = old->m_bWindow;
    CArchDoorWindow* opening = BuildOpening(wall, record, start, window, side);
    // The new opening takes the old one's place among the wall's openings, as its symbol takes
    // the old symbol's: the saved room lists them in that order.
    TakePlaceOf(window ? wall->m_Windows : wall->m_Doors, opening, old);
    if (wall2D && opening->m_pSymbol && old->m_pSymbol)
        TakePlaceOf(window ? wall2D->m_WindowSymbols : wall2D->m_DoorSymbols, opening->m_pSymbol,
                    old->m_pSymbol);
    if (wall2D)
        wall2D->DeleteOpeningSymbol(old, false);
    wall->DeleteOpening(false, old);
    FinishEdit();
}

// --- materials ------------------------------------------------------------------------------

CString CArchitecture::EditMaterial(tagMaterialStruct& record, const CString& surfaceTexture,
                                   CString& bumpPath, bool& applyToAll)
{
    if (record.angle >= 360.0 || record.angle < 0.0)
        record.angle = 0.0;
    CString texture = surfaceTexture;
    if (!m_pDialogs || !m_pDialogs->ArqTileMaterialNew(&record, texture, 0, bumpPath, applyToAll))
        return CString();
    return texture;
}

void CArchitecture::RetextureWall(CWall* wall, const tagMaterialStruct& record,
                                  const CString& texture, const CString& bump)
{
    wall->Clear(false);
    wall->m_Material = record;
    wall->BuildTiles();
    wall->SetMaterial(texture, bump);
}

namespace
{
// The material dialog on a copy of the surface's material; the texture path chosen, empty when
// the room is to stay as it is. A project keeps the surface's picture, not its material's name:
// the dialog finds the material by the picture. Only a surface without one opens on the
// preference's material.
CString ChooseMaterial(CArchitecture& room, tagMaterialStruct& record, const CString& texture,
                       const wchar_t* preference, CString& bump, bool& applyToAll)
{
    if (record.name.IsEmpty() && texture.IsEmpty())
        GetPreference(L"1", preference, record.name);
    applyToAll = false;
    return room.EditMaterial(record, texture, bump, applyToAll);
}
} // namespace

void CArchitecture::ChangeWallMaterial()
{
    CWall* first = m_Walls.IsEmpty() ? nullptr : static_cast<CWall*>(m_Walls.GetHead());
    if (!first)
        return;
    tagMaterialStruct record = first->m_Material;
    CString bump;
    bool applyToAll = false;
    const CString texture =
        ChooseMaterial(*this, record, first->m_strTexture, L"Wall_Material", bump, applyToAll);
    if (texture.IsEmpty())
        return;
    if (applyToAll)
    {
        for (POSITION pos = m_Walls.GetHeadPosition(); pos;)
            if (CWall* wall = static_cast<CWall*>(m_Walls.GetNext(pos)))
                RetextureWall(wall, record, texture, bump);
    }
    else
    {
        CWall* wall = nullptr;
        if (!m_pTools || m_pTools->SelectWall(true, wall) != EToolResult::kAccepted || !wall)
            return;
        // One wall alone gets no bump map.
        RetextureWall(wall, record, texture, CString());
    }
    FinishEdit();
}

void CArchitecture::ChangeFloorMaterial()
{
    if (!m_pFloor)
        return;
    tagMaterialStruct record = m_pFloor->m_Material;
    CString bump;
    bool applyToAll = false; // the floor has no walls to share it with
    const CString texture = ChooseMaterial(*this, record, m_pFloor->m_strTexture, L"Floor_Material",
                                           bump, applyToAll);
    if (texture.IsEmpty())
        return;
    m_pFloor->ClearTiles();
    m_pFloor->m_Material = record;
    m_pFloor->Build();
    m_pFloor->SetMaterial(texture, bump);
    if (m_pFloorSelector)
    {
        m_pFloorSelector->removeAllTriangleSelectors();
        m_pFloorSelector->drop();
    }
    m_pFloorSelector = m_pFloor->CreateTriangleSelector();
    FinishEdit();
}
