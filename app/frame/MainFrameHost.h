// What the main window, its bars and flyouts need of the program: the settings the application
// object keeps (the camera speed factor, the print kind) and the view manager that the camera
// step commands move. The program's application object installs itself as the host; until
// then (and in tests) a plain settings object answers.
#pragma once

class CViewManager;

class IMainFrameHost
{
public:
    virtual ~IMainFrameHost() = default;
    // The camera speed factor of the step commands (1.0 at start; the bottom bar's slider sets
    // it to its position / 10).
    virtual double GetSpeedFactor() const = 0;
    virtual void SetSpeedFactor(double factor) = 0;
    // 0 the photo page, 1 the estimate report.
    virtual int GetPrintKind() const = 0;
    virtual void SetPrintKind(int kind) = 0;
    // The view's manager of engine devices; null until the view has made it.
    virtual CViewManager* GetViewManager() = 0;
};

// The settings alone, with a view manager given from outside (not owned).
class CMainFrameSettings : public IMainFrameHost
{
public:
    double GetSpeedFactor() const override { return m_dSpeedFactor; }
    void SetSpeedFactor(double factor) override { m_dSpeedFactor = factor; }
    int GetPrintKind() const override { return m_nPrintKind; }
    void SetPrintKind(int kind) override { m_nPrintKind = kind; }
    CViewManager* GetViewManager() override { return m_pViewManager; }

    double m_dSpeedFactor = 1.0;
    int m_nPrintKind = 0;
    CViewManager* m_pViewManager = nullptr;
};

// The host in use (never null); SetMainFrameHost(null) goes back to the built-in settings.
IMainFrameHost& GetMainFrameHost();
void SetMainFrameHost(IMainFrameHost* host);
