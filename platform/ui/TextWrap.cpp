#include "ui/TextWrap.h"

#include <algorithm>

std::vector<SWrappedLine> WrapParagraph(const std::wstring& paragraph, int width,
                                        const std::function<int(const std::wstring&)>& measure)
{
    std::vector<std::wstring> words(1);
    for (const wchar_t ch : paragraph)
    {
        if (ch == L' ')
            words.emplace_back();
        else
            words.back() += ch;
    }
    std::vector<SWrappedLine> lines;
    SWrappedLine line;
    std::size_t lineWords = 0, previousLineWords = 0;
    // How many words the next try adds, and the first word known to make the line too wide
    // (the line only grows by words before it, so this holds until the line is cut).
    std::size_t reach = 0, tooWideFrom = words.size();
    const auto halfInDoubt = [&](std::size_t next) { return (tooWideFrom - next + 1) / 2; };
    for (std::size_t next = 0; next < words.size();)
    {
        const std::size_t take = std::min({reach, words.size() - next, tooWideFrom - next});
        if (line.text.empty() || take == 0)
        {
            if (!line.text.empty())
            {
                lines.push_back(line);
                previousLineWords = lineWords;
            }
            line = SWrappedLine{words[next++], -1};
            lineWords = 1;
            reach = previousLineWords == 0 ? words.size()
                                           : std::max<std::size_t>(1, previousLineWords - 1);
            tooWideFrom = words.size();
            continue;
        }
        std::wstring candidate = line.text;
        for (std::size_t i = next; i < next + take; ++i)
            candidate.append(L" ").append(words[i]);
        const int candidateWidth = measure(candidate);
        if (candidateWidth <= width)
        {
            line = SWrappedLine{std::move(candidate), candidateWidth};
            next += take;
            lineWords += take;
            // Without a try too wide yet the line is about as long as the previous one.
            reach = tooWideFrom < words.size() ? halfInDoubt(next) : 1;
        }
        else
        {
            tooWideFrom = next + take - 1;
            reach = halfInDoubt(next);
        }
    }
    lines.push_back(line);
    return lines;
}

namespace
{
// The longest start of text no wider than width (at least one character).
std::size_t FittingStart(const std::wstring& text, int width,
                         const std::function<int(const std::wstring&)>& measure)
{
    std::size_t fits = 1, tooWide = text.size() + 1;
    while (tooWide - fits > 1)
    {
        const std::size_t middle = (fits + tooWide) / 2;
        if (measure(text.substr(0, middle)) <= width)
            fits = middle;
        else
            tooWide = middle;
    }
    return fits;
}

// A line wider than width holds one word only (a second word never joins a line it overflows):
// it is broken between characters into pieces that fit.
// A piece of a line broken inside a word goes on that word (no space before it).
struct SRow
{
    std::wstring text;
    bool continuesWord = false;
};

void BreakWideLine(const SWrappedLine& line, int width,
                   const std::function<int(const std::wstring&)>& measure, std::vector<SRow>& out)
{
    bool continuesWord = false;
    std::wstring rest = line.text;
    int restWidth = line.width >= 0 ? line.width : measure(rest);
    while (restWidth > width && rest.size() > 1)
    {
        const std::size_t take = FittingStart(rest, width, measure);
        out.push_back({rest.substr(0, take), continuesWord});
        rest.erase(0, take);
        restWidth = measure(rest);
        continuesWord = true;
    }
    out.push_back({rest, continuesWord});
}
} // namespace

SFittedText FitText(const std::vector<std::wstring>& paragraphs, int width, int rows,
                    const std::function<int(const std::wstring&)>& measure)
{
    std::vector<SRow> all;
    for (const std::wstring& paragraph : paragraphs)
        for (const SWrappedLine& line : WrapParagraph(paragraph, width, measure))
            BreakWideLine(line, width, measure, all);
    SFittedText fitted;
    const std::size_t shown = static_cast<std::size_t>(std::max(1, rows));
    for (std::size_t i = 0; i < all.size() && i < shown; ++i)
        fitted.lines.push_back(all[i].text);
    fitted.whole = all.size() <= shown;
    for (std::size_t i = shown; i < all.size(); ++i)
        fitted.lines.back().append(all[i].continuesWord ? L"" : L" ").append(all[i].text);
    return fitted;
}
