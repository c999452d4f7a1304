/*
 * Builds window templates as lists of controls at run time and hands the functions that build them
 * to the resource module. AddMainWindowResources is the way in: it files the builders under their
 * numbers, and a builder runs when its resource is first read, so a mistake in a template shows up
 * then and not at registration. The bars share the helper Bar and the flyouts share
 * FlyoutTemplate, while the start and About dialogs set their own frames. Several control numbers
 * repeat between templates, so a control has to be looked up in the window that owns it.
 */
#include "MainWindowResources.h"

#include "MainWindowIds.h"
#include "VellicorResourceIds.h"
#include "ui/CmdTarget.h"
#include "ui/Dialog.h"
#include "ui/DialogStyles.h"
#include "ui/SliderCtrl.h"

namespace
{
using dialog_styles::kChild;
using dialog_styles::kOwnerDrawn;
// Without WS_VISIBLE the control gets its number and rectangle but is not shown.
constexpr DWORD kHidden = WS_CHILD; // a place for an image button made over it
// Tells that the template carries a font. Positions and sizes are dialog units, which scale with
// that font.
constexpr DWORD kSetFont = DS_SETFONT;
constexpr DWORD kVertical = TBS_VERT;
// The arguments are window class, text, control number, style, then left, top, width and height.
constexpr auto Item = DialogItem;

// Starts a bar with no controls; callers add theirs to items. WS_CHILD without a caption, because
// a bar sits inside another window.
CDialogTemplate Bar(short cx, short cy)
{
    return MakeDialogTemplate(WS_CHILD | kSetFont, cx, cy);
}

// The fifteen tool buttons of the top bar, 22 x 18 each, left to right.
CDialogTemplate TopBarTemplate()
{
    CDialogTemplate t = Bar(400, 24);
    // Listed in screen order. The loop's count of 15 and its gap positions 5, 9 and 11 refer to
    // places in this list, so they change with it.
    const int buttons[] = {IDC_TOP_PROJECT, IDC_TOP_ARCH,    IDC_TOP_EDIT_ARCH, IDC_TOP_INSERT,
                           IDC_TOP_CHANGE,  IDC_TOP_MOVE,    IDC_TOP_ROTATE,    IDC_TOP_DELETE,
                           IDC_TOP_TEXT,    IDC_TOP_VIEW,    IDC_TOP_PAINT,     IDC_TOP_ONOFF,
                           IDC_TOP_LIGHTS,  IDC_TOP_VIEWS,   IDC_TOP_ESTIMATE};
    // Left edge of the next button, moved on by 24: 22 for the button and 2 of space. The sixth
    // button (i = 5) would start at 4 + 5 * 24 = 124, and its gap puts it at 130.
    short x = 4;
    for (int i = 0; i < 15; ++i)
    {
        // Small gaps between the groups: project and room, units, views.
        if (i == 5 || i == 9 || i == 11)
            x += 6;
        t.items.push_back(Item(L"Static", L"", buttons[i], kHidden, x, 3, 22, 18));
        x += 24;
    }
    // After the loop x is 4 + 15 * 24 + 3 * 6 = 382, so the placeholders start at 386 and 398.
    t.items.push_back(Item(L"Static", L"", IDC_TOP_PLACEHOLDER1, kHidden, x + 4, 3, 10, 18));
    t.items.push_back(Item(L"Static", L"", IDC_TOP_PLACEHOLDER2, kHidden, x + 16, 3, 10, 18));
    return t;
}

// Laid out again from the right edge whenever the bar is sized.
CDialogTemplate BottomBarTemplate()
{
    CDialogTemplate t = Bar(420, 22);
    // The slider spans 220 to 300, between the minus sign that ends at 216 and the plus sign that
    // starts at 302.
    t.items = {
        Item(L"SysTabControl32", L"", IDC_BOTTOM_TAB, kChild, 4, 2, 150, 18),
        Item(L"Static", L"", IDC_BOTTOM_ZOOM_IN, kHidden, 160, 2, 22, 18),
        Item(L"Static", L"", IDC_BOTTOM_ZOOM_OUT, kHidden, 184, 2, 22, 18),
        Item(L"Static", L"_", IDC_BOTTOM_MINUS, kChild, 212, 4, 4, 10),
        Item(L"msctls_trackbar32", L"", IDC_BAR_SLIDER, kChild | WS_TABSTOP | TBS_AUTOTICKS, 220,
             3, 80, 16),
        Item(L"Static", L"+", IDC_BOTTOM_PLUS, kChild, 302, 5, 5, 10),
        Item(L"Static", L"", IDC_BOTTOM_ROTATE_LEFT, kHidden, 312, 2, 22, 18),
        Item(L"Static", L"", IDC_BOTTOM_ROTATE_RIGHT, kHidden, 336, 2, 22, 18),
        Item(L"Static", L"", IDC_BOTTOM_MOVE_LEFT, kHidden, 362, 2, 22, 18),
        Item(L"Static", L"", IDC_BOTTOM_MOVE_RIGHT, kHidden, 386, 2, 22, 18),
        Item(L"Static", L"", IDC_BOTTOM_HOME, kHidden, 412, 2, 22, 18),
    };
    // Replaces the 420 given to Bar, because the last item ends at 412 + 22 = 434.
    t.cx = 440;
    return t;
}

// Laid out again from the bottom edge whenever the bar is sized.
CDialogTemplate RightBarTemplate()
{
    CDialogTemplate t = Bar(26, 200);
    // The slider lacks WS_VISIBLE, so it stays hidden until something shows it. It has the same
    // number as the bottom bar's slider.
    t.items = {
        Item(L"Static", L"", IDC_RIGHT_IMAGE1, kHidden, 2, 4, 22, 18),
        Item(L"Static", L"", IDC_RIGHT_IMAGE2, kHidden, 2, 24, 22, 18),
        Item(L"msctls_trackbar32", L"", IDC_BAR_SLIDER, WS_CHILD | kVertical, 4, 44, 18, 40),
        Item(L"Static", L"", IDC_RIGHT_LIGHTS, kHidden, 2, 86, 22, 18),
        Item(L"Static", L"", IDC_RIGHT_PERSPECTIVE, kHidden, 2, 106, 22, 18),
        Item(L"Static", L"", IDC_RIGHT_ROTATE_UP, kHidden, 2, 126, 22, 18),
        Item(L"Static", L"", IDC_RIGHT_ROTATE_DOWN, kHidden, 2, 146, 22, 18),
        Item(L"Static", L"", IDC_RIGHT_MOVE_UP, kHidden, 2, 170, 22, 18),
        Item(L"Static", L"", IDC_RIGHT_MOVE_DOWN, kHidden, 2, 190, 22, 18),
    };
    // Replaces the 200 given to Bar, because the last item ends at 190 + 18 = 208.
    t.cy = 210;
    return t;
}

// A flyout: a borderless popup 114 units wide with count buttons of 100 x 25.
CDialogTemplate FlyoutTemplate(int count)
{
    // Both arrays have five entries, so count must be from 1 to 5.
    const short tops[] = {7, 36, 66, 96, 126};
    const int ids[] = {IDC_TOOL_BUTTON1, IDC_TOOL_BUTTON2, IDC_TOOL_BUTTON3, IDC_TOOL_BUTTON4,
                       IDC_TOOL_BUTTON5};
    // The height follows the last button used: its top, its 25 units and a margin of 7. Three
    // buttons give 66 + 25 + 7 = 98, five give 158.
    CDialogTemplate t =
        MakeDialogTemplate(WS_POPUP | kSetFont, 114, static_cast<short>(tops[count - 1] + 25 + 7));
    // The flyouts use the same button numbers from IDC_TOOL_BUTTON1 on, so a number identifies a
    // button only together with its flyout.
    for (int i = 0; i < count; ++i)
        t.items.push_back(Item(L"Button", L"", ids[i], kOwnerDrawn, 7, tops[i], 100, 25));
    return t;
}

// Lays out the start dialog as four equal rows inside one frame, each with a picture button, a
// title and a longer text beside it.
CDialogTemplate EntryTemplate()
{
    CDialogTemplate t = MakeDialogTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | kSetFont, 272, 242, {}, L"Vellicor");
    t.items.push_back(Item(L"Static", L"", IDC_ENTRY_FRAME, kChild, 8, 8, 256, 226));
    for (int i = 0; i < 4; ++i)
    {
        // Rows are 54 units apart, at 14, 68, 122 and 176. A row's text ends 46 units below its
        // top, which leaves 8 before the next row.
        const short top = static_cast<short>(14 + 54 * i);
        // Title and text numbers alternate: row 0 uses IDC_ENTRY_TITLE1 and the next number, row 3
        // uses offsets 6 and 7. These eight numbers must stay consecutive, as must the four from
        // IDC_ENTRY_BUTTON1.
        t.items.push_back(Item(L"Static", L"", IDC_ENTRY_TITLE1 + 2 * i, kChild, 64, top, 194, 12));
        t.items.push_back(
            Item(L"Static", L"", IDC_ENTRY_TITLE1 + 2 * i + 1, kChild, 64, top + 14, 194, 32));
        t.items.push_back(Item(L"Static", L"", IDC_ENTRY_BUTTON1 + i, kHidden, 12, top, 45, 39));
    }
    return t;
}

CDialogTemplate AboutTemplate()
{
    // A fixed frame with a system menu; OK is the one button, so there is no choice to return.
    CDialogTemplate t = MakeDialogTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | kSetFont, 235, 62, {}, L"About Vellicor");
    t.items = {
        Item(L"Static", L"", IDC_ABOUT_ICON, kChild | SS_ICON, 11, 14, 21, 20),
        Item(L"Static", L"Vellicor, version D2.0", IDC_ABOUT_VERSION, kChild, 44, 12, 130, 8),
        Item(L"Static", L"Copyright (C) Tarnwick", IDC_ABOUT_COPYRIGHT, kChild, 44, 26, 130, 8),
        Item(L"Button", L"OK", IDOK, kOwnerDrawn, 178, 8, 50, 14),
    };
    return t;
}

// The File and Help menus; the recent files replace the "Recent File" item.
constexpr const char* kMenu = "POPUP &File\n"
                              "ITEM 57600 &New\\tCtrl+N\n"
                              "ITEM 57601 &Open...\\tCtrl+O\n"
                              "ITEM 57603 &Save\\tCtrl+S\n"
                              "ITEM 57604 Save &As...\n"
                              "SEPARATOR\n"
                              "ITEM 57616 Recent File\n"
                              "SEPARATOR\n"
                              "ITEM 57665 E&xit\n"
                              "END\n"
                              "POPUP &Help\n"
                              "ITEM 57670 &Help\n"
                              "ITEM 57664 &About Vellicor...\n"
                              "END\n";

// Ctrl+N, Ctrl+O, Ctrl+S and the usual editing keys (undo, cut, copy, paste; next and previous
// pane).
constexpr const char* kAccelerators = "N 57600 CONTROL\n"
                                      "O 57601 CONTROL\n"
                                      "S 57603 CONTROL\n"
                                      "Z 57643 CONTROL\n"
                                      "X 57635 CONTROL\n"
                                      "C 57634 CONTROL\n"
                                      "V 57637 CONTROL\n"
                                      "0x08 57643 ALT\n"
                                      "0x2E 57635 SHIFT\n"
                                      "0x2D 57634 CONTROL\n"
                                      "0x2D 57637 SHIFT\n"
                                      "0x75 57680\n"
                                      "0x75 57681 SHIFT\n";
} // namespace

// Registers functions and not finished templates, apart from the document string, which is handed
// over as it is. Menu, accelerators and string can share IDR_MAINFRAME because a resource is found
// by its kind as well as its number.
void AddMainWindowResources(CResourceModule& module)
{
    module.AddData(L"MENU", IDR_MAINFRAME, [] { return kMenu; });
    // The keys send the same command numbers as the menu items, such as 57603 for both Save and
    // Ctrl+S, so the two texts must change together.
    module.AddData(L"ACCELERATORS", IDR_MAINFRAME, [] { return kAccelerators; });
    // Seven fields in the order MFC gives a document string: window title, document name, name for
    // File New, filter text, extension, registry id and registry name. They are told apart by
    // position, so the two line breaks in a row must stay.
    module.AddString(IDR_MAINFRAME, L"Vellicor\n\nVellicor\nVellicor documents(*.vlp)\n.vlp\n"
                                    L"Vellicor.Document\nVellicor.Document");
    module.AddDialog(IDD_BAR_TOP, TopBarTemplate);
    // The left bar is a narrow strip with no controls of its own.
    module.AddDialog(IDD_BAR_LEFT, [] { return Bar(4, 100); });
    module.AddDialog(IDD_BAR_BOTTOM, BottomBarTemplate);
    module.AddDialog(IDD_BAR_RIGHT, RightBarTemplate);
    // The argument is the number of buttons, which also sets the height. A flyout that gets
    // another button needs a higher count here.
    module.AddDialog(IDD_TOOL_PROJECT, [] { return FlyoutTemplate(5); });
    module.AddDialog(IDD_TOOL_ARCH, [] { return FlyoutTemplate(5); });
    module.AddDialog(IDD_TOOL_EDIT_ARCH, [] { return FlyoutTemplate(4); });
    module.AddDialog(IDD_TOOL_INSERT, [] { return FlyoutTemplate(3); });
    module.AddDialog(IDD_TOOL_EDIT, [] { return FlyoutTemplate(3); });
    module.AddDialog(IDD_TOOL_PAINT, [] { return FlyoutTemplate(5); });
    module.AddDialog(IDD_TOOL_VIEWS, [] { return FlyoutTemplate(3); });
    module.AddDialog(IDD_DLG_ENTRY, EntryTemplate);
    module.AddDialog(IDD_ABOUTBOX, AboutTemplate);
    AddMainWindowArtwork(module);
}
