// Private to platform/ui: a modal window of the toolkit once the screen shows it. A window
// manager may map a dialog only after telling the size of its frame, keeping the window's outer
// size: the client area then comes out smaller than the dialog was laid out for, so it is given
// its own size back (and laid out again at it). A window manager may also stack the dialog
// under its owner, and without one nobody gives it the focus: the dialog asks to be raised and
// focused. And for as long as it is shown, whenever the desktop changes one of its owners (maps,
// maximises, moves, restacks or focuses it: a window manager busy with a main window may do so
// late), the dialog comes back above it with the focus. Made just before the modal loop runs; it
// acts from inside it.
#pragma once

#include "ui/GtkCalls.h"

#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/window.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

class CShownOnScreen : public wxTimer
{
public:
    // keepClientSize: the window's client size now is its own (a dialog of the layer's);
    // mayPresent: whether it may still come on top (no dialog of its own opened meanwhile).
    // The size is read only then: the toolkit's message box makes its window in its modal loop,
    // and asking it for a size before that is a toolkit assertion.
    CShownOnScreen(wxWindow& window, bool keepClientSize,
                   std::function<bool()> mayPresent = [] { return true; })
        : m_window(&window), m_client(keepClientSize ? window.GetClientSize() : wxSize()),
          m_keepClientSize(keepClientSize),
          m_mayPresent(std::move(mayPresent))
    {
        Shown().push_back(this);
        Start(20);
    }
    ~CShownOnScreen() override
    {
        m_self.reset();
        for (const SWatch& watch : m_owners)
            if (watch.owner)
                gtk::StopWatching(watch.owner, watch.ids);
        auto& shown = Shown();
        shown.erase(std::remove(shown.begin(), shown.end(), this), shown.end());
    }
    CShownOnScreen(const CShownOnScreen&) = delete;
    CShownOnScreen& operator=(const CShownOnScreen&) = delete;

    void Notify() override
    {
        if (!m_window || ++m_ticks > 250)
        {
            Stop();
            return;
        }
        if (!m_watching)
            WatchOwners();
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
        // its owners. Later changes to the owners bring it back through KeepAbove.
        if (!MayPresent() || (gtk::IsActive(m_window) && !OwnerOnTop(false)))
        {
            Stop();
            return;
        }
        if (m_presents++ % 10 == 0)
            gtk::PresentWindow(m_window);
    }

private:
    struct SWatch
    {
        wxWeakRef<wxWindow> owner;
        std::vector<unsigned long> ids;
    };
    // The dialogs shown, the last opened last: only that one comes on top.
    static std::vector<CShownOnScreen*>& Shown()
    {
        static std::vector<CShownOnScreen*> shown;
        return shown;
    }
    static wxWindow* OwnerOf(wxWindow* window)
    {
        return window->GetParent() ? wxGetTopLevelParent(window->GetParent()) : nullptr;
    }
    // Its owners, once the modal loop has made it transient: the window the desktop keeps it
    // above (for a dialog without a parent, the toolkit picks the program's active or main
    // window), that window's own owner and so on, else its parent's top-level window.
    void WatchOwners()
    {
        m_watching = true;
        wxWindow* owner = gtk::TransientOwner(m_window);
        if (!owner)
            owner = OwnerOf(m_window);
        for (int depth = 0; owner && owner != m_window && depth < 8; ++depth)
        {
            SWatch watch{owner, {}};
            watch.ids = gtk::WatchWindow(owner, [alive = std::weak_ptr<CShownOnScreen*>(m_self)]
                                         {
                                             if (const auto self = alive.lock())
                                                 (*self)->KeepAbove();
                                         });
            m_owners.push_back(std::move(watch));
            wxWindow* next = gtk::TransientOwner(owner);
            owner = next ? next : OwnerOf(owner);
        }
    }
    bool MayPresent() const { return !Shown().empty() && Shown().back() == this && m_mayPresent(); }
    // Whether an owner shown on the screen stands above the dialog, or (withFocus) has the
    // keyboard focus that belongs to the dialog while it is shown. An owner whose showing
    // waits (not mapped yet) counts as on top: it will come over the dialog.
    bool OwnerOnTop(bool withFocus) const
    {
        for (const SWatch& watch : m_owners)
        {
            const wxWindow* owner = watch.owner;
            if (!owner || !owner->IsShown())
                continue;
            if (!gtk::IsMapped(owner) || !gtk::IsStackedAbove(m_window, owner) ||
                (withFocus && gtk::IsActive(owner)))
                return true;
        }
        return false;
    }
    // An owner changed on the screen: the dialog comes back above it with the focus.
    void KeepAbove()
    {
        if (m_window && m_window->IsShown() && gtk::IsMapped(m_window) && MayPresent() &&
            OwnerOnTop(true))
            gtk::PresentWindow(m_window);
    }

    wxWeakRef<wxWindow> m_window;
    const wxSize m_client;
    const bool m_keepClientSize;
    std::function<bool()> m_mayPresent;
    std::shared_ptr<CShownOnScreen*> m_self = std::make_shared<CShownOnScreen*>(this);
    std::vector<SWatch> m_owners;
    int m_ticks = 0;
    int m_presents = 0;
    bool m_sized = false;
    bool m_watching = false;
};
