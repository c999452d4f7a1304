// Dialogs built from templates and run modally by test drivers: data exchange, OK, Cancel,
// Enter and Escape, in-memory templates, child panels, and the loop that never waits for a
// person.
#include "ui/App.h"
#include "ui/Dialog.h"
#include "ui/Display.h"
#include "UiTestSupport.h"
#include "services/MessageRecorder.h"
#include "ui/Controls.h"
#include "ui/ModalDriver.h"
#include "ui/ToolTip.h"

#include <string>

namespace
{
enum : unsigned
{
    kDlgSample = 100,
    kDlgNoOk = 101,
    kDlgPanel = 102,
    kDlgHost = 103,
    kDlgMoved = 104,
    kEditText = 1001,
    kEditNote = 1002,
    kEditPanel = 2001,
    kPlaceholder = 1003,
};

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// The test program's resource module, current for every test of this file.
CResourceModule& TestModule()
{
    static CResourceModule module("DialogTest");
    static const bool filled = []
    {
        module.AddDialog(kDlgSample,
                         {WS_POPUP | WS_CAPTION | WS_SYSMENU,
                          0,
                          0,
                          0,
                          160,
                          70,
                          L"Sample",
                          L"MS Shell Dlg",
                          8,
                          {{L"Edit", L"", kEditText, kChild | ES_AUTOHSCROLL, 7, 7, 100, 14},
                           {L"Edit", L"", kEditNote, kChild | ES_AUTOHSCROLL, 7, 25, 100, 14},
                           {L"Button", L"OK", IDOK, kChild | BS_DEFPUSHBUTTON, 7, 49, 50, 14},
                           {L"Button", L"Cancel", IDCANCEL, kChild, 103, 49, 50, 14}}});
        module.AddDialog(kDlgNoOk, {WS_POPUP | WS_CAPTION,
                                    0,
                                    0,
                                    0,
                                    120,
                                    40,
                                    L"No OK",
                                    L"MS Sans Serif",
                                    8,
                                    {{L"Edit", L"", kEditText, kChild, 7, 7, 100, 14},
                                     {L"Button", L"Cancel", IDCANCEL, kChild, 60, 24, 50, 14}}});
        module.AddDialog(kDlgPanel, {WS_CHILD | WS_VISIBLE,
                                     0,
                                     0,
                                     0,
                                     80,
                                     30,
                                     L"",
                                     L"MS Shell Dlg",
                                     8,
                                     {{L"Edit", L"", kEditPanel, kChild, 5, 5, 60, 14}}});
        module.AddDialog(kDlgHost, {WS_POPUP | WS_CAPTION,
                                    0,
                                    0,
                                    0,
                                    160,
                                    80,
                                    L"Host",
                                    L"MS Shell Dlg",
                                    8,
                                    {{L"Static", L"", kPlaceholder, WS_CHILD, 7, 7, 90, 40},
                                     {L"Button", L"Cancel", IDCANCEL, kChild, 103, 59, 50, 14}}});
        // Its title is its own on the display: the test finds its window on the X server.
        module.AddDialog(kDlgMoved, {WS_POPUP | WS_CAPTION,
                                     0,
                                     0,
                                     0,
                                     160,
                                     70,
                                     L"Moved by the desktop",
                                     L"MS Shell Dlg",
                                     8,
                                     {{L"Edit", L"", kEditText, kChild, 37, 21, 100, 14},
                                      {L"Button", L"Cancel", IDCANCEL, kChild, 103, 49, 50, 14}}});
        return true;
    }();
    (void)filled;
    return module;
}

class CDlgSample : public CDialog
{
public:
    explicit CDlgSample(UINT id = kDlgSample) : CDialog(id) {}

    CString m_text;
    CString m_note = L"1.5";
    int m_initCount = 0;
    int m_okCount = 0;

protected:
    BOOL OnInitDialog() override
    {
        ++m_initCount;
        return CDialog::OnInitDialog();
    }
    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Text(dx, kEditText, m_text);
        if (GetDlgItem(kEditNote))
            DDX_Text(dx, kEditNote, m_note);
    }
    void OnOK() override
    {
        ++m_okCount;
        CDialog::OnOK();
    }
};

class Dialogs : public UiTest
{
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        if (HasFatalFailure())
            return;
        m_previous = AfxSetResourceHandle(&TestModule());
    }
    void TearDown() override { AfxSetResourceHandle(m_previous); }

    CResourceModule* m_previous = nullptr;
    CMessageRecorder m_messages;
};
} // namespace

// The exchange has texts only: a number is read by the designer's grammar, above this library
// ("90,5" is 90.5, "1e3" is refused), so a dialog cannot bring the "C" notation back here.
namespace
{
template <typename T>
constexpr bool kExchanged = requires(CDataExchange* dx, T& value) { DDX_Text(dx, 0, value); };
} // namespace
static_assert(kExchanged<CString>);
static_assert(!kExchanged<double> && !kExchanged<int>);

// The exchange of texts: a text is shown as held and read back as typed, blanks and all.
TEST_F(Dialogs, DriversEndTheDialogAsAUserWould)
{
    struct Case
    {
        const char* name;
        ModalDriver driver;
        int result;
        const wchar_t* text;
        const wchar_t* note;
    } cases[] = {
        {"typed texts, OK clicked: read as typed",
         [](CDialogDriver& d)
         {
             d.Focus(kEditText);
             d.Type(L"Grüße 60cm");
             d.SetText(kEditNote, L" 2,5 ");
             d.Click(IDOK);
         },
         IDOK, L"Grüße 60cm", L" 2,5 "},
        {"Cancel leaves the caller's values",
         [](CDialogDriver& d)
         {
             d.SetText(kEditText, L"changed");
             d.Click(IDCANCEL);
         },
         IDCANCEL, L"start", L"1.5"},
        {"Escape is Cancel",
         [](CDialogDriver& d)
         {
             d.SetText(kEditText, L"changed");
             d.Focus(kEditText);
             d.Key(VK_ESCAPE);
         },
         IDCANCEL, L"start", L"1.5"},
        {"Enter in an edit is the default button",
         [](CDialogDriver& d)
         {
             d.Focus(kEditNote);
             d.SetText(kEditNote, L"-3");
             d.Key(VK_RETURN);
         },
         IDOK, L"start", L"-3"},
        {"Enter on Cancel presses Cancel",
         [](CDialogDriver& d)
         {
             d.Focus(IDCANCEL);
             d.Key(VK_RETURN);
         },
         IDCANCEL, L"start", L"1.5"},
        {"the texts held are shown and read back unchanged",
         [](CDialogDriver& d)
         {
             EXPECT_EQ(d.GetText(kEditText), L"start");
             EXPECT_EQ(d.GetText(kEditNote), L"1.5");
             d.Click(IDOK);
         },
         IDOK, L"start", L"1.5"},
        {"an emptied text is read empty",
         [](CDialogDriver& d)
         {
             d.SetText(kEditText, L"");
             d.Click(IDOK);
         },
         IDOK, L"", L"1.5"},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CModalDrivers drivers;
        drivers.Add(c.driver);
        CDlgSample dialog;
        dialog.m_text = L"start";
        EXPECT_EQ(dialog.DoModal(), c.result);
        EXPECT_EQ(dialog.m_text, c.text);
        EXPECT_EQ(dialog.m_note, c.note);
        EXPECT_EQ(dialog.m_initCount, 1);
        EXPECT_EQ(drivers.GetLeftOpen(), 0);
        EXPECT_EQ(dialog.GetSafeHwnd(), nullptr) << "the window is gone after DoModal";
    }
    EXPECT_EQ(m_messages.GetCount(), 0);
}

namespace
{
// A dialog whose OK first confirms as the class library does, then goes on reading its window
// and controls and writing what it read, as the insertion dialogs do.
class CDlgWritesAfterConfirm : public CDlgSample
{
public:
    bool m_bWindowAfterConfirm = false;
    CRect m_rcAfterConfirm;
    CString m_strEditAfterConfirm;
    CString m_strTextAfterConfirm;

protected:
    void OnOK() override
    {
        CDialog::OnOK();
        // The window may already be hidden, as the class library hides it; it is still there.
        m_bWindowAfterConfirm = GetSafeHwnd() != nullptr;
        GetWindowRect(&m_rcAfterConfirm);
        GetDlgItemText(kEditText, m_strEditAfterConfirm);
        // The data exchange of the confirm has already run.
        m_strTextAfterConfirm = m_text;
    }
};
} // namespace

TEST_F(Dialogs, OkMayGoOnWritingAfterTheStandardConfirm)
{
    CRect shownAt;
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            d.Dialog().SetWindowPos(nullptr, 130, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
            d.Dialog().GetWindowRect(&shownAt);
            EXPECT_TRUE(d.SetText(kEditText, L"typed"));
            EXPECT_TRUE(d.Click(IDOK));
        });
    CDlgWritesAfterConfirm dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(drivers.GetLeftOpen(), 0);
    EXPECT_TRUE(dialog.m_bWindowAfterConfirm);
    EXPECT_EQ(dialog.m_rcAfterConfirm, shownAt);
    EXPECT_EQ(dialog.m_strEditAfterConfirm, L"typed");
    EXPECT_EQ(dialog.m_strTextAfterConfirm, L"typed");
    // Once the handler has returned the dialog is gone.
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

TEST_F(Dialogs, EnterIsOkEvenWithoutAnOkButton)
{
    CModalDrivers drivers;
    drivers.Add(
        [](CDialogDriver& d)
        {
            d.Focus(kEditText);
            d.Type(L"abc\n");
        });
    CDlgSample dialog(kDlgNoOk);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_okCount, 1);
    EXPECT_EQ(dialog.m_text, L"abc");
}

TEST_F(Dialogs, NothingWaitsForAPerson)
{
    const struct
    {
        const char* name;
        UINT templateId;
        bool withDriver;
    } cases[] = {
        {"no driver: the dialog does not open", kDlgSample, false},
        {"missing template", 9999, true},
        {"a driver that leaves the dialog open", kDlgSample, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CModalDrivers drivers;
        if (c.withDriver)
            drivers.Add([](CDialogDriver&) {});
        CDlgSample dialog(c.templateId);
        EXPECT_EQ(dialog.DoModal(), -1);
        EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
    }
}

namespace
{
// A dialog made in code: template in memory, controls created when the window is made.
class CDlgInMemory : public CDialog
{
public:
    CDlgInMemory()
    {
        CDialogTemplate t;
        t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
        t.cx = 120;
        t.cy = 60;
        t.fontName = L"Microsoft Sans Serif";
        InitModalIndirect(t);
    }
    CButton m_ok;
    CEdit m_edit;
    CRect m_expectedClient;

protected:
    int OnCreate(CREATESTRUCT* create) override
    {
        m_ok.Create(L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_OWNERDRAW, CRect(10, 40, 80, 64),
                    this, IDOK);
        m_edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(10, 10, 110, 34), this, kEditText);
        m_expectedClient = CRect(0, 0, 120, 60);
        MapDialogRect(&m_expectedClient);
        return CDialog::OnCreate(create);
    }
};
} // namespace

TEST_F(Dialogs, TemplatesMadeInMemoryGoThroughTheSamePath)
{
    CModalDrivers drivers;
    CRect client;
    CRect okRect;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            d.Dialog().GetClientRect(&client);
            auto& dialog = static_cast<CDlgInMemory&>(d.Dialog());
            dialog.m_ok.GetWindowRect(&okRect);
            dialog.ScreenToClient(&okRect);
            d.Click(IDOK);
        });
    CDlgInMemory dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(client.Size(), dialog.m_expectedClient.Size()) << "dialog units with the dialog font";
    EXPECT_EQ(okRect, CRect(10, 40, 80, 64)) << "controls made in code keep their pixels";
    EXPECT_EQ(dialog.m_ok.GetSafeHwnd(), nullptr);
}

namespace
{
class CPanel : public CDialog
{
public:
    int m_okCount = 0;

protected:
    void OnOK() override { ++m_okCount; }
};

class CDlgWithPanel : public CDialog
{
public:
    CDlgWithPanel() : CDialog(kDlgHost) {}
    CPanel m_panel;

protected:
    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        m_panel.Create(kDlgPanel, this);
        CRect place;
        GetDlgItem(kPlaceholder)->GetWindowRect(&place);
        ScreenToClient(&place);
        m_panel.MoveWindow(&place);
        return TRUE;
    }
};
} // namespace

TEST_F(Dialogs, ChildPanelsKeepEnterAndEscape)
{
    CModalDrivers drivers;
    bool openAfterKeys = false;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            auto& dialog = static_cast<CDlgWithPanel&>(d.Dialog());
            CDialogDriver panel(dialog.m_panel);
            EXPECT_TRUE(panel.Focus(kEditPanel));
            panel.Key(VK_RETURN);
            panel.Key(VK_ESCAPE);
            openAfterKeys = d.Dialog().IsModalRunning();
            d.Click(IDCANCEL);
        });
    CDlgWithPanel dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(openAfterKeys);
    EXPECT_EQ(dialog.m_panel.m_okCount, 0);
    EXPECT_EQ(dialog.m_panel.GetSafeHwnd(), nullptr) << "the panel went with its dialog";
}

TEST_F(Dialogs, DriversRunNestedDialogsInOrder)
{
    CModalDrivers drivers;
    int inner = 0;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            CDlgSample second;
            inner = second.DoModal(); // takes the next driver
            d.Click(IDOK);
        });
    drivers.Add([](CDialogDriver& d) { d.Key(VK_ESCAPE); });
    CDlgSample first;
    EXPECT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(inner, IDCANCEL);
    EXPECT_EQ(drivers.GetPending(), 0);
}

// A message box asked for while dialogs run belongs to the innermost one, so that it comes up
// over the dialog the user is in rather than bringing the main window up over that dialog.
TEST_F(Dialogs, AWindowOpenedWithoutOwnerBelongsToTheInnermostRunningDialog)
{
    CWnd* const outside = CWnd::GetSafeOwner();
    EXPECT_EQ(outside, AfxGetMainWnd()) << "no dialog runs: the main window (or none)";
    CModalDrivers drivers;
    CWnd* inFirst = nullptr;
    CWnd* inSecond = nullptr;
    CWnd* afterSecond = nullptr;
    CWnd* given = nullptr;
    CDlgSample first;
    CDlgSample second;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            inFirst = CWnd::GetSafeOwner();
            second.DoModal(); // takes the next driver
            afterSecond = CWnd::GetSafeOwner();
            d.Click(IDOK);
        });
    drivers.Add(
        [&](CDialogDriver& d)
        {
            inSecond = CWnd::GetSafeOwner();
            given = CWnd::GetSafeOwner(&first);
            d.Click(IDOK);
        });
    EXPECT_EQ(first.DoModal(), IDOK);
    EXPECT_EQ(inFirst, &first);
    EXPECT_EQ(inSecond, &second);
    EXPECT_EQ(given, &first) << "a given owner stays";
    EXPECT_EQ(afterSecond, &first) << "the inner dialog has ended";
    EXPECT_EQ(CWnd::GetSafeOwner(), outside);
}

namespace
{
// A dialog that places itself in OnInitDialog (when given a place) and tells where it is shown.
class CDlgPlaced : public CDlgSample
{
public:
    CRect m_place; // empty: left where the layer puts it

protected:
    BOOL OnInitDialog() override
    {
        CDlgSample::OnInitDialog();
        if (!m_place.IsRectEmpty())
            MoveWindow(&m_place);
        return TRUE;
    }
};
} // namespace

TEST_F(Dialogs, ADialogPlacedInOnInitDialogKeepsItsPlace)
{
    const CSize screen = AfxGetScreenSize(); // whatever display the tests run on
    const struct
    {
        const char* name;
        CPoint placeAt; // (-1, -1): not placed by the dialog
    } cases[] = {
        {"placed near the top left", {40, 30}},
        {"placed near the bottom right", {screen.cx - 420, screen.cy - 280}},
        {"not placed: centred on the screen", {-1, -1}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CRect shown;
        CModalDrivers drivers;
        drivers.Add(
            [&](CDialogDriver& d)
            {
                d.Dialog().GetWindowRect(&shown);
                d.Click(IDCANCEL);
            });
        CDlgPlaced dialog;
        if (c.placeAt.x >= 0)
            dialog.m_place = CRect(c.placeAt, CSize(300, 150));
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        if (c.placeAt.x >= 0)
            EXPECT_EQ(shown.TopLeft(), c.placeAt);
        else
        {
            // Centred: as much room left as right, and above as below (a pixel for rounding).
            EXPECT_NEAR(shown.left, screen.cx - shown.right, 1);
            EXPECT_NEAR(shown.top, screen.cy - shown.bottom, 1);
        }
    }
}

// A layout reads a control's place on the screen and takes the dialog's screen origin off again
// (the class library's way to a control's place in its dialog). Both steps see the dialog at one
// place, also when the desktop moves the dialog in between, as a window manager does while it
// frames and places a dialog that has just shown; once the program has heard of the move, the
// screen places follow it.
TEST_F(Dialogs, AControlsPlaceReadBackHoldsWhileTheDesktopMovesTheDialog)
{
    CPoint before(-1, -1), during(-1, -1), after(-1, -1);
    CPoint origin, movedOrigin;
    bool moved = false;
    bool heard = false;
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            CWnd& dialog = d.Dialog();
            CWnd* field = dialog.GetDlgItem(kEditText);
            const auto screenOrigin = [&]
            {
                CPoint p(0, 0);
                dialog.ClientToScreen(&p);
                return p;
            };
            const auto place = [&]
            {
                CRect r;
                field->GetWindowRect(&r);
                dialog.ScreenToClient(&r);
                return r.TopLeft();
            };
            for (int round = 0; round < 10; ++round) // the desktop's answers to the showing
                AfxPumpMessages();
            before = place();
            origin = screenOrigin();
            CRect r;
            field->GetWindowRect(&r);
            moved = uitest::MoveXWindowNamed("Moved by the desktop", origin.x + 120,
                                             origin.y + 90);
            dialog.ScreenToClient(&r);
            during = r.TopLeft();
            heard = uitest::PumpUntil([&] { return !(screenOrigin() == origin); });
            movedOrigin = screenOrigin();
            after = place();
            d.Click(IDCANCEL);
        });
    CDlgSample dialog(kDlgMoved);
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    ASSERT_TRUE(moved) << "the dialog's window was not found on the X server";
    EXPECT_EQ(during, before) << "read back at " << during.x << "," << during.y << ", not "
                              << before.x << "," << before.y;
    EXPECT_TRUE(heard) << "the program never heard of the move";
    EXPECT_EQ(movedOrigin - origin, CPoint(120, 90));
    EXPECT_EQ(after, before);
}

// Radio buttons of a group start clear, as on Windows; a click checks one and clears the
// others; SetCheck can clear the checked one again. Two groups keep apart.
TEST_F(Dialogs, RadioGroupsStartClearAndCanBeClearedAgain)
{
    CDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 120;
    t.cy = 80;
    t.fontName = L"MS Shell Dlg";
    constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
    t.items = {DialogItem(L"Button", L"A", 11, kRadio | WS_GROUP, 7, 7, 50, 10),
               DialogItem(L"Button", L"B", 12, kRadio, 7, 20, 50, 10),
               DialogItem(L"Button", L"C", 21, kRadio | WS_GROUP, 7, 40, 50, 10),
               DialogItem(L"Button", L"D", 22, kRadio, 7, 53, 50, 10)};
    CDialog dialog;
    ASSERT_TRUE(dialog.InitModalIndirect(t));
    CModalDrivers drivers;
    drivers.Add(
        [](CDialogDriver& d)
        {
            const auto checks = [&d]
            {
                std::string marks;
                for (int id : {11, 12, 21, 22})
                    marks += static_cast<CButton*>(d.Dialog().GetDlgItem(id))->GetCheck() ? 'x' : '.';
                return marks;
            };
            EXPECT_EQ(checks(), "....");
            EXPECT_TRUE(d.Click(12));
            EXPECT_TRUE(d.Click(21));
            EXPECT_EQ(checks(), ".xx.");
            EXPECT_TRUE(d.Click(11));
            EXPECT_EQ(checks(), "x.x.");
            static_cast<CButton*>(d.Dialog().GetDlgItem(11))->SetCheck(BST_UNCHECKED);
            static_cast<CButton*>(d.Dialog().GetDlgItem(22))->SetCheck(BST_UNCHECKED);
            EXPECT_EQ(checks(), "..x.") << "clearing an unchecked button changes nothing";
            static_cast<CButton*>(d.Dialog().GetDlgItem(22))->SetCheck(BST_CHECKED);
            EXPECT_EQ(checks(), "...x");
            d.Key(VK_ESCAPE);
        });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// While a modal dialog runs, a tool of another window has no tooltip (the toolkit would show it
// under a resting pointer over the dialog or over what the tool opened); the dialog's own tools
// keep theirs, and once the dialog ends the other tool has its tooltip again.
TEST_F(Dialogs, OnlyTheModalDialogsOwnToolsShowTooltipsWhileItRuns)
{
    CWnd outside;
    ASSERT_TRUE(outside.CreateEx(0, L"", L"Outside", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                 CRect(0, 0, 300, 200), nullptr, 0));
    CToolTipCtrl outsideTip;
    ASSERT_TRUE(outsideTip.Create(&outside));
    ASSERT_TRUE(outsideTip.AddTool(&outside, L"List of items"));
    ASSERT_TRUE(outsideTip.IsGivenToToolkit(&outside));

    CToolTipCtrl insideTip;
    bool outsideDuring = true, insideDuring = false;
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            CWnd* edit = d.Dialog().GetDlgItem(kEditText);
            insideTip.Create(&d.Dialog());
            insideTip.AddTool(edit, L"The text");
            outsideDuring = outsideTip.IsGivenToToolkit(&outside);
            insideDuring = insideTip.IsGivenToToolkit(edit);
            d.Click(IDCANCEL);
        });
    CDlgSample dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(outsideDuring) << "the other window's tooltip stayed while the dialog ran";
    EXPECT_TRUE(insideDuring) << "the dialog's own tool lost its tooltip";
    EXPECT_TRUE(outsideTip.IsGivenToToolkit(&outside)) << "the other window's tooltip did not come back";
    outside.DestroyWindow();
}
