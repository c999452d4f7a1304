// The view's dialog commands on the program's scene: layers and lights apply every change at
// once, saved views set the camera, the 2D colours go to the plan when their dialog closes.
// Every change marks the project modified (through the editing host).
#pragma once

#include "DlgLights.h"
#include "ShellDialogs.h"

#include <functional>

struct CProjectScene;
class CWnd;

class CShellDialogCommands : public IShellDialogs, public ILightActions
{
public:
    // scene: gives the program's scene each time it is needed.
    explicit CShellDialogCommands(std::function<CProjectScene()> scene);

    void RunLayers() override;
    void RunLights() override;
    void ChooseView() override;
    void SaveView() override;
    void Edit2DColors() override;

    void ApplyLight(CXMLItem* light) override;
    void MarkLight(const CString& name) override;

private:
    void RunViews(bool choose);
    void Redraw();
    void Modified();
    CWnd* MainWindow() const;

    std::function<CProjectScene()> m_Scene;
};
