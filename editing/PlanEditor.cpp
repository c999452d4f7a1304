// The plan editor's lifecycle, the creation and removal of units and texts, display and
// picking. Loading, writing and visibility are in PlanEditorFile.cpp, the item list in
// PlanItemList.cpp.
#include "PlanEditor.h"

#include "EditingHost.h"
#include "EditingTexts.h"
#include "UnitReach.h"
#include "tools/NodeOwners.h"
#include "tools/PickTools.h"
#include "tools/UnitTools.h"
#include "tools/ViewTools.h"
#include "ui/Cursor.h"

#include "arch/Architecture.h"
#include "arch/RoomBounds.h"
#include "colors/ColorTable2D.h"
#include "model/Accessory.h"
#include "model/Appliance.h"
#include "model/ColoredSymbols.h"
#include "model/Unit2D.h"
#include "nodes/GridSceneNode.h"
#include "nodes/NearTriangleSelector.h"
#include "plan/MText.h"
#include "settings/Settings.h"
#include "table/TabCabinet.h"
#include "units/OrnelUnit.h"
#include "view/ViewManager.h"

#include <algorithm>
#include <cmath>

// Static, so shared by every editor. OnMouseMove sets it around RunUnitTool; a call that comes in
// while it is set starts no second tool and goes to ReleasePick instead.
bool CPlanEditor::s_bToolRunning = false;

namespace
{
// Rounds each coordinate to three decimals. The product is taken in double because 1000.0 is one,
// and halves go away from zero: 12.3456 gives 12345.6, then 12346, then 12.346.
irr::core::vector3df Rounded(const irr::core::vector3df& v)
{
    auto round3 = [](float x) { return static_cast<float>(std::round(x * 1000.0) / 1000.0); };
    return {round3(v.X), round3(v.Y), round3(v.Z)};
}

// The 2D colour class of an appliance's kind: hoods, sinks, ranges and fridges have their own.
CString ApplianceColorID(const CString& kind)
{
    static const struct
    {
        const wchar_t* kind;
        const wchar_t* id;
    } kClasses[] = {{L"kHood", L"ID_HOOD"},
                    {L"kSink", L"ID_SINK"},
                    {L"kRange", L"ID_RANGE"},
                    {L"kFridge", L"ID_FRIDGE"}};
    for (const auto& c : kClasses)
        if (kind.CompareNoCase(c.kind) == 0)
            return CString(c.id);
    return CString();
}

// A unit fits in a room: its measures and its elevation are finite and within a kilometre.
bool HasRoomMeasures(const CUnit& unit)
{
    // The finite test is needed beside the limit: a NaN compares false with everything, so the
    // limit test alone would let it pass. Zero and negative values within the limit are accepted.
    for (double value : {unit.m_dX, unit.m_dY, unit.m_dZ, unit.m_dElevation})
        if (!std::isfinite(value) || std::fabs(value) > GetRoomLimit())
            return false;
    return true;
}
} // namespace

// Sets the global drawing scale from a table's text. An empty text counts as success and leaves
// the present scale as it is; a text that is refused leaves it too.
bool ApplyDrawingScale(const CString& wooden)
{
    if (wooden.IsEmpty())
        return true;
    // The drawing units per metre are the whole program's: only a usable scale replaces them.
    const double scale = wcstod(wooden.GetString(), nullptr);
    // wcstod reads the leading number and ignores the rest, so "1000x" gives 1000. A text without
    // a number gives 0 and is refused here, as is one too large for a double, which gives
    // infinity.
    if (!std::isfinite(scale) || scale <= 0)
        return false;
    g_dMeterToUnit = scale;
    return true;
}

// By type, not by class name: the name is a new string each time, and these are asked of
// every unit of the plan.
bool IsApplianceUnit(const CUnit& unit)
{
    return dynamic_cast<const CAppliance*>(&unit) != nullptr;
}

bool IsAccessoryUnit(const CUnit& unit)
{
    return dynamic_cast<const CAccessory*>(&unit) != nullptr;
}

// The owner lookup kept between clicks, with the list it works on. owners holds the address of
// units, so units must stay declared first and the struct must not be copied or moved; PickOwners
// therefore makes it on the heap and fills the list in place.
struct CPlanEditor::SPickOwners
{
    CObList units;
    CNodeOwners owners{&units};
    std::uint64_t lives = 0; // CUnit::GetLifeChanges when made
};

CPlanEditor::CPlanEditor() = default;

CPlanEditor::~CPlanEditor()
{
    // Needed although the vectors clean up after themselves: m_Texts holds raw pointers, each with
    // a reference that only an explicit drop gives back.
    Clear();
    DropOverlapSelector();
}

void CPlanEditor::FollowMove(const CEngineMove& move)
{
    // PickOwners renews its lookup only when the life counter differs, so a move has to discard it
    // by hand.
    ForgetPickOwners();
    // An entry is null for a while in Clear, between its reset and the emptying of the vector.
    for (const std::unique_ptr<CUnit>& unit : m_Units)
        if (unit)
            unit->FollowMove(move);
}

// Null without a view manager or when that has no 3D scene; building, picking and dragging test
// this before they touch a node.
irr::scene::ISceneManager* CPlanEditor::Scene3D() const
{
    return m_pViewManager ? m_pViewManager->m_p3DSceneManager : nullptr;
}

irr::video::IVideoDriver* CPlanEditor::Driver3D() const
{
    return m_pViewManager ? m_pViewManager->m_p3DDriver : nullptr;
}

void CPlanEditor::Clear()
{
    // These three point at units and texts owned by the lists below, so they are cleared before
    // those objects are destroyed.
    m_pSelectedUnit = nullptr;
    m_pPickedUnit = nullptr;
    m_pPendingText = nullptr;
    // The overlap selector holds the units' footprint selectors.
    DropOverlapSelector();
    ForgetPickOwners();
    // Each unit goes whole (its parts, then its own nodes) before the next, in the order the
    // units were made. A node leaving the scene is looked for from the head of its parent's
    // list: were every unit's parts deleted first, each search would pass the plan symbols of
    // all the units before it, a cost growing with the square of the units.
    for (std::unique_ptr<CUnit>& unit : m_Units)
        unit.reset();
    m_Units.clear();
    m_Styles.clear();
    m_KeptUnits.clear();
    m_KeptTexts.clear();
    for (CMText* text : m_Texts)
    {
        // remove() takes the node from its parent, which gives up the parent's reference; drop()
        // gives up the one AddText got from new.
        text->remove();
        text->drop();
    }
    m_Texts.clear();
}

// Kept units count as content, texts do not: a plan holding nothing but texts is empty here.
bool CPlanEditor::IsEmpty() const
{
    return m_Units.empty() && m_KeptUnits.empty();
}

// Takes ownership and returns a plain pointer, which stays valid when the vector grows because the
// unit itself lives on the heap. PlaceBuilt asks GetLastUnit for the unit to place, so nothing
// else may be appended between the two calls.
CUnit* CPlanEditor::AppendBuilt(std::unique_ptr<CUnit> unit)
{
    ForgetPickOwners();
    m_Units.push_back(std::move(unit));
    return m_Units.back().get();
}

irr::scene::ISceneNode* CPlanEditor::CreateUnit(const CString& table, CXMLItem* tab,
                                                CXMLDataList* materialGroups,
                                                const irr::core::vector3df& position,
                                                CString* reason, const CXMLItem* tableRoot,
                                                std::shared_ptr<CXML3DTabCabinet> sharedTable)
{
    CUnit* unit = BuildCabinet(table, tab, materialGroups, position, reason, tableRoot,
                               std::move(sharedTable));
    return unit ? unit->GetGroupNode() : nullptr;
}

// Builds the unit outside the plan and appends it after the build and the measures have been
// checked. Until AppendBuilt the local unique_ptr owns it, so a failure leaves m_Units as it was
// and returns null, with the cause in reason if the caller gave one.
CUnit* CPlanEditor::BuildCabinet(const CString& table, CXMLItem* tab, CXMLDataList* materialGroups,
                                 const irr::core::vector3df& position, CString* reason,
                                 const CXMLItem* tableRoot,
                                 std::shared_ptr<CXML3DTabCabinet> sharedTable)
{
    if (!tab || !Scene3D())
    {
        if (reason)
            *reason = tab ? MessageText(L"MSG_NO_3D_SCENE", L"No 3D scene.")
                          : MessageText(L"MSG_TABLE_NO_CABINET", L"The table has no cabinet.");
        return nullptr;
    }
    // The unit gets its table in one of four ways below: the shared document alone when there is
    // no text, the text with the shared document, the text with a copy of the tree, or the text by
    // itself.
    auto unit = std::make_unique<CUnit>(0, Rounded(position), irr::core::vector3df(0, 0, 0),
                                        Scene3D(), Driver3D(), m_pViewManager);
    // The unit keeps the table's text; a copy of the caller's tree (taken before the build,
    // which may write into the caller's document) spares it parsing that text again.
    if (sharedTable && table.IsEmpty())
        unit->SetTable(std::move(sharedTable));
    else if (sharedTable)
        unit->SetTable(table, std::move(sharedTable));
    else if (tableRoot)
        unit->SetTable(table, CopyTable(tableRoot));
    else
        unit->m_strTable = table;
    unit->SetMaterials(m_pMaterials);
    CString why;
    // A unit whose build fails is invisible: it is dropped, never kept in the plan.
    if (!unit->BuildFromTable(tab, materialGroups, &why) || !unit->GetGroupNode() ||
        unit->GetGroupNode() == Scene3D()->getRootSceneNode())
    {
        // The parts are deleted here, while the unit still exists; the unique_ptr destroys the
        // unit on return.
        unit->DeleteParts();
        if (reason)
            *reason = why.IsEmpty()
                          ? MessageText(L"MSG_UNIT_NOT_BUILT", L"The unit could not be built.")
                          : why;
        return nullptr;
    }
    // Tested after the build, because the measures checked are the ones the finished unit carries.
    if (!HasRoomMeasures(*unit))
    {
        unit->DeleteParts();
        if (reason)
            *reason = MessageText(L"MSG_MEASURES_OUT_OF_RANGE", L"Its measures are out of range.");
        return nullptr;
    }
    // From here the plan owns the unit and the local pointer is empty, so the rest works on
    // placed. The 2D symbol is made only when there is a plan scene to hold it.
    CUnit* placed = AppendBuilt(std::move(unit));
    if (m_pViewManager && m_pViewManager->m_p2DSceneManager)
        placed->Set2D(std::make_unique<CUnit2D>(placed, m_pViewManager->m_p2DSceneManager));
    ShowPartsAsLayered(*placed);
    return placed;
}

// Follows the same course as BuildCabinet, but keeps the table as text only and reports the first
// build note, if there is one, as the reason for a failure.
irr::scene::ISceneNode* CPlanEditor::CreateAppliance(const CString& table, CXMLItem* tab,
                                                     const irr::core::vector3df& position,
                                                     CString* reason)
{
    if (!tab || !Scene3D())
    {
        if (reason)
            *reason = tab ? MessageText(L"MSG_NO_3D_SCENE", L"No 3D scene.")
                          : MessageText(L"MSG_TABLE_NO_APPLIANCE", L"The table has no appliance.");
        return nullptr;
    }
    auto appliance = std::make_unique<CAppliance>(0, Rounded(position),
                                                  irr::core::vector3df(0, 0, 0), Scene3D(),
                                                  Driver3D(), m_pViewManager, nullptr);
    appliance->m_strTable = table;
    appliance->SetMaterials(m_pMaterials);
    if (!appliance->ReadFromTable(tab) || !appliance->GetGroupNode() ||
        appliance->GetGroupNode() == Scene3D()->getRootSceneNode() ||
        !HasRoomMeasures(*appliance))
    {
        appliance->DeleteParts();
        if (reason)
        {
            // A reference into the appliance, so it has to be read before the return destroys the
            // appliance.
            const CStringArray& notes = appliance->GetBuildNotes();
            *reason = notes.GetSize() > 0 ? notes[0]
                                          : MessageText(L"MSG_APPLIANCE_NOT_BUILT",
                                                        L"The appliance could not be built.");
        }
        return nullptr;
    }
    // The cast holds because the unit just handed over was made as a CAppliance above.
    CAppliance* placed = static_cast<CAppliance*>(AppendBuilt(std::move(appliance)));
    // An appliance can leave its build with a symbol already; that one is kept and a plain one is
    // made only where none exists.
    if (!placed->Get2D() && m_pViewManager && m_pViewManager->m_p2DSceneManager)
        placed->Set2D(std::make_unique<CUnit2D>(placed, m_pViewManager->m_p2DSceneManager));
    ShowPartsAsLayered(*placed);
    // A kind without a class of its own keeps the colour its symbol was built with.
    const CString id = ApplianceColorID(placed->GetKind());
    if (CUnit2D* symbol = placed->Get2D(); symbol && !id.IsEmpty())
    {
        // SColor takes alpha first, so this starts as opaque black.
        irr::video::SColor color(255, 0, 0, 0);
        Get2DColor(id, color);
        symbol->SetFillColor(color, -ConvertLength(ParseUnitSymbol(CString(L"mm")), 0.6, 0), id);
    }
    return placed->GetGroupNode();
}

// Moves the unit appended last to its place. node must be that unit's group node, or null when the
// build failed; null returns false and leaves the builder's reason untouched. With a position or
// angle out of range the unit is removed again, so a failure does not leave it in the plan.
bool CPlanEditor::PlaceBuilt(irr::scene::ISceneNode* node, const irr::core::vector3df& position,
                             const irr::core::vector3df& rotation, bool absolute, CString* reason)
{
    CUnit* unit = GetLastUnit();
    if (!node || !unit)
        return false;
    // A copy, since ReduceRoomAngles works on its argument and the caller's rotation is const.
    irr::core::vector3df turned = rotation;
    if (!IsRoomPoint(position) || !ReduceRoomAngles(turned))
    {
        if (reason)
            *reason = MessageText(L"MSG_POSITION_OUT_OF_RANGE",
                                  L"Its position or rotation is out of range.");
        RemoveUnit(unit);
        return false;
    }
    // Read before the unit is turned and moved. When the position is not absolute, the height from
    // the build is added: built at Y 100 and placed at Y 50, the unit ends at Y 150, while X and Z
    // are taken as given.
    const irr::core::vector3df built = node->getPosition();
    unit->SetRotation(turned);
    unit->SetPosition(absolute ? position
                               : irr::core::vector3df(position.X, position.Y + built.Y, position.Z));
    return true;
}

bool CPlanEditor::PlaceCabinet(const CString& table, const irr::core::vector3df& position,
                               const irr::core::vector3df& rotation, const bool& absolute,
                               CString* reason)
{
    // An empty table fails without writing a reason.
    if (table.IsEmpty())
        return false;
    // This document lives only for the call. No shared pointer goes with it, so BuildCabinet gives
    // the unit a copy of the tree.
    CXML3DTabCabinet document;
    document.LoadFromString(table);
    return PlaceCabinet(table, document, position, rotation, absolute, reason);
}

bool CPlanEditor::PlaceCabinet(const CString& table, CXML3DTabCabinet& document,
                               const irr::core::vector3df& position,
                               const irr::core::vector3df& rotation, bool absolute,
                               CString* reason)
{
    return PlaceCabinetFrom(table, document, nullptr, position, rotation, absolute, reason);
}

bool CPlanEditor::PlaceCabinet(std::shared_ptr<CXML3DTabCabinet> document,
                               const irr::core::vector3df& position,
                               const irr::core::vector3df& rotation, bool absolute,
                               CString* reason)
{
    if (!document || !document->FindRoot())
        return false;
    // The reference is taken before the pointer is moved: the order in which arguments are
    // evaluated is not fixed, so *document in the same call could meet an emptied pointer.
    CXML3DTabCabinet& read = *document;
    return PlaceCabinetFrom(CString(), read, std::move(document), position, rotation, absolute,
                            reason);
}

// Common path of the PlaceCabinet overloads: scale, build, then placing. An empty table together
// with shared means the unit takes over the document itself.
bool CPlanEditor::PlaceCabinetFrom(const CString& table, CXML3DTabCabinet& document,
                                   std::shared_ptr<CXML3DTabCabinet> shared,
                                   const irr::core::vector3df& position,
                                   const irr::core::vector3df& rotation, bool absolute,
                                   CString* reason)
{
    // The scale comes before the build. When it is refused nothing has been made yet, so there is
    // nothing to remove.
    const CString wooden = InsertionProtocol::ReadWooden(document);
    if (!ApplyDrawingScale(wooden))
    {
        if (reason)
            *reason = MessageText(L"MSG_BLOCK_UNITS_UNUSABLE",
                                  L"Its drawing units per metre (\"%s\") are not usable.", wooden);
        return false;
    }
    CXMLItem* tab = document.GetFirstTab();
    irr::scene::ISceneNode* node = CreateUnit(table, tab, document.GetMaterialGroups(false),
                                              irr::core::vector3df(0, 0, 0), reason,
                                              document.FindRoot(), std::move(shared));
    // document is not used from here on: if the build failed, a shared one may have gone together
    // with the dropped unit.
    return PlaceBuilt(node, position, rotation, absolute, reason);
}

bool CPlanEditor::PlaceAppliance(const CString& table, const irr::core::vector3df& position,
                                 const irr::core::vector3df& rotation, const bool& absolute,
                                 CString* reason)
{
    if (table.IsEmpty())
        return false;
    CXML3DTabCabinet document;
    document.LoadFromString(table);
    // A table without an appliance tab is refused in CreateAppliance, which writes the reason; the
    // null node then makes PlaceBuilt return false.
    irr::scene::ISceneNode* node = CreateAppliance(table, document.GetApplianceTab(),
                                                   irr::core::vector3df(0, 0, 0), reason);
    return PlaceBuilt(node, position, rotation, absolute, reason);
}

// Removes a unit of this plan together with everything that refers to it. The pointer is only
// compared until it is found in the list, so an unknown one returns false without being used.
bool CPlanEditor::RemoveUnit(CUnit* unit)
{
    auto found = std::find_if(m_Units.begin(), m_Units.end(),
                              [unit](const std::unique_ptr<CUnit>& u) { return u.get() == unit; });
    if (!unit || found == m_Units.end())
        return false;
    // Needed for the kept elements below. Removing index 1 turns a before of 3 into 2, while a
    // before of 1 stays and now means the unit that was at index 2.
    const size_t index = static_cast<size_t>(found - m_Units.begin());
    if (m_pSelectedUnit == unit)
        m_pSelectedUnit = nullptr;
    if (m_pPickedUnit == unit)
        m_pPickedUnit = nullptr;
    DropOverlapSelector();
    // The owners kept for clicks lose the unit alone (taking them afresh walked every unit at
    // each removal); whatever else came or went since they were taken renews them.
    const bool ownersKept =
        m_pPickOwners && m_pPickOwners->lives == CUnit::GetLifeChanges();
    if (ownersKept)
        m_pPickOwners->owners.Forget(unit);
    else
        ForgetPickOwners();
    // Styles are looked up by address. An entry left behind could be taken for that of a later
    // unit created at the same address.
    m_Styles.erase(std::remove_if(m_Styles.begin(), m_Styles.end(),
                                  [unit](const CStyleOf& s) { return s.unit == unit; }),
                   m_Styles.end());
    // Kept elements stay before the unit that followed the removed one.
    for (CKeptUnit& kept : m_KeptUnits)
        if (kept.before > index)
            --kept.before;
    unit->DeleteParts();
    m_Units.erase(found);
    // The removal itself may have moved the life counter. Recording the new value stops the next
    // PickOwners call from rebuilding a lookup that is already right.
    if (ownersKept)
        m_pPickOwners->lives = CUnit::GetLifeChanges();
    return true;
}

// Returns an empty string for a unit with no recorded style.
CString CPlanEditor::GetUnitStyle(const CUnit* unit) const
{
    for (const CStyleOf& s : m_Styles)
        if (s.unit == unit)
            return s.style;
    return CString();
}

// An empty style blanks an existing entry but does not add a new one; GetUnitStyle returns empty
// in both cases.
void CPlanEditor::SetUnitStyle(const CUnit* unit, const CString& style)
{
    for (CStyleOf& s : m_Styles)
        if (s.unit == unit)
        {
            s.style = style;
            return;
        }
    if (!style.IsEmpty())
        m_Styles.push_back({unit, style});
}

CMText* CPlanEditor::AddText(const CString& text, const irr::core::vector3df& position,
                             irr::video::SColor background)
{
    irr::scene::ISceneManager* plan = m_pViewManager ? m_pViewManager->m_p2DSceneManager : nullptr;
    if (!plan)
        return nullptr;
    // The reference from new belongs to m_Texts, apart from the one the parent node holds.
    // RemoveText and Clear give it back.
    auto* added =
        new CMText(plan, m_pViewManager, plan->getRootSceneNode(), irr::core::vector3df(0, 0, 0),
                   irr::core::vector3df(0, 0, 0), irr::core::vector3df(1, 1, 1), false);
    added->m_strText = text;
    added->setPosition(position);
    added->m_BgColor = background;
    m_Texts.push_back(added);
    return added;
}

bool CPlanEditor::RemoveText(CMText* text)
{
    auto found = std::find(m_Texts.begin(), m_Texts.end(), text);
    if (!text || found == m_Texts.end())
        return false;
    // Otherwise the next mouse move would hand a deleted text to the insert tool.
    if (m_pPendingText == text)
        m_pPendingText = nullptr;
    m_Texts.erase(found);
    text->remove();
    text->drop();
    return true;
}

// Passes the stored m_DisplayMode to the units now in the plan, so the mode has to be set before
// the call.
void CPlanEditor::SetDisplayMode()
{
    for (const std::unique_ptr<CUnit>& unit : m_Units)
        unit->SetDisplayMode(m_DisplayMode);
}

void CPlanEditor::SetLighting(const bool& flag)
{
    m_bLit = m_bLights = flag;
    for (const std::unique_ptr<CUnit>& unit : m_Units)
        unit->SetLighting(flag, flag);
}

// With lights true the units are told to be unlit while the lights are on, a pair that SetLighting
// cannot give since it passes one flag for both.
void CPlanEditor::SetLightingOff(const bool& lights)
{
    m_bLit = false;
    m_bLights = lights;
    for (const std::unique_ptr<CUnit>& unit : m_Units)
        unit->SetLighting(false, lights);
}

CUnit* CPlanEditor::PickNode(const CPoint& point)
{
    if (!Scene3D() || !m_pViewManager)
        return nullptr;
    // The unit a node of which the click meets (in 3D its parts, in the plan its symbol).
    CUnit* result = PickUnit(m_pViewManager, point, PickOwners(), GetRoomWalls());
    // A click that meets no unit passes null, which clears the plan's selection.
    SelectOnly(result);
    return result;
}

// Appends to the list without emptying it first. The pointers remain owned by the plan.
void CPlanEditor::ListUnits(CObList& units) const
{
    for (const std::unique_ptr<CUnit>& unit : m_Units)
        units.AddTail(unit.get());
}

// Returns the kept lookup as long as no unit has come or gone since it was made, and builds it
// afresh otherwise. The reference is good until the next ForgetPickOwners or rebuild, so it should
// not be stored.
CNodeOwners& CPlanEditor::PickOwners()
{
    const std::uint64_t lives = CUnit::GetLifeChanges();
    if (!m_pPickOwners || m_pPickOwners->lives != lives)
    {
        m_pPickOwners = std::make_unique<SPickOwners>();
        ListUnits(m_pPickOwners->units);
        m_pPickOwners->lives = lives;
    }
    return m_pPickOwners->owners;
}

void CPlanEditor::ForgetPickOwners()
{
    // Nothing is rebuilt here; the next PickOwners call does that.
    m_pPickOwners.reset();
    if (m_pColoredSymbols)
        m_pColoredSymbols->Forget();
}

void CPlanEditor::SelectOnly(CUnit* selected)
{
    // Only the units that had the selection and the new one change. The selected are found from
    // the units' own list of them (a few), not by asking each of thousands of units, each a
    // load of its own; the plan's list is only searched for them, a scan of its pointers.
    const std::vector<CUnit*> before = CUnit::GetSelectedUnits();
    // The loop runs over a copy because SetSelected may change the units' own list of selected
    // ones. That list is not tied to one plan, so IsPlanUnit leaves units outside this plan as
    // they are.
    for (CUnit* unit : before)
        if (unit != selected && IsPlanUnit(unit))
            unit->SetSelected(false);
    if (selected && IsPlanUnit(selected))
        selected->SetSelected(true);
}

// Null without a host or a room. The list is a member of the architecture, so the pointer must not
// outlive it.
CObList* CPlanEditor::GetRoomWalls() const
{
    IEditingHost* host = GetEditingHost();
    CArchitecture* room = host ? host->GetArchitecture() : nullptr;
    return room ? &room->m_Walls : nullptr;
}

// Tests the texts in the order they were added, so where two overlap the older one is returned.
CMText* CPlanEditor::PickText(const CPoint& point)
{
    for (CMText* text : m_Texts)
        if (text->HitTest(point.x, point.y))
            return text;
    return nullptr;
}

// Gathers the selectors of the plan's units, without leaveOut and, when reach is given, without
// those that UnitMayMeet rules out. The caller owns the result and must drop it, unlike that of
// BuildOverlapSelector.
irr::scene::IMetaTriangleSelector*
CPlanEditor::BuildCollisionSelector(CUnit* leaveOut, const std::vector<irr::core::line3df>* reach)
{
    if (!Scene3D())
        return nullptr;
    irr::scene::IMetaTriangleSelector* meta = Scene3D()->createMetaTriangleSelector();
    for (const std::unique_ptr<CUnit>& unit : m_Units)
    {
        if (unit.get() == leaveOut || (reach && !UnitMayMeet(*unit, *reach)))
            continue;
        if (irr::scene::ITriangleSelector* selector = unit->GetTriangleSelector())
        {
            // The meta selector takes its own reference, so the one received from
            // GetTriangleSelector is given back straight away.
            meta->addTriangleSelector(selector);
            selector->drop();
        }
    }
    return meta;
}

void CPlanEditor::DropOverlapSelector()
{
    if (m_pOverlapSelector)
    {
        // Emptied first, so that the footprints are released even if someone else still holds a
        // reference to the selector.
        m_pOverlapSelector->removeAllTriangleSelectors();
        m_pOverlapSelector->drop();
        m_pOverlapSelector = nullptr;
    }
}

// Gathers the footprints of the units whose height range meets that of the given one. The editor
// keeps the result: the caller must not drop it, and the next call, a RemoveUnit or a Clear ends
// it. Null when no footprint qualifies.
irr::scene::IMetaTriangleSelector* CPlanEditor::BuildOverlapSelector(CUnit* unit)
{
    if (!Scene3D() || !unit)
        return nullptr;
    // With a unit from 1400 to 2100, one from 0 to 850 is skipped because 850 is below 1400, and
    // one from 0 to 2200 is taken. A unit ending exactly at 1400 is taken too, as the comparisons
    // are strict.
    const double bottom = unit->m_dElevation;
    const double top = unit->m_dElevation + unit->m_dZ;
    DropOverlapSelector();
    for (const std::unique_ptr<CUnit>& other : m_Units)
    {
        if (other.get() == unit || other->m_dElevation + other->m_dZ < bottom ||
            other->m_dElevation > top)
            continue;
        irr::scene::ITriangleSelector* footprint = other->GetFootprintSelector();
        if (!footprint)
            continue;
        if (!m_pOverlapSelector)
            m_pOverlapSelector = new CNearTriangleSelector;
        m_pOverlapSelector->addTriangleSelector(footprint);
        footprint->drop();
    }
    return m_pOverlapSelector;
}

// Starts the tool that a press has prepared. A pending text goes first and ends the call;
// otherwise the picked unit is dragged. The pick is released on each path, so the next move does
// not start the same tool again.
void CPlanEditor::OnMouseMove()
{
    IEditingHost* host = GetEditingHost();
    if (m_pPendingText)
    {
        CJigInsertText tool;
        tool.m_bClickMode = false;
        tool.m_pText = m_pPendingText;
        tool.m_pViewManager = m_pViewManager;
        // Only an accepted insertion marks the document as modified.
        if (tool.Run() == EToolResult::kAccepted && host)
            host->SetDocumentModified();
        m_bButtonDown = false;
        m_pPendingText = nullptr;
        // Lifts any limit on the cursor's area, whatever the tool's result was.
        ClipCursor(nullptr);
        return;
    }
    // Held in a local because a nested call during the tool can clear m_pPickedUnit through
    // ReleasePick.
    CUnit* unit = m_pPickedUnit;
    if (!unit || s_bToolRunning || !Scene3D() || !unit->GetGroupNode() ||
        unit->GetGroupNode() == Scene3D()->getRootSceneNode())
    {
        ReleasePick();
        return;
    }
    s_bToolRunning = true;
    // Position and rotation are compared with these after the tool, so a drag that ends exactly
    // where it began does not mark the document as modified.
    const irr::core::vector3df before = unit->GetGroupNode()->getPosition();
    const irr::core::vector3df turned = unit->GetGroupNode()->getRotation();
    RunUnitTool(*this, m_pViewManager, host ? host->GetArchitecture() : nullptr, unit, false);
    // The test below asks IsPlanUnit before it uses the unit, so one removed from the plan while
    // the tool ran is not touched.
    s_bToolRunning = false;
    // The unit stays at its newest fitting place whatever ended the drag.
    if (host && IsPlanUnit(unit) &&
        (unit->GetGroupNode()->getPosition() != before ||
         unit->GetGroupNode()->getRotation() != turned))
        host->SetDocumentModified();
    ReleasePick();
}

// Compares addresses without using the unit, so it can be asked about a pointer whose unit may be
// gone.
bool CPlanEditor::IsPlanUnit(const CUnit* unit) const
{
    for (const std::unique_ptr<CUnit>& u : m_Units)
        if (u.get() == unit)
            return true;
    return false;
}

// Ends a press: deselects the picked unit and forgets the unit, the pending text and the button.
// RemoveUnit and Clear reset m_pPickedUnit, which is why it can be used here without asking
// IsPlanUnit.
void CPlanEditor::ReleasePick()
{
    if (m_pPickedUnit)
        m_pPickedUnit->SetSelected(false);
    m_pPickedUnit = nullptr;
    m_pPendingText = nullptr;
    m_bButtonDown = false;
}
