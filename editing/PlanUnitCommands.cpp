// The commands on placed units and plan texts: turning and moving by typed values, deleting
// after the question, adding and deleting texts. Every change marks the project modified.
#include "PlanEditor.h"

#include "EditingHost.h"
#include "EditingTexts.h"
#include "PlanDialogs.h"
#include "PlanGeometry.h"
#include "tools/NodeOwners.h"
#include "tools/PickTools.h"
#include "tools/ViewTools.h"

#include "model/Unit.h"
#include "model/Unit2D.h"
#include "plan/MText.h"
#include "services/MessageService.h"
#include "ui/Cursor.h"
#include "view/ViewManager.h"

#include <cmath>

namespace
{
void MarkModified()
{
    if (IEditingHost* host = GetEditingHost())
        host->SetDocumentModified();
}

// The offset of a move dialog's direction code in the unit's own frame.
irr::core::vector3df MoveOffset(int code, float d)
{
    // The codes come in pairs, one axis to a pair: 0 and 1 along X, 2 and 3 along Z, 4 and 5 up
    // and down. With d = 10, code 2 gives (0, 0, -10). A code not listed gives no offset, so the
    // unit is set where it already stands.
    switch (code)
    {
    case 0: return {-d, 0, 0};
    case 1: return {d, 0, 0};
    case 2: return {0, 0, -d};
    case 3: return {0, 0, d};
    case 4: return {0, d, 0};
    case 5: return {0, -d, 0};
    default: return {0, 0, 0};
    }
}
} // namespace

void CPlanEditor::Redraw()
{
    if (!m_pViewManager)
        return;
    m_pViewManager->Render();
    m_pViewManager->UpdateScenes();
}

void CPlanEditor::RedrawPlaced(CUnit& unit)
{
    if (!m_pViewManager)
        return;
    m_pViewManager->Render();
    // The frame's own pass brought the shown scene up to date; in the other scene only this
    // unit's nodes moved. A pass over that whole scene would walk every unit: the 3D units
    // behind the plan stay awake (CUnitHolder) as long as the 3D view is not drawn.
    for (irr::scene::ISceneNode* node : unit.GetPlacedNodes())
        m_pViewManager->UpdateSubtree(node);
}

// The node is brought up to date first: the engine keeps the absolute transformation of the last
// update, and a second step in a dialog's loop would otherwise start from the old place. The
// parent's transformation is taken as it stands. A unit without a group node gives the identity.
irr::core::matrix4 UnitTransform(const CUnit& unit)
{
    irr::scene::ISceneNode* node = unit.GetGroupNode();
    if (!node)
        return irr::core::matrix4();
    node->updateAbsolutePosition();
    return node->getAbsoluteTransformation();
}

irr::core::vector3df PlainTurn(irr::core::vector3df degrees)
{
    // Angles read back from a matrix can hold a plain turn about Y as half turns about X and Z:
    // (180, 30, 180) is the same turn as (0, 150, 0).
    if (std::fabs(degrees.X - 180) < 0.01f && std::fabs(degrees.Z - 180) < 0.01f)
        degrees = irr::core::vector3df(0, 180 - degrees.Y, 0);
    // Each angle ends at 0 or above and below 360: -90 becomes 270, and 359.9995 becomes 0, so
    // that rounding does not leave a nearly full turn behind.
    for (float* angle : {&degrees.X, &degrees.Y, &degrees.Z})
    {
        *angle = std::fmod(*angle, 360.0f);
        if (*angle < 0)
            *angle += 360.0f;
        if (*angle < 0.001f || *angle > 359.999f)
            *angle = 0;
    }
    return degrees;
}

void CPlanEditor::Render()
{
    if (m_pViewManager)
        m_pViewManager->Render();
}

CUnit* CPlanEditor::ObtainUnit()
{
    return ObtainUnit(CString());
}

// A unit picked before is returned at once, without the prompt. Otherwise the selection tool runs
// and its answer is remembered, which is why turning and moving clear m_pPickedUnit at their end:
// the next command then asks again.
CUnit* CPlanEditor::ObtainUnit(const CString& prompt)
{
    if (!m_pPickedUnit)
        m_pPickedUnit = RunSelectUnit(prompt);
    return m_pPickedUnit;
}

CUnit* CPlanEditor::RunSelectUnit(const CString& prompt)
{
    // The list only lends the tool plain pointers; m_Units keeps the units.
    CObList units;
    for (const std::unique_ptr<CUnit>& unit : m_Units)
        units.AddTail(unit.get());
    CJigSelectUnit tool;
    tool.m_pUnits = &units;
    tool.m_pWalls = GetRoomWalls();
    tool.m_pViewManager = m_pViewManager;
    if (!prompt.IsEmpty())
        tool.m_strPrompt = prompt;
    if (tool.RunShowingAtOnce() == EToolResult::kNothing)
        return nullptr;
    return tool.m_pPickedUnit;
}

void CPlanEditor::RotateUnit()
{
    if (!m_pViewManager || !m_pDialogs)
        return;
    CUnit* unit = ObtainUnit();
    if (!unit)
        return;
    double angle = 0;
    // Every OK turns the unit on from where it stands by then: 30 given twice to a unit at 0
    // leaves it at 60.
    while (m_pDialogs->DlgRotate(&angle))
    {
        // Standing on the left of the product, the turn is applied after the unit's own
        // transformation, so it goes about the scene's vertical axis. Only the angles are taken
        // from the result; the position stays.
        irr::core::matrix4 turn;
        turn.setRotationRadians(
            irr::core::vector3df(0, static_cast<float>(angle) * irr::core::DEGTORAD, 0));
        unit->SetRotation(PlainTurn((turn * UnitTransform(*unit)).getRotationDegrees()));
        MarkModified();
        RedrawPlaced(*unit);
    }
    unit->SetSelected(false);
    m_pPickedUnit = nullptr;
}

void CPlanEditor::MoveUnit()
{
    if (!m_pViewManager || !m_pDialogs || m_Units.empty())
        return;
    CUnit* unit = ObtainUnit();
    if (!unit)
        return;
    unit->ShowSelectionArrows();
    // Drawn before the dialog opens, so that the arrows are on the screen while a direction is
    // chosen.
    m_pViewManager->Render();
    double distance = 0;
    for (int code = m_pDialogs->DlgMove(&distance); code != -1;
         code = m_pDialogs->DlgMove(&distance))
    {
        irr::core::vector3df moved = MoveOffset(code, static_cast<float>(distance));
        // This turns the offset with the unit and adds the unit's position, so "moved" is now a
        // place and no longer a step: an unturned unit at (100, 0, 50) with code 1 and distance 10
        // goes to (110, 0, 50).
        UnitTransform(*unit).transformVect(moved);
        unit->SetPosition(moved);
        MarkModified();
        RedrawPlaced(*unit);
    }
    unit->SetSelected(false);
    unit->HideSelectionArrows();
    m_pPickedUnit = nullptr;
}

// True only when the unit was removed. Without a node the user picks one first; a cancelled pick,
// a node that belongs to no unit and a refused question all give false.
bool CPlanEditor::DeleteUnit(irr::scene::ISceneNode* node)
{
    if (!m_pViewManager || m_Units.empty())
        return false;
    if (!node)
    {
        CJigSelectNode tool;
        tool.m_pViewManager = m_pViewManager;
        ListUnits(tool.m_Candidates);
        if (tool.RunShowingAtOnce() != EToolResult::kAccepted || !tool.m_pPickedNode)
            return false;
        node = tool.m_pPickedNode;
    }
    CUnit* owner = PickOwners().Find(node);
    SelectOnly(owner);
    if (!owner)
        return false;
    m_pPickedUnit = owner;
    m_pViewManager->Render();
    if (AfxMessageBox(MessageText(L"MSG_DELETE_OBJECT", L"Are you sure you want to delete the object?"),
                      MB_YESNO) != IDYES)
    {
        owner->SetSelected(false);
        return false;
    }
    RemoveUnit(owner);
    MarkModified();
    return true;
}

void CPlanEditor::RemovePickedUnit()
{
    if (!m_pViewManager || m_Units.empty())
        return;
    if (CUnit* unit = ObtainUnit())
        RemoveUnit(unit);
}

void CPlanEditor::InsertText(const int& colorChoice, const CString& text)
{
    if (text.IsEmpty())
        return;
    static const irr::video::SColor kBackgrounds[4] = {
        {215, 255, 255, 230}, {215, 204, 255, 255}, {215, 255, 204, 255}, {215, 204, 255, 204}};
    // Choices count from 1 and the table from 0; a choice outside 1 to 4, such as 0 or 7, takes
    // the first background.
    const int choice = colorChoice >= 1 && colorChoice <= 4 ? colorChoice : 1;
    CMText* added = AddText(text, irr::core::vector3df(0, 0, 0), kBackgrounds[choice - 1]);
    if (!added)
        return;
    CJigInsertText tool;
    tool.m_bClickMode = true;
    tool.m_pText = added;
    tool.m_pViewManager = m_pViewManager;
    tool.Run();
    ClipCursor(nullptr);
    MarkModified();
}

void CPlanEditor::InsertTextCommand()
{
    if (!m_pDialogs)
        return;
    CString text;
    int choice = 1;
    if (m_pDialogs->InputText(text, choice))
        InsertText(choice, text);
}

// Gives 0 when no text is at the point, 1 when the user refuses and 2 when the text is deleted.
int CPlanEditor::DeleteText(const CPoint& point)
{
    CMText* text = PickText(point);
    if (!text)
        return 0;
    if (AfxMessageBox(MessageText(L"MSG_DELETE_OBJECT_TEXT", L"Are you sure you want to delete the text object?"),
                      MB_YESNO | MB_ICONWARNING) != IDYES)
        return 1;
    RemoveText(text);
    MarkModified();
    return 2;
}
