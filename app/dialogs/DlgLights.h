// CDlgLights: the lights of the project with a bulb each, their intensity in percent and their
// elevation. A click on a bulb switches the light, the slider and the percent column set its
// intensity (0 to 0.16), and every change is applied to the scene at once. The move button
// ends the dialog asking the caller to move the selected light; the caller opens it again.
#pragma once

#include "SXButton.h"
#include "XGrid.h"
#include "labels/DlgLabelTable.h"
#include "ui/Dialog.h"
#include "ui/ListCtrl.h"
#include "ui/SliderCtrl.h"

#include <functional>
#include <map>

class CXMLDataList;
class CXMLItem;

// What changing a light does outside the dialog.
class ILightActions
{
public:
    virtual ~ILightActions() = default;
    // The light's item changed: the scene takes it over (and the project is modified).
    virtual void ApplyLight(CXMLItem* light) = 0;
    // Marks the light of that name in the view (empty: no marker).
    virtual void MarkLight(const CString& name) = 0;
};

// Intensity and percent: 0.16 is full light; percents are whole, intensities have 2 decimals.
int IntensityToPercent(double intensity);
double PercentToIntensity(double percent);

// A typed elevation into the light's "Elevation" in the written form of the length read
// ("2,1 m" → "210cm"); for a text that is not a length, or a length below 0, the light is
// unchanged and the refusal's text is given back (empty when stored).
CString StoreLightElevation(CXMLItem& light, const CString& typed);

class CXGridLights : public CXGrid
{
public:
    explicit CXGridLights(ILightActions* actions = nullptr);

    void SetItemList(CXMLDataList* lights) override;
    void OnEndEditCell(int row, int col, CString text, LPARAM editData) override;
    // A click on a cell of the light listed at index (its row less the header).
    void ShowLight(int col, int index);
    // The slider moved to that position.
    void SetIntensityPercent(int percent);

    CImageList m_ImageList;
    CSliderCtrl* m_pSlider = nullptr;
    ILightActions* m_pActions;

private:
    void SetPercentOnLight(CXMLItem& light, double percent);
    void SwitchOff(CXMLItem& light);
    void RefreshLightRow(int row);
    void Apply(CXMLItem* light);

    // The intensity each listed light's bulb brings back when it switches the light on: the
    // light's own when it is lit as the list is shown or when it is switched off, else its
    // "OldIntensity". A light gets "OldIntensity" only when it is switched off, so a light the
    // designer left alone is saved as it was.
    std::map<const CXMLItem*, CString> m_BulbIntensity;
};

class CDlgLights : public CDialog
{
public:
    explicit CDlgLights(CXMLDataList* lights, ILightActions* actions, CWnd* parent = nullptr);
    ~CDlgLights() override;

    CXGridLights m_Grid;
    CSXButton m_btnOK;
    CSXButton m_btnCancel;
    CSXButton m_btnMove;
    CSliderCtrl m_Slider;
    CString m_strLightName; // the light to select at the start; after a move, the moved one
    int m_nResult = -1;     // 0 after OK, 2 after the move button

    static CRect s_Rect;

    BOOL OnInitDialog() override;
    // Return on the move button, which has the focus when the dialog opens, means OK.
    BOOL PreTranslateMessage(MSG* message) override;
    void OnOK() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnHScroll(UINT code, UINT position, CWnd* scrollBar) override;

protected:
    void DoDataExchange(CDataExchange* dx) override;

private:
    CXMLDataList* m_pLights;
    CStatic m_BulbDim;
    CStatic m_BulbBright;
    HICON m_hBulbDim = nullptr;
    HICON m_hBulbBright = nullptr;
};

// The dialog's texts (title and controls).
extern CDlgLabelTable g_DlgLightsLabels;
