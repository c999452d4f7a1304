// The dialogs the plan editor's unit and text commands ask: the library's rotate and move
// dialogs (Orvex's DlgRotate and DlgMove) and the program's text dialog. The application
// installs one (CPlanEditor::SetDialogs); until then the commands that need it stay disabled.
// Tests answer them from a script.
#pragma once

#include "CString.h"

class IPlanDialogs
{
public:
    virtual ~IPlanDialogs() = default;
    // The angle to turn by, in degrees; false when cancelled.
    virtual bool DlgRotate(double* angle) = 0;
    // Shows the distance given and returns the direction code (0 back, 1 front, 2 left,
    // 3 right, 4 up, 5 down, -1 cancelled) with the distance typed.
    virtual int DlgMove(double* distance) = 0;
    // The text of a new plan text and its background choice (1 to 4); false when cancelled.
    virtual bool InputText(CString& text, int& colorChoice) = 0;
};
