// The windows the UI text table puts its texts on: a dialog (items are control ids, the caption
// is the window text), a drop-down menu (items are command ids) and a menu bar (items are
// positions; an entry keeps its drop-down). Each adapter lives as long as the call that uses it.
#pragma once

#include "labels/LabelTarget.h"
#include "ui/Menu.h"
#include "ui/Wnd.h"

class CDialogLabelTarget : public ILabelTarget
{
public:
    explicit CDialogLabelTarget(CWnd& dialog) : m_dialog(dialog) {}
    bool HasItem(int id) const override { return m_dialog.GetDlgItem(id) != nullptr; }
    void SetItemText(int id, const CString& text) override;
    void SetCaption(const CString& text) override { m_dialog.SetWindowText(text.Str().c_str()); }

private:
    CWnd& m_dialog;
};

class CMenuLabelTarget : public ILabelTarget
{
public:
    explicit CMenuLabelTarget(CMenu& menu) : m_menu(menu) {}
    bool HasItem(int id) const override;
    // The item stays a command item of the same id, greyed and checked as it was.
    void SetItemText(int id, const CString& text) override;
    void SetCaption(const CString&) override {}

private:
    CMenu& m_menu;
};

class CMenuBarLabelTarget : public ILabelTarget
{
public:
    explicit CMenuBarLabelTarget(CMenu& menuBar) : m_menu(menuBar) {}
    bool HasItem(int position) const override;
    void SetItemText(int position, const CString& text) override;
    void SetCaption(const CString&) override {}

private:
    CMenu& m_menu;
};
