// Menus and accelerators kept as text data in the resource modules.
#include "Resources.h"
#include "ui/Menu.h"

#include <cwctype>
#include <vector>

namespace
{
// Narrows a half-open range from both ends, so a blank text ends with first equal to last and
// gives an empty string.
CString Trimmed(const CString& text)
{
    int first = 0;
    int last = text.GetLength();
    while (first < last && std::iswspace(text[first]))
        ++first;
    while (last > first && std::iswspace(text[last - 1]))
        --last;
    return text.Mid(first, last - first);
}

// The next word of a line and the rest after it.
CString TakeWord(CString& rest)
{
    // Trimming first lets several blanks stand between words. After that only a space ends a word,
    // not a tab: "ITEM 101 Open file" gives "ITEM" and leaves "101 Open file" in rest.
    rest = Trimmed(rest);
    const int space = rest.Find(L' ');
    CString word = space < 0 ? rest : rest.Left(space);
    rest = space < 0 ? CString() : rest.Mid(space + 1);
    return word;
}

std::vector<CString> Lines(const CString& text)
{
    std::vector<CString> lines;
    int start = 0;
    // With <= a text that ends in a line break gives one more, empty line; both callers skip blank
    // lines.
    while (start <= text.GetLength())
    {
        int end = text.Find(L'\n', start);
        if (end < 0)
            end = text.GetLength();
        CString line = text.Mid(start, end - start);
        line.Replace(L"\r", L"");
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}
} // namespace

BOOL CMenu::LoadMenuText(const CString& text)
{
    // The old items go before anything is read, so after a malformed line the menu holds just the
    // entries read up to there.
    DestroyMenu();
    CreateMenu();
    // The top of the stack is the menu that takes the next entry, the bottom is this menu. Between
    // lines it is one longer than pending, which owns the open drop-downs.
    std::vector<CMenu*> stack{this};
    std::vector<std::unique_ptr<CMenu>> pending; // drop-downs being filled
    std::vector<CString> pendingText;
    for (const CString& raw : Lines(text))
    {
        CString rest = raw;
        const CString word = TakeWord(rest);
        if (word.IsEmpty())
            continue;
        if (word == L"POPUP")
        {
            pending.push_back(std::make_unique<CMenu>());
            pending.back()->CreatePopupMenu();
            pendingText.push_back(Trimmed(rest));
            stack.push_back(pending.back().get());
        }
        else if (word == L"END")
        {
            if (pending.empty())
                return FALSE;
            std::unique_ptr<CMenu> popup = std::move(pending.back());
            const CString popupText = pendingText.back();
            pending.pop_back();
            pendingText.pop_back();
            stack.pop_back();
            // The parent is on top only after the pop_back above. AppendMenu moves the items out
            // of popup, so the emptied object can be destroyed at the end of this block.
            stack.back()->AppendMenu(MF_POPUP, popup.get(), popupText);
        }
        else if (word == L"SEPARATOR")
            stack.back()->AppendMenu(MF_SEPARATOR);
        else if (word == L"ITEM")
        {
            const CString idText = TakeWord(rest);
            wchar_t* end = nullptr;
            const long id = std::wcstol(idText.GetString(), &end, 10);
            // *end refuses digits followed by something else, such as "12x".
            if (idText.IsEmpty() || *end || id <= 0 || id > 0xFFFF)
                return FALSE;
            CString itemText = Trimmed(rest);
            // The resource spells the tab as a backslash and a "t"; here it becomes one tab
            // character.
            itemText.Replace(L"\\t", L"\t");
            stack.back()->AppendMenu(MF_STRING, static_cast<UINT_PTR>(id), itemText);
        }
        else
            return FALSE;
    }
    // A POPUP without its END makes the load fail, and its items are dropped with pending.
    return pending.empty();
}

BOOL CMenu::LoadMenu(UINT id)
{
    const std::string* data = AfxFindResourceData(L"MENU", id);
    if (!data)
        return FALSE;
    return LoadMenuText(FromUtf8(*data));
}

std::vector<ACCEL> AfxLoadAccelerators(UINT id)
{
    std::vector<ACCEL> result;
    const std::string* data = AfxFindResourceData(L"ACCELERATORS", id);
    if (!data)
        return result;
    for (const CString& raw : Lines(FromUtf8(*data)))
    {
        CString rest = raw;
        const CString keyText = TakeWord(rest);
        const CString idText = TakeWord(rest);
        if (keyText.IsEmpty() || idText.IsEmpty())
            continue;
        ACCEL accel;
        // One character is the key itself, so "5" is the digit key 0x35. Longer texts are numbers
        // in base 0: "46" and "0x2E" name the same key.
        if (keyText.GetLength() == 1)
            accel.key = static_cast<WORD>(std::towupper(keyText[0]));
        else
            accel.key = static_cast<WORD>(std::wcstol(keyText.GetString(), nullptr, 0));
        accel.cmd = static_cast<WORD>(std::wcstol(idText.GetString(), nullptr, 10));
        for (CString flag = TakeWord(rest); !flag.IsEmpty(); flag = TakeWord(rest))
        {
            if (flag == L"CONTROL")
                accel.fVirt |= FCONTROL;
            else if (flag == L"SHIFT")
                accel.fVirt |= FSHIFT;
            else if (flag == L"ALT")
                accel.fVirt |= FALT;
        }
        // wcstol gives 0 for a text that is no number, so such a key or command drops the line
        // here.
        if (accel.key && accel.cmd)
            result.push_back(accel);
    }
    return result;
}
