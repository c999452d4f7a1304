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
