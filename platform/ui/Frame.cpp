/*
 * Runs a frame window: bars along its edges, views in the space left, and commands from menus,
 * keys and bars passed to whoever handles them. LoadFrame reads title, menu and accelerators under
 * one resource id, creates the window (OnCreate makes the view meanwhile) and turns toolkit events
 * into window messages. Commands arrive as WM_COMMAND and go through OnCmdMsg to the frame, the
 * active view and the application in turn. RecalcLayout places bars and views from m_bars and
 * m_views. m_menuCommands links the toolkit's item ids to command ids and is refilled whenever the
 * menus are.
 */
#include "ui/Frame.h"

#include "Resources.h"
#include "services/FrameworkTexts.h"
#include "ui/App.h"
#include "ui/Document.h"
#include "ui/GtkShowing.h"
#include "ui/ModalDriver.h"
#include "ui/WndPrivate.h"
#include "ui/WxBridge.h"
#include "ui/WxMenu.h"

#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <memory>

// ---------------------------------------------------------------------------------------------
// Bars

CControlBar::CControlBar() = default;
CControlBar::~CControlBar() = default;

// The stretched side gets 32767, meaning as long as there is room. RecalcLayout reads only the
// other side: cy for top and bottom bars, cx for left and right ones.
CSize CControlBar::CalcFixedLayout(BOOL stretch, BOOL horizontal)
{
    CSize size = m_sizeDefault;
    if (stretch)
    {
        if (horizontal)
            size.cx = 32767;
        else
            size.cy = 32767;
    }
    return size;
}

CSize CControlBar::CalcDynamicLayout(int, DWORD mode)
{
    return CalcFixedLayout((mode & LM_STRETCH) != 0, (mode & LM_HORZ) != 0);
}

void CControlBar::DoPaint(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    // The top border takes two rows, shadow over light, and the others one line each. All lie
    // inside the client area, so they cover whatever a bar has at its very edge. Right and bottom
    // are exclusive, hence the - 1.
    if (m_dwStyle & CBRS_BORDER_TOP)
    {
        dc->FillSolidRect(client.left, client.top, client.Width(), 1, shadow);
        dc->FillSolidRect(client.left, client.top + 1, client.Width(), 1, light);
    }
    if (m_dwStyle & CBRS_BORDER_BOTTOM)
        dc->FillSolidRect(client.left, client.bottom - 1, client.Width(), 1, shadow);
    if (m_dwStyle & CBRS_BORDER_LEFT)
        dc->FillSolidRect(client.left, client.top, 1, client.Height(), shadow);
    if (m_dwStyle & CBRS_BORDER_RIGHT)
        dc->FillSolidRect(client.right - 1, client.top, 1, client.Height(), shadow);
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

void CControlBar::OnPaint()
{
    CPaintDC dc(this);
    DoPaint(&dc);
}

CDialogBar::CDialogBar() = default;
CDialogBar::~CDialogBar() = default;

BOOL CDialogBar::Create(CWnd* parent, UINT nIDTemplate, UINT style, UINT nID)
{
    const CDialogTemplate* found = AfxFindDialogTemplate(nIDTemplate);
    if (!parent || !found)
        return FALSE;
    // A bar is always a child of its frame, whatever the template says.
    CDialogTemplate dialogTemplate = *found;
    // Only the copy is changed, so the next bar made from this template finds it unaltered.
    dialogTemplate.style = (dialogTemplate.style & ~(WS_POPUP | WS_CAPTION)) | WS_CHILD | WS_VISIBLE;
    m_dwStyle = style;
    if (!CreateIndirect(dialogTemplate, parent))
        return FALSE;
    // CreateIndirect is given no id, so the bar's id is put in once the window's state exists.
    if (CWndState* state = StateOf(this))
        state->id = nID;
    // The size the window got from its template becomes the default that CalcFixedLayout returns.
    // It has to be stored before DockControlBar, which lays the frame out at once.
    CRect rect;
    GetWindowRect(&rect);
    m_sizeDefault = CSize(rect.Width(), rect.Height());
    if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
        frame->DockControlBar(this);
    return TRUE;
}

BOOL CDialogBar::Create(CWnd* parent, const wchar_t* templateName, UINT style, UINT nID)
{
    if (!templateName)
        return FALSE;
    // "#130" and "130" both name template 130. An empty text, trailing characters as in "130a",
    // and numbers outside 1 to 65535 give FALSE.
    const wchar_t* digits = templateName[0] == L'#' ? templateName + 1 : templateName;
    wchar_t* end = nullptr;
    const long id = std::wcstol(digits, &end, 10);
    if (end == digits || *end || id <= 0 || id > 0xFFFF)
        return FALSE;
    return Create(parent, static_cast<UINT>(id), style, nID);
}

void CDialogBar::UpdateDialogControls(CCmdTarget* target, BOOL disableIfNoHandler)
{
    // Visits the bar's direct children only. A child with an id of 0 or less, such as a label with
    // -1, has no command to ask about and is passed over.
    for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT))
    {
        CWndState* state = StateOf(child);
        if (!state)
            continue;
        const bool button = state->kind == EWndKind::PushButton ||
                            state->kind == EWndKind::OwnerDrawButton ||
                            state->kind == EWndKind::CheckBox ||
                            state->kind == EWndKind::RadioButton;
        const int id = child->GetDlgCtrlID();
        if (id <= 0)
            continue;
        CCmdUI cmdUI;
        cmdUI.m_nID = static_cast<UINT>(id);
        cmdUI.m_pOther = child;
        // Only buttons are disabled for want of a handler; other controls keep their state.
        cmdUI.DoUpdate(target, disableIfNoHandler && button);
    }
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    // Without a frame the bar itself is asked for the handlers.
    UpdateDialogControls(target ? static_cast<CCmdTarget*>(target) : this, disableIfNoHandler);
}

BOOL CDialogBar::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // The high word is 0 for a menu item or a button click and 1 for an accelerator; greater
    // values are notifications from controls. Only 0 and 1 are tried as commands, first on the
    // bar's own handlers and then on the dialog's. An unhandled notification stops at the bar
    // instead of going on to the frame.
    if (HIWORD(wParam) <= 1 && OnCmdMsg(LOWORD(wParam), CN_COMMAND, nullptr, nullptr))
        return TRUE;
    if (CDialog::OnCommand(wParam, lParam))
        return TRUE;
    if (HIWORD(wParam) > 1)
        return FALSE;
    // What the bar does not handle goes to its frame.
    if (CWnd* owner = GetParent())
    {
        // Sent on with code 0 and no control, so the frame treats it like a menu choice. The bar
        // reports it handled whatever the frame made of it.
        owner->SendMessage(WM_COMMAND, MAKEWPARAM(LOWORD(wParam), 0), 0);
        return TRUE;
    }
    return FALSE;
}

LRESULT CDialogBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // InitialUpdateFrame sends this to its docked bars; it is answered here and does not reach
    // CDialog.
    if (message == WM_INITIALUPDATE)
        return 0;
    return CDialog::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------------
// Frame

IMPLEMENT_DYNAMIC(CFrameWnd, CObject)

namespace
{
// The modifiers held with the key, not the keyboard's state when it is handled: a quick Ctrl+O
// handled after a busy moment would find Ctrl let go already.
bool ModifiersMatch(BYTE virt)
{
    // The match is exact both ways: with Ctrl and Shift held, an accelerator for Ctrl+O alone does
    // not match, because Shift is held and not asked for.
    const UINT held = HeldModifiers();
    return ((held & MK_CONTROL) != 0) == ((virt & FCONTROL) != 0) &&
           ((held & MK_SHIFT) != 0) == ((virt & FSHIFT) != 0) &&
           ((held & MK_ALT) != 0) == ((virt & FALT) != 0);
}

// The frame object that holds the toolkit's window now. The toolkit destroys a top-level window
// some time after the frame has let go of it (and the frame object may be gone by then), while
// events queued for it, such as a deferred activation, still arrive: those find no frame.
CFrameWnd* FrameHolding(wxWindow* window)
{
    CWndState* state = StateOf(window);
    return state ? dynamic_cast<CFrameWnd*>(state->owner) : nullptr;
}
} // namespace

CFrameWnd::CFrameWnd() = default;

CFrameWnd::~CFrameWnd()
{
    // From a destructor, virtual calls reach CFrameWnd's own versions only; a derived frame's
    // overrides no longer run. A frame with clean-up of its own must do it earlier.
    if (GetSafeHwnd())
        DestroyWindow();
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT&)
{
    return TRUE;
}

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD style, CWnd* parent, CCreateContext* context)
{
    m_nIDResource = nIDResource;
    CString strings;
    AfxLoadString(nIDResource, strings);
    // The resource string may hold several parts divided by newlines; the first is the title, so
    // "App\nPlan" gives "App".
    const int newline = strings.Find(L'\n');
    m_strTitle = newline < 0 ? strings : strings.Left(newline);
    // A menu or accelerator table that the frame already has is kept rather than loaded over.
    if (!m_menu.IsCreated())
        m_menu.LoadMenu(nIDResource);
    if (m_accelerators.empty())
        m_accelerators = AfxLoadAccelerators(nIDResource);

    CREATESTRUCT create;
    create.style = style;
    create.x = 0, create.y = 0, create.cx = 1024, create.cy = 768;
    // An override may change place, size and style in create, or refuse before any window exists.
    if (!PreCreateWindow(create))
        return FALSE;
    // Creation calls OnCreate, which hands m_pContext to OnCreateClient, so it must be set before
    // CreateEx. It is cleared straight after, as the context is the caller's. WS_VISIBLE is held
    // back so that the window stays hidden until it is shown on purpose, normally by
    // InitialUpdateFrame.
    m_pContext = context;
    const CRect rect(create.x, create.y, create.x + create.cx, create.y + create.cy);
    const BOOL made = CreateEx(create.dwExStyle, L"", m_strTitle, create.style & ~WS_VISIBLE, rect,
                               parent, 0);
    m_pContext = nullptr;
    if (!made)
        return FALSE;
    auto* frame = dynamic_cast<wxFrame*>(WindowOf(this));
    if (frame)
    {
        // The handlers capture the toolkit's window and not this object, and look the frame up
        // anew at each event.
        frame->Bind(wxEVT_CLOSE_WINDOW,
                    [frame](wxCloseEvent& event)
                    {
                        CFrameWnd* holder = FrameHolding(frame);
                        if (!holder || !event.CanVeto())
                        {
                            event.Skip();
                            return;
                        }
                        // The toolkit's close is stopped and WM_CLOSE sent instead, so that
                        // OnClose can ask about saving and destroy the window itself. A close that
                        // cannot be vetoed goes the toolkit's way.
                        event.Veto();
                        holder->SendMessage(WM_CLOSE);
                    });
        frame->Bind(wxEVT_MENU,
                    [frame](wxCommandEvent& event)
                    {
                        CFrameWnd* holder = FrameHolding(frame);
                        // Item ids count up from kFirstMenuItem in the order of m_menuCommands: id
                        // kFirstMenuItem + 3 runs the command at index 3. Ids outside the list are
                        // ignored.
                        const int index = event.GetId() - kFirstMenuItem;
                        if (holder && index >= 0 &&
                            index < static_cast<int>(holder->m_menuCommands.size()))
                            holder->SendMessage(
                                WM_COMMAND, MAKEWPARAM(holder->m_menuCommands[index], 0), 0);
                    });
        frame->Bind(wxEVT_ACTIVATE,
                    [frame](wxActivateEvent& event)
                    {
                        // Skip lets the toolkit's own handling of the activation run too.
                        event.Skip();
                        if (CFrameWnd* holder = FrameHolding(frame); holder && event.GetActive())
                            holder->FocusViewWhenNothingHasFocus();
                    });
        // The menu that drops down is the toolkit's already: its items take the new states
        // where they are. Making the menus anew here would delete the one being opened.
        frame->Bind(wxEVT_MENU_OPEN,
                    [frame](wxMenuEvent&)
                    {
                        if (CFrameWnd* holder = FrameHolding(frame))
                        {
                            // First the command handlers set the states in m_menu, then
                            // ShowMenuStates copies them to the toolkit's items; the other way
                            // round the menu would open with the old states.
                            holder->UpdateMenuItems(&holder->m_menu);
                            holder->ShowMenuStates();
                        }
                    });
    }
    DrawMenuBar();
    RecalcLayout();
    return TRUE;
}

void CFrameWnd::FocusViewWhenNothingHasFocus()
{
    wxWindow* frame = WindowOf(this);
    wxWindow* focus = wxWindow::FindFocus();
    // The focus is left alone only when its window is in this frame, enabled and visible. Focus
    // stuck on a hidden or disabled control counts as none, and the active view takes it.
    if (!frame || (focus && wxGetTopLevelParent(focus) == frame && focus->IsEnabled() &&
                   focus->IsShownOnScreen()))
        return;
    if (m_pActiveView && m_pActiveView->GetSafeHwnd())
        m_pActiveView->SetFocus();
}

int CFrameWnd::OnCreate(CREATESTRUCT* create)
{
    // The base goes first, because the view is made as a child of this window. Returning -1 makes
    // the creation fail, and LoadFrame with it.
    if (CWnd::OnCreate(create) == -1)
        return -1;
    if (!OnCreateClient(create, m_pContext))
        return -1;
    return 0;
}

BOOL CFrameWnd::OnCreateClient(CREATESTRUCT*, CCreateContext* context)
{
    if (!context || !context->m_pNewViewClass)
        return TRUE; // a frame without a view
    return CreateView(context) != nullptr;
}

CView* CFrameWnd::CreateView(CCreateContext* context, UINT)
{
    if (!context || !context->m_pNewViewClass)
        return nullptr;
    // The class is known only at run time, so what it creates may not be a view; such an object is
    // deleted here.
    CObject* object = context->m_pNewViewClass->CreateObject();
    auto* view = dynamic_cast<CView*>(object);
    if (!view)
    {
        delete object;
        return nullptr;
    }
    // Owned from here on, so a view whose window cannot be made is deleted on return. Moving the
    // pointer into m_views does not move the object, and view stays valid.
    std::unique_ptr<CView> owned(view);
    if (!view->CreateView(this, context))
        return nullptr;
    m_views.push_back(std::move(owned));
    // The first view becomes the active one, without notice; later views do not take its place.
    if (!m_pActiveView)
        SetActiveView(view, FALSE);
    return view;
}

void CFrameWnd::SetActiveView(CView* view, BOOL notify)
{
    // The member changes before anyone is told, so a view that asks the frame during
    // OnActivateView finds the new one. The old view hears first, and is not told it lost
    // activation when it is activated again.
    CView* previous = m_pActiveView;
    m_pActiveView = view;
    if (notify)
    {
        if (previous && previous != view)
            previous->OnActivateView(FALSE, view, previous);
        if (view)
            view->OnActivateView(TRUE, view, previous);
    }
}

CDocument* CFrameWnd::GetActiveDocument()
{
    return m_pActiveView ? m_pActiveView->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* doc, BOOL makeVisible)
{
    // The title and the command routing both go by the active view, so one is chosen before they
    // are needed.
    if (!m_pActiveView && !m_views.empty())
        SetActiveView(m_views.front().get(), FALSE);
    // A null document updates all views, otherwise only those showing doc.
    for (const auto& view : m_views)
        if (!doc || view->GetDocument() == doc)
            view->OnInitialUpdate();
    OnUpdateFrameTitle(TRUE);
    if (makeVisible && !IsWindowVisible())
        ShowWindow(SW_SHOW);
    RecalcLayout();
    // The bars' first update comes once the window is laid out where it is shown.
    for (CControlBar* bar : m_bars)
        bar->SendMessage(WM_INITIALUPDATE);
    UpdateControlBars();
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    CDocument* doc = GetActiveDocument();
    // A document "Plan" in a frame titled "App" gives "Plan - App"; an untitled or missing
    // document leaves "App".
    if (addToTitle && doc && !doc->GetTitle().IsEmpty())
        SetWindowText(doc->GetTitle() + L" - " + m_strTitle);
    else
        SetWindowText(m_strTitle);
}

void CFrameWnd::RecalcLayout(BOOL)
{
    // A bar docked before the window exists is still in m_bars and gets its place at a later
    // layout.
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    // Each bar cuts its strip off rest, and the views get what remains. In a client area of 1000 x
    // 700, a top bar of 30 and a bottom bar of 20 leave rows 30 to 680; a left bar of 150 is then
    // 650 high, and the views are 850 wide. Within one edge, the bar docked first lies outermost.
    // Hidden bars take no room.
    CRect rest = client;
    // Top and bottom bars first: they span the whole width.
    for (CControlBar* bar : m_bars)
    {
        if (!bar->GetSafeHwnd() || !bar->IsWindowVisible())
            continue;
        const DWORD align = bar->GetBarStyle() & CBRS_ALIGN_ANY;
        const CSize size = bar->CalcFixedLayout(TRUE, TRUE);
        if (align == CBRS_ALIGN_TOP)
        {
            bar->MoveWindow(rest.left, rest.top, rest.Width(), size.cy);
            rest.top += size.cy;
        }
        else if (align == CBRS_ALIGN_BOTTOM)
        {
            bar->MoveWindow(rest.left, rest.bottom - size.cy, rest.Width(), size.cy);
            rest.bottom -= size.cy;
        }
    }
    // A second pass, so that side bars fit between the top and bottom ones whatever order they
    // were docked in.
    for (CControlBar* bar : m_bars)
    {
        if (!bar->GetSafeHwnd() || !bar->IsWindowVisible())
            continue;
        const DWORD align = bar->GetBarStyle() & CBRS_ALIGN_ANY;
        const CSize size = bar->CalcFixedLayout(TRUE, FALSE);
        if (align == CBRS_ALIGN_LEFT)
        {
            bar->MoveWindow(rest.left, rest.top, size.cx, std::max(0, rest.Height()));
            rest.left += size.cx;
        }
        else if (align == CBRS_ALIGN_RIGHT)
        {
            bar->MoveWindow(rest.right - size.cx, rest.top, size.cx, std::max(0, rest.Height()));
            rest.right -= size.cx;
        }
    }
    // Bars that need more room than there is would make the edges cross; the rectangle becomes
    // empty instead of negative.
    rest.right = std::max(rest.left, rest.right);
    rest.bottom = std::max(rest.top, rest.bottom);
    m_viewRect = rest;
    // The views are not tiled: all of them get the same rectangle.
    for (const auto& view : m_views)
        if (view->GetSafeHwnd())
            view->MoveWindow(rest.left, rest.top, rest.Width(), rest.Height());
}

CRect CFrameWnd::GetViewRect() const
{
    return m_viewRect;
}

void CFrameWnd::DockControlBar(CControlBar* bar)
{
    // A bar docked again keeps its first place. The list holds plain pointers, so a bar object
    // must live for as long as it is listed.
    if (bar && std::find(m_bars.begin(), m_bars.end(), bar) == m_bars.end())
        m_bars.push_back(bar);
    RecalcLayout();
}

void CFrameWnd::UpdateControlBars()
{
    // TRUE lets a bar disable the buttons whose command nobody handles.
    for (CControlBar* bar : m_bars)
        if (bar->GetSafeHwnd())
            bar->OnUpdateCmdUI(this, TRUE);
}

void CFrameWnd::UpdateRecentFileItems(CMenu* menu)
{
    if (!menu)
        return;
    // The recent files may sit in a submenu, so submenus are treated first, each by the same
    // rules.
    for (int i = 0; i < menu->GetMenuItemCount(); ++i)
        if (CMenu* sub = menu->GetSubMenu(i))
            UpdateRecentFileItems(sub);
    int first = -1;
    // Goes backwards so that a deletion does not shift the items still to be looked at. With
    // recent items at 5, 6 and 7, first ends as 5, the place where the new ones go.
    for (int i = menu->GetMenuItemCount() - 1; i >= 0; --i)
    {
        const UINT id = menu->GetMenuItemID(i);
        if (id >= ID_FILE_MRU_FILE1 && id <= ID_FILE_MRU_LAST)
        {
            menu->DeleteMenu(static_cast<UINT>(i), MF_BYPOSITION);
            first = i;
        }
    }
    if (first < 0)
        return;
    CWinApp* app = AfxGetApp();
    const CRecentFileList* list = app ? app->m_pRecentFileList : nullptr;
    if (!list || list->GetCount() == 0)
    {
        // The grey item carries the first recent id, which also marks the place for the next call;
        // without it the menu would have nowhere to put the list.
        menu->InsertMenu(static_cast<UINT>(first), MF_BYPOSITION | MF_GRAYED, ID_FILE_MRU_FILE1,
                         AfxFrameworkText(L"AFX_RECENT_FILE"));
        return;
    }
    for (int i = 0; i < list->GetCount(); ++i)
    {
        CString text;
        // "&" in a path is shown, not taken for a shortcut.
        CString path = (*list)[i];
        path.Replace(L"&", L"&&");
        text.Format(L"&%d %s", i + 1, path.GetString());
        // Position and id rise together: the third path (i = 2) goes to first + 2 with id
        // ID_FILE_MRU_FILE1 + 2, so the id alone tells which file was chosen.
        menu->InsertMenu(static_cast<UINT>(first + i), MF_BYPOSITION | MF_STRING,
                         ID_FILE_MRU_FILE1 + static_cast<UINT>(i), text);
    }
}

void CFrameWnd::DrawMenuBar()
{
    auto* frame = dynamic_cast<wxFrame*>(WindowOf(this));
    if (!frame || !m_menu.IsCreated())
        return;
    // Done before the toolkit's menus are filled, as they are copied from m_menu.
    UpdateRecentFileItems(&m_menu);
    // The frame keeps its one menu bar and only its menus are made anew: a bar taken out of the
    // frame and replaced leaves the toolkit opening its menus from a bar outside any window.
    wxMenuBar* bar = frame->GetMenuBar();
    const bool attached = bar != nullptr;
    if (!bar)
        bar = new wxMenuBar;
    // Emptied before the refill, because an item's id is its index in this list; leftovers would
    // make items run the wrong commands.
    m_menuCommands.clear();
    const int count = m_menu.GetMenuItemCount();
    for (int i = 0; i < count; ++i)
    {
        CString text;
        m_menu.GetMenuString(i, text, MF_BYPOSITION);
        auto* popup = new wxMenu;
        if (CMenu* sub = m_menu.GetSubMenu(i))
            FillWxMenu(popup, sub, m_menuCommands);
        // Replace and Remove hand the old menu back to the caller, who must delete it. Going from
        // 5 menus to 3, the first 3 are replaced and the loop below removes the last 2.
        if (i < static_cast<int>(bar->GetMenuCount()))
            delete bar->Replace(static_cast<size_t>(i), popup, ToWx(text.GetString()));
        else
            bar->Append(popup, ToWx(text.GetString()));
    }
    while (static_cast<int>(bar->GetMenuCount()) > count)
        delete bar->Remove(bar->GetMenuCount() - 1);
    // A new bar is attached once it is full, and from then on the frame owns it.
    if (!attached)
        frame->SetMenuBar(bar);
}

void CFrameWnd::ShowMenuStates()
{
    auto* frame = dynamic_cast<wxFrame*>(WindowOf(this));
    wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    if (!bar)
        return;
    for (std::size_t i = 0; i < m_menuCommands.size(); ++i)
    {
        wxMenuItem* item = bar->FindItem(kFirstMenuItem + static_cast<int>(i));
        if (!item)
            continue;
        const UINT state = m_menu.GetMenuState(m_menuCommands[i], MF_BYCOMMAND);
        // The command is not in m_menu, so there is no state to copy and the item stays as it is.
        if (state == static_cast<UINT>(-1))
            continue;
        item->Enable(!(state & (MF_GRAYED | MF_DISABLED)));
        // The toolkit allows Check on checkable items only.
        if (item->IsCheckable())
            item->Check((state & MF_CHECKED) != 0);
    }
}

void CFrameWnd::UpdateMenuItems(CMenu* menu)
{
    if (!menu)
        return;
    for (int i = 0; i < menu->GetMenuItemCount(); ++i)
    {
        if (CMenu* sub = menu->GetSubMenu(i))
        {
            UpdateMenuItems(sub);
            continue;
        }
        const UINT id = menu->GetMenuItemID(i);
        // A separator has id 0 and an entry without a command -1; neither has a handler to ask.
        if (id == 0 || id == static_cast<UINT>(-1))
            continue;
        CCmdUI cmdUI;
        cmdUI.m_nID = id;
        cmdUI.m_nIndex = static_cast<UINT>(i);
        cmdUI.m_pMenu = menu;
        // The frame is the target, so the question takes the same way through OnCmdMsg as the
        // command would.
        cmdUI.DoUpdate(this, TRUE);
    }
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    // The first to handle the command ends the search, so a frame's handler hides one for the same
    // id in the view or the application.
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (m_pActiveView && m_pActiveView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const UINT code = HIWORD(wParam);
    // Codes above 1 are notifications from controls, which the base class deals with.
    if (code > 1)
        return CWnd::OnCommand(wParam, lParam);
    const UINT id = LOWORD(wParam);
    // A disabled command is not run, as a grey menu item cannot be chosen.
    BOOL handled = FALSE;
    if (AfxIsCommandEnabled(this, id))
        handled = OnCmdMsg(id, CN_COMMAND, nullptr, nullptr);
    // The command may have closed the window, hence the check. Otherwise it may have changed what
    // is possible, and the bars show that at once.
    if (GetSafeHwnd())
        UpdateControlBars();
    return handled;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* message)
{
    if (message->message != WM_KEYDOWN)
        return CWnd::PreTranslateMessage(message);
    const UINT key = static_cast<UINT>(message->wParam);
    for (const ACCEL& accel : m_accelerators)
    {
        if (accel.key != key || !ModifiersMatch(accel.fVirt))
            continue;
        AFX_CMDHANDLERINFO info;
        // Passing info makes OnCmdMsg look for a handler without running it. With no handler the
        // key is not taken and goes on to the window with the focus.
        if (!OnCmdMsg(accel.cmd, CN_COMMAND, nullptr, &info))
            return FALSE;
        // Code 1 marks an accelerator. OnCommand still checks that the command is enabled, but the
        // key counts as used even when it is not.
        SendMessage(WM_COMMAND, MAKEWPARAM(accel.cmd, 1), 0);
        return TRUE;
    }
    return CWnd::PreTranslateMessage(message);
}

void CFrameWnd::OnClose()
{
    CWinApp* app = AfxGetApp();
    if (CDocument* doc = GetActiveDocument())
    {
        // A refusal or a cancelled save keeps the frame open. Without an active document, the
        // application is asked about all of its documents instead.
        if (!doc->SaveModified())
            return;
        doc->OnCloseDocument();
    }
    else if (app && !app->SaveAllModified())
        return;
    DestroyWindow();
}

void CFrameWnd::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    RecalcLayout();
}

void CFrameWnd::OnDestroy()
{
    ForgetWindow();
    CWnd::OnDestroy();
}

BOOL CFrameWnd::DestroyWindow()
{
    // The toolkit destroys a top-level window later: the program lets go of it now.
    if (GetSafeHwnd())
        ForgetWindow();
    return CWnd::DestroyWindow();
}

void CFrameWnd::ForgetWindow()
{
    CWinApp* app = AfxGetApp();
    // Only the main window's end stops the message loop. DestroyWindow and OnDestroy both come
    // here; clearing m_pMainWnd makes the second call find nothing, so the quit is posted once.
    if (app && app->m_pMainWnd == this)
    {
        app->m_pMainWnd = nullptr;
        AfxPostQuitMessage(0);
    }
    // Commands and focus must not go to a view of a window that is on its way out.
    m_pActiveView = nullptr;
}

BOOL CFrameWnd::IsZoomed() const
{
    auto* frame = dynamic_cast<wxFrame*>(WindowOf(this));
    if (!frame)
        return FALSE;
    // Without a window manager the window was given the work area instead (ShowWindow).
    return frame->IsMaximized() || frame->GetRect() == wxGetClientDisplayRect();
}

BOOL CFrameWnd::WaitUntilShownMaximised()
{
    return gtk::WaitUntilShownMaximised(WindowOf(this), std::chrono::seconds(30));
}
