// The standard controls: buttons (push, default, check, radio, group frame, owner-drawn),
// edits, statics (text, icon, bitmap), combo boxes and list boxes. Each tells its parent of the
// user's actions through OnCommand with the notification codes of ui/WinTypes.h.
#pragma once

#include "ui/Wnd.h"

enum : int
{
    BST_UNCHECKED = 0,
    BST_CHECKED = 1,
};

class VLCR_PLATFORM_API CButton : public CWnd
{
public:
    // CWnd's window-class form of Create stays callable beside this class's own.
    using CWnd::Create;
    BOOL Create(const wchar_t* caption, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int GetCheck() const;
    void SetCheck(int check);
    // The icon a push button shows (not owned); returns the previous one.
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
};

class VLCR_PLATFORM_API CEdit : public CWnd
{
public:
    // CWnd's window-class form of Create stays callable beside this class's own.
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Selects characters start to end (end -1: to the end of the text).
    void SetSel(int start, int end, BOOL noScroll = FALSE);
    void GetSel(int& start, int& end) const;
    void ReplaceSel(const wchar_t* text, BOOL canUndo = FALSE);
    void SetLimitText(UINT max);
    BOOL SetReadOnly(BOOL readOnly = TRUE);
    // Where the edit shows its text (its formatting rectangle), in client coordinates.
    void GetRect(RECT* rect) const;
};

class VLCR_PLATFORM_API CStatic : public CWnd
{
public:
    // CWnd's window-class form of Create stays callable beside this class's own.
    using CWnd::Create;
    BOOL Create(const wchar_t* text, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // SS_ICON statics: the icon shown (not owned; the caller keeps and destroys it).
    HICON SetIcon(HICON icon);
    HICON GetIcon() const;
    // SS_BITMAP statics: the bitmap shown (not owned).
    CBitmap* SetBitmap(CBitmap* bitmap);
};

// What a combo box and a list box share: a list of texts, each with a data word, and at most
// one of them selected. Indexes count from 0; -1 (CB_ERR, LB_ERR) says a call failed.
class VLCR_PLATFORM_API CItemListWnd : public CWnd
{
public:
    // CWnd's window-class form of Create stays callable beside this class's own.
    using CWnd::Create;
    // A control of the window class the derived control named.
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Returns the new entry's index (where a sorted box put it), -1 on failure.
    int AddString(const wchar_t* text);
    int InsertString(int index, const wchar_t* text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    // Selects the entry (-1: none); no notification is sent. -1 when out of range.
    int SetCurSel(int index);
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int SetItemDataPtr(int index, void* data)
    {
        return SetItemData(index, reinterpret_cast<DWORD_PTR>(data));
    }
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    // Searches after startAfter (-1: from the start), without regard to case.
    int FindStringExact(int startAfter, const wchar_t* text) const;
    int FindString(int startAfter, const wchar_t* prefix) const;
    int SelectString(int startAfter, const wchar_t* prefix);

protected:
    explicit CItemListWnd(const wchar_t* windowClass) : m_windowClass(windowClass) {}
    // An entry's text (empty when out of range) and its length (-1 when out of range), under
    // the name each control gives them.
    void GetEntryText(int index, CString& text) const;
    int GetEntryTextLen(int index) const;

private:
    const wchar_t* m_windowClass;
};

class VLCR_PLATFORM_API CComboBox : public CItemListWnd
{
public:
    CComboBox() : CItemListWnd(L"ComboBox") {}
    void GetLBText(int index, CString& text) const { GetEntryText(index, text); }
    int GetLBTextLen(int index) const { return GetEntryTextLen(index); }
    // The edit field's selection of a combo box with an edit field: characters start to end
    // (end -1: to the end of the text). Nothing, and -1 -1, for a drop-down list.
    void SetEditSel(int start, int end);
    void GetEditSel(int& start, int& end) const;
};

class VLCR_PLATFORM_API CListBox : public CItemListWnd
{
public:
    CListBox() : CItemListWnd(L"ListBox") {}
    void GetText(int index, CString& text) const { GetEntryText(index, text); }
    int GetTextLen(int index) const { return GetEntryTextLen(index); }
};
