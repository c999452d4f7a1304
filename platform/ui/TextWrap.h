// Word wrapping of a paragraph for DrawText's DT_WORDBREAK, apart from any device context: the
// text's width comes from the caller's measure.
#pragma once

#include "PlatformApi.h"

#include <functional>
#include <string>
#include <vector>

struct SWrappedLine
{
    std::wstring text;
    int width = -1; // as measured while wrapping; -1 when the line was never measured
};

// Breaks the paragraph at spaces into lines no wider than width: a line takes words while it
// fits, its first word always, and a cut drops the space it falls on (leading spaces are dropped
// too; others stay). measure gives a text's width and must not shrink as words are added to a
// text. Widths so grow with the words, and a line is found in a few measurements: a first line
// tries all the words left, a later one as many as the line before took, and between a try that
// fits and one too wide the next try takes half the words in doubt.
VLCR_PLATFORM_API std::vector<SWrappedLine>
WrapParagraph(const std::wstring& paragraph, int width,
              const std::function<int(const std::wstring&)>& measure);

// A text shown in a box of width x rows that is to end in an ellipsis when it cannot show whole:
// each paragraph wrapped as above, a word wider than the box broken between its characters, as
// many rows as the box holds (at least one). When text is left over, whole is false and the last
// row takes the rest (joined by spaces): the caller shortens it at its end to what fits with
// the ellipsis.
struct SFittedText
{
    std::vector<std::wstring> lines;
    bool whole = true;
};
VLCR_PLATFORM_API SFittedText FitText(const std::vector<std::wstring>& paragraphs, int width,
                                      int rows,
                                      const std::function<int(const std::wstring&)>& measure);

