// Shared by the plan editor's tests without a display and its tools' tests in the view.
#pragma once

#include "CString.h"
#include "PlanDialogs.h"

#include <deque>
#include <functional>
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

// The rotate and move dialogs: each shown once, cancelled, after the hook has run.
class CCancelledDialogs : public IPlanDialogs
{
public:
    std::function<void()> shown;
    bool DlgRotate(double*) override
    {
        shown();
        return false;
    }
    int DlgMove(double*) override
    {
        shown();
        return -1;
    }
    bool InputText(CString&, int&) override { return false; }
};
