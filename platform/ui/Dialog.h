// CDialog: a dialog built from a template (of the current resource module, else of any other
// module, or given in memory) whose size and positions are dialog units of its font. Shared
// behaviour lives here once: data exchange, Enter (the default button, else IDOK, even when no
// such button exists), Escape and the close box (IDCANCEL), and child panels, which keep Enter
// and Escape to themselves.
//
// DoModal runs a real modal loop. In a process that has not said a person is there
// (AfxSetInteractive), a dialog runs only with a test's driver (ui/ModalDriver.h); without one
// DoModal returns -1 at once, so nothing can wait for a person.
#pragma once

#include "DialogTemplate.h"
#include "Exceptions.h"
#include "services/MessageService.h"
#include "ui/Wnd.h"

#include <memory>
#include <optional>

// Thrown by CDataExchange::Fail and caught by UpdateData: the refusal has been shown already.
class VLCR_PLATFORM_API CUserException : public CException
{
public:
    CUserException() : CException("the user's input was refused") {}
};

class VLCR_PLATFORM_API CDataExchange
{
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate)
        : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
    {
    }
    // Remembers the control the next failure puts the focus on; returns it (null when absent).
    CWnd* PrepareCtrl(int id);
    // Puts the focus on the last prepared control and abandons the exchange.
    [[noreturn]] void Fail();

    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    int m_idLastControl = 0;
};

// Binds a member control to the dialog's control of that id (first exchange only).
VLCR_PLATFORM_API void DDX_Control(CDataExchange* dx, int id, CWnd& control);
// A text shown as held and read back as typed.
VLCR_PLATFORM_API void DDX_Text(CDataExchange* dx, int id, CString& value);
// No number exchange here: a typed number or length is read by the designer's grammar ("90,5"),
// which stands above this library (controls/LengthField.h: DDX_TypedNumber, GetLengthField).
void DDX_Text(CDataExchange* dx, int id, int& value) = delete;
void DDX_Text(CDataExchange* dx, int id, double& value) = delete;
VLCR_PLATFORM_API void DDX_Check(CDataExchange* dx, int id, int& value);
VLCR_PLATFORM_API void DDX_CBIndex(CDataExchange* dx, int id, int& index);
VLCR_PLATFORM_API void DDX_LBIndex(CDataExchange* dx, int id, int& index);

class VLCR_PLATFORM_API CDialog : public CWnd
{
public:
    // CWnd's window-class form of Create stays callable beside this class's own.
    using CWnd::Create;
    CDialog();
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // A template made in memory; DoModal and Create use it instead of a resource.
    BOOL InitModalIndirect(const CDialogTemplate& dialogTemplate, CWnd* parent = nullptr);

    // IDOK, IDCANCEL or what EndDialog was given; -1 when the template is missing, the
    // toolkit is not running, or no driver and no person can answer it.
    virtual int DoModal();
    // A modeless dialog, or a child panel when the template has WS_CHILD (the parent is then
    // the dialog it lives in).
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    BOOL CreateIndirect(const CDialogTemplate& dialogTemplate, CWnd* parent = nullptr);

    // Ends a modal dialog with the result (hides a modeless one; a child panel stays).
    void EndDialog(int result);
    bool IsModalRunning() const;
    bool IsChildPanel() const;

    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* dx);
    // Exchanges the data; FALSE when a value was refused.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void GotoDlgCtrl(CWnd* control);
    void SetDefID(UINT id);
    UINT GetDefID() const;
    // Converts a rectangle from dialog units to pixels with this dialog's font.
    void MapDialogRect(RECT* rect) const;

    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

private:
    const CDialogTemplate* FindTemplate() const;
    bool BuildWindow(const CDialogTemplate& dialogTemplate, CWnd* parent);
    void FocusFirstControl();

    std::optional<CDialogTemplate> m_indirect;
    int m_result = -1;
    bool m_modalRunning = false;
    bool m_endedEarly = false;
    int m_baseX = 0;
    int m_baseY = 0;
};
