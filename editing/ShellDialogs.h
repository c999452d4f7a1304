// The application's dialogs that the view's commands open: layers, lights, saved views and the
// 2D colours. The application installs them once at start-up; until then (and in tests without
// them) the commands are disabled.
#pragma once

class IShellDialogs
{
public:
    virtual ~IShellDialogs() = default;
    // The layers on/off dialog; every click applies at once.
    virtual void RunLayers() = 0;
    // The lights dialog, opened again after each move of a light.
    virtual void RunLights() = 0;
    // Choosing a saved view (its camera is applied) and saving the current one.
    virtual void ChooseView() = 0;
    virtual void SaveView() = 0;
    // The 2D colours dialog; the plan takes the table when it closes.
    virtual void Edit2DColors() = 0;
};

// The dialogs in use; null until the application installs them. The caller keeps ownership.
IShellDialogs* GetShellDialogs();
void SetShellDialogs(IShellDialogs* dialogs);
