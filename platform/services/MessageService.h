// Message boxes through a replaceable service: the GUI installs the real dialogs, tests install
// a recorder with scripted answers, and nothing ever blocks without one of them.
#pragma once

#include "CString.h"
#include "PlatformApi.h"

#include <memory>

// Buttons and icons, as the class library combines them in one style word.
enum : unsigned int
{
    MB_OK = 0x0000,
    MB_OKCANCEL = 0x0001,
    MB_YESNOCANCEL = 0x0003,
    MB_YESNO = 0x0004,
    MB_ICONERROR = 0x0010,
    MB_ICONQUESTION = 0x0020,
    MB_ICONWARNING = 0x0030,
    MB_ICONINFORMATION = 0x0040,
};
constexpr unsigned int MB_TYPEMASK = 0x000F;
constexpr unsigned int MB_ICONMASK = 0x00F0;
constexpr unsigned int MB_ICONEXCLAMATION = MB_ICONWARNING;
constexpr unsigned int MB_ICONSTOP = MB_ICONERROR;

// Answers.
enum : int
{
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
};

class VLCR_PLATFORM_API IMessageService
{
public:
    virtual ~IMessageService();
    // Shows text with caption and style (buttons | icon); returns the button pressed.
    virtual int Show(const CString& text, const CString& caption, unsigned int style) = 0;
};

// The service in use. Until one is installed, messages go to standard error and are answered
// with the default button (OK, or No for a question), so nothing waits for a person.
VLCR_PLATFORM_API IMessageService& GetMessageService();
// Installs a service and returns the previous one; the caller keeps ownership of both.
VLCR_PLATFORM_API IMessageService* SetMessageService(IMessageService* service);

// The caption of message boxes without one (the application's name); "Vellicor" by default.
VLCR_PLATFORM_API void SetMessageCaption(const CString& caption);
VLCR_PLATFORM_API const CString& GetMessageCaption();

// The class library's message boxes: with the application's caption, or with a given caption.
VLCR_PLATFORM_API int AfxMessageBox(const CString& text, unsigned int style = MB_OK);
VLCR_PLATFORM_API int MessageBoxText(const CString& text, const CString& caption, unsigned int style = MB_OK);
