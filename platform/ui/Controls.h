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

class VLCR_PLATFORM_API CComboBox : public CWnd
{
public:
    // CWnd's window-class form of Create stays callable beside this class's own.
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Returns the new entry's index (where a sorted box put it), CB_ERR on failure.
    int AddString(const wchar_t* text);
    int InsertString(int index, const wchar_t* text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    // Selects the entry (-1: none); no notification is sent. CB_ERR when out of range.
    int SetCurSel(int index);
    void GetLBText(int index, CString& text) const;
    int GetLBTextLen(int index) const;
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
    // The edit field's selection of a combo box with an edit field: characters start to end
    // (end -1: to the end of the text). Nothing, and -1 -1, for a drop-down list.
    void SetEditSel(int start, int end);
    void GetEditSel(int& start, int& end) const;
};

class VLCR_PLATFORM_API CListBox : public CWnd
{
public:
    // CWnd's window-class form of Create stays callable beside this class's own.
    using CWnd::Create;
    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);
    int AddString(const wchar_t* text);
    int InsertString(int index, const wchar_t* text);
    int DeleteString(int index);
    void ResetContent();
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    void GetText(int index, CString& text) const;
    int GetTextLen(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    DWORD_PTR GetItemData(int index) const;
    int SetItemDataPtr(int index, void* data)
    {
        return SetItemData(index, reinterpret_cast<DWORD_PTR>(data));
    }
    void* GetItemDataPtr(int index) const { return reinterpret_cast<void*>(GetItemData(index)); }
    int FindStringExact(int startAfter, const wchar_t* text) const;
    int FindString(int startAfter, const wchar_t* prefix) const;
    int SelectString(int startAfter, const wchar_t* prefix);
};
