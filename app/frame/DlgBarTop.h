// CDlgBarTop: the tool bar above the view: fifteen image buttons that open the tool flyouts,
// send editing commands to the view, switch between the 2D plan and the 3D view, or open the
// layers dialog. While a command runs a dialog or a tool the view disables the tools
// (EnableTools(false)); the bar then ignores its own buttons.
#pragma once

#include "BwDialogBar.h"
#include "DlgToolFlyout.h"

#include <memory>

class CDocument;

class CDlgBarTop : public BwDialogBar
{
public:
    CDlgBarTop();
    ~CDlgBarTop() override;

    BOOL InitBar() override;
    void HideFlyouts();
    void EnableTools(const bool& enable);
    bool AreToolsEnabled() const { return m_bToolsEnabled; }
    // Switches between the 2D plan (view manager mode 1) and the 3D view (mode 0).
    void OnView2D3D();

    // The flyout a launcher opened (null until its first opening).
    CDlgToolFlyout* GetFlyout(int launcherId) const;
    // The outside estimating program, read when the bar is set up (empty: none).
    const CString& GetEstimateProgram() const { return m_strEstimateProgram; }
    // Reads the estimating program's path from the registry: the default value of
    // HKEY_LOCAL_MACHINE "SOFTWARE\Tarnwick\<key name>\R2000"; empty when missing.
    static CString ReadEstimateProgram(const CString& keyName);

protected:
    BOOL HasCommandHandler(UINT nID) const override;
    void OnCommandHandler(UINT nID) override;
    bool IsButtonAllowed(int controlId) const override;

private:
    void OpenFlyout(int launcherId);

    std::unique_ptr<CDlgInsertTool> m_pInsertTool;
    std::unique_ptr<CDlgProjectTool> m_pProjectTool;
    std::unique_ptr<CDlgPaintTool> m_pPaintTool;
    std::unique_ptr<CDlgArchTool> m_pArchTool;
    std::unique_ptr<CDlgViewsTool> m_pViewsTool;
    std::unique_ptr<CDlgEditTool> m_pEditTool;
    std::unique_ptr<CDlgEditArchTool> m_pEditArchTool;
    CString m_strEstimateProgram;
    bool m_bToolsEnabled = true;
    CDocument* m_pDocument = nullptr;
};
