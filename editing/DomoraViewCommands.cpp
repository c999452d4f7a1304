// The view's commands. Those of the units, openings, texts, lights dialog, saved views, item
// list, 2D colours, printing and room wizard need parts of the program that are not built yet:
// they are known to the view (IsViewCommand) and disabled (IsCommandEnabled), so the bars and
// menus show them greyed and a command that arrives anyway does nothing.
#include "DomoraView.h"

#include "EditingHost.h"
#include "PlanEditor.h"
#include "ViewCommands.h"

#include "arch/Architecture.h"
#include "ui/CmdTarget.h"

using irr::core::vector3df;

namespace
{
// Commands the view runs now.
bool IsAvailable(UINT id)
{
    switch (id)
    {
    case ID_DISPLAY_TEXTURED:
    case ID_DISPLAY_UNTEXTURED:
    case ID_DISPLAY_KEEP_TILES:
    case ID_DISPLAY_LIGHTING:
    case ID_DISPLAY_LIGHTING2:
    case ID_DISPLAY_BUILTIN_LIGHTS:
    case ID_DISPLAY_DIM_LIGHT:
    case ID_CAMERA_PLACE:
    case ID_CAMERA_PLACE2:
    case ID_NOTHING:
        return true;
    case ID_ARCH_PILLAR:
    {
        IEditingHost* host = GetEditingHost();
        return host && host->GetPillarInsertion() && host->GetArchitecture();
    }
    default:
        return false;
    }
}
} // namespace

bool CDomoraView::IsViewCommand(UINT id)
{
    switch (id)
    {
    case ID_UNIT_INSERT_CABINET:
    case ID_UNIT_INSERT_APPLIANCE:
    case ID_UNIT_INSERT_ACCESSORY:
    case ID_UNIT_ROTATE:
    case ID_UNIT_MOVE:
    case ID_UNIT_MODIFY:
    case ID_UNIT_MODIFY_APPLIANCE:
    case ID_UNIT_MODIFY_ACCESSORY:
    case ID_UNIT_MATERIALS:
    case ID_UNIT_STYLE:
    case ID_ARCH_DOOR:
    case ID_ARCH_WINDOW:
    case ID_ARCH_WALL_MATERIAL:
    case ID_ARCH_FLOOR_MATERIAL:
    case ID_ARCH_PILLAR:
    case ID_ARCH_EDIT_DOOR:
    case ID_ARCH_EDIT_WINDOW:
    case ID_ARCH_MOVE_DOOR:
    case ID_ARCH_MOVE_WINDOW:
    case ID_EDIT_DELETE:
    case ID_DISPLAY_TEXTURED:
    case ID_DISPLAY_UNTEXTURED:
    case ID_DISPLAY_KEEP_TILES:
    case ID_DISPLAY_LIGHTING:
    case ID_DISPLAY_LIGHTING2:
    case ID_DISPLAY_BUILTIN_LIGHTS:
    case ID_DISPLAY_DIM_LIGHT:
    case ID_CAMERA_PLACE:
    case ID_CAMERA_PLACE2:
    case ID_LIGHTS_DIALOG:
    case ID_VIEWS_CHOOSE:
    case ID_VIEWS_SAVE:
    case ID_ITEM_LIST:
    case ID_SAVE_PICTURE:
    case ID_NOTHING:
    case ID_TEXT_INSERT:
    case ID_2D_COLORS:
    case ID_PRINT_ESTIMATE:
    case ID_ROOM_WIZARD_NEW:
    case ID_FILE_PRINT_VIEW:
    case ID_FILE_PRINT_PREVIEW_VIEW:
        return true;
    default:
        return false;
    }
}

bool CDomoraView::IsCommandEnabled(UINT id)
{
    return IsViewCommand(id) && IsAvailable(id);
}

BOOL CDomoraView::HasCommandHandler(UINT id) const
{
    return IsViewCommand(id);
}

void CDomoraView::OnCommandHandler(UINT id)
{
    ExecuteCommand(id);
}

BOOL CDomoraView::OnUpdateCommandUI(CCmdUI* ui)
{
    if (!IsViewCommand(ui->m_nID))
        return FALSE;
    ui->Enable(IsCommandEnabled(ui->m_nID));
    return TRUE;
}

bool CDomoraView::ExecuteCommand(UINT id)
{
    if (!IsCommandEnabled(id))
        return false;
    switch (id)
    {
    case ID_DISPLAY_TEXTURED:
        SetDisplayModeCommand(0);
        break;
    case ID_DISPLAY_UNTEXTURED:
        SetDisplayModeCommand(2);
        break;
    case ID_DISPLAY_KEEP_TILES:
        SetDisplayModeCommand(1);
        break;
    case ID_DISPLAY_LIGHTING:
    case ID_DISPLAY_LIGHTING2:
        LightingOn();
        break;
    case ID_DISPLAY_BUILTIN_LIGHTS:
        GetEditingHost()->SetLighting(false, true);
        RedrawNow();
        break;
    case ID_DISPLAY_DIM_LIGHT:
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
    default:
        break; // ID_NOTHING
    }
    return true;
}

void CDomoraView::SetDisplayModeCommand(int mode)
{
    IEditingHost* host = GetEditingHost();
    host->SetLightingFlags(false, false);
    if (CViewManager* view = host->GetViewManager())
        view->ShowLightingMarker(false);
    if (CArchitecture* room = host->GetArchitecture())
    {
        room->SetLighting(false);
        room->m_nDisplayMode = mode;
        room->SetDisplayMode();
    }
    if (CPlanEditor* plan = host->GetPlanEditor())
    {
        plan->SetLighting(false);
        plan->SetLightingOff(false);
        plan->m_nDisplayMode = mode;
        plan->SetDisplayMode();
    }
    InvalidateView();
}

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
    RedrawNow();
    vector3df position, target, up;
    if (!view->PlaceCamera(position, target, up))
    {
        RedrawNow();
        return;
    }
    if (view->m_nDisplayMode == 1 && host->AreToolsEnabled())
        host->SwitchTo3D();
    if (irr::scene::ICameraSceneNode* camera = view->GetCamera(0))
    {
        camera->setPosition(position);
        camera->setTarget(target);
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
    host->GetArchitecture()->InsertPillar(*host->GetPillarInsertion());
    host->EndToolCommand();
}
