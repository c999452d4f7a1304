// Private to platform/ui: the texts the layer drew into each window at its last painting, and
// whether each showed whole, for the shown-texts hook (ui/ShownTexts.h). A painting starts the
// window's list anew; a destroyed window's list goes with it.
#pragma once

#include "ui/ShownTexts.h"

#include <string>
#include <vector>

class wxWindow;

struct SDrawnText
{
    std::wstring text;
    EShown shown = EShown::Whole;
};

// True when the shown-texts hook is on (VLCR_SHOWN_TEXTS set): only then are texts noted.
bool DrawnTextsWanted();
void NoteDrawnText(const wxWindow* window, const std::wstring& text, EShown shown);
void ForgetDrawnTexts(const wxWindow* window);
std::vector<SDrawnText> DrawnTextsOf(const wxWindow* window);

// The texts of the pages being printed or previewed (closing their context forgets them).
void NotePrintedText(const std::wstring& text, EShown shown);
void ForgetPrintedTexts();
std::vector<SDrawnText> PrintedTexts();
