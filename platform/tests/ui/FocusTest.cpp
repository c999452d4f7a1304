// Focus moved by the layer's own calls (SetFocus, Tab, a driver's click or choice) tells the
// control that loses it and the one that gets it at once, also on a display without a window
// manager, where the toolkit reports no focus change.
#include "UiTestSupport.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/ModalDriver.h"

#include <functional>

namespace
{
// Checks which focus notifications a dialog receives, and in what order, when focus is moved by
// code, by keys or by a driver. A dialog template built in memory holds two edit fields, a list
// and a Cancel button, and the fixture makes its module the current resource source for the length
// of a test. The dialog class turns the notifications into a text log. Each driver clears that log
// after the dialog has started, performs one action, and the log is then compared with the
// expected text.
enum : unsigned
{
    kDlgFocus = 310,
    kFirst = 3101,
    kSecond = 3102,
    kList = 3103,
};

// The label in the template is given its styles without WS_TABSTOP, which is why Tab passes over
// it.
constexpr DWORD kStop = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

CResourceModule& FocusModule()
{
    static CResourceModule module("FocusTest");
    // The static initializer fills the module once, on the first call; later calls return the same
    // module, so the dialog is not added twice.
    static const bool filled = []
    {
        // The order of the controls is the Tab order: first field, second field, list, Cancel. The
        // label sits between the two fields so that a Tab from the first has something to skip.
        module.AddDialog(kDlgFocus, {WS_POPUP | WS_CAPTION,
                                     0,
                                     0,
                                     0,
                                     160,
                                     100,
                                     L"Focus",
                                     L"MS Shell Dlg",
                                     8,
                                     {{L"Edit", L"", kFirst, kStop, 7, 7, 100, 14},
                                      {L"Static", L"label", 0, WS_CHILD | WS_VISIBLE, 7, 24, 50, 8},
                                      {L"Edit", L"", kSecond, kStop, 7, 35, 100, 14},
                                      {L"ListBox", L"", kList, kStop, 7, 52, 60, 30},
                                      {L"Button", L"Cancel", IDCANCEL, kStop, 103, 82, 50, 14}}});
        return true;
    }();
    (void)filled;
    return module;
}

// Writes down the focus notifications and clicks its controls report, in order.
class CDlgFocus : public CDialog
{
public:
    CDlgFocus() : CDialog(kDlgFocus) {}
    // Entries are appended as "leave first;" or "enter second;", so one string comparison checks
    // both content and order.
    std::wstring m_log;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // The list needs a row, or the case that selects index 0 would have nothing to choose.
        if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(kList)))
            list->AddString(L"one");
        // TRUE leaves the initial focus to the dialog, which puts it on the first tab stop; the
        // tests rely on "enter first;" being logged at the start.
        return TRUE;
    }
    // The low word of wParam holds the control id and the high word the notification code. Focus
    // codes are logged and end here, while clicks go on to the base class, which closes the dialog
    // on Cancel.
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        const int id = LOWORD(wParam);
        const wchar_t* name = id == kFirst ? L"first" : id == kSecond ? L"second" : L"other";
        switch (HIWORD(wParam))
        {
        // These are the edit control's codes. A list box reports focus with different values, so
        // focus arriving on the list adds nothing to the log.
        case EN_KILLFOCUS:
            m_log += std::wstring(L"leave ") + name + L";";
            return TRUE;
        case EN_SETFOCUS:
            m_log += std::wstring(L"enter ") + name + L";";
            return TRUE;
        case BN_CLICKED:
            if (id == IDCANCEL)
                m_log += L"cancel;";
            break;
        }
        return CDialog::OnCommand(wParam, lParam);
    }
};

class Focus : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        if (HasFatalFailure())
            return;
        // The dialog is constructed from an id alone, so its template is found through the current
        // resource handle; the former handle is kept for TearDown to put back.
        m_previous = AfxSetResourceHandle(&FocusModule());
    }
    void TearDown() override { AfxSetResourceHandle(m_previous); }
    CResourceModule* m_previous = nullptr;
};
} // namespace

TEST_F(Focus, LeavingAFieldThroughTheLayerIsReported)
{
    const struct
    {
        const char* name;
        std::function<void(CDialogDriver&)> act;
        const wchar_t* log; // after the dialog started with the focus on the first field
        int focus;
    } cases[] = {
        {"SetFocus on another field",
         [](CDialogDriver& d) { d.Dialog().GetDlgItem(kSecond)->SetFocus(); },
         L"leave first;enter second;", kSecond},
        {"a driver's focus", [](CDialogDriver& d) { d.Focus(kSecond); },
         L"leave first;enter second;", kSecond},
        {"Tab skips what is no tab stop", [](CDialogDriver& d) { d.Key(VK_TAB); },
         L"leave first;enter second;", kSecond},
        {"Tab twice leaves the second field for the list",
         [](CDialogDriver& d)
         {
             // The first Tab logs "leave first;enter second;", the second only "leave second;",
             // since the list's own focus code is not logged.
             d.Key(VK_TAB);
             d.Key(VK_TAB);
         },
         L"leave first;enter second;leave second;", kList},
        {"choosing in a list leaves the field", [](CDialogDriver& d) { d.Select(kList, 0); },
         L"leave first;", kList},
        {"the same field again tells nothing", [](CDialogDriver& d) { d.Focus(kFirst); }, L"",
         kFirst},
        {"the dialog's own GotoDlgCtrl",
         [](CDialogDriver& d) { d.Dialog().GotoDlgCtrl(d.Dialog().GetDlgItem(kSecond)); },
         L"leave first;enter second;", kSecond},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::wstring atStart;
        std::wstring log;
        bool focused = false;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                // The cast holds because the CDlgFocus below is the dialog that runs while this
                // driver is queued.
                auto& dialog = static_cast<CDlgFocus&>(d.Dialog());
                // The start-up entries are saved and then cleared, so that what follows holds only
                // the effect of the action.
                atStart = dialog.m_log;
                dialog.m_log.clear();
                c.act(d);
                // Log and focus are read before Escape, which ends the dialog and adds entries of
                // its own.
                log = dialog.m_log;
                focused = d.HasFocus(c.focus);
                d.Key(VK_ESCAPE);
            });
        CDlgFocus dialog;
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(atStart, L"enter first;") << "the first tab stop gets the focus";
        EXPECT_EQ(log, c.log);
        EXPECT_TRUE(focused);
    }
}

TEST_F(Focus, AClickOnAButtonLeavesTheFieldBeforeTheClick)
{
    std::wstring log;
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            // Drops the "enter first;" from start-up, so the expected text begins with the click's
            // effects.
            static_cast<CDlgFocus&>(d.Dialog()).m_log.clear();
            d.Click(IDCANCEL);
        });
    CDlgFocus dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // The log is a member of the dialog object, so it can still be read after DoModal. "leave
    // first;" must precede "cancel;": a field has to learn that it lost the focus before the
    // button's command is handled.
    EXPECT_EQ(dialog.m_log, L"leave first;cancel;");
}
