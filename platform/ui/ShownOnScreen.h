// Private to platform/ui: a modal window of the toolkit once the screen shows it. A window
// manager may map a dialog only after telling the size of its frame, keeping the window's outer
// size: the client area then comes out smaller than the dialog was laid out for, so it is given
// its own size back (and laid out again at it). A window manager may also stack the dialog
// under its owner, and without one nobody gives it the focus: the dialog asks to be raised and
// focused. Made just before the modal loop runs; it acts from inside it.
#pragma once

#include "ui/GtkCalls.h"

#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <functional>

class CShownOnScreen : public wxTimer
{
public:
    // keepClientSize: the window's client size now is its own (a dialog of the layer's);
    // mayPresent: whether it may still come on top (no dialog of its own opened meanwhile).
    CShownOnScreen(wxWindow& window, bool keepClientSize,
                   std::function<bool()> mayPresent = [] { return true; })
        : m_window(&window), m_client(window.GetClientSize()), m_keepClientSize(keepClientSize),
          m_mayPresent(std::move(mayPresent))
    {
        Start(20);
    }
    void Notify() override
    {
        if (!m_window || ++m_ticks > 250)
        {
            Stop();
            return;
        }
        if (!gtk::IsMapped(m_window))
            return;
        if (!m_sized)
        {
            m_sized = true;
            if (m_keepClientSize && m_window->GetClientSize() != m_client)
                m_window->SetClientSize(m_client);
        }
        // A window manager busy with the owner (mapping, maximising it) may refuse the first
        // request, and an owner whose showing waited for its frame's size is mapped after the
        // dialog, on top of it: it is asked again until the dialog has the focus and stands above
        // its owner, for a few seconds at most.
        const wxWindow* owner = m_window->GetParent() ? wxGetTopLevelParent(m_window->GetParent())
                                                      : nullptr;
        const bool ownerSettled = !owner || !owner->IsShown() || gtk::IsMapped(owner);
        if (!m_mayPresent() ||
            (ownerSettled && gtk::IsActive(m_window) && gtk::IsStackedAbove(m_window, owner)))
        {
            Stop();
            return;
        }
        if (m_presents++ % 10 == 0)
            gtk::PresentWindow(m_window);
    }

private:
    wxWeakRef<wxWindow> m_window;
    const wxSize m_client;
    const bool m_keepClientSize;
    std::function<bool()> m_mayPresent;
    int m_ticks = 0;
    int m_presents = 0;
    bool m_sized = false;
};
