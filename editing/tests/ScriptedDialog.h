// Shared by the plan editor's tests without a display and its tools' tests in the view.
#pragma once

#include "CString.h"
#include "PlanDialogs.h"

#include <deque>
#include <tuple>
#include <utility>
#include <vector>

// A dialog of the plan (an insertion, a modification, a style): each showing records the text
// it was given and, while the script lasts, answers OK with the next text; past the script it
// is cancelled.
struct CScriptedDialog
{
    std::deque<CString> answers;
    std::vector<CString> shown;
    bool Show(CString& text)
    {
        shown.push_back(text);
        if (answers.empty())
            return false;
        text = answers.front();
        answers.pop_front();
        return true;
    }
};

// The plan's rotate, move and text dialogs answered from a script: each showing takes the next
// answer; past the script each is cancelled. The move dialog keeps the distance it was shown.
class CScriptedPlanDialogs : public IPlanDialogs
{
public:
    std::deque<double> angles;                      // one per confirmed rotate dialog
    std::deque<std::pair<int, double>> moves;       // direction code and distance typed
    std::deque<std::pair<CString, int>> texts;      // text and background choice
    std::vector<double> shownDistances;             // what each move dialog opened with
    bool DlgRotate(double* angle) override
    {
        if (angles.empty())
            return false;
        *angle = angles.front();
        angles.pop_front();
        return true;
    }
    int DlgMove(double* distance) override
    {
        shownDistances.push_back(*distance);
        if (moves.empty())
            return -1;
        const auto [code, typed] = moves.front();
        moves.pop_front();
        *distance = typed;
        return code;
    }
    bool InputText(CString& text, int& choice) override
    {
        if (texts.empty())
            return false;
        std::tie(text, choice) = texts.front();
        texts.pop_front();
        return true;
    }
};
