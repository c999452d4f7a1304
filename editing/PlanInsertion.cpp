// Inserting cabinets, appliances and accessories. The library's insertion dialog and the plan
// editor talk through the table text: before each showing the plan writes whether a base unit
// is selected and how much room lies beside its joints; after it the plan acts on the status
// the user chose (place with the mouse, insert at a joint, take the last unit back, choose
// another base) and shows the dialog again, until it is cancelled.
#include "PlanEditor.h"

#include "EditingHost.h"
#include "EditingTexts.h"
#include "InsertionProtocol.h"
#include "PlanGeometry.h"
#include "tools/JigFollow.h"
#include "tools/PickTools.h"
#include "tools/ToolSupport.h"
#include "tools/UnitTools.h"

#include "model/Unit.h"
#include "model/Unit2D.h"
#include "model/UnitHolder.h"
#include "services/MessageService.h"
#include "table/TabCabinet.h"
#include "text/NumberText.h"
#include "ui/Cursor.h"
#include "ui/Wnd.h"
#include "view/ViewManager.h"
#include "xml/XMLLists.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

using irr::core::vector3df;
namespace protocol = InsertionProtocol;

namespace
{
const double kOpen = DBL_MAX;
const wchar_t* const kAccessoryFolder = L"catalog/accessories";
const wchar_t* const kAccessoryCatalog = L"Furniture.xml";

enum class EInsertKind
{
    kCabinet,
    kAppliance,
    kAccessory,
};

void MarkModified()
{
    if (IEditingHost* host = GetEditingHost())
        host->SetDocumentModified();
}

CArchitecture* Room()
{
    IEditingHost* host = GetEditingHost();
    return host ? host->GetArchitecture() : nullptr;
}

// A table text parsed; an empty or broken text gives an empty table that still takes items.
void Parse(CXML3DTabCabinet& table, const CString& text)
{
    if (!table.LoadFromString(text))
        table.LoadFromString(CString(L"<Root/>"));
}

CString TextOf(CXML3DTabCabinet& table)
{
    return table.GetXML();
}

// The appliance tab of an appliance table: the one standing alone, else the one of a cabinet's
// first or second tab.
CXMLItem* ApplianceTabOf(CXML3DTabCabinet& table)
{
    if (CXMLItem* tab = table.GetApplianceTab())
        return tab;
    if (CXMLItem* tab = table.GetApplianceCabinetTab())
        return tab;
    return table.GetApplianceSecondTab();
}

// One side of a unit in the room: its joint point and outward direction, turned by the yaw.
struct SJointSide
{
    vector3df point;
    vector3df direction;
};

SJointSide JointSide(const CUnit& unit, bool right, const irr::core::matrix4& transform, float yaw)
{
    SJointSide side;
    if (right)
        unit.GetRightJoint(side.direction, side.point);
    else
        unit.GetLeftJoint(side.direction, side.point);
    transform.transformVect(side.point);
    side.direction.rotateXZBy(-yaw);
    side.direction.normalize();
    return side;
}

// The ray that measures one side: from just inside the joint (raised, and moved off the unit's
// face along the side) outward along the side's direction, 1000 drawing units long.
irr::core::line3df SideRay(const SJointSide& side, bool right, float yaw)
{
    const float inside = static_cast<float>(DrawingLength(L"2cm"));
    const float lift = static_cast<float>(DrawingLength(L"2mm"));
    const vector3df d = side.direction;
    const vector3df q(d.Z, 0, -d.X); // towards the unit's front for the left side
    const vector3df start =
        side.point - d * inside + vector3df(0, lift, 0) + q * (right ? lift : -lift);
    vector3df end = start + vector3df(0, 0, right ? 1000.0f : -1000.0f);
    end.rotateXZBy(-yaw, start);
    return irr::core::line3df(start, end);
}

// The free distance from a joint to what its side's ray meets; kOpen for nothing.
double MeasureSide(irr::scene::ISceneCollisionManager* collision,
                   irr::scene::ITriangleSelector* selector, const SJointSide& side,
                   const irr::core::line3df& ray)
{
    const float inside = static_cast<float>(DrawingLength(L"2cm"));
    vector3df hit;
    irr::core::triangle3df triangle;
    irr::scene::ISceneNode* node = nullptr;
    if (!collision->getCollisionPoint(ray, selector, hit, triangle, node))
        return kOpen;
    const vector3df normal = triangle.getNormal().normalize();
    // The signed distance of the joint point (raised and moved as the start) from the plane of
    // the face hit.
    return normal.dotProduct(ray.start + side.direction * inside) -
           normal.dotProduct(triangle.pointA);
}
} // namespace

// One run of an insertion command: its table, the current table text and the steps its
// status codes ask for.
class CUnitInsertion
{
public:
    CUnitInsertion(CPlanEditor& plan, EInsertKind kind)
        : m_Plan(plan), m_Kind(kind), m_nFirstInserted(plan.m_Units.size())
    {
    }
    // However the command ends, what it inserted shows as the layers have it; while it was
    // being placed it showed whole.
    ~CUnitInsertion() { m_Plan.ShowAppendedAsLayered(m_nFirstInserted); }
    CUnitInsertion(const CUnitInsertion&) = delete;
    CUnitInsertion& operator=(const CUnitInsertion&) = delete;

    // The table from the kept text, its dialog values replaced by the base information.
    void Begin(const CString& kept)
    {
        if (CUnit* base = m_Plan.m_pSelectedUnit)
        {
            base->ShowSelectionArrows();
            m_Plan.Render();
        }
        Parse(m_Table, kept);
        m_Table.GetUIVarList(true)->RemoveAll();
        m_Plan.WriteBaseInformation(m_Table);
        if (m_Kind == EInsertKind::kCabinet)
            m_Plan.MergeStyle(m_Table);
        m_Text = TextOf(m_Table);
    }
    // After the dialog: the table as the dialog left it and its status.
    EInsertionStatus Read()
    {
        Parse(m_Table, m_Text);
        if (m_Kind == EInsertKind::kCabinet)
            ApplyDrawingScale(protocol::ReadWooden(m_Table));
        return protocol::ReadStatus(m_Table);
    }
    // The dialog cancelled: the base's arrows go, the text is kept for the next command.
    void End(CString& kept)
    {
        HideBaseArrows();
        kept = m_Text;
    }

    // kPickBase: the user picks another base unit.
    void ChooseBase()
    {
        HideBaseArrows();
        CObList units;
        for (const std::unique_ptr<CUnit>& unit : m_Plan.m_Units)
            units.AddTail(unit.get());
        CJigSelectUnit tool;
        tool.m_pUnits = &units;
        tool.m_pWalls = m_Plan.GetRoomWalls();
        tool.m_pViewManager = m_Plan.m_pViewManager;
        tool.Run();
        m_Plan.m_pSelectedUnit = tool.m_pPickedUnit;
        if (CUnit* base = m_Plan.m_pSelectedUnit)
        {
            base->SetSelected(false);
            base->ShowSelectionArrows();
            Rebase();
        }
        m_Plan.Render();
    }

    // kTakeBack: the last unit of the plan taken back.
    void RemoveLast()
    {
        CUnit* last = m_Plan.GetLastUnit();
        if (!last)
            return;
        const bool wasBase = last == m_Plan.m_pSelectedUnit;
        HideBaseArrows();
        m_Plan.RemoveUnit(last);
        MarkModified();
        if (wasBase)
        {
            m_Plan.m_pSelectedUnit = m_Plan.GetLastUnit();
            if (CUnit* base = m_Plan.m_pSelectedUnit)
            {
                base->ShowSelectionArrows();
                Rebase();
            }
        }
        m_Plan.Render();
    }

    // kByMouse for cabinets: placed with the mouse, a copy after each when "Multiple" is 1.
    void PlaceCabinetsByMouse()
    {
        const bool multiple = protocol::ReadMultiple(m_Table);
        bool rebased = false;
        for (;;)
        {
            CUnit* second = nullptr;
            CUnit* first = MakeCabinets(second, EInsertionStatus::kByMouse, rebased);
            if (!first)
                return;
            StartAtInsertionPoint(first);
            if (second)
                second->SetPosition(vector3df(0, static_cast<float>(second->m_dElevation), 0));
            m_Plan.Render();
            if (Place(first, second ? second->Get2D() : nullptr) != EToolResult::kAccepted)
            {
                if (second)
                    m_Plan.RemoveUnit(second);
                m_Plan.RemoveUnit(first);
                m_Plan.Render();
                return;
            }
            Select(first);
            if (!multiple)
            {
                Finish(first, second, true);
                return;
            }
            if (second)
                Detach(second, first, true);
            first->SetLighting(m_Plan.m_bLit, m_Plan.m_bLights);
            if (second)
                second->SetLighting(m_Plan.m_bLit, m_Plan.m_bLights);
            MarkModified();
            // The copy placed last is the base of the next one (whose first table tells it).
            rebased = true;
        }
    }

    // Every other status for cabinets: inserted at the base unit's joint (kLeft, kRight) or
    // where it was built.
    void InsertCabinetsAutomatically(EInsertionStatus status)
    {
        if (!m_Plan.m_pSelectedUnit)
        {
            SayNoBase();
            return;
        }
        CUnit* second = nullptr;
        CUnit* first = MakeCabinets(second, status);
        if (!first)
            return;
        PlaceAtJoint(first, status);
        if (second)
            PlaceAtJoint(second, status);
        Finish(first, second, false);
    }

    // kByMouse for an appliance: one placement; false when it could not be made or was given up.
    bool PlaceApplianceByMouse()
    {
        CUnit* appliance = MakeAppliance();
        if (!appliance)
            return false;
        StartAtInsertionPoint(appliance);
        m_Plan.Render();
        if (Place(appliance, nullptr) != EToolResult::kAccepted)
        {
            m_Plan.RemoveUnit(appliance);
            m_Plan.Render();
            return false;
        }
        Select(appliance);
        Finish(appliance, nullptr, true);
        return true;
    }

    // Every other status for an appliance: made first; at a joint only with a base unit.
    bool InsertApplianceAutomatically(EInsertionStatus status)
    {
        CUnit* appliance = MakeAppliance();
        if (!appliance)
            return false;
        const bool atJoint = protocol::IsAtJoint(status);
        if (atJoint && !m_Plan.m_pSelectedUnit)
        {
            MarkModified(); // it stays where it was built, unselected
            return true;
        }
        if (atJoint)
            PlaceAtJoint(appliance, status);
        Finish(appliance, nullptr, false);
        return true;
    }

    // An accessory status other than kTakeBack and kPickBase; false when the command must end.
    bool InsertAccessory(EInsertionStatus status)
    {
        if (!HasAccessoryMeasures())
            return true;
        if (status == EInsertionStatus::kByMouse)
            return PlaceAccessoriesByMouse();
        if (!m_Plan.m_pSelectedUnit)
        {
            SayNoBase();
            return true;
        }
        CUnit* accessory = MakeAccessory();
        if (!accessory)
            return false;
        StartAtInsertionPoint(accessory);
        PlaceAtJoint(accessory, status);
        Select(accessory);
        Rebase();
        MarkModified();
        return true;
    }

    CString& Text() { return m_Text; }

private:
    void HideBaseArrows()
    {
        if (CUnit* base = m_Plan.m_pSelectedUnit)
            base->HideSelectionArrows();
    }
    // The base information written again and the text taken from the table.
    void Rebase()
    {
        m_Plan.WriteBaseInformation(m_Table);
        m_Text = TextOf(m_Table);
    }
    void Select(CUnit* unit)
    {
        HideBaseArrows();
        m_Plan.m_pSelectedUnit = unit;
        unit->ShowSelectionArrows();
    }
    static void SayNoBase()
    {
        AfxMessageBox(MessageText(L"IDS_SELECTBASEFORAUTOINSERTION",
                                  L"Must select a base unit in order to use autoinsertion."),
                      MB_OK);
    }
    static void SayWhy(const CString& reason)
    {
        if (!reason.IsEmpty())
            AfxMessageBox(reason, MB_OK);
    }

    // The table's first cabinet and, when its second tab is in use, the second one hung under
    // the first's node. Each is built from a copy of the table holding its own tab as the
    // first (the fronts on the joint's side turned for a joint status), so the table stays as
    // the dialog left it. rebased: the first copy takes the base information of the unit
    // selected now (a copy placed before it); the second copy and the table keep the text's.
    // Null (after the reason was said) when the first cannot be built.
    CUnit* MakeCabinets(CUnit*& second, EInsertionStatus status, bool rebased = false)
    {
        second = nullptr;
        std::unique_ptr<CXML3DTabCabinet> firstTable = CopyWholeTable(m_Table);
        if (rebased)
            m_Plan.WriteBaseInformation(*firstTable);
        CPlanEditor::SetFrontSegments(*firstTable, status);
        RemoveItem(firstTable->GetSecondTab());
        CUnit* first = MakeCabinet(*firstTable, firstTable->GetFirstTab());
        if (!first)
            return nullptr;
        std::unique_ptr<CXML3DTabCabinet> secondTable = CopyWholeTable(m_Table);
        CPlanEditor::SetFrontSegments(*secondTable, status);
        CXMLItem* tab = secondTable->GetSecondTab();
        if (tab && tab->GetAttribute(L"bUse").CompareNoCase(L"1") == 0)
        {
            RemoveItem(secondTable->GetFirstTab());
            tab->SetAttribute(L"Cabinet", L"1");
            second = MakeCabinet(*secondTable, tab);
            if (second)
                second->GetGroupNode()->setParent(first->GetGroupNode());
        }
        return first;
    }

    // One cabinet from its tab of table, which the unit copies (its build may write into the
    // table); null after the reason was said.
    CUnit* MakeCabinet(CXML3DTabCabinet& table, CXMLItem* tab)
    {
        CString reason;
        CUnit* unit = m_Plan.BuildCabinet(TextOf(table), tab, table.GetMaterialGroups(false),
                                          vector3df(0, 0, 0), &reason, table.FindRoot());
        if (!unit)
            SayWhy(reason);
        else
            // The project keeps the style the cabinet was inserted under: opened again, the
            // last cabinet's style is the one of the next insertion.
            m_Plan.SetUnitStyle(unit, m_Plan.m_strStyle);
        return unit;
    }

    CUnit* MakeAppliance()
    {
        CString reason;
        if (!m_Plan.CreateAppliance(TextOf(m_Table), ApplianceTabOf(m_Table), vector3df(0, 0, 0),
                                    &reason))
        {
            SayWhy(reason);
            return nullptr;
        }
        return m_Plan.GetLastUnit();
    }

    // A new accessory; null (the base's arrows hidden, the reason said) when it cannot be made.
    CUnit* MakeAccessory()
    {
        CString reason;
        if (!m_Plan.PlaceAccessory(TextOf(m_Table), vector3df(0, 0, 0), vector3df(0, 0, 0),
                                   &reason))
        {
            HideBaseArrows();
            SayWhy(reason);
            return nullptr;
        }
        return m_Plan.GetLastUnit();
    }

    bool HasAccessoryMeasures()
    {
        CXMLItem* tab = m_Table.GetAccessoryTab();
        const CXMLDataList* vars = tab ? tab->FindChildList(L"Var") : nullptr;
        if (!vars)
            return false;
        for (const wchar_t* type : {L"InputX", L"InputY", L"InputZ", L"InputE"})
            if (!FindItemByAttribute(vars, L"Type", type))
                return false;
        return true;
    }

    bool PlaceAccessoriesByMouse()
    {
        const bool multiple = protocol::ReadMultiple(m_Table);
        do
        {
            CUnit* accessory = MakeAccessory();
            if (!accessory)
                return false;
            StartAtInsertionPoint(accessory);
            if (Place(accessory, nullptr) != EToolResult::kAccepted)
            {
                m_Plan.RemoveUnit(accessory);
                HideBaseArrows();
                m_Plan.Render();
                return false;
            }
            Select(accessory);
            Rebase();
            MarkModified();
        } while (multiple);
        return true;
    }

    // A new unit at the insertion point raised by its elevation, the cursor beside it.
    void StartAtInsertionPoint(CUnit* unit)
    {
        const vector3df at = m_Plan.m_InsertionPoint;
        unit->SetPosition(vector3df(at.X, at.Y + static_cast<float>(unit->m_dElevation), at.Z));
        CViewManager* view = m_Plan.m_pViewManager;
        IEditingHost* host = GetEditingHost();
        CWnd* window = host ? host->GetActiveView() : nullptr;
        if (!view || !window || !window->GetSafeHwnd())
            return;
        const irr::core::position2di onView = view->GetScreenPoint(at);
        CPoint screen(onView.X + 60, onView.Y + 60);
        window->ClientToScreen(&screen);
        SetCursorPos(screen.x, screen.y);
    }

    EToolResult Place(CUnit* unit, CUnit2D* companion)
    {
        CPlanEditor::s_bToolRunning = true;
        const EToolResult result =
            RunUnitTool(m_Plan, m_Plan.m_pViewManager, Room(), unit, true, companion);
        CPlanEditor::s_bToolRunning = false;
        return result;
    }

    // kLeft and kRight: the unit turned as the base and put against its left or right joint.
    void PlaceAtJoint(CUnit* unit, EInsertionStatus status)
    {
        CUnit* base = m_Plan.m_pSelectedUnit;
        if (!base || !protocol::IsAtJoint(status))
            return;
        const irr::core::matrix4 transform = UnitTransform(*base);
        const vector3df turn = PlainTurn(transform.getRotationDegrees());
        const bool right = status == EInsertionStatus::kRight;
        const SJointSide side = JointSide(*base, right, transform, turn.Y);
        const float elevation = static_cast<float>(unit->m_dElevation);
        if (!right)
        {
            // Its right end meets the base's left joint.
            const float width = static_cast<float>(unit->m_dX);
            unit->SetRotation(turn);
            unit->SetPosition(vector3df(side.point.X + width * side.direction.X,
                                        elevation + width * side.direction.Y,
                                        side.point.Z + width * side.direction.Z));
        }
        else
        {
            // Its left end meets the base's right joint.
            unit->SetRotation(vector3df(0, side.direction.getHorizontalAngle().Y, 0));
            unit->SetPosition(vector3df(side.point.X, elevation, side.point.Z));
        }
    }

    // The second cabinet stands on its own at the first's plan position and its own height.
    void Detach(CUnit* second, CUnit* first, bool byMouse)
    {
        irr::scene::ISceneNode* node = second->GetGroupNode();
        CViewManager* view = m_Plan.m_pViewManager;
        if (!node || !view || !view->m_p3DSceneManager)
            return;
        node->setParent(CUnitHolder::Of(view->m_p3DSceneManager));
        const vector3df turn = byMouse ? PlainTurn(UnitTransform(*first).getRotationDegrees())
                                       : second->m_Rotation;
        second->SetRotation(turn);
        const vector3df at = first->GetGroupNode()->getPosition();
        second->SetPosition(vector3df(at.X, static_cast<float>(second->m_dElevation), at.Z));
    }

    // After a unit was placed: it becomes the base, the dialog learns about it.
    void Finish(CUnit* first, CUnit* second, bool byMouse)
    {
        if (second)
            Detach(second, first, byMouse);
        Select(first);
        m_Plan.WriteBaseInformation(m_Table);
        m_Plan.Render();
        m_Text = TextOf(m_Table);
        if (m_Kind == EInsertKind::kCabinet)
        {
            first->SetLighting(m_Plan.m_bLit, m_Plan.m_bLights);
            if (second)
                second->SetLighting(m_Plan.m_bLit, m_Plan.m_bLights);
        }
        MarkModified();
    }

    CPlanEditor& m_Plan;
    EInsertKind m_Kind;
    size_t m_nFirstInserted;
    CXML3DTabCabinet m_Table;
    CString m_Text;
};

void CPlanEditor::GetJointLimits(double& left, double& right)
{
    CUnit* unit = m_pSelectedUnit;
    if (!unit || !m_pViewManager || !m_pViewManager->m_p3DSceneManager)
        return;
    // The rays start from the unit's place in the 3D scene brought up to date, as the selector
    // sees it; the selector holds nothing of the plan's own scene.
    m_pViewManager->UpdateSubtree(m_pViewManager->m_p3DSceneManager->getRootSceneNode());
    const irr::core::matrix4 transform = UnitTransform(*unit);
    const float yaw = PlainTurn(transform.getRotationDegrees()).Y;
    const SJointSide leftSide = JointSide(*unit, false, transform, yaw);
    const SJointSide rightSide = JointSide(*unit, true, transform, yaw);
    std::vector<irr::core::line3df> rays{
        SideRay(leftSide, false, yaw),
        SideRay(rightSide, true, rightSide.direction.getHorizontalAngle().Y)};
    // A free-standing appliance's joints lie on the floor, below the carcass of a base unit
    // beside it (which starts on its plinth): its sides are measured at half its height too,
    // and the nearer of the two hits counts. A cabinet's sides only at its joints' height.
    if (IsApplianceUnit(*unit))
        for (std::size_t side = 0; side < 2; ++side)
        {
            const vector3df raise(0, static_cast<float>(unit->m_dZ / 2), 0);
            rays.emplace_back(rays[side].start + raise, rays[side].end + raise);
        }
    // Only the units the rays may meet: the others cannot change a distance.
    irr::scene::IMetaTriangleSelector* pick = BuildPickSelector(Room(), this, unit, &rays);
    irr::scene::ISceneManager* scene =
        m_pViewManager->m_DisplayMode == EViewMode::kPlan && m_pViewManager->m_p2DSceneManager
            ? m_pViewManager->m_p2DSceneManager
            : m_pViewManager->m_p3DSceneManager;
    irr::scene::ISceneCollisionManager* collision = scene->getSceneCollisionManager();
    double leftDistance = kOpen, rightDistance = kOpen;
    for (std::size_t i = 0; i < rays.size(); ++i)
    {
        const bool left = i % 2 == 0;
        double& distance = left ? leftDistance : rightDistance;
        distance =
            std::min(distance, MeasureSide(collision, pick, left ? leftSide : rightSide, rays[i]));
    }
    if (leftDistance != kOpen)
        left = leftDistance;
    if (rightDistance != kOpen)
        right = rightDistance;
    pick->removeAllTriangleSelectors();
    pick->drop();
}

void CPlanEditor::WriteBaseInformation(CXML3DTabCabinet& table)
{
    protocol::SBaseInformation base;
    base.hasBase = m_pSelectedUnit != nullptr;
    if (base.hasBase)
    {
        double left = kOpen, right = kOpen;
        GetJointLimits(left, right);
        if (left != kOpen)
            base.limitLeft = FormatNumberDecimals(2, left);
        if (right != kOpen)
            base.limitRight = FormatNumberDecimals(2, right);
    }
    protocol::WriteBaseInformation(table, base);
}

void CPlanEditor::SetFrontSegments(CXML3DTabCabinet& table, EInsertionStatus status)
{
    if (!protocol::IsAtJoint(status))
        return;
    for (CXMLItem* tab : {table.GetFirstTab(), table.GetSecondTab()})
    {
        CXMLItem* item = tab ? GetFirstTabVarItem(
                                   CXML3DTabCabinet::CView(GetTabVar(
                                       CXML3DTabCabinet::CView(tab), CString(L"kCabinet"), false)),
                                   false)
                             : nullptr;
        const CXMLDataList* fronts = item ? item->FindChildList(L"Front") : nullptr;
        if (!fronts)
            continue;
        for (POSITION pos = fronts->GetHeadPosition(); pos;)
            if (CXMLItem* front = fronts->GetNext(pos);
                front && front->GetAttribute(L"Segment").CompareNoCase(L"A") == 0)
                front->SetAttribute(L"Segment", status == EInsertionStatus::kLeft ? L"2" : L"0");
    }
}

bool CPlanEditor::InsertCabinet()
{
    if (!m_UnitDialogs.DlgTabInsertCabinet)
        return true;
    CUnitInsertion run(*this, EInsertKind::kCabinet);
    run.Begin(m_strCabinetTable);
    const CString none;
    while (m_UnitDialogs.DlgTabInsertCabinet(none, none, run.Text(), none))
    {
        const EInsertionStatus status = run.Read();
        if (status == EInsertionStatus::kPickBase)
            run.ChooseBase();
        else if (status == EInsertionStatus::kTakeBack)
            run.RemoveLast();
        else if (status == EInsertionStatus::kByMouse)
            run.PlaceCabinetsByMouse();
        else
            run.InsertCabinetsAutomatically(status);
    }
    run.End(m_strCabinetTable);
    if (m_pViewManager)
        m_pViewManager->UpdateScenes();
    return true;
}

bool CPlanEditor::InsertAppliance()
{
    if (!m_UnitDialogs.DlgTabInsertAppliance)
        return true;
    CUnitInsertion run(*this, EInsertKind::kAppliance);
    run.Begin(m_strApplianceTable);
    const CString none;
    while (m_UnitDialogs.DlgTabInsertAppliance(none, none, run.Text(), none))
    {
        const EInsertionStatus status = run.Read();
        if (status == EInsertionStatus::kPickBase)
            run.ChooseBase();
        else if (status == EInsertionStatus::kTakeBack)
            run.RemoveLast();
        else if (!(status == EInsertionStatus::kByMouse ? run.PlaceApplianceByMouse()
                                                        : run.InsertApplianceAutomatically(status)))
            return false;
    }
    run.End(m_strApplianceTable);
    return true;
}

bool CPlanEditor::InsertAccessory()
{
    if (!m_UnitDialogs.DlgOrnelInsert)
        return true;
    CUnitInsertion run(*this, EInsertKind::kAccessory);
    run.Begin(m_strAccessoryTable);
    const CString folder(kAccessoryFolder), file(kAccessoryCatalog);
    while (m_UnitDialogs.DlgOrnelInsert(folder, file, run.Text(), false) != 0)
    {
        const EInsertionStatus status = run.Read();
        if (status == EInsertionStatus::kPickBase)
            run.ChooseBase();
        else if (status == EInsertionStatus::kTakeBack)
            run.RemoveLast();
        else if (!run.InsertAccessory(status))
            return false;
    }
    run.End(m_strAccessoryTable);
    return true;
}
