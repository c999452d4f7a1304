/*
 * Keeps two lists in step: the layer labels carry the state shown in the grid in their "bUse"
 * attribute, and the caller's on/off list holds the hidden layers. Opening the dialog derives
 * "bUse" from the on/off list, then fills the grid, which picks each bulb from that flag. A click
 * flips the flag on the clicked row's item, after which the on/off list is built anew from the
 * flags and the callback runs.
 */
#include "DlgOnOff.h"

#include "BuiltInIcons.h"
#include "LabelTargets.h"
#include "VellicorResourceIds.h"
#include "labels/DlgLabelTable.h"
#include "labels/XLabels.h"
#include "xml/XMLItem.h"
#include "xml/XMLLists.h"

#include <cwchar>

namespace
{
const wchar_t* const kKeys[] = {L"IDOK"};
const int kIds[] = {IDOK};

// Only the exact text "1" counts as on; OnInitDialog writes the flag on each layer before the grid
// reads it.
bool IsOn(const CXMLItem& layer)
{
    return layer.GetAttribute(L"bUse") == L"1";
}
} // namespace

CDlgLabelTable g_DlgOnOffLabels(1, L"DlgOnOff", kKeys, kIds, L"IDD_DLG_ONOFF");

CRect CDlgOnOff::s_Rect(-1, -1, -1, -1);

CXGridOnOff::CXGridOnOff()
{
    // Images 25 pixels wide with magenta as the transparent colour. Image 0 is shown for a hidden
    // layer, image 1 for a visible one.
    m_ImageList.Create(IDB_BULBS_ONOFF, 25, 1, RGB(255, 0, 255));
    SetImageList(&m_ImageList);
    m_ColumnAttributes.Add(L"On/Off");
    m_ColumnAttributes.Add(GetLanguageCode());
    m_bWriteBack = true;
    ShowAsPlainList(2);
}

void CXGridOnOff::SetItemList(CXMLDataList* layers)
{
    m_pItemList = layers;
    DeleteNonFixedRows();
    if (!layers || layers->IsEmpty())
        return;
    // The names in bold, 16 pixels high, or in the style's font.
    LOGFONT font;
    // A style item replaces both values. Its texts go through wcstol, so "20" gives 20 and a text
    // that does not start with a number gives 0.
    font.lfHeight = m_pStyleItem ? static_cast<int>(std::wcstol(m_pStyleItem->GetAttribute(L"FontHeight").GetString(), nullptr, 10)) : 16;
    font.lfWeight = m_pStyleItem ? static_cast<int>(std::wcstol(m_pStyleItem->GetAttribute(L"FontWeight").GetString(), nullptr, 10)) : FW_BOLD;
    GetDefaultCell(false, false)->SetFont(font);
    for (POSITION pos = layers->GetHeadPosition(); pos;)
    {
        CXMLItem* layer = layers->GetNext(pos);
        const int row = AddItemRow(layer);
        if (row < 0)
            continue;
        // The flag is OR-ed in so that the cell keeps its other state bits.
        SetItemState(row, 0, GetItemState(row, 0) | GVIS_READONLY);
        SetItemState(row, 1, GetItemState(row, 1) | GVIS_READONLY);
        SetItemImage(row, 0, IsOn(*layer) ? 1 : 0);
    }
    Refresh();
    AutoSize();
}

// The column is checked for range only, so a click on the name switches the layer just like one on
// the bulb. The flag is changed on the label item itself, where RebuildOnOffList reads it.
void CXGridOnOff::ToggleLayer(int col, int row)
{
    if (col < 0 || row < 0 || col >= GetColumnCount() || row >= GetRowCount())
        return;
    CXMLItem* layer = GetRowItem(row);
    if (!layer)
        return;
    const bool on = !IsOn(*layer);
    layer->SetAttribute(L"bUse", on ? L"1" : L"0");
    SetItemImage(row, 0, on ? 1 : 0);
    RedrawCell(row, 0);
}

CDlgOnOff::CDlgOnOff(CXMLDataList* onOff, std::function<void()> changed, CWnd* parent)
    : CDialog(IDD_DLG_ONOFF, parent), m_pOnOff(onOff), m_Changed(std::move(changed))
{
}

void CDlgOnOff::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, IDC_GRID, m_Grid);
    DDX_Control(dx, IDOK, m_btnOK);
}

BOOL CDlgOnOff::OnInitDialog()
{
    CDialogLabelTarget texts(*this);
    g_DlgOnOffLabels.Apply(&texts);
    CDialog::OnInitDialog();
    m_pLayers = XLabels::GetLabelList(&theLabels, L"OnOffLabels", false);
    if (m_pLayers)
        for (POSITION pos = m_pLayers->GetHeadPosition(); pos;)
        {
            CXMLItem* layer = m_pLayers->GetNext(pos);
            // Matched by "ID" because the on/off list holds copies, not the label items
            // themselves. A layer whose ID is found there gets "0" and a dark bulb, any other gets
            // "1".
            const bool hidden =
                FindItemByAttribute(m_pOnOff, L"ID", layer->GetAttribute(L"ID")) != nullptr;
            layer->SetAttribute(L"bUse", hidden ? L"0" : L"1");
        }
    m_Grid.SetItemList(m_pLayers);
    m_Grid.StretchColumn(1);
    m_btnOK.SetIconFromBits(BuiltInOkIcon());
    if (s_Rect.left != -1)
        MoveWindow(&s_Rect);
    return TRUE;
}

BOOL CDlgOnOff::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    if (const NM_GRIDVIEW* click = GridClick(wParam, lParam, IDC_GRID))
    {
        m_Grid.ToggleLayer(click->iColumn, click->iRow);
        RebuildOnOffList();
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, result);
}

// Empties and refills the list instead of patching it, so it follows the order of the labels and
// is empty when all layers are on. Clones go in because the label items stay in their own list.
// The callback comes last so that it finds the list complete; without either list it does not run.
void CDlgOnOff::RebuildOnOffList()
{
    if (!m_pLayers || !m_pOnOff)
        return;
    m_pOnOff->RemoveAll();
    for (POSITION pos = m_pLayers->GetHeadPosition(); pos;)
    {
        CXMLItem* layer = m_pLayers->GetNext(pos);
        if (!IsOn(*layer))
            AddItemToList(layer->CloneShallow(nullptr), m_pOnOff);
    }
    if (m_Changed)
        m_Changed();
}

void CDlgOnOff::OnOK()
{
    // Read before the base class ends the dialog, while the window still has its place on the
    // screen.
    GetWindowRect(&s_Rect);
    CDialog::OnOK();
}
