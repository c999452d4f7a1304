// What the frame asks of every step page, so that it keeps one list of pages and calls them
// alike: the page itself (a panel of the frame, shown and hidden over its page area), filled
// from the buffer when its step shows, checked and written on Next, written without checks on
// Prev.
#pragma once

class CWizardPage;

class IWizardStepPage
{
public:
    virtual ~IWizardStepPage() = default;
    // The page the frame creates over its page area, shows and hides.
    virtual CWizardPage& Page() = 0;
    // Fills the page from the buffer when its step shows.
    virtual void Refresh() = 0;
    // Checks the page (unless going back) and writes it into the buffer; false keeps the step,
    // after the page has said why.
    virtual bool CheckStep(bool goingBack) = 0;
};
