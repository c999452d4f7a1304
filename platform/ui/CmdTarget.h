// Command routing. A command (a menu item, an accelerator, a bar's button, a posted WM_COMMAND)
// is offered to a chain of targets through OnCmdMsg until one handles it: the frame offers it to
// itself, then to its active view, which offers it to its document, and last to the
// application (ui/Frame.h). The same chain answers command-update requests: before a menu
// drops down, and whenever a dialog bar refreshes its buttons, each command's CCmdUI is passed
// along the chain; a target that decides the state enables, disables or checks it, and a
// command that no target handles at all is disabled.
//
// Targets declare their handlers by overriding three virtual functions instead of the class
// library's macro tables: HasCommandHandler (which ids it handles), OnCommandHandler (run one)
// and OnUpdateCommandUI (decide the state of one).
#pragma once

#include "CObject.h"
#include "CString.h"
#include "PlatformApi.h"
#include "ui/WinTypes.h"

class CCmdUI;
class CMenu;
class CWnd;

// The codes of OnCmdMsg.
enum : int
{
    CN_COMMAND = 0,
    CN_UPDATE_COMMAND_UI = -1,
};

// Given to OnCmdMsg with CN_COMMAND to ask whether a handler exists without running it.
struct AFX_CMDHANDLERINFO
{
    class CCmdTarget* pTarget = nullptr; // set to the target that has the handler
};

// Standard command ids of the framework.
enum : UINT
{
    ID_FILE_NEW = 0xE100,          // 57600
    ID_FILE_OPEN = 0xE101,         // 57601
    ID_FILE_CLOSE = 0xE102,        // 57602
    ID_FILE_SAVE = 0xE103,         // 57603
    ID_FILE_SAVE_AS = 0xE104,      // 57604
    ID_FILE_PRINT_SETUP = 0xE106,  // 57606
    ID_FILE_PRINT = 0xE107,        // 57607
    ID_FILE_PRINT_PREVIEW = 0xE109, // 57609
    ID_FILE_MRU_FILE1 = 0xE110,    // 57616; the recent files are ID_FILE_MRU_FILE1 + 0 .. 15
    ID_FILE_MRU_LAST = 0xE11F,
    ID_APP_ABOUT = 0xE140,         // 57664
    ID_APP_EXIT = 0xE141,          // 57665
    ID_HELP = 0xE146,              // 57670
    AFX_IDW_PANE_FIRST = 0xE900,   // the view's window id inside its frame
};

class VLCR_PLATFORM_API CCmdTarget : public CObject
{
public:
    CCmdTarget();
    ~CCmdTarget() override;

    // Offers a command (CN_COMMAND, pExtra unused) or a command-update request
    // (CN_UPDATE_COMMAND_UI, pExtra the CCmdUI*) to this target; TRUE when handled. With
    // CN_COMMAND and a handler info the command is not run: TRUE says a handler exists and
    // the info names the target. Routing targets (frames, views, documents) override this to
    // pass what they do not handle on to the next target.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

protected:
    // This target's own command handlers (the default: none).
    virtual BOOL HasCommandHandler(UINT nID) const;
    // Runs the handler of nID; called only when HasCommandHandler(nID).
    virtual void OnCommandHandler(UINT nID);
    // Decides the state of a command's user-interface item (Enable, SetCheck, SetText); TRUE
    // when this target decided it. A handled command without an update handler is enabled.
    virtual BOOL OnUpdateCommandUI(CCmdUI* pCmdUI);
};

// One menu item or one bar control whose state is being decided. DoUpdate passes it along a
// target's chain.
class VLCR_PLATFORM_API CCmdUI
{
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;          // position in the menu
    CMenu* m_pMenu = nullptr;   // the menu of a menu item
    CWnd* m_pOther = nullptr;   // the control of a bar's item
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetText(const wchar_t* text);
    // Lets the next target decide as well (after ContinueRouting the request goes on).
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks the target's chain; when nobody decides and disableIfNoHandler, the item is enabled
    // exactly when some target handles the command. TRUE when some target decided.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);
};

// Whether command-update along the route would leave the command enabled (a command nobody
// handles is not); changes no window.
VLCR_PLATFORM_API BOOL AfxIsCommandEnabled(CCmdTarget* route, UINT nID);
