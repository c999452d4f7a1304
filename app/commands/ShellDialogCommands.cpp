/*
 * Runs the view's modal dialogs and carries their results to the scene. Each command asks m_Scene
 * for the scene afresh and reaches the main window and the modified mark through the editing host;
 * without a host the mark is not set. The lights dialog calls back through ILightActions while it
 * is open, whereas a saved view and the 2D colours are applied after their dialogs have closed.
 */
#include "ShellDialogCommands.h"

#include "Dlg2DColors.h"
#include "DlgOnOff.h"
#include "DlgViews.h"
#include "EditingHost.h"
#include "ProjectScene.h"
#include "colors/ColorTable2D.h"
#include "text/NumberText.h"
#include "text/ValueText.h"
#include "view/ViewManager.h"
#include "xml/XMLFile.h"
#include "xml/XMLItem.h"

#include <cwchar>

CShellDialogCommands::CShellDialogCommands(std::function<CProjectScene()> scene)
    : m_Scene(std::move(scene))
{
}

CWnd* CShellDialogCommands::MainWindow() const
{
    IEditingHost* host = GetEditingHost();
    return host ? host->GetMainWindow() : nullptr;
}

void CShellDialogCommands::Modified()
{
    if (IEditingHost* host = GetEditingHost())
        host->SetDocumentModified();
}

void CShellDialogCommands::Redraw()
{
    if (CWnd* main = MainWindow())
    {
        main->Invalidate(TRUE);
        // Paints at once instead of waiting for the message loop, so the window is up to date
        // before the view renders.
        main->UpdateWindow();
    }
    if (CViewManager* view = m_Scene().viewManager)
        view->Render();
}

void CShellDialogCommands::RunLayers()
{
    CProjectScene scene = m_Scene();
    CDlgOnOff dialog(scene.onOff,
                     [this]
                     {
                         // Runs on changes made while the dialog is open, so it fetches the
                         // current scene rather than using the one captured at the start.
                         CProjectScene current = m_Scene();
                         ApplyOnOffList(current);
                         Modified();
                     },
                     MainWindow());
    dialog.DoModal();
}

void CShellDialogCommands::ApplyLight(CXMLItem* light)
{
    if (CViewManager* view = m_Scene().viewManager)
    {
        view->ApplyLight(light);
        view->Render();
    }
    Modified();
}

void CShellDialogCommands::MarkLight(const CString& name)
{
    if (CViewManager* view = m_Scene().viewManager)
    {
        view->MarkLight(name);
        view->Render();
    }
}

void CShellDialogCommands::RunLights()
{
    CProjectScene scene = m_Scene();
    CDlgLights dialog(scene.lights, this, MainWindow());
    // Result 2 means the move button closed the dialog: the light is moved, then the same dialog
    // object opens again and selects that light's row by the name it kept. OK sets the result to
    // 0, which ends the loop, as does any return other than IDOK.
    while (dialog.DoModal() == IDOK && dialog.m_nResult == 2)
    {
        MarkLight(CString());
        Redraw();
        if (CViewManager* view = m_Scene().viewManager)
            view->MoveLight(dialog.m_strLightName);
        Modified();
        dialog.m_nResult = -1;
    }
    MarkLight(CString());
    Redraw();
}

void CShellDialogCommands::ChooseView()
{
    RunViews(true);
}

void CShellDialogCommands::SaveView()
{
    RunViews(false);
}

// Saving hands the dialog an item made from the current camera, while choosing leaves m_pCamera
// null for the dialog to fill. Once confirmed, both set the view from the dialog's item.
void CShellDialogCommands::RunViews(bool choose)
{
    IEditingHost* host = GetEditingHost();
    if (!MainWindow() || !host)
        return;
    CProjectScene scene = m_Scene();
    CViewManager* view = scene.viewManager;
    if (view && view->m_DisplayMode == EViewMode::kPlan && host->AreToolsEnabled())
        host->SwitchTo3D();
    CXMLItem* camera = nullptr;
    if (!choose)
    {
        irr::scene::ICameraSceneNode* node = view ? view->GetCamera(0) : nullptr;
        if (!node)
            return;
        camera = new CXMLItem;
        camera->SetElementName(L"C");
        camera->SetAttribute(L"P", VectorToString(3, node->getPosition()));
        camera->SetAttribute(L"T", VectorToString(3, node->getTarget()));
        camera->SetAttribute(L"N", VectorToString(3, node->getUpVector()));
        camera->SetAttribute(L"FOV", NumberToString(node->getFOV()));
    }
    CDlgViews dialog(MainWindow());
    dialog.m_bChoose = choose;
    dialog.m_pViews = scene.views;
    dialog.m_pCamera = camera;
    const auto viewsBefore = scene.views ? scene.views->GetCount() : 0;
    const bool confirmed = dialog.DoModal() == IDOK && dialog.m_pCamera;
    // A view deleted in the dialog is gone whatever button closed it, in either mode.
    if (scene.views && scene.views->GetCount() != viewsBefore)
        Modified();
    if (!confirmed)
    {
        delete camera; // the dialog did not take it
        return;
    }
    if (!choose)
        Modified();
    const CXMLItem* chosen = dialog.m_pCamera;
    if (view)
    {
        view->SetCameraView(StringToVector(chosen->GetAttribute(L"P")),
                            StringToVector(chosen->GetAttribute(L"T")),
                            StringToVector(chosen->GetAttribute(L"N")),
                            static_cast<float>(std::wcstod(
                                chosen->GetAttribute(L"FOV").GetString(), nullptr)));
        view->Render();
    }
}

void CShellDialogCommands::Edit2DColors()
{
    CDlg2DColors dialog(&Get2DColorTable(), [this] { Modified(); }, MainWindow());
    dialog.DoModal();
    // Applied whatever button closed the dialog, because it edits the table in place and has
    // nothing to roll back.
    CProjectScene scene = m_Scene();
    Apply2DColors(scene);
    // The plan last drawn has the old colours, and closing the dialog alone shows it again.
    Redraw();
}
