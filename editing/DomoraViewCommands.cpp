// The view's commands. Those whose dialogs the catalog library does not offer yet (some unit
// insertion and modification dialogs, the estimate) are known to the view (IsViewCommand) and
// disabled (IsCommandEnabled), so the bars and menus show them greyed and a command that
// arrives anyway does nothing.
#include "DomoraView.h"

#include "EditingHost.h"
#include "PlanEditor.h"
#include "ShellDialogs.h"
#include "ViewCommands.h"
#include "EditingTexts.h"
#include "tools/PickTools.h"

#include "arch/Architecture.h"
#include "model/Unit.h"
#include "ui/CmdTarget.h"
#include "ui/FileDialog.h"

using irr::core::vector3df;

namespace
{
// Every command of the view, and whether it runs now (those of later parts do not).
const struct
{
    UINT id;
    // The fixed half of the check: false here would grey the command whatever the host offers. The
    // entries below all say true, so the outcome rests on the tests in IsCommandEnabled.
    bool available;
} kViewCommands[] = {
    {ID_UNIT_INSERT_CABINET, true},   {ID_UNIT_INSERT_APPLIANCE, true},
    {ID_UNIT_INSERT_ACCESSORY, true}, {ID_UNIT_ROTATE, true},
    {ID_UNIT_MOVE, true},            {ID_UNIT_MODIFY, true},
    {ID_UNIT_MODIFY_APPLIANCE, true}, {ID_UNIT_MODIFY_ACCESSORY, true},
    {ID_UNIT_MATERIALS, true},        {ID_UNIT_STYLE, true},
    {ID_ARCH_DOOR, true},             {ID_ARCH_WINDOW, true},
    {ID_ARCH_WALL_MATERIAL, true},    {ID_ARCH_FLOOR_MATERIAL, true},
    {ID_ARCH_PILLAR, true},           {ID_ARCH_EDIT_DOOR, true},
    {ID_ARCH_EDIT_WINDOW, true},      {ID_ARCH_MOVE_DOOR, true},
    {ID_ARCH_MOVE_WINDOW, true},      {ID_EDIT_DELETE, true},
    {ID_DISPLAY_TEXTURED, true},      {ID_DISPLAY_UNTEXTURED, true},
    {ID_DISPLAY_KEEP_TILES, true},    {ID_DISPLAY_LIGHTING, true},
    {ID_DISPLAY_LIGHTING2, true},     {ID_DISPLAY_BUILTIN_LIGHTS, true},
    {ID_DISPLAY_DIM_LIGHT, true},     {ID_CAMERA_PLACE, true},
    {ID_CAMERA_PLACE2, true},         {ID_LIGHTS_DIALOG, true},
    {ID_VIEWS_CHOOSE, true},          {ID_VIEWS_SAVE, true},
    {ID_LAYERS_DIALOG, true},
    {ID_SAVE_PICTURE, true},
    {ID_NOTHING, true},               {ID_TEXT_INSERT, true},
    {ID_2D_COLORS, true},             {ID_PRINT_ESTIMATE, true},
    {ID_ROOM_WIZARD_NEW, true},
    // The item list (ID_ITEM_LIST), the preview and printing go on to the application.
};

// Returns the entry of the table, or null for an id that is not the view's. IsViewCommand asks
// only whether there is an entry; IsCommandEnabled goes on to read it.
const auto* FindCommand(UINT id)
{
    for (const auto& command : kViewCommands)
        if (command.id == id)
            return &command;
    // The struct has no name and auto cannot be deduced from a bare nullptr, so the null is cast
    // to the pointer type the loop returns.
    return static_cast<decltype(&kViewCommands[0])>(nullptr);
}

// The insertion, style and modification commands run when the library offers their dialog.
bool HasUnitDialog(const SUnitDialogs& dialogs, UINT id)
{
    // Each id answers for its own dialog, so a library that offers only some of them greys just
    // the commands it cannot serve.
    switch (id)
    {
    case ID_UNIT_INSERT_CABINET: return static_cast<bool>(dialogs.DlgTabInsertCabinet);
    case ID_UNIT_INSERT_APPLIANCE: return static_cast<bool>(dialogs.DlgTabInsertAppliance);
    // Inserting and modifying an accessory share one dialog, so both are enabled or disabled
    // together.
    case ID_UNIT_INSERT_ACCESSORY:
    case ID_UNIT_MODIFY_ACCESSORY: return static_cast<bool>(dialogs.DlgOrnelInsert);
    case ID_UNIT_MODIFY: return static_cast<bool>(dialogs.DlgOrnelModUnit);
    case ID_UNIT_MODIFY_APPLIANCE: return static_cast<bool>(dialogs.DlgOrnelModAppliance);
    case ID_UNIT_MATERIALS: return static_cast<bool>(dialogs.DlgUnitMaterials);
    case ID_UNIT_STYLE: return static_cast<bool>(dialogs.DlgModels2);
    // An id added to the unit group of IsCommandEnabled needs a case here too; without one it ends
    // here and stays disabled.
    default: return false;
    }
}
} // namespace

bool CDomoraView::IsViewCommand(UINT id)
{
    return FindCommand(id) != nullptr;
}

// Works the answer out afresh from the host at each call and keeps nothing, so a room or dialog
// that appears or goes changes the next answer. Many of the command methods below use the pointers
// tested here without testing them again, so a test may be dropped only together with that use.
bool CDomoraView::IsCommandEnabled(UINT id)
{
    const auto* command = FindCommand(id);
    if (!command || !command->available)
        return false;
    IEditingHost* host = GetEditingHost();
    switch (id)
    {
    // These need just the room to pick in and the view manager the picker works with. They do not
    // ask for HasDialogs, unlike the group below, so they stay enabled when the library has no
    // door and window dialogs.
    case ID_EDIT_DELETE:
    case ID_ARCH_MOVE_DOOR:
    case ID_ARCH_MOVE_WINDOW:
        return host && host->GetArchitecture() && host->GetViewManager();
    case ID_ARCH_DOOR:
    case ID_ARCH_WINDOW:
    case ID_ARCH_EDIT_DOOR:
    case ID_ARCH_EDIT_WINDOW:
    case ID_ARCH_WALL_MATERIAL:
    case ID_ARCH_FLOOR_MATERIAL:
        // These need the library's door, window and material dialogs.
        return host && host->GetArchitecture() && host->GetViewManager() &&
               host->GetArchitecture()->HasDialogs();
    // HasDialogs belongs to the plan editor here, not to the room: rotating, moving and text can
    // run while the door and window commands are greyed, and the other way round.
    case ID_UNIT_ROTATE:
    case ID_UNIT_MOVE:
    case ID_TEXT_INSERT:
        // The library's rotate and move dialogs and the text dialog, from the application.
        return host && host->GetPlanEditor() && host->GetPlanEditor()->HasDialogs() &&
               host->GetViewManager();
    case ID_UNIT_INSERT_CABINET:
    case ID_UNIT_INSERT_APPLIANCE:
    case ID_UNIT_INSERT_ACCESSORY:
    case ID_UNIT_MODIFY:
    case ID_UNIT_MODIFY_APPLIANCE:
    case ID_UNIT_MODIFY_ACCESSORY:
    case ID_UNIT_MATERIALS:
    case ID_UNIT_STYLE:
        return host && host->GetPlanEditor() && host->GetViewManager() &&
               HasUnitDialog(host->GetPlanEditor()->GetUnitDialogs(), id);
    case ID_LIGHTS_DIALOG:
    case ID_VIEWS_CHOOSE:
    case ID_VIEWS_SAVE:
    case ID_LAYERS_DIALOG:
    case ID_2D_COLORS:
        // The application's dialogs.
        return GetShellDialogs() != nullptr;
    default:
        break;
    }
    if (id == ID_ARCH_PILLAR)
    {
        // The pillar needs its dialog and placing from the application, and a room.
        return host && host->GetPillarInsertion() && host->GetArchitecture();
    }
    return true;
}

// Claims the id whether or not the command is enabled. A disabled command is therefore still taken
// by the view, and ExecuteCommand then drops it.
BOOL CDomoraView::HasCommandHandler(UINT id) const
{
    return IsViewCommand(id);
}

void CDomoraView::OnCommandHandler(UINT id)
{
    ExecuteCommand(id);
}

// FALSE for a foreign id leaves its state untouched, so that another target can set it.
BOOL CDomoraView::OnUpdateCommandUI(CCmdUI* ui)
{
    if (!IsViewCommand(ui->m_nID))
        return FALSE;
    ui->Enable(IsCommandEnabled(ui->m_nID));
    return TRUE;
}

// Asks IsCommandEnabled again because a command can arrive without its button or menu item having
// been updated first. True means the command was let through and started: a dialog the user
// cancels still gives true.
bool CDomoraView::ExecuteCommand(UINT id)
{
    if (!IsCommandEnabled(id))
        return false;
    switch (id)
    {
    case ID_DISPLAY_TEXTURED:
        SetDisplayModeCommand(ESurfaceMode::kTextured);
        break;
    case ID_DISPLAY_UNTEXTURED:
        SetDisplayModeCommand(ESurfaceMode::kPlain);
        break;
    case ID_DISPLAY_KEEP_TILES:
        SetDisplayModeCommand(ESurfaceMode::kKeepMaterial);
        break;
    case ID_DISPLAY_LIGHTING:
    case ID_DISPLAY_LIGHTING2:
        LightingOn();
        break;
    case ID_DISPLAY_BUILTIN_LIGHTS:
        // SetLighting applies the flags to the marker, the room and the plan as well as storing
        // them, so only the redraw is left to do. SetDisplayModeCommand and LightingOn use
        // SetLightingFlags and do those steps themselves.
        GetEditingHost()->SetLighting(false, true);
        RedrawNow();
        break;
    case ID_DISPLAY_DIM_LIGHT:
        // IsCommandEnabled does not ask for a view manager for this id, so it is tested here.
        if (CViewManager* view = GetEditingHost()->GetViewManager())
            view->SetLightDiffuse(0, 0.1f);
        RedrawNow();
        break;
    case ID_CAMERA_PLACE:
    case ID_CAMERA_PLACE2:
        PlaceCamera();
        break;
    case ID_ARCH_PILLAR:
        InsertPillar();
        break;
    case ID_SAVE_PICTURE:
        SavePicture();
        break;
    case ID_LIGHTS_DIALOG:
        GetShellDialogs()->RunLights();
        break;
    case ID_VIEWS_CHOOSE:
        GetShellDialogs()->ChooseView();
        break;
    case ID_VIEWS_SAVE:
        GetShellDialogs()->SaveView();
        break;
    case ID_LAYERS_DIALOG:
        GetShellDialogs()->RunLayers();
        break;
    case ID_2D_COLORS:
        GetShellDialogs()->Edit2DColors();
        break;
    case ID_EDIT_DELETE:
        DeleteObject();
        break;
    case ID_ROOM_WIZARD_NEW:
        RunRoomWizard();
        break;
    case ID_PRINT_ESTIMATE:
        PreviewEstimate();
        break;
    case ID_UNIT_ROTATE:
    case ID_UNIT_MOVE:
    case ID_TEXT_INSERT:
    case ID_UNIT_INSERT_CABINET:
    case ID_UNIT_INSERT_APPLIANCE:
    case ID_UNIT_INSERT_ACCESSORY:
    case ID_UNIT_MODIFY:
    case ID_UNIT_MODIFY_APPLIANCE:
    case ID_UNIT_MODIFY_ACCESSORY:
    case ID_UNIT_MATERIALS:
    case ID_UNIT_STYLE:
        RunPlanCommand(id);
        break;
    case ID_ARCH_DOOR:
    case ID_ARCH_WINDOW:
        InsertOpening(id == ID_ARCH_WINDOW);
        break;
    case ID_ARCH_EDIT_DOOR:
    case ID_ARCH_EDIT_WINDOW:
    case ID_ARCH_MOVE_DOOR:
    case ID_ARCH_MOVE_WINDOW:
        // Door and window ids are treated alike: what the user picks decides which opening is
        // changed, and the id only tells moving from editing.
        ChangeOpening(id == ID_ARCH_MOVE_DOOR || id == ID_ARCH_MOVE_WINDOW);
        break;
    case ID_ARCH_WALL_MATERIAL:
        GetEditingHost()->GetArchitecture()->ChangeWallMaterial();
        InvalidateView();
        break;
    case ID_ARCH_FLOOR_MATERIAL:
        GetEditingHost()->GetArchitecture()->ChangeFloorMaterial();
        InvalidateView();
        break;
    default:
        break; // ID_NOTHING
    }
    return true;
}

// Choosing a surface mode also ends the lit display: the flags, the marker, the room and the plan
// are all switched off lighting before the mode is applied. The room and the plan may each be
// missing, and the other is still set.
void CDomoraView::SetDisplayModeCommand(ESurfaceMode mode)
{
    IEditingHost* host = GetEditingHost();
    host->SetLightingFlags(false, false);
    if (CViewManager* view = host->GetViewManager())
        view->ShowLightingMarker(false);
    if (CArchitecture* room = host->GetArchitecture())
    {
        room->SetLighting(false);
        // SetDisplayMode takes no argument, so the mode has to be in the field before the call.
        // The plan below keeps the same order.
        room->m_DisplayMode = mode;
        room->SetDisplayMode();
    }
    if (CPlanEditor* plan = host->GetPlanEditor())
    {
        plan->SetLighting(false);
        plan->SetLightingOff(false);
        plan->m_DisplayMode = mode;
        plan->SetDisplayMode();
    }
    InvalidateView();
}

// The counterpart of SetDisplayModeCommand: it switches the same objects to lit but leaves their
// m_DisplayMode alone, so the surface mode chosen before stays recorded.
void CDomoraView::LightingOn()
{
    IEditingHost* host = GetEditingHost();
    host->SetLightingFlags(true, false);
    if (CViewManager* view = host->GetViewManager())
        view->ShowLightingMarker(true);
    if (CArchitecture* room = host->GetArchitecture())
        room->SetLighting(true);
    if (CPlanEditor* plan = host->GetPlanEditor())
    {
        plan->SetLighting(true);
        plan->SetLightingOff(false);
    }
    RedrawNow();
}

void CDomoraView::PlaceCamera()
{
    IEditingHost* host = GetEditingHost();
    CViewManager* view = host->GetViewManager();
    if (!host->GetMainWindow() || !view)
        return;
    view->ResetView();
    // Shows the reset view before the user starts placing the camera in it.
    RedrawNow();
    vector3df position, target, up;
    // When no place is given, camera 0 and the display mode stay as they are, and the redraw
    // replaces what the placing left on screen.
    if (!view->PlaceCamera(position, target, up))
    {
        RedrawNow();
        return;
    }
    // Only the plan needs the switch, and only while the top bar's tools are enabled, that is,
    // while no tool command is running.
    if (view->m_DisplayMode == EViewMode::kPlan && host->AreToolsEnabled())
        host->SwitchTo3D();
    if (irr::scene::ICameraSceneNode* camera = view->GetCamera(0))
    {
        camera->setPosition(position);
        camera->setTarget(target);
        // The camera is kept upright along Y; the up vector that PlaceCamera filled in is not
        // used.
        camera->setUpVector(vector3df(0, 1, 0));
    }
    view->SetActiveCamera(0);
    view->Render();
}

void CDomoraView::InsertPillar()
{
    IEditingHost* host = GetEditingHost();
    if (!host->BeginToolCommand())
        return;
    // Both pointers were tested by IsCommandEnabled, so they are used directly. EndToolCommand
    // must follow whenever BeginToolCommand gave true, or the top bar's tools stay disabled.
    host->GetArchitecture()->InsertPillar(*host->GetPillarInsertion());
    host->EndToolCommand();
}

void CDomoraView::SavePicture()
{
    IEditingHost* host = GetEditingHost();
    CWnd* main = host->GetMainWindow();
    CViewManager* view = host->GetViewManager();
    if (!main || !view)
        return;
    host->HideFlyouts();
    CFileDialog dialog(FALSE, L".bmp", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       L"*.bmp|*.bmp|*.jpg|*.jpg||", this);
    if (dialog.DoModal() != IDOK)
        return;
    // The dialog is gone from the picture before it is taken.
    main->Invalidate(TRUE);
    // Invalidate alone would leave the painting for later, after SaveImage; UpdateWindow has it
    // done now.
    main->UpdateWindow();
    view->SaveImage(dialog.GetPathName());
}

// The estimate becomes what printing prints, then the main window's print preview shows it.
void CDomoraView::PreviewEstimate()
{
    IEditingHost* host = GetEditingHost();
    // Must come before the message: SendMessage returns only after the preview command has been
    // handled, so a kind set afterwards would be too late for it.
    host->SetPrintKind(1);
    if (CWnd* main = host->GetMainWindow())
        main->SendMessage(WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT_PREVIEW_VIEW, 0), 0);
}

void CDomoraView::RunPlanCommand(UINT id)
{
    IEditingHost* host = GetEditingHost();
    if (!host->BeginToolCommand())
        return;
    CPlanEditor* plan = host->GetPlanEditor();
    switch (id)
    {
    case ID_UNIT_ROTATE: plan->RotateUnit(); break;
    case ID_UNIT_MOVE: plan->MoveUnit(); break;
    case ID_UNIT_INSERT_CABINET: plan->InsertCabinet(); break;
    case ID_UNIT_INSERT_APPLIANCE: plan->InsertAppliance(); break;
    case ID_UNIT_INSERT_ACCESSORY: plan->InsertAccessory(); break;
    case ID_UNIT_MODIFY: plan->ModifyUnit(); break;
    case ID_UNIT_MODIFY_APPLIANCE: plan->ModifyAppliance(); break;
    case ID_UNIT_MODIFY_ACCESSORY: plan->ModifyAccessory(); break;
    case ID_UNIT_MATERIALS: plan->EditUnitMaterials(); break;
    case ID_UNIT_STYLE: plan->ChangeStyle(); break;
    // ID_TEXT_INSERT arrives here. A new id sent to this method from ExecuteCommand needs its own
    // case, or it would insert a text.
    default: plan->InsertTextCommand(); break;
    }
    host->EndToolCommand();
    RedrawNow();
}

// Tries the targets in a fixed order: a text under the cursor, then the picked pillar, opening or
// unit, and last the whole room. The first that applies ends the command.
void CDomoraView::DeleteObject()
{
    IEditingHost* host = GetEditingHost();
    CViewManager* view = host->GetViewManager();
    CArchitecture* room = host->GetArchitecture();
    CPlanEditor* plan = host->GetPlanEditor();
    irr::scene::ISceneNode* node = nullptr;
    bool wallHit = false;
    // The results are copied out of the block so that the tool, which holds pointers to the walls
    // and units as candidates, is gone before any of them is deleted.
    CPoint cursor;
    {
        CJigSelectNode tool;
        tool.m_pViewManager = view;
        tool.m_Candidates.AddTail(&room->m_Walls);
        if (plan)
            for (const std::unique_ptr<CUnit>& unit : plan->GetUnits())
                tool.m_Candidates.AddTail(unit.get());
        if (tool.RunShowingAtOnce() != EToolResult::kAccepted)
            return;
        node = tool.m_pPickedNode;
        wallHit = tool.m_bWallHit;
        cursor = tool.GetCursorClientPoint();
    }
    // A plan text under the cursor goes first.
    if (plan && plan->DeleteText(cursor) != 0)
    {
        RedrawNow();
        return;
    }
    if (node)
    {
        // Each call reports whether the node was its own. For a pillar the first gives true and
        // the rest are skipped; a node that is neither pillar nor opening is passed to the plan,
        // if there is one.
        if (!room->DeletePillar(node) && !room->DeleteOpening(node) && plan)
            plan->DeleteUnit(node);
        RedrawNow();
        return;
    }
    if (!wallHit || room->m_Walls.IsEmpty())
        return;
    // A wall clicked from outside the floor: the whole room may go.
    vector3df ground;
    // The question comes last in the condition, so the user is asked only when the click meets the
    // ground plane at a point off the floor.
    if (view->GetGroundPoint(vector3df(0, 1, 0), cursor.x, cursor.y, ground) &&
        !room->IsOnFloor(ground) && AskLoseArchitecture())
    {
        room->Clear();
        host->SetDocumentModified();
    }
}

void CDomoraView::InsertOpening(bool window)
{
    IEditingHost* host = GetEditingHost();
    if (!host->BeginToolCommand())
        return;
    CArchitecture* room = host->GetArchitecture();
    // The plan has its own insertion method, so the mode is read when the command runs.
    if (host->GetViewManager()->m_DisplayMode == EViewMode::k3D)
        room->InsertDoorWindow(window);
    else
        room->InsertDoorWindow2D(window);
    host->EndToolCommand();
    InvalidateView();
}

void CDomoraView::ChangeOpening(bool move)
{
    IEditingHost* host = GetEditingHost();
    if (!host->BeginToolCommand())
        return;
    CArchitecture* room = host->GetArchitecture();
    irr::scene::ISceneNode* node = nullptr;
    {
        CJigSelectNode tool;
        tool.m_pViewManager = host->GetViewManager();
        tool.m_Candidates.AddTail(&room->m_Walls);
        if (tool.RunShowingAtOnce() == EToolResult::kAccepted)
            node = tool.m_pPickedNode;
    }
    // A cancelled pick leaves the node null. The method does not return early then, because
    // EndToolCommand below must still enable the top bar's tools.
    if (node)
    {
        if (move)
            room->MoveOpening(node);
        else
            room->EditOpening(node);
    }
    host->EndToolCommand();
    // The last frame is the tool's, with the opening where it was and the prompt: a paint the
    // window system asks for (the dialog closed) shows that frame again.
    RedrawNow();
}
