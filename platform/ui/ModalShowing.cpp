#include "ui/ModalShowing.h"

#include "ui/GtkCalls.h"
#include "ui/GtkShowing.h"

#include <wx/weakref.h>
#include <wx/window.h>

#include <utility>

void SetUpOnceShown(wxWindow& window, bool keepClientSize, std::function<bool()> isInnermost)
{
    gtk::OnceMapped(&window,
                    [shown = wxWeakRef<wxWindow>(&window), keepClientSize,
                     // A message box has no widget, hence no size, until its loop runs.
                     client = keepClientSize ? window.GetClientSize() : wxSize(),
                     isInnermost = std::move(isInnermost)]
                    {
                        // (A message box is shown by its own widget: the toolkit's flag of
                        // a shown window stays unset for it.)
                        if (!shown)
                            return;
                        if (keepClientSize && shown->GetClientSize() != client)
                            shown->SetClientSize(client);
                        if (isInnermost())
                            gtk::PresentWindow(shown);
                    });
}
