// The window layer gives the toolkit nothing to complain about: no toolkit assertion, warning or
// critical line on standard error while dialogs with small check boxes, long labels and message
// boxes are shown. Such a line is what a user running the program from a terminal sees, and
// what the end-to-end runs fail on.
#include "UiTestSupport.h"
#include "services/MessageService.h"
#include "ui/Controls.h"
#include "ui/Dialog.h"
#include "ui/ModalDriver.h"
#include "ui/ToolkitServices.h"

#include <dlfcn.h>

#include <sstream>
#include <string>
#include <vector>

namespace
{
constexpr DWORD kShownControl = WS_CHILD | WS_VISIBLE | WS_TABSTOP;

// The lines of captured standard error that come from the toolkit's checks: GTK's and GLib's
// warnings and criticals, and the toolkit assertions the layer reports.
std::string ToolkitComplaints(const std::string& captured)
{
    std::istringstream lines(captured);
    std::string complaints;
    for (std::string line; std::getline(lines, line);)
        if (line.find("-WARNING") != std::string::npos ||
            line.find("-CRITICAL") != std::string::npos ||
            line.find("toolkit assertion") != std::string::npos)
            complaints += line + "\n";
    return complaints;
}

class QuietToolkit : public UiTest
{
};
} // namespace

// Check boxes without a label are laid out in squares of 8 dialog units (13 pixels here), a
// pixel less than the desktop's check mark needs; labels of another language run past the
// control's width. Each is shown, drawn, moved, relabelled and clicked without a complaint.
TEST_F(QuietToolkit, SmallCheckBoxesAndLabelsLongerThanTheirControlsDrawWithoutComplaint)
{
    constexpr DWORD kCheck = kShownControl | BS_AUTOCHECKBOX;
    constexpr DWORD kRadio = kShownControl | BS_AUTORADIOBUTTON;
    CDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 200;
    t.cy = 120;
    t.fontName = L"MS Shell Dlg";
    t.items = {
        DialogItem(L"Button", L"", 11, kCheck, 7, 7, 8, 8),
        DialogItem(L"Button", L"", 12, kCheck, 20, 7, 8, 9),
        DialogItem(L"Button", L"", 13, kCheck, 33, 7, 10, 10),
        DialogItem(L"Button", L"Bisagra a la izquierda", 21, kRadio | WS_GROUP, 7, 25, 40, 10),
        DialogItem(L"Button", L"Bisagra a la derecha", 22, kRadio, 60, 25, 40, 10),
        DialogItem(L"Button", L"Insertar varios muebles", 31, kCheck, 7, 45, 40, 10),
        DialogItem(L"Button", L"Fits", 32, kCheck, 7, 60, 80, 10),
        DialogItem(L"Button", L"", 41, kRadio | WS_GROUP, 7, 75, 8, 8),
        DialogItem(L"Button", L"OK", IDOK, kShownControl | BS_DEFPUSHBUTTON, 7, 100, 50, 14)};
    CDialog dialog;
    ASSERT_TRUE(dialog.InitModalIndirect(t));
    CModalDrivers drivers;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            // Drawn, and laid out again as a dialog of the program does on a change.
            uitest::PumpUntil([] { return false; });
            for (int id : {11, 12, 21, 31})
            {
                CWnd* control = d.Dialog().GetDlgItem(id);
                CRect r;
                control->GetWindowRect(&r);
                d.Dialog().ScreenToClient(&r);
                control->MoveWindow(r.left, r.top, r.Width(), r.Height());
                control->SetWindowText(id == 21 ? L"Bisagra a la izquierda del mueble" : L"");
            }
            d.Click(21);
            d.Click(11);
            uitest::PumpUntil([] { return false; });
            d.Click(IDOK);
        });
    testing::internal::CaptureStderr();
    const auto result = dialog.DoModal();
    const std::string complaints = ToolkitComplaints(testing::internal::GetCapturedStderr());
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(complaints, "");
}

// A dialog that answers "No" to the toolkit's message box shown over it, through the toolkit's
// own dialog as a person's click does, once it is on the screen.
class CAnsweringDialog : public CDialog
{
public:
    int m_answered = 0;

protected:
    void OnTimer(UINT_PTR) override
    {
        struct CList // GList
        {
            void* data;
            CList* next;
            CList* prev;
        };
        static const auto toplevels =
            reinterpret_cast<CList* (*)()>(dlsym(RTLD_DEFAULT, "gtk_window_list_toplevels"));
        static const auto listFree =
            reinterpret_cast<void (*)(CList*)>(dlsym(RTLD_DEFAULT, "g_list_free"));
        static const auto isA = reinterpret_cast<int (*)(void*, unsigned long)>(
            dlsym(RTLD_DEFAULT, "g_type_check_instance_is_a"));
        static const auto messageType = reinterpret_cast<unsigned long (*)()>(
            dlsym(RTLD_DEFAULT, "gtk_message_dialog_get_type"));
        static const auto isMapped =
            reinterpret_cast<int (*)(void*)>(dlsym(RTLD_DEFAULT, "gtk_widget_get_mapped"));
        static const auto respond =
            reinterpret_cast<void (*)(void*, int)>(dlsym(RTLD_DEFAULT, "gtk_dialog_response"));
        if (!toplevels || !listFree || !isA || !messageType || !isMapped || !respond)
            return;
        CList* list = toplevels();
        for (CList* item = list; item; item = item->next)
            if (isA(item->data, messageType()) && isMapped(item->data))
            {
                ++m_answered;
                respond(item->data, -9); // GTK_RESPONSE_NO
                break;
            }
        listFree(list);
    }
};

// A message box of the desktop's toolkit, shown over a dialog and answered: the toolkit makes
// its window only in its own modal loop, and the layer asked it for a size before.
TEST_F(QuietToolkit, AMessageBoxShownAndAnsweredLeavesNoComplaint)
{
    IMessageService* previous = &GetMessageService();
    AfxInstallToolkitServices();
    CDialogTemplate t;
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU;
    t.cx = 120;
    t.cy = 40;
    t.fontName = L"MS Shell Dlg";
    t.items = {DialogItem(L"Button", L"OK", IDOK, kShownControl | BS_DEFPUSHBUTTON, 7, 20, 50, 14)};
    CAnsweringDialog dialog;
    ASSERT_TRUE(dialog.InitModalIndirect(t));
    CModalDrivers drivers;
    int asked = 0;
    drivers.Add(
        [&](CDialogDriver& d)
        {
            d.Dialog().SetTimer(1, 50);
            asked = AfxMessageBox(L"Save the view under this name?", MB_YESNO | MB_ICONQUESTION);
            d.Dialog().KillTimer(1);
            d.Click(IDOK);
        });
    testing::internal::CaptureStderr();
    const auto result = dialog.DoModal();
    const std::string complaints = ToolkitComplaints(testing::internal::GetCapturedStderr());
    SetMessageService(previous);
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.m_answered, 1);
    EXPECT_EQ(asked, IDNO);
    EXPECT_EQ(complaints, "");
}
