/*
 * Keeps the drawn texts in two function-local statics: one list per window and one shared by the
 * printed pages. Painting code adds to them through Note, and readers get copies, so later
 * painting does not change a list already handed out.
 */
#include "ui/DrawnTexts.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace
{
std::map<const wxWindow*, std::vector<SDrawnText>>& Ledger()
{
    static std::map<const wxWindow*, std::vector<SDrawnText>> ledger;
    return ledger;
}

void Note(std::vector<SDrawnText>& texts, const std::wstring& text, EShown shown)
{
    // A text drawn again stays one entry in its first place, with Worse choosing between the two
    // results.
    const auto same = std::find_if(texts.begin(), texts.end(),
                                   [&](const SDrawnText& drawn) { return drawn.text == text; });
    if (same == texts.end())
        texts.push_back({text, shown});
    else
        same->shown = Worse(same->shown, shown);
}

std::vector<SDrawnText>& Printed()
{
    static std::vector<SDrawnText> printed;
    return printed;
}
} // namespace

bool DrawnTextsWanted()
{
    return std::getenv("VLCR_SHOWN_TEXTS") != nullptr;
}

void NoteDrawnText(const wxWindow* window, const std::wstring& text, EShown shown)
{
    if (window && !text.empty())
        Note(Ledger()[window], text, shown);
}

void NotePrintedText(const std::wstring& text, EShown shown)
{
    if (!text.empty())
        Note(Printed(), text, shown);
}

void ForgetPrintedTexts()
{
    Printed().clear();
}

std::vector<SDrawnText> PrintedTexts()
{
    return Printed();
}

void ForgetDrawnTexts(const wxWindow* window)
{
    Ledger().erase(window);
}

std::vector<SDrawnText> DrawnTextsOf(const wxWindow* window)
{
    // Looked up with find, since operator[] would add an empty list for a window that drew
    // nothing.
    const auto found = Ledger().find(window);
    return found == Ledger().end() ? std::vector<SDrawnText>{} : found->second;
}
