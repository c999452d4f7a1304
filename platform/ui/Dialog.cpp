#include "ui/Dialog.h"

#include "ui/ModalToolTips.h"
#include "Resources.h"
#include "services/Dispatch.h"
#include "ui/App.h"
#include "ui/GtkCalls.h"
#include "ui/ModalDriver.h"
#include "ui/ModalShowing.h"
#include "ui/Toolkit.h"
#include "ui/WndPrivate.h"
#include "ui/WxBridge.h"

#include <wx/dcscreen.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{
// The modal dialogs whose loops run, the innermost last.
std::vector<CDialog*> g_runningModals;

struct SRunningModal
{
    explicit SRunningModal(CDialog* dialog) : dialog(dialog) { g_runningModals.push_back(dialog); }
    ~SRunningModal()
    {
        g_runningModals.erase(std::remove(g_runningModals.begin(), g_runningModals.end(), dialog),
                              g_runningModals.end());
    }
    CDialog* dialog;
};

// Starts a test's driver once the modal loop runs. A timer rather than a posted call: it fires
// from the loop itself, also when the loop is nested inside another dialog's driver.
class CDriverStart : public wxTimer
{
public:
    CDriverStart(CDialog& dialog, ModalDriver driver)
        : m_dialog(dialog), m_driver(std::move(driver))
    {
    }
    void Notify() override
    {
        AfxCallGuarded(
            [this]
            {
                CDialogDriver actions(m_dialog);
                m_driver(actions);
            });
        if (m_dialog.IsModalRunning())
        {
            std::fprintf(stderr, "A dialog's test driver returned with the dialog still open.\n");
            NoteDriverLeftOpen();
            m_dialog.EndDialog(-1);
        }
    }

private:
    CDialog& m_dialog;
    ModalDriver m_driver;
};

int MulDiv(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    return static_cast<int>((product >= 0 ? product + denominator / 2 : product - denominator / 2) /
                            denominator);
}
} // namespace

CDialog::CDialog() = default;

CDialog::CDialog(UINT templateId, CWnd* parent) : m_nIDTemplate(templateId), m_pParentWnd(parent) {}

CDialog::~CDialog()
{
    // The window goes before the object's members do.
    DestroyWindow();
}

BOOL CDialog::InitModalIndirect(const CDialogTemplate& dialogTemplate, CWnd* parent)
{
    m_indirect = dialogTemplate;
    if (parent)
        m_pParentWnd = parent;
    return TRUE;
}

const CDialogTemplate* CDialog::FindTemplate() const
{
    return m_indirect ? &*m_indirect : AfxFindDialogTemplate(m_nIDTemplate);
}

bool CDialog::BuildWindow(const CDialogTemplate& t, CWnd* parent)
{
    const wxFont font = DialogFont(t.pointSize);
    {
        // Dialog units: a quarter of the font's average character width, an eighth of its
        // height, as the dialog manager measures them.
        wxScreenDC dc;
        dc.SetFont(font);
        const int width =
            dc.GetTextExtent(L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz").x;
        m_baseX = (width / 26 + 1) / 2;
        m_baseY = dc.GetCharHeight();
    }
    CRect frame(t.x, t.y, t.x + t.cx, t.y + t.cy);
    MapDialogRect(&frame);
    wxWindow* parentWindow = WindowOf(parent);
    const bool child = (t.style & WS_CHILD) != 0;
    wxWindow* window = nullptr;
    EWndKind kind = EWndKind::Dialog;
    if (child)
    {
        if (!parentWindow)
            return false;
        kind = EWndKind::Panel;
        window =
            new wxPanel(parentWindow, wxID_ANY, wxPoint(frame.left, frame.top),
                        wxSize(frame.Width(), frame.Height()), wxTAB_TRAVERSAL | wxBORDER_NONE);
    }
    else
    {
        // A popup without a caption (a flyout) has no frame from the window manager and no
        // entry in the task bar.
        long style = wxBORDER_NONE | wxFRAME_NO_TASKBAR;
        if ((t.style & WS_CAPTION) == WS_CAPTION)
        {
            style = wxCAPTION;
            if (t.style & WS_SYSMENU)
                style |= wxSYSTEM_MENU | wxCLOSE_BOX;
        }
        if (t.style & WS_THICKFRAME)
            style |= wxRESIZE_BORDER;
        auto* dialog = new wxDialog(parentWindow, wxID_ANY, ToWx(t.caption.GetString()),
                                    wxDefaultPosition, wxDefaultSize, style);
        dialog->SetClientSize(frame.Width(), frame.Height());
        if (style & wxFRAME_NO_TASKBAR)
            gtk::KeepOutOfTaskBar(dialog);
        window = dialog;
    }
    window->SetFont(font);
    AttachWindow(window, this, kind, 0, t.style, t.exStyle, t.caption);

    CREATESTRUCT create;
    create.style = t.style;
    create.dwExStyle = t.exStyle;
    create.x = frame.left, create.y = frame.top, create.cx = frame.Width(),
    create.cy = frame.Height();
    int created = 0;
    if (!AfxCallGuarded([&] { created = OnCreate(&create); }) || created == -1)
    {
        delete window;
        return false;
    }
    for (const CDialogItemTemplate& item : t.items)
    {
        CRect r(item.x, item.y, item.x + item.cx, item.y + item.cy);
        MapDialogRect(&r);
        CreateControlWindow(item.className, item.text, item.style, item.exStyle, r, this, item.id,
                            nullptr, &font);
    }
    return true;
}

void CDialog::FocusFirstControl()
{
    wxWindow* window = WindowOf(this);
    if (!window)
        return;
    for (wxWindow* child : window->GetChildren())
    {
        CWndState* state = StateOf(child);
        if (state && (state->style & WS_TABSTOP) && child->IsShown() && child->IsEnabled())
        {
            MoveFocus(child);
            return;
        }
    }
}

int CDialog::DoModal()
{
    const CDialogTemplate* dialogTemplate = FindTemplate();
    if (!dialogTemplate || m_hWnd || !AfxIsToolkitRunning())
        return -1;
    ModalDriver driver;
    if (!TakeModalDriver(driver) && !AfxIsInteractive())
    {
        std::fprintf(stderr, "A dialog was opened with no test driver and no person to answer "
                             "it; it does not open.\n");
        return -1;
    }
    // A copy: the template may live in a module that the dialog's code switches.
    const CDialogTemplate copy = *dialogTemplate;
    const wxWeakRef<wxWindow> focusBefore(wxWindow::FindFocus());
    if (copy.style & WS_CHILD || !BuildWindow(copy, m_pParentWnd))
        return -1;
    auto* window = static_cast<wxDialog*>(WindowOf(this));
    // Centred before OnInitDialog, so that a dialog that places itself there keeps its place.
    window->CentreOnParent();
    m_result = -1;
    m_endedEarly = false;
    m_modalRunning = true;
    BOOL focusDefault = TRUE;
    AfxCallGuarded([&] { focusDefault = OnInitDialog(); });
    if (focusDefault)
        FocusFirstControl();
    if (!m_endedEarly)
        GiveSizeLimits(WindowOf(this));
    if (!m_endedEarly && WindowOf(this))
    {
        std::unique_ptr<CDriverStart> start;
        if (driver)
        {
            start = std::make_unique<CDriverStart>(*this, std::move(driver));
            start->StartOnce(1);
        }
        const SRunningModal running(this);
        // No tooltip of the windows below shows over the dialog. The toolkit makes the
        // dialog transient for its owner (for a dialog without a parent, the program's main
        // window), so a window manager keeps it above that window.
        const CModalToolTips tips(window);
        SetUpOnceShown(*window, true,
                       [this] { return !g_runningModals.empty() && g_runningModals.back() == this; });
        window->ShowModal();
    }
    // The focus goes back to the window the dialog belongs to: without a window manager nobody
    // would give it back, and keys would go nowhere.
    if (wxWindow* owner = WindowOf(m_pParentWnd ? m_pParentWnd : CWnd::GetSafeOwner(nullptr));
        owner && wxGetTopLevelParent(owner) != window)
        gtk::ReturnFocus(owner, focusBefore);
    m_modalRunning = false;
    if (WindowOf(this) == window)
        delete window;
    return m_result;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    m_nIDTemplate = templateId;
    m_indirect.reset();
    const CDialogTemplate* dialogTemplate = FindTemplate();
    return dialogTemplate && CreateIndirect(*dialogTemplate, parent);
}

BOOL CDialog::CreateIndirect(const CDialogTemplate& dialogTemplate, CWnd* parent)
{
    if (m_hWnd || !AfxIsToolkitRunning())
        return FALSE;
    if (parent)
        m_pParentWnd = parent;
    const CDialogTemplate copy = dialogTemplate;
    if (!BuildWindow(copy, m_pParentWnd))
        return FALSE;
    BOOL focusDefault = TRUE;
    AfxCallGuarded([&] { focusDefault = OnInitDialog(); });
    if (focusDefault && !IsChildPanel())
        FocusFirstControl();
    GiveSizeLimits(WindowOf(this));
    if ((copy.style & WS_VISIBLE) && WindowOf(this))
        WindowOf(this)->Show();
    return WindowOf(this) != nullptr;
}

void CDialog::EndDialog(int result)
{
    m_result = result;
    wxWindow* window = WindowOf(this);
    if (!window)
        return;
    if (m_modalRunning)
    {
        auto* dialog = static_cast<wxDialog*>(window);
        if (dialog->IsModal())
            dialog->EndModal(result);
        else
            m_endedEarly = true; // ended in OnInitDialog: the loop does not start
    }
    else if (!IsChildPanel())
        window->Hide();
}

bool CDialog::IsModalRunning() const
{
    return m_modalRunning && !m_endedEarly && WindowOf(this) &&
           static_cast<wxDialog*>(WindowOf(this))->IsModal();
}

bool CDialog::IsChildPanel() const
{
    CWndState* state = StateOf(this);
    return state && state->kind == EWndKind::Panel;
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::DoDataExchange(CDataExchange*) {}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange dx(this, saveAndValidate);
    try
    {
        DoDataExchange(&dx);
        return TRUE;
    }
    catch (const CUserException&)
    {
        return FALSE;
    }
}

BOOL CDialog::OnCommand(WPARAM wParam, LPARAM)
{
    // Child panels keep Enter and Escape (and their OK and Cancel buttons) to themselves.
    const WORD id = LOWORD(wParam);
    if (id == IDOK && HIWORD(wParam) == BN_CLICKED)
    {
        if (!IsChildPanel())
            OnOK();
        return TRUE;
    }
    if (id == IDCANCEL && HIWORD(wParam) == BN_CLICKED)
    {
        if (!IsChildPanel())
            OnCancel();
        return TRUE;
    }
    return FALSE;
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (control)
        control->SetFocus();
}

void CDialog::SetDefID(UINT id)
{
    if (CWndState* state = StateOf(this))
        state->defaultId = static_cast<int>(id);
}

UINT CDialog::GetDefID() const
{
    CWndState* state = StateOf(this);
    return state && state->defaultId ? static_cast<UINT>(state->defaultId)
                                     : static_cast<UINT>(IDOK);
}

void CDialog::MapDialogRect(RECT* rect) const
{
    if (!rect)
        return;
    rect->left = MulDiv(rect->left, m_baseX, 4);
    rect->right = MulDiv(rect->right, m_baseX, 4);
    rect->top = MulDiv(rect->top, m_baseY, 8);
    rect->bottom = MulDiv(rect->bottom, m_baseY, 8);
}

CWnd* CWnd::GetSafeOwner(CWnd* parent)
{
    if (parent)
        return parent;
    for (auto it = g_runningModals.rbegin(); it != g_runningModals.rend(); ++it)
        if (wxWindow* window = WindowOf(*it); window && window->IsShown())
            return *it;
    return AfxGetMainWnd();
}
