/*
 * Lists the lights with bulb, name, percentage and elevation, and writes every change straight
 * into the light's item before passing it to ILightActions. Clicks reach ShowLight, the slider
 * reaches SetIntensityPercent and typed cells reach OnEndEditCell. m_BulbIntensity remembers for
 * each light the intensity its bulb brings back, and "OldIntensity" keeps it in the item while the
 * light is off. The dialog closes with m_nResult 2 for a move and 0 for OK, and its caller opens
 * it again after a move.
 */
#include "DlgLights.h"

#include "LabelTargets.h"
#include "VellicorResourceIds.h"
#include "labels/DlgLabelTable.h"
#include "labels/RefusalTexts.h"
#include "services/MessageService.h"
#include "text/NumberText.h"
#include "units/TypedText.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <cwchar>

namespace
{
// The intensity shown as 100 percent; the two conversions below scale by it and clamp to it.
constexpr double kFullIntensity = 0.16;

const wchar_t* const kKeys[] = {L"IDL_LIGHTS", L"IDOK"};
const int kIds[] = {IDC_LIGHT_TEXT, IDOK};
const wchar_t* const kHeaderKeys[] = {L"IDC_LIGHT_NAME", L"IDC_LIGHT_PERCENT",
                                      L"IDC_LIGHT_ELEVATION"};
CDlgLabelTable g_LightsHeaderLabels(3, L"DlgLights", kHeaderKeys);

// Empty or unreadable text gives 0, so a light without an "Intensity" counts as off.
double ReadNumber(const CString& text)
{
    return std::wcstod(text.GetString(), nullptr);
}

CString PercentText(const CXMLItem& light)
{
    CString text;
    text.Format(L"%d", IntensityToPercent(ReadNumber(light.GetAttribute(L"Intensity"))));
    return text;
}
} // namespace

// Returns an empty string once the elevation is stored, otherwise the reason for the refusal, with
// the light unchanged. Zero is accepted. What is stored is the length formatted anew, not the text
// as typed.
CString StoreLightElevation(CXMLItem& light, const CString& typed)
{
    double drawingUnits = 0;
    if (!ParseLengthText(typed, drawingUnits))
        return LengthRefusalText();
    if (drawingUnits < 0)
        return NotNegativeRefusalText(); // a light under the floor
    light.SetAttribute(L"Elevation", FormatLengthText(drawingUnits));
    return CString();
}

CDlgLabelTable g_DlgLightsLabels(2, L"DlgLights", kKeys, kIds, L"IDD_DLG_LIGHTS");

// Anything outside the range is clamped: 0.08 gives 50, while 0.16 and 0.3 both give 100.
int IntensityToPercent(double intensity)
{
    if (intensity <= 0)
        return 0;
    if (intensity >= kFullIntensity)
        return 100;
    return static_cast<int>(RoundToDecimals(intensity * 100 / kFullIntensity, 0));
}

// Rounding to two decimals leaves steps of 0.01, so a percentage may come back slightly changed:
// 30 gives 0.048, stored as 0.05, which IntensityToPercent shows as 31.
double PercentToIntensity(double percent)
{
    if (percent <= 0)
        return 0;
    if (percent >= 100)
        return kFullIntensity;
    return RoundToDecimals(percent * kFullIntensity / 100, 2);
}

// Shared by all openings of the dialog; a left edge of -1 means that no position has been stored
// yet.
CRect CDlgLights::s_Rect(-1, -1, -1, -1);

CXGridLights::CXGridLights(ILightActions* actions) : m_pActions(actions)
{
    m_ImageList.Create(IDB_BULBS_LIGHTS, 25, 1, RGB(255, 0, 255));
    SetImageList(&m_ImageList);
    LoadLayout();
    SetListMode(TRUE);
    SetFixedRowSelection(FALSE);
    SetSingleRowSelection(TRUE);
    SetTrackFocusCell(FALSE);
    // The percent cell shows a converted value, not the stored intensity, so OnEndEditCell does
    // the storing itself.
    m_bWriteBack = false;
    SetColumnCount(4);
    SetFixedRowCount(1);
}

// Internal lights get no row, so a row number says nothing about a light's place in the list; the
// item attached to the row does. The remembered intensities are keyed by item pointer and are
// cleared before the new list is read.
void CXGridLights::SetItemList(CXMLDataList* lights)
{
    m_pItemList = lights;
    m_BulbIntensity.clear();
    DeleteNonFixedRows();
    if (!lights || lights->IsEmpty())
        return;
    for (POSITION pos = lights->GetHeadPosition(); pos;)
    {
        CXMLItem* light = lights->GetNext(pos);
        if (light->GetAttribute(L"bInternal") == L"1")
            continue;
        const int row = InsertRow();
        SetRowItem(row, light);
        SetItemText(row, 1, light->GetDisplayName());
        // A light that is off keeps the intensity it had before it was switched off, so that
        // its bulb brings it back even after the dialog was closed and opened again.
        const bool lit = ReadNumber(light->GetAttribute(L"Intensity")) > 0;
        m_BulbIntensity[light] = light->GetAttribute(lit ? L"Intensity" : L"OldIntensity");
        RefreshLightRow(row);
        SetItemText(row, 3, light->GetAttribute(L"Elevation"));
        SetItemState(row, 0, GetItemState(row, 0) | GVIS_READONLY);
        SetItemState(row, 1, GetItemState(row, 1) | GVIS_READONLY);
    }
    AutoSize();
    SetColumnWidth(2, 30);
    StretchColumn(1);
    SelectRow(1);
    // Column 1 marks the first light and sets the slider; column 0 would count as a click on its
    // bulb and switch it.
    ShowLight(1, 0);
}

void CXGridLights::RefreshLightRow(int row)
{
    CXMLItem* light = GetRowItem(row);
    if (!light)
        return;
    // "bUse" serves directly as the picture index: 0 or empty text takes the first bulb picture, 1
    // the second.
    SetItemImage(row, 0, static_cast<int>(std::wcstol(light->GetAttribute(L"bUse").GetString(),
                                                      nullptr, 10)));
    SetItemText(row, 2, PercentText(*light));
    RedrawCell(row, 0);
    RedrawCell(row, 2);
}

void CXGridLights::Apply(CXMLItem* light)
{
    if (m_pActions)
        m_pActions->ApplyLight(light);
}

// Sets intensity and switch together, so that 0 percent also means off. m_BulbIntensity is not
// updated here: a light listed at 0.16, slid to 50 percent (0.08) and then to 0, gets 0.16 as its
// "OldIntensity". Values passed while dragging are therefore not what the bulb brings back.
void CXGridLights::SetPercentOnLight(CXMLItem& light, double percent)
{
    if (percent <= 0)
    {
        // Only a light that was on records its intensity; one already off keeps the "OldIntensity"
        // it has.
        if (light.GetAttribute(L"bUse") == L"1")
            SwitchOff(light);
        light.SetAttribute(L"Intensity", L"0");
        light.SetAttribute(L"bUse", L"0");
    }
    else
    {
        // Full light switches the light on as any other value does.
        light.SetAttribute(L"Intensity", NumberToString(PercentToIntensity(percent)));
        light.SetAttribute(L"bUse", L"1");
    }
}

// The light keeps the intensity its bulb brings back, to be switched on again after a save.
void CXGridLights::SwitchOff(CXMLItem& light)
{
    const CString restored = m_BulbIntensity[&light];
    // With nothing remembered, an "OldIntensity" already in the item is left alone.
    if (!restored.IsEmpty())
        light.SetAttribute(L"OldIntensity", restored);
}

// Takes the row counted from below the header, so a click on the header gives a negative index
// and, like one outside the columns, only disables the slider. Column 0 switches the light as
// well; every column marks it and moves the slider to its intensity.
void CXGridLights::ShowLight(int col, int index)
{
    const int row = index + GetFixedRowCount();
    CXMLItem* light = (col < 0 || col >= GetColumnCount() || index < 0) ? nullptr : GetRowItem(row);
    if (!light)
    {
        if (m_pSlider)
            m_pSlider->EnableWindow(FALSE);
        return;
    }
    if (col == 0)
    {
        if (light->GetAttribute(L"bUse") != L"1")
        {
            light->SetAttribute(L"bUse", L"1");
            light->SetAttribute(L"Intensity", m_BulbIntensity[light]);
        }
        else
        {
            // Has to be remembered before "Intensity" is set to 0. A light at 0.08 stores 0.08
            // here and in "OldIntensity"; the next click on its bulb restores 0.08 and the slider
            // returns to 50.
            m_BulbIntensity[light] = light->GetAttribute(L"Intensity");
            SwitchOff(*light);
            light->SetAttribute(L"bUse", L"0");
            light->SetAttribute(L"Intensity", L"0");
        }
        RefreshLightRow(row);
        Refresh();
        Apply(light);
    }
    if (m_pActions)
        m_pActions->MarkLight(light->GetAttribute(L"Name"));
    if (m_pSlider)
    {
        m_pSlider->EnableWindow(TRUE);
        m_pSlider->SetPos(IntensityToPercent(ReadNumber(light->GetAttribute(L"Intensity"))));
    }
}

void CXGridLights::SetIntensityPercent(int percent)
{
    CXMLItem* light = GetRowItem(-1);
    if (!light)
        return;
    SetPercentOnLight(*light, percent);
    RefreshLightRow(GetFocusCell().row);
    Refresh();
    Apply(light);
}

void CXGridLights::OnEndEditCell(int row, int col, CString text, LPARAM editData)
{
    CXGrid::OnEndEditCell(row, col, text, editData);
    CXMLItem* light = GetRowItem(row);
    if (!light)
        return;
    if (col == 2)
    {
        double percent = 0;
        const bool read = ParseNumberText(text, percent);
        if (read)
            SetPercentOnLight(*light, percent);
        else
            AfxMessageBox(FieldRefusalText(GetItemText(0, col), NumberRefusalText()),
                          MB_OK | MB_ICONEXCLAMATION);
        // Rewrites the cell from the light in either case: a refused text gives way to the old
        // percentage, and an accepted one to the value actually stored.
        RefreshLightRow(row);
        Refresh();
        if (read)
            Apply(light);
    }
    else if (col == 3)
    {
        const CString refusal = StoreLightElevation(*light, text);
        const bool stored = refusal.IsEmpty();
        if (!stored) // named by its column's title
            AfxMessageBox(FieldRefusalText(GetItemText(0, col), refusal),
                          MB_OK | MB_ICONEXCLAMATION);
        // The cell shows what the light holds: the length read, or the value kept.
        SetItemText(row, 3, light->GetAttribute(L"Elevation"));
        RedrawCell(row, 3);
        if (stored)
            Apply(light);
    }
}

CDlgLights::CDlgLights(CXMLDataList* lights, ILightActions* actions, CWnd* parent)
    : CDialog(IDD_DLG_LIGHTS, parent), m_Grid(actions), m_pLights(lights)
{
}

void CDlgLights::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_GRID, m_Grid);
    DDX_Control(dx, IDOK, m_btnOK);
    DDX_Control(dx, IDCANCEL, m_btnCancel);
    DDX_Control(dx, IDC_LIGHT_MOVE, m_btnMove);
    DDX_Control(dx, IDC_LIGHT_SLIDER, m_Slider);
    DDX_Control(dx, IDC_LIGHT_BULB_DIM, m_BulbDim);
    DDX_Control(dx, IDC_LIGHT_BULB_BRIGHT, m_BulbBright);
}

CDlgLights::~CDlgLights()
{
    // The controls still show the icons, so their windows go before the icons are destroyed.
    m_BulbDim.DestroyWindow();
    m_BulbBright.DestroyWindow();
    for (HICON icon : {m_hBulbDim, m_hBulbBright})
        if (icon)
            DestroyIcon(icon);
}

BOOL CDlgLights::OnInitDialog()
{
    CDialogLabelTarget texts(*this);
    g_DlgLightsLabels.Apply(&texts);
    CDialog::OnInitDialog();
    m_btnOK.SetIcon(IDI_OK, 16, 16);
    m_btnCancel.ShowWindow(SW_HIDE);
    m_btnMove.SetIcon(IDI_MOVE, 32, 32);
    m_hBulbDim = AfxLoadIcon(IDI_BULB_DIM, 32, 32);
    m_hBulbBright = AfxLoadIcon(IDI_BULB_BRIGHT, 32, 32);
    m_BulbDim.SetIcon(m_hBulbDim);
    m_BulbBright.SetIcon(m_hBulbBright);
    g_LightsHeaderLabels.Refresh();
    // The titles start at column 1, as the bulb column has none.
    for (int i = 0; i < g_LightsHeaderLabels.GetCount(); ++i)
        m_Grid.SetItemText(0, i + 1, g_LightsHeaderLabels.GetText(i));
    if (!m_pLights || m_pLights->IsEmpty())
        return TRUE;
    m_Slider.SetRange(0, 100);
    m_Slider.SetTicFreq(10);
    m_Slider.EnableWindow(FALSE);
    // The slider needs its range and has to be known to the grid before SetItemList, which ends in
    // ShowLight and there enables and positions it. With no lights this point is not reached and
    // m_pSlider is left unset.
    m_Grid.m_pSlider = &m_Slider;
    m_Grid.SetItemList(m_pLights);
    // After a move the name is still that of the moved light, so its row is selected again.
    m_Grid.SelectRowByAttribute(m_strLightName, L"Name");
    if (s_Rect.left != -1)
        MoveWindow(&s_Rect);
    return TRUE;
}

BOOL CDlgLights::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (const NM_GRIDVIEW* click = GridClick(wParam, lParam, IDC_GRID))
    {
        m_Grid.ShowLight(click->iColumn, click->iRow - m_Grid.GetFixedRowCount());
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

void CDlgLights::OnHScroll(UINT code, UINT position, CWnd* scrollBar)
{
    if (scrollBar == &m_Slider)
    {
        // The position is read from the slider itself, because the message carries one only for
        // the thumb codes.
        m_Grid.SetIntensityPercent(m_Slider.GetPos());
        return;
    }
    CDialog::OnHScroll(code, position, scrollBar);
}

BOOL CDlgLights::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_LIGHT_MOVE && HIWORD(wParam) == BN_CLICKED)
    {
        CXMLItem* light = m_Grid.GetRowItem(-1);
        if (!light)
            return TRUE;
        // The name and result 2 tell the caller which light to move. EndDialog is called directly
        // because OnOK would reset the result to 0, and so the window position has to be stored
        // here too.
        m_strLightName = light->GetAttribute(L"Name");
        m_nResult = 2;
        GetWindowRect(&s_Rect);
        EndDialog(IDOK);
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

BOOL CDlgLights::PreTranslateMessage(MSG* message)
{
    // The move button is the first control and takes the focus each time the dialog opens; a
    // press of Return there would start the move tool again after every move, and the next
    // click in the plan would move the light. The button is pressed by a click or Space only.
    if (message->message == WM_KEYDOWN && message->wParam == VK_RETURN && m_btnMove.m_hWnd &&
        message->hwnd == m_btnMove.m_hWnd)
    {
        // Passed on as a click on the default button. Returning TRUE ends the key press here, so
        // the focused move button does not get it.
        SendMessage(WM_COMMAND, MAKEWPARAM(GetDefID(), BN_CLICKED),
                    reinterpret_cast<LPARAM>(m_btnOK.m_hWnd));
        return TRUE;
    }
    return CDialog::PreTranslateMessage(message);
}

void CDlgLights::OnOK()
{
    // Tells the caller's loop that the dialog was closed for good and not for a move.
    m_nResult = 0;
    GetWindowRect(&s_Rect);
    CDialog::OnOK();
}
