// CColorDialog: the layer's colour chooser. The user types red, green and blue (0 to 255) into
// three fields (ids COLOR_RED, COLOR_GREEN, COLOR_BLUE) and sees the colour beside them; OK takes
// it. Values outside 0..255 are kept inside.
#pragma once

#include "ui/Dialog.h"

enum : int
{
    COLOR_RED = 706,
    COLOR_GREEN = 707,
    COLOR_BLUE = 708,
    COLOR_SWATCH = 709,
};

class VLCR_PLATFORM_API CColorDialog : public CDialog
{
public:
    explicit CColorDialog(COLORREF initial = 0, DWORD flags = 0, CWnd* parent = nullptr);
    ~CColorDialog() override;

    int DoModal() override;
    COLORREF GetColor() const { return m_color; }

    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    class CSwatch;
    COLORREF ReadFields() const;

    COLORREF m_color;
    CWnd* m_pParentWnd;
    std::unique_ptr<CSwatch> m_pSwatch;
};
