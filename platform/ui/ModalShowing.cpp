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
                     client = window.GetClientSize(), isInnermost = std::move(isInnermost)]
                    {
                        if (!shown || !shown->IsShown())
                            return;
                        if (keepClientSize && shown->GetClientSize() != client)
                            shown->SetClientSize(client);
                        if (isInnermost())
                            gtk::PresentWindow(shown);
                    });
}
