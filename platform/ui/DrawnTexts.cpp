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
} // namespace

bool DrawnTextsWanted()
{
    return std::getenv("VLCR_SHOWN_TEXTS") != nullptr;
}

void NoteDrawnText(const wxWindow* window, const std::wstring& text, bool cut)
{
    if (!window || text.empty())
        return;
    std::vector<SDrawnText>& texts = Ledger()[window];
    const auto same = std::find_if(texts.begin(), texts.end(),
                                   [&](const SDrawnText& drawn) { return drawn.text == text; });
    if (same == texts.end())
        texts.push_back({text, cut});
    else
        same->cut = same->cut || cut;
}

void ForgetDrawnTexts(const wxWindow* window)
{
    Ledger().erase(window);
}

std::vector<SDrawnText> DrawnTextsOf(const wxWindow* window)
{
    const auto found = Ledger().find(window);
    return found == Ledger().end() ? std::vector<SDrawnText>{} : found->second;
}
