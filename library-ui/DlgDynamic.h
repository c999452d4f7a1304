// CDlgDynamic: the base of the dialogs without a template resource. The template is made in
// memory from a few members when DoModal runs; every control, OK and Cancel included, is created
// in code when the window is created (CreateControls, in client pixels, each growing the
// template rectangle through IncludeRect), and laid out again on every size change
// (LayoutControls).
#pragma once

#include "SXButton.h"
#include "ui/Dialog.h"

#include <memory>

class CDlgDynamic : public CDialog
{
public:
    CDlgDynamic();
    ~CDlgDynamic() override;

    int DoModal() override;
    virtual CWnd* GetParentWnd() { return m_pParentWindow; }
    virtual void LayoutControls(int cx, int cy);
    // The base creates the buttons (when they are wanted).
    virtual void CreateControls();
    virtual void CreateButtons();

    // Grows the template rectangle to hold r (client pixels): 9 pixels of margin on the right,
    // only when r reaches beyond the right edge.
    void IncludeRect(const CRect& r);
    // Sets the template rectangle and moves a visible window to it.
    void SetTemplateRect(const CRect& r);
    CRect GetTemplateRect() const;

    CWnd* m_pParentWindow = nullptr;
    CString m_strTitle;
    CFont* m_pFont = nullptr;
    unsigned short m_nPointSize = 0;
    int m_nButtonTop = 10;
    bool m_bWithButtons = true;
    DWORD m_dwStyle;
    DWORD m_dwExStyle;
    short m_x = 0, m_y = 0, m_cx = 0, m_cy = 0;
    CSXButton m_btnOK;
    CSXButton m_btnCancel;
    int m_nMinTrackWidth = 0;
    int m_nMinTrackHeight = 0;

protected:
    int OnCreate(CREATESTRUCT* create) override;
    BOOL OnInitDialog() override;
    void OnSize(UINT type, int cx, int cy) override;
    // Keeps the window at least the minimum tracking size.
    void OnGetMinMaxInfo(MINMAXINFO* info) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnOK() override;
    void OnCancel() override;
    // Gives a child made in code the dialog's font.
    void UseDialogFont(CWnd& control);

private:
    std::unique_ptr<CFont> m_ownFont;
};
