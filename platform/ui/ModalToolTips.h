// Private to platform/ui: while a modal window runs, only its own tooltips show. The toolkit
// shows a tooltip under a resting pointer even for a window a modal one has made insensitive,
// so hiding the tooltips shown when the modal window opens was not enough (the top bar's tooltip
// came back over the list it opened, or over a message). For the scope's lifetime every tool
// outside the window gives up its tooltip; the innermost modal window counts (null: a window
// without tools of the layer, such as the desktop's print dialog).
#pragma once

class wxWindow;

class CModalToolTips
{
public:
    explicit CModalToolTips(const wxWindow* modal);
    ~CModalToolTips();
    CModalToolTips(const CModalToolTips&) = delete;
    CModalToolTips& operator=(const CModalToolTips&) = delete;
};
