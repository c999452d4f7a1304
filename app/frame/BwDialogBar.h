// BwDialogBar: the base of the main window's four bars. A bar is made from its template,
// takes the template's size as its size and then sets itself up (InitBar). Its image buttons
// are CVlButtons made over the template's placeholders; a press posts the button's id to the
// bar, whose handler acts (most send a command on to the main window).
//
// Command states: before each message the bar sees, and after every command of the frame, each
// image button is enabled exactly when the command it stands for has a handler somewhere on
// the frame's route (a command whose target is not built yet leaves its button grey) and the
// bar itself allows it (IsButtonAllowed: tools disabled while a tool runs, 3D-only buttons).
#pragma once

#include "WndPlane.h"
#include "labels/XLabels.h"
#include "ui/Frame.h"

#include <memory>
#include <vector>

class BwDialogBar : public CDialogBar
{
public:
    struct SImageButton
    {
        int controlId;
        UINT image;              // "BITMAP" resource
        const wchar_t* tooltip;  // English text
        const wchar_t* labelKey; // key of the bar's label group, null: the English text stays
        UINT command;            // the command it stands for, 0: none
    };
    // The framework's creation; when it succeeds the template's size is the bar's size and
    // InitBar runs. TRUE when both succeeded.
    BOOL Create(CWnd* parent, UINT nIDTemplate, UINT style, UINT nID) override;
    BOOL Create(CWnd* parent, const wchar_t* templateName, UINT style, UINT nID) override;

    virtual void OnBarInitialUpdate() {}
    // The bar's set-up; TRUE when done.
    virtual BOOL InitBar();

    // Bars paint through a plain paint context and draw nothing themselves.
    void OnPaint() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreTranslateMessage(MSG* message) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;

    // The image button of a control id (null when the bar has none).
    CVlButton* GetImageButton(int controlId) const;
    // The command a button stands for (0: none, it is always allowed).
    UINT GetButtonCommand(int controlId) const;
    // The control of an id: the image button over a placeholder, else the template's control.
    CWnd* GetControl(int controlId) const;
    // Its rectangle in the bar's client area (empty when missing).
    CRect GetControlRect(int controlId) const;

protected:
    // Makes a CVlButton over the template control: its rectangle and id, the image, the tooltip
    // (the group's text of the key when not empty), a 10 ms release, the frame colours.
    CVlButton* AddImageButton(const SImageButton& button, const XLabels::CGroup& group);
    // Whether the bar lets a button be used now (the default: yes).
    virtual bool IsButtonAllowed(int controlId) const;
    // A button's press (its control id) or its command: the command goes on to the main window.
    void SendCommandOn(UINT nID);

    std::vector<std::unique_ptr<CVlButton>> m_buttons;
    std::vector<SImageButton> m_buttonTable;
};

// A button's tooltip: the English text, replaced by the group's text of the key when that is
// not empty (no key: the English text).
CString BarTooltip(const wchar_t* english, const wchar_t* labelKey, const XLabels::CGroup& group);

// The label group of a name in the UI text table (an empty view when missing).
XLabels::CGroup LabelGroup(const wchar_t* name);
