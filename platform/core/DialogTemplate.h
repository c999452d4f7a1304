// A dialog template as data: what a deliverable's resources/ folder declares for each dialog and
// what a dialog built in code fills in memory. Sizes and positions are in dialog units (a
// quarter of the dialog font's average character width, an eighth of its height); the window
// layer converts them with the metrics of the dialog's font. Style words use the window layer's
// constants (ui/WinTypes.h).
#pragma once

#include "CString.h"

#include <utility>
#include <vector>

struct CDialogItemTemplate
{
    // "Button", "Edit", "Static", "ComboBox", "ListBox" (any case), or the name of a control
    // class of the program's own, which the window layer hosts as a plain child window.
    CString className;
    CString text;
    unsigned int id = 0;
    unsigned int style = 0; // WS_CHILD, WS_VISIBLE, WS_TABSTOP, ... plus the class's own bits
    short x = 0, y = 0, cx = 0, cy = 0;
    unsigned int exStyle = 0;
};

// One control of a template, written as a resource script lists it.
inline CDialogItemTemplate DialogItem(const wchar_t* className, const wchar_t* text, int id,
                                      unsigned int style, short x, short y, short cx, short cy)
{
    CDialogItemTemplate item;
    item.className = className;
    item.text = text;
    item.id = static_cast<unsigned int>(id);
    item.style = style;
    item.x = x, item.y = y, item.cx = cx, item.cy = cy;
    return item;
}

struct CDialogTemplate
{
    unsigned int style = 0; // WS_POPUP | WS_CAPTION ..., or WS_CHILD for a panel
    unsigned int exStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    CString caption;
    // The Windows face names of templates ("MS Shell Dlg", "MS Sans Serif", ...) all stand for
    // the desktop's default GUI font; the point size scales it (8 is its normal size).
    CString fontName;
    unsigned short pointSize = 8;
    std::vector<CDialogItemTemplate> items;
};

// A template as a resource script writes it: style, size in dialog units, controls, caption and
// dialog font; every template of the program uses the default GUI font at its normal size.
inline CDialogTemplate MakeDialogTemplate(unsigned int style, short cx, short cy,
                                          std::vector<CDialogItemTemplate> items = {},
                                          const wchar_t* caption = L"",
                                          const wchar_t* fontName = L"MS Shell Dlg")
{
    CDialogTemplate t;
    t.style = style;
    t.cx = cx;
    t.cy = cy;
    t.caption = caption;
    t.fontName = fontName;
    t.pointSize = 8;
    t.items = std::move(items);
    return t;
}
